#pragma once

// Rows of a CSV file as spreadsheets read them: fields quoted when they hold a comma, a
// quote or a line break, and a field that a spreadsheet would run as a formula made
// plain text.

#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

// One field, quoted where it holds the separator, a quote or a line break. A field
// starting with =, +, - or @ (or a tab or a carriage return, which some spreadsheets
// skip before a formula) gets a leading apostrophe, so that it is shown rather than
// evaluated.
QString csvField(const QString& text, QChar separator = QLatin1Char(','));

// A whole row with its CR LF line end.
QString csvRow(const QStringList& fields);

// A cell of a table of figures: text is guarded as csvField guards it; a number is
// written as it is, since a negative one is no formula and a guarded one no longer sorts
// as a number.
struct CsvCell
{
    QString text;
    bool number = false;
};
// A row of such cells with its CR LF line end.
QString csvCellRow(const QVector<CsvCell>& cells);

// The rows of CSV text as csvRow writes them (quoted fields, doubled quotes, line breaks
// inside quotes, CR LF or LF line ends); the apostrophe that guards a formula stays.
// False, with the reason, for a quote that is never closed or text after a closing one.
bool parseCsv(const QString& text, QVector<QStringList>* rows, QString* error);

// A row of CSV or TSV text with the line of the file it starts on (from 1): a quoted
// line break makes a row span several lines.
struct CsvRecord
{
    QStringList fields;
    int line = 0;
};

// The rows as parseCsv reads them, fields split at separator (a comma, or a tab), each
// with its line. A quote never closed is told at the line it opened.
bool parseCsvRecords(const QString& text, QChar separator, QVector<CsvRecord>* rows, QString* error);

} // namespace markvell
