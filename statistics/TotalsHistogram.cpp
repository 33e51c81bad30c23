#include "statistics/TotalsHistogram.h"

#include "vocabulary/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace markvell {

QVector<HistogramBin> totalsHistogram(const QVector<double>& totals, double possible, int maxBins)
{
    double low = 0, high = std::max(possible, 0.0);
    for (const double total : totals) {
        low = std::min(low, total);
        high = std::max(high, total);
    }
    low = std::floor(low);
    high = std::ceil(high);
    const double span = std::max(1.0, high - low);
    // Whole points when a bin per point fits; else a whole number of points a bin.
    double width = std::ceil(span / double(maxBins));
    // A point a bar: the totals of a right-or-wrong test are whole numbers, each its own bar.
    const bool pointBars = width <= 1.0;
    int count = pointBars ? int(span) + 1 : int(std::ceil(span / width));
    if (pointBars)
        width = 1.0;

    QVector<HistogramBin> bins(count);
    for (int i = 0; i < count; ++i) {
        HistogramBin& bin = bins[i];
        bin.from = pointBars ? low + i - 0.5 : low + width * i;
        bin.to = pointBars ? low + i + 0.5 : std::min(high, low + width * (i + 1));
        bin.shortLabel = formatPoints(float(pointBars ? low + i : bin.from));
        bin.label = pointBars ? bin.shortLabel : bin.shortLabel + QLatin1Char('-') + formatPoints(float(bin.to));
    }
    for (const double total : totals) {
        int index = int(std::floor(pointBars ? total - low + 0.5 : (total - low) / width));
        bins[std::clamp(index, 0, count - 1)].sheets += 1;
    }
    return bins;
}

} // namespace markvell
