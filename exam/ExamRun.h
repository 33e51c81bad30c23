#pragma once

// One run of scans into an exam, set up and told the same way for the window's Start
// scan and Scan files... and for markvell-batch: what to read, whether it adds to the
// exam or starts anew, the settings, the key, each folder's corrections, and what became
// of every sheet. A front end keeps only its own controls or options going in and its
// boxes or messages coming out.

#include "exam/Exam.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace markvell {

struct ExamRunRequest
{
    QVector<ScanItem> items;
    // Add: the items go in beside the exam's sheets, read as those were (the exam's
    // range and sensitivities), and a sheet the exam holds already is passed over.
    // Replace: the exam's sheets are dropped and the items read with settings. An exam
    // that holds no sheets reads them with settings either way. Decisions always stay.
    enum class Mode { Add, Replace };
    Mode mode = Mode::Add;
    ExamSettings settings;
    // The key to grade with, in place of the exam's; none keeps the exam's key.
    std::optional<KeyRows> key;
    // Each folder's corrections file is taken into the exam's decisions, and the
    // decisions are applied; without, the scans are graded as read.
    bool useCorrections = true;
    // Read in place of the corrections file of the first input's folder, when given.
    QString correctionsFile;
    // Each copy drawn again after a new key changed its grade, in order, on the calling
    // thread: what a front end shows while the copies are drawn.
    std::function<void(int k, const GradedSheet& sheet)> copyRedrawn;
    // Called after each step of the run's setup, inside its one change; for a test that
    // stops the program there.
    std::function<void()> betweenSetupSteps;
};

// A folder's corrections file that was refused, and why.
struct RefusedCorrections
{
    QString folder;
    QString reason;
};

// What a run will do, found before anything changes: the front end may still ask or refuse.
struct ExamRunPlan
{
    QVector<ScanItem> toRead;
    QStringList passedOver; // the names of items the exam holds already
    bool adds = false;      // beside the exam's sheets; false: the exam's sheets are replaced
    int dropped = 0;        // the sheets a Replace drops
    ExamSettings settings;  // what the items are read with
    QStringList folders;    // of the items to read, absolute, in their order
    FolderCorrections corrections;
    QVector<RefusedCorrections> refused;
};
ExamRunPlan planExamRun(const Exam& exam, const ExamRunRequest& request);

// A folder's corrections that no scan of the run took.
struct FolderUnapplied
{
    QString folder;
    // "a/" when the run read several folders, as much of the folder's path as tells it
    // from the others; empty for a run of one folder.
    QString label;
    QVector<UnappliedCorrection> corrections;
};

struct ExamRunOutcome
{
    QString setupError;    // the exam did not take the run; nothing was read
    QVector<int> regraded; // sheets held before whose grades the key changed
    QVector<int> taken;    // the exam's index of each sheet read, in order
    bool stopped = false;  // stopped before every item was read
    QString storeError;    // the exam did not keep a sheet: the run ended there
    QVector<FolderUnapplied> unapplied;
    QVector<int> redrawn;    // regraded sheets whose copies were drawn again
    QVector<int> notRedrawn; // those whose copies could not be: the scan is gone or changed
    QVector<int> redrawLeft; // those a stop or a store failure left undrawn, to draw later

    // Of the sheets read, "name (no version, code)" for each that is read but no grade.
    QStringList ungraded(const Exam& exam) const;
    // "copy path (why)" for each sheet read whose copy was due and not written.
    QStringList unwrittenCopies(const Exam& exam) const;
};

// Sets the run up in one change (the batch started anew, the key, the folders'
// decisions), then reads the plan's items on how.jobs threads, each committed as it is
// taken in, and draws again the copies of the sheets whose grades a new key changed.
ExamRunOutcome runExam(Exam& exam, const ExamRunRequest& request, const ExamRunPlan& plan, const Exam::Run& how);
// The same for a reader on other threads (ExamRunner): the run is set up now, and its
// reading returned, whose end completes outcome; null, with outcome's setupError, when the
// exam did not take the run. request.copyRedrawn is called on the exam's thread.
std::unique_ptr<ExamReading> startExamRun(Exam& exam, const ExamRunRequest& request, const ExamRunPlan& plan,
                                          const Exam::Run& how, std::shared_ptr<ExamRunOutcome> outcome);

} // namespace markvell
