#pragma once

// What a person should look at on a graded sheet: readings that were close calls, and
// bubbles where the template's reading and the ink inside the ring disagree. Nothing is
// read again: the scores and the ink are the ones the reader measured.

#include "pipeline/GradedSheet.h"
#include "vocabulary/SheetItem.h"

namespace markvell {

// A score is close when it lies within its margin of the sensitivity, on either side. A
// bubble has the ink inside its ring as a second opinion, so its score is held to a
// narrower band; a code digit's second opinion is the strokes written in its box.
constexpr float codeReviewMargin = 0.05f;
constexpr float bubbleReviewMargin = 0.03f;

// The ink opinion, on the sheet's own scale (0 where its empty bubbles lie, 1 where its
// filled ones do): at or above inkFilledFrom a bubble looks filled, below inkEmptyBelow
// empty, and between the two it is a close call whatever the template says.
constexpr float inkEmptyBelow = 0.35f;
constexpr float inkFilledFrom = 0.65f;

// The close calls of a read sheet in reading order: the version, code digits (counted
// from 1) and questions; empty when every reading was clear. Why a sheet is no grade
// ("no version", "code") is GradedSheet::ungradedReasons, not a close call.
// - A bubble reading is close when its strongest peak, or the next one, lies within the
//   bubble margin of the sensitivity, or when a bubble's ink is between the bands or on
//   the other side of them from what the template read.
// - A code digit's templates are close when its score, or the runner-up's, lies within
//   the code margin of the sensitivity, or the runner-up scored within that margin of the
//   digit read. The digit is named when the strokes written in its box are another
//   digit's (or none of the ten), or when the strokes are a close call and so are the
//   templates; a sheet whose strokes were not measured names every close template.
// - A code that a class list confirms (it is on the list and on no other sheet) names a
//   digit only when both opinions doubt it: the templates are close and the strokes do
//   not say the digit read.
// Items the teacher decided (GradedSheet::decided) are no longer close calls.
// Scores are compared in single precision, as the readers compare them.
enum class CodeCheck { Alone, OnClassList };
SheetItems reviewNotes(const GradedSheet& sheet, const Sensitivities& sensitivities,
                       CodeCheck codeCheck = CodeCheck::Alone);

} // namespace markvell
