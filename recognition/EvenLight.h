#pragma once

// A scanner's lamp lights the page evenly; a phone's photo has light falling off across
// the page and the shadow of the phone or an arm across it. Where the shadow falls, rings
// print darker and fills less dark than the readers' thresholds expect, and answers come
// out as close calls. The photo's straightened sheet is therefore evened out before it
// is read: every pixel divided by the brightness of the paper round it.

#include <opencv2/core.hpp>

namespace markvell {

// sheet: the straightened sheet (8-bit, three channels, the frame's size), evened out in
// place so that its paper is as light everywhere as where it is lightest.
void evenOutLight(cv::Mat& sheet);

} // namespace markvell
