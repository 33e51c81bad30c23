#pragma once

// The sheets of the files a scanner or copier delivers: one image (JPEG, PNG), or a
// stack of pages in one file (PDF, rendered with Poppler; TIFF, decoded with OpenCV),
// each page a sheet.

#include "recognition/ScanItem.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

// PDF pages are rendered at this resolution, a good scanner's; a page larger than A4 at
// less, so that it has no more pixels than an A4 page at this resolution.
constexpr int pdfPageDpi = 300;

struct ScannerFile
{
    QVector<ScanItem> sheets; // in page order; empty when the file gives none
    QString problem;          // why it gives none, for a warning that names the file
};

// What a file holds, by its extension: .jpg, .jpeg, .png, .heic and .heif are one sheet;
// .tif, .tiff and .pdf one sheet a page. Only what counting the pages needs is read.
ScannerFile listScannerFile(const QString& path);

// Decodes one sheet of such a file: a PDF page rendered here, anything else as
// loadImageOrTiffPage decodes it. Safe on several threads at once. A page not shaped
// like a sheet is drawn all the same, with a notice that says so.
SheetImageLoad loadScannerSheet(const ScanItem& item, bool hash);

// The extensions listScannerFile takes, for a file dialog's filter.
QStringList scannerFilePatterns();

} // namespace markvell
