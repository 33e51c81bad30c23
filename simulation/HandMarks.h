#pragma once

// The marks a student's hand makes: strokes, filled bubbles, bubbles filled halfway and
// the smudge an eraser leaves. All positions and sizes are in frame pixels; the patch
// maps them onto the sheet. Each draws coverage only; applyInk puts the ink down.

#include "simulation/InkPatch.h"

#include <opencv2/core.hpp>

namespace markvell {

class SeededRandom;

// A stroke from one point to another, bowed sideways by bend (frame px at the middle,
// signed), width frame px, slightly uneven along its length.
struct HandStroke
{
    cv::Point2d from;
    cv::Point2d to;
    double width = 4.0;
    double bend = 0.0;
};

// The frame rectangle a stroke may touch.
cv::Rect2d strokeBounds(const HandStroke& stroke);
void drawHandStroke(InkPatch& patch, const HandStroke& stroke, SeededRandom& random);

// A bubble filled as a student fills it: an irregular disc of radius about radius
// around centre, scribbled in back and forth; sometimes the pen runs out past the edge.
void drawFilledDisc(InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random);

// Only one side of the disc filled: coveredFraction of its width, measured across the
// disc in a random direction.
void drawPartlyFilledDisc(InkPatch& patch, const cv::Point2d& centre, double radius, double coveredFraction,
                          SeededRandom& random);

// What rubbing out a filled disc leaves: uneven faint patches over and a little beyond
// the disc. Coverage peaks at 255; the ink's opacity sets how dark the smudge is.
void drawEraserSmudge(InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random);

// The frame rectangle around a disc mark, with room for overshoot.
cv::Rect2d discBounds(const cv::Point2d& centre, double radius);

} // namespace markvell
