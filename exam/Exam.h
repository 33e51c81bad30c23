#pragma once

// An exam: the sheets a teacher scanned, what the reader read on each, the teacher's
// decisions, the key with its alternatives and dropped questions, and the settings the
// sheets were read with; the reports, statistics and exports all come from it. The
// window and markvell-batch both read through here. An exam may be kept in a file
// (ExamFile), where every change is committed as it is made, or only in memory, for a
// scan outside any exam.

#include "classlist/ClassList.h"
#include "exam/ExamFile.h"
#include "exam/ExamRecords.h"
#include "pipeline/ClassMatch.h"
#include "pipeline/Corrections.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/ReviewItems.h"
#include "statistics/ClassStatistics.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace markvell {

class StageClock;

class Exam
{
public:
    // An exam in memory only.
    Exam();
    ~Exam();
    Exam(const Exam&) = delete;
    Exam& operator=(const Exam&) = delete;

    // The exam kept at path, read whole; created empty when mode is Create and there is
    // no file there. Null, with the reason for a person, when it cannot be opened.
    static std::unique_ptr<Exam> open(const QString& path, ExamFile::Mode mode, QString* error);

    bool isStored() const { return file != nullptr; }
    QString path() const { return file ? file->path() : QString(); }
    bool isReadOnly() const { return file && file->isReadOnly(); }
    QString readOnlyReason() const { return file ? file->readOnlyReason() : QString(); }

    const ExamSettings& settings() const { return examSettings; }
    const KeyRows& key() const { return keyRows; }
    // The key's version keys for the settings' range of questions.
    VersionKeys versionKeys() const;
    // A changed key grades every read sheet again; stored in one step. False, with the
    // reason, when the file did not take it (the exam in memory is then unchanged).
    // regraded, when given, counts the report lines the new key changed.
    bool setKey(const KeyRows& rows, QString* error, int* regraded = nullptr);
    bool setName(const QString& name, QString* error);

    // The class list the sheets are matched against; null for none.
    std::shared_ptr<const ClassList> classList() const { return students; }
    // Reads a class list from the bytes of its file (path names it) and keeps it, in one
    // step; false, with the reason naming the line, when the list is refused (an empty
    // file is, too): the exam then keeps the list it had. An exam open read-only keeps
    // the list in memory only.
    bool setClassList(const QByteArray& bytes, const QString& path, const QString& codeColumn, QString* error);
    // Takes the class list away.
    bool clearClassList(QString* error);
    // The bytes of the class list's file as it was read; empty for none.
    QByteArray classListBytes() const;

    // A new batch: its sheets replace the exam's, read with settings; the decisions stay.
    bool startBatch(const ExamSettings& settings, QString* error);

    const QVector<GradedSheet>& sheets() const { return examSheets; }
    // The review's pictures of a sheet, from memory or from the file.
    ReviewPictures pictures(int sheet) const;
    // For each item, whether the exam holds that sheet (a whole image, or a page of a
    // file) already, whatever path led to it.
    QVector<bool> holds(const QVector<ScanItem>& items) const;

    // Takes over what other holds (an exam in memory, the batch on hand when a teacher
    // makes it an exam): settings, key, decisions and sheets, each committed.
    bool adopt(Exam& other, QString* error);

    // How the scans of a run are read. The exam sets the range, sensitivities, versions
    // and key from its settings, and asks for the scans' hashes (and, when it is kept in
    // a file, the review's pictures); the rest (the loader, the installed templates, the
    // copies and how they are drawn, the corrections that apply) comes from here.
    struct Run
    {
        GradingSettings grading;
        int jobs = 1;
        // Asked before each sheet is taken in; true ends the run after the sheets taken.
        std::function<bool()> stop;
        // Each sheet as it is taken in, in the order of the items, on the calling thread.
        std::function<void(int index, const GradedSheet& sheet)> sheetDone;
        StageClock* clock = nullptr;
        // The copies are written as each sheet is taken in, not as it is read ahead.
        bool copiesWhenTaken = false;
    };
    // Reads, grades and writes the copies of items on several threads, appends them in
    // order and commits each as it is taken in. How many were taken in; a failure to
    // store one ends the run with the reason in storeError. What a worker or sheetDone
    // throws reaches the caller, after every thread has stopped.
    int read(const QVector<ScanItem>& items, const Run& run, QString* storeError);
    // Takes in a sheet read elsewhere (an earlier program's, a benchmark's copy), graded
    // with the exam's key; committed as a reading is.
    bool addSheet(const GradedSheet& sheet, QString* error);
    // Reads the sheets at indexes again (after a decision, to draw their copies again),
    // in place, each with the exam's decisions of its directory.
    int readAgain(const QVector<int>& indexes, const Run& run, QString* storeError);
    // What a run reads with.
    GradingSettings gradingSettings(const GradingSettings& base) const;

    // Grades every read sheet again with the key; how many report lines changed.
    int regrade();

    // The decisions of the scans of one directory, as its corrections file writes them.
    Corrections decisions(const QString& directory) const;
    // Takes in the decisions of a directory's corrections file, those the exam does not
    // hold yet; the exam's own stay as they are.
    bool importDecisions(const QString& directory, const Corrections& corrections, QString* error);
    // Keeps the teacher's decision on a scan of directory, and applies it to the sheet at
    // index from what was read, without its image: the answers of a sheet whose version
    // was not read need the scan read again (readAgain).
    bool decide(const QString& directory, const SheetCorrection& correction, int index, QString* error);

    // The detailed report: its header line, then a line for each read sheet.
    QStringList detailedReport() const;
    QStringList shortReport() const;
    // The scan of each line of the reports.
    QStringList reportFiles() const;
    QByteArray responsesCsv() const;
    ClassStatistics statistics() const;
    // The student's name of each line of the reports (empty for a code not on the list,
    // and for every line without a class list).
    QStringList reportNames() const;
    // How the sheets stand against the class list (every sheet unmatched without one).
    ClassMatch classMatch() const;
    // The doubtful items of the sheets at the exam's sensitivities, with its class list.
    QVector<ReviewItem> reviewItems() const;
    // The class list's students with no sheet, "Name (code)" (the code alone for a
    // student without a name), in the list's order.
    QStringList absentStudents() const;
    // The class list's columns with each student's result; empty without a class list.
    QByteArray gradesCsv() const;

private:
    bool store(int index, QString* error);
    void gradeLinesOf(GradedSheet& sheet) const;

    std::unique_ptr<ExamFile> file;
    ExamSettings examSettings;
    KeyRows keyRows;
    QVector<GradedSheet> examSheets;
    // Decisions by directory.
    QMap<QString, Corrections> examDecisions;
    std::shared_ptr<const ClassList> students;
    QByteArray studentsRecord; // the class list as the file keeps it
};

} // namespace markvell
