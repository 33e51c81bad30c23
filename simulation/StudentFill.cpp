#include "simulation/StudentFill.h"

#include "simulation/HandMarks.h"
#include "simulation/HandwrittenDigits.h"
#include "simulation/InkPatch.h"
#include "simulation/SeededRandom.h"
#include "vocabulary/SheetLayout.h"

#include <algorithm>
#include <cmath>

namespace markvell {

namespace {

// Each mark draws from a stream of its own, so that adding stray marks or erasures
// leaves every other mark of the sheet exactly as it was.
enum class Stream : quint32 { Student = 1, Version, Digit, Answer, HalfFill, Erasure, Stray, FillStyle, FreeHand };

quint32 streamSeed(quint32 seed, Stream stream, int index)
{
    quint32 h =
        seed * 0x9E3779B1u ^ static_cast<quint32>(stream) * 0x85EBCA77u ^ static_cast<quint32>(index) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// What stays the same over one student's sheet: the ink and the hand.
struct Hand
{
    Ink ink;
    Ink smudge;         // what an eraser leaves of the ink
    double strokeWidth; // frame px
};

Ink penInk(double darkness, SeededRandom& random)
{
    Ink ink;
    // Blue ballpoint more often than black.
    ink.colour = random.chance(0.7) ? cv::Scalar(135, 50, 25) : cv::Scalar(40, 32, 30);
    ink.opacity = std::clamp(random.uniform(0.88, 0.96) * darkness, 0.0, 1.0);
    return ink;
}

Ink pencilInk(double darkness, bool light, SeededRandom& random)
{
    Ink ink;
    ink.colour = cv::Scalar(58, 56, 55);
    ink.opacity = std::clamp((light ? random.uniform(0.66, 0.76) : random.uniform(0.9, 1.0)) * darkness, 0.0, 1.0);
    ink.grain = light ? 0.5 : 0.35;
    return ink;
}

Hand studentHand(const FillOptions& options)
{
    SeededRandom random(streamSeed(options.seed, Stream::Student, 0));
    Hand hand;
    const bool pen = options.instrument == Instrument::Pen;
    hand.ink = pen ? penInk(options.darkness, random) : pencilInk(options.darkness, options.lightPencil, random);
    hand.strokeWidth = pen ? random.uniform(3.2, 4.8) : random.uniform(2.2, 3.8);
    // An erased fill leaves at most 26 grey levels under the paper at its darkest.
    hand.smudge.colour = cv::Scalar(60, 60, 60);
    hand.smudge.opacity = random.uniform(14.0, 26.0) / (255.0 - 60.0);
    if (options.darkSmudges) {
        // Drawn from a stream of its own, so that every other mark stays as it was.
        SeededRandom smudgeRandom(streamSeed(options.seed, Stream::FillStyle, 0));
        hand.smudge.opacity = smudgeRandom.uniform(10.0, 40.0) / (255.0 - 60.0);
    }
    return hand;
}

double clampedNormal(SeededRandom& random, double sigma, double limit)
{
    return std::clamp(random.normal(0.0, sigma), -limit, limit);
}

// Where a hand puts the centre of a fill: near the printed centre, never more than 1.5 px off.
cv::Point2d handCentre(const cv::Point& printed, SeededRandom& random)
{
    const double angle = random.uniform(0.0, 6.283185307179586);
    const double distance = std::min(std::abs(random.normal(0.0, 0.7)), 1.5);
    return cv::Point2d(printed) + distance * cv::Point2d(std::cos(angle), std::sin(angle));
}

struct Page
{
    cv::Mat& sheet;
    double scale;
};

void fillBubble(Page& page, const Hand& hand, const cv::Point& printed, SeededRandom& random,
                FillEdge edge = FillEdge::Ordinary)
{
    const cv::Point2d centre = handCentre(printed, random);
    double radius = random.uniform(12.0, 14.5);
    if (edge == FillEdge::Short)
        radius = random.uniform(12.0, 12.6); // the ink comes out at radius 12.4 to 13
    else if (edge == FillEdge::Wandering)
        radius = random.uniform(13.2, 14.2);
    else if (edge == FillEdge::Brimming)
        radius = random.uniform(14.8, 15.6); // the ink comes out at radius 15 to 16
    InkPatch patch = makeInkPatch(page.sheet.size(), page.scale, discBounds(centre, radius));
    drawFilledDisc(patch, centre, radius, random, edge);
    applyInk(page.sheet, patch, hand.ink, random);
}

void halfFillBubble(Page& page, const Hand& hand, const cv::Point& printed, SeededRandom& random)
{
    const cv::Point2d centre = handCentre(printed, random);
    const double radius = random.uniform(12.5, 14.0);
    InkPatch patch = makeInkPatch(page.sheet.size(), page.scale, discBounds(centre, radius));
    // A half fill is 35 to 55 per cent of the disc: less is a touch, more a careless fill.
    drawPartlyFilledDisc(patch, centre, radius, widthShareForArea(random.uniform(0.35, 0.55)), random);
    applyInk(page.sheet, patch, hand.ink, random);
}

void smudgeBubble(Page& page, const Hand& hand, const cv::Point& printed, SeededRandom& random)
{
    const cv::Point2d centre = handCentre(printed, random);
    const double radius = random.uniform(12.0, 14.0);
    InkPatch patch = makeInkPatch(page.sheet.size(), page.scale, discBounds(centre, radius));
    drawEraserSmudge(patch, centre, radius, random);
    applyInk(page.sheet, patch, hand.smudge, random);
}

// One digit, segment by segment from guide dot to guide dot, each stroke landing a
// little off the dots and bowing slightly.
void writeDigit(Page& page, const Hand& hand, int box, int digit, SeededRandom& random)
{
    const cv::Point2d drift(clampedNormal(random, 0.8, 2.0), clampedNormal(random, 0.8, 2.0));
    const cv::Rect boxArea = SheetLayout::codeBox(box);
    InkPatch patch = makeInkPatch(page.sheet.size(), page.scale,
                                  cv::Rect2d(boxArea.x - 8, boxArea.y - 8, boxArea.width + 16, boxArea.height + 16));
    const unsigned mask = SheetLayout::digitSegmentMasks[static_cast<size_t>(digit)];
    for (size_t s = 0; s < SheetLayout::digitSegments.size(); ++s) {
        if (!(mask & (1u << s)))
            continue;
        const SheetLayout::Segment& segment = SheetLayout::digitSegments[s];
        HandStroke stroke;
        stroke.from = cv::Point2d(SheetLayout::codeDot(box, segment.fromColumn, segment.fromRow)) + drift +
            cv::Point2d(clampedNormal(random, 1.2, 3.0), clampedNormal(random, 1.2, 3.0));
        stroke.to = cv::Point2d(SheetLayout::codeDot(box, segment.toColumn, segment.toRow)) + drift +
            cv::Point2d(clampedNormal(random, 1.2, 3.0), clampedNormal(random, 1.2, 3.0));
        stroke.width = std::max(1.5, hand.strokeWidth + random.normal(0.0, 0.3));
        stroke.bend = clampedNormal(random, 1.0, 2.5);
        drawHandStroke(patch, stroke, random);
    }
    applyInk(page.sheet, patch, hand.ink, random);
}

// One digit written free-hand, or written, crossed out and written again.
void writeFreeDigit(Page& page, const Hand& hand, const DigitHand& digitHand, int box, int digit, bool crossedOut,
                    SeededRandom& random)
{
    const cv::Rect boxArea = SheetLayout::codeBox(box);
    InkPatch patch = makeInkPatch(page.sheet.size(), page.scale,
                                  cv::Rect2d(boxArea.x - 16, boxArea.y - 16, boxArea.width + 32, boxArea.height + 32));
    if (crossedOut)
        drawCrossedOutDigit(patch, cv::Rect2d(boxArea), digit, digitHand, random);
    else
        drawFreeDigit(patch, cv::Rect2d(boxArea), digit, digitHand, random);
    applyInk(page.sheet, patch, hand.ink, random);
}

int letterIndex(QChar letter)
{
    return letter.unicode() - 'A';
}

// A bubble of the question that the truth leaves unmarked, or -1 when all are marked.
int unmarkedOption(const QString& marked, SeededRandom& random)
{
    QVector<int> free;
    for (int k = 0; k < SheetLayout::optionCount; ++k) {
        if (!marked.contains(QChar('A' + k)))
            free.append(k);
    }
    return free.isEmpty() ? -1 : free.at(random.uniformInt(0, free.size() - 1));
}

bool isQuestion(int q)
{
    return q >= 1 && q <= SheetLayout::questionCount;
}

// Stray strokes go where nothing is printed: inside the border, below the code and
// version rows, clear of every bubble ring and question number.
bool clearOfPrint(const cv::Point2d& p)
{
    if (p.x < SheetLayout::borderLeft + 25 || p.x > SheetLayout::borderRight - 25 || p.y < 440 ||
        p.y > SheetLayout::borderBottom - 25)
        return false;
    for (int column = 0; column < 3; ++column) {
        const double numbersRight = SheetLayout::questionNumberAnchor(1 + column * SheetLayout::questionsPerColumn).x;
        if (p.x > numbersRight - 55 && p.x < numbersRight + 8)
            return false;
    }
    constexpr double clearance = 22.0;
    for (int q = 1; q <= SheetLayout::questionCount; ++q) {
        for (int k = 0; k < SheetLayout::optionCount; ++k) {
            const cv::Point2d d = p - cv::Point2d(SheetLayout::answerBubbleCentre(q, k));
            if (d.x * d.x + d.y * d.y < clearance * clearance)
                return false;
        }
    }
    return true;
}

bool strokeClearOfPrint(const HandStroke& stroke)
{
    constexpr int checks = 8;
    const cv::Point2d span = stroke.to - stroke.from;
    const double length = std::hypot(span.x, span.y);
    const cv::Point2d normal = length > 0 ? cv::Point2d(-span.y / length, span.x / length) : cv::Point2d();
    for (int i = 0; i <= checks; ++i) {
        const double t = static_cast<double>(i) / checks;
        const cv::Point2d point = stroke.from + span * t + normal * (stroke.bend * 4 * t * (1 - t));
        if (!clearOfPrint(point))
            return false;
    }
    return true;
}

void drawStrayMark(Page& page, const Hand& hand, SeededRandom& random)
{
    for (int attempt = 0; attempt < 400; ++attempt) {
        HandStroke stroke;
        stroke.from = cv::Point2d(random.uniform(SheetLayout::borderLeft, SheetLayout::borderRight),
                                  random.uniform(440, SheetLayout::borderBottom));
        const double angle = random.uniform(0.0, 6.283185307179586);
        const double length = random.uniform(12.0, 40.0);
        stroke.to = stroke.from + length * cv::Point2d(std::cos(angle), std::sin(angle));
        stroke.width = std::max(1.5, hand.strokeWidth * random.uniform(0.6, 1.0));
        stroke.bend = clampedNormal(random, 2.5, 6.0);
        if (!strokeClearOfPrint(stroke))
            continue;
        InkPatch patch = makeInkPatch(page.sheet.size(), page.scale, strokeBounds(stroke));
        drawHandStroke(patch, stroke, random);
        applyInk(page.sheet, patch, hand.ink, random);
        return;
    }
}

} // namespace

// How this bubble's fill ends, from a stream of its own: with every share 0 nothing is
// drawn from it, and every sheet comes out as it always has.
FillEdge fillEdge(const FillOptions& options, int bubble)
{
    if (options.wanderingFills <= 0 && options.shortFills <= 0 && options.notchedFills <= 0 &&
        options.brimmingFills <= 0)
        return FillEdge::Ordinary;
    SeededRandom random(streamSeed(options.seed, Stream::FillStyle, 1 + bubble));
    const double draw = random.uniform();
    if (draw < options.shortFills)
        return FillEdge::Short;
    if (draw < options.shortFills + options.wanderingFills)
        return FillEdge::Wandering;
    if (draw < options.shortFills + options.wanderingFills + options.notchedFills)
        return FillEdge::Notched;
    if (draw < options.shortFills + options.wanderingFills + options.notchedFills + options.brimmingFills)
        return FillEdge::Brimming;
    return FillEdge::Ordinary;
}

void fillSheet(cv::Mat& sheet, double dpi, const SheetTruth& truth, const FillOptions& options)
{
    if (!isValidTruth(truth, nullptr) || dpi <= 0 || sheet.empty())
        return;
    Page page{sheet, dpi / SheetLayout::frameDpi};
    const Hand hand = studentHand(options);

    for (const QChar letter : truth.version) {
        SeededRandom random(streamSeed(options.seed, Stream::Version, letterIndex(letter)));
        fillBubble(page, hand, SheetLayout::versionBubbleCentre(letterIndex(letter)), random,
                   fillEdge(options, letterIndex(letter)));
    }
    // Free-hand digits draw the hand from a stream of its own: sheets written along the
    // dots stay exactly as they were.
    const bool freeHand = options.codeWriting == CodeWriting::FreeForm || !options.crossedOutBoxes.isEmpty();
    DigitHand digitHand;
    if (freeHand) {
        SeededRandom random(streamSeed(options.seed, Stream::FreeHand, 0));
        digitHand = randomDigitHand(random);
    }
    for (int box = 0; box < truth.code.size(); ++box) {
        SeededRandom random(streamSeed(options.seed, Stream::Digit, box));
        const bool crossedOut = options.crossedOutBoxes.contains(box);
        if (crossedOut || options.codeWriting == CodeWriting::FreeForm)
            writeFreeDigit(page, hand, digitHand, box, truth.code.at(box).digitValue(), crossedOut, random);
        else
            writeDigit(page, hand, box, truth.code.at(box).digitValue(), random);
    }
    for (int q = 1; q <= SheetLayout::questionCount; ++q) {
        for (const QChar letter : truth.answers.at(q - 1)) {
            SeededRandom random(streamSeed(options.seed, Stream::Answer, q * 8 + letterIndex(letter)));
            fillBubble(page, hand, SheetLayout::answerBubbleCentre(q, letterIndex(letter)), random,
                       fillEdge(options, answerBubble(q, letterIndex(letter))));
        }
    }
    for (const int q : options.halfFilled) {
        if (!isQuestion(q))
            continue;
        SeededRandom random(streamSeed(options.seed, Stream::HalfFill, q));
        const int option = unmarkedOption(truth.answers.at(q - 1), random);
        if (option >= 0)
            halfFillBubble(page, hand, SheetLayout::answerBubbleCentre(q, option), random);
    }
    for (const int q : options.erased) {
        if (!isQuestion(q))
            continue;
        SeededRandom random(streamSeed(options.seed, Stream::Erasure, q));
        const int option = unmarkedOption(truth.answers.at(q - 1), random);
        if (option >= 0)
            smudgeBubble(page, hand, SheetLayout::answerBubbleCentre(q, option), random);
    }
    for (int i = 0; i < options.strayMarks; ++i) {
        SeededRandom random(streamSeed(options.seed, Stream::Stray, i));
        drawStrayMark(page, hand, random);
    }
}

} // namespace markvell
