// The panel's batch: scans read into the exam on hand, the review and its decisions,
// grading again, and the exam's file opened, made and closed. The reading, grading and
// keeping are the exam's; here they are started, shown and told.

#include "panel/Form.h"

#include "exam/Exam.h"
#include "files/WholeFile.h"
#include "images/InstallationDir.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "pipeline/AnnotatedCopy.h"
#include "pipeline/ClassMatch.h"
#include "pipeline/ResponsesTable.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ScanDirectory.h"
#include "reports/ReportLines.h"
#include "reviewview/ReviewView.h"
#include "scanfiles/ScannerFile.h"
#include "vocabulary/NumberFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

using namespace markvell;

namespace {
// Clears a flag when the scope ends, however it ends.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag)
        : flag(flag)
    {
        flag = true;
    }
    ~FlagGuard() { flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag;
};

// A kept picture as the review shows it; null when there is none.
QImage reviewPicture(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        return QImage();
    const cv::Mat bytes(1, jpeg.size(), CV_8U, const_cast<char*>(jpeg.constData()));
    cv::Mat rgb = cv::imdecode(bytes, cv::IMREAD_COLOR);
    if (rgb.empty())
        return QImage();
    cv::cvtColor(rgb, rgb, cv::COLOR_BGR2RGB);
    return QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
}

const QString examFilter = QStringLiteral("Exams (*.exam)");
} // namespace

const QVector<GradedSheet>& Form::batchSheets() const
{
    return exam->sheets();
}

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
    const bool createReport = ui->groupBoxCreateReport->isChecked();
    AnnotationOptions options;
    options.markCorrect = createReport && ui->checkBoxMarkCorrectAnswer->isChecked();
    options.dateTime = createReport && ui->checkBoxDateTime->isChecked();
    options.scoreOnSheet = createReport && ui->checkBoxScoreOnSheet->isChecked();
    options.legend = createReport && ui->checkBox_Legend->isChecked();
    options.subject = ui->lineEdit_Subject->text();
    options.dateTimeText = QDateTime::currentDateTime().toString(Qt::TextDate);
    return options;
}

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

bool Form::readScanItem(const ScanItem& item, QVector<CorrectAnswer>& answers, QString& version, QString& code)
{
    SheetReadHooks hooks;
    hooks.warn = [this](const ReadWarning& warning) { showReadWarning(warning); };
    hooks.beforeQuestion = [] { QCoreApplication::processEvents(); };
    SheetReading reading = markvell::readScanItem(item, loadScannerSheet, readSettings(), hooks);
    sheetImage = reading.sheet;
    if (!reading.read)
        return false;
    answers += reading.answers;
    version = reading.version;
    code = reading.code;
    return true;
}

void Form::grade(QVector<CorrectAnswer> answers, QString version, QString code)
{
    const GradedLines lines = gradeAndAnnotate(sheetImage, answers, version, code, versionKeys, testStart, testEnd,
                                               referenceCorners, annotationOptions());
    reportLine = lines.detailedLine;
    reportList.append(reportLine);
    reportLine.clear();
    shortReportList.append(lines.shortLine);
}

void Form::startScan()
{
    if (!readyForBatch())
        return;
    const QString directory = Prompts::askFile(
        {Prompts::FileDialogKind::Directory, this, tr("File Directory"), QString(), scanDirectory, QString()});
    if (directory.isEmpty())
        return; // the last batch's results stay, for the reports and for saving
    scanDirectory = directory;
    const QStringList entries = listSheetImages(directory);
    const QVector<ScanItem> items = sheetImageItems(directory, entries);
    const QVector<SkippedEntry> notRegular = notRegularScanEntries(directory);
    // An open exam takes the directory's sheets in beside those it holds; outside an
    // exam, a directory is a batch of its own.
    bool addToExam = exam->isStored() && !exam->sheets().isEmpty();
    QVector<ScanItem> newItems;
    const QVector<bool> held = addToExam ? exam->holds(items) : QVector<bool>(items.size(), false);
    for (int k = 0; k < items.size(); ++k)
        if (!held[k])
            newItems.append(items[k]);
    if (addToExam && newItems.isEmpty() && !items.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("Every sheet of %1 is in the exam already; none was read again.")
                            .arg(QDir::toNativeSeparators(directory)));
        Prompts::showMessage(box);
        return;
    }
    // The status counts the sheets that will be read, not the annotated copies passed over.
    runBatch(directory, newItems, int(newItems.size()), undecodableSheetNames(directory), addToExam);
    if ((!stopRequested || stopAskedByTeacher) && !notRegular.isEmpty()) {
        // A FIFO would hold the scan until something writes to it: named instead of read.
        QStringList lines;
        for (const SkippedEntry& entry : notRegular)
            lines.append(entry.name + QStringLiteral(": ") + entry.reason);
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("These files were not read:\n") + lines.join(QLatin1Char('\n')));
        Prompts::showMessage(box);
    }
    if (items.isEmpty())
        tellFilesForScanFiles(directory);
}

void Form::scanFiles()
{
    if (!readyForBatch())
        return;
    const QStringList files = Prompts::askFiles(
        {Prompts::FileDialogKind::Open, this, tr("Scan files"),
         tr("Scanner files (%1)").arg(scannerFilePatterns().join(QLatin1Char(' '))), scanDirectory, QString()});
    if (files.isEmpty())
        return;
    QVector<ScanItem> items;
    QStringList refused;
    for (const QString& path : files) {
        // Our own copies are never sheets, as in Start scan: read again, they would be
        // graded and copied once more.
        if (isAnnotatedCopy(QFileInfo(path).fileName())) {
            refused.append(QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                           tr("an annotated copy this program wrote, not a scan"));
            continue;
        }
        const ScannerFile file = listScannerFile(path);
        if (!file.problem.isEmpty())
            refused.append(QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.problem);
        items += file.sheets;
    }
    if (!refused.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("These files give no sheet to read:\n\n") + refused.join(QLatin1Char('\n')));
        Prompts::showMessage(box);
    }
    if (items.isEmpty())
        return;
    const QString directory = QFileInfo(items.first().path).absolutePath();
    // An open exam takes them in; outside one, the batch on hand may.
    bool addToBatch = exam->isStored() && !exam->sheets().isEmpty();
    if (!exam->isStored() && !exam->sheets().isEmpty()) {
        switch (askAddToBatch(int(items.size()))) {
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
    QStringList skipped;
    if (addToBatch) {
        // A sheet read twice would count its student twice in the statistics.
        QVector<ScanItem> newItems;
        const QVector<bool> held = exam->holds(items);
        for (int k = 0; k < items.size(); ++k) {
            if (held[k])
                skipped.append(scanItemName(items[k]));
            else
                newItems.append(items[k]);
        }
        items = newItems;
    }
    if (!skipped.isEmpty()) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("These sheets are in the batch already and were not read again:\n\n") +
                            skipped.join(QLatin1Char('\n')));
        Prompts::showMessage(box);
        if (items.isEmpty())
            return;
    }
    scanDirectory = directory;
    runBatch(directory, items, int(items.size()), {}, addToBatch);
}

Form::BatchChoice Form::askAddToBatch(int sheets)
{
    const auto count = [](int n) { return n == 1 ? tr("1 sheet") : tr("%1 sheets").arg(n); };
    const ExamSettings& batch = exam->settings();
    QString text = tr("Add the %1 chosen to the batch on hand (%2), or start a new batch with them?")
                       .arg(count(sheets), count(int(exam->sheets().size())));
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
    switch (Prompts::showMessage(box)) {
    case QMessageBox::Yes:
        return BatchChoice::Add;
    case QMessageBox::No:
        return BatchChoice::New;
    default:
        return BatchChoice::Cancel;
    }
}

void Form::stopScan()
{
    if (!scanning)
        return;
    stopRequested = true;
    stopAskedByTeacher = true;
    emit fileNameChanged(tr("Stopping after the current sheet..."));
}

void Form::showStopButton(bool running)
{
    ui->pushButton_Stop->setVisible(running);
    stopShortcut->setEnabled(running);
    ui->pushButton_Scan->setEnabled(!running);
}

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
    fillKeyFromTable();
    return keyPointsInRange(testStart, testEnd, tr("The scan was not started.")) && confirmKeyDoubts();
}

void Form::tellFilesForScanFiles(const QString& directory)
{
    const QStringList others = listOtherScannerFiles(directory);
    if (others.isEmpty())
        return;
    QMessageBox box(QMessageBox::Information, QString(),
                    QStringLiteral("%1 holds no .jpg or .png scans, which Start scan reads, but %2 other scanner "
                                   "files (%3). Use File > Scan files... to read them.")
                        .arg(QDir::toNativeSeparators(directory))
                        .arg(others.size())
                        .arg(others.mid(0, 3).join(QStringLiteral(", ")) +
                             (others.size() > 3 ? QStringLiteral(", ...") : QString())));
    Prompts::showMessage(box);
}

Corrections Form::loadCorrections(const QString& directory)
{
    Corrections corrections;
    QString problem;
    if (readCorrectionsFile(correctionsFilePath(directory), &corrections, &problem))
        return corrections;
    // The scan goes on with the readings as they are; the file stays as it was.
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("The corrections were not applied: ") + problem +
                        QStringLiteral("\nFix or remove the file and scan again."));
    Prompts::showMessage(box);
    return Corrections();
}

void Form::runBatch(const QString& directory, const QVector<ScanItem>& items, int total, const QStringList& undecodable,
                    bool addToBatch)
{
    workDir = directory;
    lastFolder = directory;
    const Corrections fileCorrections = loadCorrections(directory);
    QString problem;
    if (!addToBatch) {
        ExamSettings settings;
        settings.firstQuestion = testStart;
        settings.lastQuestion = testEnd;
        settings.sensitivities = {variantSens, answerSens, codeSens};
        settings.versions = acceptedVersions();
        settings.annotation = annotationOptions();
        settings.scanned = QDateTime::currentDateTime();
        settings.name = exam->settings().name;
        settings.source = QFileInfo(directory).absoluteFilePath();
        // A batch outside an exam starts afresh, decisions and all; an exam keeps them.
        if (!exam->isStored())
            exam = std::make_unique<Exam>();
        if (!shareClassList(&problem) || !exam->startBatch(settings, &problem)) {
            warn(tr("The scan was not started: the exam did not take it: ") + problem);
            return;
        }
        reportList.clear();
        shortReportList.clear();
        scannedFileList.clear();
        gradedCopyList.clear();
        reportList.append(reportHeaderLine(testStart, testEnd));
    }
    // Sheets added to a batch are read and graded as the batch was, whatever the panel says
    // now, with the key as it stands: the sheets of the batch with a key changed since are
    // graded again, so that one batch is graded with one key.
    int regradedWithNewKey = 0;
    if (!exam->setKey(keyModel->rows(), &problem, &regradedWithNewKey) ||
        !exam->importDecisions(directory, fileCorrections, &problem)) {
        warn(tr("The scan was not started: the exam did not take the key or the corrections: ") + problem);
        return;
    }
    if (addToBatch)
        showExam();
    const Corrections decisions = exam->decisions(directory);

    const FlagGuard running(scanning);
    stopRequested = false;
    stopAskedByTeacher = false;
    ui->tabWidget->setEnabled(false);
    showStopButton(true);

    QStringList unwritten;
    QStringList ungraded;
    int counter = 0;
    // The next sheets are read on the other cores while this thread takes each in order,
    // shows its warnings and lists it: what the teacher sees is what one thread reading
    // sheet after sheet would show.
    Exam::Run run;
    run.grading = runSettings();
    run.grading.corrections = decisions;
    run.jobs = scanJobs;
    run.copiesWhenTaken = true;
    run.stop = [this] { return stopRequested; };
    run.sheetDone = [&](int, const GradedSheet& sheet) {
        const QString name = sheet.scanName();
        ++counter;
        emit fileNameChanged(QString::number(counter) + QLatin1Char('/') + QString::number(total) + QLatin1Char(' ') +
                             name);
        emit fileCounterChanged(counter, total);
        QCoreApplication::processEvents();
        // What the reader said, in the order it said it, as if it were reading now.
        for (const ReadWarning& warning : sheet.warnings)
            showReadWarning(warning);
        if (sheet.read) {
            reportList.append(sheet.lines.detailedLine);
            shortReportList.append(sheet.lines.shortLine);
            // Whatever stands at a path not written is not this sheet: its row opens no picture.
            gradedCopyList.append(sheet.copyWritten ? sheet.copyPath : QString());
            const QStringList reasons = sheet.ungradedReasons();
            if (!reasons.isEmpty())
                ungraded.append(name + QStringLiteral(" (") + reasons.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        scannedFileList.append(sheet.copyPath);
        if (!sheet.copyError.isEmpty())
            unwritten.append(sheet.copyPath + QStringLiteral(" (") + sheet.copyError + QLatin1Char(')'));
    };
    QString storeProblem;
    exam->read(items, run, &storeProblem);

    ui->tabWidget->setEnabled(true);
    showStopButton(false);
    sendReports();
    if (stopRequested && stopAskedByTeacher)
        emit fileNameChanged(tr("Scan stopped after %1 of %2 sheets. Ready").arg(counter).arg(total));
    else
        emit fileNameChanged(tr("Ready"));
    emit fileCounterChanged(0, 10);
    if (!storeProblem.isEmpty())
        warn(tr("The scan stopped: the exam %1 could not keep a sheet: %2")
                 .arg(QDir::toNativeSeparators(exam->path()), storeProblem));
    // A scan stopped because the window is closing ends without further questions.
    const bool tell = !stopRequested || stopAskedByTeacher;
    if (tell && !undecodable.isEmpty())
        tellUndecodableNames(undecodable);
    if (tell && !ungraded.isEmpty())
        tellUngradedSheets(ungraded);
    if (tell && !unwritten.isEmpty())
        tellUnwrittenCopies(unwritten);
    if (tell)
        tellUnappliedCorrections(directory, decisions);
    if (tell && addToBatch && regradedWithNewKey > 0)
        warn(tr("The key changed since the batch was graded: %1 of its sheets were graded again with the key as "
                "it stands. Their annotated copies still show the grades of their scan.")
                 .arg(regradedWithNewKey));
    emit scanFinished();
    const int doubtful = int(exam->reviewItems().size());
    if (doubtful > 0)
        emit reviewAvailable(doubtful);
    if (tell)
        tellAbsentStudents(doubtful);
}

void Form::tellUnappliedCorrections(const QString& directory, const Corrections& corrections)
{
    // Only this directory's sheets: a batch may hold sheets of others, with names alike.
    const QString folder = QDir(directory).absolutePath();
    QStringList outdated;
    for (const GradedSheet& sheet : exam->sheets())
        if (sheet.correctionOutdated && QFileInfo(sheet.item().path).absolutePath() == folder)
            outdated.append(sheet.scanName());
    QStringList lines;
    for (const UnappliedCorrection& correction : unappliedCorrections(corrections, directory, outdated))
        lines.append(unappliedCorrectionText(correction));
    if (lines.isEmpty())
        return;
    // A decision of the teacher's that no longer applies must not vanish unseen.
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("These corrections of the review were not applied:\n") + lines.join(QLatin1Char('\n')));
    Prompts::showMessage(box);
}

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
    const std::shared_ptr<const ClassList> students = exam->classList();
    const ClassMatch match = exam->classMatch();
    for (const ReviewItem& item : exam->reviewItems()) {
        const GradedSheet& sheet = exam->sheets()[item.sheet];
        if (!pictures.contains(item.sheet))
            pictures.insert(item.sheet, exam->pictures(item.sheet));
        const ReviewPictures& kept = pictures[item.sheet];
        ReviewView::Entry entry;
        entry.item = item;
        entry.fileName = sheet.scanName();
        entry.code = sheet.code;
        if (students) {
            if (match.student[item.sheet] >= 0)
                entry.name = students->students[match.student[item.sheet]].name;
            for (const QString& code : item.offers)
                entry.offerNames.append(students->find(code) ? students->find(code)->name : QString());
        }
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
    if (!reviewView || entry < 0 || entry >= reviewView->entries().size())
        return;
    const ReviewItem& item = reviewView->entries()[entry].item;
    if (item.kind == ReviewItem::Kind::Unread || item.sheet >= exam->sheets().size())
        return;
    const GradedSheet& sheet = exam->sheets()[item.sheet];
    const auto refuse = [](const QString& why) {
        QMessageBox box(QMessageBox::Warning, QString(), tr("The correction was not saved: ") + why);
        Prompts::showMessage(box);
    };
    // The decision is taken on the picture of the scan as it was read. Outside an exam
    // it lives only in the corrections file, and must fit the scan there now; an exam
    // applies it to what it read, and the copy is drawn again only from the same bytes.
    const QByteArray readHash = sheet.sha256;
    if (readHash.isEmpty() || (!exam->isStored() && scanItemSha256(sheet.item(), loadScannerSheet) != readHash)) {
        refuse(tr("%1 has changed since it was read; scan the directory again.").arg(sheet.path));
        return;
    }
    if (exam->isReadOnly()) {
        refuse(exam->readOnlyReason());
        return;
    }
    const QString directory = QFileInfo(sheet.path).absolutePath();
    SheetCorrection correction;
    if (const SheetCorrection* existing = exam->decisions(directory).find(sheet.scanName(), readHash))
        correction = *existing;
    correction.file = sheet.scanName();
    correction.sha256 = readHash;
    switch (item.kind) {
    case ReviewItem::Kind::Version:
        correction.version = value;
        break;
    case ReviewItem::Kind::Code:
        correction.code = value;
        break;
    case ReviewItem::Kind::Answer:
        correction.answers.insert(item.question, value);
        break;
    case ReviewItem::Kind::Unread:
        return;
    }
    // Only what the file format takes is kept: a file that is refused later loses every
    // correction in it.
    Corrections one;
    one.set(correction);
    Corrections checked;
    QString reason;
    if (!parseCorrections(correctionsJson(one), &checked, &reason)) {
        refuse(reason);
        return;
    }
    // The corrections file beside the scans is kept in step, so that a scan outside the
    // exam, or markvell-batch, applies the decision too. What is in it now stays.
    const QString path = correctionsFilePath(directory);
    Corrections saved;
    const bool fileRead = readCorrectionsFile(path, &saved, &reason);
    if (!fileRead && !exam->isStored()) {
        refuse(reason);
        return;
    }
    if (!exam->decide(directory, correction, item.sheet, &reason)) {
        refuse(reason);
        return;
    }
    saved.set(correction);
    if (!fileRead || !writeCorrectionsFile(path, saved, &reason)) {
        if (!exam->isStored()) {
            refuse(reason);
            return;
        }
        warn(tr("The decision is kept in the exam, but the corrections file beside the scans was not written: ") +
             reason);
    }
    sheetsToRegrade.insert(item.sheet);
}

void Form::regradeDecidedSheets()
{
    if (sheetsToRegrade.isEmpty() || scanning)
        return;
    QList<int> decided = sheetsToRegrade.values();
    std::sort(decided.begin(), decided.end());
    sheetsToRegrade.clear();
    // The decisions are graded already, from what was read; a copy is drawn again from
    // its scan, when the scan is there with the bytes it was read from.
    QVector<int> indexes;
    QStringList notRedrawn;
    for (const int index : decided) {
        const GradedSheet& sheet = exam->sheets()[index];
        if (scanItemSha256(sheet.item(), loadScannerSheet) == sheet.sha256)
            indexes.append(index);
        else
            notRedrawn.append(sheet.scanName());
    }

    const FlagGuard running(scanning);
    stopRequested = false;
    stopAskedByTeacher = false;
    ui->tabWidget->setEnabled(false);
    showStopButton(true);
    Exam::Run run;
    run.grading = runSettings();
    run.jobs = scanJobs;
    run.copiesWhenTaken = true;
    run.stop = [this] { return stopRequested; };
    QStringList unwritten;
    run.sheetDone = [&](int k, const GradedSheet& sheet) {
        emit fileNameChanged(
            tr("Grading the decided sheets again: %1/%2 %3").arg(k + 1).arg(indexes.size()).arg(sheet.scanName()));
        emit fileCounterChanged(k + 1, int(indexes.size()));
        QCoreApplication::processEvents();
        if (!sheet.copyError.isEmpty())
            unwritten.append(sheet.copyPath + QStringLiteral(" (") + sheet.copyError + QLatin1Char(')'));
    };
    QString storeProblem;
    const int done = indexes.isEmpty() ? 0 : exam->readAgain(indexes, run, &storeProblem);
    // The rest wait for the next time the review closes; their decisions are kept.
    for (int k = done; k < indexes.size(); ++k)
        sheetsToRegrade.insert(indexes[k]);
    ui->tabWidget->setEnabled(true);
    showStopButton(false);
    showExam();
    sendReports();
    emit fileNameChanged(tr("Ready"));
    emit fileCounterChanged(0, 10);
    if (!storeProblem.isEmpty())
        warn(tr("The exam could not keep a sheet read again: ") + storeProblem);
    if (!unwritten.isEmpty())
        tellUnwrittenCopies(unwritten);
    if (!notRedrawn.isEmpty())
        warn(tr("The decisions are graded, but these annotated copies could not be drawn again: their scans are "
                "gone or have changed since they were read:\n") +
             notRedrawn.join(QLatin1Char('\n')));
    // The closing window waits for this, as for the end of a scan.
    emit scanFinished();
}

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
    const ExamSettings& settings = exam->settings();
    if (!keyPointsInRange(settings.firstQuestion, settings.lastQuestion, tr("The batch was not graded again.")))
        return;
    QString problem;
    if (!exam->setKey(keyModel->rows(), &problem)) {
        warn(tr("The batch was not graded again: ") + problem);
        return;
    }
    versionKeys = exam->versionKeys();
    showExam();
    sendReports();
    emit fileNameChanged(QStringLiteral("%1 sheets graded again with the key. The annotated copies still show the "
                                        "grades of the scan; scan the directory again to redraw them.")
                             .arg(graded));
}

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
    if (reportList.size() > 1)
        emit reportReady(reportList);
    if (!shortReportList.isEmpty())
        emit shortReportReady(shortReportList);
    QStringList possible, percentages;
    for (const GradedSheet& sheet : exam->sheets()) {
        if (!sheet.read)
            continue;
        possible.append(formatPoints(sheet.lines.grade.possible));
        percentages.append(percentageText(sheet.lines.grade.total, sheet.lines.grade.possible));
    }
    if (!possible.isEmpty())
        emit reportRowsDescribed(reportFiles(), possible, percentages);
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
    if (exam->sheets().isEmpty())
        return QString();
    return tr("%1, scanned %2").arg(batchDirectories(), exam->settings().scanned.toString(tr("yyyy-MM-dd HH:mm")));
}

QString Form::batchDirectories() const
{
    // A batch added to from another directory names each, in the order they were added.
    QStringList directories;
    for (const GradedSheet& sheet : exam->sheets()) {
        const QString directory = QDir::toNativeSeparators(QFileInfo(sheet.path).absolutePath());
        if (!directories.contains(directory))
            directories.append(directory);
    }
    return directories.join(QStringLiteral(" + "));
}

void Form::exportResponses()
{
    const QString chosen = Prompts::askFile(
        {Prompts::FileDialogKind::Save, this, tr("Export responses"), tr("Responses (*.csv)"), workDir, QString()});
    if (chosen.isEmpty())
        return;
    const QString path =
        chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".csv");
    QString reason;
    if (!writeWholeFile(path, exam->responsesCsv(), &reason)) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("The responses were not saved. ") + path + QStringLiteral(": ") + reason);
        Prompts::showMessage(box);
        return;
    }
    emit fileNameChanged(tr("Responses exported to %1").arg(QDir::toNativeSeparators(path)));
}

void Form::takeExam(std::unique_ptr<Exam> opened)
{
    if (reviewView && reviewView->isVisible())
        reviewView->done(QDialog::Rejected);
    sheetsToRegrade.clear();
    exam = std::move(opened);
    lastExamFile = exam->path();
    // An exam's own class list holds; one without takes the window's.
    QString problem;
    if (exam->classList()) {
        classListBytes = exam->classListBytes();
        lastClassListFile = exam->classList()->path;
    } else if (!shareClassList(&problem)) {
        warn(tr("The exam could not keep the class list: ") + problem);
    }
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
    if (opened->isReadOnly()) {
        QMessageBox box(QMessageBox::Information, QString(), opened->readOnlyReason());
        Prompts::showMessage(box);
    }
    takeExam(std::move(opened));
    emit fileNameChanged(tr("Exam %1 opened: %2").arg(QDir::toNativeSeparators(exam->path()), sheetCount()));
    return true;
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
    // the table's as it stands.
    if (!exam->isStored() && !made->adopt(*exam, &problem)) {
        warn(tr("The exam was made, but the batch on hand could not be put into it: ") + problem);
    }
    if (!made->setName(examName(), &problem) || !made->setKey(keyModel->rows(), &problem))
        warn(tr("The exam could not keep its name or key: ") + problem);
    takeExam(std::move(made));
    emit fileNameChanged(
        tr("Exam %1 made: %n sheets", nullptr, int(exam->sheets().size())).arg(QDir::toNativeSeparators(exam->path())));
}

QString Form::sheetCount() const
{
    const int sheets = int(exam->sheets().size());
    return sheets == 1 ? tr("1 sheet") : tr("%1 sheets").arg(sheets);
}

void Form::keepExamName()
{
    if (!exam->isStored() || exam->isReadOnly() || exam->settings().name == examName())
        return;
    QString problem;
    if (!exam->setName(examName(), &problem))
        warn(tr("The exam could not keep its name: ") + problem);
}

void Form::closeExam()
{
    if (scanning || !exam->isStored())
        return;
    if (reviewView && reviewView->isVisible())
        reviewView->done(QDialog::Rejected);
    sheetsToRegrade.clear();
    const QString closed = QDir::toNativeSeparators(exam->path());
    exam = std::make_unique<Exam>();
    lastExamFile.clear();
    QString problem;
    shareClassList(&problem); // an exam in memory takes any list
    showExam();
    emit examChanged(QString());
    emit batchGraded();
    emit fileNameChanged(tr("Exam %1 closed. A scan now is outside any exam.").arg(closed));
}
