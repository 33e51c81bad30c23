// The items a reading is judged on, and their texts in the responses export and on the
// annotated copy.

#include "vocabulary/SheetItem.h"
#include "vocabulary/SheetLayout.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

using namespace markvell;

Q_DECLARE_METATYPE(markvell::SheetItem)

class SheetItemTest : public QObject
{
    Q_OBJECT

private slots:
    // Each item is written one way and read back as itself.
    void textRoundTrip_data()
    {
        QTest::addColumn<SheetItem>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("version") << SheetItem::version() << "version";
        QTest::newRow("the whole code") << SheetItem::code() << "code";
        QTest::newRow("first code digit") << SheetItem::codeDigit(1) << "code 1";
        QTest::newRow("last code digit") << SheetItem::codeDigit(SheetLayout::codeDigits) << "code 8";
        QTest::newRow("first question") << SheetItem::answer(1) << "q1";
        QTest::newRow("two-digit question") << SheetItem::answer(12) << "q12";
        QTest::newRow("last question") << SheetItem::answer(SheetLayout::questionCount)
                                       << QString("q%1").arg(SheetLayout::questionCount);
    }
    void textRoundTrip()
    {
        QFETCH(SheetItem, item);
        QFETCH(QString, text);
        QCOMPARE(sheetItemText(item), text);
        SheetItem parsed = SheetItem::answer(99);
        QVERIFY(parseSheetItem(text, &parsed));
        QVERIFY(parsed == item);
    }

    // Only a text as it is written names an item: no leading zero, sign or blank, and
    // nothing beyond the sheet.
    void textsThatNameNoItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("capitalised") << "Version";
        QTest::newRow("question without a number") << "q";
        QTest::newRow("question zero") << "q0";
        QTest::newRow("leading zero") << "q012";
        QTest::newRow("sign") << "q+12";
        QTest::newRow("blank") << "q 12";
        QTest::newRow("beyond the last question") << QString("q%1").arg(SheetLayout::questionCount + 1);
        QTest::newRow("code digit zero") << "code 0";
        QTest::newRow("beyond the last code digit") << QString("code %1").arg(SheetLayout::codeDigits + 1);
        QTest::newRow("code digit with a leading zero") << "code 03";
        QTest::newRow("trailing blank") << "code ";
        QTest::newRow("a reason, not an item") << "no version";
    }
    void textsThatNameNoItem()
    {
        QFETCH(QString, text);
        SheetItem item = SheetItem::answer(7);
        QVERIFY(!parseSheetItem(text, &item));
        QVERIFY(item == SheetItem::answer(7)); // left as it was
    }

    // Sorted, items come in reading order; equal items hash alike, so a set holds one.
    void orderAndHash()
    {
        SheetItems items = {SheetItem::answer(12), SheetItem::answer(3), SheetItem::codeDigit(2), SheetItem::code(),
                            SheetItem::version()};
        std::sort(items.begin(), items.end());
        QCOMPARE(sheetItemTexts(items), (QStringList{"version", "code", "code 2", "q3", "q12"}));
        const QSet<SheetItem> set = {SheetItem::answer(3), SheetItem::answer(3), SheetItem::codeDigit(3)};
        QCOMPARE(set.size(), 2);
    }
};

QTEST_GUILESS_MAIN(SheetItemTest)
#include "test_sheet_item.moc"
