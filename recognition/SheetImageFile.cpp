#include "recognition/SheetImageFile.h"

#include "files/WholeFile.h"

#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <vector>

namespace markvell {

cv::Mat decodeSheetImage(const QString& path)
{
    try {
        return cv::imread(path.toUtf8().toStdString(), cv::IMREAD_COLOR);
    } catch (const cv::Exception&) {
        // A decoder that rejects a damaged file by throwing means the same as no image.
        return cv::Mat();
    }
}

QByteArray encodeSheetImage(const QString& suffix, const cv::Mat& image, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (image.empty())
        return fail(QStringLiteral("there is no image to write"));
    std::vector<uchar> bytes;
    try {
        if (suffix.isEmpty() || !cv::imencode("." + suffix.toLower().toStdString(), image, bytes))
            return fail(QStringLiteral("the image cannot be encoded as .%1").arg(suffix));
    } catch (const cv::Exception&) {
        return fail(QStringLiteral("the image cannot be encoded as .%1").arg(suffix));
    }
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

bool writeSheetImage(const QString& path, const cv::Mat& image, QString* error)
{
    const QByteArray bytes = encodeSheetImage(QFileInfo(path).suffix(), image, error);
    return !bytes.isEmpty() && writeWholeFile(path, bytes, error);
}

} // namespace markvell
