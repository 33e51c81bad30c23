#include "recognition/BorderEdges.h"

#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace markvell {

double borderEdgeInFrame(BorderSide side)
{
    using namespace SheetLayout;
    switch (side) {
    case BorderSide::Top:
        return borderTop;
    case BorderSide::Right:
        return borderRight;
    case BorderSide::Bottom:
        return borderBottom;
    case BorderSide::Left:
        break;
    }
    return borderLeft;
}

std::vector<cv::Point2f> borderEdgePoints(const cv::Mat& grey, BorderSide side, int samples, int reach)
{
    using namespace SheetLayout;
    std::vector<cv::Point2f> points;
    const bool vertical = side == BorderSide::Right || side == BorderSide::Left;
    const double edge = borderEdgeInFrame(side);
    const double from = vertical ? borderTop : borderLeft, to = vertical ? borderBottom : borderRight;
    // Outward is where the paper of the margin lies.
    const int outward = (side == BorderSide::Top || side == BorderSide::Left) ? -1 : 1;
    std::vector<double> profile;
    for (int k = 1; k <= samples; ++k) {
        const double along = from + (to - from) * k / (samples + 1.0);
        profile.clear();
        for (int d = -reach; d <= reach; ++d) {
            const double across = edge - outward * d; // from the margin inward
            const int x = int(std::lround(vertical ? across : along)), y = int(std::lround(vertical ? along : across));
            if (x < 0 || y < 0 || x >= grey.cols || y >= grey.rows)
                break;
            profile.push_back(grey.at<uchar>(y, x));
        }
        if (int(profile.size()) != 2 * reach + 1)
            continue;
        const double paper = *std::max_element(profile.begin(), profile.begin() + reach);
        const double ink = *std::min_element(profile.begin(), profile.end());
        if (paper - ink < 40)
            continue;
        const double half = (paper + ink) / 2;
        for (size_t i = 1; i < profile.size(); ++i)
            if (profile[i] <= half && profile[i - 1] > half) {
                const double t = (profile[i - 1] - half) / (profile[i - 1] - profile[i]);
                const double d = double(i) - 1 + t - reach;
                // The crossing lies between two pixel centres; the frame names an edge by
                // the pixel index after it (the first ink pixel at the top and left, the
                // first paper pixel at the bottom and right): half a pixel on, either side.
                const double across = edge - outward * d + 0.5;
                points.emplace_back(float(vertical ? across : along), float(vertical ? along : across));
                break;
            }
    }
    return points;
}

namespace {
// The spread of one profile of darkness across the stroke (paper above zero removed):
// the variance about its centre within the run round its peak that stays over a tenth
// of the peak and over the noise, less the printed stroke's own.
double profileSpread(const std::vector<double>& darkness, double noise)
{
    const auto peak = std::max_element(darkness.begin(), darkness.end());
    if (peak == darkness.end() || *peak <= 0)
        return -1;
    const double floor = std::max(0.1 * *peak, noise);
    auto first = peak, last = peak;
    while (first != darkness.begin() && *(first - 1) > floor)
        --first;
    while (last + 1 != darkness.end() && *(last + 1) > floor)
        ++last;
    // A run that reaches the profile's end is cut short: what it shows is less than the
    // spread, and still more than any sharp photo's.
    double mass = 0, centre = 0;
    for (auto it = first; it <= last; ++it) {
        mass += *it - floor;
        centre += (*it - floor) * double(it - darkness.begin());
    }
    centre /= mass;
    double variance = 0;
    for (auto it = first; it <= last; ++it)
        variance += (*it - floor) * std::pow(double(it - darkness.begin()) - centre, 2);
    variance /= mass;
    const double stroke = SheetLayout::borderStroke;
    return std::sqrt(std::max(0.0, variance - stroke * stroke / 12));
}
} // namespace

double borderStrokeSpread(const cv::Mat& grey, BorderSide side, int samples)
{
    using namespace SheetLayout;
    // Far enough each way for a spread of some 12 px, and a band along the side wide
    // enough to average a photo's noise away.
    constexpr int reach = 44, band = 9;
    const bool vertical = side == BorderSide::Right || side == BorderSide::Left;
    const double edge = borderEdgeInFrame(side);
    const int outward = (side == BorderSide::Top || side == BorderSide::Left) ? -1 : 1;
    // The stroke's middle, and the profile from the margin inward through it.
    const double middle = edge - outward * (borderStroke / 2.0);
    const double from = vertical ? borderTop : borderLeft, to = vertical ? borderBottom : borderRight;
    std::vector<double> spreads, darkness;
    for (int k = 1; k <= samples; ++k) {
        const int along = int(std::lround(from + (to - from) * k / (samples + 1.0)));
        const int start = int(std::lround(middle)) + outward * reach;
        // The band as a rectangle of grey: rows across the side, averaged along it.
        const cv::Rect area = vertical
            ? cv::Rect(std::min(start, start - outward * 2 * reach), along - band / 2, 2 * reach + 1, band)
            : cv::Rect(along - band / 2, std::min(start, start - outward * 2 * reach), band, 2 * reach + 1);
        if ((area & cv::Rect(0, 0, grey.cols, grey.rows)) != area)
            continue;
        cv::Mat mean;
        cv::reduce(grey(area), mean, vertical ? 0 : 1, cv::REDUCE_AVG, CV_64F);
        std::vector<double> profile(mean.begin<double>(), mean.end<double>());
        // The paper: a line through the profile's two ends, so that a shadow's slope across
        // it is no darkness; the ends' scatter about it is the photo's noise.
        constexpr int ends = 8;
        const auto median = [](std::vector<double> values) {
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            return values[values.size() / 2];
        };
        const double before = median({profile.begin(), profile.begin() + ends});
        const double after = median({profile.end() - ends, profile.end()});
        const auto paperAt = [&](size_t i) {
            return before + (after - before) * (double(i) - ends / 2.0) / (double(profile.size()) - ends);
        };
        std::vector<double> scatter;
        for (size_t i = 0; i < profile.size(); ++i)
            if (i < ends || i + ends >= profile.size())
                scatter.push_back(std::abs(profile[i] - paperAt(i)));
        const double noise = 1.4826 * median(scatter);
        darkness.resize(profile.size());
        for (size_t i = 0; i < profile.size(); ++i)
            darkness[i] = paperAt(i) - profile[i];
        const double peak = *std::max_element(darkness.begin(), darkness.end());
        if (peak < std::max(15.0, 6 * noise))
            continue;
        const double spread = profileSpread(darkness, 3 * noise);
        if (spread >= 0)
            spreads.push_back(spread);
    }
    if (spreads.empty())
        return -1;
    std::nth_element(spreads.begin(), spreads.begin() + spreads.size() / 2, spreads.end());
    return spreads[spreads.size() / 2];
}

} // namespace markvell
