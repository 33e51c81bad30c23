// The class report: a PDF whatever the class, as many pages as its tables need, every
// question's row on exactly one page under a header, the histogram's bars named by their
// ranges, and a failed write leaves nothing.

#include "classreport/ClassReport.h"
#include "grading/SheetGrading.h"
#include "statistics/TotalsHistogram.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using namespace markvell;

// Lets QTest::addColumn and QFETCH carry a ClassStatistics inside a QVariant. It has to stand
// outside any namespace and before the first column of that type.
Q_DECLARE_METATYPE(ClassStatistics)

namespace {

// Names the versions as well as the answers, so syntheticClass can take at most five versions.
const QString letters = QStringLiteral("ABCDE");

// sheets sheets of each of the first versions over questions questions, one point
// right, answers drawn with a fixed seed: the stronger a student, the more often right,
// so the figures spread and some questions are flagged and some not.
ClassStatistics syntheticClass(int versions, int sheets, int questions)
{
    // The engine's raw output is taken modulo a number below. The standard fixes mt19937's
    // sequence but not how its distributions draw, so equal arguments give the same class on every
    // platform.
    std::mt19937 random(20240611);
    VersionKeys keys;
    // Keys step three letters a question and shift one a version: A starts A, D, B, E, C and B
    // starts B, E, C, A, D. No question has the same key in two versions.
    for (int v = 0; v < versions; ++v)
        for (int q = 0; q < questions; ++q)
            keys[size_t(v)].append({q + 1, QString(letters[(3 * q + v) % 5]), 1, 0});
    QVector<GradedResponses> graded;
    for (int v = 0; v < versions; ++v)
        for (int s = 0; s < sheets; ++s) {
            QVector<CorrectAnswer> answers;
            for (int q = 0; q < questions; ++q) {
                // In thousandths. Of 40 sheets the first gets 150 and the last 930, less up to 120
                // for the question's place in its group of four. The lowest is 30, so the unsigned
                // subtraction can't wrap; a larger step per question could make it.
                const unsigned chance = 150 + 800u * unsigned(s) / unsigned(sheets) - 40u * unsigned(q % 4);
                const bool right = random() % 1000 < chance;
                // Of the answers not drawn as right, one in ten is a "Z", which no key holds. The
                // others are any of the five letters, so some of them still match the key.
                const QString answer = right
                    ? keys[size_t(v)][q].answer
                    : (random() % 10 == 0 ? QStringLiteral("Z") : QString(letters[int(random() % 5)]));
                answers.append({q + 1, answer, 0, 0});
            }
            graded.append(gradedResponses(QString(letters[v]), answers, keys, 1, questions));
        }
    return classStatistics(graded, 1);
}

// "/Type /Page" also matches the start of "/Type /Pages", the page tree's nodes, so those are
// taken off: three pages under one node count 4 - 1 = 3. It relies on these entries standing
// uncompressed with exactly one space between the names.
int pageCount(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

// A failed check here returns from this helper only: the test is marked failed, but its caller
// carries on with the next line.
void verifyPdf(const QByteArray& pdf)
{
    QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(20).constData());
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
}

// The report's text page by page, as pdftotext lays it out; empty (after a skip) when
// the tool is not installed.
QStringList pagesAsText(const QByteArray& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    // The two dashes make the tool read the PDF from standard input and write the text to standard
    // output, so no file is needed.
    process.start(tool, {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    process.write(pdf);
    // Signals the end of the input; without it the tool would go on waiting for more until the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // A form feed ends each page, so two pages split into three pieces. The empty last piece is
    // dropped to make the list's size the number of pages.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class ClassReportTest : public QObject
{
    Q_OBJECT

private slots:
    // The exam's name, when there is one, is in the title and the document's title.
    void titleCarriesTheExamName_data()
    {
        QTest::addColumn<QString>("examName");
        QTest::addColumn<QString>("title");
        QTest::newRow("none") << QString() << "Class report";
        QTest::newRow("blank") << "  "
                               << "Class report";
        // Blanks at the ends are dropped and the double one inside becomes single.
        QTest::newRow("named") << " Physics  3b "
                               << "Class report: Physics 3b";
    }
    void titleCarriesTheExamName()
    {
        QFETCH(QString, examName);
        QFETCH(QString, title);
        QCOMPARE(classReportTitle(examName), title);
        const QByteArray pdf = classReportPdf(syntheticClass(1, 3, 4), QStringLiteral("scans"), examName);
        const QStringList pages = pagesAsText(pdf);
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        QCOMPARE(pages[0].trimmed().section(QLatin1Char('\n'), 0, 0).trimmed(), title);
    }

    void isAPdfOfAsManyPagesAsItNeeds_data()
    {
        QTest::addColumn<ClassStatistics>("statistics");
        QTest::addColumn<int>("fewestPages");
        QTest::addColumn<int>("mostPages");
        QTest::newRow("no sheet graded") << ClassStatistics() << 1 << 1;
        QTest::newRow("a quiz") << syntheticClass(1, 3, 4) << 1 << 1;
        QTest::newRow("one sheet") << syntheticClass(1, 1, 10) << 1 << 1;
        // The class has 180 question rows, so the bounds allow an average of 15 to 45 of them a
        // page.
        QTest::newRow("three versions of sixty questions") << syntheticClass(3, 40, 60) << 4 << 12;
        QTest::newRow("five versions of the whole sheet")
            << syntheticClass(5, 25, SheetLayout::questionCount) << 10 << 20;
    }

    void isAPdfOfAsManyPagesAsItNeeds()
    {
        QFETCH(ClassStatistics, statistics);
        QFETCH(int, fewestPages);
        QFETCH(int, mostPages);
        const QByteArray pdf = classReportPdf(statistics, QStringLiteral("/home/teacher/scans — 11 June"));
        verifyPdf(pdf);
        const int pages = pageCount(pdf);
        QVERIFY2(pages >= fewestPages && pages <= mostPages, qPrintable(QString::number(pages)));
    }

    // Every question's row once, in order, on a page that repeats the table's header;
    // the "!" on exactly the flagged ones; the page count in every footer.
    void everyRowOnceUnderAHeader()
    {
        const ClassStatistics statistics = syntheticClass(3, 40, 60);
        const QByteArray pdf = classReportPdf(statistics, QStringLiteral("shards"));
        const QStringList pages = pagesAsText(pdf);
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        QCOMPARE(pages.size(), pageCount(pdf));

        // The pointers lead into statistics, so both loops must go by reference; a copied version
        // would leave them dangling.
        QVector<const ItemStatistics*> expected;
        for (const VersionStatistics& version : statistics.versions)
            for (const ItemStatistics& item : version.items)
                expected.append(&item);
        // Captures the mark, the question and the key's letter, then wants a figure such as 0.45
        // with another column after it. A row without the mark must start with a blank, since the
        // blanks before the number are not optional.
        const QRegularExpression rowLine(QStringLiteral("^\\s*(!?)\\s+(\\d+)\\s+([A-E])\\s+\\d\\.\\d\\d\\s"));
        // Runs on across the pages, so a row repeated or out of order at a page break fails too.
        int next = 0;
        for (int page = 0; page < pages.size(); ++page) {
            const QString footer = QStringLiteral("Class report — page %1 of %2").arg(page + 1).arg(pages.size());
            QVERIFY2(pages[page].contains(footer), qPrintable(footer));
            // Starts anew on each page, so a header on an earlier page doesn't count.
            bool header = false;
            for (const QString& line : pages[page].split(QLatin1Char('\n'))) {
                header =
                    header || (line.contains(QStringLiteral("Question")) && line.contains(QStringLiteral("Flags")));
                const QRegularExpressionMatch match = rowLine.match(line);
                if (!match.hasMatch())
                    continue;
                QVERIFY2(header, qPrintable(QStringLiteral("page %1: a row above the header").arg(page + 1)));
                // Checked before the index is used: a surplus row fails here instead of reading
                // past the end.
                QVERIFY2(next < expected.size(), qPrintable(line));
                const ItemStatistics& item = *expected[next++];
                QCOMPARE(match.captured(2).toInt(), item.question);
                QCOMPARE(match.captured(3), item.keyAnswer);
                QCOMPARE(match.captured(1) == QLatin1String("!"), !item.flags.isEmpty());
            }
        }
        // Catches rows missing from the end, which the loop alone would let pass.
        QCOMPARE(next, expected.size());
        QVERIFY(pages[0].contains(QStringLiteral("Version A — 40 sheets")));
        QVERIFY(pages[0].contains(QStringLiteral("All sheets")));
    }

    // The histogram names every bar by the range of totals it holds, as the window does,
    // side by side or upright: the full marks in a bar of their own, labelled so.
    void histogramBarsNamedByTheirRanges_data()
    {
        QTest::addColumn<ClassStatistics>("statistics");
        QTest::addColumn<QStringList>("someLabels");
        QTest::newRow("a quiz, a bar a total") << syntheticClass(1, 12, 4) << QStringList{"0", "4"};
        QTest::newRow("forty questions") << syntheticClass(1, 30, 40) << QStringList{"0–1", "2–3", "38–39", "40"};
        QTest::newRow("the whole sheet") << syntheticClass(1, 30, SheetLayout::questionCount)
                                         << QStringList{"0–3", "4–7",
                                                        QStringLiteral("84–%1").arg(SheetLayout::questionCount)};
    }
    void histogramBarsNamedByTheirRanges()
    {
        QFETCH(ClassStatistics, statistics);
        QFETCH(QStringList, someLabels);
        const QStringList pages = pagesAsText(classReportPdf(statistics, QString()));
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        // Labels must match whole words: searching the page's text for "4" would also find it
        // within "40".
        const QStringList words = pages[0].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QStringList labels;
        for (const HistogramBin& bin : totalsHistogram(statistics.all.totals, statistics.all.possible))
            labels.append(bin.label);
        // The labels named in the row check totalsHistogram itself; the loop after it then holds
        // the page to that function's full list.
        for (const QString& label : someLabels)
            QVERIFY2(labels.contains(label), qPrintable(labels.join(' ')));
        for (const QString& label : labels)
            QVERIFY2(words.contains(label), qPrintable(label));
        QVERIFY(pages[0].contains(QStringLiteral("Total points")));
    }

    void noSheetSaysSo()
    {
        const QStringList pages = pagesAsText(classReportPdf(ClassStatistics(), QString()));
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QStringLiteral("No sheet was graded")));
        QVERIFY(pages[0].contains(QStringLiteral("page 1 of 1")));
    }

    void writesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("class.pdf"));
        QString error;
        QVERIFY2(writeClassReport(path, syntheticClass(2, 10, 20), QStringLiteral("a"), QString(), &error),
                 qPrintable(error));
        const QByteArray written = readFileBytes(path);
        verifyPdf(written);
        // The second class equals the first because the seed is fixed. Page counts are compared,
        // not bytes, as a PDF may carry its creation time.
        QCOMPARE(pageCount(written), pageCount(classReportPdf(syntheticClass(2, 10, 20), QStringLiteral("a"))));
    }

    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("name"); // in a fresh directory
        QTest::newRow("in a directory that is not there") << "missing/class.pdf";
        // The path names the existing folder, which a file can't be written over.
        QTest::newRow("a directory") << "folder";
    }

    void failedWriteLeavesNothing()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // Taken after the folder is made, and with hidden entries, so a leftover temporary file
        // with a dot name would show.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString error;
        QVERIFY(!writeClassReport(dir.filePath(name), syntheticClass(1, 5, 5), QString(), QString(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        // The listing compares names only, so these two checks make sure that the folder wasn't
        // replaced by a file or written into.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
    }
};

// Laying out text with fonts needs a QGuiApplication, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(ClassReportTest)
#include "test_class_report.moc"
