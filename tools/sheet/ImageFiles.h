#pragma once

// Image files of markvell-sheet, read and written whole in memory so that a failed
// write never leaves half an image behind (QSaveFile).

#include <opencv2/core.hpp>

#include <QString>

namespace markvell {

// Reads any image OpenCV decodes, as 8-bit BGR.
bool readImageFile(const QString& path, cv::Mat* image, QString* error);

bool isJpegPath(const QString& path);

// Encodes by the file's suffix (.png, .jpg, .jpeg, .bmp, .tif ...); jpegQuality applies to JPEG.
bool writeImageFile(const QString& path, const cv::Mat& image, int jpegQuality, QString* error);

// Copies a small file through QSaveFile.
bool copyFileSafely(const QString& from, const QString& to, QString* error);

// The truth file beside an image goes along with what was made of it, when it has one.
bool carryTruthFile(const QString& in, const QString& out, QString* error);

} // namespace markvell
