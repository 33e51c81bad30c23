#pragma once

// The scan's path from the decoded picture to the frame. The marker, searched on a grey
// copy at half the frame's resolution, tells which way up the sheet is; the border,
// searched on a grey copy of the frame's size turned, tells where it lies. The picture is then resampled once, the
// turn, the scale and the border's warp composed into one map, so that the frame is made
// from the scan's own pixels rather than from a resampling of a resampling.

#include "recognition/ReadStages.h"
#include "vocabulary/FrameGeometry.h"

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

struct ScanStraightening
{
    // The frame, in the picture's colours: the border warped onto the reference corners;
    // without a border, the picture turned upright and scaled to the frame.
    cv::Mat sheet;
    // The border's polygon as found, in frame pixels after the warp; fewer than four
    // vertices when no border was found.
    std::vector<cv::Point> outline;
    // Another shape of print as large as the border lies beside it: a second sheet.
    bool moreSheets = false;
    bool placed() const { return outline.size() >= 4; }
};

ScanStraightening straightenScan(const cv::Mat& decoded, const FrameGeometry::Corners& reference,
                                 StageClock* clock = nullptr);

} // namespace markvell
