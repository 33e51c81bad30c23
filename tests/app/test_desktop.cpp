// The window as a desktop program: the size it opens at, files dropped on it from a file
// manager, File > Open Recently Used, and the About box on a scaled screen.

#include "app/Dialog.h"
#include "app/DialogUi.h"
#include "app/MainWindow.h"
#include "exam/Exam.h"
#include "exam/ExamFile.h"
#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/PrivateSettings.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QtTest>
#include <QtWidgets>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {
QMimeData* urlsOf(const QStringList& files)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(file.contains("://") ? QUrl(file) : QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

// A drag entering the window and, when it was taken, dropped; true when it was taken.
bool dropOn(QWidget& window, const QStringList& files)
{
    std::unique_ptr<QMimeData> data(urlsOf(files));
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

void makeExam(const QString& path)
{
    QString error;
    QVERIFY2(ExamFile::open(path, ExamFile::Mode::Create, &error) != nullptr, qPrintable(error));
}

QStringList recentEntries(const MainWindow& window)
{
    QStringList names;
    for (const QAction* action : window.recentMenu->actions())
        names.append(action->text());
    return names;
}
} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

    testing::PrivateSettings privateSettings;
    QStringList boxes;

private slots:
    void initTestCase() { QVERIFY(privateSettings.use()); }

    void init()
    {
        boxes.clear();
        Prompts::setMessageAnswerer([this](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
    }

    void cleanup() { Prompts::setMessageAnswerer({}); }

    // First run, nothing stored: the window opens as large as the screen allows, and at
    // the size it asks for every column of the key table is in view.
    void keyTableColumnsShowAtTheOpeningSize()
    {
        MainWindow window;
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(window.size(), window.openingSize(screen));
        QCOMPARE(window.openingSize(QSize(700, 500)), QSize(700, 500));
        window.resize(window.openingSize(QSize(4000, 3000))); // the test's screen is small
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QTableWidget* table = window.form->ui->tableWidget;
        const QHeaderView* header = table->horizontalHeader();
        for (const int column : {6, 7}) // Score, Specific
            QVERIFY2(
                header->sectionViewportPosition(column) + header->sectionSize(column) <= table->viewport()->width(),
                qPrintable(QString("column %1 cut at a viewport of %2").arg(column).arg(table->viewport()->width())));
    }

    void dropsAreTakenOnlyAsLocalFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a local scan") << QStringList{"/tmp/a.png"} << true;
        QTest::newRow("a web address") << QStringList{"https://example.org/a.png"} << false;
        QTest::newRow("a local file with a web one") << QStringList{"/tmp/a.png", "https://example.org/b.png"} << false;
    }

    void dropsAreTakenOnlyAsLocalFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, taken);
        MainWindow window;
        std::unique_ptr<QMimeData> data(urlsOf(files));
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(&window, &enter);
        QCOMPARE(enter.isAccepted(), taken);
    }

    // Scans and a PDF's pages dropped together are one batch, read as Scan files reads them;
    // a file that is no sheet is named.
    void droppedScansJoinTheBatch()
    {
        QTemporaryDir dir;
        QVERIFY(cv::imwrite(dir.filePath("a.png").toStdString(), testing::filledSheet(7)));
        writeFileBytes(dir.filePath("stack.pdf"), testing::twoPagePdf());
        writeFileBytes(dir.filePath("notes.txt"), "not a sheet\n");
        MainWindow window;
        testing::useOwnKey(*window.form);
        QVERIFY(dropOn(window, {dir.filePath("a.png"), dir.filePath("stack.pdf"), dir.filePath("notes.txt")}));
        QTRY_VERIFY_WITH_TIMEOUT(window.form->shortReportList.size() == 3 && !window.form->isScanning(), 60000);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("notes.txt"), qPrintable(boxes[0]));
    }

    // An exam and a key dropped together: the exam opens and the key goes into its table.
    void droppedExamOpensAndKeyLoads()
    {
        QTemporaryDir dir;
        const QString examPath = dir.filePath("physics.exam");
        makeExam(examPath);
        const QString key = dir.filePath("physics.can");
        writeFileBytes(key, "1 C C C C C C 2 0\n");
        MainWindow window;
        QVERIFY(dropOn(window, {key, examPath}));
        QTRY_COMPARE(window.windowTitle(), QString("physics - Markvell"));
        QTRY_COMPARE(window.form->lastKeyFile, key);
        QCOMPARE(window.form->currentExam().path(), examPath);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    }

    void twoExamsDroppedAreRefused()
    {
        QTemporaryDir dir;
        makeExam(dir.filePath("a.exam"));
        makeExam(dir.filePath("b.exam"));
        MainWindow window;
        QVERIFY(dropOn(window, {dir.filePath("a.exam"), dir.filePath("b.exam")}));
        QTRY_COMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("one by one"), qPrintable(boxes[0]));
        QCOMPARE(window.windowTitle(), QString("Markvell"));
    }

    // Exams and keys opened come back newest first after a restart; one that is gone is
    // taken off the list with a box when chosen.
    void openRecentKeepsExamsAndKeys()
    {
        QTemporaryDir dir;
        const QString examPath = dir.filePath("chemistry.exam");
        makeExam(examPath);
        const QString key = dir.filePath("chemistry.can");
        writeFileBytes(key, "1 C C C C C C 2 0\n");
        {
            MainWindow window;
            QVERIFY(window.form->loadKeyFile(key));
            QVERIFY(window.form->openExamFile(examPath));
            QVERIFY(window.form->loadKeyFile(key)); // again: moved to the front, not listed twice
            QCOMPARE(recentEntries(window).mid(0, 2), (QStringList{"chemistry.can", "chemistry.exam"}));
            QVERIFY(window.close());
        }
        MainWindow again;
        QCOMPARE(recentEntries(again).mid(0, 2), (QStringList{"chemistry.can", "chemistry.exam"}));
        again.form->lastKeyFile.clear();
        again.recentMenu->actions().at(0)->trigger(); // the key
        QCOMPARE(again.form->lastKeyFile, key);

        QVERIFY(QFile::remove(examPath));
        again.recentMenu->actions().at(1)->trigger();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(QDir::toNativeSeparators(examPath)) && boxes[0].contains("taken off the list"),
                 qPrintable(boxes[0]));
        QCOMPARE(recentEntries(again).mid(0, 1), QStringList{"chemistry.can"});
        QVERIFY(!recentEntries(again).contains("chemistry.exam"));
    }

    void recentListKeepsTheNewestEight()
    {
        RecentFiles recent;
        for (int i = 0; i < RecentFiles::limit + 3; ++i)
            recent.add(QString("/exams/%1.exam").arg(i));
        recent.add("/exams/../exams/5.exam"); // the same file, named another way
        QCOMPARE(recent.paths().size(), RecentFiles::limit);
        QCOMPARE(recent.paths().first(), QString("/exams/5.exam"));
        QCOMPARE(recent.paths().at(1), QString("/exams/10.exam"));
        QVERIFY(!recent.paths().contains("/exams/2.exam"));
    }

    // Laid out, the About box grows with the screen's scale: the title and every line of
    // the text show whole.
    void aboutBoxShowsItsTextWhole()
    {
        Dialog about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        for (QLabel* label : {about.ui->labelTitle, about.ui->labelAbout, about.ui->labelBackground}) {
            const QSize needed = label->heightForWidth(label->width()) > 0
                ? QSize(label->width(), label->heightForWidth(label->width()))
                : label->sizeHint();
            QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
                     qPrintable(label->objectName()));
            QVERIFY(about.rect().contains(label->geometry().translated(label->parentWidget()->mapTo(&about, {0, 0}))));
        }
    }
};

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
