#pragma once

// The printed sheet described once, as a list of simple shapes, so that the raster and
// the PDF back-ends draw the same thing. Coordinates are frame pixels in OpenCV's
// convention: an integer is the centre of a pixel, so pixel 200 spans 199.5 .. 200.5.

#include "vocabulary/SheetLayout.h"

#include <opencv2/core.hpp>

#include <string>
#include <variant>
#include <vector>

namespace markvell {

namespace SheetDrawing {

// A filled convex polygon.
struct Polygon
{
    std::vector<cv::Point2d> vertices;
};

// The outline of an axis-aligned rectangle whose stroke lies inside its outer edges.
struct RectOutline
{
    cv::Rect2d outer;
    double stroke;
};

// A circle line: the stroke is centred on the radius.
struct Ring
{
    cv::Point2d centre;
    double radius;
    double stroke;
};

struct Disc
{
    cv::Point2d centre;
    double radius;
};

// A straight pen stroke with round ends.
struct Stroke
{
    cv::Point2d from;
    cv::Point2d to;
    double width;
};

// A single word or number. The origin is the left end of the baseline (the ink bottom of
// flat capitals); the advance is the width the raster font gives the text, which the
// outline font is stretched to match. The text is UTF-8.
struct Text
{
    std::string text;
    cv::Point2d origin;
    double capHeight;
    double stroke;
    double advance;
};

using Shape = std::variant<Polygon, RectOutline, Ring, Disc, Stroke, Text>;

struct Item
{
    Shape shape;
    cv::Scalar colour; // blue, green, red
};

// The bubble rings as printed. The defaults are the sheet's; others exist only so that
// the benchmark can measure how the reading changes with the print.
struct BubblePrint
{
    double answerRadius = SheetLayout::bubbleRadius;
    double answerStroke = SheetLayout::bubbleStroke;
    double versionRadius = SheetLayout::versionBubbleRadius;
    double versionStroke = SheetLayout::versionBubbleStroke;
};

// What a teacher may print in the title band: the exam's name on the "Exam" line and
// its date on the "Date" line, in UTF-8: any character the sheet's font has, each no
// longer than its line.
struct SheetHeading
{
    std::string exam;
    std::string date;
};

// Everything printed on an empty answer sheet.
std::vector<Item> blankSheet(const BubblePrint& print = {}, const SheetHeading& heading = {});

// Why the heading cannot be printed, in words for the person who typed it; empty when it
// can. Any word may be printed that fits its line, measured in the printed font: the
// reader tells a blurred word from the orientation marker by its proportions.
std::string headingProblem(const SheetHeading& heading);

} // namespace SheetDrawing

} // namespace markvell
