#pragma once

// The normalised frame every reader works in: an A4 page at 200 dpi, portrait, with the
// sheet's printed border on the reference rectangle. Regions are in frame pixels; the
// grid they cut up is the printed sheet's.

#include "vocabulary/SheetLayout.h"

#include <opencv2/core.hpp>

#include <array>

namespace markvell {

namespace FrameGeometry {

constexpr int width = SheetLayout::frameWidth;
constexpr int height = SheetLayout::frameHeight;
inline const cv::Size size(width, height);

// Smaller scans cannot hold a readable sheet.
constexpr int minimumSide = 600;

// Where the border's corners go, in the order the corner matching visits them:
// top right, top left, bottom left, bottom right.
using Corners = std::array<cv::Point2f, 4>;
inline const Corners referenceCorners = {cv::Point2f(1450, 200), cv::Point2f(200, 200), cv::Point2f(200, 2080),
                                         cv::Point2f(1450, 2080)};

inline const cv::Point2f versionBoxTopLeft(380, 320);
inline const cv::Point2f versionBoxBottomRight(670, 395);

// Code window c of the eight student-code digits.
using SheetLayout::codeDigits;
inline cv::Rect codeWindow(int c)
{
    return {430 + 90 * c, 210, 110, 120};
}

// The answer grid, as printed.
using SheetLayout::questionColumn;
using SheetLayout::questionCount;
using SheetLayout::questionRowOffset;
using SheetLayout::questionsPerColumn;

// The strip of the sheet that holds question q's five bubbles, reaching this far above
// and below their centres (rows overlap).
constexpr int questionRegionReach = 43;
inline cv::Rect questionRegion(int question)
{
    return {200 + 400 * questionColumn(question), SheetLayout::answerBubbleCentre(question, 0).y - questionRegionReach,
            420, 2 * questionRegionReach + 1};
}

// A bubble's centre lies this far right of and below its matched template window.
constexpr int bubbleCentreOffset = 17;

} // namespace FrameGeometry

} // namespace markvell
