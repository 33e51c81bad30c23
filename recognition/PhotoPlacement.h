#pragma once

// The photo's path, for a picture the scan's path did not place: which sheet of the
// photo, straightened by its border, its page's bend and its light, and taken only when
// its marker, border and printed rings are where they belong; otherwise refused with
// what to do about it (the blur, the side of the sheet outside the photo).

#include "recognition/PhotoLocation.h"
#include "recognition/ReadWarning.h"

#include <QString>

#include <opencv2/core.hpp>

namespace markvell {

struct PhotoPlacement
{
    bool placed = false;
    cv::Mat sheet;           // straightened into the frame, its light evened out, when placed
    PhotoLocation location;  // what was found of the sheet asked for
    int sheets = 0;          // how many sheets the photo holds
    bool shapesLeft = false; // it may hold more than were looked for
    QString refusal;         // why it was not placed, to be followed by the photo's name
};

// Sheet index (from 0, in reading order) of photo (8-bit, three channels).
PhotoPlacement placePhotoSheet(const cv::Mat& photo, int index);

// The part of the sheet a point of the frame lies in: "upper left corner", "top edge",
// "middle", ... by thirds of the printed border.
QString sheetPartName(cv::Point2f framePoint);

} // namespace markvell
