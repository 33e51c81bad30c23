#pragma once

// Phone photos saved as HEIC or HEIF, the format many phones use by default, decoded
// with libheif (Debian libheif-dev) into the image the reader takes. The photo's own
// rotation and mirroring are applied, as a photo viewer shows it.

#include "recognition/SheetImageFile.h"

#include <QString>

namespace markvell {

// Whether path names such a file, by its extension (.heic, .heif).
bool isHeifPath(const QString& path);

// The primary image of the file as three 8-bit channels, or the reason there is none:
// the file cannot be read, is too large for a photo of a sheet, is damaged, or this
// program was built without libheif (the reason then says what to install).
SheetImageLoad loadHeifImage(const QString& path, bool hash);

} // namespace markvell
