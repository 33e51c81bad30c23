#include "recognition/PrintedLayout.h"

#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace markvell {

const cv::Mat& printedLayout()
{
    static const cv::Mat drawn = [] {
        using namespace SheetLayout;
        cv::Mat image(FrameGeometry::size, CV_8U, cv::Scalar(255));
        constexpr int shift = 4; // sub-pixel radii
        const auto ring = [&image](cv::Point centre, double radius, double stroke) {
            cv::circle(image, centre * (1 << shift), int(std::lround(radius * (1 << shift))), cv::Scalar(0),
                       int(stroke), cv::LINE_AA, shift);
        };
        for (int q = 1; q <= questionCount; ++q)
            for (int k = 0; k < optionCount; ++k)
                ring(answerBubbleCentre(q, k), bubbleRadius, bubbleStroke);
        for (int k = 0; k < versionCount; ++k)
            ring(versionBubbleCentre(k), versionBubbleRadius, versionBubbleStroke);
        for (int c = 0; c < codeDigits; ++c)
            cv::rectangle(image, cv::Point(codeBoxLeft + codeBoxPitch * c, codeBoxTop),
                          cv::Point(codeBoxLeft + codeBoxPitch * c + codeBoxWidth, codeBoxBottom), cv::Scalar(0),
                          codeBoxStroke);
        return image;
    }();
    return drawn;
}

cv::Rect ringRows(int column, int first, int last, int room)
{
    using namespace SheetLayout;
    const cv::Point a = answerBubbleCentre(column * questionsPerColumn + first + 1, 0);
    const cv::Point b = answerBubbleCentre(column * questionsPerColumn + last + 1, optionCount - 1);
    const int r = int(std::ceil(bubbleOuter)) + room;
    return {cv::Point(a.x - r, a.y - r), cv::Point(b.x + r + 1, b.y + r + 1)};
}

// Where the patch of layout (the frame's print in place) shows best in image, searched
// reach pixels either way of place shifted by guess; false when nothing there matches.
bool findPatch(const cv::Mat& image, const cv::Mat& layout, const cv::Rect& place, cv::Point2f guess, cv::Size reach,
               double least, cv::Point2f* offset)
{
    const cv::Point moved(int(std::lround(guess.x)), int(std::lround(guess.y)));
    const cv::Rect window(place.tl() + moved - cv::Point(reach.width, reach.height),
                          place.size() + cv::Size(2 * reach.width, 2 * reach.height));
    if ((window & cv::Rect(0, 0, image.cols, image.rows)) != window ||
        (place & cv::Rect(0, 0, layout.cols, layout.rows)) != place)
        return false;
    cv::Mat scores;
    cv::matchTemplate(image(window), layout(place), scores, cv::TM_CCOEFF_NORMED);
    double best = 0;
    cv::Point at;
    cv::minMaxLoc(scores, nullptr, &best, nullptr, &at);
    if (best < least)
        return false;
    // The peak to a fraction of a pixel: a parabola through it and its neighbours each way.
    const auto vertex = [](double before, double peak, double after) {
        const double curve = before - 2 * peak + after;
        return curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    };
    double dx = 0, dy = 0;
    if (at.x > 0 && at.x + 1 < scores.cols)
        dx = vertex(scores.at<float>(at.y, at.x - 1), best, scores.at<float>(at.y, at.x + 1));
    if (at.y > 0 && at.y + 1 < scores.rows)
        dy = vertex(scores.at<float>(at.y - 1, at.x), best, scores.at<float>(at.y + 1, at.x));
    *offset = cv::Point2f(float(moved.x - reach.width + at.x + dx), float(moved.y - reach.height + at.y + dy));
    return true;
}

// How much darker than the paper round it each pixel is: a grey closing wider than any
// printed or filled mark is the paper.
cv::Mat inkOf(const cv::Mat& grey)
{
    cv::Mat paper, ink;
    cv::morphologyEx(grey, paper, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {41, 41}));
    cv::subtract(paper, grey, ink);
    return ink;
}

cv::Point2f centreOf(const cv::Rect& r)
{
    return {r.x + (r.width - 1) / 2.0f, r.y + (r.height - 1) / 2.0f};
}

// The layout's ink, once.
const cv::Mat& layoutInk()
{
    static const cv::Mat ink = inkOf(printedLayout());
    return ink;
}

} // namespace markvell
