#pragma once

// When a question is flagged for the teacher, in one place.

namespace markvell::StatisticsThresholds {

// Difficulty is the share of sheets answering right.
constexpr double veryHard = 0.20; // fewer right than this
constexpr double veryEasy = 0.95; // more right than this
// A point-biserial correlation below this tells the strong students from the weak no
// better than chance (or worse, when negative).
constexpr double weakDiscrimination = 0.10;
// The upper and lower groups of the upper-minus-lower index: this share of the sheets
// with the highest and with the lowest totals.
constexpr double groupShare = 0.27;

} // namespace markvell::StatisticsThresholds
