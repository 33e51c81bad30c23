#pragma once

// Whether a photo's registration holds everywhere on the sheet: its answer rows' rings
// and its version row looked for where the straightened sheet should hold them. A corner outside the photo, a fold, a
// bend measured wrong or a hand over the page leaves some of them off their places, and the sheet is not graded from
// them.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

struct RingCheck
{
    // The frame points of the rows found off their places, and of those not found.
    std::vector<cv::Point2f> misplaced, missing;
    double worst = 0; // px of the frame: the farthest any row was found off its place
    int places = 0;   // rows looked for

    // No row off its place, and few not found: a row a student blacked out or covered
    // with tape shows no rings, on a sheet whose others are all in place.
    bool passed(const RingCheckParameters& parameters = ringCheckParameters) const
    {
        return places > 0 && misplaced.empty() && int(missing.size()) <= parameters.missingAllowed;
    }
    // The rows off or not found.
    std::vector<cv::Point2f> off() const
    {
        std::vector<cv::Point2f> all = misplaced;
        all.insert(all.end(), missing.begin(), missing.end());
        return all;
    }
};

// The check on a straightened sheet (the frame's size, 8-bit, one or three channels).
RingCheck checkPrintedRings(const cv::Mat& sheet, const RingCheckParameters& parameters = ringCheckParameters);

} // namespace markvell
