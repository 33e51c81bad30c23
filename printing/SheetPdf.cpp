/*
 * Draws the sheet's list of shapes with a QPainter onto one A4 page of a PDF held in memory.
 * renderBlankSheetPdf sets the brush to the item's colour, and std::visit picks the draw overload
 * for its shape. The painter normally has no pen, so shapes are pure fills; the overloads for
 * strokes and text set a pen from the brush's colour and restore the painter afterwards.
 */
#include "printing/SheetPdf.h"

#include "printing/SheetDrawing.h"
#include "printing/SheetFont.h"
#include "vocabulary/SheetLayout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace markvell {

namespace {
using namespace SheetDrawing;

// The painter works in frame units from the page's top left corner, where a frame pixel
// spans i - 0.5 .. i + 0.5 once shifted by half a unit.
QPointF point(cv::Point2d p)
{
    return {p.x + 0.5, p.y + 0.5};
}

QColor colourOf(const cv::Scalar& bgr)
{
    // The scalar holds blue, green, red; QColor takes red first.
    return QColor(int(bgr[2]), int(bgr[1]), int(bgr[0]));
}

QPainterPath circle(cv::Point2d centre, double radius)
{
    QPainterPath path;
    path.addEllipse(point(centre), radius, radius);
    return path;
}

void draw(QPainter& painter, const Polygon& polygon)
{
    QPolygonF vertices;
    for (const cv::Point2d& v : polygon.vertices)
        vertices << point(v);
    painter.drawPolygon(vertices);
}

void draw(QPainter& painter, const RectOutline& outline)
{
    const cv::Rect2d& o = outline.outer;
    const double s = outline.stroke;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // The rectangle's edges are already edges in frame units: no half-pixel shift.
    path.addRect(QRectF(o.x + 0.5, o.y + 0.5, o.width, o.height));
    // The second rectangle, smaller by the stroke on each side, becomes a hole under the odd-even
    // rule. A 100 wide outline with stroke 3 leaves a hole 94 wide.
    path.addRect(QRectF(o.x + s + 0.5, o.y + s + 0.5, o.width - 2 * s, o.height - 2 * s));
    painter.drawPath(path);
}

void draw(QPainter& painter, const Ring& ring)
{
    // Half the stroke lies on either side of the radius: radius 10 and stroke 2 fill the band from
    // 9 to 11.
    QPainterPath path = circle(ring.centre, ring.radius + ring.stroke / 2);
    path.addPath(circle(ring.centre, ring.radius - ring.stroke / 2));
    path.setFillRule(Qt::OddEvenFill);
    painter.drawPath(path);
}

void draw(QPainter& painter, const Disc& disc)
{
    painter.drawPath(circle(disc.centre, disc.radius));
}

void draw(QPainter& painter, const Stroke& stroke)
{
    painter.save();
    // A line has no area for the brush to fill, so it needs a pen; without the restore, later
    // shapes would be outlined with it too.
    painter.setPen(QPen(painter.brush().color(), stroke.width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(point(stroke.from), point(stroke.to));
    painter.restore();
}

void draw(QPainter& painter, const Text& text)
{
    painter.save();
    // Text is drawn in the pen's colour, and the painter arrives here with no pen.
    painter.setPen(painter.brush().color());
    SheetFont::drawText(painter, text);
    painter.restore();
}
} // namespace

QByteArray renderBlankSheetPdf(const SheetDrawing::SheetHeading& heading)
{
    if (!SheetFont::fontAvailable())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the painter and then the writer before bytes is returned, because the PDF
        // is completed only when they finish.
        QPdfWriter writer(&buffer);
        // One device unit is one frame pixel.
        writer.setResolution(int(SheetLayout::frameDpi));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(QStringLiteral("Answer sheet"));
        writer.setCreator(QStringLiteral("Markvell"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        // The default pen would add an outline and make the filled shapes larger than described.
        painter.setPen(Qt::NoPen);
        for (const Item& item : SheetDrawing::blankSheet({}, heading)) {
            painter.setBrush(colourOf(item.colour));
            std::visit([&](const auto& shape) { draw(painter, shape); }, item.shape);
        }
    }
    return bytes;
}

} // namespace markvell
