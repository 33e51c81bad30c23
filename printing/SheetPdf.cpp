#include "printing/SheetPdf.h"

#include "printing/HelveticaWidths.h"
#include "printing/PdfFile.h"
#include "printing/SheetDrawing.h"
#include "vocabulary/SheetLayout.h"

namespace markvell {

namespace {
using namespace SheetDrawing;

// Control point distance of a quarter circle drawn as one cubic curve.
constexpr double quarterCircleKappa = 0.5522847498;

// Below this the font's own stem is close enough to the wanted pen width.
constexpr double minimumExtraPen = 0.05;

// Coordinates are written in frame units measured from the page's top left corner:
// a frame pixel's centre lies half a unit inside it.
QByteArray point(cv::Point2d p)
{
    return pdfNumber(p.x + 0.5) + ' ' + pdfNumber(p.y + 0.5);
}

QByteArray fillColour(const cv::Scalar& bgr)
{
    return pdfNumber(bgr[2] / 255) + ' ' + pdfNumber(bgr[1] / 255) + ' ' + pdfNumber(bgr[0] / 255) + " rg\n";
}

QByteArray strokeColour(const cv::Scalar& bgr)
{
    return pdfNumber(bgr[2] / 255) + ' ' + pdfNumber(bgr[1] / 255) + ' ' + pdfNumber(bgr[0] / 255) + " RG\n";
}

QByteArray circlePath(cv::Point2d c, double r)
{
    const double k = quarterCircleKappa * r;
    const auto curve = [&](cv::Point2d a, cv::Point2d b, cv::Point2d end) {
        return point(c + a) + ' ' + point(c + b) + ' ' + point(c + end) + " c\n";
    };
    return point(c + cv::Point2d(r, 0)) + " m\n" + curve({r, k}, {k, r}, {0, r}) + curve({-k, r}, {-r, k}, {-r, 0}) +
        curve({-r, -k}, {-k, -r}, {0, -r}) + curve({k, -r}, {r, -k}, {r, 0}) + "h\n";
}

QByteArray rectPath(const cv::Rect2d& r)
{
    // The rectangle's edges are already edges in frame units: no half-pixel shift.
    return pdfNumber(r.x + 0.5) + ' ' + pdfNumber(r.y + 0.5) + ' ' + pdfNumber(r.width) + ' ' + pdfNumber(r.height) +
        " re\n";
}

QByteArray operators(const Polygon& polygon, const cv::Scalar& colour)
{
    QByteArray out = fillColour(colour);
    for (size_t i = 0; i < polygon.vertices.size(); ++i)
        out += point(polygon.vertices[i]) + (i == 0 ? " m\n" : " l\n");
    return out + "h f\n";
}

QByteArray operators(const RectOutline& outline, const cv::Scalar& colour)
{
    const cv::Rect2d& o = outline.outer;
    const double s = outline.stroke;
    return fillColour(colour) + rectPath(o) + rectPath({o.x + s, o.y + s, o.width - 2 * s, o.height - 2 * s}) + "f*\n";
}

QByteArray operators(const Ring& ring, const cv::Scalar& colour)
{
    return fillColour(colour) + circlePath(ring.centre, ring.radius + ring.stroke / 2) +
        circlePath(ring.centre, ring.radius - ring.stroke / 2) + "f*\n";
}

QByteArray operators(const Disc& disc, const cv::Scalar& colour)
{
    return fillColour(colour) + circlePath(disc.centre, disc.radius) + "f\n";
}

QByteArray operators(const Stroke& stroke, const cv::Scalar& colour)
{
    return strokeColour(colour) + pdfNumber(stroke.width) + " w 1 J\n" + point(stroke.from) + " m " + point(stroke.to) +
        " l S\n";
}

QByteArray textString(const std::string& text)
{
    QByteArray out("(");
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ')';
}

// Helvetica sized to the capital height and squeezed or stretched to the raster font's
// advance; a thin outline thickens it to the pen width where its stems are lighter.
QByteArray operators(const Text& text, const cv::Scalar& colour)
{
    const double size = text.capHeight / Helvetica::capHeight;
    const double natural = Helvetica::advance(text.text) * size;
    const double stretch = natural > 0 ? 100 * text.advance / natural : 100;
    const double extraPen = text.stroke - Helvetica::stemWidth * size;
    QByteArray out = fillColour(colour);
    out += "BT\n/F1 " + pdfNumber(size) + " Tf " + pdfNumber(stretch) + " Tz\n";
    if (extraPen > minimumExtraPen)
        out += strokeColour(colour) + pdfNumber(extraPen) + " w 0 j 2 Tr\n";
    else
        out += "0 Tr\n";
    // The page is flipped to run downwards; the text matrix flips the glyphs back upright.
    out += "1 0 0 -1 " + point(text.origin) + " Tm " + textString(text.text) + " Tj\nET\n";
    return out;
}

QByteArray pageContent(const SheetDrawing::SheetHeading& heading)
{
    const double ptPerPixel = 72.0 / SheetLayout::frameDpi;
    QByteArray content =
        "q\n" + pdfNumber(ptPerPixel) + " 0 0 " + pdfNumber(-ptPerPixel) + " 0 " + pdfNumber(a4HeightPt) + " cm\n";
    for (const Item& item : SheetDrawing::blankSheet({}, heading))
        content += std::visit([&](const auto& shape) { return operators(shape, item.colour); }, item.shape);
    return content + "Q";
}
} // namespace

QByteArray renderBlankSheetPdf(const SheetDrawing::SheetHeading& heading)
{
    return singlePagePdf({a4WidthPt, a4HeightPt, pageContent(heading)}, QStringLiteral("Answer sheet"));
}

} // namespace markvell
