/*
 * Writes cells as CSV text, and text as file bytes, in the dialect a class list came in, and picks
 * the separator from a header line. The row and field methods return text without a byte-order
 * mark. A caller joins the rows first and passes the whole to encoded() once, since each call may
 * put a mark in front.
 */
#include "classlist/CsvDialect.h"

#include <QTextCodec>

namespace markvell {

bool CsvDialect::isPlain() const
{
    return *this == CsvDialect();
}

QString CsvDialect::field(const QString& text) const
{
    return csvField(text, separator);
}

QString CsvDialect::row(const QVector<CsvCell>& cells) const
{
    QStringList written;
    written.reserve(cells.size());
    for (const CsvCell& cell : cells) {
        // Number cells skip field(), so neither guard nor quotes are added. With semicolons,
        // "12.5" becomes "12,5", whose comma cannot split the cell.
        if (!cell.number)
            written.append(field(cell.text));
        else if (decimalComma())
            written.append(QString(cell.text).replace(QLatin1Char('.'), QLatin1Char(',')));
        else
            written.append(cell.text);
    }
    return written.join(separator) + QStringLiteral("\r\n");
}

QString CsvDialect::row(const QStringList& fields) const
{
    QVector<CsvCell> cells;
    cells.reserve(fields.size());
    for (const QString& text : fields)
        cells.append({text});
    return row(cells);
}

QByteArray CsvDialect::encoded(const QString& text) const
{
    if (encoding == Encoding::Utf8)
        return (writesByteOrderMark() ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    const bool little = encoding == Encoding::Utf16LittleEndian;
    // The mark is written here or not at all: the codec is told to write none.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray body =
        QTextCodec::codecForName(little ? "UTF-16LE" : "UTF-16BE")->fromUnicode(text.constData(), text.size(), &state);
    if (!writesByteOrderMark())
        return body;
    return (little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + body;
}

bool operator==(const CsvDialect& a, const CsvDialect& b)
{
    return a.separator == b.separator && a.encoding == b.encoding && a.byteOrderMark == b.byteOrderMark;
}

QChar csvSeparatorOf(const QString& text)
{
    int tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false, content = false;
    for (const QChar c : text) {
        // A doubled quote inside a quoted field flips this twice, leaving the state as it was.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') && content)
            break;
        else if (c == QLatin1Char('\t'))
            ++tabs;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char(','))
            ++commas;
        // A tab counts as space to isSpace(), so it is named here: a line of tabs alone is a
        // header, not a blank line.
        content = content || c == QLatin1Char('"') || c == QLatin1Char('\t') || !c.isSpace();
    }
    // Tabs win a tie with semicolons, commas a tie with either: one semicolon and one comma give a
    // comma.
    if (tabs > commas && tabs >= semicolons)
        return QLatin1Char('\t');
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

} // namespace markvell
