// markvell-batch: the same grading as the program's own batch, the same output for any
// number of jobs, and a clear answer to bad input.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "printing/PdfFile.h"
#include "reports/ReportFile.h"
#include "simulation/RandomTruth.h"
#include "simulation/SheetTruth.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/SpecialFiles.h"

#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QCryptographicHash>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace markvell;

namespace {
// Runs markvell-batch as a separate process over scratch directories and judges it by its exit
// status, its two output streams and the files it leaves. A test lays out scans, a key and
// sometimes corrections, starts the program through runBatch or one of its variants, and reads the
// outputs back from disk. The first test also drives the program's own Form in this process and
// takes its files as the expected ones. Tables of bad cases write @ where a scratch path belongs,
// since that path is known only once the test function runs. The fixtures are laid down before the
// run, and lists of files taken before it show afterwards what was written.
const QString batchProgram = QStringLiteral(MARKVELL_BUILD_BIN_DIR "/markvell-batch");

using testing::filledSheet;

// Two readable sheets, one that is not an image, and the key they are graded with.
void makeScans(const QString& directory)
{
    // A failed QVERIFY in a helper returns from the helper and marks the test as failed, but the
    // calling test goes on. In name order the files are first.png, notes.png, second.jpg, and
    // tests that look at CSV rows by index rely on that order.
    QVERIFY(cv::imwrite((directory + "/first.png").toStdString(), filledSheet(5)));
    QVERIFY(cv::imwrite((directory + "/second.jpg").toStdString(), filledSheet(6)));
    // The suffix makes the batch pick the file up, the content makes decoding fail. A directory
    // filled by this helper therefore gives two graded sheets, one "not read" row and exit status
    // 1.
    writeFileBytes(directory + "/notes.png", "not an image");
}

// What one finished process left behind. The three fields are filled together after a normal wait;
// a run that was stopped or never started keeps -1 and two empty streams, and -1 is a value no
// exit status on Unix takes.
struct Run
{
    // Stays -1 unless the process ended in time, so a comparison with 0, 1 or 2 fails for a run
    // that hung.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A run that takes longer than timeout is stopped and comes back with no exit code.
Run runProgram(const QString& program, const QStringList& arguments, int timeout = 300000)
{
    // The arguments go to the program as they are, without a shell, so blanks or signs such as =
    // and ( in file names need no quoting. While it waits, QProcess also reads both pipes, so a
    // child that writes a lot does not stall on a full pipe.
    QProcess process;
    process.start(program, arguments);
    Run run;
    // False on a timeout and also when the program could not be started. Leaving here destroys
    // process, and the destructor of a QProcess that still runs kills the child and waits for it,
    // so no batch outlives its test.
    if (!process.waitForFinished(timeout))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The timeout is in milliseconds: 300000 is five minutes. A test that expects a quick refusal
// passes a shorter one.
Run runBatch(const QStringList& arguments, int timeout = 300000)
{
    return runProgram(batchProgram, arguments, timeout);
}

// Every line on standard error is ours, none a library's.
void verifyOwnLines(const Run& run)
{
    // Splitting text that ends in a newline gives an empty last piece, which is why empty lines
    // are let through.
    for (const QByteArray& line : run.err.split('\n'))
        QVERIFY2(line.isEmpty() || line.startsWith("markvell-batch: ") || line.startsWith("Try "), line.constData());
}

// The batch as on a full disk: no file it writes may hold a single byte.
Run runBatchOnFullDisk(const QStringList& arguments)
{
    // A file size limit of 0 makes the first byte written to a regular file raise SIGXFSZ, which
    // would kill the process. The trap ignores that signal, an ignored signal stays ignored across
    // exec, and so the write fails with EFBIG instead. LC_ALL=C keeps its text at the English
    // "File too large" the test looks for. Standard output and error are pipes, which the limit
    // does not touch. The first word after the script becomes $0, here the program, and the rest
    // become $@.
    return runProgram(QStringLiteral("/bin/sh"),
                      QStringList{"-c", "trap '' XFSZ; ulimit -f 0; exec env LC_ALL=C \"$0\" \"$@\"", batchProgram} +
                          arguments);
}

// The batch where no display is, the Gui platform asked for set to one that needs it.
Run runBatchWithoutDisplay(const QStringList& arguments)
{
    // With xcb asked for and neither display variable set, an ordinary Qt program would abort at
    // start for want of a display. A run that ends normally here did not depend on that setting.
    // As exec replaces the shell and then env, the exit status is the batch's own.
    return runProgram(
        QStringLiteral("/bin/sh"),
        QStringList{"-c", "exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \"$0\" \"$@\"", batchProgram} +
            arguments);
}

// Names without their directory, in name order, so the lists of two directories, or of one
// directory before and after a run, can be compared directly. Subdirectories and hidden files are
// not in the list.
QStringList sortedFiles(const QString& directory)
{
    QStringList files = QDir(directory).entryList(QDir::Files, QDir::Name);
    return files;
}
} // namespace

class BatchCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void gradesAsTheProgramDoes()
    {
        QTemporaryDir keep, gui, command, oneJob;
        writeFileBytes(keep.filePath("key.can"), "1 B C D E A B 2 -1\n2 C C C C C C 1 0\n3 A A A A A A 0.5 -0.25\n");
        for (const QTemporaryDir* dir : {&gui, &command, &oneJob})
            makeScans(dir->path());
        // The teacher corrected the first sheet's code and its second answer.
        const QByteArray hash =
            QCryptographicHash::hash(readFileBytes(gui.filePath("first.png")), QCryptographicHash::Sha256).toHex();
        for (const QTemporaryDir* dir : {&gui, &command, &oneJob})
            writeFileBytes(dir->filePath("markvell-corrections.json"),
                           "{\"markvell-corrections\": 1, \"scans\": [{\"file\": \"first.png\", \"sha256\": \"" + hash +
                               "\", \"code\": \"4711\", \"answers\": {\"2\": \"W\"}}]}");

        // The program: key loaded, date stamp off (it differs from second to second).
        Form form;
        QMessageBox::Icon lastIcon = QMessageBox::NoIcon;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            lastIcon = box.icon();
            return int(QMessageBox::Ok);
        });
        QStringList answers = {keep.filePath("key.can"), gui.path(), gui.filePath("report"), keep.filePath("gui")};
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return answers.takeFirst(); });
        form.loadKeyFromFile();
        form.ui->checkBoxDateTime->setChecked(false);
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        form.saveScanResult();
        form.exportResponses();
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(form.shortReportList.size(), 2);

        const QStringList common = {"--key", keep.filePath("key.can"), "--no-date"};
        const Run two = runBatch(QStringList{command.path(), "--jobs", "2", "--report", keep.filePath("two.txt"),
                                             "--csv", keep.filePath("two.csv")} +
                                 common);
        const Run one = runBatch(QStringList{oneJob.path(), "--jobs", "1", "--report", keep.filePath("one.txt"),
                                             "--csv", keep.filePath("one.csv")} +
                                 common);
        QCOMPARE(two.exitCode, 1); // notes.png is not an image
        QVERIFY(two.err.contains("Bubblesheet file is corrupted. "));

        QCOMPARE(readFileBytes(keep.filePath("two.txt")), readFileBytes(gui.filePath("report.txt")));
        QCOMPARE(readFileBytes(keep.filePath("one.txt")), readFileBytes(gui.filePath("report.txt")));
        QCOMPARE(QString::fromUtf8(two.out), form.shortReportList.join('\n') + '\n');
        QCOMPARE(one.out, two.out);
        QCOMPARE(readFileBytes(keep.filePath("one.csv")), readFileBytes(keep.filePath("two.csv")));
        // The program's export is the same file, corrections applied and named.
        QCOMPARE(readFileBytes(keep.filePath("gui.csv")), readFileBytes(keep.filePath("two.csv")));
        QCOMPARE(sortedFiles(command.path()), sortedFiles(gui.path()).filter(QRegularExpression("^(?!report)")));
        for (const char* copy : {"first_scanned.png", "second_scanned.jpg"}) {
            const QByteArray mine = readFileBytes(gui.filePath(copy));
            QVERIFY(!mine.isEmpty());
            QVERIFY2(readFileBytes(command.filePath(copy)) == mine, copy);
            QVERIFY2(readFileBytes(oneJob.filePath(copy)) == mine, copy);
        }

        const QList<QByteArray> rows = readFileBytes(keep.filePath("two.csv")).split('\n');
        QVERIFY(rows[0].startsWith("file,student code,version,total,q1,q2,q3,"));
        // Both graded the questions the key names, as the program's box and the
        // command line take them by default.
        QVERIFY(rows[0].endsWith(",q3,review,corrected\r"));
        QVERIFY2(QRegularExpression("^first\\.png,4711,B,'?[-0-9.e+]+,[A-EZW],W,[A-EZW],").match(rows[1]).hasMatch(),
                 rows[1].constData());
        QVERIFY2(rows[1].endsWith(",code q2\r") || rows[1].endsWith(",code\r"), rows[1].constData());
        QVERIFY(rows[2].startsWith("notes.png,,,," + QByteArray(3, ',') +
                                   "not read: Bubblesheet file is corrupted.; Too small picture ..."));
        QVERIFY(rows[3].startsWith("second.jpg,"));
    }

    // Spreadsheets take a cell that begins with = or - for a formula. File names reach the CSV as
    // they are on disk, so such a name has to get an apostrophe in front.
    void spreadsheetFormulasStayText()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("=HYPERLINK(1,2).png"), "not an image");
        writeFileBytes(dir.filePath("-1+1.png"), "not an image");
        const Run run = runBatch({dir.path(), "--csv", dir.filePath("out.csv"), "--no-annotate"});
        // Neither file is an image, so the run fails; the rows for unread files are still written,
        // and they are what is looked at here.
        QCOMPARE(run.exitCode, 1);
        const QByteArray csv = readFileBytes(dir.filePath("out.csv"));
        QVERIFY2(csv.contains("\n'-1+1.png,"), csv.constData());
        // The comma inside this name also calls for quotes around the cell. They go outside the
        // apostrophe: the cell's text begins with ', the CSV field with ".
        QVERIFY2(csv.contains("\n\"'=HYPERLINK(1,2).png\","), csv.constData());
    }

    // Each output is either complete or not there. When the new bytes cannot be written, the
    // earlier report and responses have to keep their content, so they must not be emptied before
    // the new ones are ready.
    void fullDiskKeepsEarlierFilesAndFails()
    {
        QTemporaryDir dir;
        makeScans(dir.path());
        writeFileBytes(dir.filePath("report.txt"), "the earlier report");
        writeFileBytes(dir.filePath("responses.csv"), "the earlier responses");
        // Taken after the earlier outputs are laid down and before the run, so a leftover
        // temporary file or a half-written copy would show up as an extra name.
        const QStringList before = sortedFiles(dir.path());
        const Run run = runBatchOnFullDisk(
            {dir.path(), "--report", dir.filePath("report.txt"), "--csv", dir.filePath("responses.csv")});
        QCOMPARE(run.exitCode, 1);
        // Status 1 alone would prove little, as notes.png already fails the run. The messages show
        // that each of the four writes was tried, failed and was reported with its path.
        for (const QString& expected :
             {"cannot write the report " + dir.filePath("report.txt") + ": File too large",
              "cannot write " + dir.filePath("responses.csv") + ": File too large",
              "annotated copy not written: " + dir.filePath("first_scanned.png") + " (File too large)",
              "annotated copy not written: " + dir.filePath("second_scanned.jpg") + " (File too large)"})
            QVERIFY2(run.err.contains(expected.toUtf8()), run.err.constData());
        QCOMPARE(readFileBytes(dir.filePath("report.txt")), QByteArray("the earlier report"));
        QCOMPARE(readFileBytes(dir.filePath("responses.csv")), QByteArray("the earlier responses"));
        QCOMPARE(sortedFiles(dir.path()), before); // no copies, no half-written leftovers
    }

    // A page that gives no version or no code is no grade: the run fails and says why.
    void garbageIsNoGrade_data()
    {
        // kind chooses how the page is made, review is what the review column has to begin with.
        // An empty review in a failing row accepts any of the reasons the test knows, since a
        // negative or half a page may fail in more than one way.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("review");
        QTest::newRow("a filled sheet") << "filled" << 0 << "";
        QTest::newRow("an empty sheet") << "blank" << 1 << "no version code";
        QTest::newRow("a negative") << "negative" << 1 << "";
        QTest::newRow("the top half of a page") << "top half" << 1 << "";
    }
    void garbageIsNoGrade()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, review);
        QTemporaryDir dir;
        // Copies of a cv::Mat share their pixels; the clone gives this test a page of its own.
        cv::Mat page = kind == "blank" ? testing::blankSheet(150).clone() : filledSheet(5);
        // Turns each pixel value v into 255 - v, so white paper becomes black and dark marks
        // become light.
        if (kind == "negative")
            page = cv::Scalar::all(255) - page;
        // rowRange is a view into the larger image. Of a page of 1000 rows it keeps rows 0 to 499,
        // and the clone makes that half an image of its own.
        if (kind == "top half")
            page = page.rowRange(0, page.rows / 2).clone();
        QVERIFY(cv::imwrite(dir.filePath("page.png").toStdString(), page));
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n");
        const Run run = runBatch({dir.path(), "--key", dir.filePath("key.can"), "--csv", dir.filePath("out.csv")});
        QCOMPARE(run.exitCode, exitCode);
        const QList<QByteArray> rows = readFileBytes(dir.filePath("out.csv")).split('\n');
        // A CSV that was not written reads as empty and splits into one empty row, so this check
        // also guards the use of rows[1] below.
        QVERIFY(rows.size() >= 2);
        // The review column comes before the last, "corrected", which is empty here.
        QVERIFY(rows[1].endsWith(",\r"));
        // Finds the field between the last two commas. In "a,b,no code,\r" the last comma is at 11
        // and the one before it at 3, so the 11 - 3 - 1 = 7 characters from 4 on are taken: "no
        // code".
        const int end = rows[1].lastIndexOf(',');
        const int start = rows[1].lastIndexOf(',', end - 1);
        const QByteArray reviewColumn = rows[1].mid(start + 1, end - start - 1).trimmed();
        // "code" alone, or followed by something other than a digit, is a reason for no grade;
        // "code 1" names a digit that was a close call. Looking at character 5 is within range:
        // the column was trimmed, so it cannot end with the blank of "code ".
        if (exitCode == 0) {
            // No reason for no grade; close calls on code digits ("code 1") may be named.
            const bool codeReason =
                reviewColumn == "code" || (reviewColumn.startsWith("code ") && !QChar(reviewColumn.at(5)).isDigit());
            QVERIFY2(!reviewColumn.contains("no version") && !codeReason, rows[1].constData());
        } else {
            // Why, in the review column: not read at all, or read as no grade.
            QVERIFY2(reviewColumn.startsWith("no version") || reviewColumn.startsWith("code") ||
                         reviewColumn.startsWith("not read"),
                     rows[1].constData());
            if (!review.isEmpty())
                QVERIFY2(reviewColumn.startsWith(review.toUtf8()), rows[1].constData());
            // A page read without a version or a code also gets a "not graded" line on standard
            // error. A page that could not be read at all is reported in other words, so it is not
            // asked for here.
            if (reviewColumn.startsWith("no version") || reviewColumn.startsWith("code"))
                QVERIFY2(run.err.contains("page.png: not graded: "), run.err.constData());
        }
    }

    // A name that is not UTF-8 cannot be opened here; it is named, bytes escaped, and the
    // run fails instead of passing over it in silence.
    void namesThatAreNotUtf8AreNamed()
    {
        QTemporaryDir dir;
        QVERIFY(cv::imwrite(dir.filePath("good.png").toStdString(), filledSheet(5)));
        // The name is put together as bytes and opened with the system call. A QString holds text,
        // and the byte 0xFF is part of no UTF-8 text, so QFile could not create this name.
        const QByteArray odd = QFile::encodeName(dir.path()) + "/bad\xff.png";
        const int descriptor = ::open(odd.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(descriptor >= 0);
        ::close(descriptor);
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n");
        const Run run = runBatch({dir.path(), "--key", dir.filePath("key.can")});
        QCOMPARE(run.exitCode, 1);
        // The byte comes out as a backslash, x and two capital hex digits, which keeps the message
        // itself valid text.
        QVERIFY2(run.err.contains("cannot read bad\\xFF.png: its name is not UTF-8 text"), run.err.constData());
        QCOMPARE(run.out.count('\n'), 1); // good.png was still graded
    }

    // An answer no sheet can give is graded as it stands, but said.
    void keyAnswersNoSheetGivesAreNamed()
    {
        QTemporaryDir dir;
        makeScans(dir.path());
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n2 A b C D E A 1 0\n");
        const Run run = runBatch({dir.path(), "--key", dir.filePath("key.can"), "--range", "1-2"});
        QCOMPARE(run.exitCode, 1); // notes.png is no image
        QVERIFY2(run.err.contains("key.can, line 2: the answer \"b\" of version B can never match a sheet"),
                 run.err.constData());
        // Both readable sheets get their line, so the remark about the key did not stop the
        // grading.
        QCOMPARE(run.out.count('\n'), 2);
    }

    // A key file shorter than the questions: without --range the run grades the key's
    // questions and says so; --range beyond them stops the run (badInputIsExplained),
    // unless --allow-sample-rows asks to grade them against the sample key.
    void rangeFollowsTheKey_data()
    {
        // said is text that has to be on standard error; left empty, it means that key.can may not
        // be mentioned there at all.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("lastColumn"); // of the questions in the CSV
        QTest::newRow("no --range") << QStringList{} << "key.can names questions 1-2: grading questions 1-2"
                                    << "q2";
        QTest::newRow("--range 1-5 and --allow-sample-rows")
            << QStringList{"--range", "1-5", "--allow-sample-rows"}
            << "key.can does not name questions 3-5 of the range 1-5: they would be graded against the sample key"
            << "q5";
        QTest::newRow("--range within the key") << QStringList{"--range", "2-2"} << ""
                                                << "q2";
    }

    void rangeFollowsTheKey()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, said);
        QFETCH(QString, lastColumn);
        QTemporaryDir dir;
        QVERIFY(cv::imwrite(dir.filePath("page.png").toStdString(), filledSheet(5)));
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n2 B C D E A B 1 0\n");
        const Run run = runBatch(QStringList{dir.path(), "--key", dir.filePath("key.can"), "--no-annotate", "--csv",
                                             dir.filePath("out.csv")} +
                                 options);
        // Either status will do, because this test is about the range and not about how well the
        // sheet reads. Status 2 would mean that the range or the key was refused.
        QVERIFY2(run.exitCode == 0 || run.exitCode == 1, run.err.constData());
        QVERIFY2(said.isEmpty() ? !run.err.contains("key.can") : run.err.contains(said.toUtf8()), run.err.constData());
        const QList<QByteArray> header = readFileBytes(dir.filePath("out.csv")).split('\n').first().split(',');
        // The header ends with the last question, review and corrected, so the last question is
        // third from the end. For --range 2-2 the header has 7 fields, and number 4, counted from
        // 0, is q2.
        QCOMPARE(header.value(header.size() - 3), lastColumn.toUtf8());
    }

    // A colleague's scan named like a copy, and a copy's name linked to a file elsewhere:
    // both are left as they are, named, and the batch fails.
    void filesNotOursAreLeftAlone()
    {
        // page.png and a.jpg would get copies called page_scanned.png and a_scanned.jpg. Both
        // names are taken here, one by a real scan and one by a link, so writing the copy would
        // destroy something either way.
        QTemporaryDir dir, elsewhere;
        QVERIFY(cv::imwrite(dir.filePath("page.png").toStdString(), filledSheet(5)));
        QVERIFY(cv::imwrite(dir.filePath("page_scanned.png").toStdString(), filledSheet(7)));
        QVERIFY(cv::imwrite(dir.filePath("a.jpg").toStdString(), filledSheet(6)));
        writeFileBytes(elsewhere.filePath("precious.jpg"), "the teacher's own file");
        QVERIFY(QFile::link(elsewhere.filePath("precious.jpg"), dir.filePath("a_scanned.jpg")));
        // Read before the run, so that any rewriting of the colleague's file shows up as a
        // difference.
        const QByteArray colleaguesScan = readFileBytes(dir.filePath("page_scanned.png"));

        const Run run = runBatch({dir.path()});
        QCOMPARE(run.exitCode, 1);
        for (const QString& expected :
             {QString("skipped page_scanned.png"), QString("skipped a_scanned.jpg"),
              "annotated copy not written: " + dir.filePath("page_scanned.png") + " (a file of that name is there",
              "annotated copy not written: " + dir.filePath("a_scanned.jpg") + " (it is a symbolic link"})
            QVERIFY2(run.err.contains(expected.toUtf8()), run.err.constData());
        QCOMPARE(readFileBytes(dir.filePath("page_scanned.png")), colleaguesScan);
        QCOMPARE(readFileBytes(elsewhere.filePath("precious.jpg")), QByteArray("the teacher's own file"));
        // The target's bytes alone would not tell whether the link had been replaced by a regular
        // file, so the link is checked as well.
        QVERIFY(QFileInfo(dir.filePath("a_scanned.jpg")).isSymLink());
        // One line each for page.png and a.jpg. The two files named like copies were skipped and
        // not graded as sheets.
        QCOMPARE(run.out.count('\n'), 2); // both sheets were still graded
    }

    void badInputIsExplained_data()
    {
        QTest::addColumn<QStringList>("arguments"); // @ stands for a fresh directory
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing directory") << QStringList{"@/none"} << 2 << "no such directory or file";
        QTest::newRow("a file that holds no sheet")
            << QStringList{"@/file.txt"} << 1 << "Only PDF, TIFF, JPEG, PNG and HEIC files hold scanned sheets";
        QTest::newRow("unreadable key") << QStringList{"@", "--key", "@/missing.can"} << 2
                                        << "cannot read the key file";
        QTest::newRow("no images") << QStringList{"@"} << 1 << "no scans";
        QTest::newRow("no directory given") << QStringList{} << 2 << "directory of scans is missing";
        QTest::newRow("bad range") << QStringList{"@", "--range", "5-2"} << 2 << "--range takes";
        QTest::newRow("bad sensitivity") << QStringList{"@", "--answer-sens", "1.5"} << 2 << "--answer-sens takes";
        QTest::newRow("sensitivity not a number")
            << QStringList{"@", "--version-sens", "nan"} << 2 << "--version-sens takes";
        QTest::newRow("key with a short line")
            << QStringList{"@", "--key", "@/short.can"} << 2 << "short.can, line 2: 8 fields";
        QTest::newRow("key with no point value")
            << QStringList{"@", "--key", "@/nan.can"} << 2 << "nan.can, line 1: the points \"nan\"";
        QTest::newRow("key outside the range") << QStringList{"@", "--key", "@/late.can", "--range", "1-10"} << 2
                                               << "late.can: holds no question of the range 1-10";
        const QString wholeSheet = QString("1-%1").arg(SheetLayout::questionCount);
        QTest::newRow("range beyond the key") << QStringList{"@", "--key", "@/late.can", "--range", wholeSheet} << 2
                                              << QString("late.can does not name questions 1-39, 41-%1 of the range %2")
                                                     .arg(SheetLayout::questionCount)
                                                     .arg(wholeSheet);
        QTest::newRow("empty key") << QStringList{"@", "--key", "@/empty.can"} << 2 << "empty.can: holds no key lines";
        QTest::newRow("key with huge points")
            << QStringList{"@", "--key", "@/huge.can"} << 2
            << "huge.can, line 2: the points \"3e38\" are not a number from -1000 to 1000";
        QTest::newRow("key naming a question twice")
            << QStringList{"@", "--key", "@/twice.can"} << 2
            << "twice.can, line 3: question 1 is given twice, on lines 1 and 3";
        QTest::newRow("no key: the sample key, said") << QStringList{"@"} << 1 << "graded against the sample key";
        QTest::newRow("bad versions") << QStringList{"@", "--versions", "AF"} << 2 << "--versions takes";
        QTest::newRow("unknown option") << QStringList{"@", "--colour"} << 2 << "Unknown option";
        QTest::newRow("only unreadable images") << QStringList{"@", "--report", "@/r.txt"} << 1 << "Too small picture";
        QTest::newRow("responses with no output asked for")
            << QStringList{"--from-csv", "@/file.txt"} << 2 << "--from-csv needs --stats, --class-report or both";
        QTest::newRow("class report of no scans") << QStringList{"@", "--class-report", "@/r.pdf"} << 1 << "no scans";
    }

    // The key files are made for every row, though a row uses at most one of them. Unused ones do
    // no harm, as a key counts only when --key names it.
    void badInputIsExplained()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("file.txt"), "text");
        writeFileBytes(dir.filePath("short.can"), "1 A B C D E A 1 0\n2 A B C D E A 1\n");
        writeFileBytes(dir.filePath("nan.can"), "1 A B C D E A nan 0\n");
        writeFileBytes(dir.filePath("late.can"), "40 A B C D E A 1 0\n");
        writeFileBytes(dir.filePath("empty.can"), "");
        // 3e38 is a finite number, so it is turned down for lying outside the limits of -1000 to
        // 1000 and not for being unreadable.
        writeFileBytes(dir.filePath("huge.can"), "1 A B C D E A 1 0\n2 A B C D E A 3e38 0\n");
        writeFileBytes(dir.filePath("twice.can"), "1 A B C D E A 1 0\n2 A B C D E A 1 0\n1 B B B B B B 1 0\n");
        if (QString(QTest::currentDataTag()) == "only unreadable images") {
            // It begins as a JPEG does and then breaks off, so a look at the first bytes would
            // take it for an image and the decoder has to find out.
            writeFileBytes(dir.filePath("broken.jpg"), "\xff\xd8\xff truncated");
            writeFileBytes(dir.filePath("c.png"), "not an image");
        }
        // QFETCH gave this row's own copy of the list, so the paths can be put in without changing
        // the table.
        for (QString& argument : arguments)
            argument.replace('@', dir.path());
        const QStringList before = sortedFiles(dir.path());
        // --csv is added to each row so that there is an output the run could write; a refused run
        // that wrote it would change the list of files.
        const Run run = runBatch(arguments + QStringList{"--csv", dir.filePath("out.csv")});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        // Standard output is kept for graded sheets, and none of these rows grades one.
        QVERIFY(run.out.isEmpty());
        // Every line on standard error is ours, none the image library's.
        for (const QByteArray& line : run.err.split('\n'))
            QVERIFY2(line.isEmpty() || line.startsWith("markvell-batch: ") || line.startsWith("Try ") ||
                         line.startsWith("usage:"),
                     line.constData());
        // Covers the refused runs and those that found no scans. The remaining rows may leave
        // outputs, such as a report on images that could not be read.
        if (exitCode == 2 || message == "no scans")
            QCOMPARE(sortedFiles(dir.path()), before); // nothing written
    }

    // The teacher's corrections beside the scans are applied without being asked for;
    // --no-corrections grades the readings as they are; a file that is not what the
    // program writes stops the run before anything is written.
    void correctionsBesideTheScans()
    {
        // One good sheet and no notes.png, so status 0 is the normal result and a refusal stands
        // out.
        QTemporaryDir dir;
        QVERIFY(cv::imwrite(dir.filePath("first.png").toStdString(), filledSheet(5)));
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n2 A B C D E A 1 0\n");
        const QStringList grade = {dir.path(),      "--key", dir.filePath("key.can"), "--range", "1-2",
                                   "--no-annotate", "--csv", dir.filePath("out.csv")};
        QCOMPARE(runBatch(grade).exitCode, 0);
        // The export without corrections is the measure for two later checks: the run with
        // --no-corrections has to repeat it, and the refused run has to leave it alone.
        const QByteArray asRead = readFileBytes(dir.filePath("out.csv"));
        const QList<QByteArray> fields = asRead.split('\n').at(1).split(',');
        // Field 4 is q1, after file, code, version and total. An answer other than the one read is
        // picked, A becoming B and anything else A, since a correction that repeats the reading
        // would change nothing.
        const QByteArray otherFirst = fields.at(4) == "A" ? "B" : "A";

        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(readFileBytes(dir.filePath("first.png")), QCryptographicHash::Sha256).toHex());
        const QByteArray corrections = "{\"markvell-corrections\": 1, \"scans\": [{\"file\": \"first.png\", "
                                       "\"sha256\": \"" +
            hash.toLatin1() + "\", \"code\": \"4711\", \"answers\": {\"1\": \"" + otherFirst + "\"}}]}";
        writeFileBytes(dir.filePath("markvell-corrections.json"), corrections);
        QCOMPARE(runBatch(grade).exitCode, 0);
        const QList<QByteArray> corrected = readFileBytes(dir.filePath("out.csv")).split('\n').at(1).split(',');
        QCOMPARE(corrected.at(1), QByteArray("4711"));
        QCOMPARE(corrected.at(4), otherFirst);
        // Names the code first and then the question, with the \r of the line end still on it.
        QCOMPARE(corrected.last(), QByteArray("code q1\r"));

        QCOMPARE(runBatch(grade + QStringList{"--no-corrections"}).exitCode, 0);
        QCOMPARE(readFileBytes(dir.filePath("out.csv")), asRead);

        writeFileBytes(dir.filePath("markvell-corrections.json"), "{\"markvell-corrections\": 1, \"scans\": 7}");
        // Gives out.csv a known content before the run that is to be refused, so that any write to
        // it would show.
        writeFileBytes(dir.filePath("out.csv"), asRead);
        // The JSON is well formed and carries the right marker, but "scans" is a number. The whole
        // file is refused instead of being taken for one without corrections.
        const Run refused = runBatch(grade);
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("corrections refused: ") && refused.err.contains("\"scans\" must be a list"),
                 refused.err.constData());
        QCOMPARE(readFileBytes(dir.filePath("out.csv")), asRead);
        // The file with the fault is left as the teacher has it, neither mended nor removed.
        QCOMPARE(readFileBytes(dir.filePath("markvell-corrections.json")),
                 QByteArray("{\"markvell-corrections\": 1, \"scans\": 7}"));
        QCOMPARE(runBatch(grade + QStringList{"--corrections", dir.filePath("none.json")}).exitCode, 2);
    }

    // --stats: one row per version and question, then the summaries; the shares and
    // counts agree with the responses the same run exports.
    void classStatisticsFile()
    {
        // Counts the exported responses by hand and compares the statistics with them, so the test
        // holds for whatever answers and versions the sheets happen to carry.
        QTemporaryDir dir;
        makeScans(dir.path());
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n2 B C D E A B 1 0\n");
        const Run run = runBatch({dir.path(), "--key", dir.filePath("key.can"), "--range", "1-2", "--no-annotate",
                                  "--csv", dir.filePath("out.csv"), "--stats", dir.filePath("stats.csv")});
        QCOMPARE(run.exitCode, 1); // notes.png is not an image
        const QList<QByteArray> responses = readFileBytes(dir.filePath("out.csv")).split('\n');
        const QList<QByteArray> stats = readFileBytes(dir.filePath("stats.csv")).split('\n');
        QCOMPARE(stats[0],
                 QByteArray("version,question,key,sheets,difficulty,point-biserial,upper-lower,A,B,C,D,E,"
                            "none,several,flags\r"));
        // Both readable sheets have a version; count them by version and answer.
        QMap<QByteArray, QList<QList<QByteArray>>> byVersion;
        // The number of commas leaves out the empty piece after the last line end, and notes.png
        // is left out because it has no version to count under.
        for (const QByteArray& line : responses.mid(1))
            if (line.count(',') > 4 && !line.startsWith("notes.png"))
                byVersion[line.split(',')[2]].append(line.split(','));
        // Row 0 is the header. The map is walked in the order of its keys, so the statistics have
        // to list the versions in that order too, with the questions ascending within each.
        int row = 1;
        for (auto it = byVersion.begin(); it != byVersion.end(); ++it) {
            for (int question = 1; question <= 2; ++question, ++row) {
                const QList<QByteArray> fields = stats[row].split(',');
                QCOMPARE(fields[0], it.key());
                QCOMPARE(fields[1].toInt(), question);
                QCOMPARE(fields[3].toInt(), it.value().size());
                int chosenA = 0;
                // A question's answer is in field 3 + question: q1 in field 4, q2 in field 5. In
                // the statistics the count of A is field 7, the first after upper-lower.
                for (const QList<QByteArray>& sheet : it.value())
                    chosenA += sheet[3 + question] == "A" ? 1 : 0;
                QCOMPARE(fields[7].toInt(), chosenA);
            }
        }
        // After the loops row is just past the last question row. With two versions of two
        // questions each that is row 5, a blank line that parts the questions from the summaries.
        QCOMPARE(stats[row], QByteArray("\r"));
        QVERIFY(stats[row + 1].startsWith("summary of,sheets,possible,mean,"));
        // The summary of all sheets follows the heading and one line a version. With two versions
        // and row at 5, that is row 5 + 2 + 2 = 9.
        const QList<QByteArray> all = stats[row + 2 + byVersion.size()].split(',');
        QCOMPARE(all[0], QByteArray("all sheets"));
        QCOMPARE(all[1].toInt(), 2);
        // Two questions of 1 point each.
        QCOMPARE(all[2], QByteArray("2.0000"));
    }

    // A board shards its scans over machines and keeps one responses file a shard: the
    // statistics of the shards merged are those of one run over every sheet, and a file
    // that is no responses export is refused.
    void shardsMergeToOneRun()
    {
        // all holds the three sheets together; first has a and b, second has c. The shards are
        // copies of the same files, so their readings cannot differ from those of the single run.
        QTemporaryDir all, first, second, keep;
        QVERIFY(cv::imwrite(all.filePath("a.png").toStdString(), filledSheet(5)));
        QVERIFY(cv::imwrite(all.filePath("b.png").toStdString(), filledSheet(6)));
        QVERIFY(cv::imwrite(all.filePath("c.png").toStdString(), filledSheet(7)));
        QVERIFY(QFile::copy(all.filePath("a.png"), first.filePath("a.png")));
        QVERIFY(QFile::copy(all.filePath("b.png"), first.filePath("b.png")));
        QVERIFY(QFile::copy(all.filePath("c.png"), second.filePath("c.png")));
        writeFileBytes(keep.filePath("key.can"), "1 A B C D E A 1 0\n2 B C D E A B 1 0\n3 C C C C C C 1 -0.5\n");
        const QStringList common = {"--key", keep.filePath("key.can"), "--range", "1-3", "--no-annotate"};
        QCOMPARE(runBatch(QStringList{all.path(), "--stats", keep.filePath("one.csv")} + common).exitCode, 0);
        QCOMPARE(runBatch(QStringList{first.path(), "--csv", keep.filePath("s1.csv")} + common).exitCode, 0);
        QCOMPARE(runBatch(QStringList{second.path(), "--csv", keep.filePath("s2.csv")} + common).exitCode, 0);
        // The merge reads no image. It gets the responses and the key but no range, and it takes
        // the shards in the order that gives a, b, c again.
        const Run merged = runBatch({"--from-csv", keep.filePath("s1.csv"), keep.filePath("s2.csv"), "--key",
                                     keep.filePath("key.can"), "--stats", keep.filePath("merged.csv")});
        QCOMPARE(merged.exitCode, 0);
        QCOMPARE(readFileBytes(keep.filePath("merged.csv")), readFileBytes(keep.filePath("one.csv")));

        // A proper CSV whose header is not that of a responses export. Its content has to be
        // judged, as the suffix is right.
        writeFileBytes(keep.filePath("junk.csv"), "file,code\r\nx,1\r\n");
        const Run refused = runBatch({"--from-csv", keep.filePath("junk.csv"), "--key", keep.filePath("key.can"),
                                      "--stats", keep.filePath("junk-stats.csv")});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("not a responses export"), refused.err.constData());
        QVERIFY(!QFile::exists(keep.filePath("junk-stats.csv")));
        // The file is a good export, so the refusal is about the lack of --stats and
        // --class-report.
        QCOMPARE(runBatch({"--from-csv", keep.filePath("s1.csv")}).exitCode, 2); // no output asked for
    }

    // --class-report draws a PDF with no display, from scans and from responses files
    // alike; one that cannot be written fails the run but keeps the other files.
    void classReportFromScansAndFromResponses()
    {
        QTemporaryDir dir, keep;
        makeScans(dir.path());
        writeFileBytes(keep.filePath("key.can"), "1 A B C D E A 1 0\n2 B C D E A B 1 0\n");
        const QStringList common = {"--key", keep.filePath("key.can"), "--range", "1-2", "--no-annotate"};
        const auto verifyReport = [](const Run& run, const QString& path, const QStringList& texts) {
            for (const QByteArray& line : run.err.split('\n')) // nothing from the platform
                QVERIFY2(line.isEmpty() || line.startsWith("markvell-batch: "), line.constData());
            const QByteArray pdf = readFileBytes(path);
            QVERIFY2(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"), qPrintable(path));
            QProcess text;
            text.start("pdftotext", {path, "-"});
            if (!text.waitForFinished(60000))
                return; // not installed: the PDF is all there is to look at
            // The font's ligatures (a folder name with "ff" or "fi") come back as one
            // character each: compared by their letters.
            const QString shown =
                QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
            for (const QString& expected : texts)
                QVERIFY2(shown.contains(expected), qPrintable(expected + " not in:\n" + shown));
            // A report goes out on paper: no path of this machine is printed on it.
            QVERIFY2(!shown.contains(QDir::tempPath()), qPrintable(shown));
        };

        // Asked for a display there is none of, it still draws.
        const Run scans =
            runBatchWithoutDisplay(QStringList{dir.path(), "--csv", keep.filePath("out.csv"), "--class-report",
                                               keep.filePath("scans.pdf"), "--date-time", "exam of 11 June"} +
                                   common);
        QCOMPARE(scans.exitCode, 1); // notes.png is not an image
        verifyReport(scans, keep.filePath("scans.pdf"),
                     {"Class report", QFileInfo(dir.path()).fileName() + ", scanned ", "All sheets"});
        if (QTest::currentTestFailed())
            return;

        const Run responses =
            runBatch({"--from-csv", keep.filePath("out.csv"), "--key", keep.filePath("key.can"), "--class-report",
                      keep.filePath("responses.pdf"), "--stats", keep.filePath("stats.csv")});
        QCOMPARE(responses.exitCode, 0);
        verifyReport(responses, keep.filePath("responses.pdf"), {": out.csv", "All sheets"});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(readFileBytes(keep.filePath("stats.csv")).startsWith("version,question,"));

        const Run unwritable =
            runBatch({"--from-csv", keep.filePath("out.csv"), "--key", keep.filePath("key.can"), "--class-report",
                      keep.filePath("none/class.pdf"), "--stats", keep.filePath("again.csv")});
        QCOMPARE(unwritable.exitCode, 1);
        QVERIFY2(unwritable.err.contains("cannot write the class report " + keep.filePath("none/class.pdf").toUtf8()),
                 unwritable.err.constData());
        QCOMPARE(readFileBytes(keep.filePath("again.csv")), readFileBytes(keep.filePath("stats.csv")));
        QVERIFY(!QFileInfo::exists(keep.filePath("none")));
    }

    // Files as well as directories: a PDF stack's pages are sheets named "NAME p3", with
    // their copies beside it; in a directory .jpg, .jpeg and .png (and a phone's .heic)
    // are read, as the program reads it, and a PDF only with --all-formats.
    void scannerFilesAndAllFormats()
    {
        QTemporaryDir dir, keep;
        const cv::Mat first = filledSheet(5), second = filledSheet(6);
        QVector<ScannedPage> pages;
        for (const cv::Mat& page : {first, second}) {
            std::vector<uchar> jpeg;
            cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 95});
            pages.append(
                {QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())), page.cols, page.rows, 150});
        }
        writeFileBytes(dir.filePath("stack.pdf"), scannedPagesPdf(pages, "stack"));
        QVERIFY(cv::imwrite(dir.filePath("third.png").toStdString(), filledSheet(7)));
        QVERIFY(cv::imwrite(dir.filePath("fourth.jpeg").toStdString(), filledSheet(8)));

        const QStringList common = {"--no-annotate", "--no-date"};
        const Run plain = runBatch(QStringList{dir.path(), "--csv", keep.filePath("plain.csv")} + common);
        QCOMPARE(plain.exitCode, 0);
        QCOMPARE(plain.out.count('\n'), 2); // fourth.jpeg and third.png, as Start scan reads the directory

        const Run all = runBatch(QStringList{dir.path(), "--all-formats", "--csv", keep.filePath("all.csv")} + common);
        QCOMPARE(all.exitCode, 0);
        QStringList files;
        for (const QByteArray& row : readFileBytes(keep.filePath("all.csv")).split('\n').mid(1))
            if (!row.isEmpty())
                files.append(QString::fromUtf8(row.split(',').first()));
        QCOMPARE(files, (QStringList{"fourth.jpeg", "stack p1", "stack p2", "third.png"}));

        // Files named one by one, in the order given, with their copies; a .jpeg's is a .jpg.
        const Run named = runBatch({dir.filePath("stack.pdf"), dir.filePath("third.png"), dir.filePath("fourth.jpeg"),
                                    "--no-date", "--report", keep.filePath("report.txt")});
        QCOMPARE(named.exitCode, 0);
        QCOMPARE(named.out.count('\n'), 4);
        QVERIFY(readFileBytes(keep.filePath("report.txt")).contains("stack p2"));
        QVERIFY(QFile::exists(dir.filePath("stack-p001_scanned.jpg")));
        QVERIFY(QFile::exists(dir.filePath("stack-p002_scanned.jpg")));
        QVERIFY(QFile::exists(dir.filePath("third_scanned.png")));
        QVERIFY(QFile::exists(dir.filePath("fourth_scanned.jpg")));

        // The next run over the directory passes every copy over, by name, as ours.
        const Run again = runBatch({dir.path(), "--all-formats", "--no-date"});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out.count('\n'), 4);
        QVERIFY2(again.err.contains("skipped fourth_scanned.jpg") &&
                     again.err.contains("skipped stack-p002_scanned.jpg"),
                 again.err.constData());
        QVERIFY(QDir(dir.path()).entryList({"*_scanned_scanned*"}).isEmpty());
    }

    // A photo of two sheets side by side gives two rows, each named as a page of the
    // photo, with a copy of its own, left to right.
    void twoSheetsInOnePhotoAreTwoRows()
    {
        QTemporaryDir dir, keep;
        const SheetTruth left = randomTruth(21), right = randomTruth(22);
        const cv::Mat photo =
            testing::twoSheetPhoto(testing::filledSheet(left, 200, 21), testing::filledSheet(right, 200, 22), 200);
        QVERIFY(cv::imwrite(dir.filePath("desk.jpg").toStdString(), photo, {cv::IMWRITE_JPEG_QUALITY, 90}));
        const Run run = runBatch({dir.path(), "--no-date", "--csv", keep.filePath("two.csv")});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QStringList rows;
        for (const QByteArray& row : readFileBytes(keep.filePath("two.csv")).split('\n').mid(1))
            if (!row.isEmpty())
                rows.append(QString::fromUtf8(row.split(',').mid(0, 2).join(',')));
        QCOMPARE(rows, (QStringList{"desk p1," + left.code, "desk p2," + right.code}));
        QVERIFY(QFile::exists(dir.filePath("desk-p001_scanned.jpg")));
        QVERIFY(QFile::exists(dir.filePath("desk-p002_scanned.jpg")));
        QVERIFY(!QFile::exists(dir.filePath("desk_scanned.jpg")));

        // Kept in an exam, the photo's sheets stand for the photo: the folder added again
        // adds nothing.
        const QString exam = keep.filePath("two.exam");
        QCOMPARE(runBatch({dir.path(), "--no-date", "--allow-sample-rows", "--exam", exam}).exitCode, 0);
        const Run again = runBatch({dir.path(), "--no-date", "--allow-sample-rows", "--exam", exam});
        QVERIFY2(again.err.contains("holds 2 sheets"), again.err.constData());
    }

    // A run into an exam writes what the same run without it writes, byte for byte; the
    // exam then gives every output again with the scans gone, and with another key.
    void examKeepsTheRun()
    {
        QTemporaryDir dir, keep;
        // The scans get a subdirectory of their own so that they can be removed as a whole later,
        // while the keys beside them stay.
        QDir(dir.path()).mkdir("scans");
        const QString scans = dir.filePath("scans");
        writeFileBytes(dir.filePath("stack.pdf"), testing::twoPagePdf());
        makeScans(scans);
        writeFileBytes(dir.filePath("key.can"), "1 B C D E A B 2 0\n2 A A A A A A 1 0\n3 C|D C C C C C 1 0\n");
        // Gives each run the same three outputs under a name of its own, so two runs can be
        // compared afterwards by those names.
        const auto outputs = [&keep](const QString& name) {
            return QStringList{"--report", keep.filePath(name + ".txt"),      "--csv", keep.filePath(name + ".csv"),
                               "--stats",  keep.filePath(name + "-stats.csv")};
        };
        // Compares the three files of two runs. A difference fails the test, though the lambda
        // returns to its caller, which goes on.
        const auto same = [&keep](const QString& a, const QString& b) {
            for (const char* suffix : {".txt", ".csv", "-stats.csv"})
                QCOMPARE(readFileBytes(keep.filePath(a + suffix)), readFileBytes(keep.filePath(b + suffix)));
        };
        // The date and time are fixed because the runs happen at different moments and their
        // reports have to be equal byte for byte.
        const QStringList inputs = {
            scans,         dir.filePath("stack.pdf"), "--key", dir.filePath("key.can"), "--no-annotate",
            "--date-time", "Mon Dec 14 09:00:00 2026"};
        // The measure for the runs that follow: the same inputs without an exam.
        const Run plain = runBatch(inputs + outputs("plain"));
        const QString exam = keep.filePath("class.exam");
        const Run recorded = runBatch(inputs + outputs("recorded") + QStringList{"--exam", exam});
        QCOMPARE(recorded.exitCode, plain.exitCode);
        QCOMPARE(recorded.out, plain.out);
        QCOMPARE(recorded.err, plain.err);
        same("plain", "recorded");
        QCOMPARE(plain.out.count('\n'), 4); // first.png, second.jpg, stack p1, stack p2

        // The scans gone, nothing is read: every output comes from the exam.
        QVERIFY(QDir(scans).removeRecursively());
        QVERIFY(QFile::remove(dir.filePath("stack.pdf")));
        // Neither scans nor a key are named, so the readings, the key and the date all have to
        // come from the exam.
        const Run stored = runBatch(QStringList{"--exam", exam} + outputs("stored"));
        QCOMPARE(stored.out, plain.out);
        same("plain", "stored");
        QVERIFY2(stored.err.contains("notes.png"), stored.err.constData()); // the file that was no image

        // Another key grades the stored answers, and the exam keeps it.
        writeFileBytes(dir.filePath("other.can"), "1 A A A A A A 3 0\n2 B B B B B B 1 0\n3 C C C C C C 1 0\n");
        const Run regraded =
            runBatch(QStringList{"--exam", exam, "--key", dir.filePath("other.can")} + outputs("other"));
        // Shows that the other key did change the grades; otherwise the next comparison could not
        // tell whether the exam had kept it.
        QVERIFY(regraded.out != plain.out);
        // Given no key again, and the result is that of the second key. Grading an exam with --key
        // therefore changes the exam itself, not just the outputs of that run.
        const Run kept = runBatch(QStringList{"--exam", exam} + outputs("kept"));
        QCOMPARE(kept.out, regraded.out);
        same("other", "kept");

        // What acts on reading has nothing to act on without scans; a missing exam is named.
        QCOMPARE(runBatch({"--exam", exam, "--range", "1-3"}).exitCode, 2);
        const Run missing = runBatch({"--exam", keep.filePath("none.exam")});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY(missing.err.contains("There is no exam"));
        verifyOwnLines(missing);
    }

    // A class of no graded sheet: the statistics say so (no reliability of nobody), the
    // run says that no sheet was graded, and it fails.
    void emptyClassSaysNoSheetWasGraded_data()
    {
        // Two ways to a class of nobody: a file of responses without rows, and one whose single
        // row is a scan that could not be read.
        QTest::addColumn<bool>("headerOnly");
        QTest::newRow("a responses file with only its header") << true;
        QTest::newRow("only sheets that were not read") << false;
    }
    void emptyClassSaysNoSheetWasGraded()
    {
        QFETCH(bool, headerOnly);
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("notes.png"), "not an image");
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n2 B C D E A B 1 0\n");
        const QStringList key = {"--key", dir.filePath("key.can"), "--range", "1-2"};
        const Run scans = runBatch(QStringList{dir.path(), "--no-annotate", "--csv", dir.filePath("out.csv"), "--stats",
                                               dir.filePath("scans.csv")} +
                                   key);
        // The run fails but still writes both files; the CSV is the input of the next step and the
        // statistics are checked at the end.
        QCOMPARE(scans.exitCode, 1);
        QVERIFY2(scans.err.contains("markvell-batch: no sheet was graded"), scans.err.constData());
        // Cuts the export down to its first line. That line keeps its \r from the split, so adding
        // \n gives a whole line end again.
        if (headerOnly)
            writeFileBytes(dir.filePath("out.csv"), readFileBytes(dir.filePath("out.csv")).split('\n').first() + '\n');

        const Run responses = runBatch({"--from-csv", dir.filePath("out.csv"), "--key", dir.filePath("key.can"),
                                        "--stats", dir.filePath("stats.csv")});
        QCOMPARE(responses.exitCode, 1);
        QVERIFY2(responses.err.contains("no sheet was graded"), responses.err.constData());
        for (const char* stats : {"scans.csv", "stats.csv"}) {
            const QByteArray written = readFileBytes(dir.filePath(stats));
            // The summary counts 0 sheets, and KR-20, a measure of a test's reliability, is left
            // out, as it cannot be worked out without sheets.
            QVERIFY2(written.contains("\nall sheets,0,") && !written.contains("KR-20"), written.constData());
        }
    }

    // Corrections that are not what they seem: two members of a name are refused like
    // any other fault; a decision on bytes that changed, or on a scan that is gone, is
    // named instead of dropped unseen.
    void correctionsThatNoLongerApplyAreNamed()
    {
        QTemporaryDir dir;
        QVERIFY(cv::imwrite(dir.filePath("first.png").toStdString(), filledSheet(5)));
        writeFileBytes(dir.filePath("key.can"), "1 A B C D E A 1 0\n2 A B C D E A 1 0\n");
        const QStringList grade = {dir.path(),      "--key", dir.filePath("key.can"), "--range", "1-2",
                                   "--no-annotate", "--csv", dir.filePath("out.csv")};
        // As long as a SHA-256 in hex and made of valid digits, so the entry is well formed and
        // fails only by not matching the scan's bytes.
        const QByteArray otherBytes(64, 'a');
        // Used twice below, once as the whole list and once before a second "scans". The first
        // entry has a scan with other bytes, the second no scan at all.
        const QByteArray entries = "[{\"file\": \"first.png\", \"sha256\": \"" + otherBytes +
            "\", \"code\": \"4711\"}, {\"file\": \"gone.jpg\", \"sha256\": \"" + otherBytes +
            "\", \"answers\": {\"1\": \"C\"}}]";
        writeFileBytes(dir.filePath("markvell-corrections.json"),
                       "{\"markvell-corrections\": 1, \"scans\": " + entries + "}");
        const Run stale = runBatch(grade);
        QCOMPARE(stale.exitCode, 0); // every sheet was graded, as read
        for (const char* expected : {"correction not applied: first.png: the scan has changed since it was corrected",
                                     "correction not applied: gone.jpg: there is no such scan"})
            QVERIFY2(stale.err.contains(expected), stale.err.constData());
        // The code of the stale correction must not reach the export.
        QVERIFY(!readFileBytes(dir.filePath("out.csv")).contains("4711"));

        // A second, empty "scans" would drop every correction: refused, nothing written.
        writeFileBytes(dir.filePath("markvell-corrections.json"),
                       "{\"markvell-corrections\": 1, \"scans\": " + entries + ", \"scans\": []}");
        // The run before wrote this file. It is removed so that its absence after the refused run
        // shows that nothing was written.
        QFile::remove(dir.filePath("out.csv"));
        const Run twice = runBatch(grade);
        QCOMPARE(twice.exitCode, 2);
        QVERIFY2(twice.err.contains("corrections refused: ") &&
                     twice.err.contains("the name \"scans\" is given twice in one object"),
                 twice.err.constData());
        QVERIFY(!QFile::exists(dir.filePath("out.csv")));
    }

    // An output named by a device or a FIFO is left as it is: renaming a file over it
    // would remove /dev/null when run as root. The run says so and fails.
    void outputsThatAreNoRegularFilesStay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("what"); // how the run names the file
        // Three targets times four options make twelve rows. In the expected text @ stands for the
        // output's path. A link is expected to give the FIFO's reason, so what counts is the file
        // the link leads to.
        for (const QString& target : QStringList{"FIFO", "device node", "link to a FIFO"}) {
            const QString why =
                target == "device node" ? "it is a device, not a regular file" : "it is a FIFO, not a regular file";
            QTest::newRow(qPrintable("--csv on a " + target)) << "--csv" << target << "cannot write @: " + why;
            QTest::newRow(qPrintable("--report on a " + target))
                << "--report" << target << "cannot write the report @: " + why;
            QTest::newRow(qPrintable("--stats on a " + target)) << "--stats" << target << "cannot write @: " + why;
            QTest::newRow(qPrintable("--class-report on a " + target))
                << "--class-report" << target << "cannot write the class report @: " + why;
        }
    }
    void outputsThatAreNoRegularFilesStay()
    {
        QFETCH(QString, option);
        QFETCH(QString, target);
        QFETCH(QString, what);
        QTemporaryDir dir, outputs;
        QVERIFY(cv::imwrite(dir.filePath("first.png").toStdString(), filledSheet(5)));
        writeFileBytes(outputs.filePath("key.can"), "1 A B C D E A 1 0\n");
        // One path serves all targets: the FIFO or the device itself, or a link to a FIFO beside
        // it. The scans are in another directory and the batch does not come across it there.
        const QString path = outputs.filePath("out");
        // Stays null for a device node, which the checks at the end use to tell the cases apart.
        // Being declared after the directories, it is destroyed before them, so its thread has
        // ended when the FIFO's directory is removed.
        std::unique_ptr<testing::ScratchFifo> fifo;
        if (target == "device node") {
            // Without root no device node can be made, so these rows are skipped and do not fail.
            if (!testing::makeDeviceNode(path))
                QSKIP("only root may make a device node");
        } else {
            const bool linking = target.startsWith("link");
            // The option always gets path. With a link the FIFO lies at "fifo" and path leads to
            // it; without one the FIFO is at path itself.
            fifo = std::make_unique<testing::ScratchFifo>(linking ? outputs.filePath("fifo") : path);
            QVERIFY(fifo->isMade());
            if (linking)
                QVERIFY(QFile::link(outputs.filePath("fifo"), path));
        }
        const Run run = runBatch({dir.path(), "--key", outputs.filePath("key.can"), "--no-annotate", option, path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QString(what).replace("@", path).toUtf8()), run.err.constData());
        // The refusal has to come in the batch's own words, with no line from Qt or the image
        // library beside it.
        verifyOwnLines(run);
        QCOMPARE(run.out.count('\n'), 1); // the sheet was graded all the same
        if (fifo) {
            QVERIFY(fifo->isStillThere());
            // No reader was still waiting when the FIFO's patience ran out, so the batch did not
            // get stuck on it.
            QVERIFY(!fifo->waitedOn());
        } else {
            QVERIFY(testing::isDeviceNode(path));
        }
        // Replacing the link by a regular file would leave the FIFO as it was, so the link needs a
        // check of its own.
        if (target.startsWith("link"))
            QVERIFY(QFileInfo(path).isSymLink());
    }

    // Inputs that are no regular files are named and refused at once: a FIFO would hold
    // the run until something writes to it, /dev/zero would be read for gigabytes.
    void inputsThatAreNoRegularFilesAreRefused_data()
    {
        // A file named on the command line is reported with its full path and "It is a ...", one
        // found in a directory by its bare name and "it is a ...". The expected texts differ for
        // that reason.
        QTest::addColumn<QStringList>("arguments"); // @ stands for the scratch directory
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString fifo = "it is a FIFO, not a regular file";
        const QString device = "it is a device, not a regular file";
        QTest::newRow("a FIFO as --key") << QStringList{"@/scans", "--key", "@/fifo"} << 2
                                         << "cannot read the key file @/fifo: " + fifo;
        QTest::newRow("a FIFO as --from-csv")
            << QStringList{"--from-csv", "@/fifo", "--stats", "@/stats.csv"} << 2 << "cannot read @/fifo: " + fifo;
        QTest::newRow("/dev/zero as --from-csv") << QStringList{"--from-csv", "@/zero.csv", "--stats", "@/stats.csv"}
                                                 << 2 << "cannot read @/zero.csv: " + device;
        QTest::newRow("a FIFO as --corrections")
            << QStringList{"@/scans", "--corrections", "@/fifo"} << 2 << "corrections refused: @/fifo: " + fifo;
        // No option names this file. The batch looks for corrections beside the scans by itself,
        // so the refusal has to cover that way in too.
        QTest::newRow("a FIFO as the directory's corrections")
            << QStringList{"@/scans"} << 2 << "corrections refused: @/scans/markvell-corrections.json: " + fifo;
        QTest::newRow("a FIFO named .jpg on the command line")
            << QStringList{"@/specials/x.jpg"} << 1 << "cannot read @/specials/x.jpg: It is a FIFO";
        QTest::newRow("a FIFO named .tif on the command line")
            << QStringList{"@/specials/s.tif"} << 1 << "cannot read @/specials/s.tif: It is a FIFO";
        QTest::newRow("a FIFO named .pdf on the command line")
            << QStringList{"@/specials/y.pdf"} << 1 << "cannot read @/specials/y.pdf: It is a FIFO";
        QTest::newRow("/dev/zero named .jpg on the command line")
            << QStringList{"@/specials/z.jpg"} << 1 << "cannot read @/specials/z.jpg: It is a device";
        QTest::newRow("a FIFO among the scans") << QStringList{"@/specials"} << 1 << "cannot read x.jpg: " + fifo;
        QTest::newRow("/dev/zero among the scans") << QStringList{"@/specials"} << 1 << "cannot read z.jpg: " + device;
        // A .pdf in a directory is looked at only with --all-formats, so y.pdf is not expected in
        // the two rows above.
        QTest::newRow("a FIFO among the scans of all formats")
            << QStringList{"@/specials", "--all-formats"} << 1 << "cannot read y.pdf: " + fifo;
    }
    void inputsThatAreNoRegularFilesAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("scans") && QDir(dir.path()).mkpath("specials"));
        writeFileBytes(dir.filePath("scans/notes.png"), "not an image");
        // Held by pointer because a ScratchFifo can be neither copied nor moved, and its thread
        // keeps the address of the object. A vector of the objects themselves could not grow.
        std::vector<std::unique_ptr<testing::ScratchFifo>> fifos;
        for (const char* name :
             {"fifo", "scans/markvell-corrections.json", "specials/x.jpg", "specials/s.tif", "specials/y.pdf"}) {
            fifos.push_back(std::make_unique<testing::ScratchFifo>(dir.filePath(name)));
            QVERIFY(fifos.back()->isMade());
        }
        // A link to /dev/zero gives a device under any name without root, which making a device
        // node would need.
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.csv")));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("specials/z.jpg")));
        for (QString& argument : arguments)
            argument.replace('@', dir.path());

        // One minute, longer than the 20 seconds after which a FIFO lets its reader go. A batch
        // that blocks on one is thus freed and shows up in waitedOn(), while one that reads
        // /dev/zero without end is stopped here.
        const Run run = runBatch(arguments, 60000);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(QString(message).replace('@', dir.path()).toUtf8()), run.err.constData());
        verifyOwnLines(run);
        // All five FIFOs are checked for each row, also those the arguments do not name, so a wait
        // on any of them is found.
        for (const auto& fifo : fifos) {
            QVERIFY(fifo->isStillThere());
            QVERIFY2(!fifo->waitedOn(), "the run waited on a FIFO");
        }
    }

    // Help that was asked for goes to standard output with status 0. A new option has to be added
    // to this list by hand to be covered.
    void helpDocumentsTheOptions()
    {
        const Run run = runBatch({"--help"});
        QCOMPARE(run.exitCode, 0);
        for (const char* option : {"--key", "--range", "--answer-sens", "--version-sens", "--code-sens", "--versions",
                                   "--report", "--csv", "--no-annotate", "--all-formats", "--jobs", "--corrections",
                                   "--no-corrections", "--stats", "--class-report", "--from-csv", "Exit status"})
            QVERIFY2(run.out.contains(option), option);
    }
};

// QTEST_MAIN makes the application object that the Form and its message boxes need. The .moc file
// is included at the end because the class with Q_OBJECT is defined in this source file and not in
// a header, and the generated code needs to see the class first.
QTEST_MAIN(BatchCommandTest)
#include "test_batch_command.moc"
