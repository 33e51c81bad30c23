/*
 * Turns the class statistics into UTF-8 CSV text holding two tables, the items and then the
 * summaries, with an empty row between them. Values become cells in a fixed number format, cells
 * become rows, and the rows are appended to one string under their headings.
 */
#include "statistics/StatisticsTable.h"

#include "reports/CsvTable.h"

#include <cmath>

namespace markvell {

namespace {
using Field = CsvCell;
using Row = QVector<CsvCell>;

Field figure(double value)
{
    // NaN marks a figure that is not defined and gives an empty cell; 0.33333 gives "0.3333".
    return {std::isnan(value) ? QString() : QString::number(value, 'f', 4), true};
}

Field count(int value)
{
    return {QString::number(value), true};
}

Row texts(const QStringList& labels)
{
    Row row;
    for (const QString& label : labels)
        row.append({label, false});
    return row;
}

QString line(const Row& row)
{
    return csvCellRow(row);
}

Row summaryRow(const QString& label, const SummaryStatistics& summary)
{
    // The method is named only beside a reliability that exists, so an undefined one leaves both
    // cells empty.
    const QString method = std::isnan(summary.reliability)
        ? QString()
        : (summary.cronbachAlpha ? QStringLiteral("Cronbach's alpha") : QStringLiteral("KR-20"));
    return {{label},
            count(summary.sheets),
            figure(summary.possible),
            figure(summary.mean),
            figure(summary.median),
            figure(summary.standardDeviation),
            figure(summary.lowest),
            figure(summary.highest),
            figure(summary.reliability),
            {method}};
}
} // namespace

QByteArray statisticsCsv(const ClassStatistics& statistics)
{
    QString text = line(texts({"version", "question", "key", "sheets", "difficulty", "point-biserial", "upper-lower",
                               "A", "B", "C", "D", "E", "none", "several", "flags"}));
    for (const VersionStatistics& version : statistics.versions)
        for (const ItemStatistics& item : version.items) {
            // The cells must keep the order of the heading above: seven fixed ones, then the
            // option counts, then the flags joined into a single cell.
            Row row = {{version.version},       count(item.question),       {item.keyAnswer},       count(item.sheets),
                       figure(item.difficulty), figure(item.pointBiserial), figure(item.upperLower)};
            for (const int chosen : item.optionCounts)
                row.append(count(chosen));
            row.append({item.flags.join(QStringLiteral("; "))});
            text += line(row);
        }
    text += line({});
    text += line(texts({"summary of", "sheets", "possible", "mean", "median", "standard deviation", "lowest", "highest",
                        "reliability", "method"}));
    for (const VersionStatistics& version : statistics.versions)
        text += line(summaryRow(QStringLiteral("version ") + version.version, version.summary));
    text += line(summaryRow(QStringLiteral("all sheets"), statistics.all));
    return text.toUtf8();
}

} // namespace markvell
