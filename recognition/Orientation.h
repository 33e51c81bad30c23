#pragma once

// Turns a decoded scan upright by where its orientation marker was found: the marker
// belongs above the top edge of the border, in the middle.

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

// Marker in the bottom fifth: half a turn; then in the left tenth: a quarter turn
// clockwise; then in the right tenth: a quarter turn counter-clockwise. Each test sees
// the image as the earlier ones left it, with the centre as found. No marker (the
// origin) reads as "left tenth".
std::vector<cv::RotateFlags> uprightTurns(cv::Size size, cv::Point2f markerCentre);
void turnUpright(cv::Mat& image, cv::Point markerCentre);

// Where the turns take each pixel of an image of the given size, as cv::rotate moves it:
// turned = map * (x, y, 1). turnedSize receives the size after the turns.
cv::Matx33d turnMap(cv::Size size, const std::vector<cv::RotateFlags>& turns, cv::Size* turnedSize = nullptr);

} // namespace markvell
