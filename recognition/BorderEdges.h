#pragma once

// The printed border's outer edges on a straightened sheet, found to a fraction of a
// pixel: where the photo's path refines the border's corners and measures blur, and
// where a bent page shows how far its border bows.

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

// The sides of the border, in the order of the corners after them.
enum class BorderSide { Top, Right, Bottom, Left };

// The outer edge of one side of the border on grey (the frame's size, 8-bit): at samples
// places spread evenly along the side, where the grey, coming from the margin's paper,
// first falls halfway to the stroke's ink, looked for within reach pixels either way of
// where the frame has the edge. Places without a clear step from paper to ink are left
// out.
std::vector<cv::Point2f> borderEdgePoints(const cv::Mat& grey, BorderSide side, int samples, int reach);

// How blurred one side of the border is on grey: the spread (a Gaussian's sigma, frame
// px) that turns the printed stroke into the darkness seen across it, the median of
// samples places along the side; negative when the side shows no stroke. Measured from
// the second moment of the darkness, which keeps growing with the blur where the stroke's
// edge width stops (the stroke fades as it spreads), and over a band along the side so
// that a photo's noise is not taken for blur.
double borderStrokeSpread(const cv::Mat& grey, BorderSide side, int samples);

// Where the frame has that edge: y of the top and bottom, x of the left and right.
double borderEdgeInFrame(BorderSide side);

} // namespace markvell
