/*
 * Measures a report table for a page of a given width: its fonts, column widths, broken titles and
 * row heights, in the dots of the paint device. layOut tries full size first and then smaller
 * ones, and layOutAt measures everything anew at each, since text widths change with the font.
 * Within one try the order matters: cells and titles give the column widths, the fill column gets
 * the rest, and the title lines and row heights follow from the final widths.
 */
#include "classreport/ReportTable.h"

#include <QFontMetricsF>

#include <algorithm>
#include <numeric>

namespace markvell {

QFont reportFont(double points, bool bold)
{
    // The install step brings DejaVu; any sans serif stands in for it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

// A title cut after its hyphens and at its spaces: the pieces a header may wrap at.
QStringList titlePieces(const QString& title)
{
    // "Pass-fail mark" gives "Pass-", "fail" and "mark": a hyphen stays with the piece before it,
    // a space is dropped.
    QStringList pieces;
    QString piece;
    for (const QChar c : title) {
        if (c == QLatin1Char(' ')) {
            pieces.append(piece);
            piece.clear();
            continue;
        }
        piece += c;
        if (c == QLatin1Char('-')) {
            pieces.append(piece);
            piece.clear();
        }
    }
    // An empty title still gives one empty piece, while a title ending in a hyphen gets no empty
    // piece after it.
    if (!piece.isEmpty() || pieces.isEmpty())
        pieces.append(piece);
    return pieces;
}

// The pieces put back together greedily, as many to a line as fit the width.
QStringList titleLines(const QString& title, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    for (const QString& piece : titlePieces(title)) {
        if (!lines.isEmpty()) {
            const QString& last = lines.last();
            // The space dropped by titlePieces comes back here, except after a hyphen, where there
            // was none.
            const QString joined = last.endsWith(QLatin1Char('-')) ? last + piece : last + QLatin1Char(' ') + piece;
            if (metrics.horizontalAdvance(joined) <= width) {
                lines.last() = joined;
                continue;
            }
        }
        // A piece wider than the width lands here too: it gets a line of its own and is not cut
        // further.
        lines.append(piece);
    }
    return lines;
}

ReportTableLayout layOutAt(const ReportTable& table, double width, QPaintDevice* device, double scale)
{
    ReportTableLayout layout;
    layout.font = reportFont(table.points * scale);
    layout.bold = reportFont(table.points * scale, true);
    layout.fill = reportFont(table.fillPoints * scale);
    layout.header = layout.bold;
    layout.padding = mm(1.0) * scale;
    // Measured for the device, because its resolution turns point sizes into dots; screen metrics
    // would not match the page.
    const QFontMetricsF plain(layout.font, device), bold(layout.bold, device), fill(layout.fill, device);
    const int columns = int(table.titles.size());

    // Each column as wide as its widest cell, and its title whole or cut at its pieces.
    QVector<double> cells(columns, 0), wholeTitles(columns, 0), titlePieceWidths(columns, 0);
    for (int c = 0; c < columns; ++c) {
        wholeTitles[c] = bold.horizontalAdvance(table.titles[c]);
        for (const QString& piece : titlePieces(table.titles[c]))
            titlePieceWidths[c] = std::max(titlePieceWidths[c], bold.horizontalAdvance(piece));
    }
    for (const ReportRow& row : table.rows)
        for (int c = 0; c < columns && c < row.cells.size(); ++c) {
            const QFontMetricsF& metrics = c == table.fillColumn ? fill : row.cells[c].bold ? bold : plain;
            cells[c] = std::max(cells[c], metrics.horizontalAdvance(row.cells[c].text));
        }
    const auto widthsWith = [&](const QVector<double>& titles) {
        QVector<double> widths(columns);
        for (int c = 0; c < columns; ++c)
            widths[c] = std::max(cells[c], titles[c]) + 2 * layout.padding;
        return widths;
    };
    const auto fixedSum = [&](const QVector<double>& widths) {
        double sum = 0;
        for (int c = 0; c < columns; ++c)
            if (c != table.fillColumn)
                sum += widths[c];
        return sum;
    };
    // Titles on one line when that leaves the fill column room for its longest text
    // (or the table fits); cut into lines otherwise.
    layout.widths = widthsWith(wholeTitles);
    // The fill column counts here with its longest text unwrapped. At a width of 2000, fixed
    // columns of 1500 and a fill of 700 make 2200, so the titles are cut; if that brings the fixed
    // columns to 1300, the fill column gets 700.
    const double fillNeeds = table.fillColumn >= 0 ? layout.widths[table.fillColumn] : 0;
    if (fixedSum(layout.widths) + fillNeeds > width)
        layout.widths = widthsWith(titlePieceWidths);
    const double spare = width - fixedSum(layout.widths);
    if (table.fillColumn >= 0)
        layout.widths[table.fillColumn] = spare;
    else
        for (double& w : layout.widths)
            w += spare / columns;

    int titleLineCount = 1;
    layout.titles.resize(columns);
    for (int c = 0; c < columns; ++c) {
        // The half dot absorbs rounding from adding and subtracting the padding, which could
        // otherwise break a title that just fits.
        layout.titles[c] = titleLines(table.titles[c], bold, layout.widths[c] - 2 * layout.padding + 0.5);
        titleLineCount = std::max(titleLineCount, int(layout.titles[c].size()));
    }
    layout.headerHeight = titleLineCount * bold.height() + 2 * layout.padding;

    const double lineHeight = std::max(plain.height(), bold.height()) + 1.4 * layout.padding;
    for (const ReportRow& row : table.rows) {
        double height = lineHeight;
        if (table.fillColumn >= 0 && table.fillColumn < row.cells.size()) {
            // At least one dot, since the other columns may leave the fill column nothing or less.
            const double textWidth = std::max(1.0, layout.widths[table.fillColumn] - 2 * layout.padding);
            // Measured with the flags the text is drawn with, so the wrapping agrees; the height
            // of 1e6 sets no limit.
            const QRectF bounds =
                fill.boundingRect(QRectF(0, 0, textWidth, 1e6), wrapFlags, row.cells[table.fillColumn].text);
            height = std::max(height, bounds.height() + 1.4 * layout.padding);
        }
        layout.rowHeights.append(height);
    }
    return layout;
}

} // namespace

ReportTableLayout layOut(const ReportTable& table, double width, QPaintDevice* device)
{
    const double smallest = 0.7;
    for (double scale = 1.0;; scale -= 0.05) {
        ReportTableLayout layout = layOutAt(table, width, device, scale);
        // A fill column under 20 mm (about 236 dots) would wrap into very tall rows, so a smaller
        // scale is tried, which narrows the other columns. At about 0.7 the layout is taken as it
        // is, which also ends the loop.
        const double fillWidth = table.fillColumn >= 0 ? layout.widths[table.fillColumn] : mm(20);
        if ((fillWidth >= mm(20) && std::accumulate(layout.widths.begin(), layout.widths.end(), 0.0) <= width + 1) ||
            scale <= smallest)
            return layout;
    }
}

} // namespace markvell
