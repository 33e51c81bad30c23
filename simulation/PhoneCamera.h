#pragma once

// Turns a sheet image into what a phone's camera makes of it when a teacher photographs
// the sheet lying on a desk: a pinhole camera at a phone's focal length above the page,
// turned and tilted, the page bent, on a background, under uneven light, out of focus or
// shaken, with sensor noise and the phone's JPEG. Each effect is an option of its own;
// the same options always give the same photo.

#include <opencv2/core.hpp>

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace markvell {

enum class Desk { DarkWood, LightDesk, WhiteTable, Clutter };

// "dark wood", "light desk", "white table", "clutter".
QString deskName(Desk desk);

struct PhotoOptions
{
    int width = 4000; // the frame: 4000 x 3000 is 12 MP, 2000 x 1500 is 3 MP
    int height = 3000;
    // The lens: focal length over the frame's width (a phone's main camera, some 26 mm
    // equivalent, is about 0.75).
    double focalOverWidth = 0.75;
    double rollDegrees = 0; // the page turned in the picture's plane, counter-clockwise
    double tiltDegrees = 0; // the camera's axis away from straight down onto the page
    double tiltAzimuth = 0; // degrees: the direction the camera leans
    double fill = 0.8;      // share of the frame's height (or width) the page's long side spans when level
    double offsetX = 0;     // the page's centre off the frame's, as a share of the frame
    double offsetY = 0;
    double curlMm = 0;            // the page bent: the middle raised by this much across its width
    bool curlAlongLength = false; // bent along the page's length instead (from top to bottom)
    Desk desk = Desk::DarkWood;
    bool thumb = false;       // a thumb on the margin, holding the page down
    double lightGradient = 0; // 0..1: the light falls off by this share across the frame
    bool shadowBand = false;  // a band of shadow across the page (the phone, an arm)
    double warmCast = 0;      // 0..1: incandescent light, blue and green dimmed
    double exposure = 1;      // 0.6 dim .. 1.1 bright
    double defocus = 0;       // Gaussian sigma, pixels of the frame
    double motionBlur = 0;    // length of the shake, pixels of the frame
    double noise = 0;         // sensor noise sigma in grey levels
    // 0..1: a flash's glare, a soft-edged spot of light on the page some 10 to 25 % of
    // its width across, placed by the seed; 1 blows the spot out to white.
    double glare = 0;
    int jpegQuality = 0; // 0: no JPEG round trip; else 1..100
    quint32 seed = 1;    // the desk's texture, the clutter, the thumb and the noise
};

// The photo of sheet, a page image (8-bit, one or three channels, the page's full A4) at
// sheetDpi: three channels, width x height.
cv::Mat simulatePhoto(const cv::Mat& sheet, double sheetDpi, const PhotoOptions& options);

// One photo of several pages lying on the desk, sheets[k] placed by pages[k]: its roll,
// fill, offset and bend. The first options are the camera and the room: the frame, the
// lens and tilt (shared by every page), the desk, the light and glare (the glare on the
// first page), the blur, noise and JPEG. Later pages are laid over earlier ones. One page
// gives simulatePhoto's photo.
cv::Mat simulatePhotoOfPages(const std::vector<cv::Mat>& sheets, double sheetDpi,
                             const std::vector<PhotoOptions>& pages);

// Where the page's corners land in the photo, top left, top right, bottom right, bottom
// left of the page as printed (before the page is bent): what a test compares a found
// border with.
std::array<cv::Point2f, 4> photoPageCorners(const PhotoOptions& options);

// Where a point of the page, in millimetres from its top left corner as printed, lands
// in the photo, the bend included: what a test compares a straightened sheet with.
cv::Point2f photoPointOfPage(const PhotoOptions& options, cv::Point2d pageMm);

// A photo as teachers take them: 12 MP or 3 MP, any roll, a tilt up to 25 degrees, the
// page over 50 to 95 % of the frame, any of the desks, sometimes a thumb, light falling
// off, a shadow band or a warm cast, a little defocus or shake, JPEG 85 to 95, the page
// bent by up to 12 mm, across its width or along its length.
PhotoOptions realisticPhotoOptions(quint32 seed);

// The photos a reader finds hard: realistic ones with heavy shake (8 to 30 px of a 12 MP
// frame) or heavy defocus (sigma 3 to 10 px), or both, some in a dark room with more
// noise, some with a flash's glare.
PhotoOptions hardPhotoOptions(quint32 seed);

// Dark and noisy but sharp: a shadow band, exposure about 0.55, noise 8 to 12, a shake
// of 2 px at most. A photo that must not be taken for a blurred one.
PhotoOptions noisyDarkSharpPhotoOptions(quint32 seed);

// The sides of the page as printed.
enum class PageSide { Top, Right, Bottom, Left };

// "top", "right", "bottom", "left".
QString pageSideName(PageSide side);

// The sides of the page as printed whose border lies partly outside the frame, in the
// order of PageSide. A side cut off takes the ends of its neighbours' borders with it:
// a stretch of up to 30 mm at the end of a side, where the side it meets lies wholly
// outside, goes with that side. So a side cut off is that side, a corner cut off its two sides.
std::vector<PageSide> cutSidesOf(const PhotoOptions& options);

// The photo's own edges (as PageSide: the picture's top, right, bottom, left) that the
// page's printed border runs past.
std::vector<PageSide> photoEdgesCrossed(const PhotoOptions& options);

// "top", "upper right corner", ...: one side, or a corner for two neighbouring sides;
// the sides joined by "and" otherwise; empty for none.
QString cutName(const std::vector<PageSide>& sides);

// A realistic photo, moved and perhaps enlarged so that one side or one corner of the
// page's printed border lies outside the frame, by 4 to 20 mm measured on the page at
// the side's middle or along the corner's diagonal, and nothing else does: for a side
// the page within 5 degrees of a quarter turn, for a corner turned 15 to 40 degrees off
// one, so that the frame's edge crosses the corner. Consecutive seeds go
// round top, upper right corner, right, lower right corner, bottom, lower left corner,
// left, upper left corner.
PhotoOptions cutPhotoOptions(quint32 seed);

// Two pages side by side in one 12 MP landscape frame (simulatePhotoOfPages): each over
// 70 to 85 % of the frame's height, a little turned, wholly in the frame, apart. The
// camera's settings (frame, lens, tilt, room, blur, noise, JPEG) are those of the first;
// the second's are the same.
std::vector<PhotoOptions> twoSheetPhotoOptions(quint32 seed);

} // namespace markvell
