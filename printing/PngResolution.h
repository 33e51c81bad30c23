#pragma once

// Records the resolution in a PNG file (its pHYs chunk), so that viewers and printers
// size the image right: a sheet rendered at 300 dpi then prints at actual size.

#include <QByteArray>

namespace markvell {

// The PNG with a pHYs chunk for dpi inserted after its header chunk; anything that is
// not a PNG with a leading header chunk is returned unchanged.
QByteArray pngWithResolution(const QByteArray& png, double dpi);

} // namespace markvell
