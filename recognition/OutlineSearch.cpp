/*
 * Picks the contour with the largest area from the frame's ink mask, simplifies it to a polygon
 * and can draw that polygon back onto the frame.
 */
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

std::vector<cv::Point> findSheetOutline(const cv::Mat& frame, const LocationParameters& parameters)
{
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(darkInkMask(frame, parameters.ink), contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    std::vector<cv::Point> outline;
    // Must come before the indexing below: largestContourIndex answers 0 for no contours too, and
    // there is no element 0 then.
    if (contours.empty())
        return outline;
    cv::approxPolyDP(contours[largestContourIndex(contours)], outline, parameters.outlineTolerance, true);
    return outline;
}

void drawSheetOutline(cv::Mat& frame, const std::vector<cv::Point>& outline)
{
    cv::polylines(frame, outline, true, cv::Scalar(200, 200, 200), 6, cv::LINE_8);
}

} // namespace markvell
