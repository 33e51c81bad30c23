#include "recognition/ImageHeader.h"

#include "recognition/TiffDirectories.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>

namespace markvell {

namespace {
const QByteArray jpegStart("\xFF\xD8\xFF", 3);
const QByteArray pngSignature("\x89PNG\r\n\x1A\n", 8);
const QByteArray pngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);

quint16 bigEndian16(const QByteArray& bytes, int at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// Frame headers: SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
bool isFrameHeader(quint8 marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// What one walk over a JPEG's header segments finds: the size in its first frame
// header, and where the first scan's image data starts (cutOff when the file ends
// among the segments, damaged when they cannot be walked).
constexpr int cutOff = -2;
constexpr int damaged = -1;
struct JpegHeader
{
    std::optional<cv::Size> size;
    int scanStart = cutOff;
};

JpegHeader walkJpegHeader(const QByteArray& bytes)
{
    JpegHeader header;
    int at = 2;
    while (at + 4 <= bytes.size()) {
        if (quint8(bytes[at]) != 0xFF) {
            header.scanStart = damaged; // not a segment
            return header;
        }
        const quint8 marker = quint8(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9) {
            header.scanStart = damaged; // the end before any image data
            return header;
        }
        if (isFrameHeader(marker) && !header.size && at + 9 <= bytes.size())
            header.size = cv::Size(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5));
        const int next = at + 2 + bigEndian16(bytes, at + 2);
        if (marker == 0xDA) {
            header.scanStart = next;
            return header;
        }
        at = next;
    }
    return header;
}
} // namespace

ImageFormat imageFormatOf(const QByteArray& bytes)
{
    if (bytes.startsWith(jpegStart))
        return ImageFormat::Jpeg;
    if (bytes.startsWith(pngSignature))
        return ImageFormat::Png;
    if (hasTiffSignature({reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()}))
        return ImageFormat::Tiff;
    return ImageFormat::Other;
}

std::optional<cv::Size> imageSizeFromHeader(const QByteArray& bytes)
{
    switch (imageFormatOf(bytes)) {
    case ImageFormat::Jpeg:
        return walkJpegHeader(bytes).size;
    case ImageFormat::Png:
        if (bytes.size() < 24 || bytes.mid(12, 4) != "IHDR")
            return std::nullopt;
        return cv::Size(int(std::min<quint32>(qFromBigEndian<quint32>(bytes.constData() + 16), INT_MAX)),
                        int(std::min<quint32>(qFromBigEndian<quint32>(bytes.constData() + 20), INT_MAX)));
    case ImageFormat::Tiff: {
        // A decoder given a TIFF decodes its first page.
        const TiffBytes tiff{reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()};
        const std::vector<qint64> first = tiffDirectoryOffsets(tiff, 1);
        if (first.empty())
            return std::nullopt;
        return tiffPageSize(tiff, first.front());
    }
    case ImageFormat::Other:
        break;
    }
    return std::nullopt;
}

bool imageEndIsPresent(const QByteArray& bytes)
{
    // The end marker may be followed by anything: zero padding, a camera's or a
    // scanner's own trailer.
    switch (imageFormatOf(bytes)) {
    case ImageFormat::Jpeg: {
        // Inside the image data an FF byte is always followed by 00 or a restart
        // marker, so the first FF D9 after the start of the data is the end of the image.
        const int scan = walkJpegHeader(bytes).scanStart;
        if (scan == damaged)
            return true; // not cut short, but damaged: the header check says so
        return scan > 0 && bytes.indexOf(QByteArray("\xFF\xD9", 2), scan) >= 0;
    }
    case ImageFormat::Png:
        return bytes.lastIndexOf(pngEnd) > pngSignature.size();
    case ImageFormat::Tiff:
    case ImageFormat::Other:
        break;
    }
    return true;
}

bool isLargerThanAPage(const cv::Size& size)
{
    const int longer = std::max(size.width, size.height);
    const int shorter = std::min(size.width, size.height);
    return longer > largestPageLongerSide || shorter > largestPageShorterSide;
}

QString largerThanAPageProblem(const cv::Size& size)
{
    return QCoreApplication::translate(
               "markvell", "The picture is %1 x %2 pixels, larger than a page at 1200 dpi; it was not read.")
        .arg(size.width)
        .arg(size.height);
}

} // namespace markvell
