#include "recognition/PhotoLocation.h"

#include "recognition/BorderEdges.h"
#include "recognition/StraightenedCheck.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

using Quad = std::array<cv::Point2f, 4>;

// The border's outer corners in the frame, clockwise from the top left.
Quad frameCorners()
{
    using namespace SheetLayout;
    return {cv::Point2f(borderLeft, borderTop), cv::Point2f(borderRight, borderTop),
            cv::Point2f(borderRight, borderBottom), cv::Point2f(borderLeft, borderBottom)};
}

// Frame to photo, for corners given in the photo.
cv::Matx33d frameToPhoto(const Quad& corners)
{
    const Quad frame = frameCorners();
    return cv::Matx33d(cv::getPerspectiveTransform(frame.data(), corners.data()));
}

// Print: what is darker than the paper round it. A grey closing wipes out strokes
// thinner than its size and keeps the step from paper to desk, which then drops out.
cv::Mat printMask(const cv::Mat& grey, const PhotoLocationParameters& parameters)
{
    const int size = std::max(5, int(std::lround(parameters.closingShare * std::max(grey.cols, grey.rows)))) | 1;
    cv::Mat closed;
    cv::morphologyEx(grey, closed, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {size, size}));
    cv::Mat darker;
    cv::subtract(closed, grey, darker);
    cv::Mat mask;
    cv::threshold(darker, mask, parameters.inkMargin, 255, cv::THRESH_BINARY);
    return mask;
}

// Four corners of a convex hull, clockwise on the screen; none when it has no four.
bool hullCorners(const std::vector<cv::Point>& hull, Quad* corners)
{
    const double perimeter = cv::arcLength(hull, true);
    std::vector<cv::Point> polygon;
    for (double share = 0.01; share < 0.1; share += 0.005) {
        cv::approxPolyDP(hull, polygon, share * perimeter, true);
        if (polygon.size() <= 4)
            break;
    }
    if (polygon.size() != 4)
        return false;
    for (size_t k = 0; k < 4; ++k)
        (*corners)[k] = cv::Point2f(polygon[k]);
    // Clockwise with y down: a positive oriented area.
    if (cv::contourArea(polygon, true) < 0)
        std::reverse(corners->begin(), corners->end());
    return true;
}

// How well the printed marker shows where this order of corners puts it.
double markerScoreFor(const cv::Mat& grey, const Quad& corners, const PhotoLocationParameters& parameters)
{
    const cv::Rect window = markerWindow(parameters.markerReach);
    // The window's pixels to the photo's: the frame's homography after the window's offset.
    const cv::Matx33d offset(1, 0, window.x, 0, 1, window.y, 0, 0, 1);
    const cv::Matx33d toPhoto = frameToPhoto(corners) * offset;
    cv::Mat patch;
    cv::warpPerspective(grey, patch, cv::Mat(toPhoto), window.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(255));
    return markerCorrelation(patch);
}

// The grey photo straightened by corners.
cv::Mat straightGrey(const cv::Mat& photoGrey, const Quad& corners)
{
    cv::Mat straight;
    cv::warpPerspective(photoGrey, straight, cv::Mat(frameToPhoto(corners)), FrameGeometry::size,
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(255));
    return straight;
}

// Corners refined from the border's edges found on the straightened sheet; false when
// an edge could not be fitted.
bool refineCorners(const cv::Mat& photoGrey, Quad* corners, const PhotoLocationParameters& parameters,
                   double* edgeWidth = nullptr)
{
    const cv::Matx33d toPhoto = frameToPhoto(*corners);
    const cv::Mat grey = straightGrey(photoGrey, *corners);
    std::array<cv::Vec4f, 4> lines;
    // How blurred: the median width of each side's edge, the widest side's. A shake smears
    // only the edges across its direction, so the sides are not pooled.
    double widest = 0;
    for (int side = 0; side < 4; ++side) {
        std::vector<double> widths;
        const std::vector<cv::Point2f> points =
            borderEdgePoints(grey, BorderSide(side), parameters.refineSamples, parameters.refineReach, &widths);
        if (int(points.size()) < parameters.refineSamples / 2)
            return false;
        cv::fitLine(points, lines[size_t(side)], cv::DIST_HUBER, 0, 0.01, 0.01);
        if (!widths.empty()) {
            std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
            widest = std::max(widest, widths[widths.size() / 2]);
        }
    }
    // Corner k lies where the side before it meets the side after it.
    const auto meet = [](const cv::Vec4f& a, const cv::Vec4f& b, cv::Point2f* at) {
        const double cross = double(a[0]) * b[1] - double(a[1]) * b[0];
        if (std::abs(cross) < 1e-6)
            return false;
        const double t = ((double(b[2]) - a[2]) * b[1] - (double(b[3]) - a[3]) * b[0]) / cross;
        *at = cv::Point2f(float(a[2] + t * a[0]), float(a[3] + t * a[1]));
        return true;
    };
    if (edgeWidth)
        *edgeWidth = widest;
    Quad inFrame;
    // Sides: 0 top, 1 right, 2 bottom, 3 left; corners: 0 top left (left, top), 1 top right ...
    const int before[4] = {3, 0, 1, 2};
    for (int k = 0; k < 4; ++k)
        if (!meet(lines[size_t(before[k])], lines[size_t(k)], &inFrame[size_t(k)]))
            return false;
    std::vector<cv::Point2f> mapped;
    cv::perspectiveTransform(std::vector<cv::Point2f>(inFrame.begin(), inFrame.end()), mapped, cv::Mat(toPhoto));
    for (size_t k = 0; k < 4; ++k)
        (*corners)[k] = mapped[k];
    return true;
}

} // namespace

PhotoLocation locatePhotoSheet(const cv::Mat& photo, const PhotoLocationParameters& parameters)
{
    PhotoLocation location;
    if (photo.empty() || photo.type() != CV_8UC3)
        return location;
    const double scale = std::min(1.0, double(parameters.workingSide) / std::max(photo.cols, photo.rows));
    cv::Mat small, grey;
    if (scale < 1)
        cv::resize(photo, small, cv::Size(), scale, scale, cv::INTER_AREA);
    else
        small = photo;
    cv::cvtColor(small, grey, cv::COLOR_BGR2GRAY);
    cv::Mat mask = printMask(grey, parameters);
    // Breaks in the border (a thumb, a glare) closed; the shapes of print listed.
    cv::dilate(mask, mask, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    // Every ring is a shape of print: each hull's area is found once, and only the
    // largest are kept in order.
    std::vector<std::pair<double, std::vector<cv::Point>>> hulls;
    for (const std::vector<cv::Point>& contour : contours) {
        std::vector<cv::Point> hull;
        cv::convexHull(contour, hull);
        const double area = cv::contourArea(hull);
        hulls.emplace_back(area, std::move(hull));
    }
    const auto kept = hulls.begin() + std::min<std::ptrdiff_t>(parameters.candidates, std::ptrdiff_t(hulls.size()));
    std::partial_sort(hulls.begin(), kept, hulls.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    hulls.erase(kept, hulls.end());

    Quad best;
    for (const auto& [area, hull] : hulls) {
        Quad corners;
        // A sheet's border fills a good part of the photo: specks are no candidates.
        if (area < 0.02 * grey.total() || !hullCorners(hull, &corners))
            continue;
        ++location.candidates;
        for (int turn = 0; turn < 4; ++turn) {
            Quad ordered;
            for (int k = 0; k < 4; ++k)
                ordered[size_t(k)] = corners[size_t((k + turn) % 4)];
            const double score = markerScoreFor(grey, ordered, parameters);
            if (score > location.markerScore) {
                location.markerScore = score;
                best = ordered;
            }
        }
    }
    if (location.markerScore < parameters.markerLeast)
        return location;
    for (cv::Point2f& corner : best)
        corner = corner * float(1.0 / scale);
    // The hull's corners are rough (the dilation, the working scale): refined twice on the
    // whole photo from the border's own edges.
    cv::Mat photoGrey;
    cv::cvtColor(photo, photoGrey, cv::COLOR_BGR2GRAY);
    for (int pass = 0; pass < 2; ++pass)
        refineCorners(photoGrey, &best, parameters, &location.edgeWidth);
    location.corners = best;
    location.found = true;
    // A photo refused as blurred is not worth the bend's measuring.
    if (!location.blurred(parameters))
        location.bend = measurePageBend(straightGrey(photoGrey, best));
    return location;
}

cv::Point2f photoPointOfFrame(const PhotoLocation& location, cv::Point2f framePoint)
{
    const cv::Mat& shift = location.bend.displacement;
    cv::Point2f moved = framePoint;
    const cv::Point pixel(int(std::lround(framePoint.x)), int(std::lround(framePoint.y)));
    if (!shift.empty() && cv::Rect(0, 0, shift.cols, shift.rows).contains(pixel))
        moved += cv::Point2f(shift.at<cv::Vec2f>(pixel));
    std::vector<cv::Point2f> mapped;
    cv::perspectiveTransform(std::vector<cv::Point2f>{moved}, mapped, cv::Mat(frameToPhoto(location.corners)));
    return mapped[0];
}

cv::Mat straightenPhotoSheet(const cv::Mat& photo, const PhotoLocation& location)
{
    const cv::Matx33d toPhoto = frameToPhoto(location.corners);
    cv::Mat straight;
    if (location.bend.displacement.empty()) {
        cv::warpPerspective(photo, straight, cv::Mat(toPhoto), FrameGeometry::size,
                            cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        return straight;
    }
    // Each pixel of the frame from where the corners' homography puts the point the bend
    // moved there.
    cv::Mat map = framePointsMoved(location.bend.displacement);
    cv::perspectiveTransform(map, map, cv::Mat(toPhoto));
    cv::remap(photo, straight, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
    return straight;
}

} // namespace markvell
