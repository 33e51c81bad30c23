#pragma once

// The answer grid: one strip of the sheet per question, its filled bubbles found by the
// bubble detector and turned into one answer text: "A".."E", "Z" for none, "W" for
// more than one.

#include "recognition/BubbleDetector.h"
#include "vocabulary/CorrectAnswer.h"

#include <QString>
#include <QVector>

#include <opencv2/core.hpp>

#include <functional>

namespace markvell {

struct AnswerRow
{
    int question = 0;
    QString answer;      // "A".."E", "Z" or "W"
    BubbleSearch search; // the marks behind it, in the question's region
};

// The answer the marks of one row give. A single mark off the five options (left of A
// or right of E, e.g. a stray stroke by the question number) is no answer: "Z".
QString answerFromMarks(const QVector<cv::Point>& marks);

// Reads one question's row of the sheet.
AnswerRow readAnswerRow(const cv::Mat& sheet, int question, const cv::Mat& binaryTemplate, float sensitivity);

// What the reader draws for a row: a circle round a single mark, a red line through an
// empty row, a blue line at the height of the strongest of several marks.
void drawAnswerRow(cv::Mat& sheet, const AnswerRow& row);

// A teacher's decision, drawn in place of what the reader found for the row: the mark
// the reader gives such an answer, a circle round the option's bubble, a red line for
// none ("Z"), a blue line for several ("W").
void drawDecidedAnswer(cv::Mat& sheet, int question, const QString& answer);

// Reads questions first..last (none when first > last). The sheet is only read: what
// was found is drawn for the copy afterwards (drawAnswerRow), so no row sees another's
// drawing. beforeQuestion, when set, runs before every row.
QVector<AnswerRow> readAnswerGrid(const cv::Mat& sheet, int first, int last, const cv::Mat& binaryTemplate,
                                  float sensitivity, const std::function<void()>& beforeQuestion = {});

// The records grading reads: number and answer of every row, in order.
void appendAnswerRecords(const QVector<AnswerRow>& rows, QVector<CorrectAnswer>& answers);

} // namespace markvell
