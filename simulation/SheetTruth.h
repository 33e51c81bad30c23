#pragma once

// What a filled sheet holds: the marks a correct reader must find. A simulated sheet
// is written with its truth in a small text file beside it (same name, suffix
// ".truth"), so that a reader can be checked against it.
//
// The truth records what counts as a mark, not every trace of ink: an erased mark or a
// bubble filled only halfway is "not marked".
//
// File format (UTF-8 text, lines end with LF; CR LF is accepted when reading):
//
//     markvell-truth 1
//     version A
//     code 12345678
//     answers A B - AC ...
//
// - The first line names the format and its revision.
// - Then exactly three lines in this order, each a keyword, one blank, and its value.
//   Fields are separated by blanks (one when written; runs of blanks and tabs are
//   accepted when reading).
// - "-" stands for nothing marked or written, so that no field ever vanishes.
// - version: the version bubbles filled, as capital letters A..E in alphabetical order
//   without repeats ("A", or "AC" when two were filled), or "-".
// - code: the digits written in the code boxes, box 0 first, 1 to 8 of them, or "-".
// - answers: exactly SheetLayout::questionCount fields, question 1 first; each is "-" or the letters of the
//   filled bubbles in alphabetical order without repeats ("B", or "AD" for a double mark).
// - Empty lines after the last line are ignored; anything else is an error.

#include <QString>
#include <QStringList>

namespace markvell {

struct SheetTruth
{
    QString version;     // "A".."E"; "" none marked; several letters e.g. "AC"
    QString code;        // digits written in boxes 0.., up to 8; "" none
    QStringList answers; // questionCount entries, question 1 first: "", "A".."E" or several letters
};

bool operator==(const SheetTruth& a, const SheetTruth& b);
inline bool operator!=(const SheetTruth& a, const SheetTruth& b)
{
    return !(a == b);
}

// Letters A..E in alphabetical order without repeats, or empty: what a version or an
// answer field may hold.
bool isMarkedLetters(const QString& letters);

// What a correct reader gives for the truth's answers: "Z" where nothing is marked,
// "W" where several bubbles are, the letter otherwise.
QString readerAnswer(const QString& marked);
QStringList readerAnswers(const SheetTruth& truth);

// Checks a truth before it is written or used for drawing; names the first fault.
bool isValidTruth(const SheetTruth& truth, QString* error);

QString truthToText(const SheetTruth& truth);
bool truthFromText(const QString& text, SheetTruth* truth, QString* error);

// Written through QSaveFile: a failed write leaves any earlier file untouched.
bool writeTruthFile(const QString& path, const SheetTruth& truth, QString* error);
bool readTruthFile(const QString& path, SheetTruth* truth, QString* error);

// The truth file that belongs beside an image: "dir/sheet.png" -> "dir/sheet.truth".
QString truthPathBeside(const QString& imagePath);

} // namespace markvell
