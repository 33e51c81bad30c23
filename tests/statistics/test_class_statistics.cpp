// The class statistics against a small class worked out by hand: five sheets of four
// questions (key A B C D, 1 point right, 0 wrong):
//   s1 A B C D = 4   s2 A B C A = 3   s3 A B Z D = 3   s4 A C C B = 2   s5 B C A D = 1
// Totals 4 3 3 2 1: mean 2.6, median 3, SD 1.019804 (variance 5.2 / 5 = 1.04), lowest 1,
// highest 4. Shares right: q1 0.8, q2 0.6, q3 0.6, q4 0.6; sum of p(1-p) 0.88; KR-20 =
// 4/3 (1 - 0.88 / 1.04) = 0.205128. q1 against the rest (3 2 2 1 1): covariance 0.16,
// variances 0.16 and 0.56, point-biserial 0.534522. q4 against the rest (3 3 2 2 0):
// covariance -0.2, variances 0.24 and 1.2, point-biserial -0.372678. Groups of 27 %: one
// sheet each, s1 above, s5 below: q1 1 - 0 = 1, q4 1 - 1 = 0.

#include "grading/SheetGrading.h"
#include "statistics/ClassStatistics.h"
#include "statistics/StatisticsTable.h"
#include "statistics/StatisticsText.h"
#include "statistics/TotalsHistogram.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace markvell;

namespace {

VersionKeys keyOf(const QStringList& answers, float right = 1, float wrong = 0)
{
    VersionKeys keys;
    for (int q = 0; q < answers.size(); ++q)
        keys[0].append({q + 1, answers[q], right, wrong});
    return keys;
}

GradedResponses sheet(const QString& answers, const VersionKeys& keys)
{
    GradedResponses graded;
    graded.version = QStringLiteral("A");
    QVector<CorrectAnswer> records;
    for (int q = 0; q < answers.size(); ++q) {
        graded.answers.append(answers.mid(q, 1));
        records.append({q + 1, answers.mid(q, 1), 0, 0});
    }
    graded.grade = gradeSheet(records, graded.version, keys, 1, int(answers.size()));
    return graded;
}

QVector<GradedResponses> handClass()
{
    const VersionKeys keys = keyOf({"A", "B", "C", "D"});
    return {sheet("ABCD", keys), sheet("ABCA", keys), sheet("ABZD", keys), sheet("ACCB", keys), sheet("BCAD", keys)};
}

} // namespace

class ClassStatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    void summaryAndReliabilityByHand()
    {
        const ClassStatistics statistics = classStatistics(handClass(), 1);
        QCOMPARE(statistics.versions.size(), 1);
        const SummaryStatistics& summary = statistics.versions[0].summary;
        QCOMPARE(summary.sheets, 5);
        QCOMPARE(summary.possible, 4.0);
        QCOMPARE(summary.mean, 2.6);
        QCOMPARE(summary.median, 3.0);
        QVERIFY(std::abs(summary.standardDeviation - 1.019804) < 1e-6);
        QCOMPARE(summary.lowest, 1.0);
        QCOMPARE(summary.highest, 4.0);
        QVERIFY(!summary.cronbachAlpha);
        QVERIFY(std::abs(summary.reliability - 0.205128) < 1e-6);
        // All sheets together: the same summary, without a reliability across keys.
        QCOMPARE(statistics.all.mean, 2.6);
        QVERIFY(std::isnan(statistics.all.reliability));
    }

    void itemsByHand()
    {
        const QVector<ItemStatistics> items = classStatistics(handClass(), 1).versions[0].items;
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0].question, 1);
        QCOMPARE(items[0].keyAnswer, QString("A"));
        QCOMPARE(items[0].difficulty, 0.8);
        QVERIFY(std::abs(items[0].pointBiserial - 0.534522) < 1e-6);
        QCOMPARE(items[0].upperLower, 1.0);
        QCOMPARE(items[0].optionCounts, (std::array<int, 7>{4, 1, 0, 0, 0, 0, 0}));
        QVERIFY(items[0].flags.isEmpty());
        QCOMPARE(items[2].optionCounts, (std::array<int, 7>{1, 0, 3, 0, 0, 1, 0}));
        QVERIFY(std::abs(items[3].pointBiserial - -0.372678) < 1e-6);
        QCOMPARE(items[3].upperLower, 0.0);
        QCOMPARE(items[3].optionCounts, (std::array<int, 7>{1, 1, 0, 3, 0, 0, 0}));
        QCOMPARE(items[3].flags, QStringList{"negative discrimination"});
    }

    // Points that are fractional or negative are no right/wrong items: Cronbach's alpha,
    // 4/3 (1 - sum of item variances / total variance), worked out the same way.
    void fractionalPointsTakeAlpha()
    {
        const VersionKeys keys = keyOf({"A", "B", "C", "D"}, 1, -0.25f);
        QVector<GradedResponses> sheets = {sheet("ABCD", keys), sheet("ABCA", keys), sheet("ABZD", keys),
                                           sheet("ACCB", keys), sheet("BCAD", keys)};
        const SummaryStatistics summary = classStatistics(sheets, 1).versions[0].summary;
        QVERIFY(summary.cronbachAlpha);
        // Totals 4, 2.75, 3, 1.5, 0.25 (mean 2.3, variance 8.425 / 5 = 1.685); item
        // variances 0.25, 0.375, 0.31 (q3: 1 1 0 1 -0.25, Z scores 0), 0.375: sum 1.31;
        // alpha = 4/3 (1 - 1.31 / 1.685) = 0.296736.
        QCOMPARE(summary.mean, 2.3);
        QVERIFY2(std::abs(summary.reliability - 0.296736) < 1e-6,
                 qPrintable(QString::number(summary.reliability, 'f', 6)));
    }

    // The best sheet (the upper group of four sheets is one) chose B over the key A.
    void distractorThatFoolsTheBest()
    {
        const VersionKeys keys = keyOf({"A", "B", "C", "D"});
        const QVector<ItemStatistics> items =
            classStatistics({sheet("BBCD", keys), sheet("ABZZ", keys), sheet("AZZZ", keys), sheet("ZZZZ", keys)}, 1)
                .versions[0]
                .items;
        QVERIFY2(items[0].flags.contains("option B beats the key in the upper group"),
                 qPrintable(items[0].flags.join(", ")));
        QCOMPARE(items[0].upperCounts[1], 1);
    }

    // The hand class after a key fix: question 4 accepts D or A, question 2 is dropped.
    // Totals (q1 + q3 + q4): 3 3 2 2 1, mean 2.2, variance 2.8 / 5 = 0.56, SD 0.748331;
    // possible 3. KR-20 over the three items left: p 0.8, 0.6, 0.8, sum of p(1-p) 0.56,
    // 3/2 (1 - 0.56 / 0.56) = 0.
    void keyFixesAfterTheAnalysis()
    {
        VersionKeys keys = keyOf({"A", "B", "C", "D|A"});
        keys[0][1].dropped = true;
        const QVector<GradedResponses> sheets = {sheet("ABCD", keys), sheet("ABCA", keys), sheet("ABZD", keys),
                                                 sheet("ACCB", keys), sheet("BCAD", keys)};
        const VersionStatistics version = classStatistics(sheets, 1).versions[0];
        QCOMPARE(version.summary.totals, (QVector<double>{3, 3, 2, 2, 1}));
        QCOMPARE(version.summary.possible, 3.0);
        QVERIFY(std::abs(version.summary.standardDeviation - 0.748331) < 1e-6);
        QVERIFY(!version.summary.cronbachAlpha);
        QVERIFY(std::abs(version.summary.reliability) < 1e-9);

        const ItemStatistics& dropped = version.items[1];
        QVERIFY(dropped.dropped);
        QCOMPARE(dropped.flags.value(0), QString("dropped"));
        QCOMPARE(dropped.difficulty, 0.6); // still what the class answered

        const ItemStatistics& either = version.items[3];
        QCOMPARE(either.difficulty, 0.8);
        QCOMPARE(keyOptionIndexes(either.keyAnswer), (QVector<int>{3, 0}));
        QVERIFY2(!either.flags.contains("no right answer in the key"), qPrintable(either.flags.join(", ")));
    }

    // The histogram's bins, each named by the range of totals it holds: one a total while
    // they fit, else equal bins of whole points, only the last narrower. Every total falls
    // in exactly one bar whose label says so, and the last bar holds the points possible.
    void histogramBins_data()
    {
        QTest::addColumn<QVector<double>>("totals");
        QTest::addColumn<double>("possible");
        QTest::addColumn<int>("maxBins");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("first");       // the first labels
        QTest::addColumn<QStringList>("last");        // the last labels
        QTest::addColumn<QVector<int>>("lastSheets"); // the sheets of the last bins

        const QVector<double> forty = {0, 1, 17, 38, 39, 40, 40};
        QTest::newRow("40 points, two a bar and the full marks alone")
            << forty << 40.0 << 25 << 21 << QStringList{"0–1", "2–3"} << QStringList{"36–37", "38–39", "40"}
            << QVector<int>{0, 2, 2};
        QTest::newRow("40 points, ten bars at most") << forty << 40.0 << 10 << 9 << QStringList{"0–4", "5–9"}
                                                     << QStringList{"35–39", "40"} << QVector<int>{2, 2};
        QTest::newRow("40 points, four bars at most") << forty << 40.0 << 4 << 4 << QStringList{"0–10", "11–21"}
                                                      << QStringList{"22–32", "33–40"} << QVector<int>{0, 4};
        QTest::newRow("40 points, a bar a point")
            << forty << 40.0 << 41 << 41 << QStringList{"0", "1"} << QStringList{"39", "40"} << QVector<int>{1, 2};
        QTest::newRow("every question of the sheet")
            << QVector<double>{0, 44, SheetLayout::questionCount - 0.5, double(SheetLayout::questionCount)}
            << double(SheetLayout::questionCount) << 25 << 22 << QStringList{"0–3.5", "4–7.5"}
            << QStringList{"80–83.5", "84–87"} << QVector<int>{0, 2};
        QTest::newRow("a bar a point") << QVector<double>{3, 3, 2, 2, 1} << 3.0 << 25 << 4 << QStringList{"0", "1"}
                                       << QStringList{"2", "3"} << QVector<int>{2, 2};
        QTest::newRow("half points, a bar a total")
            << QVector<double>{0.5, 2.5, 3} << 3.0 << 25 << 7 << QStringList{"0", "0.5"} << QStringList{"2.5", "3"}
            << QVector<int>{1, 1};
        QTest::newRow("half points, a point a bar")
            << QVector<double>{0.5, 19.5, 20} << 20.0 << 25 << 21 << QStringList{"0–0.5", "1–1.5"}
            << QStringList{"19–19.5", "20"} << QVector<int>{1, 1};
        QTest::newRow("half a point more possible than whole totals")
            << QVector<double>{40, 12} << 40.5 << 25 << 21 << QStringList{"0–1.5", "2–3.5"}
            << QStringList{"38–39.5", "40–40.5"} << QVector<int>{0, 1};
        QTest::newRow("quarter points") << QVector<double>{0.25, 1.75} << 2.0 << 25 << 9 << QStringList{"0", "0.25"}
                                        << QStringList{"1.75", "2"} << QVector<int>{1, 0};
        QTest::newRow("points of a third, as the figures write them")
            << QVector<double>{1.0 / 3, 5.0 / 3, 1.996} << 2.0 << 25 << 3 << QStringList{"0–0.99"}
            << QStringList{"1–1.99", "2"} << QVector<int>{1, 1};
        QTest::newRow("negative totals") << QVector<double>{-2, 3, 1} << 2.0 << 25 << 6 << QStringList{"-2", "-1"}
                                         << QStringList{"2", "3"} << QVector<int>{0, 1};
        QTest::newRow("negative and quarter totals")
            << QVector<double>{-2.5, 3, 0.25} << 2.0 << 25 << 25 << QStringList{"-3", "-2.75"}
            << QStringList{"2.75", "3"} << QVector<int>{0, 1};
        QTest::newRow("no sheets") << QVector<double>{} << 2.0 << 25 << 3 << QStringList{"0", "1"}
                                   << QStringList{"1", "2"} << QVector<int>{0, 0};
    }
    void histogramBins()
    {
        QFETCH(QVector<double>, totals);
        QFETCH(double, possible);
        QFETCH(int, maxBins);
        QFETCH(int, count);
        QFETCH(QStringList, first);
        QFETCH(QStringList, last);
        QFETCH(QVector<int>, lastSheets);
        const QVector<HistogramBin> bins = totalsHistogram(totals, possible, maxBins);
        QStringList labels;
        for (const HistogramBin& bin : bins)
            labels.append(bin.label);
        QCOMPARE(bins.size(), count);
        QCOMPARE(labels.mid(0, first.size()), first);
        QCOMPARE(labels.mid(count - last.size()), last);
        QVector<int> sheets;
        for (int i = count - lastSheets.size(); i < count; ++i)
            sheets.append(bins[i].sheets);
        QCOMPARE(sheets, lastSheets);

        // What a teacher reads: the range each label names, which must hold its totals.
        const auto range = [](const QString& label) {
            static const QRegularExpression pattern(QStringLiteral("^(-?[0-9.]+)(?:–(-?[0-9.]+))?$"));
            const QRegularExpressionMatch match = pattern.match(label);
            return match.hasMatch()
                ? std::pair{match.captured(1).toDouble(), match.captured(match.lastCapturedIndex()).toDouble()}
                : std::pair{std::nan(""), std::nan("")};
        };
        for (int i = 0; i < count; ++i) {
            const auto [from, to] = range(bins[i].label);
            QVERIFY2(from == bins[i].from && to == bins[i].to, qPrintable(bins[i].label));
            if (i > 0)
                QVERIFY2(bins[i].from > bins[i - 1].to, qPrintable(labels.join(' ')));
        }
        QVERIFY2(bins.last().to >= possible, qPrintable(labels.join(' ')));
        QVector<int> held(count);
        for (const double total : totals) {
            // Written with two decimals at most, as the summary writes a total.
            const double written = std::round(total * 100) / 100;
            int holding = 0;
            for (int i = 0; i < count; ++i)
                if (bins[i].from <= written + 1e-9 && written <= bins[i].to + 1e-9) {
                    ++holding;
                    held[i] += 1;
                }
            QVERIFY2(holding == 1,
                     qPrintable(QString("%1 in %2 bars: %3").arg(total).arg(holding).arg(labels.join(' '))));
        }
        for (int i = 0; i < count; ++i)
            QVERIFY2(bins[i].sheets == held[i], qPrintable(bins[i].label));
    }

    // A class of no sheet (a responses file with only its header, the window before any
    // scan) has no reliability: "not defined", never 0 by KR-20.
    void emptyClassHasNoReliability()
    {
        for (const ClassStatistics& empty : {classStatistics({}, 1), ClassStatistics()}) {
            QCOMPARE(empty.all.sheets, 0);
            QVERIFY(empty.versions.isEmpty());
            QVERIFY(std::isnan(empty.all.reliability));
            QCOMPARE(reliabilityText(empty.all), QString("not defined"));
            const QByteArray csv = statisticsCsv(empty);
            QVERIFY2(!csv.contains("KR-20") &&
                         csv.contains("all sheets,0,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,,\r\n"),
                     csv.constData());
        }
    }

    // Totals that are no finite number, from a key of absurd points or handed over as
    // they are: the bins stay few, every finite or infinite total is in one, and the
    // figures that cannot be worked out are not defined.
    void histogramOfTotalsBeyondNumbers_data()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<QVector<double>>("totals");
        QTest::addColumn<double>("possible");
        QTest::addColumn<int>("binned");
        QTest::newRow("infinite") << QVector<double>{inf, 3, 1} << 4.0 << 3;
        QTest::newRow("minus infinite") << QVector<double>{-inf, 3} << 4.0 << 2;
        QTest::newRow("both infinities") << QVector<double>{-inf, inf} << 4.0 << 2;
        QTest::newRow("not a number") << QVector<double>{nan, 2, nan} << 4.0 << 1;
        QTest::newRow("huge finite") << QVector<double>{-1e300, 1e300, 0} << 4.0 << 3;
        QTest::newRow("infinite possible") << QVector<double>{1, 2} << inf << 2;
        QTest::newRow("possible no number") << QVector<double>{1, 2} << nan << 2;
    }
    void histogramOfTotalsBeyondNumbers()
    {
        QFETCH(QVector<double>, totals);
        QFETCH(double, possible);
        QFETCH(int, binned);
        const QVector<HistogramBin> bins = totalsHistogram(totals, possible);
        QVERIFY(!bins.isEmpty());
        QVERIFY2(bins.size() <= 26, qPrintable(QString::number(bins.size())));
        int counted = 0;
        for (const HistogramBin& bin : bins) {
            counted += bin.sheets;
            QVERIFY(!bin.label.isEmpty());
        }
        QCOMPARE(counted, binned);
        if (totals.contains(std::numeric_limits<double>::infinity()))
            QVERIFY(bins.last().sheets > 0);
    }

    // A key worth 3e38 points a question: the float totals overflow to infinity. The
    // statistics neither crash nor make up a mean; the histogram still shows every sheet.
    void infiniteTotalsThroughTheStatistics()
    {
        const VersionKeys keys = keyOf({"A", "B", "C", "D"}, 3e38f, 0);
        const QVector<GradedResponses> sheets = {sheet("ABCD", keys), sheet("ABCA", keys), sheet("AZZZ", keys),
                                                 sheet("ZZZZ", keys)};
        QVERIFY(std::isinf(sheets[0].grade.total));
        const ClassStatistics statistics = classStatistics(sheets, 1);
        const SummaryStatistics& summary = statistics.versions[0].summary;
        QCOMPARE(summary.sheets, 4);
        QVERIFY(std::isnan(summary.mean));
        QVERIFY(std::isnan(summary.standardDeviation));
        QVERIFY(std::isnan(summary.reliability));
        const QStringList texts = summaryTexts(summary);
        QCOMPARE(texts.at(2), QString("n/a"));
        QCOMPARE(texts.last(), QString("not defined"));
        for (const ItemStatistics& item : statistics.versions[0].items)
            QVERIFY(std::isnan(item.pointBiserial));
        int counted = 0;
        const QVector<HistogramBin> bins = totalsHistogram(summary.totals, summary.possible);
        QVERIFY(bins.size() <= 26);
        for (const HistogramBin& bin : bins)
            counted += bin.sheets;
        QCOMPARE(counted, 4);

        // A total that is no number at all is ranked, not sorted into undefined order.
        QVector<GradedResponses> withNan = sheets;
        withNan[1].grade.total = std::numeric_limits<float>::quiet_NaN();
        const ClassStatistics odd = classStatistics(withNan, 1);
        QCOMPARE(odd.versions[0].summary.sheets, 4);
        QVERIFY(std::isnan(odd.all.median));
        QVERIFY(!statisticsCsv(odd).isEmpty());
    }

    // Degenerate classes divide by nothing: one sheet, every sheet the same score, a
    // question whose key no sheet can give, a question no one answered.
    void degenerateClasses()
    {
        const VersionKeys keys = keyOf({"A", "B", "X", "D"});
        const ClassStatistics one = classStatistics({sheet("ABCD", keys)}, 1);
        QCOMPARE(one.versions[0].summary.standardDeviation, 0.0);
        QVERIFY(std::isnan(one.versions[0].summary.reliability));
        QVERIFY(std::isnan(one.versions[0].items[0].pointBiserial));
        QVERIFY(std::isnan(one.versions[0].items[0].upperLower));

        const ClassStatistics same = classStatistics({sheet("ABZD", keys), sheet("ABZD", keys)}, 1);
        const VersionStatistics& version = same.versions[0];
        QVERIFY(std::isnan(version.summary.reliability));
        QCOMPARE(version.summary.median, 3.0);
        QCOMPARE(version.items[2].difficulty, 0.0);
        QCOMPARE(version.items[2].flags, (QStringList{"very hard", "no one answered", "no right answer in the key"}));
        QCOMPARE(version.items[0].flags, QStringList{"very easy"});
        QVERIFY(std::isnan(version.items[0].pointBiserial));
    }
};

QTEST_GUILESS_MAIN(ClassStatisticsTest)
#include "test_class_statistics.moc"
