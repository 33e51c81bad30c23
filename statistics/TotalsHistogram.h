#pragma once

// The bins of the histogram of totals that the statistics window and the class report
// both draw, so that they show the same bars.

#include <QString>
#include <QVector>

namespace markvell {

struct HistogramBin
{
    double from = 0; // the bin holds totals t with from <= t < to (the last one also t == to)
    double to = 0;
    int sheets = 0;
    QString label;      // "7" for a bin of one whole point, "10-12" for a wider one
    QString shortLabel; // the lowest total it holds: "7", "10"; for axes with little room
};

// Bins from 0 (or the lowest total, when lower) to the points possible (or the highest
// total, when higher): one a point while that gives at most maxBins, otherwise maxBins
// bins of equal, whole-point width when the range allows it. Totals that are no number
// are in no bin; infinite ones are in the end bins.
QVector<HistogramBin> totalsHistogram(const QVector<double>& totals, double possible, int maxBins = 25);

} // namespace markvell
