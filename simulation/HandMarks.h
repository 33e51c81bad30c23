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

// How the edge of a fill runs. Ordinary: close to a circle, now and then the pen runs
// out past it. Wandering: the edge strays in and out across the ring band. Short: the
// fill stops inside the ring, never past it. Notched: an ordinary fill with a bite out
// of its edge, where the hand turned back early. Brimming: a careful, round fill that
// covers the whole ring, its edge on the ring's outer edge or up to 1 px past it.
enum class FillEdge { Ordinary, Wandering, Short, Notched, Brimming };

// How much more a wandering edge strays than an ordinary one: its low waves reach about
// 1.5 px either way instead of 0.6.
constexpr double wanderingEdgeWobble = 2.5;

// A bubble filled as a student fills it: an irregular disc of radius about radius
// around centre, scribbled in back and forth.
void drawFilledDisc(InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random,
                    FillEdge edge = FillEdge::Ordinary);

// The share of a disc's width that, filled from one side, covers areaShare of its area.
double widthShareForArea(double areaShare);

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
