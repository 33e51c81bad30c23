#pragma once

// The class statistics as a CSV file: first the item table, one row per version and
// question, then the summary rows, one per version and one for all sheets. A figure
// that is not defined (a reliability of one sheet, say) is an empty field.

#include "statistics/ClassStatistics.h"

#include <QByteArray>

namespace markvell {

QByteArray statisticsCsv(const ClassStatistics& statistics);

} // namespace markvell
