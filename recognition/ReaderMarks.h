#pragma once

// What the reader found, drawn for the annotated copy once the reading is done: the
// border's outline, and each answer row's mark (drawAnswerRow), or for a row the teacher
// decided, the decided answer (drawDecidedAnswer). The readers never see these.

#include "recognition/AnswerReader.h"
#include "vocabulary/CorrectAnswer.h"

#include <QVector>

#include <opencv2/core.hpp>

#include <vector>

namespace markvell {

// outline in frame pixels (none drawn with fewer than two vertices); decided holds the
// rows the teacher decided, with their decided answers.
void drawReaderMarks(cv::Mat& sheet, const std::vector<cv::Point>& outline, const QVector<AnswerRow>& rows,
                     const QVector<CorrectAnswer>& decided = {});

} // namespace markvell
