/*
 * Straightens a sheet with a perspective transform that takes the outline's first four vertices to
 * four target points. cornerTargets pairs vertices with reference corners by distance, so the
 * outline may start at any corner and run either way round, provided each corner is nearest to a
 * different vertex.
 */
#include "recognition/SheetWarp.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace markvell {

namespace {
FrameGeometry::Corners firstFourVertices(const std::vector<cv::Point>& outline)
{
    FrameGeometry::Corners points;
    for (int i = 0; i < 4; ++i)
        points[i] = cv::Point2f(float(outline[i].x), float(outline[i].y));
    return points;
}
} // namespace

FrameGeometry::Corners cornerTargets(const std::vector<cv::Point>& outline, const FrameGeometry::Corners& reference)
{
    const FrameGeometry::Corners source = firstFourVertices(outline);
    FrameGeometry::Corners targets;
    targets.fill(cv::Point2f(0, 0));
    // With corners (0,0), (100,0), (100,100), (0,100) and vertices (98,3), (97,99), (2,98), (1,2),
    // the first corner claims vertex 3 and the second vertex 0, so targets[3] is (0,0) and
    // targets[0] is (100,0).
    for (const cv::Point2f& corner : reference) {
        double nearest = 10000;
        int chosen = -1;
        for (int k = 0; k < 4; ++k) {
            const double distance = std::hypot(double(source[k].x) - corner.x, double(source[k].y) - corner.y);
            if (distance < nearest) {
                nearest = distance;
                chosen = k;
            }
        }
        // A corner with no vertex closer than 10000 px claims none.
        if (chosen >= 0)
            targets[chosen] = corner;
    }
    return targets;
}

void warpOntoReference(cv::Mat& sheet, const std::vector<cv::Point>& outline, const FrameGeometry::Corners& reference)
{
    const FrameGeometry::Corners source = firstFourVertices(outline);
    const FrameGeometry::Corners targets = cornerTargets(outline, reference);
    const cv::Mat transform = cv::getPerspectiveTransform(source.data(), targets.data());
    cv::Mat warped;
    // Needs a separate destination: warpPerspective cannot work in place.
    cv::warpPerspective(sheet, warped, transform, FrameGeometry::size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar(0, 0, 0));
    sheet = warped;
}

} // namespace markvell
