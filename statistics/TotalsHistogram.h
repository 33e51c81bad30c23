#pragma once

// The bins of the histogram of totals that the statistics window and the class report
// both draw, so that they show the same bars under the same labels.

#include <QString>
#include <QVector>

namespace markvell {

struct HistogramBin
{
    // The lowest and the highest total the bin holds, both included. Totals lie on a grid
    // (whole points, or halves, quarters ... when the points are fractional); a total
    // between two steps of it is counted at the nearer one.
    double from = 0;
    double to = 0;
    int sheets = 0;
    QString label; // its range, "36–37", or its one total, "40"
};

// Bins from 0 (or the lowest total, when lower) to the points possible (or the highest
// total, when higher): one a total on the grid while that gives at most maxBins,
// otherwise bins of equal, whole-point width, at most maxBins; only the last can be
// narrower, and it ends at the highest. Totals that are no number are in no bin;
// infinite ones are in the end bins.
QVector<HistogramBin> totalsHistogram(const QVector<double>& totals, double possible, int maxBins = 25);

// The step of a scale of sheets from 0 to at least highest, 1, 2 or 5 times a power of
// ten, with at most maxSteps steps (at least one).
int sheetsScaleStep(int highest, int maxSteps);

} // namespace markvell
