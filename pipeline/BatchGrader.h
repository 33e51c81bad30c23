#pragma once

// Grades many scans on several threads and hands the results back in the order of the
// list, as one thread would, so that every report and file comes out the same whatever
// the number of threads.

#include "pipeline/GradedSheet.h"

#include <QStringList>

#include <functional>

namespace markvell {

// Calls consume(index, sheet) on the calling thread for every path, index 0 first; for
// a photo of several sheets once for each (gradeScanItemSheets).
// jobs < 1 means one. Only a bounded number of results wait for their turn, so memory
// stays flat however long the list. clock, when set, collects every sheet's stages.
// A sheet that fails inside comes back unread with its reason (gradeSheetFile); an
// exception thrown by consume ends the batch and reaches the caller once every thread
// has stopped.
void gradeInOrder(const QStringList& paths, const GradingSettings& settings, int jobs,
                  const std::function<void(int index, GradedSheet& sheet)>& consume, StageClock* clock = nullptr);
// The same for whole images and pages.
void gradeInOrder(const QVector<ScanItem>& items, const GradingSettings& settings, int jobs,
                  const std::function<void(int index, GradedSheet& sheet)>& consume, StageClock* clock = nullptr);

} // namespace markvell
