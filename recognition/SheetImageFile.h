#pragma once

// Sheet images on disk: read whole and decoded in colour from a path in any script,
// and encoded for writing.

#include <QByteArray>
#include <QString>

#include <functional>

#include <opencv2/core.hpp>

namespace markvell {

// A page at 1200 dpi is some 400 MB even uncompressed: a larger file is no scanned sheet
// and is not read.
constexpr qint64 sheetImageFileLimit = qint64(512) << 20;

struct SheetImageLoad
{
    cv::Mat image;     // three 8-bit channels (grey and 16-bit files are converted)
    QString problem;   // why there is no image, when the file says so; may be empty then
    QByteArray sha256; // of the bytes read, in hex, when asked for
    QString notice;    // what a user should know of an image that was decoded all the same
    // Whether a problem is told alone, without the two fixed warnings of a file that gives
    // no picture ("corrupted", "too small"): so for HEIC/HEIF photos, whose reasons say all.
    bool problemAlone = false;
    // Set when image is a JPEG decoded at a reduced scale (atLeast): the picture decoded
    // whole, for a reader that needs every pixel (a photo's path).
    std::function<cv::Mat()> wholeImage;
};

// Reads the file whole and decodes it, unless it cannot be read (the system's reason),
// is no regular file, is larger than sheetImageFileLimit, is no JPEG, PNG or TIFF, is a
// JPEG or PNG whose end is missing, or says it is larger than a page at 1200 dpi (a TIFF:
// its first page, the one decoded).
// With hash, the SHA-256 of the bytes read comes along, so that the file is read once.
// With atLeast, a JPEG at least twice that large either way up is decoded at a half,
// a quarter or an eighth of its size, the least that stays that large, with wholeImage
// to decode it whole.
SheetImageLoad loadSheetImage(const QString& path, bool hash = false, cv::Size atLeast = cv::Size());

// The image alone; empty when the file is missing or cannot be decoded.
cv::Mat decodeSheetImage(const QString& path);

// The image encoded as a file with the given extension ("jpg", "png" ...); empty, with
// the reason, when it cannot be encoded.
QByteArray encodeSheetImage(const QString& suffix, const cv::Mat& image, QString* error = nullptr);

} // namespace markvell
