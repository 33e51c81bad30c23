#pragma once

// How points and totals are written wherever a person reads them: reports, the
// annotated sheet, key files and the CSV export.

#include <QString>

namespace markvell {

// At most six significant digits ("1", "0.5", "-0.25", "1e+06").
QString formatPoints(float points);

} // namespace markvell
