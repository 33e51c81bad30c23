#include "scanfiles/HeifImage.h"

#include "files/RegularFile.h"
#include "recognition/ImageHeader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <opencv2/imgproc.hpp>

#ifdef MARKVELL_HAVE_LIBHEIF
#include <libheif/heif.h>
#endif

#include <memory>

namespace markvell {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("markvell", text);
}

#ifdef MARKVELL_HAVE_LIBHEIF
// libheif's objects, each freed by its own function.
struct HeifContext
{
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandle
{
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifPicture
{
    void operator()(heif_image* image) const { heif_image_release(image); }
};

QString heifProblem(const heif_error& error)
{
    // libheif's reasons end in a line break; the reason goes into a sentence and a CSV cell.
    const QString reason = QString::fromUtf8(error.message).trimmed();
    if (error.subcode == heif_suberror_Security_limit_exceeded) {
        // The size the photo would decode to, when libheif names it ("Image size WxH ...").
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("(\\d+)x(\\d+)")).match(reason);
        if (size.hasMatch())
            return largerThanAPageProblem(cv::Size(size.captured(1).toInt(), size.captured(2).toInt()));
        return tr("The HEIC/HEIF photo would decode to more than a page at 1200 dpi; it was not read.");
    }
    return tr("The HEIC/HEIF photo cannot be decoded (%1).").arg(reason);
}

cv::Mat decodeHeif(const QByteArray& bytes, QString* problem)
{
    std::unique_ptr<heif_context, HeifContext> context(heif_context_alloc());
    if (!context) {
        *problem = tr("The HEIC/HEIF photo cannot be decoded (out of memory).");
        return {};
    }
    // The size the header says is checked below, but a grid of tiles decodes to the size
    // its own data says, whatever the header claims: libheif refuses a grid, a tile or a
    // picture longer than a page before it allocates it.
    heif_context_set_maximum_image_size_limit(context.get(), largestPageLongerSide + 1);
    heif_error error =
        heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()), nullptr);
    if (error.code != heif_error_Ok) {
        *problem = heifProblem(error);
        return {};
    }
    heif_image_handle* rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    std::unique_ptr<heif_image_handle, HeifHandle> handle(rawHandle);
    if (error.code != heif_error_Ok) {
        *problem = heifProblem(error);
        return {};
    }
    // The size the file says, before the decoder is asked for memory.
    const cv::Size size(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));
    if (isLargerThanAPage(size)) {
        *problem = largerThanAPageProblem(size);
        return {};
    }
    heif_image* rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
    std::unique_ptr<heif_image, HeifPicture> image(rawImage);
    if (error.code != heif_error_Ok) {
        *problem = heifProblem(error);
        return {};
    }
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!plane || width <= 0 || height <= 0) {
        *problem = tr("The HEIC/HEIF photo holds no picture.");
        return {};
    }
    // Both sides within the limit above can still make more than a page.
    if (isLargerThanAPage(cv::Size(width, height))) {
        *problem = largerThanAPageProblem(cv::Size(width, height));
        return {};
    }
    cv::Mat bgr;
    cv::cvtColor(cv::Mat(height, width, CV_8UC3, const_cast<uint8_t*>(plane), size_t(stride)), bgr, cv::COLOR_RGB2BGR);
    return bgr;
}
#endif
} // namespace

bool isHeifPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("heic") || suffix == QLatin1String("heif");
}

SheetImageLoad loadHeifImage(const QString& path, bool hash)
{
    SheetImageLoad load;
    load.problemAlone = true;
#ifndef MARKVELL_HAVE_LIBHEIF
    Q_UNUSED(path)
    Q_UNUSED(hash)
    load.problem = tr("HEIC/HEIF photos need libheif, which this program was built without: install libheif-dev "
                      "(Debian) and build it again, or save the photo as JPEG.");
    return load;
#else
    const FileRead file = readRegularFile(path, sheetImageFileLimit);
    if (file.status == FileRead::Status::TooLarge) {
        load.problem = tr("The file is larger than %1 MB, too large for a photo of a sheet; it was not read.")
                           .arg(sheetImageFileLimit >> 20);
        return load;
    }
    if (!file.isRead()) {
        load.problem = tr("The file cannot be read: %1.").arg(file.reason);
        return load;
    }
    if (hash)
        load.sha256 = QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256).toHex();
    try {
        load.image = decodeHeif(file.bytes, &load.problem);
    } catch (const std::exception& failure) {
        load.image = cv::Mat();
        load.problem = tr("The HEIC/HEIF photo cannot be decoded (%1).").arg(QString::fromLocal8Bit(failure.what()));
    }
    return load;
#endif
}

} // namespace markvell
