#include "recognition/ScanStraightening.h"

#include "recognition/MarkerSearch.h"
#include "recognition/Orientation.h"
#include "recognition/OutlineSearch.h"
#include "recognition/SheetWarp.h"

#include <opencv2/imgproc.hpp>

namespace markvell {

namespace {
// The grey the location passes threshold (cvtColor's weights for blue-green-red).
cv::Mat locationGrey(const cv::Mat& picture)
{
    if (picture.channels() == 1)
        return picture;
    cv::Mat grey;
    cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
    return grey;
}

// The picture's grey at the frame's resolution, lying as the picture lies: the border's
// search needs no finer pixels than the frame's. A picture no larger is kept as it is.
cv::Mat frameSizedGrey(const cv::Mat& grey)
{
    const cv::Size frame =
        grey.cols <= grey.rows ? FrameGeometry::size : cv::Size(FrameGeometry::height, FrameGeometry::width);
    if (grey.cols <= frame.width && grey.rows <= frame.height)
        return grey;
    cv::Mat reduced;
    cv::resize(grey, reduced, frame, 0, 0, cv::INTER_LINEAR);
    return reduced;
}

// The marker is searched at half the frame's resolution: it is some 50 frame pixels
// across, and its place only tells which way up the sheet is. A picture smaller than
// the frame is searched as it is.
cv::Mat markerSearchImage(const cv::Mat& frameGrey, const cv::Mat& grey)
{
    if (frameGrey.data == grey.data)
        return grey;
    cv::Mat half;
    cv::resize(frameGrey, half, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
    return half;
}

// Pixel centres of a picture of size from onto one of size to, as cv::resize maps them.
cv::Matx33d scaleMap(cv::Size from, cv::Size to)
{
    const double x = double(to.width) / from.width, y = double(to.height) / from.height;
    return cv::Matx33d(x, 0, 0.5 * x - 0.5, 0, y, 0.5 * y - 0.5, 0, 0, 1);
}

cv::Matx33d perspectiveOnto(const std::vector<cv::Point>& outline, const FrameGeometry::Corners& reference)
{
    FrameGeometry::Corners source;
    for (int i = 0; i < 4; ++i)
        source[size_t(i)] = cv::Point2f(float(outline[size_t(i)].x), float(outline[size_t(i)].y));
    const FrameGeometry::Corners targets = cornerTargets(outline, reference);
    return cv::Matx33d(cv::getPerspectiveTransform(source.data(), targets.data()));
}

std::vector<cv::Point> mapped(const std::vector<cv::Point>& points, const cv::Matx33d& map)
{
    std::vector<cv::Point2f> from(points.begin(), points.end()), to;
    cv::perspectiveTransform(from, to, map);
    std::vector<cv::Point> rounded;
    for (const cv::Point2f& point : to)
        rounded.emplace_back(cvRound(point.x), cvRound(point.y));
    return rounded;
}
} // namespace

ScanStraightening straightenScan(const cv::Mat& decoded, const FrameGeometry::Corners& reference, StageClock* clock)
{
    ScanStraightening result;
    cv::Mat searched, frameGrey;
    std::vector<cv::RotateFlags> turns;
    {
        StageTimer timer(clock, ReadStage::MarkerSearch);
        const cv::Mat grey = locationGrey(decoded);
        frameGrey = frameSizedGrey(grey);
        searched = markerSearchImage(frameGrey, grey);
        const cv::Point centre = markerCentre(findMarkerShapes(searched));
        // The marker's place as a share of the picture is the same at either size.
        const cv::Point2f atScan(float(centre.x) * decoded.cols / searched.cols,
                                 float(centre.y) * decoded.rows / searched.rows);
        turns = uprightTurns(decoded.size(), atScan);
    }
    cv::Matx33d turnAndScale;
    {
        StageTimer timer(clock, ReadStage::ResizeAndWarp);
        cv::Size turnedSize;
        const cv::Matx33d turn = turnMap(decoded.size(), turns, &turnedSize);
        turnAndScale = scaleMap(turnedSize, FrameGeometry::size) * turn;
        for (const cv::RotateFlags how : turns) {
            cv::Mat turned;
            cv::rotate(frameGrey, turned, how);
            frameGrey = turned;
        }
        if (frameGrey.size() != FrameGeometry::size) {
            cv::Mat scaled;
            cv::resize(frameGrey, scaled, FrameGeometry::size, 0, 0, cv::INTER_LINEAR);
            frameGrey = scaled;
        }
    }
    std::vector<cv::Point> outline;
    {
        StageTimer timer(clock, ReadStage::OutlineSearch);
        const SheetOutlines found = findSheetOutlines(frameGrey);
        outline = found.outline;
        result.moreSheets = found.sheetSized > 1;
    }
    StageTimer timer(clock, ReadStage::ResizeAndWarp);
    if (outline.size() < 4) {
        cv::warpAffine(decoded, result.sheet, cv::Mat(turnAndScale.get_minor<2, 3>(0, 0)), FrameGeometry::size,
                       cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        return result;
    }
    const cv::Matx33d warp = perspectiveOnto(outline, reference);
    cv::warpPerspective(decoded, result.sheet, cv::Mat(warp * turnAndScale), FrameGeometry::size, cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT, cv::Scalar::all(0));
    result.outline = mapped(outline, warp);
    return result;
}

} // namespace markvell
