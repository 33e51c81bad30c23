#pragma once

// The speed run: the reader's stage times on 300-dpi scans set against the floor, the
// same OpenCV calls made directly.

#include "recognition/ReadStages.h"

#include <QString>
#include <QtGlobal>

#include <chrono>

namespace markvell::bench {

using Clock = std::chrono::steady_clock;

// The same OpenCV calls the reading of one sheet makes, with nothing around them:
// what reading a sheet cannot go below. Stage times go to the clock.
void floorRead(const QString& path, const QString& applicationDir, const QString& annotatedPath, StageClock& clock);

// Reads and writes the speed set twice, alternating with the floor, and prints the
// times stage by stage and the readings digest. With before (another build's
// markvell-bench), that build times the same scans first, in its own process, and its
// stages are printed beside these with the ratio of each: before and after a change,
// measured in one run.
void runSpeed(int sheets, quint32 firstSeed, const QString& corpusDir, const QString& applicationDir,
              const QString& before = QString());

} // namespace markvell::bench
