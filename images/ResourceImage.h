#pragma once

#include <QString>
#include <QVector>

namespace markvell {

// One installed image file and the byte size it has in the installation.
struct ResourceImage
{
    QString fileName;
    int expectedSize = 0;
};

// The 14 files checked at start-up, in checking order: the images, then the code's
// handwriting model.
QVector<ResourceImage> resourceImageList();

// True when every listed file in imagesDir has its expected size (a missing file
// has size 0). Only sizes are compared; the content is not read.
bool resourceImagesIntact(const QString& imagesDir, const QVector<ResourceImage>& list);

// The first listed file whose size differs, or an empty text when all match.
QString firstDamagedResourceImage(const QString& imagesDir, const QVector<ResourceImage>& list);

} // namespace markvell
