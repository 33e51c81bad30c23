#pragma once

#include <QString>

class QImage;

namespace makeimages {

// Each writer returns false (after printing why) if a file could not be written.
bool writeDigitTemplates(const QString& dir);
bool writeBubbleTemplate(const QString& dir);

QImage drawIcon(int size);
QImage drawSplash(const QString& version);

} // namespace makeimages
