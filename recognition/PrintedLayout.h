#pragma once

// What the sheet prints where the layout says (the rings, the code boxes), as ink, and
// where a patch of it shows on a straightened sheet: how a page's bend is measured and
// how a photo's registration is checked.

#include <opencv2/core.hpp>

namespace markvell {

// What the sheet prints where the layout says, blank (the rings, the code boxes), dark
// on white, the frame's size, 8-bit; drawn once.
const cv::Mat& printedLayout();

// How much darker than the paper round it each pixel of grey is (8-bit): a grey closing
// wider than any printed or filled mark is the paper.
cv::Mat inkOf(const cv::Mat& grey);

// The blank sheet's rings and code boxes as inkOf gives them, the frame's size; made once.
const cv::Mat& layoutInk();

// The rings of answer column c's rows first to last (0-based within the column), with
// room pixels round them.
cv::Rect ringRows(int column, int first, int last, int room);

// The middle of a rectangle of pixels.
cv::Point2f centreOf(const cv::Rect& r);

// Where the patch of layout at place (the frame's print in place) shows best in image,
// searched reach pixels either way of place shifted by guess, to a fraction of a pixel:
// the shift in offset; false when nothing there correlates by least.
bool findPatch(const cv::Mat& image, const cv::Mat& layout, const cv::Rect& place, cv::Point2f guess, cv::Size reach,
               double least, cv::Point2f* offset);

} // namespace markvell
