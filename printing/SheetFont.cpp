#include "printing/SheetFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>

namespace markvell {

namespace SheetFont {

namespace {
// Metrics are taken at this size and scaled: the painter's transform does the rest, so
// that the text keeps its exact height and width at any size.
constexpr int measureSize = 100;

QFont font()
{
    // The package depends on fonts-dejavu-core; another sans serif stands in for it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(measureSize);
    font.setKerning(false);
    // The painter's scale is the text's size; hinting at 100 px would shift the glyphs.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
} // namespace

bool fontAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool hasCharacter(char32_t character)
{
    if (!fontAvailable())
        return false;
    static const QRawFont raw = QRawFont::fromFont(font());
    return raw.supportsCharacter(uint(character));
}

void drawText(QPainter& painter, const SheetDrawing::Text& text)
{
    const QFont f = font();
    const QFontMetricsF metrics(f);
    const QString string = QString::fromStdString(text.text);
    const double width = metrics.horizontalAdvance(string);
    const double capHeight = metrics.capHeight();
    if (width <= 0 || capHeight <= 0)
        return;
    painter.save();
    painter.setFont(f);
    painter.translate(text.origin.x + 0.5, text.origin.y + 0.5);
    // Squeezed or stretched to the advance the layout gave the word, so that every word
    // stays where the raster sheet has it.
    painter.scale(text.advance / width, text.capHeight / capHeight);
    painter.drawText(QPointF(0, 0), string);
    painter.restore();
}

} // namespace SheetFont

} // namespace markvell
