// The exports of markvell-batch as a German spreadsheet saved the class list: semicolons
// and no byte-order mark in, semicolons, a mark and decimal commas out; the same files
// again from the exam alone, which keeps the list's bytes; and the responses read back.

#include "simulation/RandomTruth.h"
#include "tests/support/BatchProgram.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {
using testing::runBatch;
} // namespace

class ListExportsTest : public QObject
{
    Q_OBJECT

private slots:
    void semicolonListGetsSemicolonExports()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("klasse.csv"),
                       "Sch\xC3\xBCler-ID;Vorname;Nachname\r\n"
                       "11110000;J\xC3\xBCrgen;M\xC3\xBCller\r\n"
                       "22220000;Anna;\"Lind; Berg\"\r\n");
        // Three questions at 1.5 points: every total and percentage but a few has decimals.
        writeFileBytes(dir.filePath("key.can"), "1 A A A A A A 1.5 0\n2 B B B B B B 1.5 0\n3 C C C C C C 1.5 0\n");
        QDir(dir.path()).mkdir("scans");
        quint32 seed = 60;
        for (const char* code : {"11110000", "22220000"}) {
            SheetTruth truth = randomTruth(++seed);
            truth.version = QStringLiteral("A");
            truth.code = QString::fromLatin1(code);
            QVERIFY(cv::imwrite(dir.filePath(QStringLiteral("scans/%1.png").arg(code)).toStdString(),
                                testing::filledSheet(truth, 150, seed)));
        }
        const QString exam = dir.filePath("test.exam");
        const testing::BatchRun run = runBatch(
            {dir.filePath("scans"), "--key", dir.filePath("key.can"), "--class-list", dir.filePath("klasse.csv"),
             "--code-column", QString::fromUtf8("Sch\xC3\xBCler-ID"), "--exam", exam, "--no-annotate", "--no-date",
             "--csv", dir.filePath("antworten.csv"), "--grades", dir.filePath("noten.csv")});
        QCOMPARE_EXIT(run, 0);

        const QByteArray grades = readFileBytes(dir.filePath("noten.csv"));
        QVERIFY2(grades.startsWith("\xEF\xBB\xBF"
                                   "Sch\xC3\xBCler-ID;Vorname;Nachname;points;possible;percent;version;scan;note\r\n"),
                 grades.constData());
        QVERIFY2(grades.contains("\r\n22220000;Anna;\"Lind; Berg\";"), grades.constData());
        QVERIFY2(grades.contains(";4,5;"), grades.constData()); // possible
        const QByteArray responses = readFileBytes(dir.filePath("antworten.csv"));
        QVERIFY2(responses.startsWith("\xEF\xBB\xBF"
                                      "file;student code;version;total;q1;q2;q3;review;corrected;name\r\n"),
                 responses.constData());
        QVERIFY2(responses.contains(";J\xC3\xBCrgen M\xC3\xBCller\r\n"), responses.constData());

        // The exam keeps the list's bytes: opened again, it writes the same files.
        const testing::BatchRun again = runBatch(
            {"--exam", exam, "--csv", dir.filePath("again.csv"), "--grades", dir.filePath("again-grades.csv")});
        QCOMPARE_EXIT(again, 0);
        QCOMPARE(readFileBytes(dir.filePath("again-grades.csv")), grades);
        QCOMPARE(readFileBytes(dir.filePath("again.csv")), responses);

        // And the responses read back as the program wrote them.
        const testing::BatchRun counted = runBatch({"--from-csv", dir.filePath("antworten.csv"), "--key",
                                                    dir.filePath("key.can"), "--stats", dir.filePath("stats.csv")});
        QCOMPARE_EXIT(counted, 0);
    }
};

QTEST_GUILESS_MAIN(ListExportsTest)
#include "test_list_exports.moc"
