/*
 * Joins graded sheets to the class list by code and writes one CSV. Sheets are first sorted into
 * those of each student and those matching nobody. Rows then follow the list's order, with the
 * unmatched sheets last. Every row is the list's columns followed by the cells of gradesColumns(),
 * and the text is encoded once at the end.
 */
#include "classlist/GradesFile.h"

#include "reports/CsvTable.h"
#include "vocabulary/NumberFormat.h"

#include <cmath>

namespace markvell {

namespace {
using Field = CsvCell;
using Row = QVector<CsvCell>;

// "nan" and "-inf" are no numbers a spreadsheet takes: those stay guarded text.
Field number(const QString& text)
{
    bool read = false;
    const double value = text.toDouble(&read);
    return {text, read && std::isfinite(value)};
}

Row texts(const QStringList& fields)
{
    Row row;
    for (const QString& field : fields)
        row.append({field});
    return row;
}

Row result(const SheetResult& sheet, QString note)
{
    // The reason goes before any note passed in: "no version; 2 sheets with this code". The three
    // number cells stay empty rather than 0, and both returns must keep the order of
    // gradesColumns().
    if (!sheet.ungraded.isEmpty()) {
        note = note.isEmpty() ? sheet.ungraded : sheet.ungraded + QStringLiteral("; ") + note;
        return {{}, {}, {}, {sheet.version}, {sheet.scanName}, {note}};
    }
    return {number(formatPoints(sheet.points)),
            number(formatPoints(sheet.possible)),
            number(formatPercentage(sheet.points, sheet.possible)),
            {sheet.version},
            {sheet.scanName},
            {note}};
}
} // namespace

QStringList gradesColumns()
{
    return {QStringLiteral("points"),  QStringLiteral("possible"), QStringLiteral("percent"),
            QStringLiteral("version"), QStringLiteral("scan"),     QStringLiteral("note")};
}

QByteArray gradesCsv(const ClassList& list, const QVector<SheetResult>& sheets)
{
    const int width = int(list.header.size());
    // Holds indices into sheets, by student position, so several sheets of one student keep the
    // order they were passed in.
    QVector<QVector<int>> sheetsOf(list.students.size());
    QVector<int> notOnList;
    for (int index = 0; index < sheets.size(); ++index) {
        const int student = list.indexOf(sheets[index].code);
        if (student < 0)
            notOnList.append(index);
        else
            sheetsOf[student].append(index);
    }

    const CsvDialect& dialect = list.dialect;
    const auto line = [&dialect](const Row& row) { return dialect.row(row); };
    QString text = line(texts(list.header + gradesColumns()));
    for (int s = 0; s < list.students.size(); ++s) {
        QStringList fields = list.students[s].fields;
        // A row shorter than the header is padded, or its points would land under a list column:
        // with five headers, three fields get two empty ones.
        while (fields.size() < width)
            fields.append(QString());
        const Row own = texts(fields);
        const QVector<int>& found = sheetsOf[s];
        if (found.isEmpty()) {
            text += line(own + Row(int(gradesColumns().size())));
            continue;
        }
        const QString note =
            found.size() > 1 ? QStringLiteral("%1 sheets with this code").arg(found.size()) : QString();
        for (const int index : found)
            text += line(own + result(sheets[index], note));
    }
    for (const int index : notOnList) {
        QStringList fields;
        // The code is the only list column known for such a sheet; the others stay empty to keep
        // the results aligned.
        for (int column = 0; column < width; ++column)
            fields.append(column == list.codeColumn ? sheets[index].code : QString());
        text += line(texts(fields) + result(sheets[index], QStringLiteral("not on list")));
    }
    return dialect.encoded(text);
}

} // namespace markvell
