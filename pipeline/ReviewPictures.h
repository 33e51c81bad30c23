#pragma once

// The pictures the review shows of a sheet: the version box, the code boxes with the
// name written below them, and each doubtful answer row, cut from the straightened sheet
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

// The pictures of a read sheet cut from straightened (the frame, unmarked), with a row
// for every answer the review may list at sensitivities; for a sheet that was not read,
// decoded made small. Empty when there is nothing to cut from.
ReviewPictures cutReviewPictures(const GradedSheet& sheet, const cv::Mat& straightened, const cv::Mat& decoded,
                                 const Sensitivities& sensitivities);

} // namespace markvell
