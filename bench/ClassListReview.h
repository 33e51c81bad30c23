#pragma once

// The code review with a class list: the corpus's codes, and a tenth more of students
// who handed in nothing, matched against what was read.

#include "bench/Scoring.h"

namespace markvell::bench {

// Prints how many misread codes the review names or offers the right student for first,
// and how many codes read right it names; with targets, each against its goal.
void reportClassListReview(const Tally& t, bool targets);

} // namespace markvell::bench
