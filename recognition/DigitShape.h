#pragma once

// A handwritten digit brought to one shape whoever wrote it: its slant taken out by its
// moments, its strokes brought to one width, its height scaled to a fixed size and its
// centre of mass put in the middle, as the training digits are. Then the features the
// digit classifier weighs: histograms of stroke directions over a grid of cells, and
// the ink itself at a coarse scale.

#include <opencv2/core.hpp>

namespace markvell {

// The normalised digit: digitSide x digitSide, ink bright on black, the digit's longer
// side digitHeight.
constexpr int digitSide = 20;
constexpr int digitHeight = 16;

// ink: 8-bit, one channel, ink bright (any level above 0 counts as ink) on 0, any size.
// An image without ink gives an empty result.
cv::Mat1b normalisedDigit(const cv::Mat1b& ink);

// The features of a normalised digit: one row of digitFeatureCount floats.
constexpr int digitFeatureCount = 4 * 4 * 12 + 10 * 10;
cv::Mat1f digitFeatures(const cv::Mat1b& normalised);

} // namespace markvell
