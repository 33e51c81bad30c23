/*
 * Reads the handwritten student code box by box from the straightened sheet. Each box's window is
 * made black and white, its ink is counted to tell an empty box, and ten digit templates are
 * matched against it. Where a classifier is given, its digit replaces the templates' in the code,
 * while the template scores are kept beside its likelihoods. The digit the templates chose is
 * handed on from box to box as the fallback for the next.
 */
#include "recognition/StudentCodeReader.h"

#include "recognition/BinaryTemplateMatch.h"
#include "recognition/CodeDigitInk.h"
#include "recognition/DigitClassifier.h"
#include "recognition/DigitShape.h"

#include "vocabulary/AnswerCodes.h"
#include "vocabulary/FrameGeometry.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace markvell {

// An empty template stays empty, which readDigit later skips; cvtColor would throw on it.
cv::Mat binaryDigitTemplate(const cv::Mat& digitTemplate, const CodeReaderParameters& parameters)
{
    if (digitTemplate.empty())
        return cv::Mat();
    cv::Mat grey;
    cv::cvtColor(digitTemplate, grey, cv::COLOR_RGB2GRAY);
    cv::threshold(grey, grey, parameters.templateCut, 255, cv::THRESH_BINARY);
    return grey;
}

namespace {
using PreparedDigits = std::array<BinaryTemplate, 10>;

PreparedDigits preparedDigits(const DigitTemplates& templates)
{
    PreparedDigits prepared;
    for (size_t digit = 0; digit < prepared.size(); ++digit)
        prepared[digit] = binaryTemplateOf(templates[digit]);
    return prepared;
}

// Matches one colour window against the ten templates; previousDigit is returned when no template
// scores above 0.
CodeDigitReading readDigit(const cv::Mat& window, const PreparedDigits& templates, int previousDigit,
                           const CodeReaderParameters& parameters)
{
    cv::Mat binary;
    cv::cvtColor(window, binary, cv::COLOR_RGB2GRAY);
    // Each pixel is weighed against the mean round it, less the offset, so uneven light matters
    // little: with a mean of 200 and an offset of 10, 185 turns to 0 (ink) and 195 to 255 (paper).
    cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                          parameters.window.blockSize, parameters.window.offset);
    int chosen = previousDigit;
    double best = 0;
    double runnerUp = 0;
    std::array<float, 10> digits{};
    cv::Mat result;
    for (int digit = 0; digit < 10; ++digit) {
        const BinaryTemplate& digitTemplate = templates[size_t(digit)];
        // A skipped template keeps its score of 0 in digits.
        if (digitTemplate.empty() || digitTemplate.size.width > binary.cols || digitTemplate.size.height > binary.rows)
            continue;
        result = matchBinaryTemplate(binary, digitTemplate);
        double largest = 0;
        cv::minMaxLoc(result, nullptr, &largest);
        digits[size_t(digit)] = static_cast<float>(largest);
        // Strictly greater, so a tie keeps the lower digit: scores of 0.6, 0.8 and 0.8 choose the
        // second, with best and runnerUp both 0.8.
        if (largest > best) {
            runnerUp = best;
            best = largest;
            chosen = digit;
        } else if (largest > runnerUp) {
            runnerUp = largest;
        }
    }
    // Emptiness is told by ink alone; an empty box still carries a chosen digit, which callers
    // must not take as read.
    const bool empty = codeBoxInk(binary, parameters) < parameters.emptyBoxInk;
    return {chosen, {static_cast<float>(best), static_cast<float>(runnerUp), empty, true, digits}};
}
} // namespace

// Prepares the templates on each call; for a whole code, readStudentCodeDigits prepares them once.
CodeDigitReading readCodeDigit(const cv::Mat& window, const DigitTemplates& templates, int previousDigit,
                               const CodeReaderParameters& parameters)
{
    return readDigit(window, preparedDigits(templates), previousDigit, parameters);
}

int codeBoxInk(const cv::Mat& binaryWindow, const CodeReaderParameters& parameters)
{
    // The printed box within its window, by the same frame coordinates.
    const cv::Rect window = FrameGeometry::codeWindow(0);
    // Box 0 stands for every box: only the box's place inside its window is used.
    const cv::Rect box = SheetLayout::codeBox(0) - window.tl();
    const int margin = parameters.boxInkMargin;
    const cv::Rect area = cv::Rect(box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin) &
        cv::Rect(0, 0, binaryWindow.cols, binaryWindow.rows);
    if (area.empty())
        return 0;
    // Ink is the zero pixels: 100 pixels with 90 white ones give 10.
    return area.area() - cv::countNonZero(binaryWindow(area));
}

bool codeDigitWasRead(const CodeDigitScores& digit, const CodeReaderParameters& parameters)
{
    // A weak template match is still accepted when the classifier saw an uncrowded digit; an empty
    // box never is.
    return !digit.empty && (digit.best >= parameters.writtenDigitFloor || (digit.classified && !digit.crowded));
}

bool codeWasRead(const CodeScores& scores, const CodeReaderParameters& parameters)
{
    return std::all_of(scores.begin(), scores.end(),
                       [&parameters](const CodeDigitScores& digit) { return codeDigitWasRead(digit, parameters); });
}

// The classifier's opinion of one box, beside the templates': its likeliest digit, or
// -1 when it found no ink to read.
int classifyCodeDigit(const cv::Mat& sheet, int box, const DigitClassifier& classifier, CodeDigitScores& scores)
{
    const CodeDigitInk ink = findCodeDigit(sheet, box);
    // Returns before scores is touched, so the templates' result stands as it was.
    if (ink.empty)
        return -1;
    scores.classified = true;
    scores.crowded = ink.crowded;
    scores.likelihood = classifier.classify(normalisedDigit(ink.ink));
    const int likeliest = likeliestDigits(scores.likelihood).first;
    // Crowded ink is never confident, however high its likelihood, though its digit is still
    // returned.
    scores.confident = !ink.crowded && scores.likelihood[size_t(likeliest)] >= classifier.confidentFrom;
    return likeliest;
}

CodeReading readStudentCodeDigits(const cv::Mat& sheet, const DigitTemplates& templates,
                                  const DigitClassifier* classifier)
{
    CodeReading reading;
    // The templates' runs, prepared once for the eight boxes.
    const PreparedDigits prepared = preparedDigits(templates);
    int digit = 0;
    for (int c = 0; c < FrameGeometry::codeDigits; ++c) {
        const cv::Rect window = FrameGeometry::codeWindow(c) & cv::Rect(0, 0, sheet.cols, sheet.rows);
        const CodeDigitReading read = readDigit(sheet(window), prepared, digit, codeReaderParameters);
        // The templates' digit is carried on, not the classifier's: if they say 3 and it says 8,
        // the code shows 8 and the next box falls back to 3.
        digit = read.digit;
        CodeDigitScores scores = read.scores;
        int shown = digit;
        if (classifier && !scores.empty) {
            const int classified = classifyCodeDigit(sheet, c, *classifier, scores);
            if (classified >= 0)
                shown = classified;
        }
        reading.scores[c] = scores;
        // An empty box adds its own mark instead of the digit carried over from before.
        reading.code += scores.empty ? QString(emptyCodeBox) : QString::number(shown, 10);
    }
    return reading;
}

} // namespace markvell
