#pragma once

// Digits written free-hand, as students write them when they ignore the guide dots:
// each student with a slant, a size and a way of writing every digit of their own.
// Positions are frame pixels, like the other hand marks; drawing is coverage only.

#include "simulation/InkPatch.h"

#include <opencv2/core.hpp>

#include <QtGlobal>

#include <array>

namespace markvell {

class SeededRandom;

// How many ways of writing each digit 0..9 the simulated students know.
inline constexpr std::array<int, 10> digitStyleCounts = {4, 3, 3, 2, 2, 3, 2, 3, 2, 2};

// How one student writes digits: slant, size, stroke width and a style for each digit.
struct DigitHand
{
    double slantDegrees = 0;         // the lean of upright strokes, -10 (left) .. +25 (right)
    double height = 0.85;            // share of the box's height a digit takes, 0.6 .. 1.22
    double aspect = 0.65;            // a digit's width over its height
    double strokeWidth = 3.5;        // frame px, 2 .. 6
    cv::Point2d offset;              // where the hand puts a digit's centre, from the box's centre (frame px)
    double rotationDegrees = 0;      // the whole digit turned a little
    double pressureVariation = 0.15; // how unevenly the pen presses along a stroke, 0 .. 0.35
    double jitter = 0.03;            // how far each written point strays, share of the digit's height
    double strayOut = 0.1;           // chance that a digit leans out of its box toward the gap
    std::array<int, 10> style{};     // for each digit, which way of writing it (below digitStyleCounts)
};

DigitHand randomDigitHand(SeededRandom& random);

// Draws digit (0..9) as this hand writes it into the box (frame px), coverage only, like
// the other hand marks. The ink stays within 14 px of the box's sides and 15 px of its
// top and bottom: past the box edge into the gap, never into a neighbour's box.
void drawFreeDigit(InkPatch& patch, const cv::Rect2d& box, int digit, const DigitHand& hand, SeededRandom& random);

// A digit written, scribbled over, and digit written again above it in the same box.
void drawCrossedOutDigit(InkPatch& patch, const cv::Rect2d& box, int digit, const DigitHand& hand,
                         SeededRandom& random);

// One free-form digit, dark ink on white paper, for a classifier's training data: 8-bit
// grey, the box of 60 x 90 frame px drawn at scale image px per frame px with a margin of
// 20 frame px round it, no guide print. The same digit and seed always give the same image.
cv::Mat1b freeDigitImage(int digit, quint32 seed, double scale = 1.0);

// Where freeDigitImage puts the box, in image px.
cv::Rect freeDigitImageBox(double scale = 1.0);

} // namespace markvell
