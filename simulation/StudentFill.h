#pragma once

// Fills a blank sheet as a student would: the version bubble, the student code written
// along the guide dots or free-hand, and the answers, each with the irregularity of a hand.

#include "simulation/HandMarks.h"
#include "simulation/SheetTruth.h"

#include <opencv2/core.hpp>

#include <QVector>

namespace markvell {

enum class Instrument { Pen, Pencil };

// How the student writes the code: segment by segment from guide dot to guide dot, or
// free-hand with a slant, a size and a way of writing each digit of their own.
enum class CodeWriting { AlongDots, FreeForm };

struct FillOptions
{
    Instrument instrument = Instrument::Pen;
    double darkness = 1.0; // scales how much ink each pass leaves, 0..1
    quint32 seed = 1;
    // Questions (1..questionCount) whose single mark covers only 35 to 55 per cent of the disc. The half
    // mark goes on a bubble the truth does not mark; the truth normally leaves the
    // question empty, since such a mark is not a mark.
    QVector<int> halfFilled;
    // Questions with an erased mark: a faint smudge whose darkest point stays 30 grey
    // levels or less under the paper, on a bubble the truth does not mark; the true
    // answer, if any, is drawn as usual.
    QVector<int> erased;
    int strayMarks = 0;       // short stray pen strokes inside the border, away from bubbles
    bool lightPencil = false; // pencil pressed lightly: fills come out around grey 140..170
    // Shares of the marked bubbles (version and answers) filled less carefully: with an
    // edge that wanders in and out across the ring band, or stopping at radius 12.4 to 13,
    // 2 to 2.6 px inside the ring's outer edge (1 to 1.6 px inside the middle of the 2 px
    // ring the sheet had first). A person calls both filled.
    double wanderingFills = 0.0;
    double shortFills = 0.0;
    // Share of marked bubbles with a bite out of the fill's edge, 30 to 70 degrees wide,
    // reaching in to 9 to 10.5 px from the centre.
    double notchedFills = 0.0;
    // Share of marked bubbles filled over the whole ring: a round edge at the ring's outer
    // edge or up to 1 px past it (radius 15 to 16), as a careful pen hand fills.
    double brimmingFills = 0.0;
    // Erased marks left darker: their darkest point 10 to 40 grey levels under the paper.
    bool darkSmudges = false;
    CodeWriting codeWriting = CodeWriting::AlongDots;
    // Code boxes (0..7) where a wrong digit was written free-hand, scribbled over, and the
    // truth's digit written again above it in the same box, whichever the code writing.
    QVector<int> crossedOutBoxes;
};

// Which edge the fill of a marked bubble gets: bubble is the version bubble's index 0..4,
// or answerBubble(q, k) for option k of question q.
FillEdge fillEdge(const FillOptions& options, int bubble);
inline int answerBubble(int question, int option)
{
    return 8 + question * 8 + option;
}

// Draws the marks of truth onto sheet, a blank sheet (8-bit, one or three channels)
// rendered at dpi: frame coordinates are scaled by dpi / 200. The same options and truth
// always draw the same marks. A truth that isValidTruth rejects draws nothing.
void fillSheet(cv::Mat& sheet, double dpi, const SheetTruth& truth, const FillOptions& options);

} // namespace markvell
