#pragma once

#include <QMainWindow>

#include "panel/RecentFiles.h"

class Dialog;
class Form;
class FullView;
class QMenu;
class QProgressBar;
class ShortView;
class StatisticsView;
class UserGuideView;
class Ui_MainWindow;

// The program's one top-level window: menus, the scan panel, status and progress.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Throws the QString "modified" when the installed images are damaged, after
    // telling the user; the window must then not be shown.
    explicit MainWindow();
    ~MainWindow() override;

    Form* form = nullptr;
    Dialog* aboutDialog = nullptr;
    FullView* fullView = nullptr;
    ShortView* shortView = nullptr;
    StatisticsView* statisticsView = nullptr;
    QProgressBar* progressBar = nullptr;
    Ui_MainWindow* ui = nullptr;

public slots:
    void changeStatusText(QString text);
    void showPercentage(int current, int total);
    void openContents();
    void openIndex();
    // Asks whether to open the key file used last, when there is one.
    void offerLastKey();
    // Asks whether to open the exam worked on last, when there is one; true when it was
    // opened (its key is then in the table).
    bool offerLastExam();
    // The open exam's name in the title; the program's alone when none is open.
    void showExamInTitle(const QString& path);
    // Shows the statistics of the last batch, and keeps them current while open.
    void showStatistics();
    // File > Open Recently Used: opens the exam or key at path; one no longer there is taken off
    // the list, with a box saying so.
    void openRecent(const QString& path);

public:
    // The size the window opens at the first time: the key table with every column,
    // Score and Specific too, beside the panel; no larger than available, the screen's
    // room for windows.
    QSize openingSize(const QSize& available) const;
    // The exams and keys of File > Open Recently Used, newest first.
    const RecentFiles& recentFiles() const { return recent; }
    QMenu* recentMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files from the desktop: scans, PDFs and photos join the batch, an exam opens, a
    // key is loaded.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setupProgressBar();
    void connectActions();
    void loadSettings();
    void saveSettings();
    bool checkResourceImages();
    // Keeps the window on a screen that is there, whatever the settings said.
    void keepOnScreen();
    static bool isNearScreens(const QPoint& point);

    bool closeWhenScanEnds = false;
    UserGuideView* guideView = nullptr; // made when the guide is first opened
    // Opens the product's web page; says so when no browser could.
    void openProductPage();
    // Asks what to do with key edits not saved yet; true when the window may close.
    bool keyEditsSettled();
    void showDamagedFilesMessage();
    RecentFiles recent;
    void rememberRecent(const QString& path);
    void fillRecentMenu();
};
