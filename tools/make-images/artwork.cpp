/*
 * Paints the application icon and the splash with QPainter on in-memory images and returns them;
 * saving is left to the caller. Both go through paintMotif, which draws in 256-unit coordinates
 * scaled to a target rectangle, back to front: tile, sheet, bubbles, badge. The splash adds a
 * background, a field of bubbles and text around that motif. Colours, positions and the bubble
 * pattern are fixed in the code, so the size and the version text are the inputs that vary. A
 * QGuiApplication must exist before drawSplash runs, because Qt needs one for fonts.
 */
#include "images.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace makeimages {

namespace {

const QColor kTileBlue(0x23, 0x5F, 0xA6);
const QColor kTileTeal(0x12, 0x93, 0x8E);
const QColor kInk(0x1C, 0x3F, 0x6E);
const QColor kRing(0x9C, 0xB2, 0xC8);
const QColor kGreenLight(0x43, 0xC8, 0x7F);
const QColor kGreenDark(0x1F, 0x9A, 0x58);

// The sheet, bubbles and check mark, drawn in a 256 x 256 design space so the icon and
// the splash share one drawing at any size. withTile=false leaves out the coloured tile.
void paintMotif(QPainter& p, const QRectF& target, bool withTile)
{
    // Paired with the restore at the end: drawSplash goes on painting with the same painter and
    // needs its own coordinates back.
    p.save();
    p.translate(target.topLeft());
    // Each axis scales by itself, so a target that is not square would stretch the circles. The
    // splash's 156 px target gives 156 / 256, about 0.61.
    p.scale(target.width() / 256.0, target.height() / 256.0);
    p.setPen(Qt::NoPen);

    if (withTile) {
        const QRectF tile(12, 12, 232, 232);
        // A soft drop shadow: a few widening, nearly transparent layers.
        for (int i = 6; i >= 1; --i) {
            p.setBrush(QColor(8, 24, 48, 10));
            // The layers sink as they widen. The largest, i = 6, reaches 6.6 below the tile, to
            // 250.6, and so stays inside the 256 units.
            p.drawRoundedRect(tile.adjusted(-i * 0.7, i * 0.5, i * 0.7, i * 1.1), 52, 52);
        }
        QLinearGradient tileFill(tile.topLeft(), tile.bottomRight());
        tileFill.setColorAt(0, kTileBlue);
        tileFill.setColorAt(1, kTileTeal);
        p.setBrush(tileFill);
        p.drawRoundedRect(tile, 50, 50);

        // A faint sheen on the upper half keeps the flat tile from looking dull.
        QPainterPath tilePath;
        tilePath.addRoundedRect(tile, 50, 50);
        // Past its end at y = 140 the gradient stays fully transparent, so filling the whole tile
        // path leaves the lower part unchanged.
        QLinearGradient sheen(0, 12, 0, 140);
        sheen.setColorAt(0, QColor(255, 255, 255, 46));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(sheen);
        p.drawPath(tilePath);
    }

    // The answer sheet, with its top right corner folded over.
    const qreal left = 62, top = 40, right = 186, bottom = 210, fold = 28, r = 9;
    QPainterPath sheet;
    sheet.moveTo(left + r, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom - r);
    sheet.quadTo(right, bottom, right - r, bottom);
    sheet.lineTo(left + r, bottom);
    sheet.quadTo(left, bottom, left, bottom - r);
    sheet.lineTo(left, top + r);
    sheet.quadTo(left, top, left + r, top);
    sheet.closeSubpath();

    for (int i = 1; i <= 4; ++i) {
        p.setBrush(QColor(6, 20, 40, 16));
        p.drawPath(sheet.translated(0, i * 1.5));
    }
    p.setBrush(QColor(0xFB, 0xFD, 0xFF));
    p.drawPath(sheet);

    // The flap's long edge is the same diagonal that cuts the sheet's corner, from (158, 40) to
    // (186, 68), so the two shapes must share `fold`.
    QPainterPath flap;
    flap.moveTo(right - fold, top);
    flap.lineTo(right - fold, top + fold - 5);
    flap.quadTo(right - fold, top + fold, right - fold + 5, top + fold);
    flap.lineTo(right, top + fold);
    flap.closeSubpath();
    p.setBrush(QColor(0xD3, 0xDF, 0xEC));
    p.drawPath(flap);

    // Header lines: a title and a name field.
    p.setBrush(QColor(0xC5, 0xD3, 0xE2));
    p.drawRoundedRect(QRectF(80, 58, 58, 8), 4, 4);
    p.setBrush(QColor(0xDD, 0xE6, 0xF0));
    p.drawRoundedRect(QRectF(80, 73, 36, 7), 3.5, 3.5);

    // Four questions of four options, one answer filled in each.
    const int filled[4] = {1, 3, 0, 2};
    for (int row = 0; row < 4; ++row) {
        const qreal y = 102 + row * 27;
        // An open bubble leaves the ring pen set, which would outline the next row's number mark.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC5, 0xD3, 0xE2));
        p.drawRoundedRect(QRectF(76, y - 3, 9, 6), 3, 3);
        for (int col = 0; col < 4; ++col) {
            const QPointF centre(100 + col * 23, y);
            if (col == filled[row]) {
                p.setPen(Qt::NoPen);
                p.setBrush(kInk);
                p.drawEllipse(centre, 8.5, 8.5);
            } else {
                // The pen straddles the circle: 7.3 plus half of 2.4 gives an outer radius of 8.5,
                // the same as a filled bubble.
                p.setPen(QPen(kRing, 2.4));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(centre, 7.3, 7.3);
            }
        }
    }

    // The green badge with a check mark: the sheet has been graded.
    const QPointF badge(186, 188);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(6, 20, 40, 40));
    p.drawEllipse(badge + QPointF(0, 3), 45, 45);
    p.setBrush(Qt::white);
    // The white disc shows as a rim 6.5 wide around the green one and parts the badge from the
    // sheet and tile.
    p.drawEllipse(badge, 44, 44);
    QLinearGradient green(badge - QPointF(0, 38), badge + QPointF(0, 38));
    green.setColorAt(0, kGreenLight);
    green.setColorAt(1, kGreenDark);
    p.setBrush(green);
    p.drawEllipse(badge, 37.5, 37.5);

    QPainterPath check;
    check.moveTo(badge + QPointF(-17, 1));
    check.lineTo(badge + QPointF(-5, 13));
    check.lineTo(badge + QPointF(18, -12));
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // QPainter fills open paths too, so with the green brush still set the inside of the check's
    // angle would be painted.
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);

    p.restore();
}

// Sized in pixels, not points, so the text keeps its proportion to the drawing whatever resolution
// the image reports.
QFont font(qreal pixelSize, QFont::Weight weight)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(weight);
    return f;
}

} // namespace

// Painted in the premultiplied format, which QPainter blends into most efficiently, then converted
// to plain ARGB. The fill comes first because a new QImage holds undefined pixels.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintMotif(p, QRectF(0, 0, size, size), true);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The image needs no clearing, as the opaque background gradient covers it before anything is
// blended on top.
QImage drawSplash(const QString& version)
{
    const int width = 480, height = 300;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0, QColor(0x0F, 0x2E, 0x55));
    background.setColorAt(0.6, QColor(0x13, 0x52, 0x7A));
    background.setColorAt(1, QColor(0x11, 0x7A, 0x7C));
    p.fillRect(image.rect(), background);

    QRadialGradient glow(QPointF(118, 140), 190);
    glow.setColorAt(0, QColor(255, 255, 255, 34));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);

    // A faint field of bubbles in the top right corner echoes the sheet; it fades out
    // before it reaches the name.
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 12; ++col) {
            const QPointF centre(width - 20 - col * 24, 18 + row * 24);
            // Rows count 1.4 times as far as columns, so the field fades faster downwards. Along
            // the top row column 7 (168) still gets alpha 3, while column 8 (192) is skipped.
            const qreal distance = std::hypot(col * 24.0, row * 24.0 * 1.4);
            const int alpha = qRound(30 * (1 - distance / 190));
            if (alpha <= 0)
                continue;
            // A fixed rule that looks scattered but repeats on each run: one column in seven per
            // row is filled, such as column 6 in row 0 and column 4 in row 1.
            if ((row * 3 + col * 5) % 7 == 2) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, alpha));
                p.drawEllipse(centre, 7.5, 7.5);
            } else {
                p.setPen(QPen(QColor(255, 255, 255, alpha), 1.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(centre, 6.5, 6.5);
            }
        }
    }

    paintMotif(p, QRectF(34, 72, 156, 156), true);

    const qreal textLeft = 212;
    p.setPen(Qt::white);
    p.setFont(font(44, QFont::Bold));
    // With a point, drawText takes y as the baseline, so the letters stand above 146 and the green
    // bar at 162 lies below them.
    p.drawText(QPointF(textLeft, 146), QStringLiteral("Markvell"));

    p.setPen(Qt::NoPen);
    p.setBrush(kGreenLight);
    p.drawRoundedRect(QRectF(textLeft + 2, 162, 54, 4), 2, 2);

    // Text is drawn with the pen, so the NoPen left from the bar has to be replaced or the lines
    // below would not appear.
    p.setPen(QColor(0xD4, 0xE6, 0xF4));
    p.setFont(font(14, QFont::Normal));
    p.drawText(QPointF(textLeft + 1, 192), QStringLiteral("Optical mark reader and grader"));

    p.setPen(QColor(0x9F, 0xC3, 0xDC));
    p.setFont(font(12, QFont::Normal));
    p.drawText(QPointF(textLeft + 1, 214), QStringLiteral("Version %1").arg(version));

    p.end();
    return image;
}

} // namespace makeimages
