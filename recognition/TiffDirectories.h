#pragma once

// What a TIFF file says about its pages before any is decoded: where each page's
// directory lies and how large the page says it is. A page is found by its directory's
// offset, so a stack is walked once, not once a page; and a page's size is known
// before the decoder is asked for memory. Classic TIFF and BigTIFF, either byte order.

#include <QtGlobal>

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

namespace markvell {

// The bytes of a TIFF file, or of its first part; nothing is read beyond size.
struct TiffBytes
{
    const uchar* data = nullptr;
    qint64 size = 0;
};

// True for the signature of a classic TIFF or a BigTIFF, in either byte order.
bool hasTiffSignature(TiffBytes bytes);

// The offsets of the pages' directories, in page order. The walk stops at a directory
// that lies outside the file or is cut short, at one seen before (a loop) and after
// maxPages; what was found before that is kept. Empty when there is no first directory.
std::vector<qint64> tiffDirectoryOffsets(TiffBytes bytes, int maxPages);

// The size a page's directory gives (its width and length), grown to its tile's size
// when its tiles are larger, since the decoder holds a whole tile; none when the
// directory is damaged or names no width or length.
std::optional<cv::Size> tiffPageSize(TiffBytes bytes, qint64 directory);

// Makes the page whose directory lies at directory the file's first, by rewriting the
// header's first offset in place; false when the directory cannot be walked. A decoder
// of the first page then decodes it (the pages after it are never looked at).
bool makeTiffPageFirst(uchar* data, qint64 size, qint64 directory);

} // namespace markvell
