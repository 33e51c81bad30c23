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

bool writeSheetImage(const QString& path, const cv::Mat& image, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (image.empty())
        return fail(QStringLiteral("there is no image to write"));
    const QString suffix = QFileInfo(path).suffix();
    std::vector<uchar> bytes;
    try {
        if (suffix.isEmpty() || !cv::imencode("." + suffix.toLower().toStdString(), image, bytes))
            return fail(QStringLiteral("the image cannot be encoded as .%1").arg(suffix));
    } catch (const cv::Exception&) {
        return fail(QStringLiteral("the image cannot be encoded as .%1").arg(suffix));
    }
    return writeWholeFile(path, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())),
                          error);
}

} // namespace markvell
