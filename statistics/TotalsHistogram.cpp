#include "statistics/TotalsHistogram.h"

#include "statistics/StatisticsText.h"

#include <algorithm>
#include <array>
#include <climits>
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

// The coarsest step that every value is a whole number of, among those a key's points
// give; a hundredth when none fits (points of a third), as the figures are written.
double gridStep(const QVector<double>& values)
{
    static constexpr std::array<double, 7> steps = {1, 0.5, 0.25, 0.2, 0.1, 0.05, 0.01};
    for (const double step : steps) {
        const bool fits = std::all_of(values.begin(), values.end(), [step](double value) {
            const double multiple = value / step;
            // Float sums drift by a few units of their last digit.
            return std::fabs(multiple - std::round(multiple)) <= 1e-3 + std::fabs(multiple) * 1e-6;
        });
        if (fits)
            return step;
    }
    return steps.back();
}
} // namespace

QVector<HistogramBin> totalsHistogram(const QVector<double>& totals, double possible, int maxBins)
{
    maxBins = std::max(1, maxBins);
    QVector<double> values = {0, std::isfinite(possible) ? binned(std::max(possible, 0.0)) : 0.0};
    for (const double total : totals)
        if (!std::isnan(total))
            values.append(binned(total));
    const double step = gridStep(values);
    const auto onGrid = [step](double value) { return std::llround(value / step); };
    const long long perPoint = std::llround(1 / step);
    // The bins start at a whole point, so that wide ones run 0–3, 4–7 ...
    const long long low = perPoint * std::llround(std::floor(*std::min_element(values.begin(), values.end())));
    long long high = LLONG_MIN;
    for (const double value : values)
        high = std::max(high, onGrid(value));
    const long long steps = high - low + 1;
    // A bar a total while they fit, so a right-or-wrong test shows each score; else a
    // whole number of points a bar.
    const long long width = steps <= maxBins ? 1 : perPoint * ((steps + maxBins * perPoint - 1) / (maxBins * perPoint));
    const int count = int((steps + width - 1) / width);

    QVector<HistogramBin> bins(count);
    for (int i = 0; i < count; ++i) {
        HistogramBin& bin = bins[i];
        const long long first = low + width * i;
        const long long last = std::min(high, first + width - 1);
        bin.from = double(first) * step;
        bin.to = double(last) * step;
        bin.label = first == last ? pointsText(bin.from)
                                  : pointsText(bin.from) + QChar(0x2013) + pointsText(bin.to); // an en dash
    }
    for (const double total : totals) {
        if (std::isnan(total))
            continue; // no bar stands for a total that is no number
        const long long at = std::clamp(onGrid(binned(total)), low, high);
        bins[int((at - low) / width)].sheets += 1;
    }
    return bins;
}

int sheetsScaleStep(int highest, int maxSteps)
{
    highest = std::max(highest, 1);
    maxSteps = std::max(maxSteps, 1);
    for (long long base = 1;; base *= 10)
        for (const long long multiple : {1, 2, 5})
            if (highest <= base * multiple * maxSteps)
                return int(std::min<long long>(base * multiple, INT_MAX));
}

} // namespace markvell
