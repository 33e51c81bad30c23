#pragma once

// Normalised correlation of a black-and-white image with a black-and-white template,
// as cv::matchTemplate's TM_CCOEFF_NORMED gives it, computed from counts.
//
// Both images hold only 0 and 255, so every sum the correlation needs is a count of
// white pixels: in the window, and in the window where the template is white. The
// latter is the window's count less the white pixels under the template's black runs,
// each run two look-ups in the row's running count. A filled bubble has one run a row
// and a digit two to four, so this costs a tenth of the Fourier transforms that the
// general correlation takes, and it is exact where those round.

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

// The template as the count needs it: its size, its white count, and the black runs of
// each of its rows. Prepared once for an installed template.
struct BinaryTemplate
{
    struct Run
    {
        int row = 0, from = 0, to = 0; // black from column from up to (not including) to
    };
    cv::Size size;
    int white = 0;
    std::vector<Run> runs;
    bool empty() const { return size.area() == 0; }
};

// image: 8-bit, one channel, 0 and 255 only (a threshold's output); empty for an
// empty image.
BinaryTemplate binaryTemplateOf(const cv::Mat& image);

// The correlation of every window of image (8-bit, one channel, 0 and 255 only) with
// the template: a CV_32F map of (image - template + 1) size, as cv::matchTemplate with
// TM_CCOEFF_NORMED makes it (a uniform window scores 0, a uniform template 1). Empty
// when the template is empty or larger than the image either way.
cv::Mat matchBinaryTemplate(const cv::Mat& image, const BinaryTemplate& templ);

} // namespace markvell
