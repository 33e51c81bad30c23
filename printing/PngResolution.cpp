/*
 * Inserts a resolution chunk into PNG bytes without decoding the picture. The chunk is assembled
 * with its length and checksum and placed straight after the header chunk, ahead of the image data
 * as PNG requires.
 */
#include "printing/PngResolution.h"

#include <QtEndian>

#include <cmath>

namespace markvell {

namespace {
constexpr int signatureSize = 8;
constexpr int headerChunkSize = 8 + 13 + 4; // length and type, the header, its checksum
constexpr double metresPerInch = 0.0254;

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

QByteArray physicalSizeChunk(double dpi)
{
    // PNG counts whole pixels per metre: 300 dpi is 11811.02, stored as 11811.
    const quint32 perMetre = quint32(std::lround(dpi / metresPerInch));
    const QByteArray typeAndData = "pHYs" + bigEndian(perMetre) + bigEndian(perMetre) + QByteArray(1, '\1');
    // The length covers the nine data bytes only, while the checksum also covers the type.
    return bigEndian(9) + typeAndData + bigEndian(crc32(typeAndData));
}
} // namespace

QByteArray pngWithResolution(const QByteArray& png, double dpi)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", signatureSize);
    // Written as a negation, the dpi test also turns away NaN.
    if (!png.startsWith(signature) || png.size() < signatureSize + headerChunkSize ||
        png.mid(signatureSize + 4, 4) != "IHDR" || !(dpi > 0))
        return png;
    QByteArray out = png;
    out.insert(signatureSize + headerChunkSize, physicalSizeChunk(dpi));
    return out;
}

} // namespace markvell
