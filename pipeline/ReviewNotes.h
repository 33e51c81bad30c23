#pragma once

// What a person should look at on a graded sheet: readings that were close calls. The
// scores are the ones the readers already computed; nothing is read again.

#include "pipeline/GradedSheet.h"

#include <QStringList>

namespace markvell {

// A score is close when it lies within this of the sensitivity, on either side.
constexpr float reviewMargin = 0.05f;

// A sheet that is no grade first says why ("no version", "code"); then the close calls,
// "version", "code 3" (digit 3, counted from 1), "q12" ... in reading order; empty
// when every reading was clear. A bubble reading is close when its strongest peak, or
// the next one, lies within the margin of the sensitivity; a code digit likewise, or
// when the runner-up digit scored within the margin of the digit read.
// Scores are compared in single precision, as the readers compare them.
QStringList reviewNotes(const GradedSheet& sheet, const Sensitivities& sensitivities);

} // namespace markvell
