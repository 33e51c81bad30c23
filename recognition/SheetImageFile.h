#pragma once

// Sheet images on disk: decoded in colour from a path in any script, and written so
// that a failed write never leaves half a file behind.

#include <QByteArray>
#include <QString>

#include <opencv2/core.hpp>

namespace markvell {

// The image in three 8-bit channels (grey and 16-bit files are converted); empty when
// the file is missing or cannot be decoded.
cv::Mat decodeSheetImage(const QString& path);

// The image encoded as a file with the given extension ("jpg", "png" ...); empty, with
// the reason, when it cannot be encoded.
QByteArray encodeSheetImage(const QString& suffix, const cv::Mat& image, QString* error = nullptr);

// Encodes by the path's extension and replaces the file atomically. False, with the
// reason, when the image cannot be encoded or the file cannot be written.
bool writeSheetImage(const QString& path, const cv::Mat& image, QString* error = nullptr);

} // namespace markvell
