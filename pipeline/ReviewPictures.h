#pragma once

// The pictures the review shows of a sheet: the version box, the code boxes with the
// name written below them (the guide print faded, so that the digits stand out), and
// each doubtful answer row, cut from the straightened sheet
// before the readers drew on it; for a scan that could not be read, the scan itself,
// small. Kept as JPEG, a few tens of kilobytes a sheet, so that a batch of hundreds
// stays small in memory and on disk.

#include "recognition/ReaderParameters.h"

#include <QByteArray>
#include <QMap>

#include <opencv2/core.hpp>

namespace markvell {

struct GradedSheet;

struct ReviewPictures
{
    QByteArray version, code, scan;
    QMap<int, QByteArray> rows; // question -> its row

    bool isEmpty() const { return version.isEmpty() && code.isEmpty() && scan.isEmpty() && rows.isEmpty(); }
};

// A picture of the code boxes with their guide print faded: every pixel the blue channel
// shows as paper (the guide prints in a blue that channel does not see) is brought most
// of the way to white, while the strokes of a pen or pencil, blue ink too, and their
// edges stay as scanned. picture: 8-bit, three channels (blue first) or grey, where the
// guide is faint already and fades the same way.
cv::Mat fadeGuidePrint(const cv::Mat& picture);

// The pictures of sheet from its reading's picture: for a read sheet, the frame as
// straightened (no marks drawn yet), cut with a row for every answer the review may list
// at sensitivities; for a sheet that was not read, what was decoded, made small. Empty
// when there is nothing to cut from.
ReviewPictures cutReviewPictures(const GradedSheet& sheet, const cv::Mat& picture, const Sensitivities& sensitivities);

} // namespace markvell
