// "Start scan" over a directory: which files it reads and in which order, what it tells
// the status bar and the progress bar, which copies it writes, and how it ends.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "pipeline/Corrections.h"
#include "simulation/RandomTruth.h"
#include "simulation/StudentFill.h"
#include "tests/support/HeicFiles.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

using namespace markvell;

namespace {
// Renders the sheet on the first call and hands out the same image afterwards, since many tests
// write it to disk. The reference is const because a change would reach the tests that run later.
// The call inside is qualified with testing:: and so means the fixture of the same name, not this
// function.
const cv::Mat& filledSheet()
{
    static cv::Mat sheet;
    if (sheet.empty()) {
        sheet = testing::filledSheet(randomTruth(3), 150, FillOptions().seed);
    }
    return sheet;
}

// What a message box showed, copied while it was being answered. The state of the tabs has to be
// taken at that moment, because the scan enables them again before it returns.
struct Box
{
    QMessageBox::Icon icon;
    QString text;
    bool tabsEnabled;
};

// Answers every box and directory dialog, recording what was asked.
struct Answers
{
    // Left empty, it answers the directory dialog as a cancel.
    QString directory;
    QList<Box> boxes;
    QStringList captions;
    // Runs once, while the next box is being answered, so that a test can act in the middle of a
    // scan.
    std::function<void()> duringBox;

    // The answerers keep a pointer to this object and a reference to the form. Declare it after
    // the form, so that it is destroyed first, and do not copy or move it.
    explicit Answers(Form& form)
    {
        Prompts::setMessageAnswerer([this, &form](QMessageBox& box) {
            // Recorded before duringBox runs, so a box raised from inside that callback is listed
            // after the one that was open.
            boxes.append({box.icon(), box.text(), form.ui->tabWidget->isEnabled()});
            if (duringBox) {
                // The callback is taken out and cleared before it is called. It may raise another
                // box, which enters this same answerer again and would otherwise run the callback
                // a second time.
                auto once = std::move(duringBox);
                duringBox = nullptr;
                once();
            }
            return int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer([this](const Prompts::FileRequest& request) {
            captions.append(request.caption);
            // A request for anything but a directory gets an empty name.
            return request.kind == Prompts::FileDialogKind::Directory ? directory : QString();
        });
    }
    ~Answers()
    {
        // The answerers are set globally and point into this object, so they have to go before it
        // does.
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
    }
};

// The first argument of each emission, in the order they were sent.
QStringList texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& arguments : spy)
        list.append(arguments.at(0).toString());
    return list;
}

// The first two arguments of each emission: the sheet reached and the number of sheets.
QList<QPair<int, int>> counters(const QSignalSpy& spy)
{
    QList<QPair<int, int>> list;
    for (const QList<QVariant>& arguments : spy)
        list.append({arguments.at(0).toInt(), arguments.at(1).toInt()});
    return list;
}

// The extension in the path selects the image format. A failed check returns from this helper
// only: it marks the test as failed, but the caller's next lines still run.
void writeImage(const QString& path, const cv::Mat& image)
{
    QVERIFY(cv::imwrite(path.toStdString(), image));
}
} // namespace

class BatchScanTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheDirectoryInNameOrder()
    {
        QTemporaryDir dir;
        writeImage(dir.filePath("a.jpg"), filledSheet());
        writeImage(dir.filePath("B.PNG"), cv::Mat(100, 100, CV_8UC3, cv::Scalar(255, 255, 255)));
        writeImage(dir.filePath("c.png"), filledSheet());
        // A camera's .jpeg is read as a .jpg is (a phone's .heic below).
        writeImage(dir.filePath("d.jpeg"), filledSheet());
        // Not sheet images to this program.
        writeImage(dir.filePath("e.bmp"), cv::Mat(10, 10, CV_8UC3));
        writeImage(dir.filePath(".hidden.png"), cv::Mat(10, 10, CV_8UC3));
        QVERIFY(QDir(dir.path()).mkdir("folder.png"));

        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        QSignalSpy names(&form, &Form::fileNameChanged);
        QSignalSpy progress(&form, &Form::fileCounterChanged);
        QSignalSpy reports(&form, &Form::reportReady);

        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(answers.captions, QStringList{"File Directory"});
        QCOMPARE(texts(names), (QStringList{"1/4 a.jpg", "2/4 B.PNG", "3/4 c.png", "4/4 d.jpeg", "Ready"}));
        QCOMPARE(counters(progress), (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {0, 10}}));
        QCOMPARE(form.workDir, dir.path());

        // The small picture was refused with its warning, told once the scan ended.
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.boxes[0].text, "Too small picture ..." + dir.filePath("B.PNG"));
        QVERIFY(answers.boxes[0].tabsEnabled);
        QVERIFY(form.ui->tabWidget->isEnabled());

        const QStringList copies = {dir.filePath("a_scanned.jpg"), dir.filePath("B_scanned.PNG"),
                                    dir.filePath("c_scanned.png"), dir.filePath("d_scanned.jpg")};
        QCOMPARE(form.scannedFileList, copies);
        for (const QString& copy : copies)
            QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));
        // A sheet that was read is written in the frame; the refused one as decoded.
        QCOMPARE(cv::imread(copies[0].toStdString()).size(), cv::Size(1653, 2338));
        QCOMPARE(cv::imread(copies[1].toStdString()).size(), cv::Size(100, 100));
        QVERIFY(form.sheetImage.empty());

        // Again: the copies are passed over, and the count is of the sheets read.
        names.clear();
        progress.clear();
        answers.boxes.clear();
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(texts(names), (QStringList{"1/4 a.jpg", "2/4 B.PNG", "3/4 c.png", "4/4 d.jpeg", "Ready"}));
        QCOMPARE(counters(progress), (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {0, 10}}));
        QCOMPARE(form.scannedFileList, copies);
        QCOMPARE(answers.boxes.size(), 1);
    }

    // A folder of a phone's photos, HEIC and HEIF and nothing else, is read and graded
    // like a folder of JPEGs: no note sends the user to File > Scan files.
    void phonePhotosAreGraded()
    {
        QTemporaryDir dir;
        const SheetTruth first = randomTruth(3);
        const SheetTruth second = randomTruth(4);
        const testing::Scanner phone{150, 150, 0, 0.6};
        const QByteArray heic = testing::heicOf(testing::scannedPage(filledSheet(), phone, 3));
        QVERIFY2(!heic.isEmpty(), "libheif has no HEVC encoder here");
        writeFileBytes(dir.filePath("IMG_0001.HEIC"), heic);
        writeFileBytes(dir.filePath("IMG_0002.heif"),
                       testing::heicOf(testing::scannedPage(testing::filledSheet(second, 150, 4), phone, 4)));

        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        QSignalSpy names(&form, &Form::fileNameChanged);
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(texts(names), (QStringList{"1/2 IMG_0001.HEIC", "2/2 IMG_0002.heif", "Ready"}));
        QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.boxes.value(0).text));
        QCOMPARE(form.shortReportList.size(), 2);
        for (int i : {0, 1}) {
            const SheetTruth& truth = i == 0 ? first : second;
            QVERIFY2(form.shortReportList[i].startsWith(truth.code + " " + truth.version + " "),
                     qPrintable(form.shortReportList[i]));
        }
        // The copies are JPEGs, named as those of a camera's .jpeg are.
        QCOMPARE(form.scannedFileList,
                 (QStringList{dir.filePath("IMG_0001_scanned.jpg"), dir.filePath("IMG_0002_scanned.jpg")}));
    }

    // Stop, shown only while a scan runs, or Escape ends the scan after the current sheet:
    // what was read is kept, in the reports and as copies, and the status says so.
    void stopEndsTheScanAfterTheCurrentSheet_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Stop button") << false;
        QTest::newRow("Escape") << true;
    }
    void stopEndsTheScanAfterTheCurrentSheet()
    {
        QFETCH(bool, escape);
        QTemporaryDir dir;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            writeImage(dir.filePath(name), filledSheet());
        Form form;
        form.scanJobs = 2; // sheets are read ahead, and let go when the scan stops
        testing::useOwnKey(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Answers answers(form);
        answers.directory = dir.path();
        QPushButton* stop = form.ui->pushButton_Stop;
        QVERIFY(!stop->isVisible());
        bool shownWhileScanning = false;
        QSignalSpy names(&form, &Form::fileNameChanged);
        connect(&form, &Form::fileNameChanged, &form, [&](const QString& text) {
            if (text != "1/3 a.jpg")
                return;
            shownWhileScanning = stop->isVisible() && !form.ui->pushButton_Scan->isEnabled();
            if (escape)
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                QTest::mouseClick(stop, Qt::LeftButton);
        });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QVERIFY(shownWhileScanning);
        QVERIFY(!stop->isVisible());
        QVERIFY(form.ui->pushButton_Scan->isEnabled());
        QCOMPARE(form.shortReportList.size(), 1);
        QCOMPARE(form.scannedFileList, QStringList{dir.filePath("a_scanned.jpg")});
        QVERIFY(QFileInfo::exists(dir.filePath("a_scanned.jpg")));
        QVERIFY(!QFileInfo::exists(dir.filePath("b_scanned.jpg")));
        QVERIFY2(texts(names).contains("Scan stopped after 1 of 3 sheets. Ready"), qPrintable(texts(names).join('|')));
        // Outside a scan, Escape stops nothing and Stop is not there.
        form.stopScan();
        QVERIFY(!stop->isVisible());
    }

    void undecodableFileIsCountedButNotWritten()
    {
        QTemporaryDir dir;
        QFile text(dir.filePath("notes.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not an image\n");
        text.close();

        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        QSignalSpy reports(&form, &Form::reportReady);
        QSignalSpy shortReports(&form, &Form::shortReportReady);
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);

        // Both warnings of the sheet, in the order the reader gave them, in one box.
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].text,
                 "2 warnings while the sheets were read:\n\nBubblesheet file is corrupted. " +
                     dir.filePath("notes.png") + "\nToo small picture ..." + dir.filePath("notes.png"));
        QCOMPARE(form.scannedFileList, QStringList{dir.filePath("notes_scanned.png")});
        QVERIFY(!QFileInfo::exists(dir.filePath("notes_scanned.png")));
        QCOMPARE(form.reportList.size(), 1);
        QCOMPARE(reports.count(), 0);
        QCOMPARE(shortReports.count(), 0);
    }

    // A FIFO would hold Start scan until something wrote to it, and /dev/zero would be
    // read for gigabytes: neither is read, each is named, and the scan ends.
    void filesThatAreNoRegularFilesAreNamed()
    {
        QTemporaryDir dir;
        writeImage(dir.filePath("a.png"), cv::Mat(100, 100, CV_8UC3, cv::Scalar(255, 255, 255)));
        testing::ScratchFifo scan(dir.filePath("b.jpg"));
        testing::ScratchFifo corrections(dir.filePath("markvell-corrections.json"));
        QVERIFY(scan.isMade() && corrections.isMade());
        QVERIFY(QFile::link("/dev/zero", dir.filePath("c.png")));

        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        QSignalSpy names(&form, &Form::fileNameChanged);
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(texts(names), (QStringList{"1/1 a.png", "Ready"}));
        QCOMPARE(answers.boxes.size(), 3);
        QCOMPARE(answers.boxes[0].text,
                 "The corrections were not applied: " + dir.filePath("markvell-corrections.json") +
                     ": it is a FIFO, not a regular file\nFix or remove the file and scan again.");
        QCOMPARE(answers.boxes[1].text, "Too small picture ..." + dir.filePath("a.png"));
        QCOMPARE(answers.boxes[2].icon, QMessageBox::Warning);
        QCOMPARE(answers.boxes[2].text,
                 QString("These files were not read:\n"
                         "b.jpg: it is a FIFO, not a regular file\n"
                         "c.png: it is a device, not a regular file"));
        QVERIFY(!scan.waitedOn() && !corrections.waitedOn());
        QVERIFY(scan.isStillThere() && corrections.isStillThere());
    }

    void emptyDirectoryOnlyEnds()
    {
        QTemporaryDir dir;
        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        QSignalSpy names(&form, &Form::fileNameChanged);
        QSignalSpy progress(&form, &Form::fileCounterChanged);
        QSignalSpy reports(&form, &Form::reportReady);
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(texts(names), QStringList{"Ready"});
        QCOMPARE(counters(progress), (QList<QPair<int, int>>{{0, 10}}));
        QCOMPARE(reports.count(), 0);
        QCOMPARE(form.reportList.size(), 1);
    }

    void cancelledDialogKeepsTheLastResults_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("header");
        QTest::newRow("1-3") << 1 << 3 << "StudentID Ver   1   2   3";
        QTest::newRow("5-7") << 5 << 7 << "StudentID Ver   5   6   7";
        // Derived from the sheet layout, so the range keeps ending at the last question if the
        // number of questions changes.
        QTest::newRow("the last three") << SheetLayout::questionCount - 2 << SheetLayout::questionCount
                                        << QString("StudentID Ver  %1  %2  %3")
                                               .arg(SheetLayout::questionCount - 2)
                                               .arg(SheetLayout::questionCount - 1)
                                               .arg(SheetLayout::questionCount);
    }

    // The last batch's results stay when the directory dialog is cancelled: the report
    // can still be saved and its rows still open their sheets.
    void cancelledDialogKeepsTheLastResults()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, header);
        Form form;
        testing::useOwnKey(form);
        form.setTestEnd(end);
        form.setTestStart(start);
        Answers answers(form); // answers the directory dialog with "cancel"
        QSignalSpy names(&form, &Form::fileNameChanged);
        const QStringList report = {"old header", "old line"};
        form.reportList = report;
        form.shortReportList = QStringList{"old short line"};
        form.scannedFileList = QStringList{"old_scanned.png"};
        form.gradedCopyList = QStringList{"old_scanned.png"};
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.reportList, report);
        QCOMPARE(form.shortReportList, QStringList{"old short line"});
        QCOMPARE(form.scannedFileList, QStringList{"old_scanned.png"});
        QCOMPARE(form.gradedCopyList, QStringList{"old_scanned.png"});
        QCOMPARE(names.count(), 0);
        QCOMPARE(form.versionKeys[0].size(), end - start + 1);
        QVERIFY(header.startsWith("StudentID Ver"));
    }

    // A key that looks wrong is named once before the directory is asked for; the
    // default is not to grade.
    void doubtfulKeyAsksFirst_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        QTest::newRow("untouched sample key") << ""
                                              << "still holds the sample key";
        QTest::newRow("range start after its end") << "range"
                                                   << "starts at question 40, after its end at question 30";
        QTest::newRow("answer no sheet gives") << "cell"
                                               << "question 3 of version B (\"b\")";
    }
    void doubtfulKeyAsksFirst()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        QTemporaryDir dir;
        writeImage(dir.filePath("a.png"), filledSheet());
        for (bool gradeAnyway : {false, true}) {
            Form form;
            if (!change.isEmpty())
                testing::useOwnKey(form);
            if (change == "range") {
                form.setTestStart(40);
                form.setTestEnd(30);
            } else if (change == "cell") {
                form.ui->tableWidget->item(2, 1)->setText("b");
            }
            QStringList asked;
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
            Prompts::setMessageAnswerer([&](QMessageBox& box) {
                asked.append(box.text());
                if (asked.size() == 1)
                    defaultButton = box.standardButton(box.defaultButton());
                return int(gradeAnyway ? QMessageBox::Ok : QMessageBox::Cancel);
            });
            QStringList directories;
            Prompts::setFileAnswerer([&](const Prompts::FileRequest& request) {
                directories.append(request.caption);
                return dir.path();
            });
            form.startScan();
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
            Prompts::setMessageAnswerer({});
            Prompts::setFileAnswerer({});
            QVERIFY(!asked.isEmpty());
            QVERIFY2(asked.first().contains(named), qPrintable(asked.first()));
            QCOMPARE(defaultButton, QMessageBox::Cancel);
            QCOMPARE(directories.size(), gradeAnyway ? 1 : 0);
            QCOMPARE(QFileInfo::exists(dir.filePath("a_scanned.png")), gradeAnyway);
            QFile::remove(dir.filePath("a_scanned.png"));
        }
    }

    void secondScanWhileRunningIsRefused()
    {
        QTemporaryDir dir;
        writeImage(dir.filePath("small.png"), cv::Mat(100, 100, CV_8UC3, cv::Scalar(255, 255, 255)));
        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        // The window answers during a scan, so the button can be pressed again.
        bool pressed = false;
        connect(&form, &Form::fileCounterChanged, &form, [&] {
            if (pressed || !form.isScanning())
                return;
            pressed = true;
            form.startScan();
        });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(answers.captions.size(), 1);
        QCOMPARE(answers.boxes.size(), 2);
        QCOMPARE(answers.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(answers.boxes[0].text, QString("A scan is already running. Wait until it has finished."));
        // The small picture's warning, told once the scan ended.
        QCOMPARE(answers.boxes[1].icon, QMessageBox::Warning);
        QVERIFY(!form.isScanning());
        QCOMPARE(form.scannedFileList.size(), 1);
    }

    // The teacher's corrections beside the scans are applied to the scan they belong to;
    // a file the program cannot take is named in a box, and the scan goes on with the
    // readings as they are, leaving the file as it was. Corrections that no longer apply
    // (the scan changed, or is gone) are named in one box at the end.
    void correctionsOfTheDirectoryApply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("box"); // @ for the corrections file; empty for none
        QTest::newRow("valid") << "valid" << true << "";
        QTest::newRow("refused") << "refused" << false << "The corrections were not applied: @: entry 1: \"code\"";
        QTest::newRow("a name twice")
            << "a name twice" << false
            << "The corrections were not applied: @: the name \"scans\" is given twice in one object";
        QTest::newRow("scan changed") << "scan changed" << false
                                      << "These corrections of the review were not applied:\nb.png: the scan has "
                                         "changed since it was corrected";
        QTest::newRow("scan gone") << "scan gone" << true
                                   << "These corrections of the review were not applied:\ngone.png: there is no "
                                      "such scan";
    }
    void correctionsOfTheDirectoryApply()
    {
        QFETCH(QString, kind);
        QFETCH(bool, applied);
        QFETCH(QString, box);
        QTemporaryDir dir;
        writeImage(dir.filePath("b.png"), filledSheet());
        SheetCorrection correction;
        correction.file = QStringLiteral("b.png");
        correction.sha256 = kind == "scan changed" ? QByteArray(64, 'a') : fileSha256(dir.filePath("b.png"));
        correction.code = QStringLiteral("4711");
        Corrections corrections;
        corrections.set(correction);
        if (kind == "scan gone") {
            correction.file = QStringLiteral("gone.png");
            corrections.set(correction);
        }
        QByteArray bytes = correctionsJson(corrections);
        if (kind == "refused")
            bytes.replace("4711", "47x1");
        if (kind == "a name twice")
            bytes.insert(bytes.lastIndexOf('}'), ", \"scans\": []");
        QFile file(correctionsFilePath(dir.path()));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.shortReportList.size(), 1);
        QCOMPARE(form.shortReportList[0].startsWith("4711"), applied);
        if (box.isEmpty()) {
            QVERIFY(answers.boxes.isEmpty());
        } else {
            QCOMPARE(answers.boxes.size(), 1);
            QVERIFY2(answers.boxes[0].text.startsWith(box.replace("@", correctionsFilePath(dir.path()))),
                     qPrintable(answers.boxes[0].text));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    // Sheets with no version or no code are in the reports but no grade: one box at the
    // end names them all.
    // Reading ahead on several threads shows and writes what one thread shows and writes:
    // the same status texts and progress, the same boxes in the same order, the same
    // reports and the same annotated copies, byte for byte.
    void readingAheadChangesNothing()
    {
        QTemporaryDir dir;
        writeImage(dir.filePath("a.png"), filledSheet());
        writeImage(dir.filePath("b.png"), testing::blankSheet(150));
        writeImage(dir.filePath("c.png"), cv::Mat(100, 100, CV_8UC3, cv::Scalar(255, 255, 255)));
        writeImage(dir.filePath("d.jpg"), testing::filledSheet(9));
        writeImage(dir.filePath("e.png"), testing::filledSheet(10));
        const QStringList copies = {"a_scanned.png", "b_scanned.png", "c_scanned.png", "d_scanned.jpg",
                                    "e_scanned.png"};

        struct Seen
        {
            QStringList status, boxes, reports, shortReports;
            QList<QPair<int, int>> progress;
            QList<QByteArray> copies;
        };
        const auto scan = [&](int jobs) {
            Seen seen;
            Form form;
            testing::useOwnKey(form);
            form.ui->checkBoxDateTime->setChecked(false);
            form.scanJobs = jobs;
            Answers answers(form);
            answers.directory = dir.path();
            QSignalSpy status(&form, &Form::fileNameChanged);
            QSignalSpy progress(&form, &Form::fileCounterChanged);
            form.startScan();
            if (!QTest::qWaitFor([&form] { return !form.isScanning(); }, 60000))
                QTest::qFail("the run did not end", __FILE__, __LINE__);
            seen.status = texts(status);
            seen.progress = counters(progress);
            for (const Box& box : answers.boxes)
                seen.boxes.append(box.text);
            seen.reports = form.reportList;
            seen.shortReports = form.shortReportList;
            for (const QString& copy : copies) {
                QFile file(dir.filePath(copy));
                seen.copies.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
                file.remove();
            }
            return seen;
        };
        const Seen one = scan(1);
        const Seen four = scan(4);
        QCOMPARE(four.status, one.status);
        QCOMPARE(four.progress, one.progress);
        QCOMPARE(four.boxes, one.boxes);
        QCOMPARE(four.reports, one.reports);
        QCOMPARE(four.shortReports, one.shortReports);
        QCOMPARE(four.copies, one.copies);
        QCOMPARE(one.status.first(), QString("1/5 a.png"));
        QVERIFY(one.boxes.size() >= 2); // c.png cannot be read; b.png has no version
        QVERIFY(!one.copies[0].isEmpty() && !one.copies[4].isEmpty());
    }

    void ungradedSheetsAreListedOnce()
    {
        QTemporaryDir dir;
        writeImage(dir.filePath("a.png"), testing::blankSheet(150));
        writeImage(dir.filePath("b.png"), filledSheet());
        writeImage(dir.filePath("c.png"), testing::blankSheet(150));
        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.boxes[0].text,
                 QString("These sheets were read but not graded. Give each its version or student code in View > "
                         "Review...:\n"
                         "a.png (no version, code)\nc.png (no version, code)"));
        QCOMPARE(form.shortReportList.size(), 3);
    }

    // A colleague's scan stands where the copy would go: it is kept, and the report row
    // of the sheet opens no picture rather than that scan.
    void rowOfAnUnwrittenCopyOpensNothing()
    {
        QTemporaryDir dir;
        writeImage(dir.filePath("a.png"), filledSheet());
        writeImage(dir.filePath("a_scanned.png"), cv::Mat(700, 700, CV_8UC3, cv::Scalar(0, 0, 255)));
        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(answers.boxes.size(), 1);
        QVERIFY2(answers.boxes[0].text.contains("a_scanned.png (a file of that name is there"),
                 qPrintable(answers.boxes[0].text));
        QCOMPARE(form.gradedCopyList, QStringList{QString()});
        answers.boxes.clear();
        form.showScannedPicture(0, 0);
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].text, QString("Unable to show image file."));
        QVERIFY(form.shownPicture.empty());
    }

    void unwrittenCopiesAreReportedOnce()
    {
        QTemporaryDir dir;
        writeImage(dir.filePath("a.png"), cv::Mat(100, 100, CV_8UC3, cv::Scalar(255, 255, 255)));
        writeImage(dir.filePath("b.png"), cv::Mat(100, 100, CV_8UC3, cv::Scalar(255, 255, 255)));
        // Where a copy should go stands a directory, so the write fails (root ignores modes).
        QVERIFY(QDir(dir.path()).mkdir("a_scanned.png"));
        Form form;
        testing::useOwnKey(form);
        Answers answers(form);
        answers.directory = dir.path();
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(answers.boxes.size(), 2); // the two small pictures in one, then the failed copy
        QVERIFY2(answers.boxes[0].text.startsWith("2 warnings while the sheets were read:"),
                 qPrintable(answers.boxes[0].text));
        QCOMPARE(answers.boxes[1].icon, QMessageBox::Warning);
        const QString text = answers.boxes[1].text;
        const QString prefix = "These annotated copies could not be written:\n" + dir.filePath("a_scanned.png") + " (";
        QVERIFY2(text.startsWith(prefix) && text.endsWith(')') && !text.contains("Unknown error"), qPrintable(text));
        QVERIFY(QFileInfo(dir.filePath("a_scanned.png")).isDir());
        QVERIFY(QFileInfo::exists(dir.filePath("b_scanned.png")));
    }
};

// The form and its boxes are widgets, so these tests need a full application object.
QTEST_MAIN(BatchScanTest)
#include "test_batch_scan.moc"
