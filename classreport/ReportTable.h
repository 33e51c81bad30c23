#pragma once

// The pages of the class report: its units and fonts, and a table laid out to the width
// of a page (columns as wide as their cells, one column taking what is left and
// wrapping), so that the report can draw it a row at a time across pages.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

class QPaintDevice;

namespace markvell {

constexpr int reportResolution = 300; // dots an inch: the painter's unit is a dot

inline double mm(double millimetres)
{
    return millimetres * reportResolution / 25.4;
}

QFont reportFont(double points, bool bold = false);

struct ReportCell
{
    QString text;
    bool bold = false;
};

struct ReportRow
{
    QVector<ReportCell> cells;
    bool flagged = false; // on grey; the table carries a "!" column too, for black and white
};

struct ReportTable
{
    QStringList titles;
    QVector<Qt::Alignment> alignments;
    QVector<ReportRow> rows;
    // This column takes the width the others leave and wraps its text, in a smaller
    // font; with none, the columns share the spare width.
    int fillColumn = -1;
    double points = 8.5;
    double fillPoints = 7.5;
};

struct ReportTableLayout
{
    QFont font, bold, fill, header;
    double padding = 0;
    QVector<double> widths;
    QVector<QStringList> titles; // each column's title, line by line
    double headerHeight = 0;
    QVector<double> rowHeights;
};

// How the fill column's text is drawn: wrapped at words, left, centred in the row.
constexpr int wrapFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;

// The table at its size when it fits the width, smaller until it does.
ReportTableLayout layOut(const ReportTable& table, double width, QPaintDevice* device);

} // namespace markvell
