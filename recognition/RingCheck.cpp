#include "recognition/RingCheck.h"

#include "recognition/PrintedLayout.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace markvell {

namespace {
// The places looked for: each answer row and the version row. The code boxes are not
// among them: they print in a pale guide colour under the written digits, whose
// strokes would decide where they are found; they lie between the version row and the
// border's top, which the straightened check holds in place.
const std::vector<cv::Rect>& printedPlaces()
{
    static const std::vector<cv::Rect> places = [] {
        using namespace SheetLayout;
        std::vector<cv::Rect> all;
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < questionsPerColumn; ++row)
                if (column * questionsPerColumn + row < questionCount)
                    all.push_back(ringRows(column, row, row, 10));
        const cv::Point first = versionBubbleCentre(0), last = versionBubbleCentre(versionCount - 1);
        const int r = int(std::ceil(versionBubbleOuter)) + 10;
        all.emplace_back(cv::Point(first.x - r, first.y - r), cv::Point(last.x + r + 1, last.y + r + 1));
        return all;
    }();
    return places;
}

// The sums of an 8-bit grey's rows (across false) or columns (across true) within rect:
// its profile down or across.
// A shadow's edge across the place is taken out: the profile less its running mean over
// twice a ring's width.
std::vector<double> profileOf(const cv::Mat& grey, const cv::Rect& rect, bool across)
{
    cv::Mat sums, mean;
    cv::reduce(grey(rect), sums, across ? 0 : 1, cv::REDUCE_SUM, CV_64F);
    sums = sums.reshape(1, 1);
    constexpr int width = 2 * int(2 * SheetLayout::bubbleOuter) + 1;
    cv::blur(sums, mean, cv::Size(width, 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    sums -= mean;
    return std::vector<double>(sums.begin<double>(), sums.end<double>());
}

// The shift, within reach either way, at which image's profile (2 * reach longer than
// templ's) correlates best with templ's, to a fraction of a pixel; the correlation in
// score.
double bestShift(const std::vector<double>& image, const std::vector<double>& templ, int reach, double* score)
{
    const size_t n = templ.size();
    double meanT = 0;
    for (const double t : templ)
        meanT += t;
    meanT /= double(n);
    double normT = 0;
    for (const double t : templ)
        normT += (t - meanT) * (t - meanT);
    std::vector<double> scores;
    for (int shift = 0; shift <= 2 * reach; ++shift) {
        double meanI = 0;
        for (size_t i = 0; i < n; ++i)
            meanI += image[size_t(shift) + i];
        meanI /= double(n);
        double cross = 0, normI = 0;
        for (size_t i = 0; i < n; ++i) {
            const double v = image[size_t(shift) + i] - meanI;
            cross += v * (templ[i] - meanT);
            normI += v * v;
        }
        scores.push_back(normI > 0 && normT > 0 ? cross / std::sqrt(normI * normT) : 0);
    }
    const auto top = std::max_element(scores.begin(), scores.end());
    const int k = int(top - scores.begin());
    *score = *top;
    double fraction = 0;
    if (k > 0 && k + 1 < int(scores.size())) {
        const double before = scores[size_t(k - 1)], after = scores[size_t(k + 1)];
        const double curve = before - 2 * *top + after;
        fraction = curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    }
    return k - reach + fraction;
}

// Where a place shows on grey, off its place in the frame: the profiles across and down
// the place, each matched with the layout's. The rows of rings repeat no closer than
// their pitch, wider than twice the reach, so neither way can take one ring for the next.
struct LayoutProfiles
{
    std::vector<double> across, down;
};

// The printed layout's profiles of every place, made once: they are the same for every sheet.
const std::vector<LayoutProfiles>& layoutProfiles()
{
    static const std::vector<LayoutProfiles> profiles = [] {
        std::vector<LayoutProfiles> all;
        for (const cv::Rect& place : printedPlaces())
            all.push_back({profileOf(printedLayout(), place, true), profileOf(printedLayout(), place, false)});
        return all;
    }();
    return profiles;
}

bool placeOffset(const cv::Mat& grey, const cv::Rect& place, const LayoutProfiles& layout, int reach, double least,
                 cv::Point2f* offset)
{
    const cv::Rect across(place.x - reach, place.y, place.width + 2 * reach, place.height);
    const cv::Rect down(place.x, place.y - reach, place.width, place.height + 2 * reach);
    const cv::Rect frame(0, 0, grey.cols, grey.rows);
    if ((across & frame) != across || (down & frame) != down)
        return false;
    double scoreX = 0, scoreY = 0;
    const double dx = bestShift(profileOf(grey, across, true), layout.across, reach, &scoreX);
    const double dy = bestShift(profileOf(grey, down, false), layout.down, reach, &scoreY);
    *offset = cv::Point2f(float(dx), float(dy));
    return scoreX >= least && scoreY >= least;
}
} // namespace

RingCheck checkPrintedRings(const cv::Mat& sheet, const RingCheckParameters& parameters)
{
    RingCheck check;
    if (sheet.size() != FrameGeometry::size || sheet.depth() != CV_8U ||
        (sheet.channels() != 1 && sheet.channels() != 3))
        return check;
    cv::Mat grey;
    if (sheet.channels() == 3)
        cv::cvtColor(sheet, grey, cv::COLOR_BGR2GRAY);
    else
        grey = sheet;
    const std::vector<cv::Rect>& places = printedPlaces();
    for (size_t k = 0; k < places.size(); ++k) {
        const cv::Rect& place = places[k];
        ++check.places;
        cv::Point2f offset;
        if (!placeOffset(grey, place, layoutProfiles()[k], parameters.reach, parameters.matchLeast, &offset)) {
            check.missing.push_back(centreOf(place));
            continue;
        }
        const double distance = std::hypot(offset.x, offset.y);
        check.worst = std::max(check.worst, distance);
        if (distance > parameters.limit)
            check.misplaced.push_back(centreOf(place));
    }
    return check;
}

} // namespace markvell
