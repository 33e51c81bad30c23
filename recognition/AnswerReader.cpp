#include "recognition/AnswerReader.h"

#include "vocabulary/AnswerCodes.h"
#include "vocabulary/FrameGeometry.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace markvell {

namespace {
constexpr int optionAWindowX = 127;
constexpr int optionPitch = 51;
} // namespace

QString answerFromMarks(const QVector<cv::Point>& marks)
{
    if (marks.isEmpty())
        return QString(noAnswerCode);
    if (marks.size() > 1)
        return QString(severalAnswersCode);
    const float position = static_cast<float>(marks.first().x - optionAWindowX) / static_cast<float>(optionPitch);
    const int option = static_cast<int>(std::lround(position));
    if (option < 0 || option > 4)
        return QString(noAnswerCode);
    return QString(QChar('A' + option));
}

AnswerRow readAnswerRow(const cv::Mat& sheet, int question, const cv::Mat& binaryTemplate, float sensitivity)
{
    AnswerRow row;
    row.question = question;
    const cv::Rect region = FrameGeometry::questionRegion(question) & cv::Rect(0, 0, sheet.cols, sheet.rows);
    row.search = searchFilledBubbles(sheet(region), binaryTemplate, sensitivity);
    row.answer = answerFromMarks(row.search.marks);
    return row;
}

void drawAnswerRow(cv::Mat& sheet, const AnswerRow& row)
{
    const cv::Rect region = FrameGeometry::questionRegion(row.question);
    const int columnX = 400 * FrameGeometry::questionColumn(row.question);
    const int offset = FrameGeometry::bubbleCentreOffset;
    if (row.search.marks.isEmpty()) {
        const int y = 459 + FrameGeometry::questionRowOffset(row.question);
        cv::line(sheet, {310 + columnX, y}, {570 + columnX, y}, cv::Scalar(0, 0, 255), 3, cv::LINE_AA);
    } else if (row.search.marks.size() == 1) {
        const cv::Point mark = row.search.marks.first();
        cv::circle(sheet, region.tl() + mark + cv::Point(offset, offset), 17, cv::Scalar(255, 160, 0), 2, cv::LINE_AA);
    } else {
        const int y = region.y + row.search.marks.first().y + offset;
        cv::line(sheet, {310 + columnX, y}, {570 + columnX, y}, cv::Scalar(255, 0, 0), 3, cv::LINE_AA);
    }
}

QVector<AnswerRow> readAnswerGrid(cv::Mat& sheet, int first, int last, const cv::Mat& binaryTemplate, float sensitivity,
                                  const std::function<void()>& beforeQuestion)
{
    QVector<AnswerRow> rows;
    for (int question = first; question <= last; ++question) {
        if (beforeQuestion)
            beforeQuestion();
        rows.append(readAnswerRow(sheet, question, binaryTemplate, sensitivity));
        drawAnswerRow(sheet, rows.last());
    }
    return rows;
}

void appendAnswerRecords(const QVector<AnswerRow>& rows, QVector<CorrectAnswer>& answers)
{
    for (const AnswerRow& row : rows) {
        CorrectAnswer record;
        record.number = row.question;
        record.answer = row.answer;
        answers.append(record);
    }
}

} // namespace markvell
