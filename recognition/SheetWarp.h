#pragma once

// Maps the found outline onto the reference rectangle of the frame.

#include "vocabulary/FrameGeometry.h"

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

// Where each of the outline's first four vertices goes: every reference corner, in its
// order, claims the vertex nearest to it (ties to the lower index); a vertex claimed
// twice goes to the later corner, one never claimed to the origin. The outline must
// have at least four vertices.
FrameGeometry::Corners cornerTargets(const std::vector<cv::Point>& outline, const FrameGeometry::Corners& reference);

// Warps the sheet (already frame-sized) so that the outline's corners land on their
// targets; bilinear, black outside the scan.
void warpOntoReference(cv::Mat& sheet, const std::vector<cv::Point>& outline, const FrameGeometry::Corners& reference);

} // namespace markvell
