#include "recognition/StudentCodeReader.h"

#include "vocabulary/FrameGeometry.h"

#include <opencv2/imgproc.hpp>

namespace markvell {

cv::Mat binaryDigitTemplate(const cv::Mat& digitTemplate, const CodeReaderParameters& parameters)
{
    if (digitTemplate.empty())
        return cv::Mat();
    cv::Mat grey;
    cv::cvtColor(digitTemplate, grey, cv::COLOR_RGB2GRAY);
    cv::threshold(grey, grey, parameters.templateCut, 255, cv::THRESH_BINARY);
    return grey;
}

CodeDigitReading readCodeDigit(const cv::Mat& window, const DigitTemplates& templates, int previousDigit,
                               const CodeReaderParameters& parameters)
{
    cv::Mat binary;
    cv::cvtColor(window, binary, cv::COLOR_RGB2GRAY);
    cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                          parameters.window.blockSize, parameters.window.offset);
    int chosen = previousDigit;
    double best = 0;
    double runnerUp = 0;
    cv::Mat result;
    for (int digit = 0; digit < 10; ++digit) {
        const cv::Mat& digitTemplate = templates[digit];
        if (digitTemplate.empty() || digitTemplate.cols > binary.cols || digitTemplate.rows > binary.rows)
            continue;
        cv::matchTemplate(binary, digitTemplate, result, cv::TM_CCOEFF_NORMED);
        double largest = 0;
        cv::minMaxLoc(result, nullptr, &largest);
        if (largest > best) {
            runnerUp = best;
            best = largest;
            chosen = digit;
        } else if (largest > runnerUp) {
            runnerUp = largest;
        }
    }
    return {chosen, {static_cast<float>(best), static_cast<float>(runnerUp)}};
}

bool codeWasRead(const CodeScores& scores, const CodeReaderParameters& parameters)
{
    for (const CodeDigitScores& digit : scores)
        if (digit.best < parameters.writtenDigitFloor)
            return false;
    return true;
}

CodeReading readStudentCodeDigits(const cv::Mat& sheet, const DigitTemplates& templates)
{
    CodeReading reading;
    int digit = 0;
    for (int c = 0; c < FrameGeometry::codeDigits; ++c) {
        const cv::Rect window = FrameGeometry::codeWindow(c) & cv::Rect(0, 0, sheet.cols, sheet.rows);
        const CodeDigitReading read = readCodeDigit(sheet(window), templates, digit);
        digit = read.digit;
        reading.scores[c] = read.scores;
        reading.code += QString::number(digit, 10);
    }
    return reading;
}

} // namespace markvell
