// The statistics window: what it shows of a small class of two versions, how its item
// table sorts and marks flagged questions, and the option bars of a clicked question;
// that flags read whole, the scales of sheets step evenly and the histogram's bars are
// named by their ranges.

#include "grading/SheetGrading.h"
#include "statistics/ClassStatistics.h"
#include "statistics/TotalsHistogram.h"
#include "statisticsview/StatisticsView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <cmath>

using namespace markvell;
using namespace QtCharts;

namespace {
// Five sheets of version A on the key A B C D (question 4 is answered A by the best
// sheet, first of three with 3 points: a distractor) and two of version B on the key B B B B.
ClassStatistics smallClass()
{
    VersionKeys keys;
    for (int q = 0; q < 4; ++q) {
        keys[0].append({q + 1, QString(QChar('A' + q)), 1, 0});
        keys[1].append({q + 1, "B", 1, 0});
    }
    QVector<GradedResponses> sheets;
    const QList<QPair<QString, QString>> read = {{"A", "ABCA"}, {"A", "ABZD"}, {"A", "ABZD"}, {"A", "ACCB"},
                                                 {"A", "BCAD"}, {"B", "BBBB"}, {"B", "BBAZ"}};
    for (const auto& [version, answers] : read) {
        QVector<CorrectAnswer> records;
        for (int q = 0; q < answers.size(); ++q)
            records.append({q + 1, answers.mid(q, 1), 0, 0});
        sheets.append(gradedResponses(version, records, keys, 1, 4));
    }
    return classStatistics(sheets, 1);
}

// A 40-point test of one version as the window gets it: totals from 0 to full marks, and
// question 1 with two long flags and mostChosen sheets on its key.
ClassStatistics fortyPoints(int mostChosen)
{
    VersionStatistics version;
    version.version = "A";
    version.summary.totals = {0, 1, 17, 25, 38, 39, 40, 40};
    version.summary.sheets = int(version.summary.totals.size());
    version.summary.possible = 40;
    for (int q = 1; q <= 12; ++q) {
        ItemStatistics item;
        item.question = q;
        item.keyAnswer = "A";
        item.sheets = mostChosen + 2;
        item.optionCounts = {mostChosen, 2, 0, 0, 0, 0, 0};
        version.items.append(item);
    }
    version.items[0].flags = QStringList{"negative discrimination", "option B beats the key in the upper group"};
    ClassStatistics statistics;
    statistics.versions = {version};
    statistics.all = version.summary;
    return statistics;
}

// The ticks a value axis draws, from its range and tick settings.
QVector<double> ticksOf(const QValueAxis* axis)
{
    QVector<double> ticks;
    if (axis->tickType() == QValueAxis::TicksDynamic) {
        const double first = axis->tickAnchor() +
            std::ceil((axis->min() - axis->tickAnchor()) / axis->tickInterval()) * axis->tickInterval();
        for (double tick = first; tick <= axis->max() + 1e-9; tick += axis->tickInterval())
            ticks.append(tick);
    } else {
        for (int i = 0; i < axis->tickCount(); ++i)
            ticks.append(axis->min() + (axis->max() - axis->min()) * i / (axis->tickCount() - 1));
    }
    return ticks;
}

QStringList column(const QTableWidget* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column)->text());
    return texts;
}
} // namespace

class StatisticsViewTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheChosenVersion()
    {
        StatisticsView view;
        view.setStatistics(smallClass(), "class 3b, 2026-12-16");
        auto* versions = view.findChild<QComboBox*>("versionBox");
        auto* items = view.findChild<QTableWidget*>("itemTable");
        auto* summary = view.findChild<QTableWidget*>("summaryTable");
        QCOMPARE(versions->count(), 2);
        QCOMPARE(view.shownVersion(), QString("A"));
        QCOMPARE(column(items, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(items, 1), (QStringList{"A", "B", "C", "D"}));
        QCOMPARE(summary->rowCount(), 3); // versions A and B, all sheets
        QCOMPARE(summary->item(2, 0)->text(), QString("7"));

        versions->setCurrentIndex(1);
        QCOMPARE(view.shownVersion(), QString("B"));
        QCOMPARE(column(items, 1), (QStringList{"B", "B", "B", "B"}));
        QCOMPARE(column(items, 2), (QStringList{"1.00", "1.00", "0.50", "0.50"}));

        // New figures keep the version chosen.
        view.setStatistics(smallClass(), QString());
        QCOMPARE(view.shownVersion(), QString("B"));
    }

    // The exam's name heads the window and names it; without one, neither.
    void showsTheExamName()
    {
        StatisticsView view;
        auto* name = view.findChild<QLabel*>("examLabel");
        view.setStatistics(smallClass(), "class 3b, 2026-12-16", "Physics 3b");
        QCOMPARE(view.windowTitle(), QString("Statistics: Physics 3b"));
        QCOMPARE(name->text(), QString("Physics 3b"));
        QVERIFY(!name->isHidden());
        view.setStatistics(smallClass(), "class 3b, 2026-12-16");
        QCOMPARE(view.windowTitle(), QString("Statistics"));
        QVERIFY(name->isHidden());
    }

    // Figures sort as numbers ("n/a" first), and a flagged question is marked on every cell.
    void itemTableSortsByFigureAndMarksFlags()
    {
        StatisticsView view;
        view.setStatistics(smallClass(), QString());
        auto* items = view.findChild<QTableWidget*>("itemTable");
        items->sortItems(3, Qt::AscendingOrder); // point-biserial
        const QStringList biserial = column(items, 3);
        for (int row = 1; row < biserial.size(); ++row)
            QVERIFY2(biserial[row - 1].toDouble() <= biserial[row].toDouble(), qPrintable(biserial.join(' ')));
        for (int row = 0; row < items->rowCount(); ++row) {
            const bool flagged = !items->item(row, 12)->text().isEmpty();
            for (int c = 0; c < items->columnCount(); ++c)
                QCOMPARE(items->item(row, c)->background().style() != Qt::NoBrush, flagged);
        }
        items->sortItems(0, Qt::DescendingOrder);
        QCOMPARE(column(items, 0), (QStringList{"4", "3", "2", "1"}));
        QVERIFY(column(items, 12)[0].contains("option A beats the key in the upper group"));
    }

    // A click on a question shows its options, the key's bar apart from the others.
    void clickShowsTheOptionBars()
    {
        StatisticsView view;
        view.setStatistics(smallClass(), QString());
        auto* items = view.findChild<QTableWidget*>("itemTable");
        auto* bars = view.findChild<QChartView*>("optionView");
        QCOMPARE(view.shownQuestion(), 0);
        items->setCurrentCell(3, 5); // question 4, key D
        QCOMPARE(view.shownQuestion(), 4);
        const auto* series = qobject_cast<QStackedBarSeries*>(bars->chart()->series().value(0));
        QVERIFY(series);
        const QBarSet* key = series->barSets()[0];
        const QBarSet* other = series->barSets()[1];
        // Question 4 of version A: A, D, D, B, D.
        QCOMPARE(key->at(3), 3.0);
        QCOMPARE(other->at(0), 1.0);
        QCOMPARE(other->at(1), 1.0);
        QCOMPARE(key->at(0) + other->at(3), 0.0);
        QVERIFY(bars->chart()->title().startsWith("Question 4: key D"));
    }

    // Every flag reads whole in the table, without a hover: wrapped in a column the table
    // shows, its row as tall as the lines; the tooltip has them too.
    void flagsReadWhole()
    {
        StatisticsView view;
        view.setStatistics(fortyPoints(5), QString());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* items = view.findChild<QTableWidget*>("itemTable");
        const int flags = items->columnCount() - 1;
        const int opened = view.width();
        for (const int width : {opened, 1100}) {
            view.resize(width, view.height());
            QTest::qWait(20);
            const QTableWidgetItem* cell = items->item(0, flags);
            QCOMPARE(cell->text(), QString("negative discrimination; option B beats the key in the upper group"));
            QVERIFY(cell->toolTip().contains("negative discrimination; option B beats the key in the upper group"));
            const QFontMetrics metrics(items->font());
            const int room = items->columnWidth(flags) - 2 * metrics.averageCharWidth();
            for (const QString& word : cell->text().split(QRegularExpression("\\s")))
                QVERIFY2(metrics.horizontalAdvance(word) <= room, qPrintable(word));
            const QRect lines = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, cell->text());
            QVERIFY2(items->rowHeight(0) >= lines.height(),
                     qPrintable(QString("%1 < %2 at %3").arg(items->rowHeight(0)).arg(lines.height()).arg(width)));
            // At the window's own size the flags need no scrolling.
            if (width == opened)
                QVERIFY(items->columnViewportPosition(flags) + items->columnWidth(flags) <= items->viewport()->width());
        }
    }

    // The scales of sheets step by whole numbers, evenly from 0 past the most chosen, no
    // closer than their labels are tall (else the chart drops labels: 0, 2, 6, 10), in
    // charts as the window lays them out and in charts squeezed short.
    void sheetsScalesStepEvenly_data()
    {
        QTest::addColumn<int>("mostChosen");
        QTest::addColumn<int>("chartHeight"); // 0: as laid out
        for (const int most : {1, 3, 7, 10, 23}) {
            QTest::addRow("%d sheets", most) << most << 0;
            QTest::addRow("%d sheets, short charts", most) << most << 170;
        }
    }
    void sheetsScalesStepEvenly()
    {
        QFETCH(int, mostChosen);
        QFETCH(int, chartHeight);
        StatisticsView view;
        view.setStatistics(fortyPoints(mostChosen), QString());
        if (chartHeight > 0)
            for (const char* name : {"optionView", "histogramView"}) {
                view.findChild<QChartView*>(name)->setMinimumHeight(0);
                view.findChild<QChartView*>(name)->setFixedHeight(chartHeight);
            }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.findChild<QTableWidget*>("itemTable")->setCurrentCell(0, 0);
        QTest::qWait(50);
        for (const char* name : {"optionView", "histogramView"}) {
            const QChart* chart = view.findChild<QChartView*>(name)->chart();
            const auto vertical = chart->axes(Qt::Vertical);
            QCOMPARE(vertical.size(), 1);
            const auto* axis = qobject_cast<const QValueAxis*>(vertical.first());
            QVERIFY(axis);
            QCOMPARE(axis->labelFormat(), QString("%d"));
            const QVector<double> ticks = ticksOf(axis);
            const QString shown =
                QString("%1: %2 to %3, %4 ticks").arg(name).arg(axis->min()).arg(axis->max()).arg(ticks.size());
            QVERIFY2(ticks.size() >= 2 && ticks.first() == 0 && ticks.last() == axis->max(), qPrintable(shown));
            const double step = ticks[1] - ticks[0];
            QVERIFY2(step >= 1 && step == std::round(step), qPrintable(shown));
            for (int i = 1; i < ticks.size(); ++i)
                QCOMPARE(ticks[i] - ticks[i - 1], step);
            const int highest = QString(name) == "optionView" ? std::max(mostChosen, 2) : 2;
            QVERIFY2(axis->max() >= highest && axis->max() - step < highest, qPrintable(shown));
            const double apart = chart->plotArea().height() * step / axis->max();
            QVERIFY2(apart >= QFontMetricsF(axis->labelsFont()).height(), qPrintable(shown));
        }
    }

    // Each bar of the histogram is named by the range it holds, as in the class report,
    // and every name shows whole: side by side when they fit, upright when not.
    void histogramBarsNamedByTheirRanges()
    {
        StatisticsView view;
        const ClassStatistics statistics = fortyPoints(3);
        view.setStatistics(statistics, QString());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(50);
        const QChart* chart = view.findChild<QChartView*>("histogramView")->chart();
        auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QStringList labels;
        for (const HistogramBin& bin : totalsHistogram(statistics.all.totals, statistics.all.possible))
            labels.append(bin.label);
        QCOMPARE(axis->categories(), labels);
        QCOMPARE(labels.mid(labels.size() - 2), (QStringList{"38–39", "40"}));
        const QFontMetricsF metrics(axis->labelsFont());
        // The room the axis gives a label: its share of one more than the bars, less padding.
        const double room = chart->plotArea().width() / (labels.size() + 1) - 8;
        double widest = 0;
        for (const QString& label : labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const double across = axis->labelsAngle() == 0 ? widest : metrics.height();
        QVERIFY2(across <= room, qPrintable(QString("%1 in %2 at %3°").arg(across).arg(room).arg(axis->labelsAngle())));
    }

    void emptyStatisticsShowNothingAndSaySo()
    {
        StatisticsView view;
        view.setStatistics(ClassStatistics(), QString());
        QCOMPARE(view.shownVersion(), QString());
        QCOMPARE(view.findChild<QTableWidget*>("itemTable")->rowCount(), 0);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.findChild<QLabel*>("aboutLabel")->text().contains("No graded sheets"));
    }
};

QTEST_MAIN(StatisticsViewTest)
#include "test_statistics_view.moc"
