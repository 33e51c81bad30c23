#include "panel/Form.h"

#include "classreport/ClassReport.h"
#include "pipeline/BatchStatistics.h"

#include "files/WholeFile.h"
#include "grading/AnswerKey.h"
#include "grading/SheetAnnotation.h"
#include "grading/SheetGrading.h"
#include "images/InstallationDir.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "panel/SheetHeadingDialog.h"
#include "pipeline/AnnotatedCopy.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/OrderedParallel.h"
#include "pipeline/ResponsesTable.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ReviewNotes.h"
#include "pipeline/ScanDirectory.h"
#include "printing/SheetPdf.h"
#include "printing/SheetRenderer.h"
#include "product/ProductInfo.h"
#include "recognition/AnswerReader.h"
#include "recognition/RecognitionTemplates.h"
#include "recognition/SheetImageFile.h"
#include "recognition/SheetReader.h"
#include "recognition/SheetWarp.h"
#include "recognition/StudentCodeReader.h"
#include "recognition/VersionReader.h"
#include "reports/ReportFile.h"
#include "reports/ReportLines.h"
#include "reviewview/ReviewView.h"
#include "scanfiles/ScannerFile.h"
#include "vocabulary/AnswerCodes.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/NumberFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include <opencv2/highgui.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

using namespace markvell;

namespace {
// Sensitivities change only when their hundredths change; the comparison is made
// on the doubles as they are, so 0.56 and 0.57 (56.999...) count as the same step.
bool sameHundredths(double a, double b)
{
    return static_cast<int>(a * 100) == static_cast<int>(b * 100);
}
} // namespace

Form::Form(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_Form)
{
    ui->setupUi(this);

    testStart = 1;
    testEnd = SheetLayout::questionCount;
    ui->spinBox_testStart->setRange(1, SheetLayout::questionCount - 1);
    ui->spinBox_testEnd->setRange(2, SheetLayout::questionCount);
    ui->spinBox_testStart->setValue(testStart);
    ui->spinBox_testEnd->setValue(testEnd);

    for (int row = 0; row < keyQuestionCount; ++row)
        ui->tableWidget->insertRow(ui->tableWidget->rowCount());
    for (int column = 0; column < keyVersionColumns; ++column)
        ui->tableWidget->setColumnWidth(column, 50);
    // Tab moves on to the next control; the arrows move between the key's 696 cells.
    ui->tableWidget->setTabKeyNavigation(false);

    ui->tabWidget->setAutoFillBackground(true);
    ui->checkBoxDateTime->setChecked(true);
    ui->checkBoxScoreOnSheet->setChecked(true);
    ui->checkBoxMarkCorrectAnswer->setChecked(true);
    ui->checkBox_Legend->setChecked(true);
    reportLine = QString();

    connectParameterControls();
    setUpKeyTableMenu();
    fillDefaultKey();
    // Any change to a cell after this, typed or read from a key sheet, is an edit.
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, [this] { keyEdited = true; });
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &Form::markImpossibleKeyCell);
    resetParameters();
    createWorkDir();
}

Form::~Form()
{
    sheetImage.release();
    openedPicture.release();
    shownPicture.release();
    cv::destroyAllWindows();
    delete ui;
}

void Form::connectParameterControls()
{
    connect(ui->doubleSpinBox_Code, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &Form::setCodeSens);
    connect(ui->spinBox_testStart, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::setTestStart);
    connect(ui->spinBox_testEnd, QOverload<int>::of(&QSpinBox::valueChanged), this, &Form::setTestEnd);
    connect(ui->doubleSpinBox_Variant, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &Form::setVariantSens);
    connect(ui->doubleSpinBox_Answer, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &Form::setAnswerSens);
    connect(ui->pushButton_Exit, &QPushButton::clicked, this, &Form::exit);
    connect(ui->pushButton_Scan, &QPushButton::clicked, this, &Form::startScan);
    connect(ui->pushButton_Stop, &QPushButton::clicked, this, &Form::stopScan);
    // Escape stops at once: the button's own shortcut would click it only after its animation,
    // when the next sheet may have begun.
    stopShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &Form::stopScan);
    stopShortcut->setEnabled(false);
    connect(ui->pushButton_Lumenfold, &QPushButton::clicked, this, &Form::openLumenfold);
}

void Form::createWorkDir()
{
    // The installed images lie below share/markvell in an installation; the directory of
    // reports stays a user's own.
    applicationDir = installationDir();
    workDir = isInstalledLayout(QCoreApplication::applicationDirPath()) ? QDir::homePath()
                                                                        : applicationDir + QStringLiteral("/user");
    QDir dir(workDir);
    if (!dir.exists())
        dir.mkdir(workDir); // a failure here only means reports default elsewhere
}

void Form::resetParameters()
{
    answerSens = defaultSensitivities.answer;
    codeSens = defaultSensitivities.code;
    variantSens = defaultSensitivities.version;
    ui->doubleSpinBox_Code->setValue(codeSens);
    ui->doubleSpinBox_Variant->setValue(variantSens);
    ui->doubleSpinBox_Answer->setValue(answerSens);
    for (int column = 0; column < keyColumnCount; ++column)
        ui->tableWidget->resizeColumnToContents(column);
    testStart = ui->spinBox_testStart->value();
    testEnd = ui->spinBox_testEnd->value();
    referenceCorners = FrameGeometry::referenceCorners;
    versionBoxTopLeft = FrameGeometry::versionBoxTopLeft;
    versionBoxBottomRight = FrameGeometry::versionBoxBottomRight;
}

void Form::setCodeSens(double a)
{
    if (sameHundredths(codeSens, a))
        return;
    codeSens = a;
    ui->doubleSpinBox_Code->setValue(a);
    emit codeSensChanged(a);
}

void Form::setVariantSens(double a)
{
    if (sameHundredths(variantSens, a))
        return;
    variantSens = a;
    ui->doubleSpinBox_Variant->setValue(a);
    emit variantSensChanged(a);
}

void Form::setAnswerSens(double a)
{
    if (sameHundredths(answerSens, a))
        return;
    answerSens = a;
    ui->doubleSpinBox_Answer->setValue(a);
    emit answerSensChanged(a);
}

void Form::setTestStart(int a)
{
    if (a == testStart)
        return;
    testStart = a;
    ui->spinBox_testStart->setValue(a);
    emit testStartChanged(a);
}

void Form::setTestEnd(int a)
{
    if (a == testEnd)
        return;
    testEnd = a;
    ui->spinBox_testEnd->setValue(a);
    emit testEndChanged(a);
}

void Form::exit()
{
    cv::destroyAllWindows();
    emit wantExit();
}

PanelSettings Form::panelSettings() const
{
    PanelSettings settings;
    settings.sensitivities = {variantSens, answerSens, codeSens};
    settings.testStart = testStart;
    settings.testEnd = testEnd;
    settings.createReport = ui->groupBoxCreateReport->isChecked();
    settings.markCorrect = ui->checkBoxMarkCorrectAnswer->isChecked();
    settings.dateTime = ui->checkBoxDateTime->isChecked();
    settings.scoreOnSheet = ui->checkBoxScoreOnSheet->isChecked();
    settings.legend = ui->checkBox_Legend->isChecked();
    settings.subject = ui->lineEdit_Subject->text();
    const VersionFilter versions = acceptedVersions();
    std::copy(versions.begin(), versions.end(), settings.versions.begin());
    settings.keyFile = lastKeyFile;
    settings.scanDirectory = scanDirectory;
    settings.lastFolder = lastFolder;
    settings.examName = examName();
    return settings;
}

void Form::applyPanelSettings(const PanelSettings& settings)
{
    ui->doubleSpinBox_Code->setValue(settings.sensitivities.code);
    ui->doubleSpinBox_Variant->setValue(settings.sensitivities.version);
    ui->doubleSpinBox_Answer->setValue(settings.sensitivities.answer);
    // The end first when it grows, the start first when it shrinks: never start > end.
    if (settings.testEnd >= testEnd) {
        ui->spinBox_testEnd->setValue(settings.testEnd);
        ui->spinBox_testStart->setValue(settings.testStart);
    } else {
        ui->spinBox_testStart->setValue(settings.testStart);
        ui->spinBox_testEnd->setValue(settings.testEnd);
    }
    ui->groupBoxCreateReport->setChecked(settings.createReport);
    ui->checkBoxMarkCorrectAnswer->setChecked(settings.markCorrect);
    ui->checkBoxDateTime->setChecked(settings.dateTime);
    ui->checkBoxScoreOnSheet->setChecked(settings.scoreOnSheet);
    ui->checkBox_Legend->setChecked(settings.legend);
    ui->lineEdit_Subject->setText(settings.subject);
    QCheckBox* const versionBoxes[] = {ui->checkBox_A, ui->checkBox_B, ui->checkBox_C, ui->checkBox_D, ui->checkBox_E};
    for (int v = 0; v < 5; ++v)
        versionBoxes[v]->setChecked(settings.versions[size_t(v)]);
    lastKeyFile = settings.keyFile;
    scanDirectory = settings.scanDirectory;
    lastFolder = settings.lastFolder;
    ui->lineEdit_ExamName->setText(settings.examName);
}

void Form::restoreDefaults()
{
    PanelSettings defaults;
    defaults.keyFile = lastKeyFile;
    defaults.scanDirectory = scanDirectory;
    defaults.lastFolder = lastFolder;
    defaults.examName = examName();
    applyPanelSettings(defaults);
}

void Form::openLumenfold()
{
    const QUrl page(productPageUrl(), QUrl::TolerantMode);
    if (QDesktopServices::openUrl(page))
        return;
    // With no browser set up, nothing at all would happen.
    QMessageBox box(
        QMessageBox::Warning, tr("Markvell"),
        tr("No web browser could be opened for %1. Open the address in a browser by hand.").arg(page.toString()));
    Prompts::showMessage(box);
}

void Form::fillDefaultKey()
{
    const KeyRowTexts& texts = defaultKeyRow();
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        for (int column = 0; column < keyColumnCount; ++column)
            ui->tableWidget->setItem(row, column, new QTableWidgetItem(texts[column]));
        for (int column = 0; column < keyColumnCount; ++column)
            ui->tableWidget->item(row, column)->setTextAlignment(Qt::AlignCenter);
        setQuestionDropped(row + 1, false);
    }
    keyEdited = false;
}

void Form::fillKeyFromTable()
{
    versionKeys = buildVersionKeys(testStart, testEnd, [this](int row) { return keyRowTexts(row); });
}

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
} // namespace

class Form::BatchReadingScope
{
public:
    BatchReadingScope(Form& form, bool on)
        : form(form)
        , on(on)
        , start(form.testStart)
        , end(form.testEnd)
        , version(form.variantSens)
        , answer(form.answerSens)
    {
        if (!on)
            return;
        form.testStart = form.batchFirst;
        form.testEnd = form.batchLast;
        form.variantSens = form.batchSensitivities.version;
        form.answerSens = form.batchSensitivities.answer;
    }
    ~BatchReadingScope()
    {
        if (!on)
            return;
        form.testStart = start;
        form.testEnd = end;
        form.variantSens = version;
        form.answerSens = answer;
    }
    BatchReadingScope(const BatchReadingScope&) = delete;
    BatchReadingScope& operator=(const BatchReadingScope&) = delete;

private:
    Form& form;
    const bool on;
    const int start, end;
    const double version, answer;
};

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
    // The status counts the sheets that will be read, not the annotated copies passed over.
    runBatch(directory, items, int(items.size()), undecodableSheetNames(directory));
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
    const bool batchThere = !batchSheets.isEmpty();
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
    bool addToBatch = false;
    if (batchThere) {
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
    // Added sheets are graded on the batch's range, which the panel's checks did not cover.
    if (addToBatch && !keyPointsInRange(batchFirst, batchLast, tr("The sheets were not added.")))
        return;
    QStringList skipped;
    if (addToBatch) {
        // A sheet read twice would count its student twice in the statistics.
        const QSet<QString> inBatch = batchItemKeys();
        QVector<ScanItem> newItems;
        for (const ScanItem& item : items) {
            if (inBatch.contains(batchItemKey(item)))
                skipped.append(scanItemName(item));
            else
                newItems.append(item);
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

QString Form::batchItemKey(const ScanItem& item)
{
    return QFileInfo(item.path).absoluteFilePath() + QLatin1Char('#') + QString::number(item.page);
}

QSet<QString> Form::batchItemKeys() const
{
    QSet<QString> keys;
    for (const GradedSheet& sheet : batchSheets)
        keys.insert(batchItemKey(sheet.item()));
    return keys;
}

Form::BatchChoice Form::askAddToBatch(int sheets)
{
    const auto count = [](int n) { return n == 1 ? tr("1 sheet") : tr("%1 sheets").arg(n); };
    QString text = tr("Add the %1 chosen to the batch on hand (%2), or start a new batch with them?")
                       .arg(count(sheets), count(int(batchSheets.size())));
    if (testStart != batchFirst || testEnd != batchLast || !sameHundredths(variantSens, batchSensitivities.version) ||
        !sameHundredths(answerSens, batchSensitivities.answer))
        text += tr("\n\nAdded sheets are read as the batch was: questions %1-%2, with its sensitivities.")
                    .arg(batchFirst)
                    .arg(batchLast);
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

void Form::runBatch(const QString& directory, const QVector<ScanItem>& items, int total, const QStringList& undecodable,
                    bool addToBatch)
{
    workDir = directory;
    lastFolder = directory;
    loadCorrections(directory);
    if (!addToBatch) {
        batchSheets.clear();
        batchPictures.clear();
        batchReportRows.clear();
        sheetsToRegrade.clear();
        batchFirst = testStart;
        batchLast = testEnd;
        batchSensitivities = {variantSens, answerSens, codeSens};
        batchTime = QDateTime::currentDateTime();
        reportList.clear();
        shortReportList.clear();
        scannedFileList.clear();
        gradedCopyList.clear();
        reportList.append(reportHeaderLine(testStart, testEnd));
    }
    // Sheets added to a batch are read and graded as the batch was, whatever the panel says
    // now, with the key as it stands: the sheets of the batch with a key changed since are
    // graded again, so that one batch is graded with one key.
    const BatchReadingScope asBatch(*this, addToBatch);
    const int regradedWithNewKey = addToBatch ? regradeBatchLines() : 0;

    const FlagGuard running(scanning);
    stopRequested = false;
    stopAskedByTeacher = false;
    ui->tabWidget->setEnabled(false);
    showStopButton(true);

    QVector<CorrectAnswer> answers;
    QString version;
    QString code;
    QStringList unwritten;
    QStringList ungraded;
    int counter = 0;
    // The next sheets are read on the other cores while this thread takes each reading in
    // order, shows its warnings, grades it and writes its copy: what the teacher sees is
    // what one thread reading sheet after sheet would show.
    const SheetReadSettings settings = readSettings();
    const Corrections& sheetCorrections = corrections;
    struct Stopped
    {};
    try {
        orderedParallel(
            int(items.size()), scanJobs, [&](int index) { return readAhead(items[index], settings, sheetCorrections); },
            [&](int index, SheetRead& read) {
                if (stopRequested)
                    throw Stopped();
                const ScanItem& item = items[index];
                const QString name = scanItemName(item);
                ++counter;
                emit fileNameChanged(QString::number(counter) + QLatin1Char('/') + QString::number(total) +
                                     QLatin1Char(' ') + name);
                emit fileCounterChanged(counter, total);
                QCoreApplication::processEvents();

                const QString outputPath = annotatedCopyPath(item);
                sheetCopyPath = outputPath;
                const bool sheetRead = takeReading(item, read, answers, version, code);
                if (sheetRead) {
                    grade(answers, version, code);
                    if (!lastUngradedReasons.isEmpty())
                        ungraded.append(name + QStringLiteral(" (") + lastUngradedReasons.join(QStringLiteral(", ")) +
                                        QLatin1Char(')'));
                }
                answers.clear();
                sheetCopyPath.clear();
                batchSheets.append(lastSheet);
                batchReportRows.append(sheetRead ? reportList.size() - 2 : -1);
                keepReviewPictures(sheetImage);

                scannedFileList.append(outputPath);
                QString reason;
                if (!sheetImage.empty() && !writeAnnotatedCopy(outputPath, sheetImage, &reason)) {
                    unwritten.append(outputPath + QStringLiteral(" (") + reason + QLatin1Char(')'));
                    // Whatever stands at that path is not this sheet: its row opens no picture.
                    if (sheetRead)
                        gradedCopyList.last().clear();
                }
                sheetImage.release();
            });
    } catch (const Stopped&) {
        // The sheets read ahead are let go; what was graded stays.
    }

    ui->tabWidget->setEnabled(true);
    showStopButton(false);
    sendReports();
    if (stopRequested && stopAskedByTeacher)
        emit fileNameChanged(tr("Scan stopped after %1 of %2 sheets. Ready").arg(counter).arg(total));
    else
        emit fileNameChanged(tr("Ready"));
    emit fileCounterChanged(0, 10);
    // A scan stopped because the window is closing ends without further questions.
    const bool tell = !stopRequested || stopAskedByTeacher;
    if (tell && !undecodable.isEmpty())
        tellUndecodableNames(undecodable);
    if (tell && !ungraded.isEmpty())
        tellUngradedSheets(ungraded);
    if (tell && !unwritten.isEmpty())
        tellUnwrittenCopies(unwritten);
    if (tell)
        tellUnappliedCorrections(directory);
    if (tell && regradedWithNewKey > 0)
        warn(tr("The key changed since the batch was graded: %1 of its sheets were graded again with the key as "
                "it stands. Their annotated copies still show the grades of their scan.")
                 .arg(regradedWithNewKey));
    emit scanFinished();
    const int doubtful = int(reviewItems(batchSheets, batchSensitivities).size());
    if (doubtful > 0)
        emit reviewAvailable(doubtful);
}

void Form::keepReviewPictures(const cv::Mat& decoded)
{
    SheetPictures pictures;
    const auto image = [](const cv::Mat& picture) {
        std::vector<uchar> bytes;
        cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_QUALITY, 90});
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    };
    const auto cut = [&](const ReviewItem& item) {
        const cv::Rect area = reviewArea(item) & cv::Rect(0, 0, lastStraightened.cols, lastStraightened.rows);
        return area.empty() ? QByteArray() : image(lastStraightened(area));
    };
    if (lastSheet.read && !lastStraightened.empty()) {
        pictures.version = cut({0, ReviewItem::Kind::Version, 0, QString(), QString()});
        pictures.code = cut({0, ReviewItem::Kind::Code, 0, QString(), QString()});
        for (const SheetItem& note : reviewNotes(lastSheet, batchSensitivities))
            if (note.kind == SheetItem::Kind::Answer) {
                const int question = note.index;
                pictures.rows.insert(question, cut({0, ReviewItem::Kind::Answer, question, QString(), QString()}));
            }
    } else if (!decoded.empty()) {
        cv::Mat small;
        const double scale = std::min(1.0, 700.0 / std::max(decoded.cols, decoded.rows));
        cv::resize(decoded, small, cv::Size(), scale, scale, cv::INTER_AREA);
        pictures.scan = image(small);
    }
    lastStraightened.release();
    batchPictures.append(pictures);
}

namespace {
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
} // namespace

void Form::openReview()
{
    if (scanning) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("A scan is running. Review its readings when it has finished."));
        Prompts::showMessage(box);
        return;
    }
    QVector<ReviewView::Entry> entries;
    for (const ReviewItem& item : reviewItems(batchSheets, batchSensitivities)) {
        const GradedSheet& sheet = batchSheets[item.sheet];
        const SheetPictures& pictures = batchPictures[item.sheet];
        ReviewView::Entry entry;
        entry.item = item;
        entry.fileName = sheet.scanName();
        entry.code = sheet.code;
        switch (item.kind) {
        case ReviewItem::Kind::Unread:
            entry.picture = reviewPicture(pictures.scan);
            break;
        case ReviewItem::Kind::Version:
            entry.picture = reviewPicture(pictures.version);
            break;
        case ReviewItem::Kind::Code:
            entry.picture = reviewPicture(pictures.code);
            break;
        case ReviewItem::Kind::Answer:
            entry.picture = reviewPicture(pictures.rows.value(item.question));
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
    if (item.kind == ReviewItem::Kind::Unread || item.sheet >= batchSheets.size())
        return;
    const GradedSheet& sheet = batchSheets[item.sheet];
    const auto refuse = [](const QString& why) {
        QMessageBox box(QMessageBox::Warning, QString(), tr("The correction was not saved: ") + why);
        Prompts::showMessage(box);
    };
    // The decision was made on the picture of the scan as it was read.
    const QByteArray readHash = sheet.sha256;
    if (readHash.isEmpty() || scanItemSha256(sheet.item(), loadScannerSheet) != readHash) {
        refuse(tr("%1 has changed since it was read; scan the directory again.").arg(sheet.path));
        return;
    }
    // What is in the file now, so that nothing written there since the scan is lost. A
    // batch may hold sheets of several directories: each keeps its corrections beside it.
    const QString path = correctionsFilePath(QFileInfo(sheet.path).absolutePath());
    Corrections saved;
    QString reason;
    if (!readCorrectionsFile(path, &saved, &reason)) {
        refuse(reason);
        return;
    }
    const SheetCorrection* existing = saved.find(sheet.scanName(), readHash);
    SheetCorrection correction = existing ? *existing : SheetCorrection();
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
    saved.set(correction);
    // Only what the file format takes is written: a file that is refused later loses
    // every correction in it.
    Corrections checked;
    if (!parseCorrections(correctionsJson(saved), &checked, &reason)) {
        refuse(reason);
        return;
    }
    if (!writeCorrectionsFile(path, saved, &reason)) {
        refuse(reason);
        return;
    }
    corrections = saved;
    sheetsToRegrade.insert(item.sheet);
}

void Form::regradeDecidedSheets()
{
    if (sheetsToRegrade.isEmpty() || scanning)
        return;
    QList<int> indexes = sheetsToRegrade.values();
    std::sort(indexes.begin(), indexes.end());
    sheetsToRegrade.clear();
    // Each sheet with the corrections beside it, as the review has just written them.
    QVector<ScanItem> items;
    QVector<Corrections> itemCorrections;
    QMap<QString, Corrections> byDirectory;
    for (const int index : indexes) {
        const ScanItem item = batchSheets[index].item();
        const QString directory = QFileInfo(item.path).absolutePath();
        if (!byDirectory.contains(directory)) {
            Corrections saved;
            QString reason;
            if (!readCorrectionsFile(correctionsFilePath(directory), &saved, &reason))
                warn(tr("The corrections were not applied: ") + reason);
            byDirectory.insert(directory, saved);
        }
        items.append(item);
        itemCorrections.append(byDirectory.value(directory));
    }

    const FlagGuard running(scanning);
    stopRequested = false;
    stopAskedByTeacher = false;
    // Read and graded as the batch was, whatever the panel says now.
    const BatchReadingScope asBatch(*this, true);
    ui->tabWidget->setEnabled(false);
    showStopButton(true);
    const SheetReadSettings settings = readSettings();
    QVector<CorrectAnswer> answers;
    QString version, code;
    int done = 0;
    struct Stopped
    {};
    // Read ahead on the other cores as Start scan reads, taken in order here.
    try {
        orderedParallel(
            int(items.size()), scanJobs, [&](int k) { return readAhead(items[k], settings, itemCorrections[k]); },
            [&](int k, SheetRead& read) {
                if (stopRequested)
                    throw Stopped();
                const int index = indexes[k];
                const ScanItem& item = items[k];
                const int row = batchReportRows[index];
                emit fileNameChanged(tr("Grading the decided sheets again: %1/%2 %3")
                                         .arg(k + 1)
                                         .arg(items.size())
                                         .arg(scanItemName(item)));
                emit fileCounterChanged(k + 1, int(items.size()));
                QCoreApplication::processEvents();
                sheetCopyPath = annotatedCopyPath(item);
                const bool sheetRead = takeReading(item, read, answers, version, code);
                if (sheetRead && row >= 0) {
                    grade(answers, version, code);
                    reportList[row + 1] = reportList.takeLast();
                    shortReportList[row] = shortReportList.takeLast();
                    gradedCopyList[row] = gradedCopyList.takeLast();
                    QString reason;
                    if (!writeAnnotatedCopy(sheetCopyPath, sheetImage, &reason)) {
                        tellUnwrittenCopies({sheetCopyPath + QStringLiteral(" (") + reason + QLatin1Char(')')});
                        gradedCopyList[row].clear(); // what stands there is not this sheet's copy
                    }
                    batchSheets[index] = lastSheet;
                    keepReviewPictures(sheetImage);
                    batchPictures[index] = batchPictures.takeLast();
                }
                answers.clear();
                sheetCopyPath.clear();
                sheetImage.release();
                ++done;
            });
    } catch (const Stopped&) {
        // The rest wait for the next time the review closes; their corrections are saved.
        for (int k = done; k < indexes.size(); ++k)
            sheetsToRegrade.insert(indexes[k]);
    }
    ui->tabWidget->setEnabled(true);
    showStopButton(false);
    sendReports();
    emit fileNameChanged(tr("Ready"));
    emit fileCounterChanged(0, 10);
    // The closing window waits for this, as for the end of a scan.
    emit scanFinished();
}

void Form::regradeWithKey()
{
    int graded = 0;
    for (const int row : batchReportRows)
        graded += row >= 0 ? 1 : 0;
    if (scanning || graded == 0) {
        QMessageBox box(QMessageBox::Information, QString(),
                        scanning ? tr("A scan is already running. Wait until it has finished.")
                                 : tr("There is no graded batch to grade again. Scan a directory first."));
        Prompts::showMessage(box);
        return;
    }
    if (!keyPointsInRange(batchFirst, batchLast, tr("The batch was not graded again.")))
        return;
    regradeBatchLines();
    sendReports();
    emit fileNameChanged(QStringLiteral("%1 sheets graded again with the key. The annotated copies still show the "
                                        "grades of the scan; scan the directory again to redraw them.")
                             .arg(graded));
}

int Form::regradeBatchLines()
{
    // The answers were read for the batch's range; the key table gives what they are worth now.
    versionKeys = buildVersionKeys(batchFirst, batchLast, [this](int row) { return keyRowTexts(row); });
    int changed = 0;
    for (int index = 0; index < batchSheets.size(); ++index) {
        const int row = batchReportRows.value(index, -1);
        if (row < 0)
            continue;
        GradedSheet& sheet = batchSheets[index];
        sheet.lines = gradeLines(sheet.answers, sheet.version, sheet.code, versionKeys, batchFirst, batchLast);
        changed += reportList[row + 1] != sheet.lines.detailedLine ? 1 : 0;
        reportList[row + 1] = sheet.lines.detailedLine;
        shortReportList[row] = sheet.lines.shortLine;
    }
    return changed;
}

QStringList Form::reportFiles() const
{
    QStringList files;
    for (int index = 0; index < batchSheets.size(); ++index)
        if (batchReportRows.value(index, -1) >= 0)
            files.append(batchSheets[index].scanName());
    return files;
}

void Form::sendReports()
{
    if (reportList.size() > 1)
        emit reportReady(reportList);
    if (!shortReportList.isEmpty())
        emit shortReportReady(shortReportList);
    QStringList possible, percentages;
    for (int index = 0; index < batchSheets.size(); ++index) {
        if (batchReportRows.value(index, -1) < 0)
            continue;
        const SheetGrade& grade = batchSheets[index].lines.grade;
        possible.append(formatPoints(grade.possible));
        percentages.append(percentageText(grade.total, grade.possible));
    }
    if (!possible.isEmpty())
        emit reportRowsDescribed(reportFiles(), possible, percentages);
    emit batchGraded();
}

QString Form::examName() const
{
    return ui->lineEdit_ExamName->text().trimmed();
}

QString Form::dialogFolder() const
{
    for (const QString& folder : {lastFolder, scanDirectory})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

void Form::rememberFolder(const QString& path)
{
    const QFileInfo chosen(path);
    lastFolder = chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
}

namespace {
// Asks for the heading, the exam's name offered as the panel has it; false when the
// teacher cancelled.
bool askSheetHeading(QWidget* parent, const QString& examName, SheetDrawing::SheetHeading* heading)
{
    SheetHeadingDialog dialog(parent);
    dialog.setExamName(examName);
    if (Prompts::showDialog(dialog) != QDialog::Accepted)
        return false;
    *heading = dialog.heading();
    return true;
}
} // namespace

bool Form::askBlankSheetHeading(SheetDrawing::SheetHeading* heading)
{
    if (!askSheetHeading(this, examName(), heading))
        return false;
    // The name printed on the sheets is the exam's name for its class report too.
    if (!heading->exam.empty())
        ui->lineEdit_ExamName->setText(QString::fromStdString(heading->exam));
    return true;
}

void Form::saveBlankSheet()
{
    SheetDrawing::SheetHeading heading;
    if (!askBlankSheetHeading(&heading))
        return;
    const QString path =
        Prompts::askFile({Prompts::FileDialogKind::Save, this, tr("Save blank sheet"), QStringLiteral("PDF (*.pdf)"),
                          dialogFolder() + QStringLiteral("/answer-sheet.pdf"), QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    rememberFolder(path);
    QString reason;
    if (!writeWholeFile(path, renderBlankSheetPdf(heading), &reason)) {
        warn(tr("The blank sheet could not be saved to ") + path + QStringLiteral(": ") + reason);
        return;
    }
    emit fileNameChanged(tr("Blank sheet saved to %1; print it at actual size on A4.").arg(path));
}

void Form::printBlankSheet()
{
    SheetDrawing::SheetHeading heading;
    if (!askBlankSheetHeading(&heading))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true); // the page's own coordinates: the sheet at actual size
    printer.setDocName(tr("Answer sheet"));
    QPrintDialog dialog(&printer, this);
    if (Prompts::showDialog(dialog) != QDialog::Accepted)
        return;
    if (printer.pageLayout().pageSize().id() != QPageSize::A4) {
        // Printed at actual size on other paper, the sheet is cut off or sits off centre.
        warn(tr("The printer's paper is %1, not A4. The sheet is printed at actual size; on "
                "other paper it may be cut off, and a cut-off sheet cannot be read.")
                 .arg(printer.pageLayout().pageSize().name()));
    }
    // A raster at the printer's resolution, at most 300 dpi: sharp on paper, a few tens of
    // megabytes in memory.
    const double dpi = std::min(300, printer.resolution());
    cv::Mat sheet = renderBlankSheet(dpi, {}, heading);
    cv::cvtColor(sheet, sheet, cv::COLOR_BGR2RGB);
    const QImage picture(sheet.data, sheet.cols, sheet.rows, int(sheet.step), QImage::Format_RGB888);
    QPainter painter;
    if (!painter.begin(&printer)) {
        warn(tr("The blank sheet could not be printed: the printer did not start."));
        return;
    }
    const double inch = printer.resolution();
    painter.drawImage(QRectF(0, 0, 210.0 / 25.4 * inch, 297.0 / 25.4 * inch), picture);
    painter.end();
    emit fileNameChanged(tr("Blank sheet sent to the printer."));
}

ClassStatistics Form::batchClassStatistics() const
{
    return batchStatistics(batchSheets, batchFirst);
}

QString Form::batchDescription() const
{
    if (batchSheets.isEmpty())
        return QString();
    return tr("%1, scanned %2").arg(batchDirectories(), batchTime.toString(tr("yyyy-MM-dd HH:mm")));
}

QString Form::batchDirectories() const
{
    // A batch added to from another directory names each, in the order they were added.
    QStringList directories;
    for (const GradedSheet& sheet : batchSheets) {
        const QString directory = QDir::toNativeSeparators(QFileInfo(sheet.path).absolutePath());
        if (!directories.contains(directory))
            directories.append(directory);
    }
    return directories.join(QStringLiteral(" + "));
}

void Form::saveClassReport()
{
    const ClassStatistics statistics = batchClassStatistics();
    if (statistics.all.sheets == 0) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("There is no graded sheet to report on. Scan a directory first."));
        Prompts::showMessage(box);
        return;
    }
    const QString path =
        Prompts::askFile({Prompts::FileDialogKind::Save, this, tr("Save class report"), QStringLiteral("PDF (*.pdf)"),
                          workDir + QStringLiteral("/class-report.pdf"), QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    QString reason;
    if (!writeClassReport(path, statistics, batchDescription(), examName(), &reason)) {
        warn(tr("The class report could not be saved to ") + path + QStringLiteral(": ") + reason);
        return;
    }
    emit fileNameChanged(tr("Class report saved to ") + path);
}

void Form::loadCorrections(const QString& directory)
{
    QString problem;
    if (readCorrectionsFile(correctionsFilePath(directory), &corrections, &problem))
        return;
    corrections = Corrections();
    // The scan goes on with the readings as they are; the file stays as it was.
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("The corrections were not applied: ") + problem +
                        QStringLiteral("\nFix or remove the file and scan again."));
    Prompts::showMessage(box);
}

bool Form::confirmKeyFileRange()
{
    if (keyFileQuestions.isEmpty())
        return true;
    const auto rowTexts = [this](int row) { return keyRowTexts(row); };
    const QVector<int> unnamed = unnamedSampleQuestions(testStart, testEnd, keyFileQuestions, rowTexts);
    if (unnamed.isEmpty())
        return true;
    // The key's questions within the range; the whole key when the range holds none of them.
    QVector<int> keyed;
    for (const int question : keyFileQuestions)
        if (question >= testStart && question <= testEnd)
            keyed.append(question);
    if (keyed.isEmpty())
        keyed = keyFileQuestions;
    std::sort(keyed.begin(), keyed.end());
    const int first = keyed.first(), last = keyed.last();
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("The quiz range is %1-%2, but the key file %3 names only questions %4. Questions %5 "
                       "still hold the sample key (A B C D E A) and would be graded against it.")
                        .arg(testStart)
                        .arg(testEnd)
                        .arg(QDir::toNativeSeparators(lastKeyFile), questionRunsText(keyFileQuestions),
                             questionRunsText(unnamed)),
                    QMessageBox::Cancel);
    QPushButton* keyRange = box.addButton(tr("Grade questions %1-%2").arg(first).arg(last), QMessageBox::AcceptRole);
    QPushButton* anyway = box.addButton(tr("Grade anyway"), QMessageBox::DestructiveRole);
    box.setDefaultButton(keyRange);
    const int answer = Prompts::showMessage(box);
    const QAbstractButton* clicked = box.clickedButton();
    // Answered without a click on one of its buttons: the default, unless cancelled.
    if (!clicked && answer != QMessageBox::Cancel)
        clicked = keyRange;
    if (clicked == anyway)
        return true;
    if (clicked != keyRange)
        return false;
    // The end first when it grows, the start first when it shrinks: never start > end.
    if (last >= testEnd) {
        ui->spinBox_testEnd->setValue(last);
        ui->spinBox_testStart->setValue(first);
    } else {
        ui->spinBox_testStart->setValue(first);
        ui->spinBox_testEnd->setValue(last);
    }
    return true;
}

bool Form::confirmKeyDoubts()
{
    const QStringList doubts = keyTableDoubts(testStart, testEnd, [this](int row) { return keyRowTexts(row); });
    if (doubts.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("Before the scan starts, please check the key:\n\n") + doubts.join(QLatin1Char('\n')) +
                        QStringLiteral("\n\nGrade anyway?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.button(QMessageBox::Ok)->setText(tr("Grade anyway"));
    box.setDefaultButton(QMessageBox::Cancel);
    return Prompts::showMessage(box) == QMessageBox::Ok;
}

void Form::tellUndecodableNames(const QStringList& names)
{
    QMessageBox box(QMessageBox::Warning, QString(),
                    QStringLiteral("These files could not be read: their names are not UTF-8 text. "
                                   "Rename them and scan again:\n") +
                        names.join(QLatin1Char('\n')));
    Prompts::showMessage(box);
}

void Form::tellUngradedSheets(const QStringList& names)
{
    // One box for the whole batch: their rows are in the reports, but with no version or
    // no student code they are no grade to hand out.
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("These sheets were read but not graded; check them and scan them again:\n") +
                        names.join(QLatin1Char('\n')));
    Prompts::showMessage(box);
}

void Form::tellUnappliedCorrections(const QString& directory)
{
    // Only this directory's sheets: a batch may hold sheets of others, with names alike.
    const QString folder = QDir(directory).absolutePath();
    QStringList outdated;
    for (const GradedSheet& sheet : batchSheets)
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

void Form::tellUnwrittenCopies(const QStringList& paths)
{
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("These annotated copies could not be written:\n") + paths.join(QLatin1Char('\n')));
    Prompts::showMessage(box);
}

void Form::showReadWarning(const ReadWarning& warning)
{
    QMessageBox box(warning.icon == ReadWarning::Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, QString(),
                    warning.text);
    Prompts::showMessage(box);
}

VersionFilter Form::acceptedVersions() const
{
    return {ui->checkBox_A->isChecked(), ui->checkBox_B->isChecked(), ui->checkBox_C->isChecked(),
            ui->checkBox_D->isChecked(), ui->checkBox_E->isChecked()};
}

bool Form::readSheet(QString path, QVector<CorrectAnswer>& answers, QString& version, QString& code)
{
    return readScanItem({path, 0}, answers, version, code);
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

    // A batch applies the teacher's corrections and keeps each scan's hash, against which
    // a decision in the review is checked; a key sheet is read as it is.
    settings.fileHash = scanning;
    return settings;
}

void Form::startSheet(const ScanItem& item)
{
    lastSheet = GradedSheet();
    lastSheet.path = item.path;
    lastSheet.page = item.page;
    lastStraightened.release();
}

bool Form::readScanItem(const ScanItem& item, QVector<CorrectAnswer>& answers, QString& version, QString& code)
{
    const SheetReadSettings settings = readSettings();
    startSheet(item);
    SheetReadHooks hooks;
    hooks.warn = [this](const ReadWarning& warning) {
        lastSheet.warnings.append(warning);
        showReadWarning(warning);
    };
    hooks.beforeQuestion = [] { QCoreApplication::processEvents(); };
    if (scanning)
        hooks.straightened = [this](const cv::Mat& sheet) { lastStraightened = sheet.clone(); };
    CorrectedReading corrected =
        readCorrectedSheet(item, loadScannerSheet, settings, hooks, scanning ? corrections : Corrections());
    return adoptReading(corrected, answers, version, code);
}

Form::SheetRead Form::readAhead(const ScanItem& item, const SheetReadSettings& settings, const Corrections& corrections)
{
    SheetRead read;
    SheetReadHooks hooks;
    hooks.warn = [&read](const ReadWarning& warning) { read.warnings.append(warning); };
    hooks.straightened = [&read](const cv::Mat& sheet) { read.straightened = sheet.clone(); };
    read.reading = readCorrectedSheet(item, loadScannerSheet, settings, hooks, corrections);
    return read;
}

bool Form::takeReading(const ScanItem& item, SheetRead& read, QVector<CorrectAnswer>& answers, QString& version,
                       QString& code)
{
    startSheet(item);
    // What the reader said, in the order it said it, as if it were reading now.
    for (const ReadWarning& warning : read.warnings) {
        lastSheet.warnings.append(warning);
        showReadWarning(warning);
    }
    QCoreApplication::processEvents(); // once for the answers, which were read meanwhile
    lastStraightened = read.straightened;
    return adoptReading(read.reading, answers, version, code);
}

bool Form::adoptReading(CorrectedReading& corrected, QVector<CorrectAnswer>& answers, QString& version, QString& code)
{
    SheetReading& reading = corrected.reading;
    sheetImage = reading.sheet;
    lastUngradedReasons.clear();
    lastSheet.correctionOutdated = corrected.outdated;
    if (!reading.read)
        return false;
    lastSheet.sha256 = reading.fileSha256;
    lastSheet.decided = corrected.decided;
    lastSheet.corrected = corrected.corrected;
    lastUngradedReasons = ungradedReasons(reading.version, reading.details.codeScores, lastSheet.decided);
    lastSheet.read = true;
    lastSheet.version = reading.version;
    lastSheet.code = reading.code;
    lastSheet.answers = reading.answers;
    lastSheet.details = std::move(reading.details);
    answers += reading.answers;
    version = reading.version;
    code = reading.code;
    return true;
}

void Form::warpSheet(const std::vector<cv::Point>& outline)
{
    warpOntoReference(sheetImage, outline, referenceCorners);
}

void Form::findFilledBubbles(cv::Mat region, cv::Mat bubbleTemplate, float sensitivity, QVector<cv::Point>& marks)
{
    marks += markvell::findFilledBubbles(region, bubbleTemplate, sensitivity);
}

QString Form::readVersion()
{
    const cv::Mat bubbleTemplate =
        loadBubbleTemplate(applicationDir, [this](const ReadWarning& warning) { showReadWarning(warning); });
    if (bubbleTemplate.empty())
        return QString(noVersionCode);
    return readVersionBox(sheetImage, versionBox(versionBoxTopLeft, versionBoxBottomRight), bubbleTemplate,
                          static_cast<float>(variantSens), acceptedVersions())
        .version;
}

QString Form::readStudentCode()
{
    return readStudentCodeDigits(
               sheetImage,
               loadDigitTemplates(applicationDir, [this](const ReadWarning& warning) { showReadWarning(warning); }))
        .code;
}

QString Form::readAnswers(QVector<CorrectAnswer>& answers)
{
    const cv::Mat bubbleTemplate = loadBubbleTemplate(applicationDir, {});
    const QVector<AnswerRow> rows =
        readAnswerGrid(sheetImage, testStart, testEnd, bubbleTemplate, static_cast<float>(answerSens),
                       [] { QCoreApplication::processEvents(); });
    appendAnswerRecords(rows, answers);
    QString text;
    for (const AnswerRow& row : rows)
        text += row.answer;
    return text;
}

void Form::saveScanResult()
{
    const QString chosen = Prompts::askFile({Prompts::FileDialogKind::Save, this, tr("Save Report to a file"),
                                             tr("Report file (*.txt)"), workDir, QString()});
    if (chosen.isEmpty())
        return;
    const QString path = reportFilePath(chosen);
    QString reason;
    if (!writeReportFile(path, reportFileLines(reportList, reportFiles()), &reason)) {
        // The fixed text first, then which file and the system's reason.
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("Warning: Report file not saved. ") + path + QStringLiteral(": ") + reason);
        Prompts::showMessage(box);
    }
}

void Form::exportResponses()
{
    const QString chosen = Prompts::askFile(
        {Prompts::FileDialogKind::Save, this, tr("Export responses"), tr("Responses (*.csv)"), workDir, QString()});
    if (chosen.isEmpty())
        return;
    const QString path =
        chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".csv");
    QByteArray csv = responsesCsvHeader(batchFirst, batchLast);
    for (const GradedSheet& sheet : batchSheets)
        csv += responsesCsvLine(sheet.scanName(), sheet, batchFirst, batchLast, batchSensitivities);
    QString reason;
    if (!writeWholeFile(path, csv, &reason)) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("The responses were not saved. ") + path + QStringLiteral(": ") + reason);
        Prompts::showMessage(box);
        return;
    }
    emit fileNameChanged(tr("Responses exported to %1").arg(QDir::toNativeSeparators(path)));
}

namespace {
// Resizable, the picture scaled to the window with its aspect kept, no tool or status
// bar. Naming an open window again reuses it.
// Escape closes a picture window, as it closes the program's other windows. The
// picture windows are OpenCV's, drawn with Qt here: a key pressed in one reaches the
// application first.
class EscapeClosesPictures : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = widget ? widget->window() : nullptr;
        if (!window || qstrcmp(window->metaObject()->className(), "CvWindow") != 0)
            return false;
        // Closed once the key's events are done with it, not under their feet.
        const std::string name = window->windowTitle().toUtf8().toStdString();
        QTimer::singleShot(0, [name] { cv::destroyWindow(name); });
        return true;
    }
};

void showPictureWindow(const QString& name, const cv::Mat& picture)
{
    static EscapeClosesPictures* const escape = [] {
        auto* filter = new EscapeClosesPictures(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    (void)escape;
    const std::string windowName = name.toUtf8().toStdString();
    cv::namedWindow(windowName, cv::WINDOW_NORMAL | cv::WINDOW_KEEPRATIO | cv::WINDOW_GUI_NORMAL);
    cv::imshow(windowName, picture);
    // The whole page in sight: at most nine tenths of the screen's height, as wide as the
    // page's proportions make that.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() * 0.9;
        const double scale = std::min({1.0, double(room.height()) / picture.rows, double(room.width()) / picture.cols});
        if (scale > 0)
            cv::resizeWindow(windowName, int(picture.cols * scale), int(picture.rows * scale));
    }
}
} // namespace

void Form::warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, tr("Warning"), text);
    Prompts::showMessage(box);
}

void Form::tellUnshownPicture()
{
    QMessageBox box(QMessageBox::Warning, QString(), tr("Unable to show image file."));
    Prompts::showMessage(box);
}

void Form::openScannedPicture()
{
    const QString path =
        Prompts::askFile({Prompts::FileDialogKind::Open, this, tr("Open File"),
                          tr("Scanned bubblesheets (*_scanned.png *_scanned.jpg)"), dialogFolder(), QString()});
    if (path.isEmpty())
        return;
    rememberFolder(path);
    openedPicture = decodeSheetImage(path);
    if (openedPicture.empty()) {
        tellUnshownPicture();
        return;
    }
    showPictureWindow(path, openedPicture);
}

void Form::showScannedPicture(int row, int)
{
    // Rows count graded sheets only, so they index the graded copies, not every file
    // of the batch: after an unreadable file the two would point at different sheets.
    if (row < 0 || row >= gradedCopyList.size())
        return;
    shownPicture = decodeSheetImage(gradedCopyList.at(row));
    if (shownPicture.empty()) {
        tellUnshownPicture();
        return;
    }
    showPictureWindow(tr("Page view"), shownPicture);
}

void Form::grade(QVector<CorrectAnswer> answers, QString version, QString code)
{
    const bool createReport = ui->groupBoxCreateReport->isChecked();
    AnnotationOptions options;
    options.markCorrect = createReport && ui->checkBoxMarkCorrectAnswer->isChecked();
    options.dateTime = createReport && ui->checkBoxDateTime->isChecked();
    options.scoreOnSheet = createReport && ui->checkBoxScoreOnSheet->isChecked();
    options.legend = createReport && ui->checkBox_Legend->isChecked();
    options.subject = ui->lineEdit_Subject->text();
    options.dateTimeText = QDateTime::currentDateTime().toString(Qt::TextDate);

    const GradedLines lines = gradeAndAnnotate(sheetImage, answers, version, code, versionKeys, testStart, testEnd,
                                               referenceCorners, options, lastSheet.corrected);
    lastSheet.lines = lines;
    reportLine = lines.detailedLine;
    reportList.append(reportLine);
    gradedCopyList.append(sheetCopyPath);
    reportLine.clear();
    shortReportList.append(lines.shortLine);
}

void Form::markKeyAnswer(int question, QString keyAnswer)
{
    markvell::markKeyAnswer(sheetImage, question, keyAnswer);
}

void Form::markCorrectAnswer(int question, QString keyAnswer)
{
    markvell::markCorrectAnswer(sheetImage, question, keyAnswer);
}

void Form::printQuestionScore(int question, float points)
{
    markvell::printQuestionScore(sheetImage, question, points);
}

void Form::maskMargins()
{
    markvell::maskMargins(sheetImage, referenceCorners);
}
