#include "pipeline/ReviewNotes.h"

#include "recognition/BubbleInk.h"
#include "recognition/CodeStrokes.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <cmath>
#include <cstdlib>

namespace markvell {

namespace {
// Where the detector's window of a bubble starts within its region: the bubble's centre
// lies bubbleCentreOffset right of it.
int answerWindowX(int question, int option)
{
    return SheetLayout::answerBubbleCentre(question, option).x - FrameGeometry::questionRegion(question).x -
        FrameGeometry::bubbleCentreOffset;
}

int versionWindowX(int option)
{
    return SheetLayout::versionBubbleCentre(option).x - int(FrameGeometry::versionBoxTopLeft.x) -
        FrameGeometry::bubbleCentreOffset;
}

// Below this likelihood the classifier leans to its digit without holding to it.
constexpr float unsureLikelihood = 0.5f;
// Digits written along the dots match their template at 0.60 to 0.82; free-hand digits
// seldom reach 0.5.
constexpr float alongDotsScore = 0.6f;

bool close(float score, float sensitivity, float margin)
{
    return score > 0 && std::fabs(score - sensitivity) <= margin;
}

// The strongest peak, and the next one whether it counted or not. Without the ink's
// opinion a bubble is held to the code's wider band.
bool searchIsClose(const BubbleSearch& search, float sensitivity, bool inkMeasured)
{
    const float margin = inkMeasured ? bubbleReviewMargin : codeReviewMargin;
    const float strongest = search.scores.isEmpty() ? search.strongestRejected : search.scores.first();
    const float second =
        search.scores.size() >= 2 ? search.scores.at(1) : (search.scores.isEmpty() ? 0.0f : search.strongestRejected);
    return close(strongest, sensitivity, margin) || close(second, sensitivity, margin);
}

// Whether the ink of five bubbles backs what the template read; windowX gives the
// detector's window of each.
template <typename WindowX>
bool inkDoubts(const std::array<float, 5>& darkness, const InkScale& scale, const BubbleSearch& search, WindowX windowX)
{
    for (int k = 0; k < 5; ++k) {
        const float ink = scale.relative(darkness[size_t(k)]);
        const bool marked = markNear(search, windowX(k)) >= 0;
        if (ink >= inkEmptyBelow && ink < inkFilledFrom)
            return true;
        if (marked != (ink >= inkFilledFrom))
            return true;
    }
    return false;
}
// Whether box digit (from 0) of the code should be named, given whether its templates
// were a close call. Without measured strokes the templates alone decide, as they always did.
// A code the class list confirms needs both opinions against a digit; without measured
// strokes there is only one, and the list outweighs it.
bool codeStrokesNameDigit(const CodeStrokes& strokes, int digit, const QString& code, bool templatesClose,
                          CodeCheck check)
{
    const bool confirmed = check == CodeCheck::OnClassList;
    if (!strokes.measured || digit >= code.size())
        return templatesClose && !confirmed;
    const int value = code.at(digit).digitValue();
    switch (strokeOpinion(strokes.boxes[size_t(digit)], value)) {
    case StrokeOpinion::Disagrees:
        return !confirmed || templatesClose;
    case StrokeOpinion::Unsure:
        return templatesClose;
    case StrokeOpinion::Agrees:
        break;
    }
    return false;
}

// The digit the templates chose: the best correlation, the lower digit on a tie.
int templateDigit(const CodeDigitScores& scores)
{
    int best = 0;
    for (int d = 1; d < 10; ++d)
        if (scores.digits[size_t(d)] > scores.digits[size_t(best)])
            best = d;
    return best;
}

// Whether a box the handwriting classifier read should be named. A confident classifier
// is taken whatever the templates say; an unsure one is named where the templates read
// another digit, or where both are unsure of the same one. A digit written along the
// dots (its template matches as only such digits do) is named too where a stroke is
// partial: a slip of the pen makes a digit between two. (A free-hand 1 matches its
// template as well, but its stroke lies off the dots, wholly: no partial stroke.)
// A code the class list confirms is named only for a box with more than one digit.
bool classifierNamesDigit(const CodeDigitScores& scores, const DigitStrokes* strokes, int read, bool templatesClose,
                          CodeCheck check)
{
    if (scores.crowded)
        return true;
    if (check == CodeCheck::OnClassList)
        return false;
    if (strokes && scores.best >= alongDotsScore && strokeOpinion(*strokes, read) == StrokeOpinion::Unsure)
        return true;
    if (scores.confident)
        return false;
    if (!scores.digitsScored || templateDigit(scores) != read)
        return true;
    // The templates agree; for a free-hand digit their word is weak, and an unsure
    // classifier is not enough alone.
    const bool unsure = scores.likelihood[size_t(read)] < unsureLikelihood;
    return unsure && (templatesClose || scores.best < alongDotsScore);
}
} // namespace

SheetItems reviewNotes(const GradedSheet& sheet, const Sensitivities& sensitivities, CodeCheck codeCheck)
{
    const float version = static_cast<float>(sensitivities.version);
    const float answer = static_cast<float>(sensitivities.answer);
    const float code = static_cast<float>(sensitivities.code);
    SheetItems notes;
    if (!sheet.read)
        return notes;
    const BubbleInk& ink = sheet.details.ink;
    const InkScale scale = inkScale(ink, sheet.details.rows);
    const bool versionDecided = sheet.decided.contains(SheetItem::version());
    if (!versionDecided &&
        (searchIsClose(sheet.details.versionSearch, version, ink.measured) ||
         (ink.measured && inkDoubts(ink.version, scale, sheet.details.versionSearch, versionWindowX))))
        notes.append(SheetItem::version());
    const bool codeDecided = sheet.decided.contains(SheetItem::code());
    for (int digit = 0; digit < int(sheet.details.codeScores.size()) && !codeDecided; ++digit) {
        const CodeDigitScores& scores = sheet.details.codeScores[digit];
        // An empty box is no close call: "code" already says a box holds no digit.
        if (scores.empty)
            continue;
        // The code has no threshold of its own: a digit is also a close call when another
        // digit's template matched nearly as well.
        const bool templatesClose = close(scores.best, code, codeReviewMargin) ||
            close(scores.runnerUp, code, codeReviewMargin) || scores.best - scores.runnerUp <= codeReviewMargin;
        // The handwriting classifier is the second opinion (the strokes between the guide
        // dots were, and still are for a reading without it): a digit is named when the
        // opinions disagree, or when both are close calls.
        const int read = digit < sheet.code.size() ? sheet.code.at(digit).digitValue() : -1;
        const bool named = scores.classified && read >= 0
            ? classifierNamesDigit(scores,
                                   sheet.details.codeStrokes.measured ? &sheet.details.codeStrokes.boxes[size_t(digit)]
                                                                      : nullptr,
                                   read, templatesClose, codeCheck)
            : codeStrokesNameDigit(sheet.details.codeStrokes, digit, sheet.code, templatesClose, codeCheck);
        if (named)
            notes.append(SheetItem::codeDigit(digit + 1));
    }
    for (const AnswerRow& row : sheet.details.rows) {
        if (sheet.decided.contains(SheetItem::answer(row.question)))
            continue;
        const bool measured = ink.measured && row.question >= 1 && row.question <= ink.answers.size();
        const auto windowX = [&row](int option) { return answerWindowX(row.question, option); };
        if (searchIsClose(row.search, answer, ink.measured) ||
            (measured && inkDoubts(ink.answers[row.question - 1], scale, row.search, windowX)))
            notes.append(SheetItem::answer(row.question));
    }
    return notes;
}

} // namespace markvell
