/*
 * Turns fields into delimited text and reads such text back. Both row writers pass text through
 * csvField, join with commas and end the row; cells marked as numbers bypass it. Reading is a
 * single pass in parseCsvRecords, steered by two flags: inside quotes, and just past a closing
 * quote. parseCsv runs that pass with a comma and drops the line numbers. The caller's rows are
 * assigned only after the whole text has parsed, so a failure leaves them as they were.
 */
#include "reports/CsvTable.h"

namespace markvell {

QString csvField(const QString& text, QChar separator)
{
    QString field = text;
    if (!field.isEmpty()) {
        const QChar first = field.at(0);
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
            first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            field.prepend(QLatin1Char('\''));
    }
    // Quoting follows the guard, so the apostrophe lands inside the quotes: =A1,B1 becomes
    // "'=A1,B1" when the separator is a comma.
    if (field.contains(separator) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n')) ||
        field.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, or that pair would be doubled
        // too: a"b becomes "a""b".
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QString csvRow(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(csvField(field));
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString csvCellRow(const QVector<CsvCell>& cells)
{
    QStringList written;
    written.reserve(cells.size());
    for (const CsvCell& cell : cells)
        written.append(cell.number ? cell.text : csvField(cell.text));
    return written.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

bool parseCsvRecords(const QString& text, QChar separator, QVector<CsvRecord>* rows, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QVector<CsvRecord> parsed;
    CsvRecord row;
    QString field;
    bool quoted = false, afterQuote = false;
    int line = 1, quoteLine = 0;
    row.line = 1;
    // Resets row, and with it row.line to 0, so the line feed branch has to set the next row's
    // line afterwards.
    const auto endRow = [&] {
        row.fields.append(field);
        parsed.append(row);
        row = CsvRecord();
        field.clear();
        afterQuote = false;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Tested before the closing quote: a doubled quote is one literal quote, and its
            // second half is skipped.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
                afterQuote = true;
            } else {
                line += c == QLatin1Char('\n') ? 1 : 0;
                field += c;
            }
            continue;
        }
        if (c == separator) {
            row.fields.append(field);
            field.clear();
            afterQuote = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            continue; // the line feed ends the row
        } else if (c == QLatin1Char('\n')) {
            endRow();
            row.line = ++line;
        } else if (afterQuote) {
            return fail(QStringLiteral("line %1: there is text after a closing quote").arg(line));
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            // A quote opens quoting only at the start of a field; in ab"c it stays as text.
            quoted = true;
            quoteLine = line;
        } else {
            field += c;
        }
    }
    if (quoted)
        return fail(QStringLiteral("line %1: a quote is never closed").arg(quoteLine));
    // Keeps a last row that has no line end; text ending in a line feed leaves nothing pending and
    // gains no extra row.
    if (!field.isEmpty() || !row.fields.isEmpty())
        endRow();
    *rows = parsed;
    return true;
}

bool parseCsv(const QString& text, QVector<QStringList>* rows, QString* error)
{
    QVector<CsvRecord> records;
    if (!parseCsvRecords(text, QLatin1Char(','), &records, error))
        return false;
    QVector<QStringList> parsed;
    parsed.reserve(records.size());
    for (const CsvRecord& record : records)
        parsed.append(record.fields);
    *rows = parsed;
    return true;
}

} // namespace markvell
