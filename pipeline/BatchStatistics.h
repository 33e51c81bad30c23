#pragma once

// The class statistics of a batch as graded, corrections applied: every sheet that was
// read and has a version; a sheet with no version has no key to be measured against.

#include "pipeline/GradedSheet.h"
#include "statistics/ClassStatistics.h"

#include <QVector>

namespace markvell {

GradedResponses gradedResponses(const GradedSheet& sheet);
// Whether the sheet counts in the statistics.
bool countsInStatistics(const GradedSheet& sheet);
ClassStatistics batchStatistics(const QVector<GradedSheet>& sheets, int firstQuestion);

} // namespace markvell
