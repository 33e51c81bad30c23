#pragma once

// A second opinion on each code digit that owes nothing to the digit templates: which of
// the seven strokes between a box's guide dots hold ink. The guide dots print in a blue
// that a grey conversion turns to paper, so only the student's strokes count. Each
// stroke's darkness is set on the sheet's own scale, so that pen, pencil and scanner
// contrast cancel out.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

#include <array>

namespace markvell {

// Ink of the seven segments a..g (SheetLayout::digitSegments) of one box: the share of
// each segment's middle that holds a stroke at least half as dark as the sheet's written
// strokes; 0 for paper, 1 for a whole stroke.
using DigitStrokes = std::array<float, 7>;

struct CodeStrokes
{
    bool measured = false; // false when the sheet holds no written stroke to scale by
    std::array<DigitStrokes, 8> boxes{};
};

// Measures every code box of the normalised sheet (the frame's size, 8-bit, one or three
// channels); any other image gives an unmeasured result.
CodeStrokes measureCodeStrokes(const cv::Mat& sheet, const CodeStrokeParameters& parameters = codeStrokeParameters);

// What the strokes of a box say of the digit the templates read: the same digit, a
// stroke between the bands (a faint or partial stroke), or a stroke clearly present
// that the digit lacks or clearly missing that it has.
enum class StrokeOpinion { Agrees, Unsure, Disagrees };
StrokeOpinion strokeOpinion(const DigitStrokes& strokes, int digit,
                            const CodeStrokeParameters& parameters = codeStrokeParameters);

} // namespace markvell
