/*
 * Shows class statistics in a dialog of linked parts: a summary table, a version box, a histogram,
 * an item table and a chart of option bars. setStatistics copies the figures into the dialog,
 * fills the summary and the version box, and then has the chosen version drawn. A change in the
 * box redraws the histogram and the item table and empties the option bars, which a change of the
 * table's current cell fills again. Charts are not updated in place: a new one is built and
 * swapped into its view. The set-up methods create the widgets, so they must run before anything
 * is shown.
 */
#include "statisticsview/StatisticsView.h"

#include "statistics/StatisticsText.h"
#include "statistics/TotalsHistogram.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace markvell;
using namespace QtCharts;

namespace {
// A figure cell that sorts by the figure, not by its text; "n/a" sorts first.
class FigureItem : public QTableWidgetItem
{
public:
    FigureItem(const QString& text, double value)
        : QTableWidgetItem(text)
    {
        // NaN compares false with everything, which would leave the sort without a consistent
        // order. As minus infinity it has a fixed place below every finite figure: NaN, 0.5 and
        // -0.2 sort as NaN, -0.2, 0.5.
        setData(Qt::UserRole, std::isnan(value) ? -std::numeric_limits<double>::infinity() : value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        // A cell without a number under this role reads as 0, so a column that sorts by figure
        // needs a FigureItem in each of its rows.
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

// Columns of the item table, as itemTexts gives them.
enum ItemColumn { QuestionColumn, KeyColumn, RightColumn, BiserialColumn, UpperLowerColumn, FirstOptionColumn };
// The option counts start at column 5 and the flags follow them, so seven counted options put the
// flags in column 12.
constexpr int flagsColumn = FirstOptionColumn + countedOptions;

const QColor flaggedRow(255, 226, 180);

// Tall enough for a scale of a few steps above upright labels of the bars' ranges.
constexpr int chartHeight = 260;

// Titles of two words over two lines ("Point-biserial", "Standard deviation"), so that a
// column is no wider than its figures need and the flags keep the room.
QStringList twoLineTitles(QStringList titles)
{
    // The group takes the first word with its hyphen, and a space after it is swallowed:
    // "Point-biserial" becomes "Point-" over "biserial", "Standard deviation" becomes "Standard"
    // over "deviation". Titles of one word are skipped below, as they would match too and gain an
    // empty second line.
    static const QRegularExpression firstBreak(QStringLiteral("^([^ -]+-?) ?"));
    for (QString& title : titles)
        if (title.contains(QLatin1Char(' ')) || title.contains(QLatin1Char('-')))
            title.replace(firstBreak, QStringLiteral("\\1\n"));
    return titles;
}

// The chart is returned without an owner; the caller must hand it to a chart view, which takes it
// over.
QChart* emptyChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    // The plot, not the frame around it, gets the room.
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    return chart;
}

// Axis labels a point smaller than the text, so that a label per bar fits.
void setSmallLabels(QAbstractAxis* axis)
{
    QFont font = axis->labelsFont();
    // A font of 9 points becomes 7.5, and one of 7 stops at 6. A font sized in pixels reports -1
    // here and also gets 6.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1.5));
    axis->setLabelsFont(font);
}

// A scale of sheets from 0 in whole, evenly spaced steps, as many as the plot's height
// shows without the axis dropping labels that would touch.
void fitSheetsAxis(QValueAxis* axis, int highest, double plotHeight)
{
    const double labelHeight = QFontMetricsF(axis->labelsFont()).height();
    // Each step needs one and a half label heights. A height of 0 means the plot is not laid out
    // yet, and five steps are assumed until it is.
    const int room = plotHeight > 0 ? int(plotHeight / (1.5 * labelHeight)) : 5;
    const int step = sheetsScaleStep(highest, std::clamp(room, 1, 5));
    // The top is rounded up to a whole step. With 23 sheets and room for five steps the step is 5
    // and the scale ends at 25; with room for two the step is 20 and it ends at 40. At least one
    // sheet is assumed, so the range is never empty.
    axis->setRange(0, (std::max(highest, 1) + step - 1) / step * step);
    axis->setTickInterval(step);
}

// Category labels turned upright when they do not fit side by side, so that none is cut.
void fitCategoryLabels(QBarCategoryAxis* axis, double plotWidth)
{
    // Before the first layout there is no width to judge by, and the labels keep their angle.
    if (plotWidth <= 0)
        return;
    const QFontMetricsF metrics(axis->labelsFont());
    double widest = 0;
    for (const QString& label : axis->categories())
        widest = std::max(widest, metrics.horizontalAdvance(label));
    // As the axis measures it: the plot over one more than the bars, less a padding of
    // 4 either side.
    const double slot = plotWidth / (axis->count() + 1) - 8;
    // A character's margin either way, so that the plot's own change of size when the
    // labels turn cannot turn them back.
    const bool upright = axis->labelsAngle() != 0;
    // With a widest label of 50 and a character of 6, flat labels turn upright once the slot is
    // under 56, but upright ones lie flat again only from 62 on.
    const double margin = metrics.averageCharWidth() * (upright ? 2 : 1);
    axis->setLabelsAngle(widest + margin > slot ? -90 : 0);
}

QValueAxis* sheetsAxis(int highest)
{
    auto* axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    // The tick interval set by fitSheetsAxis counts only for dynamic ticks; they are placed from
    // the anchor, so 0 is among them.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTitleText(QCoreApplication::translate("StatisticsView", "Sheets"));
    fitSheetsAxis(axis, highest, 0);
    return axis;
}

// Bars over categories with a scale of sheets; both axes fitted again whenever the plot
// changes size.
void addBarAxes(QChart* chart, QAbstractBarSeries* series, QBarCategoryAxis* categories, int highest)
{
    setSmallLabels(categories);
    chart->addAxis(categories, Qt::AlignBottom);
    // An axis can be attached only to a series in the same chart, so the caller must have added
    // the series before this call.
    series->attachAxis(categories);
    QValueAxis* sheets = sheetsAxis(highest);
    chart->addAxis(sheets, Qt::AlignLeft);
    series->attachAxis(sheets);
    // Queued: an axis changed inside the chart's layout would keep the labels' old room.
    QObject::connect(
        chart, &QChart::plotAreaChanged, chart,
        [categories, sheets, highest](const QRectF& plot) {
            // The captured axes belong to the chart, which is also the context of the connection.
            // Deleting the chart drops its queued calls along with the axes, so none of them runs
            // on a deleted axis.
            fitSheetsAxis(sheets, highest, plot.height());
            fitCategoryLabels(categories, plot.width());
        },
        Qt::QueuedConnection);
}

// A chart view keeps no chart it is given a new one for.
void replaceChart(QChartView* view, QChart* chart)
{
    QChart* old = view->chart();
    view->setChart(chart);
    // Deleted only once the view has let go of it; its series and axes go with it.
    delete old;
}
} // namespace

StatisticsView::StatisticsView(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StatisticsView"));
    setWindowTitle(tr("Statistics"));
    // Wide enough for the item table's figures and its flags side by side.
    resize(1280, 800);

    examLabel = new QLabel(this);
    examLabel->setObjectName(QStringLiteral("examLabel"));
    examLabel->setWordWrap(true);
    QFont examFont = examLabel->font();
    examFont.setBold(true);
    examFont.setPointSizeF(examFont.pointSizeF() * 1.3);
    examLabel->setFont(examFont);
    aboutLabel = new QLabel(this);
    aboutLabel->setObjectName(QStringLiteral("aboutLabel"));
    aboutLabel->setWordWrap(true);
    versionBox = new QComboBox(this);
    versionBox->setObjectName(QStringLiteral("versionBox"));
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(tr("Version:"), this));
    versionRow->addWidget(versionBox);
    versionRow->addWidget(aboutLabel, 1);

    // These create the summary table, the item table and both chart views, whose pointers are null
    // until then; the splitters and the layout below need them.
    setUpSummary();
    setUpHistogram();
    setUpItemTable();
    setUpOptionBars();

    auto* charts = new QSplitter(Qt::Horizontal, this);
    charts->addWidget(histogramView);
    charts->addWidget(optionView);
    auto* parts = new QSplitter(Qt::Vertical, this);
    parts->addWidget(charts);
    parts->addWidget(itemTable);
    charts->setSizes({3000, 2000}); // in proportion: the histogram has the more bars
    parts->setStretchFactor(0, 2);
    parts->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(examLabel);
    layout->addLayout(versionRow);
    layout->addWidget(summaryTable);
    layout->addWidget(parts, 1);

    connect(versionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &StatisticsView::showChosenVersion);
    // Empty statistics bring the window into its state for no graded sheets by the same path as
    // real ones.
    setStatistics(ClassStatistics(), QString());
}

void StatisticsView::setUpSummary()
{
    summaryTable = new QTableWidget(0, summaryColumnTitles().size(), this);
    summaryTable->setObjectName(QStringLiteral("summaryTable"));
    summaryTable->setHorizontalHeaderLabels(twoLineTitles(summaryColumnTitles()));
    summaryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summaryTable->setSelectionMode(QAbstractItemView::NoSelection);
    summaryTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // "0.64 (Cronbach's alpha)" whole.
    summaryTable->horizontalHeader()->setSectionResizeMode(summaryTable->columnCount() - 1,
                                                           QHeaderView::ResizeToContents);
    // Rows of one fixed height let fillSummary compute the table's height from the number of rows.
    // That height shows them all, which is why the scroll bars can be off.
    summaryTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    summaryTable->verticalHeader()->setDefaultSectionSize(summaryTable->fontMetrics().height() + 8);
    summaryTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void StatisticsView::setUpHistogram()
{
    histogramView = new QChartView(emptyChart(QString()), this);
    histogramView->setObjectName(QStringLiteral("histogramView"));
    histogramView->setRenderHint(QPainter::Antialiasing);
    histogramView->setMinimumHeight(chartHeight);
}

void StatisticsView::setUpItemTable()
{
    itemTable = new QTableWidget(0, itemColumnTitles().size(), this);
    itemTable->setObjectName(QStringLiteral("itemTable"));
    itemTable->setHorizontalHeaderLabels(twoLineTitles(itemColumnTitles()));
    itemTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    itemTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemTable->setSelectionMode(QAbstractItemView::SingleSelection);
    itemTable->verticalHeader()->hide();
    // The flags wrap in the last column and their row grows to show them whole.
    itemTable->setWordWrap(true);
    itemTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Resize events of the viewport go to the viewport and not to this dialog, so a filter is
    // needed to see them.
    itemTable->viewport()->installEventFilter(this);
    connect(itemTable->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        // fitFlagsColumn resizes the flags column itself; reacting to that column as well would
        // make it call itself again.
        if (column != flagsColumn)
            fitFlagsColumn();
    });
    itemTable->setSortingEnabled(true);
    // This follows the current cell and not the mouse, so moving through the table with the arrow
    // keys changes the bars too.
    connect(itemTable, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { showOptionBars(row); });
}

void StatisticsView::setUpOptionBars()
{
    optionView = new QChartView(emptyChart(tr("Click a question to see its options")), this);
    optionView->setObjectName(QStringLiteral("optionView"));
    optionView->setRenderHint(QPainter::Antialiasing);
    optionView->setMinimumSize(320, chartHeight);
}

void StatisticsView::setStatistics(const ClassStatistics& shown, const QString& about, const QString& examName)
{
    // A name of nothing but white space becomes empty here and is treated like no name.
    const QString name = examName.simplified();
    setWindowTitle(name.isEmpty() ? tr("Statistics") : tr("Statistics: %1").arg(name));
    examLabel->setText(name);
    examLabel->setVisible(!name.isEmpty());
    // Read before the box is cleared below, since the choice is stored nowhere else.
    const QString kept = shownVersion();
    statistics = shown;
    aboutLabel->setText(statistics.all.sheets == 0 ? tr("No graded sheets yet: scan a directory with a key first.")
                                                   : about);
    fillSummary();
    // Clearing and refilling the box changes its index several times. Without the blocker each
    // change would redraw the charts from a half-filled box; the call at the end draws them once.
    const QSignalBlocker quiet(versionBox);
    versionBox->clear();
    // The visible text includes the number of sheets, as in "B (12 sheets)", so the bare version
    // is kept as the entry's data for lookups.
    for (const VersionStatistics& version : statistics.versions)
        versionBox->addItem(tr("%1 (%2 sheets)").arg(version.version).arg(version.summary.sheets), version.version);
    // If "B" was shown and the new statistics have a "B", it stays chosen wherever it now stands;
    // otherwise the first entry is taken. In an empty box the index stays at -1.
    const int keptIndex = versionBox->findData(kept);
    versionBox->setCurrentIndex(keptIndex >= 0 ? keptIndex : 0);
    showChosenVersion();
}

QString StatisticsView::shownVersion() const
{
    // An empty box has no current data, which gives an empty string.
    return versionBox->currentData().toString();
}

void StatisticsView::showVersion(const QString& version)
{
    // A version that is not in the box changes nothing. Otherwise the box's own signal does the
    // redrawing, and choosing the version already shown sends none.
    const int index = versionBox->findData(version);
    if (index >= 0)
        versionBox->setCurrentIndex(index);
}

// The pointer leads into the statistics member and holds until setStatistics replaces it. It is
// null when no version matches the box, so callers must check it.
const VersionStatistics* StatisticsView::chosenVersion() const
{
    const QString chosen = shownVersion();
    for (const VersionStatistics& version : statistics.versions)
        if (version.version == chosen)
            return &version;
    return nullptr;
}

void StatisticsView::fillSummary()
{
    QStringList rows;
    QVector<const SummaryStatistics*> summaries;
    for (const VersionStatistics& version : statistics.versions) {
        rows.append(tr("Version ") + version.version);
        summaries.append(&version.summary);
    }
    rows.append(tr("All sheets"));
    summaries.append(&statistics.all);
    // The row count comes first, because labels are set only for rows that exist.
    summaryTable->setRowCount(rows.size());
    summaryTable->setVerticalHeaderLabels(rows);
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList texts = summaryTexts(*summaries[row]);
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes the item over and deletes the one that was in the cell before.
            summaryTable->setItem(row, column, item);
        }
    }
    // Tall enough for every row, no taller: the charts and items need the room.
    summaryTable->setFixedHeight(summaryTable->horizontalHeader()->sizeHint().height() +
                                 rows.size() * summaryTable->verticalHeader()->defaultSectionSize() +
                                 2 * summaryTable->frameWidth());
}

void StatisticsView::showChosenVersion()
{
    const VersionStatistics* version = chosenVersion();
    if (!version) {
        replaceChart(histogramView, emptyChart(tr("No totals to show")));
        itemTable->setRowCount(0);
        // Also resets the question number, so shownQuestion gives 0 while there is no version.
        showOptionBars(-1);
        return;
    }
    showHistogram(*version);
    fillItemTable(*version);
    // The bars belong to a question of the version shown before. Emptying them comes last, so that
    // it also overrides what a change of the current cell drew while the table was being refilled.
    showOptionBars(-1);
}

void StatisticsView::showHistogram(const VersionStatistics& version)
{
    const QVector<HistogramBin> bins = totalsHistogram(version.summary.totals, version.summary.possible);
    auto* sheets = new QBarSet(tr("Sheets"));
    sheets->setColor(QColor(96, 125, 160));
    QStringList labels;
    int highest = 0;
    for (const HistogramBin& bin : bins) {
        // Bars and labels are matched by position, so each bin must add exactly one of both.
        sheets->append(bin.sheets);
        labels.append(bin.label);
        highest = std::max(highest, bin.sheets);
    }
    auto* series = new QStackedBarSeries;
    series->append(sheets);
    series->setBarWidth(0.9);
    // The three texts go into a single arg call, so a percent sign in one of them is not taken for
    // a place marker.
    QChart* chart =
        emptyChart(tr("Totals of version %1: mean %2 of %3")
                       .arg(version.version, pointsText(version.summary.mean), pointsText(version.summary.possible)));
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    categories->setTitleText(tr("Total points"));
    addBarAxes(chart, series, categories, highest);
    // Room for every bar's range, upright, beside the scale.
    const int bar = QFontMetrics(categories->labelsFont()).height() + 12;
    // The labels' font is final only after addBarAxes has made it smaller. With a font height of
    // 14 a bar gets 26 pixels, so 25 bins ask for 25 * 26 + 90 = 740.
    histogramView->setMinimumWidth(int(bins.size()) * bar + 90);
    replaceChart(histogramView, chart);
}

void StatisticsView::fillItemTable(const VersionStatistics& version)
{
    // While sorting is on, setting a cell of the sorted column can move its row at once, and the
    // remaining cells would land in another question's row.
    itemTable->setSortingEnabled(false);
    itemTable->clearContents();
    itemTable->setRowCount(version.items.size());
    for (int row = 0; row < version.items.size(); ++row) {
        const ItemStatistics& item = version.items[row];
        const QStringList texts = itemTexts(item);
        const QVector<int> keyOptions = keyOptionIndexes(item.keyAnswer);
        for (int column = 0; column < texts.size(); ++column) {
            QTableWidgetItem* cell = nullptr;
            switch (column) {
            case QuestionColumn:
                // The number stored for sorting is also how showOptionBars finds the question
                // again.
                cell = new FigureItem(texts[column], item.question);
                break;
            case RightColumn:
                cell = new FigureItem(texts[column], item.difficulty);
                break;
            case BiserialColumn:
                cell = new FigureItem(texts[column], item.pointBiserial);
                break;
            case UpperLowerColumn:
                cell = new FigureItem(texts[column], item.upperLower);
                break;
            case KeyColumn:
                cell = new QTableWidgetItem(texts[column]);
                break;
            case flagsColumn:
                cell = new QTableWidgetItem(texts[column]);
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                break;
            default:
                // Column 5 holds count 0, column 6 count 1 and so on. The flags column has a case
                // of its own above, so the index stays below the number of counted options.
                cell = new FigureItem(texts[column], item.optionCounts[size_t(column - FirstOptionColumn)]);
                if (keyOptions.contains(column - FirstOptionColumn)) {
                    QFont bold = cell->font();
                    bold.setBold(true);
                    cell->setFont(bold);
                    cell->setToolTip(tr("The key's option"));
                }
            }
            // The whole row is coloured, one cell at a time. The flags also replace the key
            // option's tooltip set above, while its bold type remains.
            if (!item.flags.isEmpty()) {
                cell->setBackground(flaggedRow);
                cell->setToolTip(item.flags.join(QStringLiteral("; ")));
            }
            itemTable->setItem(row, column, cell);
        }
    }
    itemTable->setSortingEnabled(true);
    // Whichever column the user had sorted by, a refilled table starts in question order.
    itemTable->sortItems(QuestionColumn);
    itemTable->resizeColumnsToContents();
    // Fitting to the contents has just sized the flags column to its longest text, so its width is
    // set again from the room that is left.
    fitFlagsColumn();
}

// The flags take the room the other columns leave, but never so little that a flag
// breaks into a word a line; then the table scrolls sideways instead.
void StatisticsView::fitFlagsColumn()
{
    int others = 0;
    for (int column = 0; column < flagsColumn; ++column)
        others += itemTable->columnWidth(column);
    const int least = itemTable->fontMetrics().averageCharWidth() * 28;
    // With a viewport of 1200 and 800 taken by the others, the flags get 400. With a viewport of
    // 900 only 100 would remain, so at a character width of 7 they get 28 * 7 = 196 and the table
    // scrolls by 96.
    itemTable->setColumnWidth(flagsColumn, std::max(least, itemTable->viewport()->width() - others));
}

bool StatisticsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == itemTable->viewport() && event->type() == QEvent::Resize)
        fitFlagsColumn();
    // The event is passed on and not consumed, as the table needs it for its own layout.
    return QDialog::eventFilter(watched, event);
}

void StatisticsView::showOptionBars(int row)
{
    const VersionStatistics* version = chosenVersion();
    // The row is the position on screen, which sorting changes: row 0 may hold question 17. The
    // question is therefore read from the row's question cell and looked up by number, never by
    // using the row as an index into the items. A row of -1 has no cell and leads to the empty
    // chart.
    const QTableWidgetItem* cell = row >= 0 ? itemTable->item(row, QuestionColumn) : nullptr;
    const ItemStatistics* shown = nullptr;
    if (version && cell)
        for (const ItemStatistics& item : version->items)
            if (item.question == cell->data(Qt::UserRole).toInt())
                shown = &item;
    if (!shown) {
        // Zero is what shownQuestion reports for no question.
        optionsQuestion = 0;
        replaceChart(optionView, emptyChart(tr("Click a question to see its options")));
        return;
    }
    optionsQuestion = shown->question;
    // Two stacked sets, so that the key's bar stands out in its own colour.
    auto* key = new QBarSet(tr("Key"));
    auto* other = new QBarSet(tr("Other options"));
    key->setColor(QColor(46, 125, 50));
    other->setColor(QColor(150, 150, 150));
    const QVector<int> keyOptions = keyOptionIndexes(shown->keyAnswer);
    int highest = 0;
    for (int option = 0; option < countedOptions; ++option) {
        const int count = shown->optionCounts[size_t(option)];
        const bool isKey = keyOptions.contains(option);
        // Each option has its count in one set and 0 in the other, so the stack shows a single bar
        // of one colour. With key B and counts 3, 20, 2 the key set gets 0, 20, 0 and the other
        // set 3, 0, 2.
        key->append(isKey ? count : 0);
        other->append(isKey ? 0 : count);
        // One part of each stack is 0, so the largest single count is also the height of the
        // tallest bar.
        highest = std::max(highest, count);
    }
    auto* series = new QStackedBarSeries;
    series->append(key);
    series->append(other);
    QChart* chart = emptyChart(tr("Question %1: key %2, %3 right")
                                   .arg(shown->question)
                                   .arg(shown->keyAnswer.isEmpty() ? QStringLiteral("none") : shown->keyAnswer)
                                   .arg(figureText(shown->difficulty)));
    // emptyChart hides the legend; here it is needed to tell the two colours apart.
    chart->legend()->show();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->addSeries(series);
    auto* options = new QBarCategoryAxis;
    // The labels must come in the order of the option counts, since the chart pairs them with the
    // bars by position.
    options->append(optionLabels());
    addBarAxes(chart, series, options, highest);
    replaceChart(optionView, chart);
}
