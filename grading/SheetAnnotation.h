#pragma once

// What grading draws on a read sheet: the key's answer of every question, a square round
// every correct one, each question's points, grey margins, and the header and footer
// texts. Drawing only; the grade itself comes from gradeSheet.

#include "grading/SheetGrading.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetItem.h"

#include <QString>

#include <opencv2/core.hpp>

namespace markvell {

struct AnnotationOptions
{
    bool markCorrect = true;  // squares round correct answers
    bool dateTime = true;     // date and time stamp at the top
    bool scoreOnSheet = true; // "Total score: 29 / 40 (72.5 %)" at the bottom
    bool legend = true;       // what the marks mean, at the top
    QString subject;          // written at the top when not empty
    QString dateTimeText;     // the stamp, already formatted
    QString studentName;      // the class list's name for the sheet's code, beside it; per sheet
};

// Whether the copies have their outline font (DejaVu Sans through OpenCV's FreeType
// module): texts beyond ASCII are drawn as written, and a student's name always in it.
bool copyFontAvailable();

// A name as the sheet's raster font can draw it: accents dropped, anything else that is
// not printable ASCII left out. What the copies draw when they have no outline font.
QString rasterFontText(const QString& text);

// A text as the copies draw it: blanks and controls made single blanks, and every
// character the outline font has kept as written, the others left out (rasterFontText
// without the outline font).
QString copyText(const QString& text);

// How wide a student's name is drawn in the font of the code and the name beside it, in
// pixels.
int identityTextWidth(const QString& text);

// Text as it fits in room pixels of that font: itself when it fits, otherwise its longest
// beginning that fits with ".." after it, blanks before the ".." dropped (".." alone when
// nothing fits). Measures a few times, however long the text.
QString cutToWidth(const QString& text, int room);

// Option index of a key text: "B".."E" are 1..4, anything else sits on option A.
int keyOptionIndex(const QString& keyAnswer);

void markKeyAnswer(cv::Mat& sheet, int question, const QString& keyAnswer);
void markCorrectAnswer(cv::Mat& sheet, int question, const QString& keyAnswer);
void printQuestionScore(cv::Mat& sheet, int question, float points);

// What a teacher's correction changed, told apart from what was read: a magenta dot
// left of each corrected question's number, explained in the legend when it is shown,
// and below the border, under the total, "Corrected: " with the items ("version",
// "code", "q12" ...; the first eight). The corrected answer itself is drawn on its row
// by the reading (readCorrectedSheet) and graded as any other.
void drawCorrections(cv::Mat& sheet, const SheetItems& corrected, const FrameGeometry::Corners& corners, bool legend);
void maskMargins(cv::Mat& sheet, const FrameGeometry::Corners& referenceCorners);

// The per-question drawings of a graded sheet, question by question.
void drawQuestionGrades(cv::Mat& sheet, const SheetGrade& grade, bool markCorrect);

// Margins, then the texts: date and time, subject, total, legend, student code, version.
void drawSheetTexts(cv::Mat& sheet, const FrameGeometry::Corners& referenceCorners, const AnnotationOptions& options,
                    float total, float possible, const QString& code, const QString& version);

// "Total score: 29 / 40 (72.5 %)": the total, the points possible and the share; only
// "Total score: " and the total when nothing was possible (version Z, say).
QString totalScoreText(float total, float possible);

} // namespace markvell
