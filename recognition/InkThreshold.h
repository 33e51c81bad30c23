#pragma once

// The threshold both location passes use: a pixel is ink when it is at least ink.offset
// grey levels darker than the mean of its neighbourhood (by default 25 levels, 75 x 75). Ink comes out white on
// black, as the contour search wants it.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

namespace markvell {

cv::Mat darkInkMask(const cv::Mat& bgr, const LocalThreshold& ink = locationParameters.ink);

} // namespace markvell
