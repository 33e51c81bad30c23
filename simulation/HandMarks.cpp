#include "simulation/HandMarks.h"

#include "simulation/SeededRandom.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

constexpr double pi = 3.141592653589793;
constexpr int fullCoverage = 255;

cv::Point2d unitVector(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

int patchLength(const InkPatch& patch, double frameLength)
{
    return std::max(1, static_cast<int>(std::lround(frameLength * patch.scale * (1 << patchShift))));
}

int patchThickness(const InkPatch& patch, double frameWidth)
{
    return std::max(1, static_cast<int>(std::lround(frameWidth * patch.scale)));
}

void fillOutline(cv::Mat1b& target, const InkPatch& patch, const std::vector<cv::Point2d>& outline)
{
    std::vector<cv::Point> points;
    points.reserve(outline.size());
    for (const cv::Point2d& p : outline)
        points.push_back(toPatchPoint(patch, p));
    const std::vector<std::vector<cv::Point>> polygons{points};
    cv::fillPoly(target, polygons, cv::Scalar(fullCoverage), cv::LINE_AA, patchShift);
}

// Where two marks overlap, the ink of both is there.
void addCoverage(cv::Mat1b& coverage, const cv::Mat1b& more)
{
    cv::Mat target = coverage;
    cv::max(cv::Mat(coverage), cv::Mat(more), target);
}

// A disc whose radius wanders by a pixel or so around its outline, as no hand draws a circle.
// wobble scales how far the outline strays from the circle (1: a careful hand).
std::vector<cv::Point2d> wobblyOutline(const cv::Point2d& centre, double radius, SeededRandom& random,
                                       double wobble = 1.0)
{
    const double amplitude[3] = {wobble * random.uniform(0.0, 0.6), wobble * random.uniform(0.0, 0.6),
                                 wobble * random.uniform(0.0, 0.35)};
    const double phase[3] = {random.uniform(0.0, 2 * pi), random.uniform(0.0, 2 * pi), random.uniform(0.0, 2 * pi)};
    constexpr int corners = 64;
    std::vector<cv::Point2d> outline;
    outline.reserve(corners);
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * pi * i / corners;
        double r = radius;
        for (int h = 0; h < 3; ++h)
            r += amplitude[h] * std::cos((h + 1) * angle + phase[h]);
        outline.push_back(centre + r * unitVector(angle));
    }
    return outline;
}

// Back-and-forth lines at the hand's angle across a square of half side reach; where
// two passes leave a sliver between them, the paper shows through.
cv::Mat1b scribble(const InkPatch& patch, const cv::Point2d& centre, double reach, SeededRandom& random)
{
    cv::Mat1b lines = cv::Mat1b::zeros(patch.coverage.size());
    const double angle = random.normal(-0.35, 0.35); // a right hand strokes up to the right
    const cv::Point2d along = unitVector(angle);
    const cv::Point2d across(-along.y, along.x);
    const double spacing = random.uniform(1.9, 2.5);
    for (double offset = -reach; offset <= reach; offset += spacing + random.normal(0.0, 0.35)) {
        const cv::Point2d middle = centre + across * offset;
        const cv::Point2d shift = along * random.normal(0.0, 1.0);
        const double width = random.uniform(2.4, 3.4);
        cv::line(lines, toPatchPoint(patch, middle - along * reach + shift),
                 toPatchPoint(patch, middle + along * reach + shift), cv::Scalar(fullCoverage),
                 patchThickness(patch, width), cv::LINE_AA, patchShift);
    }
    return lines;
}

// Where the pen leaves the disc: a short tail past the edge.
void drawOvershoot(InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random)
{
    const cv::Point2d direction = unitVector(random.uniform(0.0, 2 * pi));
    HandStroke tail;
    tail.from = centre + direction * (radius - 3.0);
    tail.to = centre + direction * (radius + random.uniform(2.0, 5.0));
    tail.width = random.uniform(1.8, 2.8);
    drawHandStroke(patch, tail, random);
}

// Clears a bite 30 to 70 degrees wide out of the disc's edge, reaching in to 9 to 10.5
// px from the centre: 2 to 5 px deep in an ordinary fill.
void cutNotch(cv::Mat1b& inked, const InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random)
{
    const double start = random.uniform(0.0, 2 * pi);
    const double width = random.uniform(30.0, 70.0) * pi / 180.0;
    const double inner = random.uniform(9.0, 10.5);
    constexpr int steps = 12;
    std::vector<cv::Point2d> bite;
    for (int i = 0; i <= steps; ++i)
        bite.push_back(centre + inner * unitVector(start + width * i / steps));
    for (int i = steps; i >= 0; --i)
        bite.push_back(centre + (radius + 4.0) * unitVector(start + width * i / steps));
    cv::Mat1b cut = cv::Mat1b::zeros(inked.size());
    fillOutline(cut, patch, bite);
    cv::subtract(inked, cut, inked);
}

cv::Mat1b discScribble(InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random,
                       double wobble = 1.0)
{
    cv::Mat1b disc = cv::Mat1b::zeros(patch.coverage.size());
    fillOutline(disc, patch, wobblyOutline(centre, radius, random, wobble));
    const cv::Mat1b lines = scribble(patch, centre, radius + 2.0, random);
    cv::Mat1b inked;
    cv::multiply(disc, lines, inked, 1.0 / fullCoverage);
    return inked;
}

// Smooth random field in 0..1 with streaks of the given frame-pixel lengths along x and y.
cv::Mat1f streakyField(cv::Size size, double scale, double lengthX, double lengthY, SeededRandom& random)
{
    cv::Mat1f field(size);
    for (int y = 0; y < size.height; ++y) {
        float* row = field.ptr<float>(y);
        for (int x = 0; x < size.width; ++x)
            row[x] = static_cast<float>(random.uniform());
    }
    cv::GaussianBlur(field, field, cv::Size(), lengthX * scale, lengthY * scale, cv::BORDER_REFLECT);
    double low = 0.0, high = 1.0;
    cv::minMaxLoc(field, &low, &high);
    field = (field - low) / std::max(high - low, 1e-6);
    return field;
}

} // namespace

cv::Rect2d strokeBounds(const HandStroke& stroke)
{
    const double reach = std::abs(stroke.bend) + stroke.width;
    const double left = std::min(stroke.from.x, stroke.to.x) - reach;
    const double top = std::min(stroke.from.y, stroke.to.y) - reach;
    const double right = std::max(stroke.from.x, stroke.to.x) + reach;
    const double bottom = std::max(stroke.from.y, stroke.to.y) + reach;
    return {left, top, right - left, bottom - top};
}

void drawHandStroke(InkPatch& patch, const HandStroke& stroke, SeededRandom& random)
{
    const cv::Point2d span = stroke.to - stroke.from;
    const double length = std::max(std::hypot(span.x, span.y), 1e-6);
    const cv::Point2d normal(-span.y / length, span.x / length);
    // A quadratic curve bows by half its control point's offset at the middle.
    const cv::Point2d control = (stroke.from + stroke.to) * 0.5 + normal * (2.0 * stroke.bend);
    const double pressurePhase = random.uniform(0.0, 2 * pi);
    const double pressureWaves = random.uniform(0.5, 1.5);
    const int samples = std::max(8, static_cast<int>(length / 2.0));

    std::vector<cv::Point2d> left, right;
    for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const cv::Point2d point = stroke.from * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + stroke.to * (t * t);
        cv::Point2d tangent = (control - stroke.from) * (2 * (1 - t)) + (stroke.to - control) * (2 * t);
        const double tangentLength = std::max(std::hypot(tangent.x, tangent.y), 1e-6);
        const cv::Point2d side(-tangent.y / tangentLength, tangent.x / tangentLength);
        // Pressure: a little thinner where the pen lands and lifts, and uneven between.
        const double pressure = (0.8 + 0.2 * std::sqrt(std::sin(pi * t))) *
            (1.0 + 0.1 * std::sin(2 * pi * pressureWaves * t + pressurePhase));
        const double halfWidth = 0.5 * stroke.width * pressure;
        left.push_back(point + side * halfWidth);
        right.push_back(point - side * halfWidth);
    }
    std::vector<cv::Point2d> outline(left);
    outline.insert(outline.end(), right.rbegin(), right.rend());
    fillOutline(patch.coverage, patch, outline);
    const double capRadius = 0.5 * stroke.width * 0.8;
    for (const cv::Point2d& end : {stroke.from, stroke.to}) {
        cv::circle(patch.coverage, toPatchPoint(patch, end), patchLength(patch, capRadius), cv::Scalar(fullCoverage),
                   cv::FILLED, cv::LINE_AA, patchShift);
    }
}

void drawFilledDisc(InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random, FillEdge edge)
{
    // Short and brimming fills are careful, round fills: one keeps inside the ring, the
    // other covers it.
    const double wobble = edge == FillEdge::Wandering ? wanderingEdgeWobble
        : edge == FillEdge::Short                     ? 0.3
        : edge == FillEdge::Brimming                  ? 0.5
                                                      : 1.0;
    cv::Mat1b inked = discScribble(patch, centre, radius, random, wobble);
    if (edge == FillEdge::Notched)
        cutNotch(inked, patch, centre, radius, random);
    addCoverage(patch.coverage, inked);
    // A hand that stops short, or turns back early, does not run out past the ring.
    if (edge != FillEdge::Short && edge != FillEdge::Notched && edge != FillEdge::Brimming && random.chance(0.2))
        drawOvershoot(patch, centre, radius, random);
}

double widthShareForArea(double areaShare)
{
    // The segment of a unit disc cut by a chord at distance d from the centre has area
    // acos(d) - d * sqrt(1 - d^2); it grows with the width 1 - d, so halving finds it.
    const auto segmentShare = [](double width) {
        const double d = 1.0 - width;
        return (std::acos(d) - d * std::sqrt(1.0 - d * d)) / pi;
    };
    double low = 0.0, high = 2.0;
    for (int i = 0; i < 50; ++i) {
        const double middle = (low + high) / 2;
        (segmentShare(middle) < areaShare ? low : high) = middle;
    }
    return low / 2.0;
}

void drawPartlyFilledDisc(InkPatch& patch, const cv::Point2d& centre, double radius, double coveredFraction,
                          SeededRandom& random)
{
    const cv::Mat1b inked = discScribble(patch, centre, radius, random);
    // The half-plane of the disc that the student filled before stopping.
    const cv::Point2d inwards = unitVector(random.uniform(0.0, 2 * pi));
    const cv::Point2d side(-inwards.y, inwards.x);
    const double far = 3.0 * radius;
    const cv::Point2d edge = centre + inwards * (radius * (2.0 * coveredFraction - 1.0));
    const std::vector<cv::Point2d> halfPlane = {edge + side * far, edge - side * far, edge - side * far - inwards * far,
                                                edge + side * far - inwards * far};
    cv::Mat1b kept = cv::Mat1b::zeros(patch.coverage.size());
    fillOutline(kept, patch, halfPlane);
    cv::Mat1b part;
    cv::multiply(inked, kept, part, 1.0 / fullCoverage);
    addCoverage(patch.coverage, part);
}

void drawEraserSmudge(InkPatch& patch, const cv::Point2d& centre, double radius, SeededRandom& random)
{
    cv::Mat1b disc = cv::Mat1b::zeros(patch.coverage.size());
    fillOutline(disc, patch, wobblyOutline(centre, radius * random.uniform(1.0, 1.15), random));
    const double sigma = 1.5 * patch.scale;
    cv::GaussianBlur(disc, disc, cv::Size(), sigma, sigma);
    const bool sideways = random.chance(0.5);
    const double streak = random.uniform(2.5, 4.0);
    const cv::Mat1f field =
        streakyField(patch.coverage.size(), patch.scale, sideways ? streak : 1.0, sideways ? 1.0 : streak, random);
    cv::Mat1f smudge;
    disc.convertTo(smudge, CV_32F, 1.0 / fullCoverage);
    smudge = smudge.mul(0.3 + 0.7 * field);
    double high = 0.0;
    cv::minMaxLoc(smudge, nullptr, &high);
    cv::Mat1b scaled;
    smudge.convertTo(scaled, CV_8U, fullCoverage / std::max(high, 1e-6));
    addCoverage(patch.coverage, scaled);
}

cv::Rect2d discBounds(const cv::Point2d& centre, double radius)
{
    const double reach = radius * 1.2 + 8.0;
    return {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
}

} // namespace markvell
