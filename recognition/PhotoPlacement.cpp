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

// The sheet's sides (top, right, bottom, left) whose printed border runs outside the
// photo, or to within a few pixels of its edge, where the location puts them.
std::array<bool, 4> sidesOutside(const PhotoLocation& location, cv::Size photo)
{
    using namespace SheetLayout;
    PhotoLocation flat = location;
    flat.bend = PageBend();
    constexpr int steps = 24, margin = 3;
    const cv::Point2f corners[4] = {{float(borderLeft), float(borderTop)},
                                    {float(borderRight), float(borderTop)},
                                    {float(borderRight), float(borderBottom)},
                                    {float(borderLeft), float(borderBottom)}};
    std::array<bool, 4> outside{};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k <= steps; ++k) {
            const cv::Point2f p = corners[side] + (corners[(side + 1) % 4] - corners[side]) * (float(k) / steps);
            const cv::Point2f q = photoPointOfFrame(flat, p);
            outside[size_t(side)] = outside[size_t(side)] || q.x < margin || q.y < margin ||
                q.x > photo.width - 1 - margin || q.y > photo.height - 1 - margin;
        }
    return outside;
}

// A corner where two sides meet that are out, else the one side, else the edges.
QString outsideName(const std::array<bool, 4>& out)
{
    const int count = int(out[0]) + int(out[1]) + int(out[2]) + int(out[3]);
    if (count == 1) {
        const char* sides[4] = {QT_TRANSLATE_NOOP("markvell", "top edge"), QT_TRANSLATE_NOOP("markvell", "right edge"),
                                QT_TRANSLATE_NOOP("markvell", "bottom edge"),
                                QT_TRANSLATE_NOOP("markvell", "left edge")};
        for (int side = 0; side < 4; ++side)
            if (out[size_t(side)])
                return tr(sides[side]);
    }
    if (count == 2) {
        if (out[0] && out[1])
            return tr("upper right corner");
        if (out[1] && out[2])
            return tr("lower right corner");
        if (out[2] && out[3])
            return tr("lower left corner");
        if (out[3] && out[0])
            return tr("upper left corner");
    }
    return tr("edges");
}

// The sheet straightened by location, checked: the marker and border in place, then the
// printed rings.
struct Straightened
{
    cv::Mat sheet;
    bool placed = false;
    RingCheck rings;
};

Straightened straightenAndCheck(const cv::Mat& photo, const PhotoLocation& location)
{
    Straightened result;
    result.sheet = straightenPhotoSheet(photo, location);
    result.placed = checkStraightenedSheet(result.sheet).passed;
    if (result.placed)
        result.rings = checkPrintedRings(result.sheet);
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
    static const char* const names[3][3] = {
        {QT_TRANSLATE_NOOP("markvell", "upper left corner"), QT_TRANSLATE_NOOP("markvell", "top edge"),
         QT_TRANSLATE_NOOP("markvell", "upper right corner")},
        {QT_TRANSLATE_NOOP("markvell", "left edge"), QT_TRANSLATE_NOOP("markvell", "middle"),
         QT_TRANSLATE_NOOP("markvell", "right edge")},
        {QT_TRANSLATE_NOOP("markvell", "lower left corner"), QT_TRANSLATE_NOOP("markvell", "bottom edge"),
         QT_TRANSLATE_NOOP("markvell", "lower right corner")}};
    return tr(names[row][column]);
}

PhotoPlacement placePhotoSheet(const cv::Mat& photo, int index)
{
    PhotoPlacement placement;
    int edges = 0;
    std::vector<PhotoLocation> sheets = locatePhotoSheets(photo, photoLocationParameters, &edges);
    placement.sheets = int(sheets.size());
    if (sheets.empty()) {
        // A sheet cut off runs into one edge of the photo, or two at a corner; noise over
        // the whole photo runs into them all.
        const std::array<bool, 4> touched = {bool(edges & 1), bool(edges & 2), bool(edges & 4), bool(edges & 8)};
        const int count = int(touched[0]) + int(touched[1]) + int(touched[2]) + int(touched[3]);
        const bool cutOff = count == 1 || (count == 2 && !(touched[0] && touched[2]) && !(touched[1] && touched[3]));
        placement.refusal = cutOff ? tr("The sheet runs off the photo at its %1: take it again with the whole sheet "
                                        "in view.")
                                         .arg(outsideName(touched))
                                   : tr("Sheet not found in the photo.");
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
    measurePhotoPageBend(photo, location);
    Straightened straight = straightenAndCheck(photo, location);
    if (!location.bend.displacement.empty() && !(straight.placed && straight.rings.passed())) {
        // A bend measured wrong (print the layout does not hold, a hand over half the
        // page) is no reason to lose a sheet its corners alone straighten.
        PhotoLocation flat = location;
        flat.bend = PageBend();
        Straightened plain = straightenAndCheck(photo, flat);
        if (plain.placed && (plain.rings.passed() || !straight.placed)) {
            straight = plain;
            location = flat;
        }
    }
    location.ringWorst = straight.placed ? straight.rings.worst : -1;
    const std::array<bool, 4> outside = sidesOutside(location, photo.size());
    const bool cut = outside[0] || outside[1] || outside[2] || outside[3];
    if (straight.placed && straight.rings.passed()) {
        evenOutLight(straight.sheet);
        placement.sheet = straight.sheet;
        placement.placed = true;
        return placement;
    }
    // No sheet is graded from rings it does not hold where they are read.
    if (cut) {
        placement.refusal = tr("The sheet's %1 is outside the photo: take it again with the whole sheet in view.")
                                .arg(outsideName(outside));
    } else if (straight.placed) {
        cv::Point2f middle;
        for (const cv::Point2f& p : straight.rings.off)
            middle += p;
        middle *= 1.0f / float(straight.rings.off.size());
        placement.refusal = tr("The sheet's print is out of place near its %1 (a fold, a hand over it?): take the "
                               "photo again with the sheet flat and in full view.")
                                .arg(sheetPartName(middle));
    } else {
        placement.refusal = tr("Sheet not found in the photo.");
    }
    return placement;
}

} // namespace markvell
