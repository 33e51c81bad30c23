/*
 * Draws digits as a simulated student's pen would, as coverage on an ink patch, and renders single
 * digits as grey images. A DigitHand holds one student's habits; glyph supplies control points in
 * unit coordinates, digitCurves turns them into frame-pixel curves with that hand's slant, size
 * and errors, keepWithin fits them to an allowed rectangle, and inkCurve rasterises them. The
 * fitting has to come before the inking, since it moves points and not pixels. One SeededRandom is
 * passed by reference through the drawing steps, so adding, dropping or reordering a draw changes
 * what a given seed draws afterwards.
 */
#include "simulation/HandwrittenDigits.h"

#include "simulation/SeededRandom.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

// As a double this lies just below the true value, so the sine of pi at the end of a stroke is a
// tiny positive number. A constant rounded upwards would make it negative, and the square root in
// inkCurve would give NaN.
constexpr double pi = 3.141592653589793;
// How far ink may reach past the box: into the gap, which is 30 px wide, short of
// the neighbour's box, and a little over the top and bottom edges.
constexpr double sideReach = 14.0;
constexpr double endReach = 15.0;

// A pen stroke in glyph units: u across, v down, the digit's own box 0..1 both ways.
using Stroke = std::vector<cv::Point2d>;
using Glyph = std::vector<Stroke>;

// A draw beyond the limit is set to the limit, not drawn again, so one call takes one normal draw
// whatever comes out.
double clampedNormal(SeededRandom& random, double sigma, double limit)
{
    return std::clamp(random.normal(0.0, sigma), -limit, limit);
}

// An elliptic arc from one angle to another (degrees; 0 right, 90 down), the radius
// shrinking by shrink over its length, as a loop that closes inside its start.
Stroke arc(double cx, double cy, double rx, double ry, double fromDegrees, double toDegrees, double shrink = 0.0)
{
    // One step per 30 degrees, at least four. A sweep from -80 to -455 is 375 degrees, so 12 steps
    // and 13 points; spline rounds off the coarse polygon later.
    const int steps = std::max(4, static_cast<int>(std::abs(toDegrees - fromDegrees) / 30.0));
    Stroke points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // With v pointing down, a falling angle runs counter-clockwise on the page. A sweep beyond
        // 360 degrees makes the pen overlap its own start.
        const double angle = (fromDegrees + (toDegrees - fromDegrees) * t) * pi / 180.0;
        const double r = 1.0 - shrink * t;
        points.emplace_back(cx + rx * r * std::cos(angle), cy + ry * r * std::sin(angle));
    }
    return points;
}

// Makes one stroke of two, so that spline runs smoothly through the joint instead of leaving a
// corner. A point shared by both parts would be kept twice.
Stroke joined(Stroke first, const Stroke& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// How wide a digit is against the hand's usual width.
double widthFactor(int digit)
{
    return digit == 1 ? 0.6 : 1.0;
}

// The ways of writing each digit. Corners are where one stroke ends and the next begins.
Glyph glyph(int digit, int style)
{
    // A style number past the ones tested for falls through to the last way of writing the digit.
    // The number of ways here has to agree with digitStyleCounts, from which randomDigitHand
    // picks: a way added here without raising the count is not picked there.
    switch (digit) {
    case 0:
        switch (style) {
        case 0:
            return {arc(0.5, 0.5, 0.45, 0.5, -80, -455)};
        case 1:
            return {arc(0.5, 0.5, 0.5, 0.44, -95, -470)};
        case 2: // not quite closed at the top
            // The sweep is 330 degrees, which leaves a gap of 30 degrees.
            return {arc(0.5, 0.5, 0.45, 0.5, -65, -395)};
        default: // closed past the start, a little inside it
            return {arc(0.52, 0.5, 0.46, 0.5, -100, -500, 0.1)};
        }
    case 1: {
        const Stroke bar = {{0.56, 0.0}, {0.53, 0.5}, {0.5, 1.0}};
        // The flag ends on the bar's first point and the foot passes through its last, so the
        // parts meet while still being separate strokes with sharp corners.
        const Stroke flag = {{0.18, 0.3}, {0.38, 0.15}, {0.56, 0.0}};
        const Stroke foot = {{0.18, 1.0}, {0.5, 1.0}, {0.84, 0.99}};
        if (style == 0)
            return {bar};
        if (style == 1)
            return {flag, bar};
        return {flag, bar, foot};
    }
    case 2: {
        const Stroke top = arc(0.5, 0.3, 0.42, 0.3, -170, 10);
        if (style == 0)
            return {joined(top, {{0.75, 0.6}, {0.4, 0.8}, {0.08, 0.98}, {0.45, 0.93}, {0.95, 0.99}})};
        if (style == 1) // a loop at the bottom left
            return {joined(top,
                           {{0.7, 0.62},
                            {0.35, 0.82},
                            {0.12, 0.95},
                            {0.2, 1.0},
                            {0.32, 0.92},
                            {0.22, 0.85},
                            {0.14, 0.93},
                            {0.4, 0.98},
                            {0.95, 0.96}})};
        // The first stroke ends at (0.05, 1.0) and the second starts there, which gives a sharp
        // corner at the bottom left. The two styles above run through the same area as one smooth
        // stroke.
        return {joined(top, {{0.6, 0.65}, {0.05, 1.0}}), {{0.05, 1.0}, {0.5, 0.99}, {0.97, 0.98}}};
    }
    case 3:
        if (style == 0)
            return {{{0.1, 0.15}, {0.45, 0.0}, {0.85, 0.15}, {0.75, 0.38}, {0.38, 0.48}},
                    {{0.38, 0.48}, {0.8, 0.58}, {0.92, 0.8}, {0.6, 1.0}, {0.25, 0.98}, {0.05, 0.85}}};
        // flat top
        return {{{0.1, 0.02}, {0.5, 0.01}, {0.88, 0.02}},
                {{0.88, 0.02}, {0.6, 0.22}, {0.35, 0.42}},
                {{0.35, 0.42}, {0.75, 0.5}, {0.95, 0.75}, {0.65, 1.0}, {0.3, 0.98}, {0.05, 0.86}}};
    case 4:
        if (style == 0) // closed top
            return {{{0.68, 0.0}, {0.35, 0.35}, {0.03, 0.68}},
                    {{0.03, 0.68}, {0.5, 0.68}, {0.98, 0.66}},
                    {{0.7, 0.0}, {0.69, 0.5}, {0.68, 1.0}}};
        // open top, in two strokes
        return {{{0.12, 0.0}, {0.08, 0.3}, {0.05, 0.6}},
                {{0.05, 0.6}, {0.5, 0.62}, {0.97, 0.6}},
                {{0.72, 0.12}, {0.71, 0.55}, {0.7, 1.0}}};
    case 5: {
        const Stroke belly = {{0.45, 0.35}, {0.85, 0.5}, {0.9, 0.78}, {0.6, 0.98}, {0.1, 0.9}};
        if (style == 0) // slanted stem
            return {{{0.3, 0.02}, {0.2, 0.24}, {0.1, 0.45}},
                    joined({{0.1, 0.45}}, belly),
                    {{0.3, 0.02}, {0.6, 0.01}, {0.9, 0.0}}};
        // The flag reaches v = -0.03, a little above the unit box. Glyph coordinates may leave
        // 0..1, because keepWithin works on the final positions.
        if (style == 1) // the flag put on afterwards, off the stem
            return {{{0.18, 0.0}, {0.16, 0.2}, {0.14, 0.42}},
                    joined({{0.14, 0.42}}, belly),
                    {{0.26, 0.03}, {0.6, 0.0}, {0.95, -0.03}}};
        return {{{0.2, 0.0}, {0.15, 0.22}, {0.12, 0.4}},
                joined({{0.12, 0.4}}, arc(0.5, 0.68, 0.42, 0.32, -140, 150)),
                {{0.2, 0.0}, {0.55, 0.01}, {0.9, 0.02}}};
    }
    case 6:
        if (style == 0)
            return {{{0.8, 0.03},
                     {0.45, 0.12},
                     {0.18, 0.42},
                     {0.12, 0.72},
                     {0.35, 0.98},
                     {0.72, 0.95},
                     {0.88, 0.72},
                     {0.65, 0.52},
                     {0.35, 0.55},
                     {0.15, 0.72}}};
        return {{{0.65, 0.0},
                 {0.4, 0.3},
                 {0.2, 0.62},
                 {0.2, 0.88},
                 {0.5, 1.0},
                 {0.8, 0.85},
                 {0.75, 0.62},
                 {0.45, 0.58},
                 {0.2, 0.75}}};
    case 7: {
        if (style == 2) // curved stem
            return {{{0.05, 0.08}, {0.4, 0.02}, {0.95, 0.04}}, {{0.95, 0.04}, {0.68, 0.35}, {0.52, 0.68}, {0.48, 1.0}}};
        Glyph seven = {{{0.03, 0.04}, {0.5, 0.02}, {0.97, 0.03}}, {{0.97, 0.03}, {0.7, 0.5}, {0.42, 1.0}}};
        if (style == 1) // a bar across
            seven.push_back({{0.3, 0.54}, {0.58, 0.52}, {0.86, 0.5}});
        return seven;
    }
    case 8:
        if (style == 0) // two loops
            return {arc(0.5, 0.25, 0.34, 0.25, -60, -430), arc(0.5, 0.73, 0.45, 0.27, -90, 280)};
        // one figure-eight stroke
        return {{{0.82, 0.12},
                 {0.5, 0.0},
                 {0.18, 0.15},
                 {0.3, 0.38},
                 {0.7, 0.58},
                 {0.88, 0.82},
                 {0.5, 1.0},
                 {0.12, 0.82},
                 {0.3, 0.58},
                 {0.7, 0.4},
                 {0.84, 0.18},
                 {0.72, 0.05}}};
    default: {
        // A full turn that starts and ends on the right, near (0.91, 0.23), close to where both
        // stems begin.
        const Stroke loop = arc(0.5, 0.28, 0.42, 0.28, -10, -370);
        if (style == 0)
            return {loop, {{0.91, 0.2}, {0.89, 0.6}, {0.86, 1.0}}};
        return {loop, {{0.91, 0.25}, {0.88, 0.65}, {0.65, 0.95}, {0.3, 0.98}}};
    }
    }
}

// A smooth curve through the points (Catmull-Rom), about every frame pixel.
std::vector<cv::Point2d> spline(const std::vector<cv::Point2d>& points)
{
    // A lone point has no segment to interpolate and comes back as it is; inkCurve then draws it
    // as a dot.
    if (points.size() < 2)
        return points;
    std::vector<cv::Point2d> curve;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The curve's first and last points stand in for the neighbours they lack, so the curve
        // begins and ends exactly on them.
        const cv::Point2d& p0 = points[i == 0 ? 0 : i - 1];
        const cv::Point2d& p1 = points[i];
        const cv::Point2d& p2 = points[i + 1];
        const cv::Point2d& p3 = points[std::min(i + 2, points.size() - 1)];
        // Steps follow the distance between the points: 10.6 px gives 10 steps. The minimum of two
        // also keeps coinciding points from causing a division by zero.
        const int steps = std::max(2, static_cast<int>(cv::norm(p2 - p1)));
        // The segment stops short of t = 1, since the next one starts on that point; the last
        // point of all is added after the loop.
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double t2 = t * t, t3 = t2 * t;
            curve.push_back(0.5 *
                            (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t2 +
                             (3.0 * p1 - p0 - 3.0 * p2 + p3) * t3));
        }
    }
    curve.push_back(points.back());
    return curve;
}

// Converts a frame length into the fixed-point units that the drawing calls expect with
// patchShift. With a shift of 4, 1.5 frame px at scale 1 becomes 24 sixteenths. Very short lengths
// become 1, never 0.
int patchLength(const InkPatch& patch, double frameLength)
{
    return std::max(1, static_cast<int>(std::lround(frameLength * patch.scale * (1 << patchShift))));
}

// One stroke along the curve, thinner where the pen lands and lifts and unevenly
// pressed between, its darkness the pressure of the whole stroke.
void inkCurve(InkPatch& patch, const std::vector<cv::Point2d>& curve, double width, double variation,
              SeededRandom& random)
{
    if (curve.empty() || patch.coverage.empty())
        return;
    const double phase = random.uniform(0.0, 2 * pi);
    const double waves = random.uniform(0.7, 2.0);
    // One factor for the whole stroke: the spread grows with the hand's pressure variation, and
    // the result never falls below 0.65.
    const double darkness = std::clamp(1.0 - std::abs(random.normal(0.0, 0.6 * variation)), 0.65, 1.0);
    // The stroke gets a layer of its own at full 255, so that its overlapping circles and quads do
    // not add up, and its darkness can be applied once at the end.
    cv::Mat1b stroke = cv::Mat1b::zeros(patch.coverage.size());
    const size_t n = curve.size();
    std::vector<double> halfWidths(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.5;
        // The factor is 1 in the middle and 0.7 at both ends. A 4 px pen without variation has a
        // half width of 2 px halfway along and 1.4 px where it lands and lifts. A single point
        // uses t = 0.5 and so gets the full width.
        const double ends = 0.7 + 0.3 * std::sqrt(std::sin(pi * t));
        halfWidths[i] = std::max(0.6, 0.5 * width * ends * (1.0 + variation * std::sin(2 * pi * waves * t + phase)));
    }
    for (size_t i = 0; i < n; ++i) {
        // Circles round off the ends and joints, and the quads below fill the space between
        // neighbouring circles, tapering from one half width to the next.
        cv::circle(stroke, toPatchPoint(patch, curve[i]), patchLength(patch, halfWidths[i]), cv::Scalar(255),
                   cv::FILLED, cv::LINE_AA, patchShift);
        if (i + 1 == n)
            continue;
        const cv::Point2d along = curve[i + 1] - curve[i];
        const double length = cv::norm(along);
        // Coinciding points have no direction, and dividing by their distance would spoil the side
        // vector. The circle already covers the spot.
        if (length < 1e-6)
            continue;
        const cv::Point2d side(-along.y / length, along.x / length);
        // The corners run round the quad, along one side and back along the other, so its outline
        // does not cross itself.
        const cv::Point corners[4] = {toPatchPoint(patch, curve[i] + side * halfWidths[i]),
                                      toPatchPoint(patch, curve[i + 1] + side * halfWidths[i + 1]),
                                      toPatchPoint(patch, curve[i + 1] - side * halfWidths[i + 1]),
                                      toPatchPoint(patch, curve[i] - side * halfWidths[i])};
        cv::fillConvexPoly(stroke, corners, 4, cv::Scalar(255), cv::LINE_AA, patchShift);
    }
    stroke.convertTo(stroke, CV_8U, darkness);
    // This header shares its pixels with patch.coverage, so the maximum is written straight into
    // the patch. Taking the maximum lets crossing strokes keep the darker value instead of
    // summing.
    cv::Mat target = patch.coverage;
    cv::max(cv::Mat(patch.coverage), cv::Mat(stroke), target);
}

// Moves and, when it must, shrinks the curves so that their ink stays inside allowed.
void keepWithin(std::vector<std::vector<cv::Point2d>>& curves, const cv::Rect2d& allowed, double halfWidth)
{
    // The starting values are inverted on purpose: if there are no points, right stays below left
    // and the function leaves early.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& curve : curves)
        for (const cv::Point2d& p : curve) {
            left = std::min(left, p.x - halfWidth);
            right = std::max(right, p.x + halfWidth);
            top = std::min(top, p.y - halfWidth);
            bottom = std::max(bottom, p.y + halfWidth);
        }
    if (right < left)
        return;
    // A pixel kept free for the antialiased edge.
    const cv::Rect2d inside(allowed.x + 1, allowed.y + 1, allowed.width - 2, allowed.height - 2);
    // One factor serves both directions, so the digit keeps its proportions, and the cap of 1.0
    // means it is never enlarged. Curves spanning 100 px with the pen, in an inner width of 86 px,
    // give at most 0.86.
    const double factor = std::min({1.0, inside.width / (right - left), inside.height / (bottom - top)});
    const cv::Point2d centre((left + right) / 2, (top + bottom) / 2);
    const double halfW = (right - left) * factor / 2, halfH = (bottom - top) * factor / 2;
    // A centre that leaves enough room stays where it is; otherwise it moves just as far as
    // needed. All curves share the same move and factor, so the strokes of a digit keep their
    // places relative to each other.
    const cv::Point2d placed(std::clamp(centre.x, inside.x + halfW, inside.x + inside.width - halfW),
                             std::clamp(centre.y, inside.y + halfH, inside.y + inside.height - halfH));
    for (auto& curve : curves)
        for (cv::Point2d& p : curve)
            p = placed + (p - centre) * factor;
}

// The digit's curves in frame px: the glyph sized, slanted, turned and placed by the
// hand, every written point a little off where the hand meant it.
std::vector<std::vector<cv::Point2d>> digitCurves(const cv::Rect2d& box, int digit, const DigitHand& hand,
                                                  SeededRandom& random)
{
    // In a 60 x 90 box a hand of height 0.85 and aspect 0.65 starts from 76.5 px by 49.7 px,
    // before the random few per cent. Height 1.22 with aspect 0.8 would be 87.8 px wide and is cut
    // to 74. A 1 then takes 0.6 of the width.
    const double height = hand.height * box.height * (1.0 + clampedNormal(random, 0.04, 0.1));
    // Tall hands write narrower: a box is taller than wide, and a digit grows past its
    // sides less than past its top and bottom.
    const double width = std::min(height * hand.aspect, box.width + 14.0) * widthFactor(digit) *
        (1.0 + clampedNormal(random, 0.05, 0.12));
    const double slant = std::tan((hand.slantDegrees + clampedNormal(random, 2.0, 5.0)) * pi / 180.0);
    const double turn = (hand.rotationDegrees + clampedNormal(random, 1.5, 4.0)) * pi / 180.0;
    cv::Point2d centre = cv::Point2d(box.x + box.width / 2, box.y + box.height / 2) + hand.offset +
        cv::Point2d(clampedNormal(random, 1.5, 4.0), clampedNormal(random, 1.5, 4.0));
    // The push sideways comes before the fitting, so keepWithin can still pull the digit part of
    // the way back.
    if (random.chance(hand.strayOut))
        centre.x += (random.chance(0.5) ? 1 : -1) * random.uniform(6.0, 12.0);
    // The error scales with the written height: a jitter of 0.01 on a 76.5 px digit gives a spread
    // of 0.77 px per coordinate, held to 2.5 times that.
    const double wander = hand.jitter * height;
    std::vector<std::vector<cv::Point2d>> curves;
    for (const Stroke& stroke : glyph(digit, hand.style[static_cast<size_t>(digit)])) {
        // Each stroke is also shifted as a whole by up to 0.03 of the digit's size, so strokes
        // that share a corner in the glyph may miss each other slightly, as pen strokes do.
        const cv::Point2d shift(clampedNormal(random, 0.01, 0.03), clampedNormal(random, 0.01, 0.03));
        std::vector<cv::Point2d> points;
        for (const cv::Point2d& g : stroke) {
            const double x = (g.x + shift.x - 0.5) * width + clampedNormal(random, wander, 2.5 * wander);
            const double y = (g.y + shift.y - 0.5) * height + clampedNormal(random, wander, 2.5 * wander);
            // The lean is applied before the turn, about the digit's centre. As y runs down, a
            // positive slant moves the upper half to the right: at 7 degrees, a point 38 px above
            // the centre moves about 4.7 px.
            const double slanted = x - y * slant;
            points.push_back(centre +
                             cv::Point2d(slanted * std::cos(turn) - y * std::sin(turn),
                                         slanted * std::sin(turn) + y * std::cos(turn)));
        }
        curves.push_back(spline(points));
    }
    return curves;
}

void drawDigitWithin(InkPatch& patch, const cv::Rect2d& box, const cv::Rect2d& allowed, int digit,
                     const DigitHand& hand, SeededRandom& random)
{
    // The digit indexes the hand's style array in digitCurves, so this test has to come first. It
    // returns before any random draw.
    if (digit < 0 || digit > 9)
        return;
    auto curves = digitCurves(box, digit, hand, random);
    const double width = std::max(1.5, hand.strokeWidth * (1.0 + clampedNormal(random, 0.06, 0.15)));
    // This is the largest half width inkCurve can reach at the peak of its pressure wave, so the
    // fit allows for the thickest part of the stroke.
    keepWithin(curves, allowed, 0.5 * width * (1.0 + hand.pressureVariation));
    for (const auto& curve : curves)
        inkCurve(patch, curve, width, hand.pressureVariation, random);
}

// For the box at (20, 20) of 60 x 90 this gives (6, 5) with 88 x 120, which still lies within the
// 100 x 130 canvas of freeDigitImage.
cv::Rect2d reachOf(const cv::Rect2d& box)
{
    return {box.x - sideReach, box.y - endReach, box.width + 2 * sideReach, box.height + 2 * endReach};
}

} // namespace

DigitHand randomDigitHand(SeededRandom& random)
{
    DigitHand hand;
    hand.slantDegrees = std::clamp(random.normal(7.0, 8.0), -10.0, 25.0);
    // Most write well inside the box; some fill it, and now and then grow past its edges.
    hand.height = random.chance(0.7) ? random.uniform(0.6, 0.95) : random.uniform(0.95, 1.22);
    hand.aspect = random.uniform(0.5, 0.8);
    hand.strokeWidth = random.uniform(2.0, 6.0);
    // A hand that fills the box has no room to write off its centre.
    hand.offset = cv::Point2d(clampedNormal(random, 3.0, 7.0), clampedNormal(random, 4.0, 9.0)) *
        std::clamp((1.25 - hand.height) / 0.4, 0.25, 1.0);
    hand.rotationDegrees = clampedNormal(random, 3.0, 6.0);
    hand.pressureVariation = random.uniform(0.05, 0.35);
    hand.jitter = random.uniform(0.005, 0.016);
    // About seven hands in ten never stray; the others do so with their own chance for each digit.
    hand.strayOut = random.chance(0.3) ? random.uniform(0.1, 0.4) : 0.0;
    for (size_t d = 0; d < hand.style.size(); ++d)
        hand.style[d] = random.uniformInt(0, digitStyleCounts[d] - 1);
    return hand;
}

void drawFreeDigit(InkPatch& patch, const cv::Rect2d& box, int digit, const DigitHand& hand, SeededRandom& random)
{
    drawDigitWithin(patch, box, reachOf(box), digit, hand, random);
}

void drawCrossedOutDigit(InkPatch& patch, const cv::Rect2d& box, int digit, const DigitHand& hand, SeededRandom& random)
{
    const cv::Rect2d allowed = reachOf(box);
    // The slip, written low in the box, then scribbled over back and forth.
    const int slip = (digit + random.uniformInt(1, 9)) % 10;
    const cv::Rect2d low(box.x + 4, box.y + box.height * 0.5, box.width - 8, box.height * 0.55);
    // The copy keeps the student's slant, pen and styles, but drops the offset and straying and
    // limits the height, so that the slip and its correction fit in about half a box each.
    DigitHand small = hand;
    small.offset = cv::Point2d();
    small.height = std::min(hand.height, 0.95);
    small.strayOut = 0;
    auto curves = digitCurves(low, slip, small, random);
    const double width = std::max(1.5, hand.strokeWidth);
    keepWithin(curves, allowed, width);
    // Measured after keepWithin, so the scribble covers the place where the slip really ends up.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& curve : curves) {
        for (const cv::Point2d& p : curve) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        inkCurve(patch, curve, width, hand.pressureVariation, random);
    }
    std::vector<cv::Point2d> zigzag;
    // Rows follow the pen's width: a 4 px pen moves down 3.6 to 5.6 px per turn. The floor of 2.5
    // px limits the number of rows for a thin pen.
    const double step = std::max(2.5, width * random.uniform(0.9, 1.4));
    bool fromLeft = random.chance(0.5);
    // Each pass adds one turning point, on alternating sides and 3 px beyond the slip, so spline
    // joins them into a single back-and-forth stroke. A slip 47 px high with a step of 5 gets 11
    // turning points.
    for (double y = top - 2; y <= bottom + 2; y += step, fromLeft = !fromLeft)
        zigzag.emplace_back((fromLeft ? left - 3 : right + 3) + random.normal(0.0, 1.5), y + random.normal(0.0, 0.8));
    std::vector<std::vector<cv::Point2d>> scribble = {spline(zigzag)};
    keepWithin(scribble, allowed, width);
    inkCurve(patch, scribble.front(), width, hand.pressureVariation, random);
    // The right digit above it, smaller than the hand writes.
    const cv::Rect2d high(box.x + 4, box.y - 4, box.width - 8, box.height * 0.55);
    // The fit uses the reach of the whole box, not of the upper half, so the digit may extend down
    // towards the scribble when it needs room.
    drawDigitWithin(patch, high, allowed, digit, small, random);
}

// These numbers have to match the box that freeDigitImage draws into, or the reported place no
// longer fits the image. At scale 0.5 the result is (10, 10) with 30 x 45.
cv::Rect freeDigitImageBox(double scale)
{
    return {static_cast<int>(std::lround(20 * scale)), static_cast<int>(std::lround(20 * scale)),
            static_cast<int>(std::lround(60 * scale)), static_cast<int>(std::lround(90 * scale))};
}

cv::Mat1b freeDigitImage(int digit, quint32 seed, double scale)
{
    SeededRandom random(seed);
    const DigitHand hand = randomDigitHand(random);
    // 100 x 130 is the 60 x 90 box with 20 px on each side.
    const cv::Size size(static_cast<int>(std::lround(100 * scale)), static_cast<int>(std::lround(130 * scale)));
    InkPatch patch;
    // The patch covers the whole image and its frame origin stays at the default zero, so frame
    // positions times scale are image positions.
    patch.area = cv::Rect(cv::Point(), size);
    patch.coverage = cv::Mat1b::zeros(size);
    patch.scale = scale;
    drawFreeDigit(patch, cv::Rect2d(20, 20, 60, 90), digit, hand, random);
    Ink ink;
    // Drawn after the digit, so the ink's shade and opacity do not affect the digit's shape for a
    // given seed.
    const double grey = random.uniform(10.0, 70.0);
    ink.colour = cv::Scalar::all(grey);
    ink.opacity = random.uniform(0.85, 1.0);
    cv::Mat image(size, CV_8UC1, cv::Scalar(255));
    applyInk(image, patch, ink, random);
    return image;
}

} // namespace markvell
