/*
 * Converts a sheet's true marks to a four-line text and back, and stores that text in files.
 * Writing checks the truth first, then formats it and hands the bytes over to be saved; reading
 * parses line by line, so that a message can name the line at fault. Both directions use the same
 * checks for letters and code digits, and the same dash for an empty value. Failures travel as a
 * false return with a message, to which the file functions add the path. The last functions name
 * the truth file for an image and turn the truth into the answer codes a reader would give.
 */
#include "simulation/SheetTruth.h"

#include "files/WholeFile.h"
#include "vocabulary/AnswerCodes.h"
#include "vocabulary/SheetLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace markvell {

namespace {

const QString formatLine = QStringLiteral("markvell-truth 1");
const QString noneField = QStringLiteral("-");
// The pattern in isCode and the messages spell out 8 themselves, so a change of the layout's digit
// count has to be carried there too.
constexpr int maxCodeDigits = SheetLayout::codeDigits;

QString toField(const QString& value)
{
    return value.isEmpty() ? noneField : value;
}

// The inverse of toField. A value that is itself "-" could not survive the round trip, but neither
// isMarkedLetters nor isCode accepts one.
QString fromField(const QString& field)
{
    return field == noneField ? QString() : field;
}

// The empty code passes, since a student may have written none.
bool isCode(const QString& code)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,8}$"));
    return code.size() <= maxCodeDigits && digits.match(code).hasMatch();
}

// Returns false whatever happens, so that a check can report and leave in one statement. A null
// error is allowed: fillSheet passes one when it only needs the verdict.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Splits "keyword value..." into its fields; blanks and tabs separate them.
QStringList fieldsOf(const QString& line)
{
    QStringList fields;
    QString field;
    for (const QChar c : line) {
        // An empty field is never stored, so "A  B" with two blanks gives two fields, not three.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (!field.isEmpty())
                fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // The last field has no separator after it and is still pending here.
    if (!field.isEmpty())
        fields.append(field);
    return fields;
}

// Reads one "keyword value" line holding a single field.
bool readSingleField(const QString& line, int lineNumber, const QString& keyword, QString* value, QString* error)
{
    const QStringList fields = fieldsOf(line);
    if (fields.isEmpty() || fields.first() != keyword)
        return fail(error, QStringLiteral("line %1: expected \"%2\"").arg(lineNumber).arg(keyword));
    // A keyword without a value is an error too; an empty value has to be written as "-".
    if (fields.size() != 2)
        return fail(error, QStringLiteral("line %1: \"%2\" takes exactly one field").arg(lineNumber).arg(keyword));
    *value = fromField(fields.at(1));
    return true;
}

bool readAnswers(const QString& line, int lineNumber, QStringList* answers, QString* error)
{
    const QStringList fields = fieldsOf(line);
    if (fields.isEmpty() || fields.first() != QLatin1String("answers"))
        return fail(error, QStringLiteral("line %1: expected \"answers\"").arg(lineNumber));
    // The keyword is one of the fields, hence the minus 1.
    if (fields.size() - 1 != SheetLayout::questionCount)
        return fail(error,
                    QStringLiteral("line %1: %2 answers, expected %3")
                        .arg(lineNumber)
                        .arg(fields.size() - 1)
                        .arg(SheetLayout::questionCount));
    answers->clear();
    // Starting after the keyword makes q the question number as well, which the message uses.
    for (int q = 1; q < fields.size(); ++q) {
        const QString answer = fromField(fields.at(q));
        if (!isMarkedLetters(answer))
            return fail(error,
                        QStringLiteral("line %1: answer %2 \"%3\" is not letters A..E in order")
                            .arg(lineNumber)
                            .arg(q)
                            .arg(answer));
        answers->append(answer);
    }
    return true;
}

} // namespace

bool operator==(const SheetTruth& a, const SheetTruth& b)
{
    return a.version == b.version && a.code == b.code && a.answers == b.answers;
}

// Each letter must be greater than the one before, which rules out wrong order and repeats in one
// test. The start value lies just below 'A', so any first letter from A to E passes: "AC" is
// accepted, "CA" and "AA" are not, and the empty string is.
bool isMarkedLetters(const QString& letters)
{
    QChar previous('A' - 1);
    for (const QChar letter : letters) {
        if (letter < QLatin1Char('A') || letter > QLatin1Char('E') || letter <= previous)
            return false;
        previous = letter;
    }
    return true;
}

// Stops at the first fault and leaves error alone when there is none. Answers are reported by
// question number, so index 0 is answer 1.
bool isValidTruth(const SheetTruth& truth, QString* error)
{
    if (!isMarkedLetters(truth.version))
        return fail(error, QStringLiteral("version \"%1\" is not letters A..E in order").arg(truth.version));
    if (!isCode(truth.code))
        return fail(error, QStringLiteral("code \"%1\" is not up to 8 digits").arg(truth.code));
    if (truth.answers.size() != SheetLayout::questionCount)
        return fail(
            error, QStringLiteral("%1 answers, expected %2").arg(truth.answers.size()).arg(SheetLayout::questionCount));
    for (int i = 0; i < truth.answers.size(); ++i) {
        if (!isMarkedLetters(truth.answers.at(i)))
            return fail(
                error,
                QStringLiteral("answer %1 \"%2\" is not letters A..E in order").arg(i + 1).arg(truth.answers.at(i)));
    }
    return true;
}

// Checks nothing itself; writeTruthFile runs isValidTruth first. Empty answers become "-", so the
// number of fields always equals the number of answers.
QString truthToText(const SheetTruth& truth)
{
    QStringList answerFields;
    for (const QString& answer : truth.answers)
        answerFields.append(toField(answer));
    return formatLine + QLatin1Char('\n') + QStringLiteral("version ") + toField(truth.version) + QLatin1Char('\n') +
        QStringLiteral("code ") + toField(truth.code) + QLatin1Char('\n') + QStringLiteral("answers ") +
        answerFields.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

bool truthFromText(const QString& text, SheetTruth* truth, QString* error)
{
    // The LF that ends the last line leaves an empty string behind it, which the loop below
    // removes; otherwise a regular file would count five lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // Only trailing blank lines were dropped, so a file that begins with a blank line is refused
    // here.
    if (lines.isEmpty() || lines.first().trimmed() != formatLine)
        return fail(error, QStringLiteral("line 1: not a truth file (expected \"%1\")").arg(formatLine));
    if (lines.size() != 4)
        return fail(error, QStringLiteral("%1 lines, expected 4").arg(lines.size()));

    // Filled step by step and copied out only at the end, so that the caller's truth stays
    // unchanged when a later line fails.
    SheetTruth read;
    if (!readSingleField(lines.at(1), 2, QStringLiteral("version"), &read.version, error))
        return false;
    // A "-" has already become empty here, which passes as nothing marked.
    if (!isMarkedLetters(read.version))
        return fail(error, QStringLiteral("line 2: version \"%1\" is not letters A..E in order").arg(read.version));
    if (!readSingleField(lines.at(2), 3, QStringLiteral("code"), &read.code, error))
        return false;
    if (!isCode(read.code))
        return fail(error, QStringLiteral("line 3: code \"%1\" is not 1 to 8 digits or \"-\"").arg(read.code));
    if (!readAnswers(lines.at(3), 4, &read.answers, error))
        return false;
    *truth = read;
    return true;
}

// An invalid truth is refused before the path is touched.
bool writeTruthFile(const QString& path, const SheetTruth& truth, QString* error)
{
    QString fault;
    if (!isValidTruth(truth, &fault))
        return fail(error, QStringLiteral("%1: %2").arg(path, fault));
    QString reason;
    if (!writeWholeFile(path, truthToText(truth).toUtf8(), &reason))
        return fail(error, QStringLiteral("%1: %2").arg(path, reason));
    return true;
}

bool readTruthFile(const QString& path, SheetTruth* truth, QString* error)
{
    // Opened without text translation; truthFromText removes the CR of CR LF endings itself.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    QString fault;
    if (!truthFromText(QString::fromUtf8(file.readAll()), truth, &fault))
        return fail(error, QStringLiteral("%1: %2").arg(path, fault));
    return true;
}

// The directory is cut from the path as given, so "sheet.png" becomes "sheet.truth" with no "./"
// in front. Only the last suffix is replaced: "a.b.png" becomes "a.b.truth".
QString truthPathBeside(const QString& imagePath)
{
    const QFileInfo info(imagePath);
    const QString directory = imagePath.left(imagePath.size() - info.fileName().size());
    return directory + info.completeBaseName() + QStringLiteral(".truth");
}

QString readerAnswer(const QString& marked)
{
    if (marked.isEmpty())
        return QString(noAnswerCode);
    if (marked.size() > 1)
        return QString(severalAnswersCode);
    return marked;
}

// Keeps the order, so entry i still belongs to question i + 1.
QStringList readerAnswers(const SheetTruth& truth)
{
    QStringList answers;
    for (const QString& marked : truth.answers)
        answers.append(readerAnswer(marked));
    return answers;
}

} // namespace markvell
