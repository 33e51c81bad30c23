#pragma once

#include <QString>

namespace markvell::bench {

// Times the window's Start scan of directory (the panel on the offscreen platform, every
// box answered) against the batch reading markvell-batch does of the same directory with
// the same number of jobs, writing the same annotated copies; prints both medians and
// their ratio. Needs a QApplication.
void runWindowScanTiming(const QString& directory, int jobs, int passes);

} // namespace markvell::bench
