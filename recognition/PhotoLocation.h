#pragma once

// Finding the sheet in a photo, where the scan's path fails: the page on a desk, turned
// any way in the picture, tilted, small in the frame. The printed border is found as
// the largest shape of print (ink darker than a grey closing of the photo, so that the
// step from paper to desk drops out); which of its corners is which comes from the
// printed marker, looked for beside each corner in turn; the border's outer edges are
// then found on the straightened sheet and the corners refined from them.

#include "recognition/PageBend.h"
#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

#include <array>

namespace markvell {

struct PhotoLocation
{
    bool found = false;
    // The border's outer corners in the photo: the printed sheet's top left, top right,
    // bottom right, bottom left.
    std::array<cv::Point2f, 4> corners;
    double markerScore = 0; // the marker's correlation with the printed triangle
    int candidates = 0;     // shapes of print tried
    // How blurred the photo is: the width, in pixels of the frame, over which the border's
    // edge falls from paper to ink (a fifth to four fifths of the way), the median of
    // each side and the widest side's (a shake blurs only the edges across it); 0 when it
    // was not measured.
    double edgeWidth = 0;
    // How the page is bent, measured on the sheet the corners straighten.
    PageBend bend;
    bool blurred(const PhotoLocationParameters& parameters = photoLocationParameters) const
    {
        return edgeWidth > parameters.blurredEdgeWidth;
    }
};

// Looks for the sheet in a decoded photo (8-bit, three channels).
PhotoLocation locatePhotoSheet(const cv::Mat& photo,
                               const PhotoLocationParameters& parameters = photoLocationParameters);

// Where the location puts a point of the frame in the photo.
cv::Point2f photoPointOfFrame(const PhotoLocation& location, cv::Point2f framePoint);

// The photo straightened into the frame by the location's corners and its page's bend,
// bilinear.
cv::Mat straightenPhotoSheet(const cv::Mat& photo, const PhotoLocation& location);

} // namespace markvell
