#pragma once

// Turns a decoded scan upright by where its orientation marker was found: the marker
// belongs above the top edge of the border, in the middle.

#include <opencv2/core.hpp>

namespace markvell {

// Marker in the bottom fifth: half a turn; then in the left tenth: a quarter turn
// clockwise; then in the right tenth: a quarter turn counter-clockwise. Each test sees
// the image as the earlier ones left it, with the centre as found. No marker (the
// origin) reads as "left tenth".
void turnUpright(cv::Mat& image, cv::Point markerCentre);

} // namespace markvell
