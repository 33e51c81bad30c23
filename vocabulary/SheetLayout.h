#pragma once

// What is printed where on the answer sheet. Every coordinate is a pixel of the
// normalised frame: an A4 page at 200 dots per inch, 1653 x 2338, x to the right,
// y downwards, origin top left. The reader, the installed templates, the blank-sheet
// renderer and the simulated scans all take their geometry from here.

#include <opencv2/core.hpp>

#include <array>

namespace markvell {

namespace SheetLayout {

constexpr int frameWidth = 1653;
constexpr int frameHeight = 2338;
constexpr double frameDpi = 200.0;
constexpr double a4WidthMm = 210.0;
constexpr double a4HeightMm = 297.0;

// Colours in OpenCV's blue-green-red order.
inline const cv::Scalar black(0, 0, 0);
inline const cv::Scalar paperWhite(255, 255, 255);
// RGB (214, 236, 255): visible to a person, gone under the code reader's threshold.
inline const cv::Scalar guideBlue(255, 236, 214);

// Border: the outer edge is the reference rectangle; the stroke is drawn inward.
constexpr int borderLeft = 200;
constexpr int borderTop = 200;
constexpr int borderRight = 1450;  // outer edge, exclusive pixel end
constexpr int borderBottom = 2080; // outer edge, exclusive pixel end
constexpr int borderStroke = 8;

// The orientation marker: a solid triangle in the top margin, area 1560 px².
inline const std::array<cv::Point2d, 3> markerVertices = {cv::Point2d(796, 150), cv::Point2d(856, 150),
                                                          cv::Point2d(826, 98)};

// Student code: eight boxes drawn in guide blue, with six guide dots each.
constexpr int codeDigits = 8;
constexpr int codeBoxLeft = 455;
constexpr int codeBoxPitch = 90;
constexpr int codeBoxWidth = 60;
constexpr int codeBoxTop = 225;
constexpr int codeBoxBottom = 315;
constexpr int codeBoxStroke = 2;
constexpr int codeDotRadius = 3;
constexpr int codeDotLeftOffset = 5;   // from the box's left edge
constexpr int codeDotRightOffset = 55; // from the box's left edge
inline constexpr std::array<int, 3> codeDotRows = {230, 270, 310};

inline cv::Rect codeBox(int c)
{
    return {codeBoxLeft + codeBoxPitch * c, codeBoxTop, codeBoxWidth, codeBoxBottom - codeBoxTop};
}

// Guide dot of box c: column 0 (left) or 1 (right), row 0 (top), 1 (middle), 2 (bottom).
inline cv::Point codeDot(int c, int column, int row)
{
    return {codeBoxLeft + codeBoxPitch * c + (column == 0 ? codeDotLeftOffset : codeDotRightOffset), codeDotRows[row]};
}

// Seven-segment strokes between guide dots, segments a..g as (column,row) pairs.
struct Segment
{
    int fromColumn, fromRow, toColumn, toRow;
};
inline constexpr std::array<Segment, 7> digitSegments = {{
    {0, 0, 1, 0}, // a: top
    {1, 0, 1, 1}, // b: upper right
    {1, 1, 1, 2}, // c: lower right
    {0, 2, 1, 2}, // d: bottom
    {0, 1, 0, 2}, // e: lower left
    {0, 0, 0, 1}, // f: upper left
    {0, 1, 1, 1}, // g: middle
}};
// Segment masks per digit, bit s set for segment s (a = bit 0 .. g = bit 6).
inline constexpr std::array<unsigned, 10> digitSegmentMasks = {
    0b0111111, // 0: a b c d e f
    0b0000110, // 1: b c
    0b1011011, // 2: a b g e d
    0b1001111, // 3: a b g c d
    0b1100110, // 4: f g b c
    0b1101101, // 5: a f g c d
    0b1111101, // 6: a f g e d c
    0b0000111, // 7: a b c
    0b1111111, // 8: all
    0b1101111, // 9: a b c d f g
};

// Sample digits and the labels beside the code boxes.
inline const cv::Rect sampleDigitsArea(1190, 225, 250, 90);
inline const cv::Rect codeLabelArea(215, 250, 210, 40);    // centred on y 270
inline const cv::Rect versionLabelArea(215, 337, 155, 40); // centred on y 357
inline const cv::Rect titleBand(700, 335, 740, 60);

// The student's name: the label "Name" starts at nameLabelLeft and its write line ends at
// nameLineRight, on the title band's first baseline, just below the code boxes. A name
// written on it lies in nameField, from the boxes' bottom to below the line (descenders).
constexpr int titleFirstBaseline = 350;
constexpr int nameLabelLeft = 860;
constexpr int nameLineRight = 1225;
inline const cv::Rect nameField(nameLabelLeft, codeBoxBottom, nameLineRight - nameLabelLeft,
                                titleFirstBaseline + 12 - codeBoxBottom);

// Bubbles. A ring's outer edge, fill and ring together, is what the bubble template (a
// disc of radius 15 when the rings were chosen; 14.5 in a wider white canvas since, see
// docs/reading.md) is matched against; the stroke decides how the ring and a fill that
// stops short of it read. The trade-off was measured on simulated scans of careless
// students (docs/reading.md):
// - Answer rings: outer edge 15, stroke 3 (radius 13.5, inner edge 12). A fill that stops
//   1 to 1.6 px inside the old 2 px ring, or wanders inside it, now overlaps the ring and
//   reads as one disc: the lowest 0.1 % of filled answers scored 0.86 instead of 0.84.
//   Half fills (35 to 55 % of the disc) stay below 0.8, empty rings below 0.6. A 4 px
//   ring took half fills for marks; so did an outer edge of 14 or 14.5.
// - Version rings: outer edge 14.5, stroke 4 (radius 12.5, inner edge 10.5). An empty
//   ring scores up to about 0.67 (the old 7 px ring 0.85), a filled one from about 0.89:
//   a clear gap round the version sensitivity of 0.85. A filled disc binarises about a
//   pixel larger than printed, so the smaller outer edge fits the template best.
constexpr double bubbleOuter = 15;
constexpr double bubbleStroke = 3;
constexpr double bubbleRadius = bubbleOuter - bubbleStroke / 2;
constexpr int versionCount = 5;
constexpr double versionBubbleOuter = 14.5;
constexpr double versionBubbleStroke = 4;
constexpr double versionBubbleRadius = versionBubbleOuter - versionBubbleStroke / 2;
constexpr int optionCount = 5;

inline cv::Point versionBubbleCentre(int k)
{
    return {415 + 50 * k, 357};
}
constexpr int versionLetterBaseline = 392;

// Answer grid: 87 questions in three columns of 29 rows, answerRowPitch pixels apart.
constexpr int questionCount = 87;
constexpr int questionsPerColumn = 29;
constexpr float answerRowPitch = 56.7f;

inline int questionColumn(int q)
{
    return (q - 1) / questionsPerColumn;
}

// Row offset of question q, computed in single precision and truncated, as the reader does.
inline int questionRowOffset(int q)
{
    const int row = (q - 1) % questionsPerColumn;
    return static_cast<int>(static_cast<float>(row) * answerRowPitch);
}

inline cv::Point answerBubbleCentre(int q, int k)
{
    return {344 + 400 * questionColumn(q) + 51 * k, 459 + questionRowOffset(q)};
}

// Question numbers end at this x, centred on the row's y.
inline cv::Point questionNumberAnchor(int q)
{
    return {310 + 400 * questionColumn(q), 459 + questionRowOffset(q)};
}

// Letters A..E above row 0 of each answer column, inside y 398..413.
inline cv::Point columnLetterCentre(int column, int k)
{
    return {344 + 400 * column + 51 * k, 405};
}

} // namespace SheetLayout

} // namespace markvell
