#pragma once

// The handwriting of one code box, found as a person finds it: the guide print dropped
// (it prints in a blue that the blue channel does not see, and a grey scan shows it
// faint), then every stroke that lies mostly in the box, with whatever of it reaches
// past the frame or towards the neighbouring boxes.

#include "recognition/ReaderParameters.h"

#include <opencv2/core.hpp>

namespace markvell {

struct CodeDigitInk
{
    cv::Mat1b ink; // 255 on the box's strokes, 0 elsewhere
    cv::Rect area; // where ink lies in the frame
    bool empty = true;
    // Two digits side by side, or a digit scribbled over: no one digit to classify.
    bool crowded = false;
};

// Darkness under the paper (the image's median) in the channel that does not see the
// guide print: the blue of a blue-green-red image, the grey of a grey one. 8-bit.
cv::Mat1b guidelessDarkness(const cv::Mat& image);

// sheet: the normalised frame, 8-bit, one or three channels (blue first).
CodeDigitInk findCodeDigit(const cv::Mat& sheet, int box,
                           const CodeDigitInkParameters& parameters = codeDigitInkParameters);

} // namespace markvell
