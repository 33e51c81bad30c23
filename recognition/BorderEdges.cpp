#include "recognition/BorderEdges.h"

#include "vocabulary/SheetLayout.h"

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

std::vector<cv::Point2f> borderEdgePoints(const cv::Mat& grey, BorderSide side, int samples, int reach,
                                          std::vector<double>* widths)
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
        if (widths) {
            const auto crossing = [&profile](double level) {
                for (size_t i = 1; i < profile.size(); ++i)
                    if (profile[i] <= level && profile[i - 1] > level)
                        return double(i) - (level - profile[i]) / (profile[i - 1] - profile[i]);
                return -1.0;
            };
            const double top = crossing(paper - 0.2 * (paper - ink)), bottom = crossing(paper - 0.8 * (paper - ink));
            if (top >= 0 && bottom >= top)
                widths->push_back(bottom - top);
        }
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

} // namespace markvell
