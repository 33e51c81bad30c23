#pragma once

// The annotated copy written beside each scan. Every copy carries a mark that says it
// is ours (a comment in a JPEG, a text chunk in a PNG), so that a file we did not write
// is never replaced: not a scan that happens to be named like a copy, not a link to a
// file elsewhere, not anything that is not a regular file.

#include <QByteArray>
#include <QString>

#include <opencv2/core.hpp>

#include <memory>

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

// A copy encoded ahead of its sheet being taken in, for a batch that reads on other
// threads and takes each sheet in on one: a temporary file beside where the copy goes,
// hidden and ending in ".part", so that no folder's scans ever include it. The copy
// reaches its place only when its sheet is taken in; a sheet let go leaves no file,
// since the last handle of a copy neither taken nor discarded removes it.
class PreparedCopy
{
public:
    bool isEmpty() const { return !file || file->isEmpty(); }
    QString temporaryPath() const { return file ? *file : QString(); }

private:
    friend PreparedCopy prepareAnnotatedCopy(const QString& path, const cv::Mat& image, QString* error);
    friend bool takeAnnotatedCopy(PreparedCopy& copy, const QString& path, QString* error);
    friend void discardAnnotatedCopy(PreparedCopy& copy);
    std::shared_ptr<QString> file; // shared by the copies of one sheet; empty once taken
};

// Encodes and marks the copy for path into its temporary file. Empty, with the reason,
// when annotatedCopyRefusal refuses path or the file could not be written.
PreparedCopy prepareAnnotatedCopy(const QString& path, const cv::Mat& image, QString* error = nullptr);
// Puts the prepared copy in its place at path, with the same refusals as
// writeAnnotatedCopy, asked again now: a file may have come there since it was encoded.
// The rename replaces whatever copy of ours is there at once, and follows no link.
// False, with the reason, when the copy is not there; its temporary file is gone either way.
bool takeAnnotatedCopy(PreparedCopy& copy, const QString& path, QString* error = nullptr);
// Removes the temporary file of a copy whose sheet is not taken in.
void discardAnnotatedCopy(PreparedCopy& copy);

} // namespace markvell
