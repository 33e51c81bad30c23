/*
 * Plans a run of scans into an exam and carries it out. planExamRun changes nothing: it sorts the
 * items, picks the settings and reads the corrections files. startExamRun then puts the plan into
 * the exam as one change and returns a reading that takes the scans in and afterwards redraws the
 * copies whose grades changed; runExam works through that reading itself. The outcome is held by
 * shared pointer because callbacks go on filling it after startExamRun has returned.
 */
#include "exam/ExamRun.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace markvell {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("markvell", text);
}

// Absolute, so that a folder named relatively and in full compares equal. Symbolic links are not
// resolved: two paths to one folder count as two folders.
QString folderOf(const ScanItem& item)
{
    return QFileInfo(item.path).absolutePath();
}
} // namespace

ExamRunPlan planExamRun(const Exam& exam, const ExamRunRequest& request)
{
    ExamRunPlan plan;
    // Adding to an exam without sheets counts as a fresh start: adds is false, dropped is 0 and
    // the request's own settings are used.
    plan.adds = request.mode == ExamRunRequest::Mode::Add && !exam.sheets().isEmpty();
    plan.dropped = plan.adds ? 0 : int(exam.sheets().size());
    plan.settings = plan.adds ? exam.settings() : request.settings;
    // A sheet read twice would count its student twice in the statistics.
    const QVector<bool> held = plan.adds ? exam.holds(request.items) : QVector<bool>(request.items.size(), false);
    for (int k = 0; k < request.items.size(); ++k) {
        if (held[k]) {
            plan.passedOver.append(scanItemName(request.items[k]));
            continue;
        }
        plan.toRead.append(request.items[k]);
        const QString folder = folderOf(request.items[k]);
        // Each folder once, in order of first appearance: a/1, b/1, a/2 give a, b. A folder whose
        // items are all passed over is not listed, so its corrections are not read.
        if (!plan.folders.contains(folder))
            plan.folders.append(folder);
    }
    if (!request.useCorrections)
        return plan;
    // Taken from all the items, not only those to read. If every item of the first folder is
    // passed over, no folder matches it and the given corrections file stays unread.
    const QString first = request.items.isEmpty() ? QString() : folderOf(request.items.first());
    for (const QString& folder : plan.folders) {
        const bool given = folder == first && !request.correctionsFile.isEmpty();
        Corrections corrections;
        QString problem;
        // A refused file does not end the plan. Its folder is listed with the reason, and the
        // other folders' corrections are still read.
        if (readCorrectionsFile(given ? request.correctionsFile : correctionsFilePath(folder), &corrections, &problem))
            plan.corrections.set(folder, corrections);
        else
            plan.refused.append({folder, problem});
    }
    return plan;
}

QStringList ExamRunOutcome::ungraded(const Exam& exam) const
{
    QStringList names;
    for (const int index : taken) {
        const GradedSheet& sheet = exam.sheets()[index];
        const QStringList reasons = sheet.ungradedReasons();
        if (sheet.read && !reasons.isEmpty())
            names.append(QStringLiteral("%1 (%2)").arg(exam.sheetName(index), reasons.join(QStringLiteral(", "))));
    }
    return names;
}

QStringList ExamRunOutcome::unwrittenCopies(const Exam& exam) const
{
    QStringList copies;
    for (const int index : taken) {
        const GradedSheet& sheet = exam.sheets()[index];
        if (!sheet.copyError.isEmpty())
            copies.append(QStringLiteral("%1 (%2)").arg(sheet.copyPath, sheet.copyError));
    }
    return copies;
}

// The returned reading keeps a reference to exam, which must outlive it. request and plan need to
// last only for this call: the callbacks hold copies of what they use from them.
std::unique_ptr<ExamReading> startExamRun(Exam& exam, const ExamRunRequest& request, const ExamRunPlan& plan,
                                          const Exam::Run& how, std::shared_ptr<ExamRunOutcome> outcome)
{
    const auto step = [&request] {
        if (request.betweenSetupSteps)
            request.betweenSetupSteps();
    };
    {
        // The batch, its key and its decisions land together or not at all.
        Exam::Change change(exam);
        QString problem;
        bool done = change.begun(&problem);
        // From here each step runs only if those before it succeeded, and problem keeps the reason
        // of the one that failed.
        if (done && !plan.adds) {
            done = exam.startBatch(plan.settings, &problem);
            step();
        }
        if (done && request.key) {
            done = exam.setKey(*request.key, &problem, &outcome->regraded);
            step();
        }
        for (const QString& folder : plan.corrections.folders()) {
            if (!done)
                break;
            done = exam.importDecisions(folder, plan.corrections.of(folder), &problem);
            step();
        }
        // After a failed step commit is not tried, and the change goes out of scope uncommitted.
        // regraded may have been filled by setKey already; it is emptied because those grades did
        // not change after all.
        if (!done || !change.commit(&problem)) {
            outcome->setupError = problem.isEmpty() ? tr("the exam did not take the run") : problem;
            outcome->regraded.clear();
            return nullptr;
        }
    }

    // Counted after the commit, once a replaced batch is gone, so that it is the index the first
    // new sheet will get.
    const int before = int(exam.sheets().size());
    Exam::Run run = how;
    run.applyDecisions = request.useCorrections;
    if (plan.adds) {
        // Added sheets are drawn as the exam's were; only the stamp is today's.
        const QString stamp = run.grading.annotation.dateTimeText;
        // Overwrites the whole annotation, which is why the stamp was put aside first.
        run.grading.annotation = exam.settings().annotation;
        run.grading.annotation.dateTimeText = stamp;
    }
    // Filled while the reading runs, after this function has returned, hence shared with the
    // callbacks below.
    const auto read = std::make_shared<Exam::ReadResult>();
    const auto redraw = std::make_shared<Exam::ReadResult>();
    const int toRead = int(plan.toRead.size());
    const bool useCorrections = request.useCorrections;
    const QStringList folders = plan.folders;
    // What the read left is told before the copies are drawn again: a stop between the
    // two leaves the same outcome.
    const auto told = std::make_shared<bool>(false);
    // Called from both callbacks below, whichever comes first; told makes the second call do
    // nothing, or every sheet would be listed twice in taken.
    const auto tell = [&exam, outcome, read, before, toRead, useCorrections, folders, told] {
        if (*told)
            return;
        *told = true;
        // New sheets are appended, so the exam's indexes follow from the count before: with 30
        // held and 3 taken they are 30, 31 and 32.
        for (int k = 0; k < read->taken; ++k)
            outcome->taken.append(before + k);
        outcome->storeError = read->storeError;
        // Compares items with items. One scan item can give several sheets, so the count of sheets
        // taken would not tell whether the run got through.
        outcome->stopped = read->itemsDone < toRead;
        if (!useCorrections)
            return;
        const QStringList labels = distinctFolderNames(folders);
        for (int f = 0; f < folders.size(); ++f) {
            const QString& folder = folders[f];
            // Only this folder's sheets: another folder may hold a scan of the same name.
            QStringList outdated;
            for (const int index : outcome->taken) {
                const GradedSheet& sheet = exam.sheets()[index];
                if (sheet.correctionOutdated && folderOf(sheet.item()) == folder)
                    outdated.append(sheet.scanName());
            }
            const QVector<UnappliedCorrection> unapplied =
                unappliedCorrections(exam.decisions(folder), folder, outdated);
            const QString label = folders.size() > 1 ? labels[f] + QLatin1Char('/') : QString();
            if (!unapplied.isEmpty())
                outcome->unapplied.append({folder, label, unapplied});
        }
    };
    // Only sheetDone differs: the redrawing reports to copyRedrawn, while the reading of the scans
    // keeps the callback it came with.
    Exam::Run redrawRun = run;
    redrawRun.sheetDone = request.copyRedrawn;
    return chainReadings(
        exam.reading(plan.toRead, run, read),
        // The copies students get back follow the grades a new key gave the sheets held.
        [&exam, outcome, redraw, redrawRun, tell]() -> std::unique_ptr<ExamReading> {
            tell();
            // No redrawing after a stop or a store failure. The regraded sheets are then picked up
            // by the last callback and listed in redrawLeft.
            if (outcome->regraded.isEmpty() || !outcome->storeError.isEmpty() || outcome->stopped)
                return nullptr;
            return exam.redrawReading(outcome->regraded, redrawRun, redraw);
        },
        [&exam, outcome, read, redraw, tell](bool) {
            // Does the telling when the callback above did not run. The redraw result is then
            // still empty, and so are the two lists taken from it.
            tell();
            outcome->redrawn = redraw->done;
            outcome->notRedrawn = redraw->notReadable;
            // An error from reading the scans came first and is not replaced by a later one.
            if (outcome->storeError.isEmpty())
                outcome->storeError = redraw->storeError;
            // With 2, 5 and 9 regraded, 2 redrawn and 5 not readable, 9 is left, provided its copy
            // was ever written; a sheet without a copy has nothing to redraw.
            for (const int index : outcome->regraded)
                if (exam.sheets()[index].copyWritten && !outcome->redrawn.contains(index) &&
                    !outcome->notRedrawn.contains(index))
                    outcome->redrawLeft.append(index);
        });
}

ExamRunOutcome runExam(Exam& exam, const ExamRunRequest& request, const ExamRunPlan& plan, const Exam::Run& how)
{
    const auto outcome = std::make_shared<ExamRunOutcome>();
    // A null reading means the setup failed; the outcome returned then carries setupError and no
    // sheets.
    if (const std::unique_ptr<ExamReading> reading = startExamRun(exam, request, plan, how, outcome))
        readHere(*reading, how.jobs, how.stop, how.clock);
    return *outcome;
}

} // namespace markvell
