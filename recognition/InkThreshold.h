#pragma once

// The threshold both location passes use: a pixel is ink when it is at least 25 grey
// levels darker than the mean of its 75 x 75 neighbourhood. Ink comes out white on
// black, as the contour search wants it.

#include <opencv2/core.hpp>

cv::Mat darkInkMask(const cv::Mat& bgr);
