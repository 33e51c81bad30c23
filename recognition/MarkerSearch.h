#pragma once

// The orientation marker search: the small solid triangle printed above the sheet's
// border tells which way up a scan is. It runs on the image as decoded, before the
// sheet is turned or scaled.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

struct MarkerShape
{
    double area = 0.0; // the contour's own area, square pixels
    cv::Rect bounds;   // bounding rectangle of the contour
    cv::Point centre;  // centre of the bounding rectangle, halves truncated
};

// Every dark three-cornered shape of marker size (parameters.markerArea*Ratio) and
// marker proportions (parameters.markerMostElongation), in the order the contour search
// returns them. The orientation step believes the last one.
std::vector<MarkerShape> findMarkerShapes(const cv::Mat& image,
                                          const LocationParameters& parameters = locationParameters);

// The centre the orientation step uses: the last qualifying shape's, or (0, 0) when
// there is none.
cv::Point markerCentre(const std::vector<MarkerShape>& shapes);

} // namespace markvell
