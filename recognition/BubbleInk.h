#pragma once

// A second opinion on every bubble that owes nothing to the bubble template: how much
// darker than the paper the middle of each printed ring is. It is measured on the
// straightened sheet before any reader draws on it, and judged against the sheet's own
// filled and empty bubbles, so that paper tone, ink and scanner contrast cancel out.

#include "recognition/AnswerReader.h"

#include <QVector>

#include <opencv2/core.hpp>

#include <array>

namespace markvell {

struct BubbleInk
{
    bool measured = false;
    // Grey levels under the local paper of the mean inside each ring's middle: about 0
    // for an empty bubble, the ink's contrast for a filled one.
    std::array<float, 5> version{};
    QVector<std::array<float, 5>> answers; // question q at index q - 1
    float printContrast = 0;               // the printed orientation marker's darkness
};

// Measures every bubble of the normalised sheet (the frame's size, 8-bit, one or three
// channels); any other image gives an unmeasured result.
BubbleInk measureBubbleInk(const cv::Mat& sheet);

// Where a sheet's empty and filled bubbles lie on the darkness scale: the median of the
// bubbles the detector left empty, and of those it read as the one answer of a question.
// A sheet with fewer than three such answers takes half the print's contrast as filled.
struct InkScale
{
    float empty = 0;
    float filled = 0;
    // 0 at the empty bubbles' darkness, 1 at the filled ones' (at least 20 grey levels on).
    float relative(float darkness) const;
};
InkScale inkScale(const BubbleInk& ink, const QVector<AnswerRow>& rows);

} // namespace markvell
