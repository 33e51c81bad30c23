#pragma once

// The statistics window of the last batch: the summary of every version and of all
// sheets, the histogram of the chosen version's totals, and its item table, sortable,
// flagged questions highlighted; a click on a question shows how often each option was
// chosen. Shows figures only; they are computed by the statistics core.

#include "statistics/ClassStatistics.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;
namespace QtCharts {
class QChartView;
}

class StatisticsView : public QDialog
{
    Q_OBJECT

public:
    explicit StatisticsView(QWidget* parent = nullptr);

    // What to show; about names the batch (its directory and date), examName the exam
    // (the window's title and heading; empty for none). The version shown stays when the
    // new statistics have it.
    void setStatistics(const markvell::ClassStatistics& statistics, const QString& about,
                       const QString& examName = QString());
    // "A".."E"; empty when no version has a graded sheet.
    QString shownVersion() const;
    void showVersion(const QString& version);
    // The question whose option bars are shown; 0 for none.
    int shownQuestion() const { return optionsQuestion; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpSummary();
    void setUpHistogram();
    void setUpItemTable();
    void setUpOptionBars();
    void fillSummary();
    void showChosenVersion();
    void showHistogram(const markvell::VersionStatistics& version);
    void fillItemTable(const markvell::VersionStatistics& version);
    void fitFlagsColumn();
    void showOptionBars(int row);
    const markvell::VersionStatistics* chosenVersion() const;

    markvell::ClassStatistics statistics;
    QLabel* examLabel = nullptr;
    QLabel* aboutLabel = nullptr;
    QComboBox* versionBox = nullptr;
    QTableWidget* summaryTable = nullptr;
    QtCharts::QChartView* histogramView = nullptr;
    QTableWidget* itemTable = nullptr;
    QtCharts::QChartView* optionView = nullptr;
    int optionsQuestion = 0;
};
