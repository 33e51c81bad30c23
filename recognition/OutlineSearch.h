#pragma once

// The sheet's printed border on a scan already turned upright and scaled to the frame:
// the largest dark contour, simplified to a polygon.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

// The polygon of the largest contour (parameters.outlineTolerance), vertices in the order the
// approximation returns them; empty when the page holds no dark contour at all.
// The best area so far is kept as a whole number, so a later contour whose area exceeds
// that whole number wins even when it is no larger (100.3 after 100.7).
std::vector<cv::Point> findSheetOutline(const cv::Mat& frame,
                                        const LocationParameters& parameters = locationParameters);

// The outline as findSheetOutline finds it, and how many shapes of print beside it are
// as large as a sheet's border (half the outline's area or more; the outline itself
// counts, holes and shapes inside its bounds do not): a picture with two is a photo of
// two sheets.
struct SheetOutlines
{
    std::vector<cv::Point> outline;
    int sheetSized = 0;
};
SheetOutlines findSheetOutlines(const cv::Mat& frame, const LocationParameters& parameters = locationParameters);

// The same choice over given contours: the index of the largest, 0 for none.
int largestContourIndex(const std::vector<std::vector<cv::Point>>& contours);

// Draws the outline onto the sheet for the annotated copy.
void drawSheetOutline(cv::Mat& frame, const std::vector<cv::Point>& outline);

} // namespace markvell
