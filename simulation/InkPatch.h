#pragma once

// Ink laid on a sheet by hand. A mark is first drawn as coverage (0 paper .. 1 fully
// inked) on a small patch of the sheet, then the ink is blended in, so that marks
// overlap the print and each other the way ink does, and pencil can show the paper's
// tooth.

#include <opencv2/core.hpp>

namespace markvell {

class SeededRandom;

struct Ink
{
    cv::Scalar colour;    // blue-green-red of a fully covered spot
    double opacity = 1.0; // how much of the paper a pass of the hand covers, 0..1
    double grain = 0.0;   // pencil on paper tooth: 0 even (pen) .. 1 strongly speckled
};

// A patch of the sheet and the coverage drawn on it.
struct InkPatch
{
    cv::Rect area;           // sheet pixels; clipped to the sheet
    cv::Mat1b coverage;      // area.size(), 0..255
    double scale = 1.0;      // sheet pixels per frame pixel
    cv::Point2d frameOrigin; // frame point at the patch's top left pixel corner
};

// A patch covering the frame rectangle frameArea (plus a margin) on a sheet of sheetSize
// drawn at scale sheet pixels per frame pixel. Empty when it lies off the sheet.
InkPatch makeInkPatch(cv::Size sheetSize, double scale, const cv::Rect2d& frameArea);

// A frame point as a fixed-point patch position for OpenCV's drawing functions.
constexpr int patchShift = 4;
cv::Point toPatchPoint(const InkPatch& patch, const cv::Point2d& framePoint);

// Blends the patch's coverage into the sheet (8-bit, one or three channels) with the ink.
void applyInk(cv::Mat& sheet, const InkPatch& patch, const Ink& ink, SeededRandom& random);

} // namespace markvell
