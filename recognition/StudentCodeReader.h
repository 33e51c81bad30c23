#pragma once

// The student code: eight boxes, each compared with ten digit templates; the best
// correlation names the digit. There is no threshold: every box yields a digit.

#include <QString>

#include <opencv2/core.hpp>

#include <array>

// Digit templates 0..9, prepared: grey, black where not lighter than 221. An empty
// entry (a template that failed to load) takes no part in the matching.
using DigitTemplates = std::array<cv::Mat, 10>;

cv::Mat binaryDigitTemplate(const cv::Mat& digitTemplate);

// The best-matching digit of one code window; a window where no template scores above
// 0 keeps previousDigit. The score of the digit chosen goes to *score.
int readCodeDigit(const cv::Mat& window, const DigitTemplates& templates, int previousDigit, float* score = nullptr);

// The eight digits, window 0 first; always eight decimal characters.
QString readStudentCodeDigits(const cv::Mat& sheet, const DigitTemplates& templates);
