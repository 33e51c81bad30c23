/*
 * Turns the class statistics into CSV text in one pass: the item rows of each version, a blank
 * line, then the summary rows. Rows are lists of fields marked as text or figure, and line() alone
 * joins them, so quoting and line endings are settled in one place. Columns are set only by the
 * order in which fields are appended, so a header and its rows must change together.
 */
#include "statistics/StatisticsTable.h"

#include "reports/CsvTable.h"

#include <cmath>

namespace markvell {

namespace {
// A field of the table: text is guarded as the responses export guards it; a figure is
// written as the number it is (a negative one is no formula).
struct Field
{
    QString text;
    // False by default, so a field made from a string alone, such as {item.keyAnswer}, goes
    // through csvField.
    bool figure = false;
};
using Row = QVector<Field>;

Field figure(double value)
{
    // QString::number writes a decimal point whatever the locale, so a figure brings no stray
    // comma into the row: two thirds becomes 0.6667.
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
    QStringList written;
    for (const Field& field : row)
        written.append(field.figure ? field.text : csvField(field.text));
    return written.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

Row summaryRow(const QString& label, const SummaryStatistics& summary)
{
    // Without a reliability the method stays empty; the default cronbachAlpha of false would
    // otherwise name KR-20 for a figure that is not there.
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
            Row row = {{version.version},       count(item.question),       {item.keyAnswer},       count(item.sheets),
                       figure(item.difficulty), figure(item.pointBiserial), figure(item.upperLower)};
            // The seven counts come in the order A..E, none, several, matching the header names
            // between upper-lower and flags.
            for (const int chosen : item.optionCounts)
                row.append(count(chosen));
            row.append({item.flags.join(QStringLiteral("; "))});
            text += line(row);
        }
    // An empty row is just a line ending, which parts the 15 item columns from the 10 summary
    // columns.
    text += line({});
    text += line(texts({"summary of", "sheets", "possible", "mean", "median", "standard deviation", "lowest", "highest",
                        "reliability", "method"}));
    for (const VersionStatistics& version : statistics.versions)
        text += line(summaryRow(QStringLiteral("version ") + version.version, version.summary));
    text += line(summaryRow(QStringLiteral("all sheets"), statistics.all));
    return text.toUtf8();
}

} // namespace markvell
