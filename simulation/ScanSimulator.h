#pragma once

// Turns a sheet image into what a scanner or copier makes of it: another resolution,
// the page fed turned or slightly askew, grey paper, softness, noise and JPEG
// artefacts, optionally a dark lid around the page. Each effect is an option of its
// own, so that a test can switch on exactly the one it is about; the same options
// always give the same image.

#include <opencv2/core.hpp>

#include <QtGlobal>

namespace markvell {

struct ScanOptions
{
    double dpi = 200;           // resolution of the scan
    double rotationDegrees = 0; // page askew on the glass; positive turns the content counter-clockwise
    double perspective = 0;     // largest corner shift as a fraction of the page side, e.g. 0.005
    int quarterTurns = 0;       // 0..3: the page fed turned; the content is turned counter-clockwise
                                // by 90 degrees per turn (1: the top of the page ends up on the left)
    int paperTone = 255;        // grey level white paper comes out at, e.g. 235
    int inkTone = 0;            // grey level black ink comes out at, e.g. 25
    double blur = 0;            // Gaussian sigma in pixels of the 200-dpi frame
    double noise = 0;           // Gaussian noise sigma in grey levels
    int jpegQuality = 0;        // 0: no JPEG round trip; else 1..100
    int lidGrey = -1;           // -1: none; else a scanner lid of this grey around the page
    int lidMargin = 60;         // px of lid on each side of the page, at the scan dpi
    quint32 seed = 1;           // drives the page's skew direction, the corner shifts and the noise
};

// The scan of sheet, a page image (8-bit, one or three channels) at sheetDpi. The result
// has three channels. Without a lid it is the page's size at the scan dpi (sides swapped
// for odd quarter turns), and what a skewed page uncovers is paper-coloured; with a lid the page
// sits in the middle of a canvas lidMargin larger on every side, filled with lidGrey.
cv::Mat simulateScan(const cv::Mat& sheet, double sheetDpi, const ScanOptions& options);

// Plausible settings of an office scanner for an ordinary sheet: 150 to 300 dpi, askew
// by up to 2 degrees, a little perspective, grey paper, mild blur and noise, JPEG 60 to
// 95, fed in any of the four orientations.
ScanOptions realisticScanOptions(quint32 seed);

// A worse scanner and a careless hand at the feeder: more skew and perspective, darker
// paper, lighter ink, more blur and noise, JPEG 50, sometimes a light lid around the page.
ScanOptions hardScanOptions(quint32 seed);

} // namespace markvell
