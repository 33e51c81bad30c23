#include "recognition/PhotoPlacement.h"

#include <QCoreApplication>

#include "recognition/EvenLight.h"
#include "recognition/RingCheck.h"
#include "recognition/StraightenedCheck.h"
#include "vocabulary/SheetLayout.h"

#include <array>
#include <vector>

namespace markvell {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("markvell", text);
}

// Which of the sheet's border corners (top left, top right, bottom right, bottom left)
// and which of its sides (top, right, bottom, left) lie outside the photo, or within a
// few pixels of its edge, where the location puts them.
struct Outside
{
    std::array<bool, 4> corners{};
    std::array<int, 4> sides{}; // points of each side outside
    bool any() const { return sides[0] + sides[1] + sides[2] + sides[3] > 0; }
};

Outside outsideOfPhoto(const PhotoLocation& location, cv::Size photo)
{
    using namespace SheetLayout;
    PhotoLocation flat = location;
    flat.bend = PageBend();
    constexpr int steps = 24, margin = 3;
    const cv::Point2f corners[4] = {{float(borderLeft), float(borderTop)},
                                    {float(borderRight), float(borderTop)},
                                    {float(borderRight), float(borderBottom)},
                                    {float(borderLeft), float(borderBottom)}};
    const auto out = [&](cv::Point2f p) {
        const cv::Point2f q = photoPointOfFrame(flat, p);
        return q.x < margin || q.y < margin || q.x > photo.width - 1 - margin || q.y > photo.height - 1 - margin;
    };
    Outside outside;
    for (int k = 0; k < 4; ++k) {
        outside.corners[size_t(k)] = out(corners[k]);
        for (int step = 0; step <= steps; ++step)
            outside.sides[size_t(k)] +=
                out(corners[k] + (corners[(k + 1) % 4] - corners[k]) * (float(step) / steps)) ? 1 : 0;
    }
    return outside;
}

// The parts of a sheet, by thirds of its border: the corners, the edges between them
// and the middle.
const char* const partNames[3][3] = {
    {QT_TRANSLATE_NOOP("markvell", "upper left corner"), QT_TRANSLATE_NOOP("markvell", "top edge"),
     QT_TRANSLATE_NOOP("markvell", "upper right corner")},
    {QT_TRANSLATE_NOOP("markvell", "left edge"), QT_TRANSLATE_NOOP("markvell", "middle"),
     QT_TRANSLATE_NOOP("markvell", "right edge")},
    {QT_TRANSLATE_NOOP("markvell", "lower left corner"), QT_TRANSLATE_NOOP("markvell", "bottom edge"),
     QT_TRANSLATE_NOOP("markvell", "lower right corner")}};

// The part named by what is outside, clockwise from the top: a corner alone, a side
// with both its corners, or the side most outside.
QString outsideName(const std::array<bool, 4>& corners, const std::array<int, 4>& sides)
{
    // Corner k (top left, top right, ...) and side k (top, right, ...) in the table.
    static const cv::Point cornerAt[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    static const cv::Point sideAt[4] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
    const auto name = [](cv::Point at) { return tr(partNames[at.y][at.x]); };
    const int count = int(corners[0]) + int(corners[1]) + int(corners[2]) + int(corners[3]);
    if (count == 1)
        for (int k = 0; k < 4; ++k)
            if (corners[size_t(k)])
                return name(cornerAt[k]);
    // Side k runs from corner k to corner k + 1.
    if (count == 2)
        for (int k = 0; k < 4; ++k)
            if (corners[size_t(k)] && corners[size_t((k + 1) % 4)])
                return name(sideAt[k]);
    const auto most = std::max_element(sides.begin(), sides.end());
    return name(sideAt[most - sides.begin()]);
}

// Why no sheet was placed when the print runs into edges of the photo (1 the top, 2 the
// right, 4 the bottom, 8 the left): a sheet cut off runs into one edge or two; noise
// over the whole photo runs into them all. Its corners unknown, the photo's own edges
// name it.
QString notFound(int edges)
{
    const std::array<int, 4> touched = {edges & 1, (edges >> 1) & 1, (edges >> 2) & 1, (edges >> 3) & 1};
    const int count = touched[0] + touched[1] + touched[2] + touched[3];
    if (count == 0 || count > 2)
        return tr("Sheet not found in the photo.");
    const QString runsOff = tr("The sheet runs off the %1 of the photo: take it again with the whole sheet in view.");
    if (touched[0] && touched[2])
        return runsOff.arg(tr("top and bottom edges"));
    if (touched[1] && touched[3])
        return runsOff.arg(tr("left and right edges"));
    // The photo's corner between two edges touched: the corner after edge k is k + 1's.
    std::array<bool, 4> corners{};
    for (int k = 0; k < 4; ++k)
        corners[size_t((k + 1) % 4)] = count == 2 && touched[size_t(k)] && touched[size_t((k + 1) % 4)];
    return runsOff.arg(outsideName(corners, touched));
}

// The sheet straightened by location, checked: the marker and border in place, then the
// printed rings.
struct Straightened
{
    cv::Mat sheet;
    bool placed = false;
    RingCheck rings;
};

// rings, when given, is the check already made of the same straightening.
Straightened straightenAndCheck(const cv::Mat& photo, const PhotoLocation& location, const RingCheck* rings = nullptr)
{
    Straightened result;
    result.sheet = straightenPhotoSheet(photo, location);
    result.placed = checkStraightenedSheet(result.sheet).passed;
    if (result.placed) {
        result.rings = rings ? *rings : checkPrintedRings(result.sheet);
        // A row not found because it lies outside the photo is no taped-over row: it is
        // not in the picture at all.
        const cv::Rect inside(0, 0, photo.cols, photo.rows);
        for (const cv::Point2f& row : result.rings.missing)
            if (!inside.contains(cv::Point(photoPointOfFrame(location, row))))
                result.rings.misplaced.push_back(row);
    }
    return result;
}

} // namespace

QString sheetPartName(cv::Point2f p)
{
    using namespace SheetLayout;
    const double x = (p.x - borderLeft) / double(borderRight - borderLeft);
    const double y = (p.y - borderTop) / double(borderBottom - borderTop);
    const int column = x < 1.0 / 3 ? 0 : x < 2.0 / 3 ? 1 : 2;
    const int row = y < 1.0 / 3 ? 0 : y < 2.0 / 3 ? 1 : 2;
    return tr(partNames[row][column]);
}

PhotoPlacement placePhotoSheet(const cv::Mat& photo, int index)
{
    PhotoPlacement placement;
    PhotoSearch search;
    std::vector<PhotoLocation> sheets = locatePhotoSheets(photo, photoLocationParameters, &search);
    const int edges = search.edgesTouched;
    placement.sheets = int(sheets.size());
    placement.shapesLeft = search.shapesLeft;
    if (sheets.empty()) {
        placement.refusal = notFound(edges);
        return placement;
    }
    if (index >= placement.sheets) {
        placement.refusal = tr("Sheet %1 not found in the photo.").arg(index + 1);
        return placement;
    }
    PhotoLocation& location = placement.location;
    location = sheets[size_t(index)];
    if (location.blurred()) {
        placement.refusal = tr("Photo blurred, retake.");
        return placement;
    }
    // A page whose rows its corners alone put in place lies flat: its bend is not worth
    // measuring.
    const RingCheck byCorners = checkPrintedRings(location.straightGrey);
    if (!byCorners.passed() || byCorners.worst > ringCheckParameters.flat)
        measurePhotoPageBend(location);
    const bool byCornersAlone = location.bend.displacement.empty();
    Straightened straight = straightenAndCheck(photo, location, byCornersAlone ? &byCorners : nullptr);
    if (!location.bend.displacement.empty() && !(straight.placed && straight.rings.passed())) {
        // A bend measured wrong (print the layout does not hold, a hand over half the
        // page) is no reason to lose a sheet its corners alone straighten.
        PhotoLocation flat = location;
        flat.bend = PageBend();
        Straightened plain = straightenAndCheck(photo, flat, &byCorners);
        if (plain.placed && (plain.rings.passed() || !straight.placed)) {
            straight = plain;
            location = flat;
        }
    }
    location.ringWorst = straight.placed ? straight.rings.worst : -1;
    const Outside outside = outsideOfPhoto(location, photo.size());
    if (straight.placed && straight.rings.passed()) {
        evenOutLight(straight.sheet);
        placement.sheet = straight.sheet;
        placement.placed = true;
        return placement;
    }
    // No sheet is graded from rings it does not hold where they are read. A blurred
    // photo's rings and border are found loosely; a sharper photo is the cure then.
    if (outside.any()) {
        placement.refusal = tr("The sheet's %1 is outside the photo: take it again with the whole sheet in view.")
                                .arg(outsideName(outside.corners, outside.sides));
    } else if (location.strokeSpread >= photoLocationParameters.somewhatBlurredSpread) {
        placement.refusal = tr("Photo blurred, retake.");
    } else if (straight.placed) {
        cv::Point2f middle;
        const std::vector<cv::Point2f> off = straight.rings.off();
        for (const cv::Point2f& p : off)
            middle += p;
        middle *= 1.0f / float(std::max<size_t>(1, off.size()));
        placement.refusal = tr("The sheet's print is out of place near its %1 (a fold, a hand over it?): take the "
                               "photo again with the sheet flat and in full view.")
                                .arg(sheetPartName(middle));
    } else {
        placement.refusal = notFound(edges);
    }
    return placement;
}

} // namespace markvell
