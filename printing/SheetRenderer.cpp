/*
 * Renders the sheet's list of shapes into a BGR image at a chosen resolution. Mapping turns frame
 * coordinates into output pixels; geometric shapes then become CoverageRaster regions that are
 * painted with their coverage. Text takes another path: it is drawn enlarged on a tile of its own,
 * averaged down to a coverage mask and painted through that. Items are painted in list order, so a
 * later one covers an earlier one where they overlap.
 */
#include "printing/SheetRenderer.h"

#include "printing/CoverageRaster.h"
#include "printing/SheetDrawing.h"
#include "printing/SheetFont.h"
#include "printing/SheetText.h"

#include <QImage>
#include <QPainter>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace markvell {

namespace {
using namespace SheetDrawing;

// Text is drawn this many times finer and averaged down, which anti-aliases it and
// keeps the pen width true to a fraction of a pixel.
constexpr int textOversampling = 8;

// Frame pixel-centre coordinates to continuous output coordinates at a scale.
struct Mapping
{
    double scale;
    // The half moves a pixel centre to its distance from the image's edge, and must be added
    // before scaling. At 300 dpi the scale is 1.5, so 200 becomes 200.5 * 1.5 = 300.75.
    cv::Point2d operator()(cv::Point2d p) const { return (p + cv::Point2d(0.5, 0.5)) * scale; }
    // A length has no position and so gets no half-pixel shift.
    double operator()(double length) const { return length * scale; }
};

CoverageRaster::Region regionOf(const Polygon& polygon, const Mapping& map)
{
    std::vector<cv::Point2d> vertices;
    for (const cv::Point2d& v : polygon.vertices)
        vertices.push_back(map(v));
    return CoverageRaster::convexPolygon(vertices);
}

CoverageRaster::Region regionOf(const RectOutline& outline, const Mapping& map)
{
    const cv::Point2d topLeft = map(outline.outer.tl());
    const cv::Point2d bottomRight = map(outline.outer.br());
    return CoverageRaster::rectFrame(cv::Rect2d(topLeft, bottomRight), map(outline.stroke));
}

CoverageRaster::Region regionOf(const Ring& ring, const Mapping& map)
{
    return CoverageRaster::annulus(map(ring.centre), map(ring.radius - ring.stroke / 2),
                                   map(ring.radius + ring.stroke / 2));
}

CoverageRaster::Region regionOf(const Disc& disc, const Mapping& map)
{
    // A disc is a ring whose inner radius is zero.
    return CoverageRaster::annulus(map(disc.centre), 0, map(disc.radius));
}

CoverageRaster::Region regionOf(const Stroke& stroke, const Mapping& map)
{
    return CoverageRaster::roundedStroke(map(stroke.from), map(stroke.to), map(stroke.width));
}

// A word the raster font has no letters for, in the outline font, at the same place and
// size as the PDF has it.
void paintOutlineText(cv::Mat& fine, const Text& text, const Mapping& map, cv::Point tileOrigin)
{
    // The image wraps the matrix's own memory, so the painter writes straight into fine, which
    // must outlive it. Passing the step keeps the rows aligned with the matrix.
    QImage canvas(fine.data, fine.cols, fine.rows, int(fine.step), QImage::Format_Grayscale8);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    // The transforms apply to a point in reverse order: first to output pixels, then relative to
    // the tile, then to the finer grid. The half-pixel shift is left out here because
    // SheetFont::drawText adds it.
    painter.scale(textOversampling, textOversampling);
    painter.translate(-tileOrigin.x, -tileOrigin.y);
    painter.scale(map.scale, map.scale);
    SheetFont::drawText(painter, text);
}

void paintText(cv::Mat& image, const Text& text, const Mapping& map, const cv::Scalar& colour)
{
    const SheetText::Style style{map(text.capHeight), map(text.stroke)};
    // The pen's centre line runs half a pen width above the ink's bottom.
    const cv::Point2d origin = map(text.origin) - cv::Point2d(0, style.stroke / 2);
    // Two capital heights of room on each side hold descenders, accents and the pen's width. The
    // tile may reach beyond the image.
    const double margin = 2 * style.capHeight;
    const cv::Rect tile(int(std::floor(origin.x - margin)), int(std::floor(origin.y - margin)),
                        int(std::ceil(map(text.advance) + 2 * margin)), int(std::ceil(2 * margin)));
    cv::Mat fine(tile.size() * textOversampling, CV_8U, cv::Scalar(0));
    if (!SheetText::rasterFontDraws(text.text) && SheetFont::fontAvailable()) {
        paintOutlineText(fine, text, map, tile.tl());
    } else {
        // The tile starts on a whole pixel, so the fraction of the position survives in the finer
        // grid. The 0.5 goes back to pixel centres, which putText expects: 20.3 pixels into the
        // tile gives 162.4 - 0.5, rounded to 162.
        const cv::Point fineOrigin(int(std::lround((origin.x - tile.x) * textOversampling - 0.5)),
                                   int(std::lround((origin.y - tile.y) * textOversampling - 0.5)));
        // A very thin stroke would round to zero, which is no valid pen width, hence at least 1.
        const int pen = std::max(1, int(std::lround(style.stroke * textOversampling)));
        cv::putText(fine, SheetText::rasterStandIn(text.text), fineOrigin, cv::FONT_HERSHEY_SIMPLEX,
                    SheetText::hersheyScale(style) * textOversampling, cv::Scalar(255), pen, cv::LINE_8);
    }
    cv::Mat coverage;
    // Averages each 8 x 8 block into one pixel: with 16 of its 64 samples at 255, the coverage is
    // about 64.
    cv::resize(fine, coverage, tile.size(), 0, 0, cv::INTER_AREA);
    CoverageRaster::paintMask(image, coverage, tile.tl(), colour);
}

void paintItem(cv::Mat& image, const Item& item, const Mapping& map)
{
    if (const auto* text = std::get_if<Text>(&item.shape)) {
        paintText(image, *text, map, item.colour);
        return;
    }
    std::visit(
        [&](const auto& shape) {
            using T = std::decay_t<decltype(shape)>;
            // The visitor is compiled for each alternative of the variant, and there is no
            // regionOf for Text, so the call must vanish at compile time. Text has already
            // returned above.
            if constexpr (!std::is_same_v<T, Text>)
                CoverageRaster::paint(image, regionOf(shape, map), item.colour);
        },
        item.shape);
}
} // namespace

cv::Size sheetPixelSize(double dpi)
{
    const double scale = dpi / SheetLayout::frameDpi;
    // At 300 dpi the 1653 x 2338 frame becomes 2479.5 x 3507, rounded to 2480 x 3507.
    return {int(std::lround(SheetLayout::frameWidth * scale)), int(std::lround(SheetLayout::frameHeight * scale))};
}

cv::Mat renderBlankSheet(double dpi, const SheetDrawing::BubblePrint& print, const SheetDrawing::SheetHeading& heading)
{
    CV_Assert(dpi > 0);
    cv::Mat image(sheetPixelSize(dpi), CV_8UC3, SheetLayout::paperWhite);
    const Mapping map{dpi / SheetLayout::frameDpi};
    for (const Item& item : SheetDrawing::blankSheet(print, heading))
        paintItem(image, item, map);
    return image;
}

} // namespace markvell
