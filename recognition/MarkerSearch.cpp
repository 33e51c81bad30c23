#include "recognition/MarkerSearch.h"

#include "recognition/InkThreshold.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace markvell {

namespace {
bool isThreeCornered(const std::vector<cv::Point>& contour, double tolerance)
{
    std::vector<cv::Point> polygon;
    cv::approxPolyDP(contour, polygon, tolerance * cv::arcLength(contour, true), true);
    return polygon.size() == 3;
}

// The mask with every speck and pinhole too small to hold a contour of the least marker
// area taken out: a dark shape whose bounding box is no larger than that area, and a
// light hollow whose box with the ring of ink around it is no larger. Every other contour
// is traced exactly as before, in the same order, so the shapes found do not change; but
// a picture of noise or fine texture, whose specks run to hundreds of thousands, no
// longer costs tens of seconds in the contour search, which looks for each hollow's
// shape among all the shapes found before it.
cv::Mat withoutSpecks(cv::Mat mask, double leastArea, double speckleShare)
{
    if (mask.cols < 2 || mask.rows < 4)
        return mask;
    // Clearing costs more than the search saves on a sheet; it is for pictures of
    // specks. Every fourth row tells.
    const cv::Mat rows(mask.rows / 4, mask.cols, CV_8U, mask.data, mask.step * 4);
    cv::Mat changes;
    cv::compare(rows.colRange(1, mask.cols), rows.colRange(0, mask.cols - 1), changes, cv::CMP_NE);
    if (double(cv::countNonZero(changes)) <= speckleShare * double(std::max<size_t>(changes.total(), 1)))
        return mask;
    cv::Mat darkLabels, darkStats, centres;
    const int darkCount = cv::connectedComponentsWithStats(mask, darkLabels, darkStats, centres, 8, CV_32S);
    cv::Mat light;
    cv::bitwise_not(mask, light);
    cv::Mat lightLabels, lightStats;
    const int lightCount = cv::connectedComponentsWithStats(light, lightLabels, lightStats, centres, 4, CV_32S);
    const auto boxArea = [](const cv::Mat& stats, int label, int margin) {
        return double(stats.at<int>(label, cv::CC_STAT_WIDTH) + margin) *
            double(stats.at<int>(label, cv::CC_STAT_HEIGHT) + margin);
    };
    // Paper at the picture's edge is no hollow: the contour search takes all that is
    // beyond the edge for paper, which joins it to the paper round the shapes.
    const auto atTheEdge = [&mask](const cv::Mat& stats, int label) {
        const int x = stats.at<int>(label, cv::CC_STAT_LEFT), y = stats.at<int>(label, cv::CC_STAT_TOP);
        return x == 0 || y == 0 || x + stats.at<int>(label, cv::CC_STAT_WIDTH) == mask.cols ||
            y + stats.at<int>(label, cv::CC_STAT_HEIGHT) == mask.rows;
    };
    // Label 0 is the other colour in each labelling: never a speck.
    std::vector<uchar> speck(size_t(darkCount), 0), pinhole(size_t(lightCount), 0);
    for (int label = 1; label < darkCount; ++label)
        speck[size_t(label)] = boxArea(darkStats, label, 0) <= leastArea;
    for (int label = 1; label < lightCount; ++label)
        pinhole[size_t(label)] = boxArea(lightStats, label, 2) <= leastArea && !atTheEdge(lightStats, label);
    for (int y = 0; y < mask.rows; ++y) {
        const int* dark = darkLabels.ptr<int>(y);
        const int* hollow = lightLabels.ptr<int>(y);
        uchar* pixel = mask.ptr<uchar>(y);
        for (int x = 0; x < mask.cols; ++x) {
            if (speck[size_t(dark[x])])
                pixel[x] = 0;
            else if (pinhole[size_t(hollow[x])])
                pixel[x] = 255;
        }
    }
    return mask;
}
} // namespace

std::vector<MarkerShape> findMarkerShapes(const cv::Mat& image, const LocationParameters& parameters)
{
    std::vector<MarkerShape> shapes;
    if (image.empty())
        return shapes;
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    const double imageArea = static_cast<double>(image.cols * image.rows);
    cv::findContours(withoutSpecks(darkInkMask(image, parameters.ink), parameters.markerAreaLowerRatio * imageArea,
                                   parameters.markerSpeckleShare),
                     contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);

    for (const std::vector<cv::Point>& contour : contours) {
        if (!isThreeCornered(contour, parameters.markerCornerTolerance))
            continue;
        const double area = cv::contourArea(contour);
        const double ratio = area / imageArea;
        if (ratio <= parameters.markerAreaLowerRatio || ratio >= parameters.markerAreaUpperRatio)
            continue;
        const cv::Rect bounds = cv::boundingRect(contour);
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
