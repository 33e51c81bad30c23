#pragma once

// Anti-aliased painting by coverage: each pixel takes the paint colour in proportion to
// the share of its area the shape covers. Coordinates are continuous, pixel i spanning
// i .. i+1, so an edge on a whole number falls exactly between two pixels.

#include <opencv2/core.hpp>

#include <functional>
#include <vector>

namespace markvell {

namespace CoverageRaster {

struct Span
{
    double from;
    double to;
};

// A shape as its horizontal extent along each line y, within bounds.
struct Region
{
    cv::Rect2d bounds;
    std::function<void(double y, std::vector<Span>& spans)> spansAt;
};

// Sub-rows sampled per pixel row; along a row the coverage is exact.
constexpr int subRows = 16;

// Blends colour into an 8-bit three-channel image by the region's coverage.
void paint(cv::Mat& image, const Region& region, const cv::Scalar& colour);

// Blends colour by a given 8-bit coverage mask whose top left lies at origin.
void paintMask(cv::Mat& image, const cv::Mat& coverage, cv::Point origin, const cv::Scalar& colour);

// Regions of the basic shapes.
Region convexPolygon(const std::vector<cv::Point2d>& vertices);
Region annulus(cv::Point2d centre, double innerRadius, double outerRadius);
Region rectFrame(const cv::Rect2d& outer, double stroke);
Region roundedStroke(cv::Point2d from, cv::Point2d to, double width);

} // namespace CoverageRaster

} // namespace markvell
