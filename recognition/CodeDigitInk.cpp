#include "recognition/CodeDigitInk.h"

#include "recognition/GreyMedian.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace markvell {

namespace {

cv::Rect grown(const cv::Rect& r, int left, int top, int right, int bottom)
{
    return {r.x - left, r.y - top, r.width + left + right, r.height + top + bottom};
}

cv::Rect grown(const cv::Rect& r, int margin)
{
    return grown(r, margin, margin, margin, margin);
}

cv::Rect componentRect(const cv::Mat1i& stats, int k)
{
    return {stats(k, cv::CC_STAT_LEFT), stats(k, cv::CC_STAT_TOP), stats(k, cv::CC_STAT_WIDTH),
            stats(k, cv::CC_STAT_HEIGHT)};
}

// The pixels of the components that keep says to keep, as a mask.
cv::Mat1b keptComponents(const cv::Mat1i& labels, const std::vector<uchar>& keep)
{
    cv::Mat1b mask(labels.size());
    for (int y = 0; y < labels.rows; ++y)
        for (int x = 0; x < labels.cols; ++x)
            mask(y, x) = keep[size_t(labels(y, x))] ? 255 : 0;
    return mask;
}

// Runs of non-empty entries of a projection, as [first, last] pairs.
std::vector<std::pair<int, int>> runs(const cv::Mat1i& projection, int gap)
{
    std::vector<std::pair<int, int>> found;
    int start = -1, lastInk = -1;
    for (int i = 0; i < int(projection.total()); ++i) {
        if (projection(i) == 0)
            continue;
        if (start < 0 || i - lastInk > gap) {
            if (start >= 0)
                found.push_back({start, lastInk});
            start = i;
        }
        lastInk = i;
    }
    if (start >= 0)
        found.push_back({start, lastInk});
    return found;
}

// Two groups of ink side by side, a clear gap apart, each tall enough to be a digit.
bool twoGroups(const cv::Mat1b& mask, int least, const CodeDigitInkParameters& parameters)
{
    cv::Mat1i projection;
    cv::reduce(mask / 255, projection, 0, cv::REDUCE_SUM, CV_32S);
    int groups = 0;
    for (const auto& [first, last] : runs(projection, parameters.groupGap)) {
        const cv::Mat1b part = mask.colRange(first, last + 1);
        std::vector<cv::Point> points;
        cv::findNonZero(part, points);
        const cv::Rect extent = cv::boundingRect(points);
        if (extent.height >= least)
            ++groups;
    }
    return groups >= 2;
}

// Where ink is thicker than any pen's stroke, even where two strokes cross: a scribble
// filled in. Each pixel's distance to the paper, doubled, is the ink's width there.
cv::Mat1b scribbleCores(const cv::Mat1b& mask, const CodeDigitInkParameters& parameters)
{
    cv::Mat1f distance;
    cv::Mat1b padded;
    cv::copyMakeBorder(mask, padded, 1, 1, 1, 1, cv::BORDER_CONSTANT, 0);
    cv::distanceTransform(padded, distance, cv::DIST_L2, 3);
    cv::Mat1b cores = distance(cv::Rect(1, 1, mask.cols, mask.rows)) * 2 > parameters.widestStroke;
    return cores;
}

} // namespace

cv::Mat1b guidelessDarkness(const cv::Mat& image)
{
    cv::Mat1b channel;
    if (image.channels() == 3)
        cv::extractChannel(image, channel, 0);
    else
        image.copyTo(channel);
    const int paper = int(medianGrey(channel));
    cv::Mat1b darkness;
    cv::subtract(cv::Scalar(paper), channel, darkness);
    return darkness;
}

CodeDigitInk findCodeDigit(const cv::Mat& sheet, int box, const CodeDigitInkParameters& parameters)
{
    CodeDigitInk found;
    if (sheet.empty() || sheet.depth() != CV_8U || (sheet.channels() != 1 && sheet.channels() != 3))
        return found;
    const cv::Rect printed = SheetLayout::codeBox(box);
    const cv::Rect area =
        grown(printed, parameters.reachSideways, parameters.reachUp, parameters.reachSideways, parameters.reachDown) &
        cv::Rect(0, 0, sheet.cols, sheet.rows);
    if (area.empty())
        return found;
    const cv::Mat1b darkness = guidelessDarkness(sheet(area));
    const cv::Rect boxOnSheet = grown(printed, parameters.boxSlack) & area;
    if (boxOnSheet.empty())
        return found; // the sheet ends before the box
    const cv::Rect inBox = boxOnSheet - area.tl();
    // The darkest ink of the box (its 99th per cent) sets what counts as a stroke.
    const cv::Mat1b boxDarkness = darkness(inBox).clone();
    std::vector<uchar> values(boxDarkness.begin(), boxDarkness.end());
    if (values.empty())
        return found;
    const auto high = values.begin() + ptrdiff_t(values.size() * 99 / 100);
    std::nth_element(values.begin(), high, values.end());
    const double threshold = std::max(parameters.leastInk, parameters.inkShare * *high);
    cv::Mat1b mask = darkness >= threshold;

    cv::Mat1i labels, stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::vector<int> inside(size_t(count), 0);
    for (int y = inBox.y; y < inBox.y + inBox.height; ++y)
        for (int x = inBox.x; x < inBox.x + inBox.width; ++x)
            ++inside[size_t(labels(y, x))];
    std::vector<uchar> kept(size_t(count), 0);
    cv::Rect keptExtent;
    for (int k = 1; k < count; ++k) {
        const int pixels = stats(k, cv::CC_STAT_AREA);
        kept[size_t(k)] = pixels >= parameters.leastPiece && inside[size_t(k)] >= parameters.inBoxShare * pixels;
        if (kept[size_t(k)])
            keptExtent |= componentRect(stats, k);
    }
    // A stroke lifted off the rest (the bar of a 7 above the frame, a 5's flag) belongs
    // to the digit when it comes close to it and does not run on out of the area, as a
    // neighbour's stroke does.
    const cv::Rect columns(1, 0, mask.cols - 2, mask.rows);
    const cv::Rect near = grown(keptExtent, parameters.joinReach);
    for (int k = 1; k < count && !keptExtent.empty(); ++k) {
        const cv::Rect piece = componentRect(stats, k);
        if (!kept[size_t(k)] && stats(k, cv::CC_STAT_AREA) >= parameters.leastPiece && !(piece & near).empty() &&
            (piece & columns) == piece)
            kept[size_t(k)] = 1;
    }
    mask = keptComponents(labels, kept);
    if (cv::countNonZero(mask) < parameters.emptyInk)
        return found;
    // A digit scribbled over is no digit; what was written again beside or above it is
    // the one to offer, when it stands apart from the scribble.
    const cv::Mat1b cores = scribbleCores(mask, parameters);
    const bool scribbled = cv::countNonZero(cores) > 0;
    if (scribbled) {
        // The scribble reaches about half a thick stroke past its core; a digit written
        // again stands apart from it or touches its edge.
        const int reach = int(parameters.widestStroke / 2) + 3;
        cv::Mat1b scribble;
        cv::dilate(cores, scribble,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * reach + 1, 2 * reach + 1)));
        // The ends of the crossed digit's strokes are specks once the scribble is gone.
        cv::Mat1i pieces, pieceStats;
        cv::Mat pieceCentres;
        const int pieceCount =
            cv::connectedComponentsWithStats(mask & ~scribble, pieces, pieceStats, pieceCentres, 8, CV_32S);
        std::vector<uchar> large(size_t(pieceCount), 0);
        for (int k = 1; k < pieceCount; ++k)
            large[size_t(k)] = pieceStats(k, cv::CC_STAT_AREA) >= parameters.emptyInk;
        const cv::Mat1b rewritten = keptComponents(pieces, large);
        if (cv::countNonZero(rewritten) >= parameters.emptyInk)
            mask = rewritten;
    }

    std::vector<cv::Point> points;
    cv::findNonZero(mask, points);
    const cv::Rect extent = cv::boundingRect(points);
    found.empty = false;
    found.area = extent + area.tl();
    // Every stroke at full strength: a light stroke is as much of the digit as a dark one.
    found.ink = mask(extent).clone();
    const cv::Mat1b digit = mask(extent);
    // Groups one above the other are no sign: a 7's bar or a 5's flag is often lifted off.
    found.crowded = scribbled || twoGroups(digit, int(parameters.groupShare * printed.height), parameters);
    return found;
}

} // namespace markvell
