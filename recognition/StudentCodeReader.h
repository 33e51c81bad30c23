#pragma once

// The student code: eight boxes, each compared with ten digit templates; the best
// correlation names the digit. There is no threshold: every box yields a digit.

#include "recognition/ReaderParameters.h"

#include <QString>

#include <opencv2/core.hpp>

#include <array>

namespace markvell {

// Digit templates 0..9, prepared: grey, black up to the template cut (220). An empty
// entry (a template that failed to load) takes no part in the matching.
using DigitTemplates = std::array<cv::Mat, 10>;

cv::Mat binaryDigitTemplate(const cv::Mat& digitTemplate,
                            const CodeReaderParameters& parameters = codeReaderParameters);

// How clearly a code window was read: the best template's correlation and the best of
// the other digits'.
struct CodeDigitScores
{
    float best = 0;
    float runnerUp = 0;
};
using CodeScores = std::array<CodeDigitScores, 8>;

struct CodeDigitReading
{
    int digit = 0;
    CodeDigitScores scores;
};

// The best-matching digit of one code window; a window where no template scores above
// 0 keeps previousDigit.
CodeDigitReading readCodeDigit(const cv::Mat& window, const DigitTemplates& templates, int previousDigit,
                               const CodeReaderParameters& parameters = codeReaderParameters);

struct CodeReading
{
    QString code; // always eight decimal characters, window 0 first
    CodeScores scores;
};

// The eight digits of the code windows.
CodeReading readStudentCodeDigits(const cv::Mat& sheet, const DigitTemplates& templates);

// True when every box held a digit the templates recognise; otherwise the code was
// invented from empty boxes or a page that is no sheet.
bool codeWasRead(const CodeScores& scores, const CodeReaderParameters& parameters = codeReaderParameters);

} // namespace markvell
