#pragma once

// Scoring one sheet that was read against the key of its version.

#include "vocabulary/CorrectAnswer.h"

#include <QString>
#include <QVector>

namespace markvell {

enum class QuestionClass { Correct, Unanswered, Wrong };

struct QuestionGrade
{
    int question = 0;
    QuestionClass kind = QuestionClass::Unanswered;
    float points = 0.0f;
    QString keyAnswer;    // the key's text, which the annotation marks
    QString answer;       // the sheet's
    bool dropped = false; // the key drops the question: no points either way
};

struct SheetGrade
{
    bool keyed = false; // false for version "Z": nothing is graded, every question is 0
    QVector<QuestionGrade> questions;
    float correctSum = 0.0f;
    float wrongSum = 0.0f;
    float total = 0.0f;
    float possible = 0.0f; // what every question right would give: the key's Score summed
};

// The key of a version letter "A".."F"; none for "Z" or anything else.
const QVector<CorrectAnswer>* keyOfVersion(const VersionKeys& keys, const QString& version);

// Question testStart + k is answers[k] against key[k]: equal texts are correct (tested
// first, so a key "Z" makes an empty answer correct), then "Z" is unanswered, anything
// else wrong. A key of alternatives ("A|C") makes each of them correct. A dropped
// question is classed the same but gives no points and adds nothing to the possible.
// Sums run in question order in single precision; a record missing from either list
// counts as an empty text.
SheetGrade gradeSheet(const QVector<CorrectAnswer>& answers, const QString& version, const VersionKeys& keys,
                      int testStart, int testEnd);

} // namespace markvell
