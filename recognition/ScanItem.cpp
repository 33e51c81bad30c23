#include "recognition/ScanItem.h"

#include "vocabulary/FrameGeometry.h"

#include "recognition/TiffPages.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>

namespace markvell {

QString scanItemName(const ScanItem& item)
{
    const QFileInfo file(item.path);
    // completeBaseName drops only the last extension: page 3 of "stack.old.tif" becomes "stack.old
    // p3".
    return item.isPage() ? QStringLiteral("%1 p%2").arg(file.completeBaseName()).arg(item.page) : file.fileName();
}

QString scanItemLabel(const ScanItem& item)
{
    return item.isPage() ? QStringLiteral("%1 p%2").arg(item.path).arg(item.page) : item.path;
}

QByteArray pixelSha256(const cv::Mat& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int rowBytes = int(image.cols * image.elemSize());
    // Hashed row by row because a matrix may have padding between its rows, which must not enter
    // the hash.
    for (int y = 0; y < image.rows; ++y)
        hash.addData(reinterpret_cast<const char*>(image.ptr(y)), rowBytes);
    return hash.result().toHex();
}

bool isPagedFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("pdf") || suffix == QLatin1String("tif") || suffix == QLatin1String("tiff");
}

int sheetOfPicture(const ScanItem& item)
{
    return item.isPage() && !isPagedFile(item.path) ? item.page - 1 : 0;
}

int tiffPageCount(const QString& path)
{
    return countTiffPages(path);
}

SheetImageLoad loadImageOrTiffPage(const ScanItem& item, bool hash)
{
    // A sheet of a picture that holds several is read from the whole picture.
    // A JPEG is decoded no larger than the readers' frame needs; a further sheet of a
    // photo is the photo's path's, which reads every pixel.
    if (!item.isPage() || !isPagedFile(item.path))
        return loadSheetImage(item.path, hash, item.isPage() ? cv::Size() : FrameGeometry::size);
    const QString suffix = QFileInfo(item.path).suffix().toLower();
    if (suffix != QLatin1String("tif") && suffix != QLatin1String("tiff")) {
        SheetImageLoad load;
        load.problem = QCoreApplication::translate("markvell", "Pages of .%1 files cannot be read here.").arg(suffix);
        return load;
    }
    return loadTiffPage(item.path, item.page, hash);
}

} // namespace markvell
