/*
 * Creates the actions, the four menus, the status bar and a placeholder for the central widget.
 * setupUi makes the actions first, because setupMenus adds them to the menus, and calls
 * retranslateUi last, because it writes texts, tooltips and shortcuts through all those pointers.
 * Nothing here gives an action its effect: MainWindow::connectActions does that. The pointers are
 * unset until setupUi has run.
 */
#pragma once

// The main window's widget tree, built the way a designer form would build it.

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>

// Holds pointers without owning what they point to. The actions belong to the window and the menus
// to the menu bar, so deleting this record frees no widget.
class Ui_MainWindow
{
public:
    QAction* actionNew_exam;
    QAction* actionOpen_exam;
    QAction* actionClose_exam;
    QAction* actionScan_files;
    QAction* actionPrint_blank_sheet;
    QAction* actionSave_blank_sheet;
    QAction* actionScan_key;
    // Despite its general name this opens a key, and actionSave_answer below saves one; exams have
    // actions of their own.
    QAction* actionOpen;
    QAction* actionSave_answer;
    QAction* actionSave_scan_result;
    QAction* actionExport_responses;
    QAction* actionOpen_class_list;
    QAction* actionExport_grades;
    QAction* actionSave_class_report;
    QAction* actionRegrade;
    QAction* actionExit;
    QAction* actionReport;
    QAction* actionShort_Report;
    QAction* actionReview;
    QAction* actionStatistics;
    QAction* actionScanned_pages;
    // Appears in the Help menu as "User Guide", and actionIndex below as "Support".
    QAction* actionContents;
    QAction* actionIndex;
    QAction* actionAbout;
    QAction* actionRestore_defaults;
    // Valid only until the MainWindow constructor sets the form as central widget. QMainWindow
    // then disposes of this placeholder, so the pointer must not be used after that.
    QWidget* centralWidget;
    QMenuBar* menuBar;
    QMenu* menuFile;
    QMenu* menuView;
    QMenu* menuSettings;
    QMenu* menuHelp;
    QStatusBar* statusBar;

    void setupUi(QMainWindow* MainWindow)
    {
        if (MainWindow->objectName().isEmpty())
            MainWindow->setObjectName(QStringLiteral("MainWindow"));
        // A first size only; loadSettings replaces it with the stored size or the computed opening
        // size.
        MainWindow->resize(612, 448);
        MainWindow->setStyleSheet(QString());
        // Has to precede setupMenus, which passes these pointers to addAction.
        setupActions(MainWindow);

        centralWidget = new QWidget(MainWindow);
        centralWidget->setObjectName(QStringLiteral("centralWidget"));
        MainWindow->setCentralWidget(centralWidget);

        setupMenus(MainWindow);

        statusBar = new QStatusBar(MainWindow);
        statusBar->setObjectName(QStringLiteral("statusBar"));
        MainWindow->setStatusBar(statusBar);

        // Needs every action and menu in place, so anything new that has a text must be created
        // above this call.
        retranslateUi(MainWindow);
    }

    // Sets all visible words in one place, apart from the recent menu, which connectActions
    // creates and names itself.
    void retranslateUi(QMainWindow* MainWindow)
    {
        // A placeholder title that the MainWindow constructor overwrites. Calling this method
        // again later would put it back in place of the product's or the exam's name.
        MainWindow->setWindowTitle(QCoreApplication::translate("MainWindow", "MainWindow"));
        // The letter after & is the entry's access key. Within the File menu each letter is used
        // once, with U taken by the recent menu that connectActions adds, so a new entry needs a
        // free one such as A or M.
        actionNew_exam->setText(QCoreApplication::translate("MainWindow", "&New exam..."));
        actionNew_exam->setToolTip(
            QCoreApplication::translate("MainWindow",
                                        "Keeps the batch on hand, and every sheet, decision and key "
                                        "change after it, in an exam file that opens again later."));
        actionOpen_exam->setText(QCoreApplication::translate("MainWindow", "Op&en exam..."));
        actionOpen_exam->setToolTip(
            QCoreApplication::translate("MainWindow",
                                        "Its reports, review, statistics and exports come back without "
                                        "reading an image; scans add to it."));
        actionClose_exam->setText(QCoreApplication::translate("MainWindow", "C&lose exam"));
        actionScan_files->setText(QCoreApplication::translate("MainWindow", "Scan &files..."));
        actionScan_files->setToolTip(QCoreApplication::translate(
            "MainWindow",
            "Reads PDF, TIFF, JPEG and PNG files from a scanner or copier, and HEIC photos; "
            "each page of a PDF or TIFF is a sheet."));
        actionScan_key->setText(QCoreApplication::translate("MainWindow", "Scan &key..."));
        actionPrint_blank_sheet->setText(QCoreApplication::translate("MainWindow", "&Print blank sheet..."));
        // A standard key stands for the platform's own combination, such as Ctrl+P on Windows, so
        // none is spelled out here.
        actionPrint_blank_sheet->setShortcut(QKeySequence::Print);
        actionSave_blank_sheet->setText(QCoreApplication::translate("MainWindow", "Save &blank sheet as PDF..."));
        actionOpen->setText(QCoreApplication::translate("MainWindow", "&Open key ..."));
        // The platform's Open and Save shortcuts belong to the key file; opening an exam has no
        // shortcut.
        actionOpen->setShortcut(QKeySequence::Open);
        actionSave_answer->setText(QCoreApplication::translate("MainWindow", "&Save key ..."));
        actionSave_answer->setShortcut(QKeySequence::Save);
        actionSave_scan_result->setText(QCoreApplication::translate("MainWindow", "Save scan resul&t"));
        actionExport_responses->setText(QCoreApplication::translate("MainWindow", "Export &responses..."));
        actionOpen_class_list->setText(QCoreApplication::translate("MainWindow", "Open class l&ist..."));
        actionOpen_class_list->setToolTip(
            QCoreApplication::translate("MainWindow",
                                        "The students of the class (CSV or TSV with a code and a "
                                        "name column): names in the reports, codes checked"));
        actionExport_grades->setText(QCoreApplication::translate("MainWindow", "Export gra&des..."));
        actionExport_grades->setToolTip(
            QCoreApplication::translate("MainWindow",
                                        "The class list back with each student's points, for the "
                                        "school's gradebook"));
        actionSave_class_report->setText(QCoreApplication::translate("MainWindow", "Save &class report..."));
        // This entry has no tooltip text of its own, so Qt falls back to one made from its label;
        // the same goes for the others without a setToolTip call.
        actionRegrade->setText(QCoreApplication::translate("MainWindow", "&Grade again with the key"));
        actionRegrade->setToolTip(
            QCoreApplication::translate("MainWindow",
                                        "Grades the last batch again with the key table as it is now, "
                                        "from the answers read; the images are not read again."));
        actionExit->setText(QCoreApplication::translate("MainWindow", "E&xit"));
        // Where a platform defines no combination for quitting, the action simply has no shortcut.
        actionExit->setShortcut(QKeySequence::Quit);
        actionReport->setText(QCoreApplication::translate("MainWindow", "&Detailed Report"));
        actionShort_Report->setText(QCoreApplication::translate("MainWindow", "S&hort Report"));
        actionReview->setText(QCoreApplication::translate("MainWindow", "&Review..."));
        actionStatistics->setText(QCoreApplication::translate("MainWindow", "S&tatistics"));
        actionScanned_pages->setText(QCoreApplication::translate("MainWindow", "Scanned &pages"));
        actionContents->setText(QCoreApplication::translate("MainWindow", "&User Guide"));
        actionContents->setShortcut(QKeySequence::HelpContents);
        actionIndex->setText(QCoreApplication::translate("MainWindow", "&Support"));
        actionAbout->setText(QCoreApplication::translate("MainWindow", "&About"));
        actionRestore_defaults->setText(QCoreApplication::translate("MainWindow", "&Restore defaults"));
        // Can be seen because setupMenus turns tooltips on for the Settings menu; a QMenu does not
        // show them by default.
        actionRestore_defaults->setToolTip(
            QCoreApplication::translate("MainWindow",
                                        "Sets the sensitivities, report options, versions and "
                                        "quiz range back to their defaults; the key stays."));
        menuFile->setTitle(QCoreApplication::translate("MainWindow", "&File"));
        menuView->setTitle(QCoreApplication::translate("MainWindow", "&View"));
        menuSettings->setTitle(QCoreApplication::translate("MainWindow", "&Settings"));
        menuHelp->setTitle(QCoreApplication::translate("MainWindow", "&Help"));
    }

private:
    // Makes an action owned by the window, with its object name but still without text, which
    // retranslateUi adds. The name is the member's own name, so findChild can find the action by
    // it.
    static QAction* action(QMainWindow* window, const char* name)
    {
        auto* created = new QAction(window);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    }

    // Fills every action pointer of the class. A new action needs five things: a member, a line
    // here, its text in retranslateUi, a place in setupMenus and a connection in
    // MainWindow::connectActions. Without the line here, the later steps would use an unset
    // pointer.
    void setupActions(QMainWindow* MainWindow)
    {
        actionNew_exam = action(MainWindow, "actionNew_exam");
        actionOpen_exam = action(MainWindow, "actionOpen_exam");
        actionClose_exam = action(MainWindow, "actionClose_exam");
        actionScan_files = action(MainWindow, "actionScan_files");
        actionScan_key = action(MainWindow, "actionScan_key");
        actionPrint_blank_sheet = action(MainWindow, "actionPrint_blank_sheet");
        actionSave_blank_sheet = action(MainWindow, "actionSave_blank_sheet");
        actionOpen = action(MainWindow, "actionOpen");
        actionSave_answer = action(MainWindow, "actionSave_answer");
        actionSave_scan_result = action(MainWindow, "actionSave_scan_result");
        actionExport_responses = action(MainWindow, "actionExport_responses");
        actionOpen_class_list = action(MainWindow, "actionOpen_class_list");
        actionExport_grades = action(MainWindow, "actionExport_grades");
        actionSave_class_report = action(MainWindow, "actionSave_class_report");
        actionRegrade = action(MainWindow, "actionRegrade");
        actionExit = action(MainWindow, "actionExit");
        actionReport = action(MainWindow, "actionReport");
        actionShort_Report = action(MainWindow, "actionShort_Report");
        actionReview = action(MainWindow, "actionReview");
        actionStatistics = action(MainWindow, "actionStatistics");
        actionScanned_pages = action(MainWindow, "actionScanned_pages");
        actionContents = action(MainWindow, "actionContents");
        actionIndex = action(MainWindow, "actionIndex");
        actionAbout = action(MainWindow, "actionAbout");
        actionRestore_defaults = action(MainWindow, "actionRestore_defaults");
    }

    // The order of the addAction calls is the order on screen, both along the bar and within each
    // menu. Titles are still empty at this point.
    void setupMenus(QMainWindow* MainWindow)
    {
        menuBar = new QMenuBar(MainWindow);
        menuBar->setObjectName(QStringLiteral("menuBar"));
        // Keeps the bar inside the window even on platforms that have a shared menu bar, such as
        // macOS.
        menuBar->setNativeMenuBar(false);
        menuBar->setDefaultUp(false);

        menuFile = new QMenu(menuBar);
        menuFile->setObjectName(QStringLiteral("menuFile"));
        menuFile->setSeparatorsCollapsible(false); // so the leading separator shows
        // Needed for the File entries' explanations. The View and Help menus go without it, and
        // none of their actions is given a tooltip.
        menuFile->setToolTipsVisible(true);
        menuView = new QMenu(menuBar);
        menuView->setObjectName(QStringLiteral("menuView"));
        menuView->setTearOffEnabled(false);
        menuSettings = new QMenu(menuBar);
        menuSettings->setObjectName(QStringLiteral("menuSettings"));
        menuSettings->setToolTipsVisible(true);
        menuHelp = new QMenu(menuBar);
        menuHelp->setObjectName(QStringLiteral("menuHelp"));
        // Hands the bar to the window, which then owns it and, through it, the four menus.
        MainWindow->setMenuBar(menuBar);

        // A menu gets onto the bar by its menuAction, which carries the title; retranslateUi can
        // therefore still set the titles later.
        menuBar->addAction(menuFile->menuAction());
        menuBar->addAction(menuView->menuAction());
        menuBar->addAction(menuSettings->menuAction());
        menuBar->addAction(menuHelp->menuAction());

        menuFile->addSeparator();
        menuFile->addAction(actionNew_exam);
        menuFile->addAction(actionOpen_exam);
        // connectActions inserts the recent menu before this action, so the finished order is New,
        // Open, Open Recently Used, Close. Moving this line moves the recent menu too, and without
        // the action in the menu it would land at the very end.
        menuFile->addAction(actionClose_exam);
        menuFile->addAction(actionOpen_class_list);
        menuFile->addSeparator();
        // This group brings in what a batch needs: the sheets to scan, and the key by scan or from
        // a file, with saving it last.
        menuFile->addAction(actionScan_files);
        menuFile->addAction(actionScan_key);
        menuFile->addAction(actionOpen);
        menuFile->addAction(actionSave_answer);
        menuFile->addSeparator();
        // From here to Grade again, the entries work on results that have already been read.
        menuFile->addAction(actionSave_scan_result);
        menuFile->addAction(actionExport_responses);
        menuFile->addAction(actionExport_grades);
        menuFile->addAction(actionSave_class_report);
        menuFile->addAction(actionRegrade);
        menuFile->addSeparator();
        menuFile->addAction(actionPrint_blank_sheet);
        menuFile->addAction(actionSave_blank_sheet);
        menuFile->addSeparator();
        // Stays last, behind its own separator, away from the entries used during work.
        menuFile->addAction(actionExit);

        menuView->addAction(actionReport);
        menuView->addAction(actionShort_Report);
        menuView->addAction(actionReview);
        menuView->addAction(actionStatistics);
        menuView->addSeparator();
        menuView->addAction(actionScanned_pages);

        menuSettings->addAction(actionRestore_defaults);

        menuHelp->addAction(actionContents);
        menuHelp->addAction(actionIndex);
        menuHelp->addSeparator();
        menuHelp->addAction(actionAbout);
    }
};

namespace Ui {
// Adds nothing to its base; it offers the same record under the Ui namespace, while the MainWindow
// constructor creates Ui_MainWindow directly.
class MainWindow : public Ui_MainWindow
{};
} // namespace Ui
