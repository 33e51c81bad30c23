/*
 * Turns shapes into per-pixel coverage and blends a colour into the image by it. A region pairs a
 * bounding box with a function that reports which stretches of a given line the shape covers. The
 * painter calls that function on several lines per pixel row, sums the covered lengths in a row
 * buffer and blends each pixel that received any. A ready coverage mask skips the spans and goes
 * straight to the blending. The region builders copy their geometry into the function, so a region
 * may outlive the arguments it was made from.
 */
#include "printing/CoverageRaster.h"

#include <algorithm>
#include <cmath>

namespace markvell {

namespace CoverageRaster {
namespace {
void blendPixel(cv::Vec3b& pixel, const cv::Scalar& colour, double alpha)
{
    // Overlapping spans on one line can add up to more than 1, for instance from a frame whose
    // stroke exceeds half its width. Without the cap the old pixel would get a negative weight.
    alpha = std::min(alpha, 1.0);
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = cv::saturate_cast<uchar>(pixel[channel] * (1 - alpha) + colour[channel] * alpha);
}

// Adds to each pixel the length of the span inside it, times weight. With weight 1/16, a span from
// 2.25 to 4.5 adds 0.75/16 to pixel 2, 1/16 to pixel 3 and 0.5/16 to pixel 4.
void addSpan(std::vector<double>& row, int rowStart, Span span, double weight)
{
    // Clipping keeps the index within the row. A span wholly outside ends up with from at or past
    // to, so the loop does not run.
    const double from = std::max(span.from, double(rowStart));
    const double to = std::min(span.to, double(rowStart + int(row.size())));
    for (int x = int(std::floor(from)); x < to; ++x)
        row[x - rowStart] += (std::min(to, x + 1.0) - std::max(from, double(x))) * weight;
}

// Horizontal extent of a disc along y, if the line meets it.
bool discSpan(cv::Point2d centre, double radius, double y, Span& span)
{
    const double dy = y - centre.y;
    // A line that only touches the disc has no extent. A radius of zero or less is never met,
    // which lets an annulus without a hole come out as a full disc.
    if (std::abs(dy) >= radius)
        return false;
    const double half = std::sqrt(radius * radius - dy * dy);
    span = {centre.x - half, centre.x + half};
    return true;
}

// Takes the leftmost and rightmost crossings of the line with the edges. This is right only for
// convex outlines: a notch would be filled across.
bool polygonSpan(const std::vector<cv::Point2d>& vertices, double y, Span& span)
{
    double from = HUGE_VAL;
    double to = -HUGE_VAL;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const cv::Point2d& a = vertices[i];
        const cv::Point2d& b = vertices[(i + 1) % vertices.size()];
        // A horizontal edge would divide by zero below. Its end points still count, as ends of the
        // neighbouring edges.
        if (a.y == b.y || y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
            continue;
        const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        from = std::min(from, x);
        to = std::max(to, x);
    }
    // Without a crossing the limits are still infinite and reversed, and a line through a lone
    // vertex makes them equal. Neither leaves anything to fill.
    if (!(from < to))
        return false;
    span = {from, to};
    return true;
}

cv::Rect2d boundsOf(const std::vector<cv::Point2d>& points)
{
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const cv::Point2d& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}
} // namespace

void paint(cv::Mat& image, const Region& region, const cv::Scalar& colour)
{
    CV_Assert(image.type() == CV_8UC3);
    // The bounds are rounded outwards, so partly covered edge pixels are included, then clipped to
    // the image, so the row accesses below stay inside it.
    const int left = std::max(0, int(std::floor(region.bounds.x)));
    const int right = std::min(image.cols, int(std::ceil(region.bounds.x + region.bounds.width)));
    const int top = std::max(0, int(std::floor(region.bounds.y)));
    const int bottom = std::min(image.rows, int(std::ceil(region.bounds.y + region.bounds.height)));
    if (left >= right || top >= bottom)
        return;
    // Entry 0 stands for pixel column left. The buffer is shared by all rows and therefore cleared
    // at the start of each.
    std::vector<double> coverage(right - left);
    std::vector<Span> spans;
    for (int y = top; y < bottom; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0);
        for (int sub = 0; sub < subRows; ++sub) {
            spans.clear();
            // Samples the middle of each sub-row: with 16 of them, row 10 is read at 10.03125,
            // 10.09375 and so on up to 10.96875.
            region.spansAt(y + (sub + 0.5) / subRows, spans);
            for (const Span& span : spans)
                addSpan(coverage, left, span, 1.0 / subRows);
        }
        auto* row = image.ptr<cv::Vec3b>(y);
        for (int x = left; x < right; ++x)
            if (coverage[x - left] > 0)
                blendPixel(row[x], colour, coverage[x - left]);
    }
}

void paintMask(cv::Mat& image, const cv::Mat& coverage, cv::Point origin, const cv::Scalar& colour)
{
    CV_Assert(image.type() == CV_8UC3 && coverage.type() == CV_8U);
    // The origin may lie outside the image. With origin.x at -3, image column 0 takes mask column
    // 3.
    const cv::Rect target = cv::Rect(origin, coverage.size()) & cv::Rect(0, 0, image.cols, image.rows);
    for (int y = target.y; y < target.y + target.height; ++y) {
        const uchar* mask = coverage.ptr<uchar>(y - origin.y);
        auto* row = image.ptr<cv::Vec3b>(y);
        for (int x = target.x; x < target.x + target.width; ++x)
            if (mask[x - origin.x])
                blendPixel(row[x], colour, mask[x - origin.x] / 255.0);
    }
}

Region convexPolygon(const std::vector<cv::Point2d>& vertices)
{
    return {boundsOf(vertices), [vertices](double y, std::vector<Span>& spans) {
                Span span;
                if (polygonSpan(vertices, y, span))
                    spans.push_back(span);
            }};
}

Region annulus(cv::Point2d centre, double innerRadius, double outerRadius)
{
    const cv::Rect2d bounds(centre.x - outerRadius, centre.y - outerRadius, 2 * outerRadius, 2 * outerRadius);
    return {bounds, [=](double y, std::vector<Span>& spans) {
                Span outer, inner;
                if (!discSpan(centre, outerRadius, y, outer))
                    return;
                if (!discSpan(centre, innerRadius, y, inner)) {
                    spans.push_back(outer);
                    return;
                }
                spans.push_back({outer.from, inner.from});
                spans.push_back({inner.to, outer.to});
            }};
}

Region rectFrame(const cv::Rect2d& outer, double stroke)
{
    const cv::Rect2d inner(outer.x + stroke, outer.y + stroke, outer.width - 2 * stroke, outer.height - 2 * stroke);
    return {outer, [=](double y, std::vector<Span>& spans) {
                if (y < outer.y || y >= outer.y + outer.height)
                    return;
                // A stroke of at least half the height leaves an inner height of zero or less, so
                // every line takes this branch and the frame is solid.
                if (y < inner.y || y >= inner.y + inner.height) {
                    spans.push_back({outer.x, outer.x + outer.width});
                    return;
                }
                spans.push_back({outer.x, inner.x});
                spans.push_back({inner.x + inner.width, outer.x + outer.width});
            }};
}

Region roundedStroke(cv::Point2d from, cv::Point2d to, double width)
{
    const double half = width / 2;
    const cv::Point2d along = to - from;
    const double length = std::hypot(along.x, along.y);
    // A stroke of zero length has no direction. The zero normal collapses the body to a point, and
    // the end discs alone draw a dot.
    const cv::Point2d normal = length > 0 ? cv::Point2d(-along.y, along.x) * (half / length) : cv::Point2d(0, 0);
    const std::vector<cv::Point2d> body = {from + normal, to + normal, to - normal, from - normal};
    cv::Rect2d bounds = boundsOf({from, to});
    bounds.x -= half;
    bounds.y -= half;
    bounds.width += width;
    bounds.height += width;
    // The stroke is convex, so its extent along a line is the hull of its parts' extents.
    return {bounds, [=](double y, std::vector<Span>& spans) {
                // Starts reversed, so the first part found sets both limits. Reporting the parts
                // separately would count the overlap of body and end discs twice.
                Span hull{HUGE_VAL, -HUGE_VAL};
                const auto widen = [&hull](const Span& part) {
                    hull = {std::min(hull.from, part.from), std::max(hull.to, part.to)};
                };
                Span part;
                if (polygonSpan(body, y, part))
                    widen(part);
                for (const cv::Point2d& end : {from, to})
                    if (discSpan(end, half, y, part))
                        widen(part);
                if (hull.from < hull.to)
                    spans.push_back(hull);
            }};
}

} // namespace CoverageRaster

} // namespace markvell
