#pragma once

// The pages of a TIFF stack, as a scanner or copier delivers it. The directory chain is
// walked once a file and each page's directory offset kept, so that a page is decoded
// without walking the pages before it; each page's size is checked from its directory
// before it is decoded.

#include "recognition/SheetImageFile.h"

#include <QString>

namespace markvell {

// The number of pages of a TIFF file; 0 when it cannot be read as one.
int countTiffPages(const QString& path);

// Decodes page (1 for the first) of a TIFF file; hash asks for the SHA-256 of the
// page's pixels. Safe on several threads at once.
SheetImageLoad loadTiffPage(const QString& path, int page, bool hash);

} // namespace markvell
