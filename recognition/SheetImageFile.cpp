#include "recognition/SheetImageFile.h"

#include <QCoreApplication>

#include "files/RegularFile.h"
#include "recognition/ImageHeader.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace markvell {

namespace {
// The first bytes of the other pictures the image library would decode: BMP, GIF, WebP,
// JPEG 2000, OpenEXR, Radiance, Sun raster and the portable any-maps.
bool isOtherPicture(const QByteArray& bytes)
{
    static const QByteArray starts[] = {QByteArray("BM"),
                                        QByteArray("GIF8"),
                                        QByteArray("\0\0\0\x0CjP  ", 8),
                                        QByteArray("\xFF\x4F\xFF\x51"),
                                        QByteArray("\x76\x2F\x31\x01"),
                                        QByteArray("#?RADIANCE"),
                                        QByteArray("#?RGBE"),
                                        QByteArray("\x59\xA6\x6A\x95")};
    for (const QByteArray& start : starts) {
        if (bytes.startsWith(start))
            return true;
    }
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return true;
    return bytes.size() > 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7' &&
        QByteArray(" \t\r\n").contains(bytes[2]);
}
} // namespace

namespace {
cv::Mat decode(const QByteArray& bytes, int flags = cv::IMREAD_COLOR)
{
    try {
        const cv::Mat encoded(1, int(bytes.size()), CV_8U, const_cast<char*>(bytes.constData()));
        return cv::imdecode(encoded, flags);
    } catch (const cv::Exception&) {
        // A decoder that rejects a damaged file by throwing means the same as no image.
        return cv::Mat();
    }
}

// The JPEG decoder's reduced scales: it scales by a half, a quarter or an eighth in the
// transform itself, at a fraction of a whole decode's cost. The smallest that leaves
// the picture at least atLeast either way up (longer side to longer side), or the
// whole picture.
int reducedDecodeFlags(cv::Size size, cv::Size atLeast)
{
    const int longer = std::max(size.width, size.height), shorter = std::min(size.width, size.height);
    const int leastLonger = std::max(atLeast.width, atLeast.height);
    const int leastShorter = std::min(atLeast.width, atLeast.height);
    for (const auto& [divisor, flags] :
         {std::pair{8, cv::IMREAD_REDUCED_COLOR_8}, std::pair{4, cv::IMREAD_REDUCED_COLOR_4},
          std::pair{2, cv::IMREAD_REDUCED_COLOR_2}})
        if (longer / divisor >= leastLonger && shorter / divisor >= leastShorter)
            return flags;
    return cv::IMREAD_COLOR;
}
} // namespace

SheetImageLoad loadSheetImage(const QString& path, bool hash, cv::Size atLeast)
{
    SheetImageLoad load;
    const FileRead file = readRegularFile(path, sheetImageFileLimit);
    if (file.status == FileRead::Status::TooLarge) {
        load.problem = QCoreApplication::translate(
                           "markvell", "The file is larger than %1 MB, too large for a scanned sheet; it was not read.")
                           .arg(sheetImageFileLimit >> 20);
        return load;
    }
    if (!file.isRead()) {
        load.problem = QCoreApplication::translate("markvell", "The file cannot be read: %1.").arg(file.reason);
        return load;
    }
    const QByteArray& bytes = file.bytes;
    if (hash)
        load.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    if (!imageEndIsPresent(bytes)) {
        load.problem = QCoreApplication::translate("markvell", "The file is truncated: its end is missing.");
        return load;
    }
    if (imageFormatOf(bytes) == ImageFormat::Other) {
        // The image library would decode more formats than these, but only these say
        // their size in a header read here, before the decoder is asked for memory. A
        // picture of another format is told so; other data is no picture at all.
        if (isOtherPicture(bytes))
            load.problem = QCoreApplication::translate("markvell", "The file is no JPEG, PNG or TIFF picture.");
        return load;
    }
    const std::optional<cv::Size> size = imageSizeFromHeader(bytes);
    if (!size) {
        // Without a size the decoder could be asked for any amount of memory.
        load.problem = QCoreApplication::translate("markvell", "The file's header is damaged.");
        return load;
    }
    if (size && isLargerThanAPage(*size)) {
        load.problem = largerThanAPageProblem(*size);
        return load;
    }
    const int flags = !atLeast.empty() && imageFormatOf(bytes) == ImageFormat::Jpeg ? reducedDecodeFlags(*size, atLeast)
                                                                                    : cv::IMREAD_COLOR;
    load.image = decode(bytes, flags);
    if (flags != cv::IMREAD_COLOR && !load.image.empty())
        load.wholeImage = [bytes] { return decode(bytes); };
    return load;
}

cv::Mat decodeSheetImage(const QString& path)
{
    return loadSheetImage(path).image;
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

} // namespace markvell
