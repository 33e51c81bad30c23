#include "statistics/TotalsHistogram.h"

#include "vocabulary/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace markvell {

namespace {
// No key gives totals near this; beyond it (a total of points typed as 3e38) the bins
// stop, and the end bins take what lies further out.
constexpr double binnedLimit = 1e9;

double binned(double value)
{
    return std::clamp(value, -binnedLimit, binnedLimit);
}
} // namespace

QVector<HistogramBin> totalsHistogram(const QVector<double>& totals, double possible, int maxBins)
{
    maxBins = std::max(1, maxBins);
    double low = 0, high = std::isfinite(possible) ? binned(std::max(possible, 0.0)) : 0.0;
    for (const double total : totals) {
        if (std::isnan(total))
            continue;
        low = std::min(low, binned(total));
        high = std::max(high, binned(total));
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
        if (std::isnan(total))
            continue; // no bar stands for a total that is no number
        const double position = std::floor(pointBars ? binned(total) - low + 0.5 : (binned(total) - low) / width);
        bins[int(std::clamp(position, 0.0, double(count - 1)))].sheets += 1;
    }
    return bins;
}

} // namespace markvell
