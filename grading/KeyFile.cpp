/*
 * Writes key-table rows as key file lines and reads such files back in two ways. parseKeyFile is
 * the lenient reader: it keeps what it can use and notes corrupted lines, bad points and repeats.
 * checkKeyFile is the strict one: it collects an error for each faulty line, and warnings for
 * answers that cannot match. Both bring points into the same form with keyFilePoints and share the
 * message texts. The functions that take a path go through one size-limited read before anything
 * is parsed.
 */
#include "grading/KeyFile.h"

#include <QCoreApplication>

#include "files/RegularFile.h"
#include "vocabulary/NumberFormat.h"

#include "vocabulary/AnswerCodes.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace markvell {

// The integer form is tried first, so "007" becomes "7" while "0.5" falls through to the float
// branch. A text that fails both, such as "1,5", and a value that is not finite end as "0".
QString keyFilePoints(const QString& cellText)
{
    bool whole = false;
    const int integer = cellText.toInt(&whole, 10);
    if (whole)
        return QString::number(integer);
    bool number = false;
    const float value = cellText.toFloat(&number);
    if (number && std::isfinite(value))
        return formatPoints(value);
    return QStringLiteral("0");
}

// A blank inside an answer would split it into two fields when the line is read again; "A | C" is
// therefore written as "A|C".
QString keyFileAnswer(const QString& cellText)
{
    QString answer;
    for (const QChar character : cellText)
        if (!character.isSpace())
            answer += character;
    return answer;
}

QByteArray keyFileText(int first, int last, const std::function<KeyRowTexts(int row)>& rowTexts)
{
    QVector<int> questions;
    for (int question = first; question <= last; ++question)
        questions.append(question);
    return keyFileText(questions, rowTexts);
}

QByteArray keyFileText(const QVector<int>& questions, const std::function<KeyRowTexts(int row)>& rowTexts)
{
    QByteArray text;
    for (const int question : questions) {
        const KeyRowTexts cells = rowTexts(question - 1);
        QString line = QString::number(question);
        // An empty cell leaves two blanks in a row. Both readers split without dropping empty
        // parts, so it comes back as an empty answer and the later fields keep their places.
        for (int column = 0; column < keyVersionColumns; ++column)
            line += QLatin1Char(' ') + keyFileAnswer(cells[column]);
        line += QLatin1Char(' ') + keyFilePoints(cells[keyScoreColumn]);
        line += QLatin1Char(' ') + keyFilePoints(cells[keySpecificColumn]);
        if (cells[keyDroppedField] == QLatin1String(droppedText))
            line += QLatin1Char(' ') + QLatin1String(droppedText);
        text += line.toUtf8() + '\n';
    }
    return text;
}

QString keyPointsRangeText(const QString& points)
{
    // Only the first 40 characters are quoted, which keeps a message short when the field is very
    // long.
    return QCoreApplication::translate("markvell", "the points \"%1\" are not a number from %2 to %3")
        .arg(points.left(40))
        .arg(-keyPointsLimit)
        .arg(keyPointsLimit);
}

QString keyRepeatText(const KeyFileRepeat& repeat)
{
    return QCoreApplication::translate("markvell", "question %1 is given twice, on lines %2 and %3")
        .arg(repeat.question)
        .arg(repeat.firstLine)
        .arg(repeat.line);
}

// The checks run from coarse to fine: field count, question number, points, then repeats. A line
// that fails one of the first three adds no row and does not count as an earlier line for a
// repeat.
KeyFileContent parseKeyFile(const QByteArray& bytes)
{
    KeyFileContent content;
    QHash<int, int> lineOfRow;
    QList<QByteArray> lines = bytes.split('\n');
    // The line feed ends the last line; it does not start another.
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        lines.removeLast();
    for (int index = 0; index < lines.size(); ++index) {
        QByteArray raw = lines[index];
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QStringList fields = QString::fromUtf8(raw).split(QLatin1Char(' '));
        if (fields.size() < 9) {
            content.corruptedLines.append(index + 1);
            continue;
        }
        // toInt gives 0 for a text that is no number, so "abc" becomes row -1 and is skipped just
        // like question 0.
        const int row = fields[0].toInt(nullptr, 10) - 1;
        if (row < 0 || row >= keyQuestionCount)
            continue;
        bool pointsInRange = true;
        // The loop stops at the first bad cell, so a line with both Score and Specific out of
        // range is noted once, with its Score.
        for (int points = 7; points <= 8 && pointsInRange; ++points)
            if (isKeyPointsOutOfRange(fields[points])) {
                content.pointsOutOfRange.append({index + 1, keyPointsRangeText(fields[points].trimmed())});
                pointsInRange = false;
            }
        if (!pointsInRange)
            continue;
        if (lineOfRow.contains(row))
            content.repeated.append({row + 1, lineOfRow.value(row), index + 1});
        lineOfRow.insert(row, index + 1);
        KeyFileRow parsed;
        parsed.row = row;
        for (int column = 0; column < keyVersionColumns; ++column)
            parsed.texts[column] = fields[1 + column];
        parsed.texts[keyScoreColumn] = keyFilePoints(fields[7].trimmed());
        parsed.texts[keySpecificColumn] = keyFilePoints(fields[8].trimmed());
        if (fields.size() > 9 && fields[9].trimmed() == QLatin1String(droppedText))
            parsed.texts[keyDroppedField] = QLatin1String(droppedText);
        content.rows.append(parsed);
    }
    return content;
}

namespace {
// A number as a person writes it in C notation, within the points a question can be
// worth: not "1,5", "one", "nan", "inf" or "3e38".
bool isKeyPoints(const QString& text)
{
    // The pattern is needed beside the range test, because a text that is no number at all counts
    // as in range there. It accepts "5.", ".5" and "1e2", but not "1,5" or a number with blanks
    // around it.
    static const QRegularExpression plainNumber(
        QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"));
    return plainNumber.match(text).hasMatch() && !isKeyPointsOutOfRange(text);
}

// Returns the first problem found, or an empty string for a good line. The row is filled only
// after every check has passed, so a faulty line leaves it untouched.
QString lineProblem(const QString& line, KeyFileRow* row)
{
    // The caller has already cut one carriage return off the end, so one found here is extra or in
    // the middle of the line.
    if (line.contains(QLatin1Char('\r')))
        return QCoreApplication::translate("markvell",
                                           "a carriage return inside the line (lines end with LF or CR LF)");
    if (line.contains(QLatin1Char('\t')))
        return QCoreApplication::translate("markvell", "a tab (fields are separated by single blanks)");
    const QStringList fields = line.split(QLatin1Char(' '));
    const bool droppedLine = fields.size() == 10 && fields[9] == QLatin1String(droppedText);
    if (fields.size() != 9 && !droppedLine)
        return QCoreApplication::translate(
                   "markvell", "%1 fields separated by single blanks instead of 9 (a tenth may only be \"%2\")")
            .arg(fields.size())
            .arg(QLatin1String(droppedText));
    // At most two digits and no leading zero or sign: "01" and "+1" are refused, and toInt cannot
    // overflow. Two-digit numbers beyond the last question are caught by the comparison.
    static const QRegularExpression questionNumber(QStringLiteral("^[1-9][0-9]?$"));
    if (!questionNumber.match(fields[0]).hasMatch() || fields[0].toInt() > keyQuestionCount)
        return QCoreApplication::translate("markvell", "the question number \"%1\" is not one of 1 to %2")
            .arg(fields[0])
            .arg(keyQuestionCount);
    for (int points = 7; points <= 8; ++points)
        if (!isKeyPoints(fields[points]))
            return keyPointsRangeText(fields[points]);
    row->row = fields[0].toInt() - 1;
    for (int column = 0; column < keyVersionColumns; ++column)
        row->texts[column] = fields[1 + column];
    row->texts[keyScoreColumn] = keyFilePoints(fields[7]);
    row->texts[keySpecificColumn] = keyFilePoints(fields[8]);
    if (fields.size() == 10)
        row->texts[keyDroppedField] = QLatin1String(droppedText);
    return QString();
}
} // namespace

// Goes through all lines instead of stopping at the first error, so one run reports every faulty
// line, each with its first problem. Rows can be filled even when there are errors, so a caller
// has to look at errors before using them.
KeyFileCheck checkKeyFile(const QByteArray& file, int first, int last)
{
    KeyFileCheck check;
    // A byte-order mark, as some editors write one, is no part of the first line.
    const QByteArray bytes = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    const QString text = QString::fromUtf8(bytes);
    // fromUtf8 puts replacement characters in place of invalid sequences, so text that does not
    // turn back into the same bytes was not valid UTF-8. A zero byte would survive that round trip
    // and is tested separately.
    if (bytes.contains('\0') || text.toUtf8() != bytes) {
        check.errors.append({0, QCoreApplication::translate("markvell", "is not UTF-8 text")});
        return check;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')) || text.isEmpty())
        lines.removeLast(); // the line feed ends the last line; it does not start another
    // Empty lines at the very end, as editors leave them, hold nothing wrong.
    while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == QLatin1String("\r")))
        lines.removeLast();
    bool inRange = false;
    QHash<int, int> lineOfRow;
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        KeyFileRow row;
        const QString problem = lineProblem(line, &row);
        if (!problem.isEmpty()) {
            check.errors.append({index + 1, problem});
            continue;
        }
        // Which of two lines the teacher meant cannot be guessed.
        if (lineOfRow.contains(row.row)) {
            check.errors.append({index + 1, keyRepeatText({row.row + 1, lineOfRow.value(row.row), index + 1})});
            continue;
        }
        lineOfRow.insert(row.row, index + 1);
        inRange = inRange || (row.row + 1 >= first && row.row + 1 <= last);
        // Version F has no bubble on the sheet, and an empty cell is a version not in use.
        for (int column = 0; column < keyVersionColumns - 1; ++column)
            if (isImpossibleKeyAnswer(row.texts[column]))
                check.warnings.append(
                    {index + 1,
                     QCoreApplication::translate("markvell", "the answer \"%1\" of version %2 can never match a sheet")
                         .arg(row.texts[column], QString(QLatin1Char(char('A' + column))))});
        check.rows.append(row);
    }
    // The range message appears only when there is no other error, since a line already reported
    // may be the one that held a question of the range.
    if (lines.isEmpty())
        check.errors.append({0, QCoreApplication::translate("markvell", "holds no key lines")});
    else if (!inRange && check.errors.isEmpty())
        check.errors.append(
            {0, QCoreApplication::translate("markvell", "holds no question of the range %1-%2").arg(first).arg(last)});
    return check;
}

KeyFileRead readKeyFileBytes(const QString& path, QByteArray* bytes, QString* reason)
{
    FileRead file = readRegularFile(path, keyFileSizeLimit);
    if (reason)
        *reason = file.reason;
    // bytes is assigned only on Read. Three statuses share CannotOpen, so a caller has just the
    // reason text to tell them apart.
    switch (file.status) {
    case FileRead::Status::Read:
        *bytes = std::move(file.bytes);
        return KeyFileRead::Read;
    case FileRead::Status::TooLarge:
        return KeyFileRead::TooLarge;
    case FileRead::Status::CannotOpen:
    case FileRead::Status::NotRegular:
    case FileRead::Status::CannotRead:
        break;
    }
    return KeyFileRead::CannotOpen;
}

KeyFileRead readKeyFile(const QString& path, KeyFileContent* content, QString* reason)
{
    QByteArray bytes;
    const KeyFileRead read = readKeyFileBytes(path, &bytes, reason);
    // On any other outcome content keeps what it held before.
    if (read == KeyFileRead::Read)
        *content = parseKeyFile(bytes);
    return read;
}

} // namespace markvell
