#pragma once

// A sheet to read: a whole image file, or one page of a file that holds several, as
// office scanners and copiers deliver a stack (PDF, TIFF).

#include "recognition/SheetImageFile.h"

#include <QString>

#include <functional>

namespace markvell {

struct ScanItem
{
    QString path;
    int page = 0; // 1 for the first page; 0 when the file is one image

    bool isPage() const { return page > 0; }
};

// How a sheet is named in reports and corrections: the file's name ("first.png"), or
// for a page the file's name without its extension and the page ("stack p3").
QString scanItemName(const ScanItem& item);
// How it is named in warnings: the path, and for a page " p3" after it.
QString scanItemLabel(const ScanItem& item);

// Whether the file holds pages of its own (a PDF, a TIFF): otherwise a page of it is one
// of several sheets in one picture, the photo of two sheets side by side.
bool isPagedFile(const QString& path);
// Which sheet of its picture the item is, from 0: a whole image's first, page k of a
// picture its k-th; a page of a stack is a picture of its own.
int sheetOfPicture(const ScanItem& item);

// Decodes a sheet; hash asks for the SHA-256 of the file's bytes (a whole picture, or a
// sheet of one) or of the page's pixels (a page of a stack), so that a correction can
// tell it is still the same sheet.
using SheetLoader = std::function<SheetImageLoad(const ScanItem& item, bool hash)>;

// The loader of the image formats the reader itself decodes: a whole image, or a sheet
// of a picture of several, as loadSheetImage reads the picture; a page of a TIFF file as
// loadTiffPage decodes it. A page of a PDF (it needs a renderer) is not loaded, with the
// reason.
SheetImageLoad loadImageOrTiffPage(const ScanItem& item, bool hash);

// The number of pages of a TIFF file; 0 when it cannot be read as one.
int tiffPageCount(const QString& path);

// The SHA-256 in hex of an image's pixels, row by row: the same page decoded again
// gives the same hash.
QByteArray pixelSha256(const cv::Mat& image);

} // namespace markvell
