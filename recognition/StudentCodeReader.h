#pragma once

// The student code: eight boxes, each compared with ten digit templates; the best
// correlation names the digit. A box with next to no ink holds no digit, whatever a
// template makes of it: the code shows it as emptyCodeBox.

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
// the other digits'. Every digit's correlation is kept too, so that a code can be
// weighed against the codes of a class list.
struct CodeDigitScores
{
    float best = 0;
    float runnerUp = 0;
    bool empty = false;             // the box holds no ink that could be a digit
    bool digitsScored = false;      // false for a reading kept before every digit was scored
    std::array<float, 10> digits{}; // the correlation of each digit's template, 0 for none
    // The handwriting classifier's opinion: the likelihood of each digit, whether the
    // likeliest is sure enough to be taken whatever the templates say, and whether the
    // box held more than one digit (or one crossed out).
    bool classified = false;
    bool confident = false;
    bool crowded = false;
    std::array<float, 10> likelihood{};
};
using CodeScores = std::array<CodeDigitScores, 8>;

struct CodeDigitReading
{
    int digit = 0;
    CodeDigitScores scores;
};

// The best-matching digit of one code window; a window where no template scores above
// 0 keeps previousDigit. Whether the box is empty is told beside it.
CodeDigitReading readCodeDigit(const cv::Mat& window, const DigitTemplates& templates, int previousDigit,
                               const CodeReaderParameters& parameters = codeReaderParameters);

struct CodeReading
{
    QString code; // eight characters, window 0 first: a digit, or emptyCodeBox
    CodeScores scores;
};

class DigitClassifier;

// The eight digits of the code windows. With a classifier, each box's handwriting is
// classified too: a confident classifier's digit is taken, whatever the templates say,
// and so is its likeliest digit where it is unsure (the review then weighs both).
CodeReading readStudentCodeDigits(const cv::Mat& sheet, const DigitTemplates& templates,
                                  const DigitClassifier* classifier = nullptr);

// The black pixels of a binarised code window in and round its printed box.
int codeBoxInk(const cv::Mat& binaryWindow, const CodeReaderParameters& parameters = codeReaderParameters);

// True when the box held a digit the templates recognise, or one digit the classifier
// read (a free-hand digit matches no template well).
bool codeDigitWasRead(const CodeDigitScores& scores, const CodeReaderParameters& parameters = codeReaderParameters);

// True when every box held a digit the templates recognise, or one digit the classifier
// read (a free-hand digit matches no template well); otherwise a box is empty or holds
// more than one digit, or the code was invented from a page that is no sheet.
bool codeWasRead(const CodeScores& scores, const CodeReaderParameters& parameters = codeReaderParameters);

} // namespace markvell
