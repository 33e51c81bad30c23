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
#include <vector>

namespace markvell {

struct PhotoLocation
{
    bool found = false;
    // The border's outer corners in the photo: the printed sheet's top left, top right,
    // bottom right, bottom left.
    std::array<cv::Point2f, 4> corners;
    double markerScore = 0; // the marker's correlation with the printed triangle
    int candidates = 0;     // shapes of print tried
    // How blurred the photo is: the spread (a Gaussian's sigma, frame px) that the blur
    // gives the border's stroke, the second widest side's (borderStrokeSpread); 0 when it
    // was not measured.
    double strokeSpread = 0;
    // How the page is bent, measured on the sheet the corners straighten.
    PageBend bend;
    // How far, at worst, the printed rings lie from where the straightened sheet puts
    // them: frame px; negative when they were not looked for.
    double ringWorst = -1;
    // The photo's grey straightened by the corners alone (the frame's size), as the blur
    // and the bend are measured on it.
    cv::Mat straightGrey;
    bool blurred(const PhotoLocationParameters& parameters = photoLocationParameters) const
    {
        return strokeSpread > parameters.blurredSpread;
    }
};

// What the search for sheets saw beside the sheets it found.
struct PhotoSearch
{
    // The photo's edges that the largest shape of print runs into: 1 the top, 2 the
    // right, 4 the bottom, 8 the left.
    int edgesTouched = 0;
    bool shapesLeft = false; // more shapes of a sheet's size than were tried
};

// Looks for every sheet in a decoded photo (8-bit, three channels): their corners and
// blur, in reading order (row by row from the top, each row from the left); the bends
// are not measured. Empty when there is none.
std::vector<PhotoLocation> locatePhotoSheets(const cv::Mat& photo,
                                             const PhotoLocationParameters& parameters = photoLocationParameters,
                                             PhotoSearch* search = nullptr);
// Measures the bend of a located sheet's page, unless the photo is too blurred to read.
void measurePhotoPageBend(PhotoLocation& location, const PhotoLocationParameters& parameters = photoLocationParameters);
// The first sheet in the photo, its bend measured; not found when there is none.
PhotoLocation locatePhotoSheet(const cv::Mat& photo,
                               const PhotoLocationParameters& parameters = photoLocationParameters);

// Where the location puts a point of the frame in the photo.
cv::Point2f photoPointOfFrame(const PhotoLocation& location, cv::Point2f framePoint);

// The photo straightened into the frame by the location's corners and its page's bend,
// bilinear.
cv::Mat straightenPhotoSheet(const cv::Mat& photo, const PhotoLocation& location);

} // namespace markvell
