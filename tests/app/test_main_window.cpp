/*
 * Drives a whole MainWindow, with its panel, menus, status bar, statistics and guide, the way a
 * user does: by triggering actions, pressing keys, typing into controls and closing it. Dialogs
 * are replaced by answerers set through Prompts, whose lambdas refer to locals of the test, so the
 * tests take them out again at the end. What has to survive a restart is checked by closing one
 * window and building another on the same settings. Those settings are shared by all tests of the
 * run, so what one window stores is what the next finds.
 */
#include "app/MainWindow.h"
#include "app/MainWindowUi.h"
#include "app/UserGuideView.h"
#include "exam/Exam.h"
#include "panel/Form.h"
#include "panel/Prompts.h"
#include "pipeline/GradedSheet.h"
#include "product/ProductInfo.h"
#include "statisticsview/StatisticsView.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/PrivateSettings.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>
#include <QtWidgets>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {
// The width a picture of the document is shown at; -1 when it is not there.
qreal shownWidth(const QTextDocument* document, const QString& picture)
{
    // A picture in a text document is a character whose format is an image format, so the search
    // goes through the fragments of each block.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            // For a fragment of plain text the conversion gives an invalid format, which the next
            // line passes over.
            const QTextImageFormat format = piece.fragment().charFormat().toImageFormat();
            // Compared by its end, since the name may carry a folder, as in
            // docs/images/statistics-window.png.
            if (format.isValid() && format.name().endsWith(picture))
                return format.width();
        }
    return -1;
}
} // namespace

// Qt Test runs the slots in the order they are declared. The first one counts on settings nobody
// has written yet; a test that closes a window before it would break it.
class MainWindowTest : public QObject
{
    Q_OBJECT

    testing::PrivateSettings privateSettings;

private slots:
    // Has to come before the first window, which reads its size and position from the settings.
    void initTestCase() { QVERIFY(privateSettings.use()); }

    void windowSettingsFirstRunAndRoundTrip()
    {
        {
            // Nothing is stored yet, so the size follows from the screen and the position is the
            // fixed default. The window is not shown, which keeps a window manager from moving or
            // resizing it.
            MainWindow window;
            QCOMPARE(window.size(), window.openingSize(QGuiApplication::primaryScreen()->availableGeometry().size()));
            QCOMPARE(window.pos(), QPoint(100, 200));
            window.resize(1000, 720);
            window.move(40, 60);
            // Closing is what writes the settings; a hidden window gets its close event too.
            QVERIFY(window.close());
        }
        // Read directly, not through a second window, so the names of the entries are pinned as
        // well: renaming one would lose what users have stored.
        QSettings settings("Markvell", "Tesselwick");
        QCOMPARE(settings.value("Config/Window size").toSize(), QSize(1000, 720));
        QCOMPARE(settings.value("Config/Window position").toPoint(), QPoint(40, 60));
        QCOMPARE(settings.value("Config/Version").toString(), QString("1.10"));

        // Built after the first window is gone, this one stands for the program started again.
        MainWindow again;
        QCOMPARE(again.size(), QSize(1000, 720));
        QCOMPARE(again.pos(), QPoint(40, 60));
    }

    // The panel's settings come back after a restart, and the key used last is offered.
    void panelSettingsAndLastKeySurviveARestart()
    {
        QTemporaryDir dir;
        const QString key = dir.filePath("exam.can");
        // Question 1 with C in all six letter columns. The sample key has A in the first of them,
        // so cell (0, 0) tells which key the table holds.
        writeFileBytes(key, "1 C C C C C C 2 0\n");
        QStringList asked;
        // Open accepts the offer of the last key. The texts are collected to count how often it
        // was made.
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            asked << box.text();
            return int(QMessageBox::Open);
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return key; });
        {
            // The block ends this window before the next is built, as a restart would.
            MainWindow window;
            window.form->ui->doubleSpinBox_Answer->setValue(0.66);
            window.form->ui->spinBox_testEnd->setValue(40);
            window.form->ui->checkBox_C->setChecked(false);
            window.form->ui->lineEdit_Subject->setText("Physics 3b");
            window.form->loadKeyFromFile();
            QVERIFY(window.close());
        }
        MainWindow again;
        QCOMPARE(again.form->answerSens, 0.66);
        QCOMPARE(again.form->testEnd, 40);
        QVERIFY(!again.form->ui->checkBox_C->isChecked());
        QCOMPARE(again.form->ui->lineEdit_Subject->text(), QString("Physics 3b"));
        QCOMPARE(again.form->ui->tableWidget->item(0, 0)->text(), QString("A")); // not yet
        // Building the window only restores the settings. The key comes with this separate call,
        // which asks first.
        again.offerLastKey();
        // One box in all: neither loading the key nor closing the first window asked anything.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].contains(key));
        QCOMPARE(again.form->ui->tableWidget->item(0, 0)->text(), QString("C"));

        // Settings > Restore defaults: the settings go back, the key stays.
        again.ui->actionRestore_defaults->trigger();
        // These values differ from the 0.66 and 40 restored above, so the action must have changed
        // them.
        QCOMPARE(again.form->answerSens, 0.8);
        QCOMPARE(again.form->testEnd, SheetLayout::questionCount);
        QVERIFY(again.form->ui->checkBox_C->isChecked());
        QCOMPARE(again.form->ui->tableWidget->item(0, 0)->text(), QString("C"));

        // A key file gone since is not offered.
        QVERIFY(QFile::remove(key));
        again.offerLastKey();
        // Still the one question from before: the file is looked for first, and no box is shown
        // when it is gone.
        QCOMPARE(asked.size(), 1);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        // Takes the panel's stored group out, so that the windows of later tests do not start from
        // it.
        QSettings("Markvell", "Tesselwick").remove("Panel");
    }

    // Key edits not saved are not lost by closing: the window asks, and stays open when
    // the save is cancelled or the question is.
    void unsavedKeyEditsAreOfferedForSaving()
    {
        QTemporaryDir dir;
        MainWindow window;
        window.show();
        QVERIFY(!window.form->hasUnsavedKeyEdits());
        // Row 3 is question 4 and column 1 its second letter, hence the E in "4 A E C D E A 1 0"
        // below.
        window.form->ui->tableWidget->item(3, 1)->setText("E");
        QVERIFY(window.form->hasUnsavedKeyEdits());
        // The answerers read answer and path by reference, so setting either one changes what the
        // next box or dialog returns.
        int answer = QMessageBox::Cancel;
        int asked = 0;
        // Only the question about the unsaved key gets the chosen answer; other boxes, such as the
        // note after saving, are just confirmed.
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            ++asked;
            return box.text().contains("not saved") ? answer : int(QMessageBox::Ok);
        });
        QString path; // the save dialog's answer; empty: cancelled
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return path; });
        // Cancel at the question itself: the window stays and the edits stay unsaved.
        QVERIFY(!window.close());
        answer = QMessageBox::Save;
        QVERIFY(!window.close()); // the save dialog was cancelled
        // Given without a suffix; the file read back is edited.can, so saving adds it.
        path = dir.filePath("edited");
        QVERIFY(window.close());
        // Only the row typed in: the others still hold the sample key, which the save says.
        QCOMPARE(readFileBytes(dir.filePath("edited.can")), QByteArray("4 A E C D E A 1 0\n"));
        // Three closes ask one question each: cancelled, saved without a name, saved as edited.
        // The fourth box is the note that the other rows still hold the sample key.
        QCOMPARE(asked, 4);

        MainWindow other;
        other.show();
        other.form->ui->tableWidget->item(3, 1)->setText("E");
        // Discard closes without saving, so no file dialog is involved.
        answer = QMessageBox::Discard;
        QVERIFY(other.close());

        // A key opened from a file is saved back to that file, with no name asked for.
        MainWindow opened;
        opened.show();
        const QString key = dir.filePath("opened.can");
        // Every letter is B, so the E typed into row 0, column 1 shows as the second letter in the
        // saved line.
        writeFileBytes(key, "1 B B B B B B 1 0\n");
        QVERIFY(opened.form->loadKeyFile(key));
        opened.form->ui->tableWidget->item(0, 1)->setText("E");
        answer = QMessageBox::Save;
        // A trap: if the save asked for a name after all, the key would land in asked.can, which
        // is checked for below.
        path = dir.filePath("asked");
        QVERIFY(opened.close());
        // Only the start is compared: the first line is the row edited here, whatever rows the
        // file may have after it.
        QVERIFY2(readFileBytes(key).startsWith("1 B E B B B B 1 0\n"), readFileBytes(key).constData());
        QVERIFY(!QFile::exists(dir.filePath("asked.can")));
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
    }

    // Tab leaves the key table for the next control instead of walking its cells; Ctrl+R
    // is Start scan.
    void keyboardLeavesTheKeyTable()
    {
        MainWindow window;
        window.show();
        // Keyboard focus needs a window that is on the screen; without the wait, setFocus could
        // come too early.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableWidget* table = window.form->ui->tableWidget;
        table->setFocus();
        table->setCurrentCell(0, 0);
        QTRY_VERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        // The current cell has not moved either. A table that handled Tab itself would have gone
        // on to column 1.
        QCOMPARE(table->currentColumn(), 0);
        QCOMPARE(window.form->ui->pushButton_Scan->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    }

    // Every control of the panel can be reached with Tab, page by page of its tabs.
    void everyControlIsReachedByTab()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTabWidget* tabs = window.form->ui->tabWidget;
        // Collected over all pages, since a control outside the tabs may be reached during any of
        // them.
        QSet<QWidget*> reached;
        QStringList missing;
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            // Each page starts from the same control, so the walk does not depend on where the
            // page before it ended.
            window.form->ui->tableWidget->setFocus();
            QTRY_VERIFY(window.form->ui->tableWidget->hasFocus());
            // An upper bound for one round, not a count of controls. If the panel ever has more
            // stops than this, the ones left over are reported as missing and the bound has to
            // grow.
            for (int step = 0; step < 80; ++step) {
                // Noted before the key is pressed, so the starting control counts too.
                reached.insert(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            for (QWidget* control : tabs->widget(page)->findChildren<QWidget*>()) {
                // Labels, frames and other containers are left out: they are not expected to take
                // the focus.
                const bool interactive = qobject_cast<QAbstractButton*>(control) ||
                    qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QLineEdit*>(control) ||
                    qobject_cast<QComboBox*>(control);
                // Controls that are hidden or disabled cannot be reached and are not asked for.
                // The line edit inside a spin box is skipped as well, because the spin box stands
                // for it.
                if (interactive && control->isVisibleTo(window.form) && control->isEnabled() &&
                    !reached.contains(control) &&
                    !(qobject_cast<QLineEdit*>(control) && control->parent() &&
                      qobject_cast<QAbstractSpinBox*>(control->parent())))
                    missing.append(control->objectName());
            }
        }
        // Looked up from the form by name, whether or not they lie on a page of the tabs. A name
        // that no longer exists gives null and is reported as well.
        for (const char* name : {"pushButton_Scan", "pushButton_Lumenfold", "pushButton_Exit", "tableWidget"})
            if (!reached.contains(window.form->findChild<QWidget*>(name)))
                missing.append(name);
        // Checked once at the end, so a failure lists all missing controls together.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // A position saved off every screen (a damaged or foreign settings file) would open
    // the window where nobody can reach it.
    void offScreenPositionIsBroughtBack()
    {
        {
            QSettings settings("Markvell", "Tesselwick");
            // The smallest int is written as a difference because 2147483648 does not fit an int
            // before the minus sign is applied. Both coordinates are at the limits of the type, so
            // arithmetic on them can overflow.
            settings.setValue("Config/Window position", QPoint(-2147483647 - 1, 2147483647));
            settings.setValue("Config/Window size", QSize(600, 400));
        }
        MainWindow window;
        // A strip where the title bar is. It is enough that some of it lies on a screen, for then
        // the window can be dragged.
        const QRect titleBar(window.pos(), QSize(200, 30));
        bool onAScreen = false;
        for (const QScreen* screen : QGuiApplication::screens())
            onAScreen = onAScreen || screen->availableGeometry().intersects(titleBar);
        QVERIFY2(onAScreen, qPrintable(QString("%1,%2").arg(window.pos().x()).arg(window.pos().y())));
        // Closing stores the position again, so the extreme one does not stay behind for later
        // tests.
        QVERIFY(window.close());
    }

    // Closing the window during a scan asks; stopping ends after the current sheet, keeps
    // what was graded, and then the window closes.
    void closingDuringAScanStopsIt()
    {
        // Declared before the window, so the folder is removed only after the window is gone.
        QTemporaryDir dir;
        for (const char* name : {"a.png", "b.png", "c.png"})
            QVERIFY(cv::imwrite(dir.filePath(name).toStdString(), testing::filledSheet(5)));
        MainWindow window;
        window.show();
        // This puts a typed key into the table, which is why closing leads to a second question
        // once the scan has stopped.
        testing::useOwnKey(*window.form);
        QStringList asked;
        // Yes stops the scan; the second question gets Discard, since Yes is no answer to it.
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            asked.append(box.text());
            // The key was typed, not saved: it is let go.
            return int(box.text().contains("not saved") ? QMessageBox::Discard : QMessageBox::Yes);
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.path(); });
        // Closed as the first sheet is taken in, while the next is read.
        bool closed = false;
        // The counter moves while the scan is under way, which gives a fixed moment to close at,
        // whatever the speed of the machine.
        connect(window.form, &Form::fileCounterChanged, &window, [&] {
            if (!closed && window.form->isScanning()) {
                // Set before close() is called: the counter may change again while the question is
                // handled or the scan runs down, and the window must not be closed a second time
                // from here.
                closed = true;
                window.close();
            }
        });
        window.form->startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isScanning(), 60000);
        // The window does not go at the moment of the answer but after the scan has ended, so this
        // is waited for separately.
        QTRY_VERIFY(!window.isVisible());
        // Removed ahead of the comparisons, since a failed one leaves the test and the locals
        // these answerers refer to.
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(asked.size(), 2); // then, as the window closes, the key typed
        QVERIFY2(asked.first().startsWith("A scan is running. Stop it"), qPrintable(asked.first()));
        QVERIFY2(asked.last().contains("not saved"), qPrintable(asked.last()));
        // One sheet of three: a.png was already taken in and is kept; b.png, being read at the
        // time, is not counted and leaves no scanned picture.
        QCOMPARE(window.form->shortReportList.size(), 1);
        QVERIFY(QFileInfo::exists(dir.filePath("a_scanned.png")));
        QVERIFY(!QFileInfo::exists(dir.filePath("b_scanned.png")));
    }

    void showPercentage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("quarter") << 3 << 12 << 25;
        // 2 of 3 is 66.67 percent and shows as 66: the fraction is cut off, not rounded, so 100
        // appears only when all are done.
        QTest::newRow("truncated") << 2 << 3 << 66;
        QTest::newRow("start") << 0 << 10 << 0;
        QTest::newRow("all") << 12 << 12 << 100;
        // A total of 0, as before the number of files is known, must give 0 and not a division by
        // zero.
        QTest::newRow("no total") << 1 << 0 << 0;
    }

    void showPercentage()
    {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(int, percent);
        MainWindow window;
        window.showPercentage(current, total);
        QCOMPARE(window.progressBar->value(), percent);
        QCOMPARE(window.progressBar->alignment(), Qt::AlignCenter);
    }

    void statusTextFollowsThePanel()
    {
        MainWindow window;
        QCOMPARE(window.statusBar()->currentMessage(), QString("Ready"));
        // The panel's signals are emitted by hand, so the connections to the status bar are tested
        // without a scan.
        emit window.form->fileNameChanged("3/12 sheet03.jpg");
        QCOMPARE(window.statusBar()->currentMessage(), QString("3/12 sheet03.jpg"));
        emit window.form->fileCounterChanged(2, 3);
        QCOMPARE(window.progressBar->value(), 66);
    }

    // The longest texts the panel puts in the status bar fit beside the progress bar at
    // the window's first size: a status cut off says nothing.
    void longStatusTextsFitTheDefaultWindow()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The width left for a message: the bar less the progress bar, less 24 pixels for margins
        // and gaps.
        const int room = window.statusBar()->width() - window.progressBar->width() - 24;
        const QFontMetrics metrics(window.statusBar()->font());
        // The texts are written out here and not taken from the panel, so a longer message added
        // there has to be added here too.
        for (const QString& text :
             {QStringLiteral("Grading the decided sheets again: 28/30 05-light-pencil-erased.jpg"),
              QStringLiteral("120 sheets graded again with the key; 37 grades changed."),
              QStringLiteral("Key: questions 1-40, 42-87 loaded from physics-3b-final.can"),
              QStringLiteral("Exam physics-3b-term-2.exam opened: 124 sheets"),
              QStringLiteral("Scan stopped after 117 of 240 sheets. Ready")})
            QVERIFY2(
                metrics.horizontalAdvance(text) <= room,
                qPrintable(QStringLiteral("%1: %2 of %3 px").arg(text).arg(metrics.horizontalAdvance(text)).arg(room)));
    }

    void menusAndTitle()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QString("Markvell"));
        QCOMPARE(window.centralWidget(), static_cast<QWidget*>(window.form));
        const QList<QAction*> file = window.ui->menuFile->actions();
        QStringList texts;
        // Mnemonics are dropped and separators written as "|", so the comparison pins wording,
        // order and grouping but not the choice of letters.
        for (QAction* action : file)
            texts << (action->isSeparator() ? QString("|") : QString(action->text()).remove('&'));
        QCOMPARE(texts,
                 QStringList({"|",
                              "New exam...",
                              "Open exam...",
                              "Open Recently Used",
                              "Close exam",
                              "Open class list...",
                              "|",
                              "Scan files...",
                              "Scan key...",
                              "Open key ...",
                              "Save key ...",
                              "|",
                              "Save scan result",
                              "Export responses...",
                              "Export grades...",
                              "Save class report...",
                              "Grade again with the key",
                              "|",
                              "Print blank sheet...",
                              "Save blank sheet as PDF...",
                              "|",
                              "Exit"}));
        // The menu begins with a separator. Qt hides a leading separator while separators are
        // collapsible, so this must stay off for it to show.
        QVERIFY(!window.ui->menuFile->separatorsCollapsible());
        QVERIFY(!window.ui->menuBar->isNativeMenuBar());
        QCOMPARE(window.ui->menuBar->actions().size(), 4);

        // Every menu and entry has its own mnemonic; the usual keys do the usual things.
        for (QAction* menu : window.ui->menuBar->actions()) {
            // Begun anew for each menu: a letter may serve in File and again in Help, but not
            // twice in one menu.
            QSet<QChar> used;
            for (QAction* action : menu->menu()->actions()) {
                if (action->isSeparator())
                    continue;
                // The letter after the ampersand is the mnemonic, compared in lower case because
                // Alt and a letter do not tell case apart.
                const int amp = action->text().indexOf('&');
                QVERIFY2(amp >= 0, qPrintable(action->text()));
                const QChar key = action->text().at(amp + 1).toLower();
                QVERIFY2(!used.contains(key), qPrintable(action->text()));
                used.insert(key);
            }
            QVERIFY2(menu->text().contains('&'), qPrintable(menu->text()));
        }
        // Compared with Qt's standard keys, not with fixed combinations, because these differ from
        // one platform to another.
        QCOMPARE(window.ui->actionOpen->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(window.ui->actionSave_answer->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(window.ui->actionExit->shortcut(), QKeySequence(QKeySequence::Quit));
        QCOMPARE(window.ui->actionContents->shortcut(), QKeySequence(QKeySequence::HelpContents));
    }

    // View > Statistics shows the panel's last batch and follows it while open.
    void statisticsWindowFollowsTheBatch()
    {
        QTemporaryDir dir; // outlives the window, which holds the exam's lock in it
        MainWindow window;
        window.ui->actionStatistics->trigger();
        QVERIFY(window.statisticsView->isVisible());
        // No batch has been shown yet, so there is no version.
        QCOMPARE(window.statisticsView->shownVersion(), QString());

        // Two sheets of version B, kept in an exam that the panel opens.
        {
            // The exam is made and let go within this block. Its lock must be free before the
            // panel opens the same file.
            QString error;
            std::unique_ptr<Exam> exam = Exam::open(dir.filePath("class.exam"), ExamFile::Mode::Create, &error);
            QVERIFY(exam);
            ExamSettings settings;
            // The batch covers question 1 alone, which matches the single answer given to the
            // sheet below.
            settings.lastQuestion = 1;
            QVERIFY(exam->startBatch(settings, &error));
            GradedSheet sheet;
            sheet.path = dir.filePath("first.png");
            sheet.read = true;
            sheet.version = "B";
            sheet.code = "12345678";
            sheet.answers = {{1, "C", 0, 0}};
            QVERIFY(exam->addSheet(sheet, &error));
            // The same sheet again: an equal path and code do not keep it from being added, so the
            // batch has two.
            QVERIFY(exam->addSheet(sheet, &error));
        }
        QVERIFY(window.form->openExamFile(dir.filePath("class.exam")));
        // Opening can start work on the sheets that isScanning reports, so the statistics are
        // looked at only when it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!window.form->isScanning(), 60000);
        // The statistics window was opened before the exam and not touched since, so it has
        // followed the panel by itself.
        QCOMPARE(window.statisticsView->shownVersion(), QString("B"));
        QVERIFY(window.windowTitle().startsWith("class - "));
    }

    // Help > Support opens the product's page. When no browser opens it, a box says so with
    // the address to copy, and nothing about the sheet: that is "Get Sheet >>"'s.
    void helpSupportOpensTheProductPage_data()
    {
        using Opener = testing::FakeDesktop::Opener;
        // Passed as an int, which Qt Test can store as it is, and turned back into the enum in the
        // test.
        QTest::addColumn<int>("opener");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a browser opens") << int(Opener::OpensPage) << true;
        QTest::newRow("xdg-open finds no browser") << int(Opener::FindsNoBrowser) << false;
        QTest::newRow("no xdg-open") << int(Opener::None) << false;
    }
    void helpSupportOpensTheProductPage()
    {
        QFETCH(int, opener);
        QFETCH(bool, opened);
        // Has to be in place before the action is triggered, and stay until the address has been
        // looked for.
        testing::FakeDesktop desktop{testing::FakeDesktop::Opener(opener)};
        QVERIFY(desktop.isReady());
        QStringList texts;
        QStringList buttons;
        // Clicks the button itself, as a user would, because copying is the button's work and not
        // a result of the value returned.
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            texts << box.text();
            for (QAbstractButton* button : box.buttons())
                buttons << button->text();
            for (QAbstractButton* button : box.buttons())
                if (button->text() == "Copy address")
                    button->click();
            return 0;
        });
        // Emptied first, so an address left by an earlier row or program cannot pass for a copied
        // one.
        QGuiApplication::clipboard()->clear();
        MainWindow window;
        window.ui->actionIndex->trigger();
        // The opener runs as a process under the application object. With none left, its success
        // or failure is known.
        QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
        // Lets events still queued be delivered, such as those that bring up the box, before the
        // answerer is taken out.
        QCoreApplication::processEvents();
        Prompts::setMessageAnswerer({});

        QCOMPARE(readFileBytes(desktop.openedFile()), opened ? (productPageUrl() + "\n").toUtf8() : QByteArray());
        // One box for a failure and none for a success: the two must not appear together.
        QCOMPARE(texts.size(), opened ? 0 : 1);
        if (opened)
            return;
        QVERIFY2(texts[0].contains("No web browser could be opened for Markvell's support page."),
                 qPrintable(texts[0]));
        QVERIFY2(texts[0].contains(productPageUrl()), qPrintable(texts[0]));
        // The order of buttons in a box depends on the platform's style, so they are compared
        // sorted.
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Close", "Copy address"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), productPageUrl());
    }

    // Help > User Guide opens the guide beside the program, in the program: the commands
    // as an installation has them on the PATH, and every picture within the view's width,
    // none stretched beyond its own.
    void userGuideOpensInTheProgram()
    {
        // The guide must not need a browser. This one would open a page if asked and record it,
        // which is checked at the end.
        testing::FakeDesktop desktop(testing::FakeDesktop::Opener::OpensPage);
        QVERIFY(desktop.isReady());
        // Looked for from the folder of the running test, so the build has to have written the
        // guide before this test runs.
        const QString guide = UserGuideView::installedGuide(QCoreApplication::applicationDirPath());
        QVERIFY2(!guide.isEmpty(), "the build writes doc/manual.md beside the programs");
        MainWindow window;
        window.ui->actionContents->trigger();
        auto* view = window.findChild<UserGuideView*>("UserGuideView");
        QVERIFY(view && view->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(view));
        auto* browser = view->findChild<QTextBrowser*>("guideBrowser");
        const QString text = browser->toPlainText();
        // One text that must be in the guide as shown, and next one that must not be: the view
        // does not simply print the file with all its parts.
        QVERIFY(text.contains("Reviewing doubtful readings"));
        QVERIFY(!text.contains("Measuring: markvell-bench"));
        QVERIFY2(!text.contains("build/"), qPrintable(text.mid(text.indexOf("build/") - 80, 160)));
        for (const char* command :
             {"markvell-sheet blank --exam", "markvell-sheet photo --in", "markvell-batch scans/ --key exam.can"})
            QVERIFY2(text.contains(command), command);
        QVERIFY(QFileInfo::exists(QFileInfo(guide).dir().filePath("docs/images/statistics-window.png")));

        // The statistics window's picture is 1100 pixels wide: scaled down to the room there
        // is, and shown at its own width when there is more.
        const QSize opened = view->size();
        // The size it opens at, a narrow one and a wide one. At 1500 the picture has to be 1100
        // wide; at 480 it has to fill more than nine tenths of the viewport and stay below its
        // full width.
        for (const QSize size : {opened, QSize(480, 600), QSize(1500, 900)}) {
            view->resize(size);
            // The limit lies well above the picture's 1100 pixels, which leaves room for margins
            // and a scroll bar.
            const bool roomy = size.width() > 1300;
            // A lambda, so that each try measures again: the pictures may be fitted some time
            // after the resize. A picture not found gives -1 and fails both conditions.
            const auto fitted = [&] {
                const qreal shown = shownWidth(browser->document(), "statistics-window.png");
                const int room = browser->viewport()->width();
                return (roomy ? shown == 1100 : shown > 0.9 * room && shown < room) &&
                    browser->horizontalScrollBar()->maximum() == 0;
            };
            QTRY_VERIFY2(fitted(),
                         qPrintable(QString("%1 wide in a view %2 wide")
                                        .arg(shownWidth(browser->document(), "statistics-window.png"))
                                        .arg(browser->viewport()->width())));
            // Beyond the picture, nothing else in the document, such as a long command or a table,
            // may be wider than the view.
            QVERIFY(browser->document()->size().width() <= browser->viewport()->width());
        }
        QVERIFY(readFileBytes(desktop.openedFile()).isEmpty()); // no browser was needed
    }

    void exitButtonClosesAndSaves()
    {
        // Takes out the size stored by earlier tests, so the 1000 by 700 found at the end can only
        // come from this window.
        QSettings("Markvell", "Tesselwick").remove("Config");
        MainWindow window;
        window.show();
        window.resize(1000, 700);
        // The button sits in the panel, yet it has to close the whole window, and by the way that
        // saves the settings.
        QTest::mouseClick(window.findChild<QPushButton*>("pushButton_Exit"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(QSettings("Markvell", "Tesselwick").value("Config/Window size").toSize(), QSize(1000, 700));
    }
};

// This form of the macro creates a QApplication, which the widgets need before the first window is
// built.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
