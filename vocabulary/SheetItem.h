#pragma once

// One thing on a sheet a reading can be doubted, decided or corrected on: the version,
// the student code (or one of its digits) or the answer of a question. Kept typed
// everywhere inside; written as text ("version", "code", "code 3", "q12") only where a
// person or a file reads it.

#include <QString>
#include <QStringList>
#include <QVector>

#include <tuple>

namespace markvell {

struct SheetItem
{
    enum class Kind { Version, Code, Answer };
    Kind kind = Kind::Version;
    // An answer's question number; a code digit's place counted from 1 (0: the whole
    // code); 0 for the version.
    int index = 0;

    static SheetItem version() { return {Kind::Version, 0}; }
    static SheetItem code() { return {Kind::Code, 0}; }
    static SheetItem codeDigit(int digit) { return {Kind::Code, digit}; }
    static SheetItem answer(int question) { return {Kind::Answer, question}; }
};

using SheetItems = QVector<SheetItem>;

inline bool operator==(const SheetItem& a, const SheetItem& b)
{
    return a.kind == b.kind && a.index == b.index;
}
inline bool operator!=(const SheetItem& a, const SheetItem& b)
{
    return !(a == b);
}
// Reading order: the version, the code and its digits, then the questions by number.
inline bool operator<(const SheetItem& a, const SheetItem& b)
{
    return std::tie(a.kind, a.index) < std::tie(b.kind, b.index);
}
uint qHash(const SheetItem& item, uint seed = 0);

// "version", "code", "code 3" (a digit), "q12".
QString sheetItemText(const SheetItem& item);
QStringList sheetItemTexts(const SheetItems& items);
// The reverse, for a text exactly as sheetItemText writes it: a question 1 to
// SheetLayout::questionCount without a leading zero, a digit 1 to SheetLayout::codeDigits.
// False for anything else.
bool parseSheetItem(const QString& text, SheetItem* item);

} // namespace markvell
