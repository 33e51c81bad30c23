/*
 * Turns sheet items into text and back, and hashes them for Qt containers. Writing checks no
 * range, while parsing accepts only numbers the sheet layout has, so an item with an index outside
 * it is written but not read back.
 */
#include "vocabulary/SheetItem.h"

#include "vocabulary/SheetLayout.h"

#include <QHashFunctions>

namespace markvell {

uint qHash(const SheetItem& item, uint seed)
{
    // Hashes the same two fields operator== compares, so equal items hash equally.
    return ::qHash(qMakePair(int(item.kind), item.index), seed);
}

QString sheetItemText(const SheetItem& item)
{
    switch (item.kind) {
    case SheetItem::Kind::Version:
        return QStringLiteral("version");
    case SheetItem::Kind::Code:
        return item.index == 0 ? QStringLiteral("code") : QStringLiteral("code %1").arg(item.index);
    case SheetItem::Kind::Answer:
        break;
    }
    return QStringLiteral("q%1").arg(item.index);
}

QStringList sheetItemTexts(const SheetItems& items)
{
    QStringList texts;
    texts.reserve(items.size());
    for (const SheetItem& item : items)
        texts.append(sheetItemText(item));
    return texts;
}

namespace {
// A number first..last written plainly: no sign, blank or leading zero.
bool plainNumber(const QString& text, int first, int last, int* number)
{
    bool ok = false;
    *number = text.toInt(&ok);
    // toInt also takes "07", "+7" and " 7" as 7; comparing with the rewritten "7" rejects them.
    return ok && *number >= first && *number <= last && text == QString::number(*number);
}
} // namespace

// Writes to item only on success; on false the caller's value is unchanged.
bool parseSheetItem(const QString& text, SheetItem* item)
{
    int number = 0;
    // "code 0" fails, since digits start at 1; the whole code is plain "code".
    if (text == QLatin1String("version"))
        *item = SheetItem::version();
    else if (text == QLatin1String("code"))
        *item = SheetItem::code();
    else if (text.startsWith(QLatin1String("code ")) && plainNumber(text.mid(5), 1, SheetLayout::codeDigits, &number))
        *item = SheetItem::codeDigit(number);
    else if (text.startsWith(QLatin1Char('q')) && plainNumber(text.mid(1), 1, SheetLayout::questionCount, &number))
        *item = SheetItem::answer(number);
    else
        return false;
    return true;
}

} // namespace markvell
