// The class list's codes offered for a code that is not on it: the one the reader's
// own digit scores nearly read comes first.

#include "classlist/ClassList.h"
#include "classlist/NearestCodes.h"

#include <QtTest>

using namespace markvell;

namespace {
// A box, a digit and what that digit scored there.
using RunnerUps = QVector<QPair<int, QPair<int, float>>>;

ClassList listOf(const QStringList& codes)
{
    QByteArray csv = "code,name\n";
    for (const QString& code : codes)
        csv += code.toLatin1() + ",somebody\n";
    ClassList list;
    QString error;
    if (!parseClassList(csv, QString(), &list, &error))
        qWarning("%s", qPrintable(error));
    return list;
}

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
        QTest::addColumn<QStringList>("offered");

        // Two students one digit away: the one whose digit nearly won its box comes first.
        QTest::newRow("runner-up digit first")
            << QStringList{"12345670", "12345679"} << "12345678" << RunnerUps{{7, {9, 0.85f}}} << true
            << QStringList{"12345679", "12345670"};
        // The digit scores outweigh the count: two near misses beat one clear difference.
        QTest::newRow("scores before count")
            << QStringList{"12345600", "92345678"} << "12345678" << RunnerUps{{6, {0, 0.88f}}, {7, {0, 0.87f}}} << true
            << QStringList{"12345600", "92345678"};
        // An older reading without every digit's score: the fewer digits differ, the nearer.
        QTest::newRow("count without scores") << QStringList{"12345600", "92345678"} << "12345678" << RunnerUps{}
                                              << false << QStringList{"92345678", "12345600"};
        // The code itself, codes four digits away and codes of another length are no offer.
        QTest::newRow("only near codes") << QStringList{"12345678", "12340000", "1234567", "12305678"} << "12345678"
                                         << RunnerUps{} << true << QStringList{"12305678"};
        // An empty box differs from every digit; the list's code that fits the rest is offered.
        QTest::newRow("empty box") << QStringList{"20261033", "55555555"} << "2026103_" << RunnerUps{} << true
                                   << QStringList{"20261033"};
        QTest::newRow("leading zeros count")
            << QStringList{"00123456"} << "00123457" << RunnerUps{} << true << QStringList{"00123456"};
    }

    void ranksByWhatTheBoxesNearlySaid()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, read);
        QFETCH(RunnerUps, runnerUps);
        QFETCH(bool, scored);
        QFETCH(QStringList, offered);
        const ClassList students = listOf(list);
        QCOMPARE(students.students.size(), list.size());
        const QString digits = QString(read).replace(QLatin1Char('_'), QLatin1Char('0'));
        QStringList codes;
        for (const CodeCandidate& candidate : nearestCodes(read, scoresFor(digits, runnerUps, scored), students))
            codes.append(candidate.code);
        QCOMPARE(codes, offered);
    }

    void offersAtMostCount()
    {
        QStringList many;
        for (int digit = 0; digit < 10; ++digit)
            many.append(QStringLiteral("1234567%1").arg(digit));
        const QVector<CodeCandidate> offered = nearestCodes("12345675", scoresFor("12345675", {}), listOf(many), 3);
        QCOMPARE(offered.size(), 3);
        for (const CodeCandidate& candidate : offered)
            QCOMPARE(candidate.differing, 1);
    }
};

QTEST_GUILESS_MAIN(NearestCodesTest)
#include "test_nearest_codes.moc"
