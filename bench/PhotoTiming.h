#pragma once

#include <QString>
#include <QtGlobal>

namespace markvell::bench {

// Photographs count sheets as teachers would (simulation/PhoneCamera), kept in dir and
// reused, reads each as a scan is read and prints how many are read fully right, by
// factor: the desk, the share of the frame, the tilt, the roll, the frame's size, the
// bend, blur and light; and how many are graded wrong with nothing named for review.
void runPhotoCorpus(int count, quint32 seed, const QString& dir, const QString& applicationDir, bool photoPath = true);

// Reads one photo runs times on one core and prints the median time of each stage and of
// the whole reading; with steps, the photo path's own steps after it, timed apart.
void runPhotoFileTiming(const QString& path, const QString& applicationDir, bool photoPath, int runs, bool steps);

} // namespace markvell::bench
