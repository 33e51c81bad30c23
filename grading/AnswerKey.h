#pragma once

#include "vocabulary/CorrectAnswer.h"
#include "vocabulary/SheetLayout.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace markvell {

// Columns of the key table: six versions, then the points for a right and a wrong answer.
constexpr int keyVersionColumns = 6;
constexpr int keyScoreColumn = 6;
constexpr int keySpecificColumn = 7;
constexpr int keyColumnCount = 8;
constexpr int keyQuestionCount = SheetLayout::questionCount;
// After the table's columns, a row carries whether its question is dropped: graded for
// no one and left out of the points possible. The table shows it as the row's look, a
// key file as an optional tenth field.
constexpr int keyDroppedField = 8;
constexpr int keyRowFieldCount = 9;
// The text of keyDroppedField for a dropped question; empty for one that counts.
constexpr char droppedText[] = "dropped";

// The texts of one key-table row, in column order, then the dropped field.
using KeyRowTexts = std::array<QString, keyRowFieldCount>;

// Header texts of the key table's columns.
QStringList keyColumnHeaders();

// What every row holds before the user types a key: answers A B C D E A, score 1, specific 0.
const KeyRowTexts& defaultKeyRow();

// A point value typed into a cell: C-locale number, blanks around it allowed,
// anything that is not a complete number counts as 0.
float keyCellPoints(const QString& text);

// The most points a question can be worth, or cost: anything beyond is a slip of the
// keyboard ("3e38"), and totals of such points overflow what the statistics can take.
constexpr double keyPointsLimit = 1000;
// A points text that is a number, or means to be one ("1e39", "nan", "inf"), outside
// -keyPointsLimit..keyPointsLimit. A text that is no number at all counts as 0 and is
// not out of range.
bool isKeyPointsOutOfRange(const QString& text);
// Every Score and Specific cell of questions testStart..testEnd that is out of range, in
// words for a person ("question 3: Score \"3e38\""); rowTexts(r) gives table row r.
QStringList keyPointsOutOfRange(int testStart, int testEnd, const std::function<KeyRowTexts(int row)>& rowTexts);

// Answers a sheet can give: "A".."E", "Z" (none) and "W" (several).
bool isSheetAnswer(const QString& answer);

// The answers a key cell accepts. A cell is one answer text, matched as it stands; as
// an extension, two or more sheet answers separated by "|" ("A|C") accept any of them,
// which is how a teacher accepts a second answer after the item analysis.
QStringList keyAlternatives(const QString& keyAnswer);
bool keyAccepts(const QString& keyAnswer, const QString& answer);

// A key answer no sheet can ever match; an empty cell is a version not in use, not one.
bool isImpossibleKeyAnswer(const QString& answer);

// What should make a person look at the key table before grading with it, in words
// for that person; empty when nothing stands out. rowTexts(r) gives table row r.
QStringList keyTableDoubts(int testStart, int testEnd, const std::function<KeyRowTexts(int row)>& rowTexts);

// The questions of testStart..testEnd that a key file did not name (named holds the
// questions it did) and whose rows still hold the sample key: a range longer than the
// key would grade them against A B C D E A. rowTexts(r) gives table row r.
QVector<int> unnamedSampleQuestions(int testStart, int testEnd, const QVector<int>& named,
                                    const std::function<KeyRowTexts(int row)>& rowTexts);

// The questions a key file saved from the table holds: those the key file in the table
// named (named), and those of testStart..testEnd the teacher filled in; never a row of
// the range that still holds the sample key, which sampleRows, when given, receives.
// Increasing.
QVector<int> questionsToSave(int testStart, int testEnd, const QVector<int>& named,
                             const std::function<KeyRowTexts(int row)>& rowTexts, QVector<int>* sampleRows = nullptr);

// Questions in increasing order as runs: "1-40", "1-20, 31-40", "7".
QString questionRunsText(QVector<int> questions);

// Builds the six version keys from the rows of questions testStart..testEnd.
// rowTexts(r) returns the texts of table row r (question r + 1).
template <typename RowReader>
VersionKeys buildVersionKeys(int testStart, int testEnd, RowReader rowTexts)
{
    VersionKeys keys;
    for (int row = testStart - 1; row <= testEnd - 1; ++row) {
        const KeyRowTexts texts = rowTexts(row);
        CorrectAnswer record;
        record.number = row + 1;
        record.score = keyCellPoints(texts[keyScoreColumn]);
        record.specificScore = keyCellPoints(texts[keySpecificColumn]);
        record.dropped = texts[keyDroppedField] == QLatin1String(droppedText);
        for (int version = 0; version < keyVersionColumns; ++version) {
            record.answer = texts[version];
            keys[version].append(record);
        }
    }
    return keys;
}

} // namespace markvell
