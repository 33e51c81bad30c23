// What an empty answer sheet carries, placed by the layout. The sheet's words are kept
// small and apart because the reader takes a dark three-cornered blob of the marker's
// size and proportions for the orientation marker; see the tests for the limits.

#include "printing/SheetDrawing.h"
#include "printing/SheetFont.h"
#include "printing/SheetText.h"
#include "vocabulary/SheetLayout.h"

#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>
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
    // The layout's right and bottom edges are exclusive ends: the last inked pixels are
    // one before them.
    add(items, RectOutline{pixelSpan(borderLeft, borderTop, borderRight - 1, borderBottom - 1), double(borderStroke)});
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

// The title band's lines and where their written part starts and ends.
constexpr double firstLine = SheetLayout::titleFirstBaseline;
constexpr double secondLine = 383;
constexpr double dateLabelX = 1260;
const double examLabelX = SheetLayout::titleBand.x;
constexpr double examLineEnd = 950;
const double dateLineEnd = SheetLayout::titleBand.x + SheetLayout::titleBand.width;
// Printed words sit this far above their write line and from its start.
constexpr double headingInset = 4;

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// The width the words take in the label style, with the gaps between them.
double wordsWidth(const std::vector<std::string>& words)
{
    double width = 0;
    for (const std::string& word : words) {
        const SheetText::InkSpan span = SheetText::inkSpan(word, labelStyle);
        width += span.right - span.left + (width > 0 ? wordGap : 0);
    }
    return width;
}

double labelEnd(const char* label, double x)
{
    const SheetText::InkSpan span = SheetText::inkSpan(label, labelStyle);
    return x + span.right - span.left + wordGap;
}

// The written words on a write line, in the label style, just above the line.
void addWrittenWords(std::vector<Item>& items, const std::string& text, double x, double baseline)
{
    for (const std::string& word : wordsOf(text)) {
        add(items, SheetText::place(word, labelStyle, x, baseline - headingInset, Align::Left));
        x += SheetText::inkSpan(word, labelStyle).right - SheetText::inkSpan(word, labelStyle).left + wordGap;
    }
}

void addTitleBand(std::vector<Item>& items, const SheetHeading& heading)
{
    const double left = SheetLayout::titleBand.x;
    addWords(items, {"Answer", "sheet"}, left, firstLine, titleStyle);
    addWriteField(items, "Name", SheetLayout::nameLabelLeft, SheetLayout::nameLineRight, firstLine);
    addWriteField(items, "Date", dateLabelX, dateLineEnd, firstLine);
    addWriteField(items, "Exam", examLabelX, examLineEnd, secondLine);
    addWrittenWords(items, heading.date, labelEnd("Date", dateLabelX) + headingInset, firstLine);
    addWrittenWords(items, heading.exam, labelEnd("Exam", examLabelX) + headingInset, secondLine);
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

// The first character of text that cannot be printed, quoted, or named by its code when
// it shows nothing; empty when every character can be printed.
std::string unprintable(const std::string& text)
{
    if (SheetText::rasterFontDraws(text))
        return {};
    for (const uint c : QString::fromStdString(text).toUcs4()) {
        if (c >= 32 && c < 127)
            continue;
        if (!QChar::isPrint(c) || !SheetFont::hasCharacter(c)) {
            const bool shows = QChar::isPrint(c) && !QChar::isSpace(c);
            const QString code = QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
            return (shows ? QStringLiteral("\u201c%1\u201d (%2)").arg(QString::fromUcs4(&c, 1), code) : code)
                .toStdString();
        }
    }
    return {};
}
} // namespace

std::string headingProblem(const SheetHeading& heading)
{
    const struct
    {
        const char* name;
        const std::string& text;
        double room;
    } lines[] = {
        {"exam", heading.exam, examLineEnd - labelEnd("Exam", examLabelX) - 2 * headingInset},
        {"date", heading.date, dateLineEnd - labelEnd("Date", dateLabelX) - 2 * headingInset},
    };
    for (const auto& line : lines) {
        if (const std::string character = unprintable(line.text); !character.empty())
            return std::string("The ") + line.name + " holds " + character +
                ", which the sheet's font cannot print; write it without that character.";
        const double excess = wordsWidth(wordsOf(line.text)) - line.room;
        if (excess > 0) {
            const int mm = std::max(1, int(std::ceil(excess * 25.4 / SheetLayout::frameDpi)));
            return std::string("The ") + line.name + " is " + std::to_string(mm) +
                " mm too long for its line on the sheet; shorten it or abbreviate a word.";
        }
    }
    return std::string();
}

std::vector<Item> blankSheet(const BubblePrint& print, const SheetHeading& heading)
{
    std::vector<Item> items;
    addBorder(items);
    addMarker(items);
    addCodeLabel(items);
    addCodeBoxes(items);
    addSampleDigits(items);
    addTitleBand(items, heading);
    addVersionBox(items, print);
    addAnswerGrid(items, print);
    return items;
}

} // namespace SheetDrawing

} // namespace markvell
