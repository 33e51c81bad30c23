#include "panel/Form.h"

#include "classreport/ClassReport.h"
#include "exam/Exam.h"
#include "exam/ExamRunner.h"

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
#include "pipeline/ScanDirectory.h"
#include "printing/SheetPdf.h"
#include "printing/SheetRenderer.h"
#include "product/ProductInfo.h"
#include "recognition/AnswerReader.h"
#include "recognition/DigitClassifier.h"
#include "recognition/RecognitionTemplates.h"
#include "recognition/SheetImageFile.h"
#include "recognition/SheetReader.h"
#include "recognition/SheetWarp.h"
#include "recognition/StudentCodeReader.h"
#include "recognition/VersionReader.h"
#include "reports/ReportFile.h"
#include "reports/ReportLines.h"
#include "scanfiles/ScannerFile.h"
#include "vocabulary/AnswerCodes.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/NumberFormat.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <opencv2/highgui.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>

using namespace markvell;

// Sensitivities change only when their hundredths change; the comparison is made
// on the doubles as they are, so 0.56 and 0.57 (56.999...) count as the same step.
bool Form::sameHundredths(double a, double b)
{
    return static_cast<int>(a * 100) == static_cast<int>(b * 100);
}

Form::Form(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_Form)
    , exam(std::make_unique<Exam>())
{
    ui->setupUi(this);

    // The boxes are not connected to the setters yet, so the members are set by hand along with
    // them.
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

    // The order counts: the sample key is filled in before the edit connections below are made, so
    // that it does not pass for a teacher's edit.
    connectParameterControls();
    setUpKeyTable();
    fillDefaultKey();
    // Any change to the key after this, typed or read from a key sheet, is an edit.
    connect(keyModel, &QAbstractItemModel::dataChanged, this, [this] { keyEdited = true; });
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &Form::markImpossibleKeyCell);
    connect(ui->lineEdit_ExamName, &QLineEdit::editingFinished, this, &Form::keepExamName);
    resetParameters();
    createWorkDir();
}

Form::~Form()
{
    // Its workers stop before the exam they post to goes.
    runner.reset();
    sheetImage.release();
    openedPicture.release();
    shownPicture.release();
    cv::destroyAllWindows();
    delete ui;
}

// valueChanged has overloads in Qt 5, so QOverload picks the one that carries the number. The
// setters write back to their box, yet no loop arises: the box signals only a real change, and the
// setter returns when its value is the same.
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
    // Off until it is enabled. A shortcut acts by default only in its own window, so Escape
    // pressed in a picture window does not reach stopScan.
    stopShortcut->setEnabled(false);
    connect(ui->pushButton_Lumenfold, &QPushButton::clicked, this, &Form::openLumenfold);
}

void Form::createWorkDir()
{
    // The installed images lie below share/markvell in an installation; the directory of
    // reports stays a user's own.
    applicationDir = installationDir();
    // A program installed in /usr/bin finds its images below /usr/share/markvell and puts reports
    // in the home directory; one in /build with its own images uses /build and /build/user.
    workDir = isInstalledLayout(QCoreApplication::applicationDirPath()) ? QDir::homePath()
                                                                        : applicationDir + QStringLiteral("/user");
    QDir dir(workDir);
    if (!dir.exists())
        dir.mkdir(workDir); // a failure here only means reports default elsewhere
}

void Form::resetParameters()
{
    // The members are set before the boxes, so the setters that the boxes call find the same
    // hundredths and emit nothing.
    answerSens = defaultSensitivities.answer;
    codeSens = defaultSensitivities.code;
    variantSens = defaultSensitivities.version;
    ui->doubleSpinBox_Code->setValue(codeSens);
    ui->doubleSpinBox_Variant->setValue(variantSens);
    ui->doubleSpinBox_Answer->setValue(answerSens);
    for (int column = 0; column < keyColumnCount; ++column)
        ui->tableWidget->resizeColumnToContents(column);
    // The question range is not reset: it is taken over from the boxes as they stand.
    testStart = ui->spinBox_testStart->value();
    testEnd = ui->spinBox_testEnd->value();
    referenceCorners = FrameGeometry::referenceCorners;
    versionBoxTopLeft = FrameGeometry::versionBoxTopLeft;
    versionBoxBottomRight = FrameGeometry::versionBoxBottomRight;
}

// Truncation decides what counts as a change: with 0.50 stored, 0.504 also gives 50 and is dropped
// without a signal, while 0.51 gives 51 and is stored, shown and emitted.
void Form::setCodeSens(double a)
{
    if (sameHundredths(codeSens, a))
        return;
    codeSens = a;
    ui->doubleSpinBox_Code->setValue(a);
    emit codeSensChanged(a);
}

// Follows the same steps as setCodeSens. The new value takes effect at the next readVersion, which
// reads variantSens when it is called.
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

// The member is stored before the box is written, so the call that the box's signal brings back
// finds the same value and ends there.
void Form::setTestStart(int a)
{
    if (a == testStart)
        return;
    testStart = a;
    ui->spinBox_testStart->setValue(a);
    emit testStartChanged(a);
}

// The new end is not compared with testStart, so code that moves both has to choose the order, as
// applyPanelSettings does.
void Form::setTestEnd(int a)
{
    if (a == testEnd)
        return;
    testEnd = a;
    ui->spinBox_testEnd->setValue(a);
    emit testEndChanged(a);
}

// OpenCV's windows are no children of this widget and would stay open, so they are closed here.
// The panel does not end the program itself; it asks for that through wantExit.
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
    settings.examFile = lastExamFile;
    settings.classListFile = lastClassListFile;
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
    lastExamFile = settings.examFile;
    // The list of the last session is opened again; one that is gone or refused now is
    // said in the status bar, not in a box at every start.
    if (!settings.classListFile.isEmpty() && settings.classListFile != lastClassListFile) {
        lastClassListFile = settings.classListFile;
        openClassListFile(settings.classListFile, true);
    }
    scanDirectory = settings.scanDirectory;
    lastFolder = settings.lastFolder;
    ui->lineEdit_ExamName->setText(settings.examName);
}

void Form::restoreDefaults()
{
    PanelSettings defaults;
    defaults.keyFile = lastKeyFile;
    defaults.classListFile = lastClassListFile;
    defaults.scanDirectory = scanDirectory;
    defaults.lastFolder = lastFolder;
    defaults.examName = examName();
    applyPanelSettings(defaults);
}

namespace {
// A browser that fails says so at once; xdg-open keeps running while a browser it
// started in the foreground is open, and its exit after this is that browser closing.
constexpr qint64 browserFailureWindowMs = 5000;

// Opens page in the desktop's browser; noBrowser is called from the event loop when none
// opened it. On Linux QDesktopServices hands the page to xdg-open and reports success
// once that has started, even when it then finds no browser; xdg-open is run here
// instead and its exit status read when it comes, so the window never waits for it.
void openInBrowser(QWidget* parent, const QUrl& page, const std::function<void()>& noBrowser)
{
    const QPointer<QWidget> asker(parent);
    const auto failed = [asker, noBrowser] {
        if (asker)
            QTimer::singleShot(0, asker, noBrowser);
    };
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        // The application's, so that one still running at exit ends with the program.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        QElapsedTimer started;
        started.start();
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                         [process, started, failed](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if ((status != QProcess::NormalExit || code != 0) &&
                                 started.elapsed() < browserFailureWindowMs)
                                 failed();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            failed();
        });
        process->start(opener, {QString::fromUtf8(page.toEncoded())});
        return;
    }
#endif
    // Elsewhere, and with no xdg-open, the answer is whether a browser was started.
    if (!QDesktopServices::openUrl(page))
        failed();
}

// The page's address on a line of its own and unbroken, to be read or copied whole.
QString addressLine(const QString& address)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(address.toHtmlEscaped());
}

// Says that no browser opened address, with the address to copy; with sheets, it offers
// the program's own blank sheet as well.
void sayNoBrowser(QWidget* parent, const QString& address, Form* sheets)
{
    QString text =
        Form::tr("<p>No web browser could be opened for %1. To open it, copy this address into a browser:</p>")
            .arg(sheets ? Form::tr("Markvell's web page") : Form::tr("Markvell's support page")) +
        addressLine(address);
    if (sheets)
        text += Form::tr("<p>Or print the answer sheet from Markvell itself, or save it as a PDF to print later.</p>");
    QMessageBox box(QMessageBox::Warning, Form::tr("No web browser"), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* print = sheets ? box.addButton(Form::tr("Print blank sheet..."), QMessageBox::AcceptRole) : nullptr;
    QPushButton* save =
        sheets ? box.addButton(Form::tr("Save blank sheet as PDF..."), QMessageBox::AcceptRole) : nullptr;
    QPushButton* copy = box.addButton(Form::tr("Copy address"), QMessageBox::ActionRole);
    box.setDefaultButton(box.addButton(QMessageBox::Close));
    Prompts::showMessage(box);
    if (box.clickedButton() == copy)
        QGuiApplication::clipboard()->setText(address);
    else if (print && box.clickedButton() == print)
        sheets->printBlankSheet();
    else if (save && box.clickedButton() == save)
        sheets->saveBlankSheet();
}
} // namespace

void Form::openLumenfold()
{
    // The program draws the sheet itself; the web page is one way among three, and the
    // only one that needs a browser.
    const QString address = productPageUrl();
    QMessageBox box(QMessageBox::Question, tr("Get the answer sheet"),
                    tr("<p>Markvell draws the answer sheet itself: print it at actual size on A4, or save it as "
                       "a PDF to print later.</p><p>The sheet is also on Markvell's web page:</p>") +
                        addressLine(address),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* print = box.addButton(tr("Print blank sheet..."), QMessageBox::AcceptRole);
    QPushButton* save = box.addButton(tr("Save blank sheet as PDF..."), QMessageBox::AcceptRole);
    QPushButton* web = box.addButton(tr("Open web page"), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(print);
    Prompts::showMessage(box);
    if (box.clickedButton() == print)
        printBlankSheet();
    else if (box.clickedButton() == save)
        saveBlankSheet();
    else if (box.clickedButton() == web)
        openInBrowser(this, QUrl(address, QUrl::TolerantMode), [this, address] { sayNoBrowser(this, address, this); });
}

void Form::openSupportPage()
{
    const QString address = productPageUrl();
    openInBrowser(this, QUrl(address, QUrl::TolerantMode), [this, address] { sayNoBrowser(this, address, nullptr); });
}

void Form::fillDefaultKey()
{
    keyModel->resetToSample();
    // Cleared after the reset, because a dataChanged from the model sets the flag.
    keyEdited = false;
}

void Form::fillKeyFromTable()
{
    // A snapshot for the present range: a later edit or a moved range reaches versionKeys only
    // when this runs again. gradeSheet takes record 0 for its testStart, so it has to be given the
    // same range.
    versionKeys = keyModel->versionKeys(testStart, testEnd);
}

QString Form::examName() const
{
    return ui->lineEdit_ExamName->text().trimmed();
}

QString Form::shownFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString Form::dialogFolder() const
{
    // The files of an open exam go beside it.
    if (exam->isStored() && QFileInfo(QFileInfo(exam->path()).absolutePath()).isDir())
        return QFileInfo(exam->path()).absolutePath();
    for (const QString& folder : {lastFolder, scanDirectory})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

void Form::rememberFolder(const QString& path)
{
    const QFileInfo chosen(path);
    // A file still to be saved is no directory, so its parent is kept: /exams/may/key.txt leaves
    // /exams/may.
    lastFolder = chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
}

namespace {
// Asks for the heading, the exam's name offered as the panel has it; false when the
// teacher cancelled.
bool askSheetHeading(QWidget* parent, const QString& examName, SheetDrawing::SheetHeading* heading)
{
    SheetHeadingDialog dialog(parent);
    dialog.setExamName(examName);
    // The caller's heading is written only after acceptance, so a cancelled dialog leaves it as it
    // was.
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
    if (!heading->exam.empty()) {
        // Text set from code sends no editingFinished, so keepExamName is called by hand. An empty
        // name in the heading leaves the panel's name alone.
        ui->lineEdit_ExamName->setText(QString::fromStdString(heading->exam));
        keepExamName();
    }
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
    emit fileNameChanged(tr("Blank sheet saved to %1; print it at actual size on A4.").arg(shownFileName(path)));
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
    // Tested after the dialog, where the paper can still be changed. It is a warning only;
    // printing goes on.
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
    // OpenCV keeps blue first while Format_RGB888 wants red first; without the swap the two would
    // change places on paper.
    cv::cvtColor(sheet, sheet, cv::COLOR_BGR2RGB);
    // QImage borrows the pixels without copying them, so sheet has to stay alive and unchanged
    // until drawImage is done. The row length is passed because QImage would otherwise expect rows
    // padded to four bytes.
    const QImage picture(sheet.data, sheet.cols, sheet.rows, int(sheet.step), QImage::Format_RGB888);
    QPainter painter;
    if (!painter.begin(&printer)) {
        warn(tr("The blank sheet could not be printed: the printer did not start."));
        return;
    }
    // The target is measured in the printer's own dots, not in the raster's. At 600 dpi the A4
    // page is 210 / 25.4 * 600 = 4961 dots wide and 7016 high, so a 300 dpi raster is stretched by
    // two and keeps its true size.
    const double inch = printer.resolution();
    painter.drawImage(QRectF(0, 0, 210.0 / 25.4 * inch, 297.0 / 25.4 * inch), picture);
    painter.end();
    emit fileNameChanged(tr("Blank sheet sent to the printer."));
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
                          dialogFolder() + QStringLiteral("/class-report.pdf"), QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    QString reason;
    if (!writeClassReport(path, statistics, batchDescription(), examName(), &reason, exam->absentStudents())) {
        warn(tr("The class report could not be saved to ") + path + QStringLiteral(": ") + reason);
        return;
    }
    emit fileNameChanged(tr("Class report saved to %1").arg(shownFileName(path)));
}

// Returns true when grading may go on. The range may have moved by then, so the caller has to read
// testStart and testEnd, and take the key from the table, after this call. For example, with a
// range of 1-40 and a key file naming 1-20, the default button sets the range to 1-20.
bool Form::confirmKeyFileRange()
{
    const QVector<int> keyFileQuestions = keyModel->namedQuestions();
    // Without questions named by a key file there is nothing to hold the range against.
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
    // With a range of 1-10 and a key for 21-30 no question is shared, so the whole of 21-30 is
    // offered instead.
    if (keyed.isEmpty())
        keyed = keyFileQuestions;
    // Sorted because only the lowest and the highest count. Gaps stay inside the offered range: a
    // key for 1-10 and 15-20 offers 1-20.
    std::sort(keyed.begin(), keyed.end());
    const int first = keyed.first(), last = keyed.last();
    // The file name goes in with the last arg call, together with the other texts, so a "%4"
    // inside it is not taken for a placeholder.
    QMessageBox box(
        QMessageBox::Warning, QString(),
        tr("The quiz range is %1-%2, but the key file %3 names only questions %4. Questions %5 "
           "still hold the sample key (A B C D E A) and would be graded against it.")
            .arg(testStart)
            .arg(testEnd)
            .arg(QDir::toNativeSeparators(lastKeyFile), questionRunsText(keyFileQuestions), questionRunsText(unnamed)),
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
    // Cancel or a closed box ends here, before the range is touched.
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

// Returns true when there are no doubts or the teacher accepts them. Only the rows of the present
// range are looked at, so this belongs after confirmKeyFileRange, which can move the range.
bool Form::confirmKeyDoubts()
{
    const QStringList doubts = keyTableDoubts(testStart, testEnd, [this](int row) { return keyRowTexts(row); });
    if (doubts.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QString(),
                    tr("Before the scan starts, please check the key:\n\n") + doubts.join(QLatin1Char('\n')) +
                        QStringLiteral("\n\nGrade anyway?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    // Only the label changes; the button still answers Ok, which the return below tests. With
    // Cancel as the default, a hasty Enter does not start the grading.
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
                    tr("These sheets were read but not graded. Give each its version or student code in View > "
                       "Review...:\n") +
                        names.join(QLatin1Char('\n')));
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
    // Any other icon value than Warning shows the text without a symbol.
    QMessageBox box(warning.icon == ReadWarning::Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, QString(),
                    warning.text);
    Prompts::showMessage(box);
}

// The place in the list stands for the version, A first. Only A to E have a box, although
// keyOfVersion knows F as well.
VersionFilter Form::acceptedVersions() const
{
    return {ui->checkBox_A->isChecked(), ui->checkBox_B->isChecked(), ui->checkBox_C->isChecked(),
            ui->checkBox_D->isChecked(), ui->checkBox_E->isChecked()};
}

bool Form::readSheet(QString path, QVector<CorrectAnswer>& answers, QString& version, QString& code)
{
    return readScanItem({path, 0}, answers, version, code);
}

// The readers and the marking methods look at fixed places in sheetImage, so this has to run
// before them on each new sheet.
void Form::warpSheet(const std::vector<cv::Point>& outline)
{
    warpOntoReference(sheetImage, outline, referenceCorners);
}

void Form::findFilledBubbles(cv::Mat region, cv::Mat bubbleTemplate, float sensitivity, QVector<cv::Point>& marks)
{
    // Adds to marks without clearing it, so several regions can be gathered into one list. The
    // namespace is spelled out because the member of the same name would otherwise be found first.
    marks += markvell::findFilledBubbles(region, bubbleTemplate, sensitivity);
}

QString Form::readVersion()
{
    const cv::Mat bubbleTemplate =
        loadBubbleTemplate(applicationDir, [this](const ReadWarning& warning) { showReadWarning(warning); });
    // Without the template no bubble can be compared, so the sheet counts as having no version;
    // the loader's warning has gone to showReadWarning.
    if (bubbleTemplate.empty())
        return QString(noVersionCode);
    return readVersionBox(sheetImage, versionBox(versionBoxTopLeft, versionBoxBottomRight), bubbleTemplate,
                          static_cast<float>(variantSens), acceptedVersions())
        .version;
}

QString Form::readStudentCode()
{
    const auto warn = [this](const ReadWarning& warning) { showReadWarning(warning); };
    const auto classifier = loadDigitClassifier(applicationDir, warn);
    return readStudentCodeDigits(sheetImage, loadDigitTemplates(applicationDir, warn), classifier.get()).code;
}

QString Form::readAnswers(QVector<CorrectAnswer>& answers)
{
    const cv::Mat bubbleTemplate = loadBubbleTemplate(applicationDir, {});
    const QVector<AnswerRow> rows =
        readAnswerGrid(sheetImage, testStart, testEnd, bubbleTemplate, static_cast<float>(answerSens));
    appendAnswerRecords(rows, answers);
    // The sheet shows what was read, as the batch's copies do.
    for (const AnswerRow& row : rows)
        drawAnswerRow(sheetImage, row);
    QString text;
    for (const AnswerRow& row : rows)
        text += row.answer;
    return text;
}

void Form::saveScanResult()
{
    const QString chosen =
        Prompts::askFile({Prompts::FileDialogKind::Save, this, tr("Save Report to a file"), tr("Report file (*.txt)"),
                          exam->isStored() ? dialogFolder() : workDir, QString()});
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
        // The type is tested first, because the cast to QKeyEvent is valid only for a key event.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        // The filter sees the events of every object in the application. One that is no widget
        // gives null here and its event passes on untouched.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = widget ? widget->window() : nullptr;
        // CvWindow is the class of OpenCV's windows when it is built with Qt. The name is compared
        // as text because OpenCV's public headers do not offer the class.
        if (!window || qstrcmp(window->metaObject()->className(), "CvWindow") != 0)
            return false;
        // Closed once the key's events are done with it, not under their feet.
        const std::string name = window->windowTitle().toUtf8().toStdString();
        // The name is copied into the lambda, since the timer fires after this function has
        // returned.
        QTimer::singleShot(0, [name] { cv::destroyWindow(name); });
        // Tells Qt that the key is used up, so the window itself does not see it.
        return true;
    }
};

// The name is also the window's key in OpenCV: the same name shows the new picture in the open
// window, another name opens a second one. The picture must not be empty, which both callers test
// first.
void showPictureWindow(const QString& name, const cv::Mat& picture)
{
    // A static local is set up once, at the first picture, so the filter is installed a single
    // time however many windows follow. The application object owns it.
    static EscapeClosesPictures* const escape = [] {
        auto* filter = new EscapeClosesPictures(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }();
    (void)escape;
    const std::string windowName = name.toUtf8().toStdString();
    // Created before imshow, which would otherwise make a window of its own that cannot be
    // resized.
    cv::namedWindow(windowName, cv::WINDOW_NORMAL | cv::WINDOW_KEEPRATIO | cv::WINDOW_GUI_NORMAL);
    cv::imshow(windowName, picture);
    // The whole page in sight: at most nine tenths of the screen's height, as wide as the
    // page's proportions make that.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() * 0.9;
        // The smallest factor wins, and 1.0 keeps small pictures from being enlarged. With 1920 by
        // 1080 available the room is 1728 by 972, so a picture 1000 wide and 1944 high gets 972 /
        // 1944 = 0.5 and a window of 500 by 972.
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
    // Decoded into a member of its own and not into sheetImage, so looking at a picture does not
    // disturb a sheet being read.
    openedPicture = decodeSheetImage(path);
    if (openedPicture.empty()) {
        tellUnshownPicture();
        return;
    }
    // The path serves as the window's name, so different files can be open side by side.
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
    // The fixed name makes each row chosen replace the picture in the same window.
    showPictureWindow(tr("Page view"), shownPicture);
}

// This and the marking methods below hand sheetImage to the free functions of the same name;
// without the namespace they would call themselves or fail to compile.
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

// Fills the strips outside the frame, so it has to come before any text is written there.
void Form::maskMargins()
{
    markvell::maskMargins(sheetImage, referenceCorners);
}
