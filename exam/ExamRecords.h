#pragma once

// How an exam's parts are written into its file: a sheet's reading and its review
// pictures as compact binary records (every score exactly as measured, so that the
// review and the exports of a reopened exam are those of the first run), the settings
// and the key as JSON a person can read.

#include "grading/AnswerKey.h"
#include "grading/KeyTable.h"
#include "grading/SheetAnnotation.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/ReviewPictures.h"
#include "recognition/ReaderParameters.h"
#include "recognition/VersionReader.h"
#include "vocabulary/SheetLayout.h"

#include <QByteArray>
#include <QDateTime>

#include <array>

namespace markvell {

// What a batch is read and graded with.
struct ExamSettings
{
    int firstQuestion = 1;
    int lastQuestion = SheetLayout::questionCount;
    Sensitivities sensitivities;
    VersionFilter versions = allVersions;
    AnnotationOptions annotation;
    bool writeCopy = true;
    QDateTime scanned; // when its first sheet was read
    QString name;      // the exam's name for the class report; empty for none
    QString source;    // what the batch read: its first directory or file, absolute
};

// The sample key in every row.
KeyRows defaultKeyRows();

// Everything of a graded sheet but its report lines, which the key gives, and its pictures.
QByteArray sheetRecord(const GradedSheet& sheet);
bool readSheetRecord(const QByteArray& record, GradedSheet* sheet);
// A record that fails its checksum (a byte changed outside the program) is Damaged: what
// it holds is read all the same, so that its scan can be found and read again, but none
// of it is to be trusted. A record of a layout before the checksum is Sound when it reads.
enum class RecordState { Sound, Damaged, Unreadable };
RecordState checkSheetRecord(const QByteArray& record, GradedSheet* sheet);

QByteArray picturesRecord(const ReviewPictures& pictures);
ReviewPictures readPicturesRecord(const QByteArray& record);

QByteArray settingsJson(const ExamSettings& settings);
bool parseSettingsJson(const QByteArray& json, ExamSettings* settings);

QByteArray keyJson(const KeyRows& rows);
bool parseKeyJson(const QByteArray& json, KeyRows* rows);

} // namespace markvell
