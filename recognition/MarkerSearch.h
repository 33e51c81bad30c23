#pragma once

// The orientation marker search: the small solid triangle printed above the sheet's
// border tells which way up a scan is. It runs on the image as decoded, before the
// sheet is turned or scaled.

#include <opencv2/core.hpp>

#include <vector>

// Area bounds of a marker as fractions of the image area, both exclusive: 560 and about
// 9161 square pixels at the normalised frame's 1653 x 2338.
constexpr double markerAreaLowerRatio = 0.00014490076109124764;
constexpr double markerAreaUpperRatio = 0.0023703703703703703;

struct MarkerShape
{
    double area = 0.0; // the contour's own area, square pixels
    cv::Rect bounds;   // bounding rectangle of the contour
    cv::Point centre;  // centre of the bounding rectangle, halves truncated
};

// Every dark three-cornered shape of marker size, in the order the contour search
// returns them. The orientation step believes the last one.
std::vector<MarkerShape> findMarkerShapes(const cv::Mat& image);

// The centre the orientation step uses: the last qualifying shape's, or (0, 0) when
// there is none.
cv::Point markerCentre(const std::vector<MarkerShape>& shapes);
