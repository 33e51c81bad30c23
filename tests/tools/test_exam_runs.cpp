// markvell-batch over a term, as the window runs it: sheets added to an exam later, a
// key kept or replaced, folders holding scans of the same name, and copies that follow
// every new grade.

#include "exam/Exam.h"
#include "pipeline/Corrections.h"
#include "simulation/RandomTruth.h"
#include "tests/support/BatchProgram.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {

using Run = testing::BatchRun;
using testing::runBatch;

// A sheet of seed whose first three answers are given, written as a JPEG at path.
void writeSheet(const QString& path, quint32 seed, const QStringList& firstAnswers, const QString& code)
{
    SheetTruth truth = randomTruth(seed, 0, 0);
    for (int k = 0; k < firstAnswers.size(); ++k)
        truth.answers[k] = firstAnswers[k];
    truth.code = code;
    QVERIFY(cv::imwrite(path.toStdString(), testing::filledSheet(truth, 150, seed)));
}

// Rows of a responses CSV by their file column: "file" -> the row's fields.
QMap<QString, QStringList> csvRows(const QByteArray& csv)
{
    QMap<QString, QStringList> rows;
    const QList<QByteArray> lines = csv.split('\n');
    for (int k = 1; k < lines.size(); ++k) {
        const QString line = QString::fromUtf8(lines[k]).trimmed();
        if (!line.isEmpty())
            rows.insert(line.section(',', 0, 0), line.split(','));
    }
    return rows;
}

// The pixels of two copies that differ.
int differingPixels(const QString& a, const QString& b)
{
    const cv::Mat first = cv::imread(a.toStdString(), cv::IMREAD_GRAYSCALE);
    const cv::Mat second = cv::imread(b.toStdString(), cv::IMREAD_GRAYSCALE);
    if (first.empty() || second.empty() || first.size() != second.size())
        return -1;
    cv::Mat difference;
    cv::absdiff(first, second, difference);
    return cv::countNonZero(difference > 40);
}

// The corrections file of the scan's folder with the teacher's decision that question 1
// of that scan is E; false when it could not be written.
bool decideFirstAnswerE(const QString& scan)
{
    const QFileInfo file(scan);
    SheetCorrection correction;
    correction.file = file.fileName();
    correction.sha256 = fileSha256(scan);
    correction.answers.insert(1, "E");
    Corrections corrections;
    corrections.set(correction);
    QString error;
    return writeCorrectionsFile(correctionsFilePath(file.path()), corrections, &error);
}

// Questions 1-3: question 1 is E on every version, so that a sheet read A there scores 0
// and corrected to E scores 1.
const QByteArray threeQuestionKey = "1 E E E E E E 1 0\n2 B B B B B B 1 0\n3 C C C C C C 1 0\n";
} // namespace

class ExamRunsTest : public QObject
{
    Q_OBJECT

private slots:
    // Two folders each hold a sheet.jpg; a/'s corrections set its question 1 to E. In any
    // order, alone or together, a's correction applies to a's sheet only, b's sheet is
    // graded as read with no word of a's correction, and the CSV tells the two apart.
    void sameNamedScansInTwoFolders_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("a b") << QStringList{"a", "b"};
        QTest::newRow("b a") << QStringList{"b", "a"};
        QTest::newRow("a") << QStringList{"a"};
        QTest::newRow("b") << QStringList{"b"};
    }
    void sameNamedScansInTwoFolders()
    {
        QFETCH(QStringList, folders);
        QTemporaryDir dir;
        for (const char* folder : {"a", "b"})
            QVERIFY(QDir(dir.path()).mkdir(folder));
        writeSheet(dir.filePath("a/sheet.jpg"), 31, {"A", "B", "C"}, "11112222");
        writeSheet(dir.filePath("b/sheet.jpg"), 32, {"A", "B", "A"}, "33334444");
        QVERIFY(decideFirstAnswerE(dir.filePath("a/sheet.jpg")));
        writeFileBytes(dir.filePath("key.can"), threeQuestionKey);

        QStringList arguments;
        for (const QString& folder : folders)
            arguments.append(dir.filePath(folder));
        arguments += {"--key", dir.filePath("key.can"), "--no-annotate", "--csv", dir.filePath("out.csv")};
        const Run run = runBatch(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains("correction not applied"), run.err.constData());

        const QMap<QString, QStringList> rows = csvRows(readFileBytes(dir.filePath("out.csv")));
        QCOMPARE(rows.size(), folders.size());
        const bool both = folders.size() == 2;
        for (const QString& folder : folders) {
            const QString name = both ? folder + "/sheet.jpg" : QStringLiteral("sheet.jpg");
            QVERIFY2(rows.contains(name), qPrintable(rows.keys().join(' ')));
            const QStringList row = rows.value(name);
            // file, code, version, total, q1, q2, q3, review, corrected
            QCOMPARE(row[4], folder == "a" ? QString("E") : QString("A"));
            QCOMPARE(row[3], folder == "a" ? QString("3") : QString("1"));
            QCOMPARE(row[8].contains("q1"), folder == "a");
        }
        // The short report and the report file name the same rows.
        QCOMPARE(run.out.count('\n'), folders.size());
    }

    // An exam over a term: the first sheets with the teacher's key, late sheets added
    // without --key (graded with the exam's key, the others kept), a late sheet given
    // twice passed over, and --replace starting anew, each said.
    void examAddsLateSheetsWithItsKey()
    {
        QTemporaryDir dir;
        for (const char* folder : {"monday", "late"})
            QVERIFY(QDir(dir.path()).mkdir(folder));
        writeSheet(dir.filePath("monday/s1.jpg"), 41, {"E", "B", "C"}, "10000001");
        writeSheet(dir.filePath("monday/s2.jpg"), 42, {"A", "B", "C"}, "10000002");
        writeSheet(dir.filePath("late/s3.jpg"), 43, {"E", "B", "A"}, "10000003");
        writeFileBytes(dir.filePath("key.can"), threeQuestionKey);
        const QString exam = dir.filePath("class.exam");

        // A new exam has no key of its own: the sample key goes in only when asked.
        const Run unkeyed = runBatch({dir.filePath("monday"), "--exam", exam, "--no-annotate"});
        QCOMPARE(unkeyed.exitCode, 2);
        QVERIFY2(unkeyed.err.contains("holds no key of its own: give --key, or --allow-sample-rows"),
                 unkeyed.err.constData());

        const Run first =
            runBatch({dir.filePath("monday"), "--exam", exam, "--key", dir.filePath("key.can"), "--no-annotate"});
        QCOMPARE(first.exitCode, 0);
        const Run late =
            runBatch({dir.filePath("late"), "--exam", exam, "--no-annotate", "--csv", dir.filePath("late.csv")});
        QCOMPARE(late.exitCode, 0);
        QVERIFY2(late.err.contains("added 1 sheet to the exam"), late.err.constData());
        QVERIFY2(!late.err.contains("sample key"), late.err.constData());
        QMap<QString, QStringList> rows = csvRows(readFileBytes(dir.filePath("late.csv")));
        QCOMPARE(rows.keys(), (QStringList{"s1.jpg", "s2.jpg", "s3.jpg"}));
        // Graded with the exam's three questions, not the sample key's 87.
        QCOMPARE(rows["s1.jpg"][3], QString("3"));
        QCOMPARE(rows["s2.jpg"][3], QString("2"));
        QCOMPARE(rows["s3.jpg"][3], QString("2"));

        // The same late sheet again is passed over, and said to be.
        const Run twice = runBatch({dir.filePath("late"), "--exam", exam, "--no-annotate"});
        QCOMPARE(twice.exitCode, 0);
        QVERIFY2(twice.err.contains("passed over 1 sheet the exam holds already: s3.jpg"), twice.err.constData());
        QString error;
        std::unique_ptr<Exam> kept = Exam::open(exam, ExamFile::Mode::Open, &error);
        QVERIFY2(kept, qPrintable(error));
        QCOMPARE(kept->sheets().size(), 3);
        kept.reset();

        // --replace drops what the exam held, and says how many.
        const Run replaced = runBatch({dir.filePath("late"), "--exam", exam, "--replace", "--no-annotate"});
        QCOMPARE(replaced.exitCode, 0);
        QVERIFY2(replaced.err.contains("--replace: the 3 sheets the exam"), replaced.err.constData());
        kept = Exam::open(exam, ExamFile::Mode::Open, &error);
        QVERIFY2(kept, qPrintable(error));
        QCOMPARE(kept->sheets().size(), 1);
        QCOMPARE(kept->versionKeys()[0].size(), 3); // its key, and its range, stay
    }

    // A key given to an exam replaces its key, which is said, and the annotated copies of
    // the sheets whose grades changed are drawn again from their scans, also when no scan
    // is given; a copy whose scan is gone is named, and the run fails.
    void newKeyRedrawsTheCopies()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("scans"));
        writeSheet(dir.filePath("scans/s1.jpg"), 51, {"E", "B", "C"}, "20000001");
        writeSheet(dir.filePath("scans/s2.jpg"), 52, {"A", "A", "A"}, "20000002");
        writeFileBytes(dir.filePath("key.can"), threeQuestionKey);
        const QString exam = dir.filePath("class.exam");
        QCOMPARE(runBatch({dir.filePath("scans"), "--exam", exam, "--key", dir.filePath("key.can")}).exitCode, 0);
        const QString copy = dir.filePath("scans/s1_scanned.jpg");
        const QString other = dir.filePath("scans/s2_scanned.jpg");
        QVERIFY(QFile::copy(copy, dir.filePath("s1-before.jpg")));
        QVERIFY(QFile::copy(other, dir.filePath("s2-before.jpg")));

        // Question 2 is now A: s1 loses a point, s2 gains one.
        writeFileBytes(dir.filePath("fixed.can"), "1 E E E E E E 1 0\n2 A A A A A A 1 0\n3 C C C C C C 1 0\n");
        const Run fixed = runBatch({"--exam", exam, "--key", dir.filePath("fixed.can")});
        QCOMPARE(fixed.exitCode, 0);
        QVERIFY2(fixed.err.contains("replaces the exam's key: 2 sheets graded again, 2 annotated copies drawn again"),
                 fixed.err.constData());
        QVERIFY(differingPixels(copy, dir.filePath("s1-before.jpg")) > 50);
        QVERIFY(differingPixels(other, dir.filePath("s2-before.jpg")) > 50);

        // With a scan gone its copy cannot follow: named, and the run says it failed.
        QVERIFY(QFile::remove(dir.filePath("scans/s2.jpg")));
        const Run gone = runBatch({"--exam", exam, "--key", dir.filePath("key.can")});
        QCOMPARE(gone.exitCode, 1);
        QVERIFY2(gone.err.contains("annotated copy not drawn again: s2.jpg"), gone.err.constData());
        QVERIFY(differingPixels(copy, dir.filePath("s1-before.jpg")) < 50); // back as first drawn
    }

    // Decisions belong to the sheets they were taken on: a run with --no-corrections and a
    // new key grades the sheets held again with them, and draws their copies with them.
    void decisionsStayWithTheSheetsHeld()
    {
        QTemporaryDir dir;
        for (const char* folder : {"scans", "late"})
            QVERIFY(QDir(dir.path()).mkdir(folder));
        writeSheet(dir.filePath("scans/s1.jpg"), 71, {"A", "B", "C"}, "30000001");
        writeSheet(dir.filePath("late/s2.jpg"), 72, {"E", "B", "C"}, "30000002");
        QVERIFY(decideFirstAnswerE(dir.filePath("scans/s1.jpg")));
        writeFileBytes(dir.filePath("key.can"), threeQuestionKey);
        writeFileBytes(dir.filePath("other.can"), "1 E E E E E E 2 0\n2 B B B B B B 1 0\n3 C C C C C C 1 0\n");
        const QString exam = dir.filePath("class.exam");
        QCOMPARE(runBatch({dir.filePath("scans"), "--exam", exam, "--key", dir.filePath("key.can")}).exitCode, 0);
        const Run late = runBatch({dir.filePath("late"), "--exam", exam, "--key", dir.filePath("other.can"),
                                   "--no-corrections", "--csv", dir.filePath("out.csv")});
        QCOMPARE(late.exitCode, 0);
        const QMap<QString, QStringList> rows = csvRows(readFileBytes(dir.filePath("out.csv")));
        QCOMPARE(rows["s1.jpg"][4], QString("E")); // still as decided
        QCOMPARE(rows["s1.jpg"][3], QString("4"));
        QVERIFY(rows["s1.jpg"][8].contains("q1"));
    }

    // A batch read anew into an exam whose key covers fewer questions than the range asks
    // for is refused, not graded against the sample key for the rest.
    void examKeyShorterThanTheRangeIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("scans"));
        writeSheet(dir.filePath("scans/s1.jpg"), 81, {"E", "B", "C"}, "40000001");
        writeFileBytes(dir.filePath("key.can"), threeQuestionKey);
        const QString exam = dir.filePath("class.exam");
        QCOMPARE(runBatch({dir.filePath("scans"), "--exam", exam, "--key", dir.filePath("key.can")}).exitCode, 0);
        const Run longer = runBatch({dir.filePath("scans"), "--exam", exam, "--replace", "--range", "1-5"});
        QCOMPARE(longer.exitCode, 2);
        QVERIFY2(longer.err.contains("does not cover questions 4-5 of the range 1-5"), longer.err.constData());
        const Run asked =
            runBatch({dir.filePath("scans"), "--exam", exam, "--replace", "--range", "1-5", "--allow-sample-rows"});
        QCOMPARE(asked.exitCode, 0);
        QVERIFY2(asked.err.contains("questions 4-5 are graded against the sample key"), asked.err.constData());
    }
};

QTEST_GUILESS_MAIN(ExamRunsTest)
#include "test_exam_runs.moc"
