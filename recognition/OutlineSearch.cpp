#include "recognition/OutlineSearch.h"

#include "recognition/InkThreshold.h"

#include <opencv2/imgproc.hpp>

namespace markvell {

int largestContourIndex(const std::vector<std::vector<cv::Point>>& contours)
{
    int chosen = 0;
    int bestArea = 0; // kept in whole square pixels, as the border search always has
    for (int i = 0; i < int(contours.size()); ++i) {
        const double area = cv::contourArea(contours[i]);
        // Contours of zero area never pass this test, so if all are such the index stays 0.
        if (area > bestArea) {
            chosen = i;
            bestArea = static_cast<int>(area);
        }
    }
    return chosen;
}

SheetOutlines findSheetOutlines(const cv::Mat& frame, const LocationParameters& parameters)
{
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(darkInkMask(frame, parameters.ink), contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    SheetOutlines found;
    if (contours.empty())
        return found;
    const int largest = largestContourIndex(contours);
    cv::approxPolyDP(contours[size_t(largest)], found.outline, parameters.outlineTolerance, true);
    const double area = cv::contourArea(contours[size_t(largest)]);
    const cv::Rect border = cv::boundingRect(contours[size_t(largest)]);
    for (size_t i = 0; i < contours.size(); ++i) {
        // A hole has a parent: the outer contours are the shapes of print. One that
        // lies inside the border (a loop drawn round two columns) is no other sheet.
        const cv::Rect box = cv::boundingRect(contours[i]);
        const bool beside = int(i) == largest || (box & border).area() < 0.1 * box.area();
        if (hierarchy[i][3] < 0 && area > 0 && beside && cv::contourArea(contours[i]) >= 0.5 * area)
            ++found.sheetSized;
    }
    return found;
}

std::vector<cv::Point> findSheetOutline(const cv::Mat& frame, const LocationParameters& parameters)
{
    return findSheetOutlines(frame, parameters).outline;
}

void drawSheetOutline(cv::Mat& frame, const std::vector<cv::Point>& outline)
{
    cv::polylines(frame, outline, true, cv::Scalar(200, 200, 200), 6, cv::LINE_8);
}

} // namespace markvell
