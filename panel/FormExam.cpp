// The panel's batch: scans read into the exam on hand, the review and its decisions,
// grading again, and the exam's file opened, made and closed. The reading, grading and
// keeping are the exam's; here they are started, shown and told.

#include "panel/Form.h"

#include "exam/Exam.h"
#include "exam/ExamRun.h"
#include "exam/ExamRunner.h"
#include "files/WholeFile.h"
#include "images/InstallationDir.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "pipeline/AnnotatedCopy.h"
#include "pipeline/ClassMatch.h"
#include "pipeline/ResponsesTable.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ScanDirectory.h"
#include "recognition/ReaderMarks.h"
#include "reports/ReportLines.h"
#include "reviewview/ReviewView.h"
#include "scanfiles/ScanInputs.h"
#include "scanfiles/ScannerFile.h"
#include "vocabulary/NumberFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

using namespace markvell;

namespace {
// A kept picture as the review shows it; null when there is none.
QImage reviewPicture(const QByteArray& jpeg)
{
    // Checked before the Mat is made, because imdecode raises an error on an empty buffer rather
    // than returning an empty picture.
    if (jpeg.isEmpty())
        return QImage();
    // The Mat only wraps the bytes and copies nothing. The cast is there because the constructor
    // wants a non-const pointer; imdecode just reads from it, and jpeg outlives the call.
    const cv::Mat bytes(1, jpeg.size(), CV_8U, const_cast<char*>(jpeg.constData()));
    cv::Mat rgb = cv::imdecode(bytes, cv::IMREAD_COLOR);
    if (rgb.empty())
        return QImage();
    // OpenCV decodes to blue-green-red order while Format_RGB888 expects red first. Without the
    // swap, red and blue would change places on the screen.
    cv::cvtColor(rgb, rgb, cv::COLOR_BGR2RGB);
    // The inner QImage points into rgb's memory, which is freed on return, so copy() gives the
    // result pixels of its own. The step is passed because QImage otherwise assumes rows padded to
    // four bytes: a picture 5 pixels wide has 15 bytes a row here, where QImage would count 16.
    return QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
}

const QString examFilter = QStringLiteral("Exams (*.exam)");
} // namespace

// The reference belongs to the exam on hand. It must not be held across a new batch, an exam
// opened or an exam closed, since each of these can replace that object.
const QVector<GradedSheet>& Form::batchSheets() const
{
    return exam->sheets();
}

// Gathers the panel's values as they are at the call. readScanItem uses them for one sheet, and
// runSettings puts them into the settings of a whole run.
SheetReadSettings Form::readSettings() const
{
    SheetReadSettings settings;
    settings.applicationDir = applicationDir;
    settings.versionSensitivity = static_cast<float>(variantSens);
    settings.answerSensitivity = static_cast<float>(answerSens);
    settings.firstQuestion = testStart;
    settings.lastQuestion = testEnd;
    settings.versions = acceptedVersions();
    settings.referenceCorners = referenceCorners;
    settings.versionBoxTopLeft = versionBoxTopLeft;
    settings.versionBoxBottomRight = versionBoxBottomRight;
    return settings;
}

AnnotationOptions Form::annotationOptions() const
{
    // The group box rules the four marks: when it is off, none of them is drawn even if its own
    // box is still ticked. The subject and the date text are filled in regardless.
    const bool createReport = ui->groupBoxCreateReport->isChecked();
    AnnotationOptions options;
    options.markCorrect = createReport && ui->checkBoxMarkCorrectAnswer->isChecked();
    options.dateTime = createReport && ui->checkBoxDateTime->isChecked();
    options.scoreOnSheet = createReport && ui->checkBoxScoreOnSheet->isChecked();
    options.legend = createReport && ui->checkBox_Legend->isChecked();
    options.subject = ui->lineEdit_Subject->text();
    // Taken when the options are built. Since runSettings is called once for a run, this is the
    // time the run was set up, not the time a single copy is drawn.
    options.dateTimeText = QDateTime::currentDateTime().toString(Qt::TextDate);
    return options;
}

// Used by the scan, by the drawing again of copies and by the reading again of damaged sheets, so
// a setting changed here reaches all three.
GradingSettings Form::runSettings() const
{
    GradingSettings settings;
    settings.reading = readSettings();
    settings.annotation = annotationOptions();
    settings.writeCopy = true;
    settings.load = loadScannerSheet;
    settings.reviewPictures = true;
    return settings;
}

// Reads one sheet and leaves its picture, with the reader's marks drawn on it, in sheetImage,
// where grade expects it. The marks are drawn even when the reading failed. version and code are
// written only on success, and answers is appended to, so a caller must start each sheet with an
// empty list.
bool Form::readScanItem(const ScanItem& item, QVector<CorrectAnswer>& answers, QString& version, QString& code)
{
    SheetReadHooks hooks;
    hooks.warn = [this](const ReadWarning& warning) { showReadWarning(warning); };
    // The namespace has to be spelled out: inside this method the bare name would find the member
    // function first and not the reader's free function.
    SheetReading reading = markvell::readScanItem(item, loadScannerSheet, readSettings(), hooks);
    sheetImage = reading.sheet;
    drawReaderMarks(sheetImage, reading.outline, reading.details.rows);
    if (!reading.read)
        return false;
    answers += reading.answers;
    version = reading.version;
    code = reading.code;
    return true;
}

// Works on the picture that readScanItem left in sheetImage, so it must follow that call for the
// same sheet. It adds one line to the detailed list and one to the short list, using the panel's
// range and not that of the exam.
void Form::grade(QVector<CorrectAnswer> answers, QString version, QString code)
{
    const GradedLines lines = gradeAndAnnotate(sheetImage, answers, version, code, versionKeys, testStart, testEnd,
                                               referenceCorners, annotationOptions());
    reportLine = lines.detailedLine;
    reportList.append(reportLine);
    reportLine.clear();
    shortReportList.append(lines.shortLine);
}

// Asks for a directory and hands its sheets to runBatch. The run goes on after this method has
// returned, so what must be told after it is passed along as a callback.
void Form::startScan()
{
    if (!readyForBatch())
        return;
    const QString directory = Prompts::askFile(
        {Prompts::FileDialogKind::Directory, this, tr("File Directory"), QString(), scanDirectory, QString()});
    if (directory.isEmpty())
        return; // the last batch's results stay, for the reports and for saving
    scanDirectory = directory;
    const ScanInputs inputs = listScanInputs({directory});
    QStringList undecodable;
    QStringList notRegular;
    // Only these two kinds are told for a directory. Others, such as our own annotated copies,
    // pass without a message, whereas scanFileList names each problem because the files there were
    // picked one by one.
    for (const ScanInputProblem& problem : inputs.problems) {
        if (problem.kind == ScanInputProblem::Kind::NameNotUtf8)
            undecodable.append(problem.path);
        else if (problem.kind == ScanInputProblem::Kind::NotRegular)
            notRegular.append(problem.path + QStringLiteral(": ") + problem.reason);
    }
    // An open exam takes the directory's sheets in beside those it holds; outside an
    // exam, a directory is a batch of its own.
    ExamRunRequest request;
    request.items = inputs.items;
    request.mode = exam->isStored() ? ExamRunRequest::Mode::Add : ExamRunRequest::Mode::Replace;
    // A trial plan, made only to see whether anything is left to read; runBatch plans again once
    // the settings and the key are in the request. A directory with no scans does not stop here,
    // so that its other scanner files can be told at the end.
    if (exam->isStored() && !exam->sheets().isEmpty() && !inputs.items.isEmpty() &&
        planExamRun(*exam, request).toRead.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("Every sheet of %1 is in the exam already; none was read again.")
                            .arg(QDir::toNativeSeparators(directory)));
        Prompts::showMessage(box);
        return;
    }
    const bool noScans = inputs.items.isEmpty();
    // The callback captures copies, because the locals of this method are gone by the time the run
    // ends.
    runBatch(directory, request, undecodable, [this, notRegular, noScans, directory] {
        // True for a run that went to its end and for one the teacher stopped. A stop through
        // requestStop leaves stopAskedByTeacher false, and then no box is shown.
        if ((!stopRequested || stopAskedByTeacher) && !notRegular.isEmpty()) {
            // A FIFO would hold the scan until something writes to it: named instead of read.
            QMessageBox box(QMessageBox::Warning, QString(),
                            tr("These files were not read:\n") + notRegular.join(QLatin1Char('\n')));
            Prompts::showMessage(box);
        }
        if (noScans)
            tellFilesForScanFiles(directory);
    });
}

void Form::scanFiles()
{
    if (!readyForBatch())
        return;
    const QStringList files = Prompts::askFiles(
        {Prompts::FileDialogKind::Open, this, tr("Scan files"),
         tr("Scanner files (%1)").arg(scannerFilePatterns().join(QLatin1Char(' '))), scanDirectory, QString()});
    if (!files.isEmpty())
        scanFileList(files);
}

void Form::scanFileList(const QStringList& files)
{
    // Checked here as well as in scanFiles, because dropped files come straight to this method,
    // and because a run may have begun while the file dialog was open.
    if (!readyForBatch())
        return;
    const ScanInputs inputs = listScanInputs(files);
    QStringList refused;
    for (const ScanInputProblem& problem : inputs.problems) {
        // Our own copies are never sheets, as in Start scan: read again, they would be
        // graded and copied once more.
        const QString why = problem.kind == ScanInputProblem::Kind::AnnotatedCopy
            ? tr("an annotated copy this program wrote, not a scan")
            : problem.reason;
        refused.append(QDir::toNativeSeparators(problem.path) + QStringLiteral(": ") + why);
    }
    // Refused files do not hold back the rest: the box names them, and the batch goes on with
    // whatever items remain.
    if (!refused.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("These files give no sheet to read:\n\n") + refused.join(QLatin1Char('\n')));
        Prompts::showMessage(box);
    }
    if (inputs.items.isEmpty())
        return;
    // An open exam takes them in; outside one, the batch on hand may.
    bool addToBatch = exam->isStored() && !exam->sheets().isEmpty();
    // Three cases meet here. An exam with a file and with sheets adds without asking, a batch
    // outside an exam asks, and where there are no sheets yet the request stays a Replace with no
    // question.
    if (!exam->isStored() && !exam->sheets().isEmpty()) {
        // Cancel returns before anything was changed, so the batch on hand and its reports stay as
        // they were.
        switch (askAddToBatch(int(inputs.items.size()))) {
        case BatchChoice::Cancel:
            return;
        case BatchChoice::New:
            break;
        case BatchChoice::Add:
            addToBatch = true;
            break;
        }
    }
    const ExamSettings& settings = exam->settings();
    // Added sheets are graded on the batch's range, which the panel's checks did not cover.
    if (addToBatch &&
        !keyPointsInRange(settings.firstQuestion, settings.lastQuestion, tr("The sheets were not added.")))
        return;
    ExamRunRequest request;
    request.items = inputs.items;
    request.mode = addToBatch ? ExamRunRequest::Mode::Add : ExamRunRequest::Mode::Replace;
    // A sheet read twice would count its student twice in the statistics.
    const QStringList skipped = addToBatch ? planExamRun(*exam, request).passedOver : QStringList();
    if (!skipped.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("These sheets are in the batch already and were not read again:\n\n") +
                            skipped.join(QLatin1Char('\n')));
        Prompts::showMessage(box);
        // With 3 files chosen and 3 passed over, nothing is left and no run is started. With 1
        // passed over, all 3 items still go to runBatch, whose own plan leaves that one out again.
        if (skipped.size() == inputs.items.size())
            return;
    }
    // The folder of the first file stands for the whole batch: it becomes the folder the next
    // dialog opens in, the working directory and the batch's source, even when the files come from
    // several folders.
    scanDirectory = QFileInfo(inputs.items.first().path).absolutePath();
    runBatch(scanDirectory, request, {}, {});
}

// Only asks; the caller acts on the answer. The range and the sensitivities of the batch are
// compared with the panel's, so that the teacher hears of a difference before choosing.
Form::BatchChoice Form::askAddToBatch(int sheets)
{
    const auto count = [](int n) { return n == 1 ? tr("1 sheet") : tr("%1 sheets").arg(n); };
    const ExamSettings& batch = exam->settings();
    QString text = tr("Add the %1 chosen to the batch on hand (%2), or start a new batch with them?")
                       .arg(count(sheets), count(int(exam->sheets().size())));
    // With the panel at questions 1-40 and the batch at 1-30, the text adds that the new sheets
    // are read as questions 1-30. When range and sensitivities agree, the note is left out.
    if (testStart != batch.firstQuestion || testEnd != batch.lastQuestion ||
        !sameHundredths(variantSens, batch.sensitivities.version) ||
        !sameHundredths(answerSens, batch.sensitivities.answer))
        text += tr("\n\nAdded sheets are read as the batch was: questions %1-%2, with its sensitivities.")
                    .arg(batch.firstQuestion)
                    .arg(batch.lastQuestion);
    QMessageBox box(QMessageBox::Question, tr("Scan files"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(tr("Add to this batch"));
    box.button(QMessageBox::No)->setText(tr("New batch"));
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without pressing a button lands in the default case, so the batch on hand is
    // replaced only when the teacher picks "New batch".
    switch (Prompts::showMessage(box)) {
    case QMessageBox::Yes:
        return BatchChoice::Add;
    case QMessageBox::No:
        return BatchChoice::New;
    default:
        return BatchChoice::Cancel;
    }
}

// Only asks for the stop. scanning stays true until the runner reports that it finished, so no
// other run can begin between the request and the actual end.
void Form::stopScan()
{
    if (!scanning)
        return;
    stopRequested = true;
    stopAskedByTeacher = true;
    emit fileNameChanged(tr("Stopping..."));
    if (runner)
        runner->stop();
}

// The silent stop. It clears stopAskedByTeacher, which finishBatch reads to leave out most of its
// boxes. Unlike stopScan it does not look at scanning, and it shows no status text.
void Form::requestStop()
{
    stopRequested = true;
    stopAskedByTeacher = false;
    if (runner)
        runner->stop();
}

// Each run of the window goes through here: scans, copies drawn again and damaged sheets. There is
// room for one callback only, so callers must not start a run while scanning is true.
void Form::startRun(std::unique_ptr<ExamReading> reading, std::function<void()> done)
{
    // The runner is made once and used again. The connection belongs inside this branch: made at
    // each start, it would call the handler several times for one finish.
    if (!runner) {
        runner = std::make_unique<ExamRunner>();
        connect(runner.get(), &ExamRunner::finished, this, [this] {
            // The callback is taken out and scanning cleared before it is called. It may show
            // boxes, which run events, and a new run started from there sets runDone again;
            // clearing it afterwards would throw that new callback away.
            const std::function<void()> done = std::move(runDone);
            runDone = nullptr;
            scanning = false;
            if (!runner->failure().isEmpty())
                warn(tr("The scan stopped: %1").arg(runner->failure()));
            // Called after a failure too, because the callback is what unlocks the window and
            // takes in the sheets read until then.
            if (done)
                done();
        });
    }
    // The flag and the callback are in place before start, so a run that ends at once still finds
    // both.
    scanning = true;
    runDone = std::move(done);
    runner->start(std::move(reading), scanJobs);
}

// A single warning goes to showReadWarning as it is, and several are joined in one box in the
// order the sheets were taken in.
void Form::tellReadWarnings()
{
    // The list is emptied before any box is shown, since a box runs events. The clear is needed
    // because a container that was moved from is valid but not sure to be empty.
    const QVector<ReadWarning> warnings = std::move(runWarnings);
    runWarnings.clear();
    if (warnings.size() == 1) {
        showReadWarning(warnings.first());
        return;
    }
    if (warnings.isEmpty())
        return;
    // One box for the run, shown once it ended: the scan is not held up by the teacher.
    QStringList texts;
    for (const ReadWarning& warning : warnings)
        texts.append(warning.text);
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("%1 warnings while the sheets were read:\n\n").arg(warnings.size()) +
                        texts.join(QLatin1Char('\n')));
    Prompts::showMessage(box);
}

// The button and its shortcut change together, so that the key does nothing while the button is
// hidden. The tab widget is not touched here; callers lock and unlock it themselves.
void Form::showStopButton(bool running)
{
    ui->pushButton_Stop->setVisible(running);
    stopShortcut->setEnabled(running);
    ui->pushButton_Scan->setEnabled(!running);
}

// The gate before a batch. It is more than a question: it closes an open review and takes the key
// from the table, so it should be called only when a batch is really wanted.
bool Form::readyForBatch()
{
    if (scanning) {
        // Events run during a batch, so the button can be pressed again; a second batch
        // inside the first would overwrite the sheet being read.
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("A scan is already running. Wait until it has finished."));
        Prompts::showMessage(box);
        return false;
    }
    if (exam->isReadOnly()) {
        warn(tr("No sheet can be added: ") + exam->readOnlyReason());
        return false;
    }

    // The review belongs to the batch it lists: its decisions are taken in before a new one.
    if (reviewView && reviewView->isVisible())
        reviewView->done(QDialog::Rejected);

    if (!confirmKeyFileRange())
        return false;
    // The table is taken in before the two checks that follow. The && puts the second question
    // only when the first check has passed.
    fillKeyFromTable();
    return keyPointsInRange(testStart, testEnd, tr("The scan was not started.")) && confirmKeyDoubts();
}

// Says nothing when the directory holds no other scanner files. With 5 of them the text gives the
// count, three names and ", ..."; with 3 or fewer it gives all the names.
void Form::tellFilesForScanFiles(const QString& directory)
{
    const QStringList others = listOtherScannerFiles(directory);
    if (others.isEmpty())
        return;
    QMessageBox box(QMessageBox::Information, QString(),
                    QStringLiteral("%1 holds no .jpg, .jpeg, .png, .heic or .heif scans, which Start scan reads, but "
                                   "%2 other scanner files (%3). Use File > Scan files... to read them.")
                        .arg(QDir::toNativeSeparators(directory))
                        .arg(others.size())
                        .arg(others.mid(0, 3).join(QStringLiteral(", ")) +
                             (others.size() > 3 ? QStringLiteral(", ...") : QString())));
    Prompts::showMessage(box);
}

// What the panel would grade with now. The sensitivity for the code is included here although
// readSettings does not carry it. runBatch adds the source afterwards.
ExamSettings Form::panelExamSettings() const
{
    ExamSettings settings;
    settings.firstQuestion = testStart;
    settings.lastQuestion = testEnd;
    settings.sensitivities = {variantSens, answerSens, codeSens};
    settings.versions = acceptedVersions();
    settings.annotation = annotationOptions();
    settings.scanned = QDateTime::currentDateTime();
    // The name comes from the exam and not from the panel's field, so a batch does not rename the
    // exam it goes into.
    settings.name = exam->settings().name;
    return settings;
}

// Sets up the run and returns while the sheets are still to be read; finishBatch closes it later,
// and afterRun follows that. When the set-up fails, the reason is shown and afterRun is never
// called.
void Form::runBatch(const QString& directory, ExamRunRequest request, const QStringList& undecodable,
                    std::function<void()> afterRun)
{
    // Settled before the exam can be replaced below. It is false for an exam with a file but no
    // sheets yet: such an exam is kept, but the report lists start anew.
    const bool adding = request.mode == ExamRunRequest::Mode::Add && !exam->sheets().isEmpty();
    // A batch outside an exam starts afresh, decisions and all; an exam keeps them.
    if (!adding && !exam->isStored())
        exam = std::make_unique<Exam>();
    workDir = directory;
    lastFolder = directory;
    // Overwrites the settings of the request, so callers need to fill in only the items and the
    // mode.
    request.settings = panelExamSettings();
    request.settings.source = directory;
    // Sheets added to a batch are read and graded as the batch was, whatever the panel says
    // now, with the key as it stands: the sheets of the batch with a key changed since are
    // graded again, and their copies drawn again, so that one batch is graded with one key.
    request.key = keyModel->rows();
    // Planned only now, because the plan depends on the exam, the settings and the key, and all
    // three have just been put in place. A plan made earlier by a caller did not have them.
    const ExamRunPlan plan = planExamRun(*exam, request);
    for (const RefusedCorrections& refused : plan.refused) {
        // The scan goes on with the readings as they are; the file stays as it was.
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("The corrections were not applied: ") + refused.reason +
                            QStringLiteral("\nFix or remove the file and scan again."));
        Prompts::showMessage(box);
    }
    QString problem;
    // Comes after the exam may have been replaced, since a fresh one holds no class list. It also
    // comes before the window is locked, so a refusal can simply return with nothing to undo.
    if (!shareClassList(&problem)) {
        warn(tr("The scan was not started: the exam did not take it: ") + problem);
        return;
    }
    // The detailed list starts with a header line and the short one has none; sendReports counts
    // on this. When sheets are added, the rows already there stay and the new ones follow them.
    if (!adding) {
        reportList = QStringList{reportHeaderLine(testStart, testEnd)};
        shortReportList.clear();
        scannedFileList.clear();
        gradedCopyList.clear();
    }
    const int total = int(plan.toRead.size());

    stopRequested = false;
    stopAskedByTeacher = false;
    // From here the window is locked. Each way out must unlock it again: the failed start below
    // does so itself, and a run does it in finishBatch.
    ui->tabWidget->setEnabled(false);
    showStopButton(true);

    // The sheets are read on worker threads and taken in here as the event loop gets
    // them, in order: what the teacher sees is what one thread reading sheet after sheet
    // would show, and the window answers meanwhile.
    const auto counter = std::make_shared<int>(0);
    Exam::Run run;
    run.grading = runSettings();
    run.jobs = scanJobs;
    run.copiesWhenTaken = true;
    // Called for each sheet taken in. The counter is held by a shared pointer because this
    // function and the finishing callback both use it after runBatch has returned.
    run.sheetDone = [this, counter, total](int index, const GradedSheet& sheet) {
        // Counted by file: the sheets of a photo of several share its place in the count.
        *counter = std::max(*counter, index + 1);
        emit fileNameChanged(QString::number(*counter) + QLatin1Char('/') + QString::number(total) + QLatin1Char(' ') +
                             sheet.scanName());
        emit fileCounterChanged(*counter, total);
        // What the reader said, in the order it said it, told when the run ends.
        runWarnings += sheet.warnings;
        // Rows are added for sheets that were read, while scannedFileList below gets an entry for
        // each sheet. So entry k of gradedCopyList belongs to row k of the short list and, because
        // of the header, to row k + 1 of the detailed one.
        if (sheet.read) {
            reportList.append(sheet.lines.detailedLine);
            shortReportList.append(sheet.lines.shortLine);
            // Whatever stands at a path not written is not this sheet: its row opens no picture.
            gradedCopyList.append(sheet.copyWritten ? sheet.copyPath : QString());
        }
        scannedFileList.append(sheet.copyPath);
    };
    // The copies a new key changed are drawn after the new sheets, with their own count.
    request.copyRedrawn = [this](int k, const GradedSheet& sheet) {
        emit fileNameChanged(tr("Drawing the copies again: %1 %2").arg(k + 1).arg(sheet.scanName()));
    };
    const auto outcome = std::make_shared<ExamRunOutcome>();
    std::unique_ptr<ExamReading> reading = startExamRun(*exam, request, plan, run, outcome);
    // No reading means that no run will finish, so finishBatch is not coming and the window is
    // unlocked here.
    if (!reading) {
        ui->tabWidget->setEnabled(true);
        showStopButton(false);
        warn(tr("The scan was not started: the exam did not take it: ") + outcome->setupError);
        return;
    }
    // afterRun comes after finishBatch, so its boxes follow those of the batch. The outcome is
    // shared with the run, which fills it, and is read only here at the end.
    startRun(std::move(reading), [this, outcome, counter, total, undecodable, afterRun] {
        finishBatch(*outcome, *counter, total, undecodable);
        if (afterRun)
            afterRun();
    });
}

void Form::finishBatch(const ExamRunOutcome& outcome, int counter, int total, const QStringList& undecodable)
{
    // Those a stop left are drawn when the review next closes.
    for (const int index : outcome.redrawLeft)
        sheetsToRegrade.insert(index);
    // Unlocked before the first box, because the boxes below run events and the teacher should
    // find a window that works.
    ui->tabWidget->setEnabled(true);
    showStopButton(false);
    // The lists as the exam holds them: a new key changed the rows of the sheets held.
    showExam();
    sendReports();
    if (stopRequested && stopAskedByTeacher)
        emit fileNameChanged(tr("Scan stopped after %1 of %2 sheets. Ready").arg(counter).arg(total));
    else
        emit fileNameChanged(tr("Ready"));
    emit fileCounterChanged(0, 10);
    // A scan stopped because the window is closing ends without further questions.
    const bool tell = !stopRequested || stopAskedByTeacher;
    if (tell)
        tellReadWarnings();
    // Needed for the silent stop, which skips tellReadWarnings: its warnings would otherwise turn
    // up at the end of the next run.
    runWarnings.clear();
    // Does not depend on tell: that the exam could not keep a sheet is said even when the window
    // is closing.
    if (!outcome.storeError.isEmpty())
        warn(tr("The scan stopped: the exam %1 could not keep a sheet: %2")
                 .arg(QDir::toNativeSeparators(exam->path()), outcome.storeError));
    if (tell && !undecodable.isEmpty())
        tellUndecodableNames(undecodable);
    const QStringList ungraded = outcome.ungraded(*exam);
    const QStringList unwritten = outcome.unwrittenCopies(*exam);
    if (tell && !ungraded.isEmpty())
        tellUngradedSheets(ungraded);
    if (tell && !unwritten.isEmpty())
        tellUnwrittenCopies(unwritten);
    if (tell)
        tellUnappliedCorrections(outcome);
    // If 12 sheets were graded again and 10 of their copies drawn, the text gives both numbers,
    // then names the copies whose scans are gone and counts those a stop left over.
    if (tell && !outcome.regraded.isEmpty()) {
        QString text = tr("The key changed since the batch was graded: %1 of its sheets were graded again with the "
                          "key as it stands, and %2 of their annotated copies drawn again.")
                           .arg(outcome.regraded.size())
                           .arg(outcome.redrawn.size());
        if (!outcome.notRedrawn.isEmpty())
            text += QLatin1Char('\n') + notRedrawnText(outcome.notRedrawn);
        if (!outcome.redrawLeft.isEmpty())
            text += QLatin1Char('\n') +
                tr("The scan was stopped before %1 copies were drawn again; they are drawn "
                   "when the review is next closed.")
                    .arg(outcome.redrawLeft.size());
        warn(text);
    }
    // Sent however the run ended, also after a silent stop, because the closing window waits for
    // it.
    emit scanFinished();
    // The same count goes to the review signal and to tellAbsentStudents, so that the status text
    // about missing students does not hide that sheets wait for review.
    const int doubtful = int(exam->reviewItems().size());
    if (doubtful > 0)
        emit reviewAvailable(doubtful);
    if (tell)
        tellAbsentStudents(doubtful);
}

// Takes the exam's sheet indexes. It is shared by the end of a scan and the end of redrawCopies,
// so both say it in the same words.
QString Form::notRedrawnText(const QVector<int>& sheets) const
{
    QStringList names;
    for (const int index : sheets)
        names.append(exam->sheetName(index));
    return tr("These annotated copies still show the earlier grades and could not be drawn again: their scans are "
              "gone or have changed since they were read:\n") +
        names.join(QLatin1Char('\n'));
}

void Form::tellUnappliedCorrections(const ExamRunOutcome& outcome)
{
    // Each line starts with the label of its folder, since one outcome can hold corrections from
    // several.
    QStringList lines;
    for (const FolderUnapplied& folder : outcome.unapplied)
        for (const UnappliedCorrection& correction : folder.corrections)
            lines.append(folder.label + unappliedCorrectionText(correction));
    if (lines.isEmpty())
        return;
    // A decision of the teacher's that no longer applies must not vanish unseen.
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("These corrections of the review were not applied:\n") + lines.join(QLatin1Char('\n')));
    Prompts::showMessage(box);
}

// Builds the list afresh from the exam at each opening. The entries hold sheet indexes, so they
// are good only for the exam they were made from, and none is made while a run may still change
// its sheets.
void Form::openReview()
{
    if (scanning) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("A scan is running. Review its readings when it has finished."));
        Prompts::showMessage(box);
        return;
    }
    QVector<ReviewView::Entry> entries;
    QMap<int, ReviewPictures> pictures;
    const QStringList names = exam->sheetNames();
    const std::shared_ptr<const ClassList> students = exam->classList();
    const ClassMatch match = exam->classMatch();
    for (const ReviewItem& item : exam->reviewItems()) {
        const GradedSheet& sheet = exam->sheets()[item.sheet];
        // Kept for each sheet, because one sheet can have many items: five doubtful answers fetch
        // its pictures once and not five times.
        if (!pictures.contains(item.sheet))
            pictures.insert(item.sheet, exam->pictures(item.sheet));
        const ReviewPictures& kept = pictures[item.sheet];
        ReviewView::Entry entry;
        entry.item = item;
        entry.fileName = names[item.sheet];
        entry.decision = exam->decisionOn(item);
        entry.code = sheet.code;
        if (students) {
            // A negative number means that no student matches the sheet; the entry's name then
            // stays empty.
            if (match.student[item.sheet] >= 0)
                entry.name = students->students[match.student[item.sheet]].name;
            // A code missing from the class list adds an empty name instead of being skipped, so
            // that offerNames keeps step with item.offers.
            for (const QString& code : item.offers)
                entry.offerNames.append(students->find(code) ? students->find(code)->name : QString());
        }
        // Each kind shows the part of the sheet in doubt, and an unread sheet the whole scan. When
        // no row was kept for a question, value() gives empty bytes and reviewPicture turns them
        // into a null picture.
        switch (item.kind) {
        case ReviewItem::Kind::Unread:
            entry.picture = reviewPicture(kept.scan);
            break;
        case ReviewItem::Kind::Version:
            entry.picture = reviewPicture(kept.version);
            break;
        case ReviewItem::Kind::Code:
            entry.picture = reviewPicture(kept.code);
            break;
        case ReviewItem::Kind::Answer:
            entry.picture = reviewPicture(kept.rows.value(item.question));
            break;
        }
        entries.append(entry);
    }
    // Made at the first use and kept. The connections are made only here, because a second pair
    // would record each decision twice.
    if (!reviewView) {
        reviewView = new ReviewView(this);
        reviewView->setWindowFlag(Qt::Window);
        connect(reviewView, &ReviewView::decided, this, &Form::recordDecision);
        connect(reviewView, &QDialog::finished, this, &Form::regradeDecidedSheets);
    }
    reviewView->setEntries(entries);
    reviewView->show();
    reviewView->raise();
    reviewView->activateWindow();
}

void Form::recordDecision(int entry, const QString& value)
{
    // entry is a position in the view's list, not a sheet index, so it is checked against that
    // list before the item is looked up.
    if (!reviewView || entry < 0 || entry >= reviewView->entries().size())
        return;
    const ReviewItem& item = reviewView->entries()[entry].item;
    // An unread sheet offers no reading to decide on. The sheet index is checked as well, since it
    // is used on the exam that is on hand now.
    if (item.kind == ReviewItem::Kind::Unread || item.sheet >= exam->sheets().size())
        return;
    const Exam::Decision decision = exam->decide(item, value, loadScannerSheet);
    // The entry shows what the exam holds, taken or refused.
    reviewView->showDecision(entry, exam->decisionOn(item));
    // Two failures are told apart. A decision not kept ends here and leaves the sheet out of the
    // set; one kept without its corrections file gets a warning and still counts.
    if (!decision.kept) {
        QMessageBox box(QMessageBox::Warning, QString(), tr("The correction was not saved: ") + decision.refusal);
        Prompts::showMessage(box);
        return;
    }
    if (!decision.fileProblem.isEmpty())
        warn(tr("The decision is kept in the exam, but the corrections file beside the scans was not written: ") +
             decision.fileProblem);
    // A set, so three decisions on one sheet lead to one new copy. The drawing waits until the
    // review closes.
    sheetsToRegrade.insert(item.sheet);
}

void Form::regradeDecidedSheets()
{
    // During a run the set is left as it is, so its sheets are taken up the next time the review
    // closes.
    if (sheetsToRegrade.isEmpty() || scanning)
        return;
    // The set has no order of its own. Sorting makes the run go through the sheets as the exam
    // lists them: 7, 2 and 5 are drawn as 2, 5, 7.
    QList<int> decided = sheetsToRegrade.values();
    std::sort(decided.begin(), decided.end());
    // Emptied before the run starts, because the end of the run puts back the sheets a stop left
    // undone.
    sheetsToRegrade.clear();
    // The decisions are graded already, from what was read; the copies follow.
    redrawCopies(QVector<int>(decided.begin(), decided.end()), tr("Grading the decided sheets again"));
}

// Returns once the run is started. The given function runs after the lists are refreshed and the
// problems told, but before scanFinished is sent.
void Form::redrawCopies(const QVector<int>& sheets, const QString& what, std::function<void()> then)
{
    // A stop from an earlier run would otherwise be taken for a stop of this one when it ends.
    stopRequested = false;
    stopAskedByTeacher = false;
    ui->tabWidget->setEnabled(false);
    showStopButton(true);
    Exam::Run run;
    run.grading = runSettings();
    run.jobs = scanJobs;
    run.copiesWhenTaken = true;
    const auto unwritten = std::make_shared<QStringList>();
    // k counts within this run and is not the exam's index: for sheets 4 and 9 the text shows 1/2
    // and 2/2.
    run.sheetDone = [this, what, sheets, unwritten](int k, const GradedSheet& sheet) {
        emit fileNameChanged(tr("%1: %2/%3 %4").arg(what).arg(k + 1).arg(sheets.size()).arg(sheet.scanName()));
        emit fileCounterChanged(k + 1, int(sheets.size()));
        if (!sheet.copyError.isEmpty())
            unwritten->append(sheet.copyPath + QStringLiteral(" (") + sheet.copyError + QLatin1Char(')'));
    };
    const auto result = std::make_shared<Exam::ReadResult>();
    startRun(exam->redrawReading(sheets, run, result), [this, sheets, result, unwritten, then] {
        // If 2, 5 and 7 were asked for and a stop came after 2, with 5 not readable, only 7 goes
        // back into the set, and only if it has a written copy to replace.
        const QVector<int>& drawn = result->done;
        // Those a stop left wait for the next time the review closes; their decisions are kept.
        if (stopRequested)
            for (const int index : sheets)
                if (!drawn.contains(index) && !result->notReadable.contains(index) && exam->sheets()[index].copyWritten)
                    sheetsToRegrade.insert(index);
        ui->tabWidget->setEnabled(true);
        showStopButton(false);
        showExam();
        sendReports();
        emit fileNameChanged(tr("Ready"));
        emit fileCounterChanged(0, 10);
        if (!result->storeError.isEmpty())
            warn(tr("The exam could not keep a sheet read again: ") + result->storeError);
        if (!unwritten->isEmpty())
            tellUnwrittenCopies(*unwritten);
        if (!result->notReadable.isEmpty())
            warn(notRedrawnText(result->notReadable));
        // Comes after "Ready" was sent, so a status text set by the given function is the one that
        // stays.
        if (then)
            then();
        // The closing window waits for this, as for the end of a scan.
        emit scanFinished();
    });
}

// Grades the answers already held against the key in the table; the scans are needed only for the
// copies drawn afterwards.
void Form::regradeWithKey()
{
    const int graded = int(exam->reportFiles().size());
    if (scanning || graded == 0) {
        QMessageBox box(QMessageBox::Information, QString(),
                        scanning ? tr("A scan is already running. Wait until it has finished.")
                                 : tr("There is no graded batch to grade again. Scan a directory first."));
        Prompts::showMessage(box);
        return;
    }
    // The range is that of the batch and not the panel's, because the sheets were read and graded
    // on it.
    const ExamSettings& settings = exam->settings();
    if (!keyPointsInRange(settings.firstQuestion, settings.lastQuestion, tr("The batch was not graded again.")))
        return;
    QString problem;
    QVector<int> changed;
    if (!exam->setKey(keyModel->rows(), &problem, &changed)) {
        warn(tr("The batch was not graded again: ") + problem);
        return;
    }
    // The form's own keys follow only after the exam took the new key, so a refused key leaves
    // both as they were.
    versionKeys = exam->versionKeys();
    showExam();
    sendReports();
    // Put together before the copies are drawn and passed along, because the end of that run sets
    // the status text to "Ready". With 30 sheets graded and 4 changed, only 4 copies are drawn
    // again.
    const QString done = tr("%1 sheets graded again with the key; %2 grades changed.").arg(graded).arg(changed.size());
    // The copies are what students get back: those whose grades changed are drawn again.
    if (!changed.isEmpty())
        redrawCopies(changed, tr("Drawing the copies again"), [this, done] { emit fileNameChanged(done); });
    else
        emit fileNameChanged(done);
}

// Builds the four lists anew from the exam, by the same rules as the sheetDone function in
// runBatch: an unread sheet has an entry in scannedFileList and none in gradedCopyList. Rows
// gathered during a run are replaced, so nothing should be kept in these lists alone.
void Form::showExam()
{
    reportList = exam->detailedReport();
    shortReportList = exam->shortReport();
    scannedFileList.clear();
    gradedCopyList.clear();
    for (const GradedSheet& sheet : exam->sheets()) {
        scannedFileList.append(sheet.copyPath);
        if (sheet.read)
            gradedCopyList.append(sheet.copyWritten ? sheet.copyPath : QString());
    }
}

QStringList Form::reportFiles() const
{
    return exam->reportFiles();
}

void Form::sendReports()
{
    // The first line is the header, so a size of 1 means there is no sheet to report. The short
    // list has no header and is tested for being empty.
    if (reportList.size() > 1)
        emit reportReady(reportList);
    if (!shortReportList.isEmpty())
        emit shortReportReady(shortReportList);
    QStringList possible, percentages;
    // Unread sheets are left out, as they are from the report rows, so that points and percentages
    // can be set beside those rows by position.
    for (const GradedSheet& sheet : exam->sheets()) {
        if (!sheet.read)
            continue;
        possible.append(formatPoints(sheet.lines.grade.possible));
        percentages.append(percentageText(sheet.lines.grade.total, sheet.lines.grade.possible));
    }
    if (!possible.isEmpty())
        emit reportRowsDescribed(reportFiles(), possible, percentages);
    // Sent with empty lists when there is no class list, so that listeners learn that names sent
    // earlier no longer hold.
    if (exam->classList())
        emit studentsDescribed(exam->reportNames(), exam->absentStudents());
    else
        emit studentsDescribed({}, {});
    emit batchGraded();
}

ClassStatistics Form::batchClassStatistics() const
{
    return exam->statistics();
}

QString Form::batchDescription() const
{
    // The exam's own words, as markvell-batch prints them: folder names, no machine paths.
    return exam->description();
}

void Form::exportResponses()
{
    const QString chosen = Prompts::askFile({Prompts::FileDialogKind::Save, this, tr("Export responses"),
                                             tr("Responses (*.csv)"), dialogFolder(), QString()});
    if (chosen.isEmpty())
        return;
    // "unit3" becomes "unit3.csv", while "unit3.CSV" stays as typed because the comparison ignores
    // case.
    const QString path =
        chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".csv");
    QString reason;
    // The plain pointer is null when the exam has no class list. The shared pointer it comes from
    // lives until the whole expression is done, so the pointer holds for the call.
    if (!writeWholeFile(path, responsesCsvAs(exam->responsesCsv(), exam->classList().get()), &reason)) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("The responses were not saved. ") + path + QStringLiteral(": ") + reason);
        Prompts::showMessage(box);
        return;
    }
    emit fileNameChanged(tr("Responses exported to %1").arg(shownFileName(path)));
}

// Takes over an exam that is open and ready, for openExamFile and newExam alike. The steps after
// the move read from the new exam, so they cannot be placed before it.
void Form::takeExam(std::unique_ptr<Exam> opened)
{
    if (reviewView && reviewView->isVisible())
        reviewView->done(QDialog::Rejected);
    // The numbers in the set are sheet indexes of the exam being left and would point at other
    // sheets in the new one.
    sheetsToRegrade.clear();
    exam = std::move(opened);
    lastExamFile = exam->path();
    // An exam's own class list holds; one without takes the window's.
    QString problem;
    // The window's kept bytes and path follow the exam's own list, so a later exam without one is
    // given this list and not an older one.
    if (exam->classList()) {
        classListBytes = exam->classListBytes();
        lastClassListFile = exam->classList()->path;
    } else if (!shareClassList(&problem)) {
        warn(tr("The exam could not keep the class list: ") + problem);
    }
    // An exam without a name leaves the field as it is, so a name typed in before is not wiped
    // out.
    if (!exam->settings().name.isEmpty())
        ui->lineEdit_ExamName->setText(exam->settings().name);
    showExamKey(exam->key());
    versionKeys = exam->versionKeys();
    showExam();
    sendReports();
    emit examChanged(exam->path());
    const int doubtful = int(exam->reviewItems().size());
    if (doubtful > 0)
        emit reviewAvailable(doubtful);
}

// The new file is opened completely before the exam on hand is let go, so a failure leaves the
// window as it was. True means the exam was taken over; damaged sheets may still be being read
// again at that point.
bool Form::openExamFile(const QString& path)
{
    if (scanning) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("A scan is running. Open the exam when it has finished."));
        Prompts::showMessage(box);
        return false;
    }
    QString problem;
    std::unique_ptr<Exam> opened = Exam::open(path, ExamFile::Mode::Open, &problem);
    if (!opened) {
        warn(problem);
        return false;
    }
    // Such an exam is still opened and shown; readyForBatch and keepExamName are what hold back
    // changes later.
    if (opened->isReadOnly()) {
        QMessageBox box(QMessageBox::Information, QString(), opened->readOnlyReason());
        Prompts::showMessage(box);
    }
    // A run cut short, records changed outside the program, a list no longer taken.
    const QStringList notes = opened->openingNotes();
    if (!notes.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QString(), notes.join(QStringLiteral("\n\n")));
        Prompts::showMessage(box);
    }
    takeExam(std::move(opened));
    // The status text is passed as a callback so that the progress of damaged sheets does not
    // overwrite it.
    readDamagedSheetsAgain(
        [this] { emit fileNameChanged(tr("Exam %1 opened: %2").arg(shownFileName(exam->path()), sheetCount())); });
    return true;
}

// The given function runs at once when there is nothing to do, and otherwise at the end of the
// run. Callers must not count on either and should leave nothing after the call that depends on
// it.
void Form::readDamagedSheetsAgain(std::function<void()> then)
{
    // A read-only exam could not keep the new readings, so its damaged sheets are left as they
    // are.
    if (exam->damagedSheets().isEmpty() || exam->isReadOnly()) {
        then();
        return;
    }
    Exam::Run run;
    run.grading = runSettings();
    run.jobs = scanJobs;
    run.copiesWhenTaken = true;
    const int total = int(exam->damagedSheets().size());
    run.sheetDone = [this, total](int k, const GradedSheet& sheet) {
        emit fileNameChanged(tr("Reading damaged sheets again: %1/%2 %3").arg(k + 1).arg(total).arg(sheet.scanName()));
        emit fileCounterChanged(k + 1, total);
    };
    stopRequested = false;
    stopAskedByTeacher = false;
    const auto result = std::make_shared<Exam::ReadResult>();
    startRun(exam->damagedReading(run, result), [this, result, then] {
        emit fileCounterChanged(0, 10);
        showExam();
        sendReports();
        if (!result->storeError.isEmpty())
            warn(tr("The exam could not keep a sheet read again: ") + result->storeError);
        // The indexes are turned into names here, so that the teacher can look for the scans on
        // the disk.
        if (!result->notReadable.isEmpty()) {
            QStringList names;
            for (const int index : result->notReadable)
                names.append(exam->sheetName(index));
            warn(tr("These sheets could not be read again, their scans are gone or have changed; they are not "
                    "graded:\n") +
                 names.join(QLatin1Char('\n')));
        }
        then();
        // The closing window waits for this, as for the end of a scan.
        emit scanFinished();
    });
}

void Form::openExam()
{
    const QString path =
        Prompts::askFile({Prompts::FileDialogKind::Open, this, tr("Open exam"), examFilter, dialogFolder(), QString()});
    if (path.isEmpty())
        return;
    rememberFolder(path);
    openExamFile(path);
}

void Form::newExam()
{
    if (scanning) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("A scan is running. Make the exam when it has finished."));
        Prompts::showMessage(box);
        return;
    }
    // The check on scanning stands before this dialog, so no path is asked for that could not be
    // used.
    const QString path = Prompts::askFile(
        {Prompts::FileDialogKind::Save, this, tr("New exam"), examFilter, dialogFolder(), QStringLiteral("exam")});
    if (path.isEmpty())
        return;
    rememberFolder(path);
    // A new exam never takes the place of a file that is there, exam or not.
    if (QFileInfo::exists(path)) {
        warn(tr("%1 exists already. Open it with File > Open exam..., or choose a new name.")
                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QString problem;
    std::unique_ptr<Exam> made = Exam::open(path, ExamFile::Mode::Create, &problem);
    if (!made) {
        warn(problem);
        return;
    }
    // The batch on hand, scanned outside any exam, becomes the new exam's; the key is
    // the table's as it stands. All of it goes in at once, or none of it.
    bool taken = false;
    {
        // The change refers to the new exam, so it lives in a block of its own and is gone before
        // that exam is dropped or handed on below.
        Exam::Change change(*made);
        // The chain ends at the first step that fails, with problem telling why, and commit is
        // reached only when the others succeeded. Sheets are adopted only from a batch outside an
        // exam: an exam with a file keeps its own, and the new one then starts without sheets.
        taken = change.begun(&problem) && (exam->isStored() || made->adopt(*exam, &problem)) &&
            made->setName(examName(), &problem) && made->setKey(keyModel->rows(), &problem) && change.commit(&problem);
    }
    if (!taken) {
        // The batch on hand stays as it was; the empty file made for it goes again.
        made.reset();
        // The check above found nothing at this path, so the file removed is the one made by this
        // call. The exam is let go first, because some systems do not delete a file that is still
        // open.
        QFile::remove(path);
        warn(tr("The exam was not made: the batch on hand, its name and its key could not be put into %1: %2")
                 .arg(QDir::toNativeSeparators(path), problem));
        return;
    }
    takeExam(std::move(made));
    // Asks the exam on hand and not made, which is null after the move.
    emit fileNameChanged(
        tr("Exam %1 made: %n sheets", nullptr, int(exam->sheets().size())).arg(shownFileName(exam->path())));
}

QString Form::sheetCount() const
{
    const int sheets = int(exam->sheets().size());
    return sheets == 1 ? tr("1 sheet") : tr("%1 sheets").arg(sheets);
}

void Form::keepExamName()
{
    // Writes only when there is something to write: a batch in memory has no file, a read-only
    // exam takes no change, and an equal name needs none.
    if (!exam->isStored() || exam->isReadOnly() || exam->settings().name == examName())
        return;
    QString problem;
    if (!exam->setName(examName(), &problem))
        warn(tr("The exam could not keep its name: ") + problem);
}

void Form::closeExam()
{
    // A batch outside an exam has no file to close and stays on hand.
    if (scanning || !exam->isStored())
        return;
    if (reviewView && reviewView->isVisible())
        reviewView->done(QDialog::Rejected);
    sheetsToRegrade.clear();
    // Taken before the exam is replaced, since the path goes with it and the status text at the
    // end still needs it.
    const QString closed = shownFileName(exam->path());
    exam = std::make_unique<Exam>();
    lastExamFile.clear();
    QString problem;
    shareClassList(&problem); // an exam in memory takes any list
    // The fresh exam holds no sheets, so this empties the lists of scans and copies that belonged
    // to the closed one.
    showExam();
    emit examChanged(QString());
    emit batchGraded();
    emit fileNameChanged(tr("Exam %1 closed. A scan now is outside any exam.").arg(closed));
}
