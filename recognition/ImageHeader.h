#pragma once

// What a JPEG, PNG or TIFF file says about itself before it is decoded: its size in
// pixels, and whether its end is there. Decoding a torn file shows a torn page, and
// decoding a huge one takes gigabytes, so both are looked at first.

#include <QByteArray>
#include <QString>

#include <opencv2/core.hpp>

#include <optional>

namespace markvell {

enum class ImageFormat { Jpeg, Png, Tiff, Other };

ImageFormat imageFormatOf(const QByteArray& bytes);

// Width and height from a JPEG's frame header, a PNG's IHDR or a TIFF's first page
// directory (tiffPageSize); none for other data or when the header cannot be found.
std::optional<cv::Size> imageSizeFromHeader(const QByteArray& bytes);

// False when a JPEG lacks its end-of-image marker after its image data, or a PNG its
// IEND chunk (whatever follows them, padding or a trailer, is allowed); true for other
// data (a TIFF's end is nowhere in particular).
bool imageEndIsPresent(const QByteArray& bytes);

// The largest picture a sheet can be: a page at 1200 dpi, either way up (A4 and US
// Letter, with a little room).
constexpr int largestPageLongerSide = 14200;
constexpr int largestPageShorterSide = 10400;
bool isLargerThanAPage(const cv::Size& size);

// What the reader says of a picture isLargerThanAPage refuses.
QString largerThanAPageProblem(const cv::Size& size);

} // namespace markvell
