#pragma once

// An exam: the sheets a teacher scanned, what the reader read on each, the teacher's
// decisions, the key with its alternatives and dropped questions, and the settings the
// sheets were read with; the reports, statistics and exports all come from it. The
// window and markvell-batch both read through here. An exam may be kept in a file
// (ExamFile), where every change is committed as it is made, or only in memory, for a
// scan outside any exam.
//
// An exam belongs to the thread that opened it: its file's database connection can only
// be used there, so every call, and the taking in of each sheet a run reads, is made on
// that thread. Only the reading itself runs elsewhere (readHere's threads, or ExamRunner's
// workers, which post each finished sheet back to it).

#include "classlist/ClassList.h"
#include "exam/ExamFile.h"
#include "exam/ExamReading.h"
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

// The last parts of each folder's path that tell it from the others ("a", "b";
// "2026/scans", "2027/scans"), in the same order.
QStringList distinctFolderNames(const QStringList& folders);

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
    // When the last run recording into the exam was cut short (the program killed or
    // its computer gone down), what it left, for a person; empty otherwise, and for an
    // exam another program is writing.
    QString interruptedRunNote() const { return interruptedRun; }
    // The sheets whose records failed their checksum when the exam was opened: each is
    // kept unread, with its scan, until readDamagedAgain reads it; and what to tell of
    // them, naming them (empty for none).
    QVector<int> damagedSheets() const { return damaged; }
    QString damagedSheetsNote() const;
    // When the class list kept in the exam is one this version no longer takes (two
    // columns that could hold the codes, say): why, for a person; the exam opens without
    // it, and the file keeps it until another list is opened. Empty otherwise.
    QString classListNote() const { return refusedList; }
    // Every note of the three above, one a line; empty for none.
    QStringList openingNotes() const;

    const ExamSettings& settings() const { return examSettings; }
    const KeyRows& key() const { return keyRows; }
    // The key's version keys for the settings' range of questions.
    VersionKeys versionKeys() const;
    // A changed key grades every read sheet again; stored in one step. False, with the
    // reason, when the file did not take it (the exam in memory is then unchanged).
    // changed, when given, receives the sheets whose report lines the new key changed.
    bool setKey(const KeyRows& rows, QString* error, QVector<int>* changed = nullptr);
    // The questions of first..last whose rows of the key still hold the sample key.
    QVector<int> sampleQuestions(int first, int last) const;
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

    // Several changes of the teacher's that land together: in an exam file, one
    // transaction. A change not committed is taken back whole, from the file and from
    // memory, when it ends; one that does not begin (read-only, say) says why. Changes
    // made meanwhile through the exam are part of it.
    class Change
    {
    public:
        explicit Change(Exam& exam);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        bool begun(QString* error) const;
        bool commit(QString* error);

    private:
        struct Saved;
        Exam& exam;
        bool nested = false;
        bool open = false;
        QString problem;
        std::unique_ptr<Saved> saved;
    };

    const QVector<GradedSheet>& sheets() const { return examSheets; }
    // The sheet's name in the reports, the exports and messages: its scan's name
    // ("sheet.jpg", "stack p3"), with as much of its folder as tells it from another
    // sheet of the same name in another folder ("a/sheet.jpg", "b/sheet.jpg").
    QString sheetName(int index) const;
    // Every sheet's, at once.
    QStringList sheetNames() const;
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
        // For the runs read here; ExamRunner has a stop of its own.
        std::function<bool()> stop;
        // Each sheet as it is taken in, in the order of the items, on the exam's thread.
        std::function<void(int index, const GradedSheet& sheet)> sheetDone;
        StageClock* clock = nullptr;
        // The copies are put in place as each sheet is taken in, not as it is read ahead:
        // each is encoded by the thread that read its sheet, into a temporary file.
        bool copiesWhenTaken = false;
        // The teacher's decisions applied to the scans they were taken on.
        bool applyDecisions = true;
    };
    // Reads, grades and writes the copies of items on several threads, appends them in
    // order and commits each as it is taken in. How many sheets were taken in (a photo
    // of several gives each), and in itemsDone how many of the items; a failure to store
    // one ends the run with the reason in storeError. What a worker or sheetDone throws
    // reaches the caller, after every thread has stopped.
    int read(const QVector<ScanItem>& items, const Run& run, QString* storeError, int* itemsDone = nullptr);
    // Takes in a sheet read elsewhere (an earlier program's, a benchmark's copy), graded
    // with the exam's key; committed as a reading is.
    bool addSheet(const GradedSheet& sheet, QString* error);
    // Reads the sheets at indexes again (after a decision, to draw their copies again),
    // in place, each with the exam's decisions of its directory.
    int readAgain(const QVector<int>& indexes, const Run& run, QString* storeError);
    // Of the sheets at indexes whose annotated copies were written, those whose copies can
    // be drawn again: the scan is there with the bytes it was read from. The others go
    // to notRedrawable.
    QVector<int> redrawable(const QVector<int>& indexes, const SheetLoader& load, QVector<int>* notRedrawable) const;
    // After a key change or decisions changed the sheets at indexes: each whose copy was
    // written is read again from its scan and its copy drawn again as it was first
    // drawn, and each whose answers were never read (its version decided since) is read
    // again; those that cannot be go to notRedrawable. The sheets read again, in order: a
    // run stopped, or a sheet the file did not keep, ends it early.
    QVector<int> redrawCopies(const QVector<int>& indexes, const Run& run, QVector<int>* notRedrawable,
                              QString* storeError);
    // Reads the damaged sheets again whose scans are there with the bytes they were read
    // from, their copies drawn again as first drawn; the others go to notReadable.
    QVector<int> readDamagedAgain(const Run& run, QVector<int>* notReadable, QString* storeError);
    // What a run reads with.
    GradingSettings gradingSettings(const GradingSettings& base) const;

    // The runs above as readings, for a reader on other threads (ExamRunner): nothing is
    // read or changed until its passes are asked for, and each pass's sheets must be
    // taken in here, on the exam's thread. What the calls above return is in result once
    // the reading ended. The exam must outlive the reading.
    struct ReadResult
    {
        int taken = 0;            // sheets taken in (a photo of several gives each)
        int itemsDone = 0;        // of the items, for read
        QString storeError;       // why the file did not keep a sheet, which ended the run
        QVector<int> done;        // the sheets read again, in order
        QVector<int> notReadable; // of those to read again, the ones whose scans are gone or changed
    };
    std::unique_ptr<ExamReading> reading(const QVector<ScanItem>& items, const Run& run,
                                         std::shared_ptr<ReadResult> result);
    std::unique_ptr<ExamReading> readingAgain(const QVector<int>& indexes, const Run& run,
                                              std::shared_ptr<ReadResult> result);
    std::unique_ptr<ExamReading> redrawReading(const QVector<int>& indexes, const Run& run,
                                               std::shared_ptr<ReadResult> result);
    std::unique_ptr<ExamReading> damagedReading(const Run& run, std::shared_ptr<ReadResult> result);

    // Grades every read sheet again with the key; how many report lines changed.
    int regrade();
    // The same; the sheets whose report lines changed.
    QVector<int> regradeSheets();

    // The decisions of the scans of one directory, as its corrections file writes them.
    Corrections decisions(const QString& directory) const;
    // Every directory's decisions, each applied to its own scans only.
    FolderCorrections allDecisions() const;
    // Takes in the decisions of a directory's corrections file, those the exam does not
    // hold yet; the exam's own stay as they are.
    bool importDecisions(const QString& directory, const Corrections& corrections, QString* error);
    // Keeps the teacher's decision on a scan of directory, and applies it to the sheet at
    // index from what was read, without its image: the answers of a sheet whose version
    // was not read need the scan read again (readAgain).
    bool decide(const QString& directory, const SheetCorrection& correction, int index, QString* error);

    // The teacher's decision on a review item: value is an answer ("A".."E", "Z", "W"),
    // a version or a code; empty takes an earlier decision of the item back. Kept in the
    // exam and in the corrections file beside the scans, so that a scan outside the exam,
    // or markvell-batch, applies it too. load hashes the scan again for an exam in
    // memory, which must match the scan that is there now.
    struct Decision
    {
        bool kept = false;
        QString refusal;     // why the decision was not kept
        QString fileProblem; // kept in the exam, but the corrections file was not written
    };
    Decision decide(const ReviewItem& item, const QString& value, const SheetLoader& load);
    // What the teacher decided on a sheet's item; empty for none.
    QString decisionOn(const ReviewItem& item) const;

    // What the sheets are, for the titles of the reports and the statistics: the names of
    // their folders, in the order they were read, and when the batch was scanned
    // ("3b, late, scanned 2027-01-02 14:05"); no machine paths. Empty for no sheets.
    QString description() const;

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
    // The doubtful items of the sheets at the exam's sensitivities, with its class list,
    // and every item the teacher decided (decisionOn tells which), so that a decision can
    // be seen, changed or taken back, in this session or a later one.
    QVector<ReviewItem> reviewItems() const;
    // The class list's students with no sheet, "Name (code)" (the code alone for a
    // student without a name), in the list's order.
    QStringList absentStudents() const;
    // The class list's columns with each student's result; empty without a class list.
    QByteArray gradesCsv() const;

private:
    bool store(int index, QString* error);
    // Marks a recording run as begun, or as ended; nothing for an exam in memory.
    // The sheets whose copies were written read again to draw them as they were first
    // drawn, then the others without a copy; result gathers both, and whenDone runs on it.
    std::unique_ptr<ExamReading> readingAsFirstDrawn(const QVector<int>& withCopy, const QVector<int>& withoutCopy,
                                                     const Run& run, std::shared_ptr<ReadResult> result,
                                                     std::function<void()> whenDone);
    void markRun(bool begun);
    // What a run reads with: gradingSettings, and how it keeps copies and decisions.
    GradingSettings settingsOf(const Run& run) const;
    // The correction kept for the sheet's scan as it was read; null for none.
    const SheetCorrection* decisionOf(const GradedSheet& sheet) const;
    void gradeLinesOf(GradedSheet& sheet) const;

    std::unique_ptr<ExamFile> file;
    ExamSettings examSettings;
    KeyRows keyRows;
    QVector<GradedSheet> examSheets;
    // Decisions by directory.
    QMap<QString, Corrections> examDecisions;
    std::shared_ptr<const ClassList> students;
    QByteArray studentsRecord; // the class list as the file keeps it
    bool changeOpen = false;   // a Change is under way
    QString interruptedRun;
    QString refusedList;
    QVector<int> damaged; // sheets whose records failed their checksum
};

} // namespace markvell
