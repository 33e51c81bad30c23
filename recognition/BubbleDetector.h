#pragma once

// The filled-bubble detector of the version box and the answer rows: the region is
// binarised with a local threshold, correlated with the binarised image of a filled
// bubble, and peaks are taken off the correlation map strongest first, each one
// blanking its surroundings so that one bubble gives one mark.

#include "recognition/BinaryTemplateMatch.h"
#include "recognition/ReaderParameters.h"

#include <QVector>

#include <opencv2/core.hpp>

namespace markvell {

struct BubbleSearch
{
    // Top-left corners of the matched template windows, in region coordinates,
    // strongest first; the bubble's centre is 17 px right of and below each.
    QVector<cv::Point> marks;
    QVector<float> scores;       // the correlation of each mark
    float strongestRejected = 0; // the best peak left below the sensitivity
};

// The mark of a search that lies on the bubble whose window starts at windowX: within
// 14 px of it, as the version box places its marks. Its index, or -1 when there is none.
int markNear(const BubbleSearch& search, int windowX);

// The template as the correlation sees it: grey, lightly blurred, black where darker
// than the template cut. Prepared once for the installed file; the result is 8-bit, one
// channel.
cv::Mat binaryBubbleTemplate(const cv::Mat& bubbleTemplate,
                             const BubbleDetectorParameters& parameters = bubbleDetectorParameters);

// Every window of the region whose correlation with the prepared template reaches the
// sensitivity (compared in single precision; equal counts). A template that is empty
// or not smaller than the region finds nothing.
BubbleSearch searchFilledBubbles(const cv::Mat& region, const cv::Mat& binaryTemplate, float sensitivity,
                                 const BubbleDetectorParameters& parameters = bubbleDetectorParameters);

// The same with the template's runs prepared once (binaryTemplateOf), for a caller that
// searches many regions with it.
BubbleSearch searchFilledBubbles(const cv::Mat& region, const BinaryTemplate& binaryTemplate, float sensitivity,
                                 const BubbleDetectorParameters& parameters = bubbleDetectorParameters);

// The same with the template as decoded (three channels).
QVector<cv::Point> findFilledBubbles(const cv::Mat& region, const cv::Mat& bubbleTemplate, float sensitivity);

} // namespace markvell
