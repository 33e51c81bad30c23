#pragma once

// How points and totals are written wherever a person reads them: reports, the
// annotated sheet, key files and the CSV export.

#include <QString>

namespace markvell {

// At most six significant digits ("1", "0.5", "-0.25", "1e+06").
QString formatPoints(float points);

// The share of the points possible a total is, as a percentage with at most one decimal
// ("72.5", "40"); empty when nothing was possible.
QString formatPercentage(float total, float possible);

} // namespace markvell
