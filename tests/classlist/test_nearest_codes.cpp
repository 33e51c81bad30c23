// The class list's codes offered for a code that is not on it: the one the reader's
// strokes and digit scores nearly read comes first, and equally likely ones say so.

#include "classlist/ClassList.h"
#include "classlist/NearestCodes.h"
#include "vocabulary/SheetLayout.h"

#include "tests/support/ClassListFixtures.h"
#include <QtTest>

#include <numeric>

using namespace markvell;

namespace {
// A box, a digit and what that digit scored there.
using RunnerUps = QVector<QPair<int, QPair<int, float>>>;
// A box, a segment and the share of it inked.
using StrokeMarks = QVector<QPair<int, QPair<int, float>>>;

// Every box read as its digit of code with score 0.9 and the others 0.2, except where
// runnerUps names a box and a digit that scored nearly as well.
CodeScores scoresFor(const QString& code, const RunnerUps& runnerUps, bool scored = true)
{
    CodeScores scores;
    for (int box = 0; box < 8; ++box) {
        CodeDigitScores& digit = scores[size_t(box)];
        digit.best = 0.9f;
        digit.runnerUp = 0.2f;
        digit.digitsScored = scored;
        digit.digits.fill(0.2f);
        digit.digits[size_t(code.at(box).digitValue())] = 0.9f;
    }
    for (const auto& runnerUp : runnerUps) {
        CodeDigitScores& digit = scores[size_t(runnerUp.first)];
        digit.digits[size_t(runnerUp.second.first)] = runnerUp.second.second;
        digit.runnerUp = runnerUp.second.second;
    }
    return scores;
}
// The classifier's likelihoods: every box named is classified, with the likelihoods named
// and the rest to the digit of code read there (none for any other digit).
using Likelihoods = QVector<QPair<int, QPair<int, float>>>;
void classify(CodeScores& scores, const QString& code, const Likelihoods& likelihoods)
{
    for (const auto& named : likelihoods) {
        CodeDigitScores& box = scores[size_t(named.first)];
        if (!box.classified)
            box.likelihood.fill(0.0f);
        box.classified = true;
        box.likelihood[size_t(named.second.first)] = named.second.second;
    }
    for (int box = 0; box < 8; ++box) {
        CodeDigitScores& digit = scores[size_t(box)];
        const size_t read = size_t(code.at(box).digitValue());
        bool named = false;
        for (const auto& each : likelihoods)
            named = named || (each.first == box && size_t(each.second.first) == read);
        if (digit.classified && !named)
            digit.likelihood[read] = 1.0f - std::accumulate(digit.likelihood.begin(), digit.likelihood.end(), 0.0f);
    }
}

// The strokes of code written cleanly, except where marks names a box's segment.
CodeStrokes strokesFor(const QString& code, const StrokeMarks& marks)
{
    CodeStrokes strokes;
    strokes.measured = true;
    for (int box = 0; box < 8; ++box) {
        const int digit = code.at(box).digitValue();
        for (int segment = 0; segment < 7; ++segment)
            strokes.boxes[size_t(box)][size_t(segment)] =
                digit >= 0 && (SheetLayout::digitSegmentMasks[size_t(digit)] & (1u << segment)) ? 1.0f : 0.0f;
    }
    for (const auto& mark : marks)
        strokes.boxes[size_t(mark.first)][size_t(mark.second.first)] = mark.second.second;
    return strokes;
}
} // namespace

class NearestCodesTest : public QObject
{
    Q_OBJECT

private slots:
    void ranksByWhatTheBoxesNearlySaid_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("read");
        QTest::addColumn<RunnerUps>("runnerUps");
        QTest::addColumn<bool>("scored");
        QTest::addColumn<bool>("strokes"); // measured: those of the code read, but for marks
        QTest::addColumn<StrokeMarks>("marks");
        QTest::addColumn<QStringList>("offered"); // "=" marks a tie with the one before

        // Without strokes, two students one digit away: the one whose digit nearly won its
        // box comes first.
        QTest::newRow("runner-up digit first")
            << QStringList{"12345670", "12345679"} << "12345678" << RunnerUps{{7, {9, 0.85f}}} << true << false
            << StrokeMarks{} << QStringList{"12345679", "12345670"};
        // The digit scores outweigh the count: two near misses beat one clear difference.
        QTest::newRow("scores before count")
            << QStringList{"12345600", "92345678"} << "12345678" << RunnerUps{{6, {0, 0.88f}}, {7, {0, 0.87f}}} << true
            << false << StrokeMarks{} << QStringList{"12345600", "92345678"};
        // An older reading without every digit's score: the fewer digits differ, the nearer,
        // and as many differing digits are as likely.
        QTest::newRow("count without scores")
            << QStringList{"12345600", "12345670", "92345678"} << "12345678" << RunnerUps{} << false << false
            << StrokeMarks{} << QStringList{"12345670", "=92345678", "12345600"};
        // The code itself, codes four digits away and codes of another length are no offer.
        QTest::newRow("only near codes") << QStringList{"12345678", "12340000", "1234567", "12305678"} << "12345678"
                                         << RunnerUps{} << true << false << StrokeMarks{} << QStringList{"12305678"};
        // An empty box differs from every digit; the list's code that fits the rest is offered.
        QTest::newRow("empty box") << QStringList{"20261033", "55555555"} << "2026103_" << RunnerUps{} << true << false
                                   << StrokeMarks{} << QStringList{"20261033"};
        QTest::newRow("leading zeros count") << QStringList{"00123456"} << "00123457" << RunnerUps{} << true << false
                                             << StrokeMarks{} << QStringList{"00123456"};

        // With strokes: a clean 1 lacks the top of a 7 as a clean 8 has the middle a 0
        // lacks, so the two are equally likely, whatever the templates of an 8 say of a 0;
        // the 3 for a 4 is three strokes off.
        QTest::newRow("a stroke off each way is a tie")
            << QStringList{"12335678", "72345678", "12345670"} << "12345678" << RunnerUps{{7, {0, 0.85f}}} << true
            << true << StrokeMarks{} << QStringList{"12345670", "=72345678", "12335678"};
        // A slip across the middle of a 1 reads as a 4: the ink fits the 1 as well, so that
        // code comes first, however close the templates put a 0 in box 7.
        QTest::newRow("ink that fits the list's digit")
            << QStringList{"42345670", "12345678"} << "42345678" << RunnerUps{{7, {0, 0.88f}}} << true << true
            << StrokeMarks{{0, {5, 0.0f}}} << QStringList{"12345678", "42345670"};
        // A slip along part of the top of a 1 (between the bands of no stroke and a stroke)
        // makes a 7 likelier than the 0 for an 8.
        QTest::newRow("part of a stroke") << QStringList{"12345670", "72345678"} << "12345678" << RunnerUps{} << true
                                          << true << StrokeMarks{{0, {0, 0.6f}}} << QStringList{"72345678", "12345670"};
        // An empty box says nothing of the digit meant: a 1 is as likely as an 8.
        QTest::newRow("any digit in an empty box")
            << QStringList{"20261038", "20261031", "20261931"} << "2026103_" << RunnerUps{} << true << true
            << StrokeMarks{} << QStringList{"20261038", "=20261031", "20261931"};
    }

    void ranksByWhatTheBoxesNearlySaid()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, read);
        QFETCH(RunnerUps, runnerUps);
        QFETCH(bool, scored);
        QFETCH(bool, strokes);
        QFETCH(StrokeMarks, marks);
        QFETCH(QStringList, offered);
        const ClassList students = testing::classListOf(list);
        QCOMPARE(students.students.size(), list.size());
        const QString digits = QString(read).replace(QLatin1Char('_'), QLatin1Char('0'));
        CodeScores scores = scoresFor(digits, runnerUps, scored);
        for (int box = 0; box < 8; ++box)
            scores[size_t(box)].empty = read.at(box) == QLatin1Char('_');
        QStringList codes;
        for (const CodeCandidate& candidate :
             nearestCodes(read, scores, strokes ? strokesFor(read, marks) : CodeStrokes(), students))
            codes.append((candidate.tiedWithPrevious ? QStringLiteral("=") : QString()) + candidate.code);
        QCOMPARE(codes, offered);
    }

    // Where the classifier read the differing boxes, its likelihoods come first, whatever
    // the strokes and templates say; codes it makes about as likely (or rules out alike)
    // are ranked by those as before.
    void classifierRanksFirst_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<RunnerUps>("runnerUps");
        QTest::addColumn<StrokeMarks>("marks"); // on the strokes of 12345678, read
        QTest::addColumn<Likelihoods>("likelihoods");
        QTest::addColumn<QStringList>("offered");

        // Box 7 lacks its middle stroke and a 0 nearly won its templates: both say 0, the
        // classifier says 3 at 0.35 against 8's 0.55, and a 0 at 0.02.
        QTest::newRow("against strokes and templates")
            << QStringList{"12345670", "12345673"} << RunnerUps{{7, {0, 0.88f}}} << StrokeMarks{{7, {6, 0.0f}}}
            << Likelihoods{{7, {8, 0.55f}}, {7, {3, 0.35f}}, {7, {0, 0.02f}}} << QStringList{"12345673", "12345670"};
        // Two boxes the classifier nearly read as the list's beat one box it rules out,
        // however close a 9 came on the templates of box 0.
        QTest::newRow("two near boxes before one unlikely")
            << QStringList{"92345678", "12345600"} << RunnerUps{{0, {9, 0.89f}}} << StrokeMarks{}
            << Likelihoods{{0, {1, 0.9f}},  {0, {9, 0.01f}}, {6, {7, 0.5f}},
                           {6, {0, 0.45f}}, {7, {8, 0.5f}},  {7, {0, 0.45f}}}
            << QStringList{"12345600", "92345678"};
        // The 3 and the 0 within a likelihood ratio of 1.5: the strokes decide.
        QTest::newRow("about as likely: strokes decide")
            << QStringList{"12345673", "12345670"} << RunnerUps{} << StrokeMarks{{7, {6, 0.0f}}}
            << Likelihoods{{7, {8, 0.4f}}, {7, {3, 0.3f}}, {7, {0, 0.25f}}} << QStringList{"12345670", "12345673"};
        // Digits the classifier rules out are all as unlikely below the floor: the strokes
        // tie the 7 and the 0 as before.
        QTest::newRow("ruled out alike") << QStringList{"12335678", "72345678", "12345670"}
                                         << RunnerUps{{7, {0, 0.85f}}} << StrokeMarks{}
                                         << Likelihoods{{0, {7, 1e-6f}}, {7, {0, 1e-5f}}, {3, {3, 1e-7f}}}
                                         << QStringList{"12345670", "=72345678", "12335678"};
        // The same strokes, but the classifier gives the 7 a chance: no tie any more.
        QTest::newRow("classifier breaks a stroke tie")
            << QStringList{"12335678", "72345678", "12345670"} << RunnerUps{{7, {0, 0.85f}}} << StrokeMarks{}
            << Likelihoods{{0, {7, 0.2f}}, {7, {0, 1e-5f}}, {3, {3, 1e-7f}}}
            << QStringList{"72345678", "12345670", "12335678"};
    }

    void classifierRanksFirst()
    {
        QFETCH(QStringList, list);
        QFETCH(RunnerUps, runnerUps);
        QFETCH(StrokeMarks, marks);
        QFETCH(Likelihoods, likelihoods);
        QFETCH(QStringList, offered);
        const QString read = QStringLiteral("12345678");
        CodeScores scores = scoresFor(read, runnerUps);
        classify(scores, read, likelihoods);
        QStringList codes;
        for (const CodeCandidate& candidate :
             nearestCodes(read, scores, strokesFor(read, marks), testing::classListOf(list)))
            codes.append((candidate.tiedWithPrevious ? QStringLiteral("=") : QString()) + candidate.code);
        QCOMPARE(codes, offered);
    }

    void offersAtMostCount()
    {
        QStringList many;
        for (int digit = 0; digit < 10; ++digit)
            many.append(QStringLiteral("1234567%1").arg(digit));
        const QVector<CodeCandidate> offered =
            nearestCodes("12345675", scoresFor("12345675", {}), CodeStrokes(), testing::classListOf(many), 3);
        QCOMPARE(offered.size(), 3);
        for (const CodeCandidate& candidate : offered)
            QCOMPARE(candidate.differing, 1);
    }
};

QTEST_GUILESS_MAIN(NearestCodesTest)
#include "test_nearest_codes.moc"
