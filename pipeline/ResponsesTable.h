#pragma once

// The responses export: one CSV row per scan with the answers read, for a spreadsheet.

#include "classlist/ClassList.h"
#include "pipeline/GradedSheet.h"
#include "recognition/ReaderParameters.h"

#include <QByteArray>

#include <QString>
#include <QStringList>

namespace markvell {

// A sheet's row as a class list sees it: with a list, the row ends in the student's name
// (empty for a code not on the list) and the review column says "code not on list".
struct ResponsesStudent
{
    bool listed = false; // a class list is open
    QString name;
    bool notOnList = false;
};

// "file", "student code", "version", "total", "q<first>".."q<last>", "review",
// "corrected", and "name" when a class list is open.
QStringList responsesHeader(int firstQuestion, int lastQuestion, bool names = false);

// The row of one scan: the answers read ("A".."E", "Z" or "W"; empty when the version
// was not read), then the review column (why the sheet is no grade, then its close
// calls: "no version code 3 q12"; the whole code among them, a code another sheet
// carries too, as "same code"), then the items a teacher's correction changed
// ("version code q12"). A scan that could not be read says why in the review column.
QStringList responsesRow(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                         const SheetItems& closeCalls, const ResponsesStudent& student = {});

// The export as bytes, for markvell-batch and the program alike: the header line, and
// the line of one scan with its review notes at the given sensitivities. CSV, UTF-8,
// CR LF line ends.
QByteArray responsesCsvHeader(int firstQuestion, int lastQuestion, bool names = false);
QByteArray responsesCsvLine(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                            const Sensitivities& sensitivities);
QByteArray responsesCsvLine(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                            const SheetItems& closeCalls, const ResponsesStudent& student);

// The export as the class list's file is written (its separator, encoding and byte-order
// mark; a decimal comma in the total where the list has semicolons), from the bytes the
// functions above write. Without a list, or for a plain comma list, the bytes unchanged.
QByteArray responsesCsvAs(const QByteArray& csv, const ClassList* list);

// One row of a responses export read back: the sheet's file, code, version and answers
// (none for a sheet that was not read or had no version).
struct ResponsesRecord
{
    QString file;
    QString code;
    QString version;
    QVector<CorrectAnswer> answers; // questions first..last
};

// A row is some 300 bytes: an export larger than this (some 200000 sheets) is no
// responses export and is not read.
constexpr qint64 responsesFileLimit = qint64(64) << 20;

// Reads an export as responsesCsvHeader and responsesCsvLine write it, or as
// responsesCsvAs writes it for a class list (a file without the last "corrected" column,
// or with a "name" column after it, is taken too). False, with the reason, for anything
// else.
bool readResponsesCsv(const QByteArray& bytes, QVector<ResponsesRecord>* records, int* firstQuestion, int* lastQuestion,
                      QString* error);

} // namespace markvell
