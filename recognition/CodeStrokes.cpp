#include "recognition/CodeStrokes.h"

#include "recognition/GreyMedian.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

// Darkness under the paper along most of one segment: at each sample, the darkest pixel
// across the line within the reach, so that a stroke that landed off the dots or bowed
// still counts.
std::vector<float> segmentDarkness(const cv::Mat& grey, cv::Point origin, float paper,
                                   const SheetLayout::Segment& segment, int box, const CodeStrokeParameters& parameters)
{
    const cv::Point2d from(SheetLayout::codeDot(box, segment.fromColumn, segment.fromRow) - origin);
    const cv::Point2d to(SheetLayout::codeDot(box, segment.toColumn, segment.toRow) - origin);
    const cv::Point2d span = to - from;
    const double length = std::hypot(span.x, span.y);
    const cv::Point2d across(-span.y / length, span.x / length);
    const int samples = std::max(2, int(length * (parameters.sampledTo - parameters.sampledFrom) / 2.0));
    std::vector<float> darkness;
    darkness.reserve(size_t(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        const double t =
            parameters.sampledFrom + (parameters.sampledTo - parameters.sampledFrom) * double(i) / double(samples);
        const cv::Point2d point = from + span * t;
        int darkest = 255;
        for (int k = -parameters.searchReach; k <= parameters.searchReach; ++k) {
            const int x = int(std::lround(point.x + across.x * k));
            const int y = int(std::lround(point.y + across.y * k));
            if (x >= 0 && y >= 0 && x < grey.cols && y < grey.rows)
                darkest = std::min<int>(darkest, grey.at<uchar>(y, x));
        }
        darkness.push_back(std::max(0.f, paper - float(darkest)));
    }
    return darkness;
}

} // namespace

CodeStrokes measureCodeStrokes(const cv::Mat& sheet, const CodeStrokeParameters& parameters)
{
    CodeStrokes strokes;
    if (sheet.size() != FrameGeometry::size || (sheet.type() != CV_8UC3 && sheet.type() != CV_8UC1))
        return strokes;
    std::array<std::array<std::vector<float>, 7>, 8> darkness;
    std::vector<float> strongest;
    const int reach = parameters.searchReach + 2;
    for (int box = 0; box < SheetLayout::codeDigits; ++box) {
        const cv::Rect printed = SheetLayout::codeBox(box);
        const cv::Rect area =
            cv::Rect(printed.x - reach, printed.y - reach, printed.width + 2 * reach, printed.height + 2 * reach) &
            cv::Rect(0, 0, sheet.cols, sheet.rows);
        cv::Mat grey;
        if (sheet.channels() == 3)
            cv::cvtColor(sheet(area), grey, cv::COLOR_RGB2GRAY); // as the code reader weighs the channels
        else
            sheet(area).copyTo(grey);
        // A 3 x 3 mean, so that one noisy pixel is not a stroke.
        cv::blur(grey, grey, cv::Size(3, 3));
        const float paper = medianGrey(grey); // the box's paper
        float boxStrongest = 0;
        for (size_t s = 0; s < SheetLayout::digitSegments.size(); ++s) {
            darkness[size_t(box)][s] =
                segmentDarkness(grey, area.tl(), paper, SheetLayout::digitSegments[s], box, parameters);
            boxStrongest = std::max(boxStrongest, medianOf(darkness[size_t(box)][s]));
        }
        strongest.push_back(boxStrongest);
    }
    // Every digit has at least two strokes, so each box's strongest segment is written
    // ink; their median is the sheet's stroke, whatever one box holds.
    const float contrast = medianOf(strongest);
    if (contrast < parameters.leastContrast)
        return strokes;
    // A segment's ink is the share of its samples at least half as dark as the sheet's
    // stroke: a whole stroke 1, a stroke along part of it (or crossing it) a share.
    for (size_t box = 0; box < darkness.size(); ++box) {
        for (size_t s = 0; s < darkness[box].size(); ++s) {
            const std::vector<float>& samples = darkness[box][s];
            const auto inked = std::count_if(samples.begin(), samples.end(),
                                             [contrast](float value) { return value >= contrast / 2; });
            strokes.boxes[box][s] = samples.empty() ? 0.f : float(inked) / float(samples.size());
        }
    }
    strokes.measured = true;
    return strokes;
}

StrokeOpinion strokeOpinion(const DigitStrokes& strokes, int digit, const CodeStrokeParameters& parameters)
{
    if (digit < 0 || digit > 9)
        return StrokeOpinion::Disagrees;
    const unsigned mask = SheetLayout::digitSegmentMasks[size_t(digit)];
    StrokeOpinion opinion = StrokeOpinion::Agrees;
    for (size_t s = 0; s < strokes.size(); ++s) {
        const bool expected = mask & (1u << s);
        const float ink = strokes[s];
        if (ink >= parameters.strokeEmptyBelow && ink < parameters.strokeInkedFrom)
            opinion = StrokeOpinion::Unsure;
        else if (expected != (ink >= parameters.strokeInkedFrom))
            return StrokeOpinion::Disagrees;
    }
    return opinion;
}

} // namespace markvell
