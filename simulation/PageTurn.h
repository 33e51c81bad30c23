#pragma once

#include <opencv2/core.hpp>

namespace markvell {

// Where a point of the upright page lands on a scan fed turned by quarterTurns
// (ScanOptions::quarterTurns: content turned counter-clockwise), both as fractions of
// the image's width and height. Skew and lid margins move it by a few hundredths at most.
inline cv::Point2d turnedPageFraction(cv::Point2d upright, int quarterTurns)
{
    switch (((quarterTurns % 4) + 4) % 4) {
    case 1:
        return {upright.y, 1.0 - upright.x};
    case 2:
        return {1.0 - upright.x, 1.0 - upright.y};
    case 3:
        return {1.0 - upright.y, upright.x};
    default:
        return upright;
    }
}

// The orientation marker's centre on the upright page: its box is x 796..856, y 98..150
// of the 1653 x 2338 frame.
inline cv::Point2d markerPageFraction()
{
    return {826.0 / 1653.0, 124.0 / 2338.0};
}

} // namespace markvell
