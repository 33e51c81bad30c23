/*
 * Joins the menus, the scan panel, the report and statistics views and the status bar into one
 * window. Most menu actions go straight to the form, whose signals come back here to update the
 * status text, progress, title, recent list and views. Window geometry, panel settings and the
 * recent list are read while the window is constructed and written when it closes; the recent list
 * is also written on each change. Closing runs through closeEvent, which can refuse it for a
 * running scan or unsaved key edits.
 */
#include "app/MainWindow.h"

#include "app/Dialog.h"
#include "app/MainWindowUi.h"
#include "app/UserGuideView.h"
#include "images/InstallationDir.h"
#include "images/ResourceImage.h"
#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/PanelSettings.h"
#include "panel/Prompts.h"
#include "product/ProductInfo.h"
#include "reportviews/FullView.h"
#include "reportviews/ShortView.h"
#include "statisticsview/StatisticsView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

using namespace markvell;

MainWindow::MainWindow()
    : QMainWindow(nullptr)
    , ui(new Ui_MainWindow)
{
    ui->setupUi(this);
    form = new Form(this);
    aboutDialog = new Dialog(this);
    fullView = new FullView(this);
    shortView = new ShortView(this);
    statisticsView = new StatisticsView(this);

    ui->menuBar->setNativeMenuBar(false);
    ui->menuBar->activateWindow();
    ui->menuFile->setFocus(Qt::OtherFocusReason);
    setWindowTitle(tr("Markvell"));

    setupProgressBar();
    setCentralWidget(form); // first: the opening size is the panel's
    setAcceptDrops(true);
    // Must come before connectActions, which fills the recent menu from the list read here, and
    // after setCentralWidget, because the opening size is worked out from the window's hint with
    // the panel in it.
    loadSettings();
    connectActions();
    ui->statusBar->showMessage(tr("Ready"));

    // Damaged images end the construction: the user is told first, then the exception leaves the
    // caller without a window.
    if (!checkResourceImages()) {
        showDamagedFilesMessage();
        // The destructor does not run for a constructor that throws; the Qt children
        // go with the base, the widget tree record must go here.
        delete ui;
        ui = nullptr;
        throw QStringLiteral("modified");
    }
}

// Deleting a child takes it off its parent's list, so the base class does not delete these widgets
// a second time. The progress bar, the recent menu and the guide view are left to the base.
MainWindow::~MainWindow()
{
    delete ui;
    delete form;
    delete aboutDialog;
    delete fullView;
    delete shortView;
    delete statisticsView;
}

void MainWindow::setupProgressBar()
{
    progressBar = new QProgressBar(this);
    // The status text takes the rest of the bar: a file's name and a count fit beside it.
    progressBar->setMaximumWidth(160);
    // A permanent widget stays at the right end and is not covered by showMessage texts.
    ui->statusBar->addPermanentWidget(progressBar, 0);
    progressBar->setValue(0);
    progressBar->setAlignment(Qt::AlignCenter);
}

void MainWindow::connectActions()
{
    // Goes through close(), as File > Exit does, so closeEvent gets to ask its questions either
    // way.
    connect(form, &Form::wantExit, this, &QWidget::close);
    // Queued: the scan has unwound, and is no longer running, when the window closes.
    connect(
        form, &Form::scanFinished, this,
        [this] {
            // Set in closeEvent when the user agreed to stop the scan. This close() enters
            // closeEvent again, now with no scan running, so unsaved key edits are still asked
            // about.
            if (closeWhenScanEnds)
                close();
        },
        Qt::QueuedConnection);
    connect(ui->actionSave_answer, &QAction::triggered, form, &Form::saveKeyToFile);
    connect(ui->actionExit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionOpen, &QAction::triggered, form, &Form::loadKeyFromFile);
    connect(ui->actionScan_key, &QAction::triggered, form, &Form::fillCorrectAnswerFromPage);
    connect(ui->actionScan_files, &QAction::triggered, form, &Form::scanFiles);
    connect(ui->actionNew_exam, &QAction::triggered, form, &Form::newExam);
    connect(ui->actionOpen_exam, &QAction::triggered, form, &Form::openExam);
    connect(ui->actionClose_exam, &QAction::triggered, form, &Form::closeExam);
    recentMenu = new QMenu(tr("Open Recently &Used"), this);
    recentMenu->setObjectName(QStringLiteral("menuRecent"));
    // Inserted before Close exam, which puts it right below Open exam.
    ui->menuFile->insertMenu(ui->actionClose_exam, recentMenu);
    fillRecentMenu();
    connect(form, &Form::examChanged, this, &MainWindow::rememberRecent);
    connect(form, &Form::keyFileUsed, this, &MainWindow::rememberRecent);
    // The second slot on examChanged. An empty path means that no exam is open: rememberRecent
    // ignores it, while showExamInTitle needs it to clear the title.
    connect(form, &Form::examChanged, this, &MainWindow::showExamInTitle);
    // Stays off until showExamInTitle is given a path that is not empty.
    ui->actionClose_exam->setEnabled(false);
    connect(ui->actionPrint_blank_sheet, &QAction::triggered, form, &Form::printBlankSheet);
    connect(ui->actionSave_blank_sheet, &QAction::triggered, form, &Form::saveBlankSheet);
    connect(form, &Form::fileNameChanged, this, &MainWindow::changeStatusText);
    connect(ui->actionAbout, &QAction::triggered, aboutDialog, &QWidget::show);
    connect(form, &Form::fileCounterChanged, this, &MainWindow::showPercentage);
    connect(ui->actionReport, &QAction::triggered, fullView, &QWidget::show);
    connect(ui->actionShort_Report, &QAction::triggered, shortView, &QWidget::show);
    connect(ui->actionContents, &QAction::triggered, this, &MainWindow::openContents);
    connect(ui->actionIndex, &QAction::triggered, this, &MainWindow::openIndex);
    connect(form, &Form::reportReady, fullView, &FullView::recieveReport);
    connect(form, &Form::shortReportReady, shortView, &ShortView::recieveReport);
    // The signal carries three lists, but the full view takes the files alone; the short view
    // below takes the signal as it is.
    connect(form, &Form::reportRowsDescribed, fullView,
            [this](const QStringList& files, const QStringList&, const QStringList&) { fullView->setRowFiles(files); });
    connect(form, &Form::reportRowsDescribed, shortView, &ShortView::setRowDetails);
    connect(form, &Form::studentsDescribed, fullView,
            [this](const QStringList& names, const QStringList&) { fullView->setRowNames(names); });
    connect(form, &Form::studentsDescribed, shortView, &ShortView::setStudents);
    connect(ui->actionOpen_class_list, &QAction::triggered, form, &Form::openClassList);
    connect(ui->actionExport_grades, &QAction::triggered, form, &Form::exportGrades);
    connect(ui->actionSave_scan_result, &QAction::triggered, form, &Form::saveScanResult);
    connect(ui->actionExport_responses, &QAction::triggered, form, &Form::exportResponses);
    connect(ui->actionReview, &QAction::triggered, form, &Form::openReview);
    connect(ui->actionStatistics, &QAction::triggered, this, &MainWindow::showStatistics);
    connect(ui->actionRestore_defaults, &QAction::triggered, form, &Form::restoreDefaults);
    connect(ui->actionSave_class_report, &QAction::triggered, form, &Form::saveClassReport);
    connect(ui->actionRegrade, &QAction::triggered, form, &Form::regradeWithKey);
    // A hidden statistics view is skipped because showStatistics fetches the figures afresh each
    // time it opens the view.
    connect(form, &Form::batchGraded, this, [this] {
        if (statisticsView->isVisible())
            statisticsView->setStatistics(form->batchClassStatistics(), form->batchDescription(), form->examName());
    });
    // Offered, not forced: the status bar says how much there is to review.
    connect(form, &Form::reviewAvailable, this, [this](int count) {
        // A count of 1 gives "1 doubtful reading to review", a count of 3 "3 doubtful readings to
        // review".
        changeStatusText(tr("Ready. %1 doubtful reading%2 to review: View > Review...")
                             .arg(count)
                             .arg(count == 1 ? QString() : QStringLiteral("s")));
    });
    connect(ui->actionScanned_pages, &QAction::triggered, form, &Form::openScannedPicture);
    connect(shortView, &ShortView::tableWidgetRowClicked, form, &Form::showScannedPicture);
    // A click in either report leads to the same slot of the form, which shows the scanned
    // picture.
    connect(fullView, &FullView::tableWidgetCellClicked, form, &Form::showScannedPicture);
}

// The repaint draws the text at once instead of waiting for the event loop, so a message set in
// the middle of long work is still seen.
void MainWindow::changeStatusText(QString text)
{
    ui->statusBar->showMessage(text);
    ui->statusBar->repaint();
}

// The division rounds down: 2 of 3 sheets show 66, and 100 appears only once current has reached
// total. The product is an int, which holds for counts up to 21474836.
void MainWindow::showPercentage(int current, int total)
{
    // A zero total would divide by zero; no batch sends one, but a bar at 0 is the safe answer.
    progressBar->setValue(total > 0 ? current * 100 / total : 0);
    progressBar->setAlignment(Qt::AlignCenter);
}

// Prefers the guide installed beside the program. The product page opens instead when no guide is
// found or the view cannot show it.
void MainWindow::openContents()
{
    const QString guide = UserGuideView::installedGuide(QCoreApplication::applicationDirPath());
    if (!guide.isEmpty()) {
        // Made once and kept for later calls; as a child of the window it is deleted with it.
        if (!guideView)
            guideView = new UserGuideView(this);
        if (guideView->showGuide(guide)) {
            guideView->show();
            // show() alone does nothing for a guide that is already open behind another window.
            guideView->raise();
            return;
        }
    }
    openProductPage();
}

void MainWindow::openIndex()
{
    openProductPage();
}

void MainWindow::openProductPage()
{
    form->openSupportPage(); // with a box when no browser opens it
}

void MainWindow::showStatistics()
{
    // The figures go in before show(), so the view does not appear with those of an earlier batch.
    // The batchGraded connection sends the same three values while the view is open.
    statisticsView->setStatistics(form->batchClassStatistics(), form->batchDescription(), form->examName());
    statisticsView->show();
    statisticsView->raise();
}

// Checks in a fixed order: a running scan first, then unsaved key edits, and the settings last. An
// ignored event leaves the window open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (form->isScanning()) {
        // Hidden, the batch would go on grading unseen; it stops after the current sheet
        // instead, and the window closes then.
        event->ignore();
        // The user has already agreed to stop; another click on the close button while the current
        // sheet finishes must not ask again.
        if (closeWhenScanEnds)
            return;
        QMessageBox box(QMessageBox::Question, QString(),
                        QStringLiteral("A scan is running. Stop it after the current sheet and quit? "
                                       "The annotated copies written so far are kept."),
                        QMessageBox::Yes | QMessageBox::No);
        // A stray Enter lets the scan go on.
        box.setDefaultButton(QMessageBox::No);
        if (Prompts::showMessage(box) == QMessageBox::Yes) {
            // Set before the stop is requested, so the flag is in place whenever scanFinished
            // arrives. This event stays ignored; the close comes later from that signal's slot.
            closeWhenScanEnds = true;
            form->requestStop();
        }
        return;
    }
    if (!keyEditsSettled()) {
        event->ignore();
        return;
    }
    // Reached only when the window really closes, so a refused close writes no settings.
    saveSettings();
    event->accept();
}

// Asks nothing when the key table has no unsaved edits. Otherwise the answer decides whether
// closeEvent may go on.
bool MainWindow::keyEditsSettled()
{
    if (!form->hasUnsavedKeyEdits())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Markvell"),
                    tr("The key table has changes that were not saved. Save them before closing?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    switch (Prompts::showMessage(box)) {
    case QMessageBox::Save:
        form->saveKeyToOpenedFile();
        return !form->hasUnsavedKeyEdits(); // a cancelled or failed save keeps the window
    case QMessageBox::Discard:
        return true;
    // Cancel and any other answer count as no, which keeps both the window and the edits.
    default:
        return false;
    }
}

// The store is keyed "Markvell"/"Tesselwick", the other way round from the application
// identity; installed copies keep their window geometry there, so it stays.
void MainWindow::loadSettings()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to ask, 800 by 600 takes the place of the available room.
    const QSize opening = openingSize(screen ? screen->availableGeometry().size() : QSize(800, 600));
    QSettings settings(QStringLiteral("Markvell"), QStringLiteral("Tesselwick"));
    settings.beginGroup(QStringLiteral("Config"));
    // The opening size is the default here, so it applies on the first run, when nothing is stored
    // yet.
    const QSize size = settings.value(QStringLiteral("Window size"), opening).toSize();
    const QPoint position = settings.value(QStringLiteral("Window position"), QPoint(100, 200)).toPoint();
    settings.endGroup();
    form->applyPanelSettings(readPanelSettings(settings));
    recent = RecentFiles::read(settings);
    // Values far beyond any screen are not used at all: the window's own rectangle
    // would overflow with them. keepOnScreen finds the window a place instead.
    resize(isNearScreens(QPoint(size.width(), size.height())) ? size : opening);
    // A position that is too far off is dropped, and the window stays where it was before the
    // move.
    if (isNearScreens(position))
        move(position);
    // Comes last because it tests the title bar by the position and width just set.
    keepOnScreen();
}

// True when both coordinates lie strictly between -1048576 and 1048576. loadSettings passes a size
// through it as well, as a point. The widening to qint64 comes before abs because the lowest int,
// -2147483648, has no positive counterpart in int.
bool MainWindow::isNearScreens(const QPoint& point)
{
    constexpr qint64 farBeyond = 1 << 20;
    return std::abs(qint64(point.x())) < farBeyond && std::abs(qint64(point.y())) < farBeyond;
}

// Tests a strip at the window's top left corner, 30 high and at most 200 wide. A window 900 wide
// at x = -250 has its strip from -250 to -51, so on a single screen starting at 0 it is moved,
// although its right part could be seen.
void MainWindow::keepOnScreen()
{
    // The title bar must lie on some screen, or the user cannot reach the window.
    const QRect titleBar(pos(), QSize(std::min(width(), 200), 30));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(titleBar))
            return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect available = primary->availableGeometry();
    // Shrunk to the available room before it is moved; a window that already fits keeps its size.
    resize(size().boundedTo(available.size()));
    // The offset is 40 pixels, or a tenth of the room where that is less: in an area of 1920 by
    // 300 the window lands 40 to the right and 30 down from the corner.
    move(available.topLeft() + QPoint(std::min(40, available.width() / 10), std::min(40, available.height() / 10)));
}

void MainWindow::saveSettings()
{
    QSettings settings(QStringLiteral("Markvell"), QStringLiteral("Tesselwick"));
    settings.beginGroup(QStringLiteral("Config"));
    settings.setValue(QStringLiteral("Window size"), size());
    settings.setValue(QStringLiteral("Window position"), pos());
    settings.setValue(QStringLiteral("Version"), QStringLiteral("1.10"));
    // The group has to end here, since loadSettings reads the panel settings and the recent list
    // outside "Config".
    settings.endGroup();
    writePanelSettings(settings, form->panelSettings());
    recent.write(settings);
}

// Drops the folder and the last suffix only: "maths.may.exam" gives "maths.may - Markvell". An
// empty path brings back the plain title and turns Close exam off.
void MainWindow::showExamInTitle(const QString& path)
{
    ui->actionClose_exam->setEnabled(!path.isEmpty());
    setWindowTitle(path.isEmpty() ? tr("Markvell")
                                  : QStringLiteral("%1 - %2").arg(QFileInfo(path).completeBaseName(), tr("Markvell")));
}

// False covers four cases: no path remembered, the file gone, the offer declined, and an exam that
// failed to open. The file is opened only after the user chose Open.
bool MainWindow::offerLastExam()
{
    const QString path = form->lastExamFile;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QMessageBox box(QMessageBox::Question, tr("Markvell"),
                    tr("Open the exam you worked on last time?\n%1").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Open | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Open);
    return Prompts::showMessage(box) == QMessageBox::Open && form->openExamFile(path);
}

// Works like offerLastExam, but reports success in the status bar instead of returning it.
void MainWindow::offerLastKey()
{
    const QString path = form->lastKeyFile;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QMessageBox box(QMessageBox::Question, tr("Markvell"),
                    tr("Open the key used last time?\n%1").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Open | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Open);
    if (Prompts::showMessage(box) == QMessageBox::Open && form->loadKeyFile(path))
        changeStatusText(tr("Key loaded from ") + QDir::toNativeSeparators(path));
}

// The constructor relies on this result to decide whether the window may exist at all.
bool MainWindow::checkResourceImages()
{
    return resourceImagesIntact(installationDir() + QStringLiteral("/images"), resourceImageList());
}

void MainWindow::showDamagedFilesMessage()
{
    // Has no parent, because the window is still under construction and has not been shown.
    QMessageBox box;
    box.setWindowTitle(tr("Files are damaged"));
    box.setIcon(QMessageBox::Critical);
    box.setTextFormat(Qt::RichText);
    // Makes the link in the text clickable, by mouse and by keyboard.
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.setText(tr("Please download fresh installation. <br>") + tr("<a href=\"http://") + makerWebHost() +
                QStringLiteral("\"> ") + makerWebHost() + QStringLiteral("</a>"));
    Prompts::showMessage(box);
}

// Swaps the table's default width in the window's hint for the width of all its columns. With a
// hint of 700 by 500, a table hint of 256 and columns of 620, the width is 700 - 256 + 620 = 1064
// and the height is raised to 640; a screen with room for 800 by 600 cuts that to 800 by 600.
QSize MainWindow::openingSize(const QSize& available) const
{
    const QTableWidget* table = form->ui->tableWidget;
    // Row header, all columns, the vertical scroll bar and the frame on both sides: with less than
    // this the table would need to scroll sideways.
    const int columns = table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() +
        table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
    // The window's own hint holds the panel's controls, the bars and the margins, with the
    // table at its small default width.
    const QSize hint = sizeHint();
    return QSize(hint.width() - table->sizeHint().width() + columns, std::max(hint.height(), 640)).boundedTo(available);
}

// Receives exams and key files alike. The list changes first, then the menu and the store are
// brought in line with it; openRecent keeps the same order when it removes an entry.
void MainWindow::rememberRecent(const QString& path)
{
    if (path.isEmpty())
        return;
    recent.add(path);
    fillRecentMenu();
    // Kept at once: a second window, or one that does not close cleanly, sees it too.
    QSettings settings(QStringLiteral("Markvell"), QStringLiteral("Tesselwick"));
    recent.write(settings);
}

void MainWindow::fillRecentMenu()
{
    // clear() deletes the actions the menu owns, and their connections go with them, so refilling
    // does not leave old entries behind.
    recentMenu->clear();
    for (const QString& path : recent.paths()) {
        QAction* action = recentMenu->addAction(QFileInfo(path).fileName());
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setData(path);
        // The path is captured by value, because the list may change between filling the menu and
        // the click.
        connect(action, &QAction::triggered, this, [this, path] { openRecent(path); });
    }
    // An empty list greys the submenu out instead of opening it with nothing inside.
    recentMenu->setEnabled(!recent.paths().isEmpty());
}

void MainWindow::openRecent(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        // List, menu and store are put right before the box opens, so they already agree while it
        // waits for an answer.
        recent.remove(path);
        fillRecentMenu();
        QSettings settings(QStringLiteral("Markvell"), QStringLiteral("Tesselwick"));
        recent.write(settings);
        QMessageBox box(QMessageBox::Information, tr("Markvell"),
                        tr("%1 is no longer there, so it was taken off the list. Open it from where it is now "
                           "with Open exam... or Open key ...")
                            .arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok, this);
        Prompts::showMessage(box);
        return;
    }
    // The suffix decides, in any letter case: "Maths.EXAM" opens as an exam, and a file with
    // another suffix or none is tried as a key.
    if (QFileInfo(path).suffix().compare(QLatin1String("exam"), Qt::CaseInsensitive) == 0)
        form->openExamFile(path);
    else if (form->loadKeyFile(path))
        changeStatusText(tr("Key loaded from ") + QDir::toNativeSeparators(path));
}

namespace {
// The local files of a drag; empty when anything in it is not one.
QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // One address that is not a local file empties the whole result: two scans dragged
        // together with a web link are refused, not taken in part.
        if (!url.isLocalFile())
            return {};
        files.append(url.toLocalFile());
    }
    return files;
}
} // namespace

// Qt sends a drop only to a widget that accepted the drag, so this test decides whether dropEvent
// is called at all.
void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // Read now, while the event's data is valid; the queued call below works on its own copy of
    // the list. With the form as its context, that call is dropped if the form is gone by then.
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: the boxes and the batch it may start must not keep the
    // program the files came from waiting.
    QMetaObject::invokeMethod(
        form, [this, files] { form->openDroppedFiles(files); }, Qt::QueuedConnection);
}
