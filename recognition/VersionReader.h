#pragma once

// The version box: five bubbles A..E side by side; exactly one accepted filled bubble
// names the sheet's version, anything else reads "Z".

#include "recognition/BubbleDetector.h"

#include <QString>
#include <QVector>

#include <opencv2/core.hpp>

#include <array>

namespace markvell {

// Versions A..E the user accepts; a sheet of another version reads "Z".
using VersionFilter = std::array<bool, 5>;
inline constexpr VersionFilter allVersions = {true, true, true, true, true};

// The version box between two corners of the frame, rounded to whole pixels.
cv::Rect versionBox(const cv::Point2f& topLeft, const cv::Point2f& bottomRight);

// The version the marks found in the box name: exactly one mark within 14 px of a
// bubble's window position (18, 68, 118, 168, 218) whose version is accepted.
QString versionFromMarks(const QVector<cv::Point>& marks, const VersionFilter& accepted);

struct VersionReading
{
    QString version;     // "A".."E", or "Z"
    BubbleSearch search; // the marks behind it, in box coordinates
};

// Searches the box of the sheet with the prepared bubble template.
VersionReading readVersionBox(const cv::Mat& sheet, const cv::Rect& box, const cv::Mat& binaryTemplate,
                              float sensitivity, const VersionFilter& accepted);

} // namespace markvell
