/*
 * Finds the orientation marker by filtering contours. The ink mask's contours pass three tests in
 * turn, for corners, area and proportions, and the survivors keep the contour search's order. That
 * order matters, because markerCentre takes the last survivor and gives the origin when there is
 * none.
 */
#include "recognition/MarkerSearch.h"

#include "recognition/InkThreshold.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace markvell {

namespace {
bool isThreeCornered(const std::vector<cv::Point>& contour, double tolerance)
{
    std::vector<cv::Point> polygon;
    // The tolerance grows with the perimeter, so shape counts and not size: at 0.05 a contour 200
    // px round may be simplified by up to 10 px.
    cv::approxPolyDP(contour, polygon, tolerance * cv::arcLength(contour, true), true);
    return polygon.size() == 3;
}
} // namespace

std::vector<MarkerShape> findMarkerShapes(const cv::Mat& image, const LocationParameters& parameters)
{
    std::vector<MarkerShape> shapes;
    if (image.empty())
        return shapes;
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(darkInkMask(image, parameters.ink), contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);

    const double imageArea = static_cast<double>(image.cols * image.rows);
    for (const std::vector<cv::Point>& contour : contours) {
        if (!isThreeCornered(contour, parameters.markerCornerTolerance))
            continue;
        const double area = cv::contourArea(contour);
        const double ratio = area / imageArea;
        if (ratio <= parameters.markerAreaLowerRatio || ratio >= parameters.markerAreaUpperRatio)
            continue;
        const cv::Rect bounds = cv::boundingRect(contour);
        // At 3.0 a 30 x 80 box passes, 80 being within 90, and a 30 x 100 box is dropped.
        if (std::max(bounds.width, bounds.height) >
            parameters.markerMostElongation * std::min(bounds.width, bounds.height))
            continue;
        MarkerShape shape;
        shape.area = area;
        shape.bounds = bounds;
        shape.centre = cv::Point(shape.bounds.x + shape.bounds.width / 2, shape.bounds.y + shape.bounds.height / 2);
        shapes.push_back(shape);
    }
    return shapes;
}

cv::Point markerCentre(const std::vector<MarkerShape>& shapes)
{
    return shapes.empty() ? cv::Point(0, 0) : shapes.back().centre;
}

} // namespace markvell
