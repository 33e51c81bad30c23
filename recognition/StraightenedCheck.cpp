/*
 * Judges whether a frame-sized sheet shows the printed triangle and the printed border where the
 * layout puts them, by two scores that must both reach their limits. The triangle is drawn once
 * from the layout's vertices and matched against a window cut round its place; the border is
 * sampled point by point along its four sides. The check of size and type comes before both, since
 * the unchecked pixel reads rely on it.
 */
#include "recognition/StraightenedCheck.h"

#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace markvell {

namespace {

// The printed triangle on paper, with room round it, as the frame holds it.
const cv::Mat& markerTemplate(cv::Rect* place)
{
    // Eight pixels of room on each side, and one more because both end pixels count: a triangle
    // from 10 to 30 gives a start of 2 and a width of 37, so the last column is 38.
    static const cv::Rect area = [] {
        const auto& v = SheetLayout::markerVertices;
        const double left = std::min({v[0].x, v[1].x, v[2].x}), right = std::max({v[0].x, v[1].x, v[2].x});
        const double top = std::min({v[0].y, v[1].y, v[2].y}), bottom = std::max({v[0].y, v[1].y, v[2].y});
        return cv::Rect(int(left) - 8, int(top) - 8, int(right - left) + 17, int(bottom - top) + 17);
    }();
    static const cv::Mat drawn = [] {
        cv::Mat image(area.size(), CV_8U, cv::Scalar(255));
        std::vector<cv::Point> triangle;
        for (const cv::Point2d& vertex : SheetLayout::markerVertices)
            triangle.push_back(cv::Point(vertex) - area.tl());
        cv::fillConvexPoly(image, triangle, cv::Scalar(0), cv::LINE_AA);
        return image;
    }();
    *place = area;
    return drawn;
}

double markerScore(const cv::Mat& sheet, const StraightenedCheckParameters& parameters)
{
    const cv::Rect window = markerWindow(parameters.markerReach) & cv::Rect(0, 0, sheet.cols, sheet.rows);
    cv::Mat grey;
    if (sheet.channels() == 3)
        cv::cvtColor(sheet(window), grey, cv::COLOR_BGR2GRAY);
    else
        grey = sheet(window);
    return markerCorrelation(grey);
}

// The grey of one pixel, as cvtColor gives it: only a few thousand are looked at, so the
// whole sheet is not converted.
int greyAt(const cv::Mat& sheet, int x, int y)
{
    if (sheet.channels() == 1)
        return sheet.at<uchar>(y, x);
    const cv::Vec3b& bgr = sheet.at<cv::Vec3b>(y, x);
    // The weights add up to 16384, which the shift by 14 divides out, and 8192 rounds to the
    // nearest: white gives 255 again.
    return (bgr[0] * 1868 + bgr[1] * 9617 + bgr[2] * 4899 + 8192) >> 14;
}

// Along each side of the reference rectangle, every step: is there a dark stroke near
// where the border's stroke belongs, against the paper just beside it?
double borderShare(const cv::Mat& sheet, const StraightenedCheckParameters& parameters)
{
    using namespace SheetLayout;
    const double middle = borderStroke / 2.0;
    const int reach = parameters.borderReach;
    int sampled = 0, dark = 0;
    const auto sample = [&](int x, int y, bool vertical, int inward) {
        // The darkest near the stroke's middle, against the paper a stroke's width inside it.
        int darkest = 255;
        // Lets the border lie a little off its place: a reach of 3 looks at seven pixels across
        // the stroke.
        for (int d = -reach; d <= reach; ++d) {
            const int px = vertical ? x + inward * int(middle) + d : x;
            const int py = vertical ? y : y + inward * int(middle) + d;
            if (px >= 0 && py >= 0 && px < sheet.cols && py < sheet.rows)
                darkest = std::min(darkest, greyAt(sheet, px, py));
        }
        // Further in than the search above goes, so the paper pixel is never one of those searched
        // for the stroke.
        const int paperOffset = borderStroke + reach + 6;
        const int qx = vertical ? x + inward * paperOffset : x;
        const int qy = vertical ? y : y + inward * paperOffset;
        // Counted before the paper is looked up: a point whose paper lies outside the sheet lowers
        // the share.
        ++sampled;
        if (qx < 0 || qy < 0 || qx >= sheet.cols || qy >= sheet.rows)
            return;
        const int paper = greyAt(sheet, qx, qy);
        // A difference rather than a fixed grey, so that an evenly darker page still counts: 200
        // against 130 and 120 against 50 both give 70.
        dark += paper - darkest >= parameters.borderDarker ? 1 : 0;
    };
    const int step = std::max(1, parameters.borderStep);
    // Keeping a stroke's width from the corners leaves the crossing sides out of these samples.
    for (int x = borderLeft + borderStroke; x < borderRight - borderStroke; x += step) {
        sample(x, borderTop, false, 1);
        sample(x, borderBottom - 1, false, -1);
    }
    for (int y = borderTop + borderStroke; y < borderBottom - borderStroke; y += step) {
        sample(borderLeft, y, true, 1);
        sample(borderRight - 1, y, true, -1);
    }
    return sampled ? double(dark) / sampled : 0;
}

} // namespace

cv::Rect markerWindow(int reach)
{
    cv::Rect place;
    markerTemplate(&place);
    return {place.x - reach, place.y - reach, place.width + 2 * reach, place.height + 2 * reach};
}

double markerCorrelation(const cv::Mat& grey)
{
    cv::Rect place;
    const cv::Mat& drawn = markerTemplate(&place);
    // A window clipped smaller than the drawing scores 0 here; matchTemplate would not take it as
    // meant.
    if (grey.cols < drawn.cols || grey.rows < drawn.rows || grey.type() != CV_8U)
        return 0;
    cv::Mat result;
    // Tries the drawing at each offset in the window, 11 by 11 of them for a reach of 5; the
    // normalised coefficient evens out brightness and contrast.
    cv::matchTemplate(grey, drawn, result, cv::TM_CCOEFF_NORMED);
    double best = 0;
    cv::minMaxLoc(result, nullptr, &best);
    return best;
}

StraightenedCheck checkStraightenedSheet(const cv::Mat& sheet, const StraightenedCheckParameters& parameters)
{
    StraightenedCheck check;
    if (sheet.empty() || sheet.cols != FrameGeometry::size.width || sheet.rows != FrameGeometry::size.height ||
        sheet.depth() != CV_8U || (sheet.channels() != 1 && sheet.channels() != 3))
        return check;
    check.markerScore = markerScore(sheet, parameters);
    check.borderShare = borderShare(sheet, parameters);
    check.passed = check.markerScore >= parameters.markerLeast && check.borderShare >= parameters.borderLeast;
    return check;
}

} // namespace markvell
