// markvell-batch against a careless or hostile command line: an output that names an
// input, or another output, is refused before anything is read; a run that stops leaves
// the exam as it was; sheets that carry one code are named.

#include "reports/CsvTable.h"
#include "simulation/RandomTruth.h"
#include "tests/support/BatchProgram.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {

using testing::runBatch;

const QByteArray keyCan = "1 A A A A A A 1 0\n2 B B B B B B 1 0\n3 C C C C C C 1 0\n";
const QByteArray rosterCsv = "code,name\n11110000,Ann\n22220000,Ben\n";

// Every file under directory with its bytes, links followed: what a run must not change.
QMap<QString, QByteArray> snapshot(const QString& directory)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(directory).relativeFilePath(path), readFileBytes(path));
    }
    return files;
}

// "@/" in the arguments stands for the scratch folder.
QStringList placed(QStringList arguments, const QString& folder)
{
    for (QString& argument : arguments)
        argument.replace("@", folder);
    return arguments;
}

// A class's scratch folder: scans/ with one sheet, the key, a class list, a responses
// export, an exam that holds the sheet, refused inputs, and links to some of them.
void makeClassFolder(const QString& folder)
{
    QVERIFY(QDir(folder).mkdir("scans"));
    QVERIFY(QDir(folder).mkdir("corrected"));
    QVERIFY(cv::imwrite((folder + "/scans/first.png").toStdString(), testing::filledSheet(5)));
    QVERIFY(cv::imwrite((folder + "/corrected/second.png").toStdString(), testing::filledSheet(6)));
    writeFileBytes(folder + "/corrected/markvell-corrections.json", "{}");
    writeFileBytes(folder + "/key.can", keyCan);
    writeFileBytes(folder + "/new.can", "1 B B B B B B 1 0\n2 B B B B B B 1 0\n3 C C C C C C 1 0\n");
    writeFileBytes(folder + "/bad.can", "this is no key\n");
    writeFileBytes(folder + "/roster.csv", rosterCsv);
    writeFileBytes(folder + "/bad.csv", "first,second\n1,2\n"); // no code column
    writeFileBytes(folder + "/bad.json", "not json");
    writeFileBytes(folder + "/responses.csv", "file,student code\n");
    QVERIFY(QFile::link(folder + "/roster.csv", folder + "/roster-link.csv"));
    QVERIFY(QFile::link(folder + "/exam.exam", folder + "/exam-link.exam"));
    const testing::BatchRun made =
        runBatch({folder + "/scans", "--key", folder + "/key.can", "--exam", folder + "/exam.exam", "--no-annotate"});
    QCOMPARE_EXIT(made, 0);
    QVERIFY(QFileInfo::exists(folder + "/exam.exam"));
}

using testing::csvRows;
} // namespace

class BatchHostileTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir model; // the class folder every case copies

    // The run of arguments ("@" for a copy of the class folder) stops with exit 2 and
    // says said, grading nothing, and leaves every file of the folder as it was, no new
    // exam among them.
    void refusedAndUnchanged(const QStringList& arguments, QString said)
    {
        QTemporaryDir dir;
        QVERIFY(copyClass(dir.path()));
        const QMap<QString, QByteArray> before = snapshot(dir.path());
        const testing::BatchRun run = runBatch(placed(arguments, dir.path()));
        QCOMPARE_EXIT(run, 2);
        QVERIFY2(run.err.contains(said.replace("@", dir.path()).toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty()); // nothing graded
        QCOMPARE(snapshot(dir.path()), before);
        QCOMPARE(QDir(dir.path()).entryList({"new.exam*"}), QStringList());
    }

    // A copy of the class folder, links made again to lead into the copy.
    bool copyClass(const QString& to)
    {
        QDirIterator it(model.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            const QString target = to + '/' + QDir(model.path()).relativeFilePath(path);
            const bool made = info.isSymLink()
                ? QFile::link(to + '/' + QFileInfo(info.symLinkTarget()).fileName(), target)
                : info.isDir() ? QDir().mkpath(target)
                               : QFile::copy(path, target);
            if (!made)
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(model.isValid());
        makeClassFolder(model.path());
    }

    // An output that is an input, or another output, would destroy it and the run would
    // still end well: refused before anything is read, whatever link or spelling names it.
    void outputsThatAreInputsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said"); // on standard error, @ for the folder
        const QString scans = "@/scans";
        const QStringList roster = {scans, "--key", "@/key.can", "--class-list", "@/roster.csv"};
        QTest::newRow("--grades is the class list")
            << roster + QStringList{"--grades", "@/roster.csv"}
            << "--grades @/roster.csv is --class-list @/roster.csv: writing it would destroy what the run reads";
        QTest::newRow("--grades is a link to the class list")
            << roster + QStringList{"--grades", "@/roster-link.csv"}
            << "--grades @/roster-link.csv is --class-list @/roster.csv";
        QTest::newRow("--grades is the class list, spelt otherwise")
            << roster + QStringList{"--grades", "@/scans/../roster.csv"} << "is --class-list @/roster.csv";
        QTest::newRow("--csv is the exam") << QStringList{"--exam", "@/exam.exam", "--csv", "@/exam.exam"}
                                           << "--csv @/exam.exam is --exam @/exam.exam";
        QTest::newRow("--report is a link to the exam")
            << QStringList{scans, "--exam", "@/exam.exam", "--report", "@/exam-link.exam"}
            << "--report @/exam-link.exam is --exam @/exam.exam";
        QTest::newRow("--grades is the key")
            << QStringList{"--exam", "@/exam.exam", "--key", "@/key.can", "--grades", "@/key.can"}
            << "--grades @/key.can is --key @/key.can";
        QTest::newRow("--csv is a scan given") << QStringList{"@/scans/first.png", "--csv", "@/scans/first.png"}
                                               << "--csv @/scans/first.png is the scan file @/scans/first.png";
        QTest::newRow("--csv is a scan of a folder given")
            << QStringList{scans, "--csv", "@/scans/first.png"}
            << "--csv @/scans/first.png is the scan first.png of @/scans";
        QTest::newRow("--stats is the folder's corrections file")
            << QStringList{"@/corrected", "--stats", "@/corrected/markvell-corrections.json"}
            << "is the corrections file @/corrected/markvell-corrections.json";
        QTest::newRow("--class-report is the scan folder")
            << QStringList{scans, "--class-report", scans} << "--class-report @/scans is the scan folder @/scans";
        QTest::newRow("--stats is a --from-csv file")
            << QStringList{"--from-csv", "@/responses.csv", "--key", "@/key.can", "--stats", "@/responses.csv"}
            << "--stats @/responses.csv is --from-csv @/responses.csv";
        QTest::newRow("--csv is the exam to be made")
            << QStringList{scans, "--key", "@/key.can", "--exam", "@/new.exam", "--csv", "@/new.exam"}
            << "--csv @/new.exam is --exam @/new.exam";
        QTest::newRow("two outputs to one new file")
            << QStringList{scans, "--csv", "@/out.csv", "--report", "@/scans/../out.csv"}
            << "--report @/scans/../out.csv and --csv @/out.csv are one file";
    }
    void outputsThatAreInputsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        refusedAndUnchanged(arguments, said);
    }

    // A run that stops on a refused input changes no exam and leaves no new one behind:
    // every input is checked before the exam is made or changed.
    void refusedRunsLeaveTheExamAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        const QString scans = "@/scans";
        QTest::newRow("a new key, a refused class list")
            << QStringList{"--exam", "@/exam.exam", "--key", "@/new.can", "--class-list", "@/bad.csv"}
            << "the class list @/bad.csv was refused";
        QTest::newRow("scans, a new key, a refused class list")
            << QStringList{scans,   "--exam",    "@/exam.exam",  "--replace",
                           "--key", "@/new.can", "--class-list", "@/bad.csv"}
            << "the class list @/bad.csv was refused";
        QTest::newRow("a new exam, a refused key")
            << QStringList{scans, "--key", "@/bad.can", "--exam", "@/new.exam"} << "the key file @/bad.can was refused";
        QTest::newRow("a new exam, a refused class list")
            << QStringList{scans, "--key", "@/key.can", "--class-list", "@/bad.csv", "--exam", "@/new.exam"}
            << "the class list @/bad.csv was refused";
        QTest::newRow("a new exam, refused corrections")
            << QStringList{scans, "--key", "@/key.can", "--corrections", "@/bad.json", "--exam", "@/new.exam"}
            << "corrections refused";
        QTest::newRow("a new exam, no corrections file")
            << QStringList{scans, "--key", "@/key.can", "--corrections", "@/none.json", "--exam", "@/new.exam"}
            << "no corrections file @/none.json";
        QTest::newRow("a new exam, no key")
            << QStringList{scans, "--exam", "@/new.exam"} << "the exam @/new.exam holds no key of its own";
    }
    void refusedRunsLeaveTheExamAlone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        refusedAndUnchanged(arguments, said);
    }

    // A run that goes on makes the exam it was given.
    void aRunThatGoesOnMakesTheExam()
    {
        QTemporaryDir dir;
        QVERIFY(copyClass(dir.path()));
        const testing::BatchRun run =
            runBatch({dir.filePath("scans"), "--key", dir.filePath("key.can"), "--class-list",
                      dir.filePath("roster.csv"), "--exam", dir.filePath("new.exam"), "--no-annotate"});
        QVERIFY(QFileInfo::exists(dir.filePath("new.exam")));
        QCOMPARE(run.out.count('\n'), 1);
        const testing::BatchRun again =
            runBatch({"--exam", dir.filePath("new.exam"), "--grades", dir.filePath("g.csv")});
        QVERIFY2(readFileBytes(dir.filePath("g.csv")).startsWith("code,name,"), again.err.constData());
    }

    // An output through a link to nothing is refused: its target is not created.
    void outputThroughALinkToNothing()
    {
        QTemporaryDir dir;
        QVERIFY(copyClass(dir.path()));
        QVERIFY(QFile::link(dir.filePath("missing/grades.csv"), dir.filePath("grades.csv")));
        QVERIFY(QFile::link(dir.filePath("gone.csv"), dir.filePath("out.csv")));
        const testing::BatchRun run = runBatch({dir.filePath("scans"), "--key", dir.filePath("key.can"), "--class-list",
                                                dir.filePath("roster.csv"), "--no-annotate", "--grades",
                                                dir.filePath("grades.csv"), "--csv", dir.filePath("out.csv")});
        QCOMPARE_EXIT(run, 1);
        QVERIFY2(run.err.contains(QStringLiteral("cannot write %1: it is a symbolic link to %2, which does not exist")
                                      .arg(dir.filePath("out.csv"), dir.filePath("gone.csv"))
                                      .toUtf8()),
                 run.err.constData());
        QVERIFY(!QFileInfo::exists(dir.filePath("gone.csv")));
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
        QVERIFY(QFileInfo(dir.filePath("out.csv")).isSymLink());
    }

    // Two sheets with one code, without a class list: one of them is somebody else's.
    // Both are named on standard error (codes and scans, no names) and in the review
    // column, and the run fails as for a code no student has.
    void sheetsWithOneCodeAreNamed()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("scans"));
        const struct
        {
            const char* file;
            const char* code;
        } sheets[] = {{"a.png", "35791357"}, {"b.png", "20260013"}, {"c.png", "35791357"}};
        quint32 seed = 70;
        for (const auto& sheet : sheets) {
            SheetTruth truth = randomTruth(++seed);
            truth.version = "A";
            truth.code = QString::fromLatin1(sheet.code);
            QVERIFY(cv::imwrite(dir.filePath(QStringLiteral("scans/") + sheet.file).toStdString(),
                                testing::filledSheet(truth, 150, seed)));
        }
        writeFileBytes(dir.filePath("key.can"), keyCan);
        const testing::BatchRun run = runBatch(
            {dir.filePath("scans"), "--key", dir.filePath("key.can"), "--no-annotate", "--csv", dir.filePath("r.csv")});
        QCOMPARE_EXIT(run, 1);
        QVERIFY2(run.err.contains("markvell-batch: a.png, c.png: the same code 35791357\n"), run.err.constData());
        QCOMPARE(run.err.count("the same code"), 1);
        const QVector<QStringList> rows = csvRows(readFileBytes(dir.filePath("r.csv")));
        QCOMPARE(rows.size(), 4);
        const int review = rows.first().indexOf("review");
        QVERIFY2(rows[1].value(review).startsWith("same code"), qPrintable(rows[1].value(review)));
        QVERIFY2(!rows[2].value(review).contains("code"), qPrintable(rows[2].value(review)));
        QVERIFY2(rows[3].value(review).startsWith("same code"), qPrintable(rows[3].value(review)));
    }
};

QTEST_GUILESS_MAIN(BatchHostileTest)

#include "test_batch_hostile.moc"
