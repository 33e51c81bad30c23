// What an empty answer sheet carries, placed by the layout. The sheet's words are kept
// small and apart because the reader takes any dark three-cornered blob of marker size
// for the orientation marker; see the tests for the limits.

#include "printing/SheetDrawing.h"
#include "printing/SheetText.h"
#include "vocabulary/SheetLayout.h"

#include <initializer_list>

namespace markvell {

namespace SheetDrawing {
namespace {
using SheetText::Align;

const SheetText::Style labelStyle{9.5, 1.3};
const SheetText::Style titleStyle{10.5, 1.5};
const SheetText::Style numberStyle{12.0, 1.5};
const SheetText::Style letterStyle{9.0, 1.3};

// Words of a line are separate shapes this far apart, so that no blur joins them.
constexpr double wordGap = 9.0;

// The sample digits: the guide dot grid shrunk to 13 x 22 px, thin strokes.
constexpr double sampleWidth = 13.0;
constexpr double sampleHeight = 22.0;
constexpr double samplePitch = 24.5;
constexpr double sampleStroke = 1.2;
constexpr double sampleTop = 262.0;

constexpr double writeLineWidth = 1.0;

void add(std::vector<Item>& items, Shape shape, const cv::Scalar& colour = SheetLayout::black)
{
    items.push_back({std::move(shape), colour});
}

// Edges of the pixel rows and columns x0..x1, y0..y1 inclusive.
cv::Rect2d pixelSpan(int x0, int y0, int x1, int y1)
{
    return {x0 - 0.5, y0 - 0.5, x1 - x0 + 1.0, y1 - y0 + 1.0};
}

void addBorder(std::vector<Item>& items)
{
    using namespace SheetLayout;
    add(items, RectOutline{pixelSpan(borderLeft, borderTop, borderRight, borderBottom), double(borderStroke)});
}

void addMarker(std::vector<Item>& items)
{
    const auto& v = SheetLayout::markerVertices;
    add(items, Polygon{{v.begin(), v.end()}});
}

void addCodeBoxes(std::vector<Item>& items)
{
    using namespace SheetLayout;
    for (int c = 0; c < codeDigits; ++c) {
        const int left = codeBoxLeft + codeBoxPitch * c;
        add(items, RectOutline{pixelSpan(left, codeBoxTop, left + codeBoxWidth, codeBoxBottom), double(codeBoxStroke)},
            guideBlue);
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 3; ++row)
                add(items, Disc{cv::Point2d(codeDot(c, column, row)), double(codeDotRadius)}, guideBlue);
    }
}

// Left-aligned words separated by wordGap; returns where the next word would start.
double addWords(std::vector<Item>& items, std::initializer_list<const char*> words, double x, double baseline,
                const SheetText::Style& style)
{
    for (const char* word : words) {
        Text text = SheetText::place(word, style, x, baseline, Align::Left);
        x += SheetText::inkSpan(word, style).right - SheetText::inkSpan(word, style).left + wordGap;
        add(items, std::move(text));
    }
    return x;
}

// A label followed by a line to write on, ending at right.
void addWriteField(std::vector<Item>& items, const char* label, double x, double right, double baseline)
{
    const double lineStart = addWords(items, {label}, x, baseline, labelStyle);
    add(items, Stroke{{lineStart, baseline + 1}, {right, baseline + 1}, writeLineWidth});
}

void addTitleBand(std::vector<Item>& items)
{
    const double firstLine = 350;
    const double secondLine = 383;
    const double left = SheetLayout::titleBand.x;
    const double right = SheetLayout::titleBand.x + SheetLayout::titleBand.width;
    addWords(items, {"Answer", "sheet"}, left, firstLine, titleStyle);
    addWriteField(items, "Name", 860, 1225, firstLine);
    addWriteField(items, "Date", 1260, right, firstLine);
    addWriteField(items, "Exam", left, 950, secondLine);
    addWords(items, {"Fill", "bubbles", "fully.", "Write", "digits", "along", "the", "dots."}, 985, secondLine,
             labelStyle);
}

void addCodeLabel(std::vector<Item>& items)
{
    const double baseline = SheetText::baselineCentredOn(270, labelStyle);
    const double right = SheetLayout::codeBoxLeft - 35;
    const SheetText::InkSpan code = SheetText::inkSpan("code", labelStyle);
    add(items, SheetText::place("code", labelStyle, right, baseline, Align::Right));
    add(items,
        SheetText::place("Student", labelStyle, right - (code.right - code.left) - wordGap, baseline, Align::Right));
}

// Digit n of the sample row, stroked between the corners of a shrunken dot grid.
void addSampleDigit(std::vector<Item>& items, int n, cv::Point2d topLeft)
{
    const auto dot = [&](int column, int row) {
        return topLeft + cv::Point2d(column * sampleWidth, row * sampleHeight / 2);
    };
    for (int s = 0; s < 7; ++s) {
        if (!(SheetLayout::digitSegmentMasks[n] & (1u << s)))
            continue;
        const SheetLayout::Segment& segment = SheetLayout::digitSegments[s];
        add(items,
            Stroke{dot(segment.fromColumn, segment.fromRow), dot(segment.toColumn, segment.toRow), sampleStroke});
    }
}

void addSampleDigits(std::vector<Item>& items)
{
    const cv::Rect& area = SheetLayout::sampleDigitsArea;
    const double rowWidth = 9 * samplePitch + sampleWidth + sampleStroke;
    const double left = area.x + (area.width - rowWidth) / 2 + sampleStroke / 2;
    addWords(items, {"Sample"}, left - sampleStroke / 2, sampleTop - 12, labelStyle);
    for (int n = 0; n < 10; ++n)
        addSampleDigit(items, n, {left + n * samplePitch, sampleTop});
}

void addBubble(std::vector<Item>& items, cv::Point centre, const BubblePrint& print)
{
    add(items, Ring{cv::Point2d(centre), print.answerRadius, print.answerStroke});
}

void addVersionBox(std::vector<Item>& items, const BubblePrint& print)
{
    using namespace SheetLayout;
    add(items,
        // The label ends 44 px left of bubble A's centre, where it always has.
        SheetText::place("Version", labelStyle, versionBubbleCentre(0).x - 44,
                         SheetText::baselineCentredOn(versionBubbleCentre(0).y, labelStyle), Align::Right));
    for (int k = 0; k < versionCount; ++k) {
        add(items, Ring{cv::Point2d(versionBubbleCentre(k)), print.versionRadius, print.versionStroke});
        add(items,
            SheetText::place(std::string(1, char('A' + k)), letterStyle, versionBubbleCentre(k).x,
                             versionLetterBaseline, Align::Centre));
    }
}

void addAnswerGrid(std::vector<Item>& items, const BubblePrint& print)
{
    using namespace SheetLayout;
    for (int column = 0; column < questionCount / questionsPerColumn; ++column)
        for (int k = 0; k < optionCount; ++k) {
            const cv::Point centre = columnLetterCentre(column, k);
            add(items,
                SheetText::place(std::string(1, char('A' + k)), letterStyle, centre.x,
                                 SheetText::baselineCentredOn(centre.y, letterStyle), Align::Centre));
        }
    for (int q = 1; q <= questionCount; ++q) {
        const cv::Point anchor = questionNumberAnchor(q);
        add(items,
            SheetText::place(std::to_string(q), numberStyle, anchor.x,
                             SheetText::baselineCentredOn(anchor.y, numberStyle), Align::Right));
        for (int k = 0; k < optionCount; ++k)
            addBubble(items, answerBubbleCentre(q, k), print);
    }
}
} // namespace

std::vector<Item> blankSheet(const BubblePrint& print)
{
    std::vector<Item> items;
    addBorder(items);
    addMarker(items);
    addCodeLabel(items);
    addCodeBoxes(items);
    addSampleDigits(items);
    addTitleBand(items);
    addVersionBox(items, print);
    addAnswerGrid(items, print);
    return items;
}

} // namespace SheetDrawing

} // namespace markvell
