#pragma once

// The empty answer sheet as an image, for printing or as the paper of simulated scans.

#include "printing/SheetDrawing.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/core.hpp>

namespace markvell {

// The A4 page in pixels at dpi; at 200 dpi exactly the frame, 1653 x 2338.
cv::Size sheetPixelSize(double dpi);

// The empty sheet at dpi, 8-bit BGR on white paper, every element anti-aliased at its
// frame position scaled by dpi / 200.
cv::Mat renderBlankSheet(double dpi = SheetLayout::frameDpi, const SheetDrawing::BubblePrint& print = {},
                         const SheetDrawing::SheetHeading& heading = {});

} // namespace markvell
