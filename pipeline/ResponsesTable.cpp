/*
 * Turns a graded sheet into the fields of one export row, writes them as CSV bytes, rewrites those
 * bytes for a class list's dialect and reads an export back into records. Header and row are built
 * by separate functions that must agree column for column for the same question range. The reader
 * builds the header anew with responsesHeader and compares it with the file's, so a change to the
 * columns also changes what is accepted.
 */
#include "pipeline/ResponsesTable.h"

#include "pipeline/ReviewNotes.h"
#include "reports/CsvTable.h"
#include "vocabulary/NumberFormat.h"
#include "vocabulary/SheetItem.h"
#include "vocabulary/SheetLayout.h"

#include <QTextCodec>

#include <cmath>

namespace markvell {

QStringList responsesHeader(int firstQuestion, int lastQuestion, bool names)
{
    QStringList header = {QStringLiteral("file"), QStringLiteral("student code"), QStringLiteral("version"),
                          QStringLiteral("total")};
    for (int question = firstQuestion; question <= lastQuestion; ++question)
        header.append(sheetItemText(SheetItem::answer(question)));
    header.append(QStringLiteral("review"));
    header.append(QStringLiteral("corrected"));
    if (names)
        header.append(QStringLiteral("name"));
    return header;
}

QStringList responsesRow(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                         const SheetItems& closeCalls, const ResponsesStudent& student)
{
    QStringList row = {fileName};
    // Questions 5 to 8 give 4 columns; a last question before the first gives 0, just as the loop
    // in responsesHeader then adds none.
    const int questions = std::max(0, lastQuestion - firstQuestion + 1);
    if (!sheet.read) {
        QStringList reasons;
        for (const ReadWarning& warning : sheet.warnings) {
            QString text = warning.text;
            if (text.endsWith(sheet.path))
                text.chop(sheet.path.size());
            reasons.append(text.trimmed());
        }
        // Blank code, version, total and answers keep the reason under the review header; the row
        // must be as long as a read sheet's.
        row << QString() << QString() << QString();
        for (int i = 0; i < questions; ++i)
            row.append(QString());
        row.append(QStringLiteral("not read: ") + reasons.join(QStringLiteral("; ")));
        row.append(QString());
        if (student.listed)
            row.append(QString());
        return row;
    }
    row << sheet.code << sheet.version << formatPoints(sheet.lines.grade.total);
    // Answers are taken by position, the first one under firstQuestion, whatever number each
    // carries; a list that is too short leaves the remaining fields empty.
    for (int i = 0; i < questions; ++i)
        row.append(i < sheet.answers.size() ? sheet.answers.at(i).answer : QString());
    QStringList review = sheet.ungradedReasons();
    if (student.notOnList)
        review.append(QStringLiteral("code not on list"));
    // The whole code among the close calls: another sheet carries it too. Said so, since
    // a bare "code" already means a box holds no digit.
    SheetItems calls = closeCalls;
    if (calls.removeAll(SheetItem::code()) > 0)
        review.append(QStringLiteral("same code"));
    row.append((review + sheetItemTexts(calls)).join(QLatin1Char(' ')));
    row.append(sheetItemTexts(sheet.corrected).join(QLatin1Char(' ')));
    // The names flag given to responsesHeader must equal student.listed, or the row and the header
    // differ in length and the reader refuses the file.
    if (student.listed)
        row.append(student.name);
    return row;
}

QByteArray responsesCsvHeader(int firstQuestion, int lastQuestion, bool names)
{
    return csvRow(responsesHeader(firstQuestion, lastQuestion, names)).toUtf8();
}

QByteArray responsesCsvLine(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                            const SheetItems& closeCalls, const ResponsesStudent& student)
{
    return csvRow(responsesRow(fileName, sheet, firstQuestion, lastQuestion, closeCalls, student)).toUtf8();
}

// reviewNotes sees one sheet by itself, so this line never says "same code", and without a
// ResponsesStudent it has no name field: it belongs under a header made with names false.
QByteArray responsesCsvLine(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                            const Sensitivities& sensitivities)
{
    return csvRow(responsesRow(fileName, sheet, firstQuestion, lastQuestion, reviewNotes(sheet, sensitivities)))
        .toUtf8();
}

QByteArray responsesCsvAs(const QByteArray& csv, const ClassList* list)
{
    if (!list || list->dialect.isPlain())
        return csv;
    QVector<QStringList> rows;
    QString why;
    // The bytes are this program's own and always read back; were they not, the export
    // as it stands is still a good one.
    if (!parseCsv(QString::fromUtf8(csv), &rows, &why)) {
        Q_ASSERT(false);
        return csv;
    }
    const int totalColumn = 3;
    QString text;
    for (int r = 0; r < rows.size(); ++r) {
        QVector<CsvCell> cells;
        for (int column = 0; column < rows[r].size(); ++column) {
            QString field = rows[r][column];
            bool number = false;
            // Only a total below the header that parses as a finite number is marked as one, so
            // '-1.5 becomes the number -1.5, while the blank total of an unread sheet, or a text
            // such as nan, stays text.
            if (r > 0 && column == totalColumn) {
                // A negative total was guarded as text; as a number it needs no guard.
                const QString value = field.startsWith(QLatin1Char('\'')) ? field.mid(1) : field;
                bool read = false;
                const double parsed = value.toDouble(&read);
                if (read && std::isfinite(parsed)) {
                    field = value;
                    number = true;
                }
            }
            // Guarded once already: an apostrophe in front is no formula to guard again.
            cells.append({field, number});
        }
        text += list->dialect.row(cells);
    }
    return list->dialect.encoded(text);
}

// Checks the header first, then each row, and fills the three results only after the last row has
// passed, so a failed call leaves them as they were. They must not be null, while error may be.
bool readResponsesCsv(const QByteArray& bytes, QVector<ResponsesRecord>* records, int* firstQuestion, int* lastQuestion,
                      QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // UTF-8, or UTF-16 behind its byte-order mark, as a class list's export may be; the
    // separator is the header's.
    const QString text = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"))->toUnicode(bytes);
    QVector<CsvRecord> parsed;
    QString why;
    if (!parseCsvRecords(text, csvSeparatorOf(text), &parsed, &why))
        return fail(why);
    QVector<QStringList> rows;
    for (const CsvRecord& record : parsed)
        rows.append(record.fields);
    // Six is the shortest header: file, code, version, total, one question and review.
    if (rows.isEmpty() || rows.first().size() < 6)
        return fail(QStringLiteral("not a responses export: its first line is no header"));
    const QStringList header = rows.first();
    // The optional columns are looked for from the right end, since the number of questions is not
    // yet known. With q1 to q20, review, corrected and name the header has 27 fields, and 27 - 5 -
    // 1 - 1 gives 20 questions.
    const bool names = header.last() == QLatin1String("name");
    const bool corrected = header.value(header.size() - 1 - (names ? 1 : 0)) == QLatin1String("corrected");
    const int questions = header.size() - 5 - (corrected ? 1 : 0) - (names ? 1 : 0);
    SheetItem firstColumn;
    const bool answerColumn =
        parseSheetItem(header.value(4), &firstColumn) && firstColumn.kind == SheetItem::Kind::Answer;
    const int first = answerColumn ? firstColumn.index : 0;
    if (questions < 1 || first < 1 || first + questions - 1 > SheetLayout::questionCount)
        return fail(QStringLiteral("not a responses export: no questions in its header"));
    // The expected header is cut to the length of the file's, which lets a file end at review.
    // With a name column there is no such slack: corrected must stand before it.
    if (header != responsesHeader(first, first + questions - 1, names).mid(0, header.size()) ||
        header.value(4 + questions) != QLatin1String("review"))
        return fail(QStringLiteral("not a responses export: its header is \"%1\"").arg(header.join(',').left(80)));
    QVector<ResponsesRecord> read;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (row.size() == 1 && row.first().isEmpty())
            continue; // a blank line
        if (row.size() != header.size())
            return fail(QStringLiteral("line %1: %2 fields, not %3").arg(r + 1).arg(row.size()).arg(header.size()));
        ResponsesRecord record;
        record.file = row[0];
        record.code = row[1];
        record.version = row[2];
        for (int i = 0; i < questions; ++i) {
            const QString answer = row[4 + i];
            if (answer.isEmpty())
                continue;
            // The length is tested too because contains looks for a substring and would accept AB.
            if (answer.size() != 1 || !QStringLiteral("ABCDEZW").contains(answer))
                return fail(QStringLiteral("line %1: the answer \"%2\" of question %3")
                                .arg(r + 1)
                                .arg(answer.left(10))
                                .arg(first + i));
            CorrectAnswer recordAnswer;
            recordAnswer.number = first + i;
            recordAnswer.answer = answer;
            record.answers.append(recordAnswer);
        }
        // Blank answers were skipped above, so a row has either an answer for each question or
        // none at all; 19 of 20 is refused.
        if (!record.answers.isEmpty() && record.answers.size() != questions)
            return fail(QStringLiteral("line %1: answers missing").arg(r + 1));
        read.append(record);
    }
    *records = read;
    *firstQuestion = first;
    *lastQuestion = first + questions - 1;
    return true;
}

} // namespace markvell
