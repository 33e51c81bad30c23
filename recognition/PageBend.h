#pragma once

// A page that does not lie flat (curled from a stack, bowed along an old fold) is no
// plane, so the homography of its border's four corners leaves its middle several
// pixels off: on a page raised 12 mm, some 15 to 35 px of the frame. Its bend is measured on
// the sheet straightened by the corners, from what is printed where the layout says: the
// border's bowed edges, the answer rows' rings, the code boxes and the version rings,
// fitted to one smooth displacement field over the frame.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

namespace markvell {

struct PageBend
{
    // For every pixel of the frame, how far off it the sheet straightened by the corners
    // shows that point of the printed sheet: frame pixels, CV_32FC2, the frame's size.
    // A flat page's is a pixel or two at most (the corners' own error); empty when the
    // bend was not measured.
    cv::Mat displacement;
};

// The bend of grey, a sheet straightened by its border's corners (8-bit, the frame's size).
PageBend measurePageBend(const cv::Mat& grey, const PageBendParameters& parameters = pageBendParameters);

// Every pixel's point moved by a displacement (CV_32FC2): p + d(p), CV_32FC2, as a map
// for cv::remap.
cv::Mat framePointsMoved(const cv::Mat& displacement);

} // namespace markvell
