#pragma once

// The annotated copy written beside each scan. Every copy carries a mark that says it
// is ours (a comment in a JPEG, a text chunk in a PNG), so that a file we did not write
// is never replaced: not a scan that happens to be named like a copy, not a link to a
// file elsewhere, not anything that is not a regular file.

#include <QByteArray>
#include <QString>

#include <opencv2/core.hpp>

namespace markvell {

// The text of the mark.
inline constexpr char annotatedCopyMark[] = "Markvell annotated copy";

// The encoded file with the mark added after its signature: a COM segment after a
// JPEG's SOI, a tEXt chunk after a PNG's IHDR. Any other data comes back as it is.
QByteArray withAnnotatedCopyMark(const QByteArray& encoded);

// True when the file's first bytes carry the mark.
bool hasAnnotatedCopyMark(const QString& path);

// Why path must not be replaced by an annotated copy, or empty when it may: nothing is
// there yet, or it is a regular file with the mark.
QString annotatedCopyRefusal(const QString& path);

// Encodes the image by the path's extension, marks it and replaces the file as a whole,
// unless annotatedCopyRefusal names a reason. False, with the reason, otherwise.
bool writeAnnotatedCopy(const QString& path, const cv::Mat& image, QString* error = nullptr);

} // namespace markvell
