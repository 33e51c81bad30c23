// The statistics window: what it shows of a small class of two versions, how its item
// table sorts and marks flagged questions, and the option bars of a clicked question.

#include "grading/SheetGrading.h"
#include "statistics/ClassStatistics.h"
#include "statisticsview/StatisticsView.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QStackedBarSeries>
#include <QtTest>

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
