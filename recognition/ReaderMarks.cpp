/*
 * Draws the reader's findings into the sheet it is given, outline first and answers over it, with
 * a teacher's decision replacing the reader's mark for that question.
 */
#include "recognition/ReaderMarks.h"

#include "recognition/OutlineSearch.h"

#include <algorithm>

namespace markvell {

void drawReaderMarks(cv::Mat& sheet, const std::vector<cv::Point>& outline, const QVector<AnswerRow>& rows,
                     const QVector<CorrectAnswer>& decided)
{
    if (sheet.empty())
        return;
    if (outline.size() >= 2)
        drawSheetOutline(sheet, outline);
    const auto isDecided = [&decided](int question) {
        return std::any_of(decided.begin(), decided.end(),
                           [question](const CorrectAnswer& answer) { return answer.number == question; });
    };
    // With rows 1 to 3 and 2 decided, this loop marks 1 and 3.
    for (const AnswerRow& row : rows)
        if (!isDecided(row.question))
            drawAnswerRow(sheet, row);
    // Goes by decided alone, so a decided question with no entry in rows is drawn too.
    for (const CorrectAnswer& answer : decided)
        drawDecidedAnswer(sheet, answer.number, answer.answer);
}

} // namespace markvell
