/*
 * Checks the installed images by size against a fixed list and stops at the first that differs.
 */
#include "images/ResourceImage.h"

#include "images/ResourceImageTable.h"

#include <QFileInfo>

namespace markvell {

QVector<ResourceImage> resourceImageList()
{
    return installedResourceImages();
}

QString firstDamagedResourceImage(const QString& imagesDir, const QVector<ResourceImage>& list)
{
    for (const ResourceImage& image : list) {
        const qint64 actual = QFileInfo(imagesDir + QLatin1Char('/') + image.fileName).size();
        // Both sides are compared as 64-bit numbers, so a file too large for an int still counts
        // as different.
        if (actual != static_cast<qint64>(image.expectedSize))
            return image.fileName;
    }
    return QString();
}

bool resourceImagesIntact(const QString& imagesDir, const QVector<ResourceImage>& list)
{
    return firstDamagedResourceImage(imagesDir, list).isEmpty();
}

} // namespace markvell
