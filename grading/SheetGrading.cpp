/*
 * Grades one sheet: the version letter picks a key, then each question of the range is classed
 * against it and its points go into the sums. Without a key the questions are still listed,
 * unanswered and with 0 points, so the result has one entry per question either way.
 */
#include "grading/SheetGrading.h"

#include "grading/AnswerKey.h"
#include "vocabulary/AnswerCodes.h"

namespace markvell {

const QVector<CorrectAnswer>* keyOfVersion(const VersionKeys& keys, const QString& version)
{
    static const QString letters[] = {"A", "B", "C", "D", "E", "F"};
    // The pointer returned leads into keys, so it holds only while the caller's keys live
    // unchanged.
    for (int index = 0; index < 6; ++index)
        if (version == letters[index])
            return &keys[index];
    return nullptr;
}

SheetGrade gradeSheet(const QVector<CorrectAnswer>& answers, const QString& version, const VersionKeys& keys,
                      int testStart, int testEnd)
{
    SheetGrade grade;
    const QVector<CorrectAnswer>* key = keyOfVersion(keys, version);
    grade.keyed = key != nullptr;
    for (int question = testStart; question <= testEnd; ++question) {
        // Both lists start at testStart, not at question 1: with a range from 11, question 13 is
        // record 2.
        const int k = question - testStart;
        QuestionGrade result;
        result.question = question;
        if (key) {
            const CorrectAnswer keyRecord = k < key->size() ? key->at(k) : CorrectAnswer();
            const QString answer = k < answers.size() ? answers.at(k).answer : QString();
            result.keyAnswer = keyRecord.answer;
            result.answer = answer;
            result.dropped = keyRecord.dropped;
            if (keyRecord.dropped) {
                result.kind = keyAccepts(keyRecord.answer, answer) ? QuestionClass::Correct
                    : answer == noAnswerCode                       ? QuestionClass::Unanswered
                                                                   : QuestionClass::Wrong;
                grade.questions.append(result);
                continue;
            }
            // Added before the answer is classed, so wrong and unanswered questions count as
            // possible too.
            grade.possible += keyRecord.score;
            if (keyAccepts(keyRecord.answer, answer)) {
                result.kind = QuestionClass::Correct;
                result.points = keyRecord.score;
                grade.correctSum += keyRecord.score;
            } else if (answer == noAnswerCode) {
                result.kind = QuestionClass::Unanswered;
            } else {
                result.kind = QuestionClass::Wrong;
                result.points = keyRecord.specificScore;
                // Added as it stands, so a penalty has to be negative in the key: three right at 1
                // and two wrong at -0.25 give 3 - 0.5 = 2.5.
                grade.wrongSum += keyRecord.specificScore;
            }
        }
        grade.questions.append(result);
    }
    grade.total = grade.correctSum + grade.wrongSum;
    return grade;
}

} // namespace markvell
