#pragma once

// What grading draws on a read sheet: the key's answer of every question, a square round
// every correct one, each question's points, grey margins, and the header and footer
// texts. Drawing only; the grade itself comes from gradeSheet.

#include "grading/SheetGrading.h"
#include "vocabulary/FrameGeometry.h"

#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>

namespace markvell {

struct AnnotationOptions
{
    bool markCorrect = true;  // squares round correct answers
    bool dateTime = true;     // date and time stamp at the top
    bool scoreOnSheet = true; // "Total score: ..." at the bottom
    bool legend = true;       // what the marks mean, at the top
    QString subject;          // written at the top when not empty
    QString dateTimeText;     // the stamp, already formatted
};

// Option index of a key text: "B".."E" are 1..4, anything else sits on option A.
int keyOptionIndex(const QString& keyAnswer);

void markKeyAnswer(cv::Mat& sheet, int question, const QString& keyAnswer);
void markCorrectAnswer(cv::Mat& sheet, int question, const QString& keyAnswer);
void printQuestionScore(cv::Mat& sheet, int question, float points);

// What a teacher's correction changed, drawn apart from what was read: a magenta dot
// left of each corrected question's number, and below the border, beside the total,
// "Corrected: " with the items ("version", "code", "q12" ...; the first eight).
void drawCorrections(cv::Mat& sheet, const QStringList& corrected, const FrameGeometry::Corners& corners);
void maskMargins(cv::Mat& sheet, const FrameGeometry::Corners& referenceCorners);

// The per-question drawings of a graded sheet, question by question.
void drawQuestionGrades(cv::Mat& sheet, const SheetGrade& grade, bool markCorrect);

// Margins, then the texts: date and time, subject, total, legend, student code, version.
void drawSheetTexts(cv::Mat& sheet, const FrameGeometry::Corners& referenceCorners, const AnnotationOptions& options,
                    float total, const QString& code, const QString& version);

// "Total score: " and the total.
QString totalScoreText(float total);

} // namespace markvell
