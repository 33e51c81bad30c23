#pragma once

// Medians the second opinions take the paper and their scales from: a few marks or
// strokes in an area do not move them.

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

// The median grey of an 8-bit, one-channel image (255 for an empty one).
float medianGrey(const cv::Mat& grey);

// The median of values (the upper one of an even count; 0 for none).
float medianOf(std::vector<float> values);

} // namespace markvell
