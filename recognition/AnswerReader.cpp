/*
 * Reads the answer grid row by row: a question's strip is cut from the sheet, the bubble detector
 * finds the marks in it, and their number and position give the answer's letter. Marks stay
 * relative to the strip, so drawAnswerRow adds the strip's corner to get back to the sheet.
 * Drawing is separate from reading and changes the image it is given, so it belongs after the rows
 * have been read.
 */
#include "recognition/AnswerReader.h"

#include "vocabulary/AnswerCodes.h"
#include "vocabulary/FrameGeometry.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace markvell {

namespace {
// Where a mark on option A lies in the question's strip, and the distance to the next option; E is
// therefore at 127 + 4 * 51 = 331.
constexpr int optionAWindowX = 127;
constexpr int optionPitch = 51;
// Colours are in OpenCV's order of blue, green, red.
const cv::Scalar singleMarkColour(255, 160, 0);
const cv::Scalar noMarkColour(0, 0, 255);
const cv::Scalar severalMarksColour(255, 0, 0);

// The line the reader draws across a row with no mark or several, at height y.
void drawRowLine(cv::Mat& sheet, int question, int y, const cv::Scalar& colour)
{
    // The question columns are 400 pixels apart, and the line's ends are those of the first
    // column.
    const int columnX = 400 * FrameGeometry::questionColumn(question);
    cv::line(sheet, {310 + columnX, y}, {570 + columnX, y}, colour, 3, cv::LINE_AA);
}

void drawMarkCircle(cv::Mat& sheet, cv::Point centre)
{
    cv::circle(sheet, centre, 17, singleMarkColour, 2, cv::LINE_AA);
}
} // namespace

QString answerFromMarks(const QVector<cv::Point>& marks)
{
    if (marks.isEmpty())
        return QString(noAnswerCode);
    if (marks.size() > 1)
        return QString(severalAnswersCode);
    // The distance from A in option steps, rounded to the nearest: x 229 gives 102 / 51 = 2, so C.
    // x 102 still rounds to A, but x 100 gives -0.53, rounds to -1 and is no answer.
    const float position = static_cast<float>(marks.first().x - optionAWindowX) / static_cast<float>(optionPitch);
    const int option = static_cast<int>(std::lround(position));
    if (option < 0 || option > 4)
        return QString(noAnswerCode);
    return QString(QChar('A' + option));
}

namespace {
AnswerRow readRow(const cv::Mat& sheet, int question, const BinaryTemplate& binaryTemplate, float sensitivity)
{
    AnswerRow row;
    row.question = question;
    // Clipped to the sheet, since cutting out a region that reaches beyond the image makes OpenCV
    // throw.
    const cv::Rect region = FrameGeometry::questionRegion(question) & cv::Rect(0, 0, sheet.cols, sheet.rows);
    row.search = searchFilledBubbles(sheet(region), binaryTemplate, sensitivity);
    row.answer = answerFromMarks(row.search.marks);
    return row;
}
} // namespace

AnswerRow readAnswerRow(const cv::Mat& sheet, int question, const cv::Mat& binaryTemplate, float sensitivity)
{
    // Prepares the template anew on every call; readAnswerGrid does it once for a whole range.
    return readRow(sheet, question, binaryTemplateOf(binaryTemplate), sensitivity);
}

void drawAnswerRow(cv::Mat& sheet, const AnswerRow& row)
{
    const cv::Rect region = FrameGeometry::questionRegion(row.question);
    const int offset = FrameGeometry::bubbleCentreOffset;
    // The number of marks decides, not the answer: a single mark off the options reads as no
    // answer but still gets its circle.
    if (row.search.marks.isEmpty()) {
        drawRowLine(sheet, row.question, 459 + FrameGeometry::questionRowOffset(row.question), noMarkColour);
    } else if (row.search.marks.size() == 1) {
        drawMarkCircle(sheet, region.tl() + row.search.marks.first() + cv::Point(offset, offset));
    } else {
        // The line takes its height from the first mark in the list.
        drawRowLine(sheet, row.question, region.y + row.search.marks.first().y + offset, severalMarksColour);
    }
}

void drawDecidedAnswer(cv::Mat& sheet, int question, const QString& answer)
{
    // The options of a row share one height, so option A's bubble gives the line's.
    const int y = SheetLayout::answerBubbleCentre(question, 0).y;
    if (answer == noAnswerCode) {
        drawRowLine(sheet, question, y, noMarkColour);
    } else if (answer == severalAnswersCode) {
        // Text that is neither a code nor a single letter from A to E draws nothing.
        drawRowLine(sheet, question, y, severalMarksColour);
    } else if (answer.size() == 1 && answer.at(0) >= QLatin1Char('A') && answer.at(0) <= QLatin1Char('E')) {
        drawMarkCircle(sheet, SheetLayout::answerBubbleCentre(question, answer.at(0).unicode() - 'A'));
    }
}

QVector<AnswerRow> readAnswerGrid(const cv::Mat& sheet, int first, int last, const cv::Mat& binaryTemplate,
                                  float sensitivity, const std::function<void()>& beforeQuestion)
{
    // The template's runs, prepared once for every row.
    const BinaryTemplate prepared = binaryTemplateOf(binaryTemplate);
    QVector<AnswerRow> rows;
    for (int question = first; question <= last; ++question) {
        // An empty function would throw when called, hence the test.
        if (beforeQuestion)
            beforeQuestion();
        rows.append(readRow(sheet, question, prepared, sensitivity));
    }
    return rows;
}

void appendAnswerRecords(const QVector<AnswerRow>& rows, QVector<CorrectAnswer>& answers)
{
    // Adds to what answers already holds; nothing is cleared or checked for duplicates.
    for (const AnswerRow& row : rows) {
        CorrectAnswer record;
        record.number = row.question;
        record.answer = row.answer;
        answers.append(record);
    }
}

} // namespace markvell
