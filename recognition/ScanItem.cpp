#include "recognition/ScanItem.h"

#include <QCoreApplication>

#include "files/RegularFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace markvell {

QString scanItemName(const ScanItem& item)
{
    const QFileInfo file(item.path);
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
    for (int y = 0; y < image.rows; ++y)
        hash.addData(reinterpret_cast<const char*>(image.ptr(y)), rowBytes);
    return hash.result().toHex();
}

int tiffPageCount(const QString& path)
{
    // OpenCV opens the file by its name, and would wait on a FIFO for ever.
    if (!regularFileRefusal(path).isEmpty())
        return 0;
    try {
        return int(cv::imcount(QFile::encodeName(path).toStdString(), cv::IMREAD_COLOR));
    } catch (const cv::Exception&) {
        return 0;
    }
}

SheetImageLoad loadImageOrTiffPage(const ScanItem& item, bool hash)
{
    if (!item.isPage())
        return loadSheetImage(item.path, hash);
    SheetImageLoad load;
    const QString suffix = QFileInfo(item.path).suffix().toLower();
    if (suffix != QLatin1String("tif") && suffix != QLatin1String("tiff")) {
        load.problem = QCoreApplication::translate("markvell", "Pages of .%1 files cannot be read here.").arg(suffix);
        return load;
    }
    if (const QString refusal = regularFileRefusal(item.path); !refusal.isEmpty()) {
        load.problem = QCoreApplication::translate("markvell", "The file cannot be read: %1.").arg(refusal);
        return load;
    }
    std::vector<cv::Mat> pages;
    try {
        // One page at a time, so that a long stack never sits in memory whole.
        cv::imreadmulti(QFile::encodeName(item.path).toStdString(), pages, item.page - 1, 1, cv::IMREAD_COLOR);
    } catch (const cv::Exception&) {
        pages.clear();
    }
    if (pages.empty() || pages.front().empty()) {
        load.problem =
            QCoreApplication::translate("markvell", "Page %1 of the TIFF file cannot be decoded.").arg(item.page);
        return load;
    }
    load.image = pages.front();
    if (load.image.depth() != CV_8U)
        load.image.convertTo(load.image, CV_8U, 1.0 / 257.0);
    if (hash)
        load.sha256 = pixelSha256(load.image);
    return load;
}

} // namespace markvell
