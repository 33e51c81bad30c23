#include "recognition/BubbleDetector.h"

#include "recognition/BinaryTemplateMatch.h"

#include <opencv2/imgproc.hpp>

#include <cstdlib>

namespace markvell {

namespace {
// Grey in the order the readers have always weighed the channels (the sheet is stored
// blue-green-red, this conversion treats it as red-green-blue), then a 3 x 3 blur.
cv::Mat smoothGrey(const cv::Mat& image)
{
    cv::Mat grey;
    if (image.channels() == 3) {
        cv::cvtColor(image, grey, cv::COLOR_RGB2GRAY);
        cv::GaussianBlur(grey, grey, cv::Size(3, 3), 0, 0, cv::BORDER_DEFAULT);
    } else {
        // A region of a larger grey is blurred as if it were all there is, as a region's
        // own grey copy is.
        cv::GaussianBlur(image, grey, cv::Size(3, 3), 0, 0, cv::BORDER_DEFAULT | cv::BORDER_ISOLATED);
    }
    return grey;
}
} // namespace

int markNear(const BubbleSearch& search, int windowX)
{
    // Marks run from strongest to weakest, so the first hit is the strongest in reach; for windowX
    // 100 that means x from 86 to 114.
    for (int i = 0; i < search.marks.size(); ++i)
        if (std::abs(search.marks[i].x - windowX) <= 14)
            return i;
    return -1;
}

cv::Mat binaryBubbleTemplate(const cv::Mat& bubbleTemplate, const BubbleDetectorParameters& parameters)
{
    if (bubbleTemplate.empty())
        return cv::Mat();
    cv::Mat binary;
    cv::threshold(smoothGrey(bubbleTemplate), binary, parameters.templateCut, 255, cv::THRESH_BINARY);
    return binary;
}

BubbleSearch searchFilledBubbles(const cv::Mat& region, const cv::Mat& binaryTemplate, float sensitivity,
                                 const BubbleDetectorParameters& parameters)
{
    return searchFilledBubbles(region, binaryTemplateOf(binaryTemplate), sensitivity, parameters);
}

BubbleSearch searchFilledBubbles(const cv::Mat& region, const BinaryTemplate& binaryTemplate, float sensitivity,
                                 const BubbleDetectorParameters& parameters)
{
    BubbleSearch found;
    const cv::Size size = binaryTemplate.size;
    if (binaryTemplate.empty() || region.empty() || size.width >= region.cols || size.height >= region.rows)
        return found;

    cv::Mat binary = smoothGrey(region);
    cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                          parameters.region.blockSize, parameters.region.offset);
    // Both are black and white: the correlation is counted, not transformed.
    cv::Mat scores = matchBinaryTemplate(binary, binaryTemplate);

    double best = 1.0;
    while (static_cast<float>(best) >= sensitivity) {
        cv::Point peak;
        cv::minMaxLoc(scores, nullptr, &best, nullptr, &peak);
        if (static_cast<float>(best) < sensitivity) {
            found.strongestRejected = static_cast<float>(best);
            break;
        }
        cv::circle(scores, peak, parameters.suppressionRadius, cv::Scalar(0), cv::FILLED, cv::LINE_4);
        cv::rectangle(scores, peak, peak + cv::Point(size.width, size.height), cv::Scalar(0.3), 2, cv::LINE_8);
        found.marks.append(peak);
        found.scores.append(static_cast<float>(best));
    }
    return found;
}

QVector<cv::Point> findFilledBubbles(const cv::Mat& region, const cv::Mat& bubbleTemplate, float sensitivity)
{
    // Prepares the template anew on each call; for many regions, prepare it once and call
    // searchFilledBubbles.
    return searchFilledBubbles(region, binaryBubbleTemplate(bubbleTemplate), sensitivity).marks;
}

} // namespace markvell
