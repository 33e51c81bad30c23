/*
 * Greys an image and thresholds it against each pixel's local mean, so a slow change in paper
 * brightness does not count as ink.
 */
#include "recognition/InkThreshold.h"

#include <opencv2/imgproc.hpp>

namespace markvell {

cv::Mat darkInkMask(const cv::Mat& bgr, const LocalThreshold& ink)
{
    cv::Mat grey;
    if (bgr.channels() == 3)
        cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    else
        grey = bgr.clone(); // the threshold below works in place
    cv::adaptiveThreshold(grey, grey, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, ink.blockSize,
                          ink.offset);
    return grey;
}

} // namespace markvell
