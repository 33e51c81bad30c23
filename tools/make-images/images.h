#pragma once

#include <QString>

class QImage;

namespace makeimages {

// Each writer returns false (after printing why) if a file could not be written.
bool writeDigitTemplates(const QString& dir);
bool writeBubbleTemplate(const QString& dir);

// A bubble template of another shape, for trials against the benchmark: the canvas, the
// disc's centre (on both axes; pixel centres sit on integers) and its radius.
struct BubbleTemplateShape
{
    int width;
    int height;
    double centre;
    double radius;
};
bool writeBubbleTemplate(const QString& dir, const BubbleTemplateShape& shape);

QImage drawIcon(int size);
QImage drawSplash(const QString& version);

} // namespace makeimages
