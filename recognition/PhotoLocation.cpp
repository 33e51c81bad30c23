#include "recognition/PhotoLocation.h"

#include "recognition/BorderEdges.h"
#include "recognition/StraightenedCheck.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

using Quad = std::array<cv::Point2f, 4>;

// The border's outer corners in the frame, clockwise from the top left.
Quad frameCorners()
{
    using namespace SheetLayout;
    return {cv::Point2f(borderLeft, borderTop), cv::Point2f(borderRight, borderTop),
            cv::Point2f(borderRight, borderBottom), cv::Point2f(borderLeft, borderBottom)};
}

// Frame to photo, for corners given in the photo.
cv::Matx33d frameToPhoto(const Quad& corners)
{
    const Quad frame = frameCorners();
    return cv::Matx33d(cv::getPerspectiveTransform(frame.data(), corners.data()));
}

// Print: what is darker than the paper round it. A grey closing wipes out strokes
// thinner than its size and keeps the step from paper to desk, which then drops out.
cv::Mat printMask(const cv::Mat& grey, const PhotoLocationParameters& parameters)
{
    const int size = std::max(5, int(std::lround(parameters.closingShare * std::max(grey.cols, grey.rows)))) | 1;
    cv::Mat closed;
    cv::morphologyEx(grey, closed, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {size, size}));
    cv::Mat darker;
    cv::subtract(closed, grey, darker);
    cv::Mat mask;
    cv::threshold(darker, mask, parameters.inkMargin, 255, cv::THRESH_BINARY);
    return mask;
}

// Four corners of a convex hull, clockwise on the screen; none when it has no four.
bool hullCorners(const std::vector<cv::Point>& hull, Quad* corners)
{
    const double perimeter = cv::arcLength(hull, true);
    std::vector<cv::Point> polygon;
    for (double share = 0.01; share < 0.1; share += 0.005) {
        cv::approxPolyDP(hull, polygon, share * perimeter, true);
        if (polygon.size() <= 4)
            break;
    }
    if (polygon.size() != 4)
        return false;
    for (size_t k = 0; k < 4; ++k)
        (*corners)[k] = cv::Point2f(polygon[k]);
    // Clockwise with y down: a positive oriented area.
    if (cv::contourArea(polygon, true) < 0)
        std::reverse(corners->begin(), corners->end());
    return true;
}

// How well the printed marker shows where this order of corners puts it.
double markerScoreFor(const cv::Mat& grey, const Quad& corners, const PhotoLocationParameters& parameters)
{
    const cv::Rect window = markerWindow(parameters.markerReach);
    // The window's pixels to the photo's: the frame's homography after the window's offset.
    const cv::Matx33d offset(1, 0, window.x, 0, 1, window.y, 0, 0, 1);
    const cv::Matx33d toPhoto = frameToPhoto(corners) * offset;
    cv::Mat patch;
    cv::warpPerspective(grey, patch, cv::Mat(toPhoto), window.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar(255));
    return markerCorrelation(patch);
}

// The grey photo straightened by corners.
cv::Mat straightGrey(const cv::Mat& photoGrey, const Quad& corners)
{
    cv::Mat straight;
    cv::warpPerspective(photoGrey, straight, cv::Mat(frameToPhoto(corners)), FrameGeometry::size,
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(255));
    return straight;
}

// The grey photo straightened by corners along the border alone: each side's strip,
// reach pixels and a little more either side of its edge, and white elsewhere. The edges
// need no more, and the strips are a tenth of the frame.
cv::Mat straightBorder(const cv::Mat& photoGrey, const Quad& corners, int reach)
{
    using namespace SheetLayout;
    cv::Mat straight(FrameGeometry::size, CV_8U, cv::Scalar(255));
    const cv::Matx33d toPhoto = frameToPhoto(corners);
    const int room = reach + 2;
    const cv::Point topLeft(borderLeft - room, borderTop - room), bottomRight(borderRight + room, borderBottom + room);
    const cv::Rect strips[] = {cv::Rect(topLeft, cv::Point(bottomRight.x, borderTop + room)),
                               cv::Rect(cv::Point(topLeft.x, borderBottom - room), bottomRight),
                               cv::Rect(topLeft, cv::Point(borderLeft + room, bottomRight.y)),
                               cv::Rect(cv::Point(borderRight - room, topLeft.y), bottomRight)};
    for (const cv::Rect& strip : strips) {
        const cv::Rect part = strip & cv::Rect(cv::Point(), FrameGeometry::size);
        if (part.empty())
            continue;
        // The strip's pixels to the photo's: the frame's homography after the strip's offset.
        const cv::Matx33d offset(1, 0, part.x, 0, 1, part.y, 0, 0, 1);
        cv::Mat into = straight(part);
        cv::warpPerspective(photoGrey, into, cv::Mat(toPhoto * offset), part.size(),
                            cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar(255));
    }
    return straight;
}

// Corners refined from the border's edges found on the straightened sheet; false when
// an edge could not be fitted.
bool refineCorners(const cv::Mat& photoGrey, Quad* corners, const PhotoLocationParameters& parameters)
{
    const cv::Matx33d toPhoto = frameToPhoto(*corners);
    const cv::Mat grey = straightBorder(photoGrey, *corners, parameters.refineReach);
    std::array<cv::Vec4f, 4> lines;
    for (int side = 0; side < 4; ++side) {
        const std::vector<cv::Point2f> points =
            borderEdgePoints(grey, BorderSide(side), parameters.refineSamples, parameters.refineReach);
        if (int(points.size()) < parameters.refineSamples / 2)
            return false;
        cv::fitLine(points, lines[size_t(side)], cv::DIST_HUBER, 0, 0.01, 0.01);
    }
    // Corner k lies where the side before it meets the side after it.
    const auto meet = [](const cv::Vec4f& a, const cv::Vec4f& b, cv::Point2f* at) {
        const double cross = double(a[0]) * b[1] - double(a[1]) * b[0];
        if (std::abs(cross) < 1e-6)
            return false;
        const double t = ((double(b[2]) - a[2]) * b[1] - (double(b[3]) - a[3]) * b[0]) / cross;
        *at = cv::Point2f(float(a[2] + t * a[0]), float(a[3] + t * a[1]));
        return true;
    };
    Quad inFrame;
    // Sides: 0 top, 1 right, 2 bottom, 3 left; corners: 0 top left (left, top), 1 top right ...
    const int before[4] = {3, 0, 1, 2};
    for (int k = 0; k < 4; ++k)
        if (!meet(lines[size_t(before[k])], lines[size_t(k)], &inFrame[size_t(k)]))
            return false;
    std::vector<cv::Point2f> mapped;
    cv::perspectiveTransform(std::vector<cv::Point2f>(inFrame.begin(), inFrame.end()), mapped, cv::Mat(toPhoto));
    for (size_t k = 0; k < 4; ++k)
        (*corners)[k] = mapped[k];
    return true;
}

// How blurred: the second widest spread of the four sides. A shake smears only the
// edges across its direction, two opposite sides alike, so the sides are not pooled; a
// side a shadow spoils is outvoted. A side whose stroke does not show at all on a sheet
// found by its border is most often one a shake has smeared away: the widest of the
// others then tells.
double blurSpread(const cv::Mat& straight, const PhotoLocationParameters& parameters)
{
    std::vector<double> spreads;
    for (int side = 0; side < 4; ++side) {
        const double spread = borderStrokeSpread(straight, BorderSide(side), parameters.refineSamples);
        if (spread >= 0)
            spreads.push_back(spread);
    }
    if (spreads.empty())
        return 0;
    std::sort(spreads.begin(), spreads.end());
    return spreads.size() == 4 ? spreads[2] : spreads.back();
}

// A shape of print that shows the marker where one order of its corners puts it: the
// corners in that order, in the photo.
struct BorderCandidate
{
    Quad corners;
    double markerScore = 0;
};

// The shapes of print large enough for a sheet's border and the order of their corners
// that the marker shows best, searched at workingSide: best first. search gains
// the photo's edges that the largest shape runs into.
std::vector<BorderCandidate> borderCandidates(const cv::Mat& photoGrey, int workingSide,
                                              const PhotoLocationParameters& parameters, int* tried,
                                              PhotoSearch* search)
{
    const double scale = std::min(1.0, double(workingSide) / std::max(photoGrey.cols, photoGrey.rows));
    cv::Mat grey;
    if (scale < 1)
        cv::resize(photoGrey, grey, cv::Size(), scale, scale, cv::INTER_AREA);
    else
        grey = photoGrey;
    cv::Mat mask = printMask(grey, parameters);
    // Breaks in the border (a thumb, a glare) closed; the shapes of print listed.
    cv::dilate(mask, mask, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    // Every ring is a shape of print: each hull's area is found once, and only the
    // largest are kept in order.
    std::vector<std::pair<double, std::vector<cv::Point>>> hulls;
    for (const std::vector<cv::Point>& contour : contours) {
        std::vector<cv::Point> hull;
        cv::convexHull(contour, hull);
        const double area = cv::contourArea(hull);
        hulls.emplace_back(area, std::move(hull));
    }
    // More shapes of a sheet's size than are tried: sheets may go unread, and are named.
    const auto sheetSized = std::count_if(hulls.begin(), hulls.end(),
                                          [&grey](const auto& hull) { return hull.first >= 0.02 * grey.total(); });
    search->shapesLeft = search->shapesLeft || sheetSized > parameters.candidates;
    const auto kept = hulls.begin() + std::min<std::ptrdiff_t>(parameters.candidates, std::ptrdiff_t(hulls.size()));
    std::partial_sort(hulls.begin(), kept, hulls.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    hulls.erase(kept, hulls.end());
    // The largest shape of print running into the photo's edges: a sheet cut off there.
    if (!hulls.empty() && hulls.front().first >= 0.02 * grey.total()) {
        constexpr int near = 3;
        for (const cv::Point& p : hulls.front().second) {
            search->edgesTouched |= p.y < near ? 1 : 0;
            search->edgesTouched |= p.x >= grey.cols - near ? 2 : 0;
            search->edgesTouched |= p.y >= grey.rows - near ? 4 : 0;
            search->edgesTouched |= p.x < near ? 8 : 0;
        }
    }

    std::vector<BorderCandidate> found;
    for (const auto& [area, hull] : hulls) {
        Quad corners;
        // A sheet's border fills a good part of the photo: specks are no candidates.
        if (area < 0.02 * grey.total() || !hullCorners(hull, &corners))
            continue;
        ++*tried;
        BorderCandidate best;
        for (int turn = 0; turn < 4; ++turn) {
            Quad ordered;
            for (int k = 0; k < 4; ++k)
                ordered[size_t(k)] = corners[size_t((k + turn) % 4)];
            const double score = markerScoreFor(grey, ordered, parameters);
            if (score > best.markerScore) {
                best.markerScore = score;
                best.corners = ordered;
            }
        }
        if (best.markerScore < parameters.markerLeast)
            continue;
        for (cv::Point2f& corner : best.corners)
            corner = corner * float(1.0 / scale);
        found.push_back(best);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const BorderCandidate& a, const BorderCandidate& b) { return a.markerScore > b.markerScore; });
    return found;
}

cv::Point2f centreOf(const Quad& corners)
{
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

bool inside(const Quad& corners, cv::Point2f point)
{
    return cv::pointPolygonTest(std::vector<cv::Point2f>(corners.begin(), corners.end()), point, false) >= 0;
}

// The candidates that are sheets of their own: none inside another that the marker
// shows better (the answer block inside a border is a shape of print too).
std::vector<BorderCandidate> separateSheets(const std::vector<BorderCandidate>& candidates)
{
    std::vector<BorderCandidate> sheets;
    for (const BorderCandidate& candidate : candidates) {
        bool apart = true;
        for (const BorderCandidate& sheet : sheets)
            apart = apart && !inside(sheet.corners, centreOf(candidate.corners)) &&
                !inside(candidate.corners, centreOf(sheet.corners));
        if (apart)
            sheets.push_back(candidate);
    }
    return sheets;
}

// Sheets are read as a page is: row by row from the top, each row from the left. A
// sheet whose middle lies less than half a sheet's height below the row's first is in
// that row.
void inReadingOrder(std::vector<PhotoLocation>& sheets)
{
    if (sheets.size() < 2)
        return;
    const auto height = [](const PhotoLocation& sheet) {
        return 0.5 * (cv::norm(sheet.corners[3] - sheet.corners[0]) + cv::norm(sheet.corners[2] - sheet.corners[1]));
    };
    std::stable_sort(sheets.begin(), sheets.end(), [](const PhotoLocation& a, const PhotoLocation& b) {
        return centreOf(a.corners).y < centreOf(b.corners).y;
    });
    auto rowStart = sheets.begin();
    while (rowStart != sheets.end()) {
        const double top = centreOf(rowStart->corners).y, reach = 0.5 * height(*rowStart);
        auto rowEnd = rowStart;
        while (rowEnd != sheets.end() && centreOf(rowEnd->corners).y - top < reach)
            ++rowEnd;
        std::stable_sort(rowStart, rowEnd, [](const PhotoLocation& a, const PhotoLocation& b) {
            return centreOf(a.corners).x < centreOf(b.corners).x;
        });
        rowStart = rowEnd;
    }
}

} // namespace

std::vector<PhotoLocation> locatePhotoSheets(const cv::Mat& photo, const PhotoLocationParameters& parameters,
                                             PhotoSearch* search)
{
    std::vector<PhotoLocation> sheets;
    PhotoSearch unused;
    if (!search)
        search = &unused;
    *search = PhotoSearch();
    if (photo.empty() || photo.type() != CV_8UC3)
        return sheets;
    // The photo's grey, made once: a third of the colour photo's pixels to shrink, and
    // the corners are refined on it whole.
    cv::Mat photoGrey;
    cv::cvtColor(photo, photoGrey, cv::COLOR_BGR2GRAY);
    int tried = 0;
    std::vector<BorderCandidate> candidates =
        borderCandidates(photoGrey, parameters.workingSide, parameters, &tried, search);
    if (candidates.empty()) {
        // A photo blurred past its border's stroke shows no print at the working scale:
        // looked for again smaller, where the blur is a few pixels, so that it is told
        // as blurred and not as no sheet.
        PhotoLocationParameters blurred = parameters;
        blurred.inkMargin = parameters.blurredInkMargin;
        blurred.markerLeast = parameters.blurredMarkerLeast;
        candidates = borderCandidates(photoGrey, parameters.blurredWorkingSide, blurred, &tried, search);
    }
    candidates = separateSheets(candidates);
    for (size_t k = 0; k < candidates.size(); ++k) {
        PhotoLocation location;
        location.candidates = tried;
        location.markerScore = candidates[k].markerScore;
        Quad corners = candidates[k].corners;
        // The hull's corners are rough (the dilation, the working scale): refined twice on
        // the whole photo from the border's own edges.
        for (int pass = 0; pass < 2; ++pass)
            refineCorners(photoGrey, &corners, parameters);
        location.corners = corners;
        location.found = true;
        location.straightGrey = straightGrey(photoGrey, corners);
        const cv::Mat& straight = location.straightGrey;
        location.strokeSpread = blurSpread(straight, parameters);
        // Beside the sheet the marker shows best, only what straightens into a sheet is
        // one: a book on the desk with a dark triangle on it is not.
        if (k > 0 && !checkStraightenedSheet(straight).passed)
            continue;
        sheets.push_back(location);
    }
    inReadingOrder(sheets);
    return sheets;
}

void measurePhotoPageBend(PhotoLocation& location, const PhotoLocationParameters& parameters)
{
    // A photo refused as blurred is not worth the bend's measuring.
    if (!location.found || location.blurred(parameters) || location.straightGrey.empty())
        return;
    location.bend = measurePageBend(location.straightGrey);
}

PhotoLocation locatePhotoSheet(const cv::Mat& photo, const PhotoLocationParameters& parameters)
{
    std::vector<PhotoLocation> sheets = locatePhotoSheets(photo, parameters);
    if (sheets.empty())
        return PhotoLocation();
    PhotoLocation location = sheets.front();
    measurePhotoPageBend(location, parameters);
    return location;
}

cv::Point2f photoPointOfFrame(const PhotoLocation& location, cv::Point2f framePoint)
{
    const cv::Mat& shift = location.bend.displacement;
    cv::Point2f moved = framePoint;
    const cv::Point pixel(int(std::lround(framePoint.x)), int(std::lround(framePoint.y)));
    if (!shift.empty() && cv::Rect(0, 0, shift.cols, shift.rows).contains(pixel))
        moved += cv::Point2f(shift.at<cv::Vec2f>(pixel));
    std::vector<cv::Point2f> mapped;
    cv::perspectiveTransform(std::vector<cv::Point2f>{moved}, mapped, cv::Mat(frameToPhoto(location.corners)));
    return mapped[0];
}

cv::Mat straightenPhotoSheet(const cv::Mat& photo, const PhotoLocation& location)
{
    const cv::Matx33d toPhoto = frameToPhoto(location.corners);
    cv::Mat straight;
    if (location.bend.displacement.empty()) {
        cv::warpPerspective(photo, straight, cv::Mat(toPhoto), FrameGeometry::size,
                            cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        return straight;
    }
    // Each pixel of the frame from where the corners' homography puts the point the bend
    // moved there.
    cv::Mat map = framePointsMoved(location.bend.displacement);
    cv::perspectiveTransform(map, map, cv::Mat(toPhoto));
    cv::remap(photo, straight, map, cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
    return straight;
}

} // namespace markvell
