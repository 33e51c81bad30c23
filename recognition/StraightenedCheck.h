#pragma once

// Whether a sheet straightened into the frame is the sheet in its place: the printed
// marker where the layout has it and the printed border along the reference rectangle.
// A scan passes; a photo that the scan's path warped from the wrong shape or turned the
// wrong way fails, and is then located by the photo's path.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

namespace markvell {

struct StraightenedCheck
{
    double markerScore = 0; // best normalised correlation with the printed triangle
    double borderShare = 0; // share of the reference rectangle along which the border is dark
    bool passed = false;
};

// Where the marker is looked for in the frame: its place, reach pixels larger every way.
cv::Rect markerWindow(int reach);
// The best correlation of the printed triangle in grey, the marker's window as the frame
// holds it (8-bit grey, markerWindow's size).
double markerCorrelation(const cv::Mat& grey);

// The normalised sheet (the frame's size, 8-bit, one or three channels); any other image
// fails.
StraightenedCheck checkStraightenedSheet(const cv::Mat& sheet,
                                         const StraightenedCheckParameters& parameters = straightenedCheckParameters);

} // namespace markvell
