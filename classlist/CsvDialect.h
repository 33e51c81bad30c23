#pragma once

// How a class list's file is written: its separator, its encoding and whether it starts
// with a byte-order mark. The files made from the list are written alike, so that the
// spreadsheet that saved the list opens them as it came: a German one saves semicolons,
// takes the comma as the decimal mark and reads a file as UTF-8 only behind a mark.

#include "reports/CsvTable.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

struct CsvDialect
{
    enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

    QChar separator = QLatin1Char(',');
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false; // the list had one

    // Where the semicolon separates, the comma is the decimal mark.
    bool decimalComma() const { return separator == QLatin1Char(';'); }
    // A semicolon file gets a mark even when the list had none: without it such a
    // spreadsheet reads UTF-8 as its own code page and garbles every accent.
    bool writesByteOrderMark() const { return byteOrderMark || decimalComma(); }
    // Comma, UTF-8, no mark: the files as they are written without a class list.
    bool isPlain() const;

    // A field guarded against formulas as csvField guards it, quoted when it holds the
    // separator, a quote or a line break.
    QString field(const QString& text) const;
    // A row with its CR LF line end; a number cell unguarded, with a decimal comma
    // where the dialect has one.
    QString row(const QVector<CsvCell>& cells) const;
    QString row(const QStringList& fields) const;
    // The whole text as the file's bytes: the mark, then the text in the encoding.
    QByteArray encoded(const QString& text) const;
};

bool operator==(const CsvDialect& a, const CsvDialect& b);
inline bool operator!=(const CsvDialect& a, const CsvDialect& b)
{
    return !(a == b);
}

// The separator a header line uses, outside quotes: a tab, a semicolon (what a
// spreadsheet saves as "CSV" where the comma is the decimal mark) or a comma, whichever
// it holds most of; a comma when it holds none. Blank lines before it say nothing.
QChar csvSeparatorOf(const QString& text);

} // namespace markvell
