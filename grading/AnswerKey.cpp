/*
 * Answers questions about the texts of a key table: what a cell accepts, which cells cannot be
 * graded as typed, and which questions belong in a saved key file. The functions that look at
 * whole rows fetch them through the caller's rowTexts, which counts rows from 0, so question 1 is
 * row 0. The verdict on one cell rests on isSheetAnswer and keyAlternatives, and the verdict on an
 * untouched row on an exact match with defaultKeyRow. No key is kept here between calls; the
 * static objects are fixed tables and patterns.
 */
#include "grading/AnswerKey.h"

#include <QCoreApplication>

#include <algorithm>

#include "vocabulary/AnswerCodes.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace markvell {

QStringList keyColumnHeaders()
{
    // The order is that of the columns: keyScoreColumn (6) and keySpecificColumn (7) index the
    // last two. The dropped field has no header, as it is not a column.
    return {QCoreApplication::translate("markvell", "Version A"),
            QCoreApplication::translate("markvell", "Version B"),
            QCoreApplication::translate("markvell", "Version C"),
            QCoreApplication::translate("markvell", "Version D"),
            QCoreApplication::translate("markvell", "Version E"),
            QCoreApplication::translate("markvell", "Version F"),
            QStringLiteral("Score"),
            QStringLiteral("Specific")};
}

// The ninth text, the dropped field, is empty. Rows are compared with this one as a whole, so a
// dropped question no longer counts as sample, even with its answers untouched.
const KeyRowTexts& defaultKeyRow()
{
    // Version F defaults to "A": answers are the letters A to E, there is no option F.
    static const KeyRowTexts row = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("A"),
                                    QStringLiteral("1"), QStringLiteral("0"), QString()};
    return row;
}

// The match is exact: "a" or "A " is not a sheet answer, nor is an empty text.
bool isSheetAnswer(const QString& answer)
{
    static const QStringList answers = {QStringLiteral("A"),        QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"),        QStringLiteral("E"), QString(noAnswerCode),
                                        QString(severalAnswersCode)};
    return answers.contains(answer);
}

// The result is never empty: a cell without "|", even an empty one, comes back as its own single
// entry, so callers may take the first entry unchecked.
QStringList keyAlternatives(const QString& keyAnswer)
{
    const QStringList parts = keyAnswer.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {keyAnswer};
    for (const QString& part : parts)
        if (!isSheetAnswer(part))
            return {keyAnswer}; // "A|F" or "A||B" is a text no sheet gives, as typed
    return parts;
}

bool keyAccepts(const QString& keyAnswer, const QString& answer)
{
    return answer == keyAnswer || keyAlternatives(keyAnswer).contains(answer);
}

bool isImpossibleKeyAnswer(const QString& answer)
{
    // Looking at the first entry is enough. "A|C" splits only because both parts are sheet
    // answers, while "A|F" comes back whole and fails the test.
    return !answer.isEmpty() && !isSheetAnswer(keyAlternatives(answer).constFirst());
}

QStringList keyTableDoubts(int testStart, int testEnd, const std::function<KeyRowTexts(int row)>& rowTexts)
{
    QStringList doubts;
    if (testStart > testEnd)
        doubts.append(QStringLiteral("The quiz range starts at question %1, after its end at question %2: "
                                     "no question would be graded.")
                          .arg(testStart)
                          .arg(testEnd));
    // The whole table is looked at here, not just the quiz range, and the first row that differs
    // ends the search.
    bool sample = true;
    for (int row = 0; row < keyQuestionCount && sample; ++row)
        sample = rowTexts(row) == defaultKeyRow();
    if (sample)
        doubts.append(QCoreApplication::translate(
            "markvell", "The key table still holds the sample key (A B C D E A for every question)."));
    QStringList unmatchable;
    for (int row = testStart - 1; row <= testEnd - 1; ++row) {
        const KeyRowTexts texts = rowTexts(row);
        // Version F has no bubble on the sheet, and an empty cell is a version not in use.
        for (int version = 0; version < keyVersionColumns - 1; ++version)
            if (isImpossibleKeyAnswer(texts[version]))
                unmatchable.append(QCoreApplication::translate("markvell", "question %1 of version %2 (\"%3\")")
                                       .arg(row + 1)
                                       .arg(QChar(QLatin1Char(char('A' + version))))
                                       .arg(texts[version]));
    }
    // The count covers all the cells found, but only the first five are spelled out: with seven,
    // five are listed, followed by " ...".
    if (!unmatchable.isEmpty())
        doubts.append(QCoreApplication::translate(
                          "markvell", "%1 key answers can never match a sheet, which reads A to E, Z or W: %2%3")
                          .arg(unmatchable.size())
                          .arg(unmatchable.mid(0, 5).join(QStringLiteral(", ")))
                          .arg(unmatchable.size() > 5 ? QStringLiteral(" ...") : QString()));
    return doubts;
}

QVector<int> unnamedSampleQuestions(int testStart, int testEnd, const QVector<int>& named,
                                    const std::function<KeyRowTexts(int row)>& rowTexts)
{
    QVector<int> questions;
    // The range is cut to the questions the table has, so rowTexts is not asked for a row outside
    // it; a reversed range gives an empty list.
    for (int question = std::max(testStart, 1); question <= std::min(testEnd, keyQuestionCount); ++question)
        if (!named.contains(question) && rowTexts(question - 1) == defaultKeyRow())
            questions.append(question);
    return questions;
}

QVector<int> questionsToSave(int testStart, int testEnd, const QVector<int>& named,
                             const std::function<KeyRowTexts(int row)>& rowTexts, QVector<int>* sampleRows)
{
    const QVector<int> sample = unnamedSampleQuestions(testStart, testEnd, named, rowTexts);
    // Named questions stay even when they lie outside the range or hold the sample texts. With
    // range 1 to 4, named 2 and 9, and only row 4 of the others still sample, the result is 1, 2,
    // 3, 9 and sampleRows receives 4.
    QVector<int> questions = named;
    for (int question = std::max(testStart, 1); question <= std::min(testEnd, keyQuestionCount); ++question)
        if (!questions.contains(question) && !sample.contains(question))
            questions.append(question);
    std::sort(questions.begin(), questions.end());
    if (sampleRows)
        *sampleRows = sample;
    return questions;
}

QString questionRunsText(QVector<int> questions)
{
    // The list was passed by value, so sorting and removing duplicates leaves the caller's own
    // list alone.
    std::sort(questions.begin(), questions.end());
    questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
    QStringList runs;
    // Each round takes one run, from i to j, and goes on after it: 3, 1, 2, 2, 7 becomes 1, 2, 3,
    // 7 and gives "1-3, 7". An empty list gives an empty text.
    for (int i = 0; i < questions.size();) {
        int j = i;
        while (j + 1 < questions.size() && questions[j + 1] == questions[j] + 1)
            ++j;
        runs.append(i == j ? QString::number(questions[i])
                           : QStringLiteral("%1-%2").arg(questions[i]).arg(questions[j]));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

float keyCellPoints(const QString& text)
{
    return text.toFloat(); // 0 when the text is not a complete number
}

bool isKeyPointsOutOfRange(const QString& text)
{
    const QString number = text.trimmed();
    bool ok = false;
    const double value = number.toDouble(&ok);
    // The limit itself is allowed: "1000" and "-1000" pass, "1001" does not.
    if (ok)
        return !(std::fabs(value) <= keyPointsLimit); // NaN fails every comparison
    // A number too large even for a double is refused, not taken as 0.
    static const QRegularExpression overflow(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)[eE][+-]?[0-9]+$"));
    static const QRegularExpression notFinite(QStringLiteral("^[+-]?(nan|inf|infinity)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Reached only when the text did not convert. "1e999" has the form of a number and is out of
    // range; "abc" or an empty cell matches neither pattern and is not.
    return overflow.match(number).hasMatch() || notFinite.match(number).hasMatch();
}

QStringList keyPointsOutOfRange(int testStart, int testEnd, const std::function<KeyRowTexts(int row)>& rowTexts)
{
    QStringList cells;
    for (int row = std::max(testStart, 1) - 1; row <= std::min(testEnd, keyQuestionCount) - 1; ++row) {
        const KeyRowTexts texts = rowTexts(row);
        // Score and Specific are tested separately, so one question can add two entries. Quoting
        // at most 40 characters keeps a very long cell from swamping the message.
        if (isKeyPointsOutOfRange(texts[keyScoreColumn]))
            cells.append(QCoreApplication::translate("markvell", "question %1: Score \"%2\"")
                             .arg(row + 1)
                             .arg(texts[keyScoreColumn].left(40)));
        if (isKeyPointsOutOfRange(texts[keySpecificColumn]))
            cells.append(QCoreApplication::translate("markvell", "question %1: Specific \"%2\"")
                             .arg(row + 1)
                             .arg(texts[keySpecificColumn].left(40)));
    }
    return cells;
}

} // namespace markvell
