#pragma once

// The key file (.can): one line per question, nine fields separated by single blanks —
// the question number, the answers of versions A to F, Score and Specific — each line
// ending with a line feed. UTF-8 both ways. Any file may be handed to the reader, so it
// trusts nothing in it. A dropped question's line carries a tenth field, "dropped",
// which readers that know nine fields skip; so does an answer of alternatives ("A|C"),
// which they take as one text.

#include "grading/AnswerKey.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

namespace markvell {

// A key file is a few kilobytes; anything larger than this is not one.
constexpr qint64 keyFileSizeLimit = 1024 * 1024;

// One line's points cell as the file carries it: a whole number as an integer ("1",
// "-1"), any other finite number in the report format ("0.5", "-0.25"), anything else 0.
QString keyFilePoints(const QString& cellText);

// An answer cell as the file carries it: without blanks or line breaks, so that every
// line keeps its nine fields.
QString keyFileAnswer(const QString& cellText);

// The lines of questions first..last; rowTexts(r) gives the texts of table row r.
QByteArray keyFileText(int first, int last, const std::function<KeyRowTexts(int row)>& rowTexts);
// The same for the given questions, in the order given.
QByteArray keyFileText(const QVector<int>& questions, const std::function<KeyRowTexts(int row)>& rowTexts);

struct KeyFileRow
{
    int row = 0; // 0..86, question row + 1
    KeyRowTexts texts;
};

// One thing wrong with a key file; line 0 is the file as a whole.
struct KeyFileProblem
{
    int line = 0;
    QString what;
};

// A question named again by a later line, which is the one that counts.
struct KeyFileRepeat
{
    int question = 0;
    int firstLine = 0;
    int line = 0;
};

struct KeyFileContent
{
    QVector<KeyFileRow> rows;    // in file order; a later line for the same row wins
    QVector<int> corruptedLines; // 1-based numbers of the lines with fewer than nine fields
    // Points beyond keyPointsLimit, or not finite: a key that cannot be meant as written.
    QVector<KeyFileProblem> pointsOutOfRange;
    QVector<KeyFileRepeat> repeated; // questions that more than one line names
};

// Splits the file into lines (LF or CR LF; the last line may lack its end) and fields.
// A line with fewer than nine fields is corrupted; one whose number is not a question
// 1..keyQuestionCount is skipped quietly; a tenth field "dropped" drops the question;
// anything else after the ninth is ignored. Points out of range and repeated questions
// are noted.
KeyFileContent parseKeyFile(const QByteArray& bytes);

// "the points "3e38" are not a number from -1000 to 1000", as both readers say it.
QString keyPointsRangeText(const QString& points);
// "question 5 is given twice, on lines 2 and 7".
QString keyRepeatText(const KeyFileRepeat& repeat);

struct KeyFileCheck
{
    QVector<KeyFileRow> rows;         // the key lines, in file order
    QVector<KeyFileProblem> errors;   // a key that cannot be right: refuse it
    QVector<KeyFileProblem> warnings; // answers no sheet can ever give
};

// The strict reading the command line uses: the file is UTF-8 text; every line ends
// with LF or CR LF (the last may lack it) and is nine fields separated by single blanks:
// a question number 1..keyQuestionCount written plainly, six answers, and two numbers
// of points within keyPointsLimit, then optionally "dropped"; no question is given
// twice; at least one question lies in first..last. An answer other than A..E, Z (none)
// or W (several) can never match a sheet and is a warning.
KeyFileCheck checkKeyFile(const QByteArray& bytes, int first, int last);

enum class KeyFileRead { Read, CannotOpen, TooLarge };

// The file's bytes, refusing anything larger than keyFileSizeLimit unread, and anything
// but a regular file (CannotOpen); reason says why it was not read.
KeyFileRead readKeyFileBytes(const QString& path, QByteArray* bytes, QString* reason = nullptr);

// Opens and parses a key file, refusing the same.
KeyFileRead readKeyFile(const QString& path, KeyFileContent* content, QString* reason = nullptr);

} // namespace markvell
