// The key file format: what the writer puts in a file and what the reader takes from
// any file it is handed.

#include "grading/KeyFile.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>

using namespace markvell;

// The last question of the sheet, the end of the range most cases are read for.
constexpr int lastQuestion = SheetLayout::questionCount;

namespace {
// Makes a row from a short list of cells. value() gives an empty text past the end of the list,
// where at() would fail, so missing cells are simply empty.
KeyRowTexts row(const QStringList& cells)
{
    KeyRowTexts texts;
    for (int i = 0; i < keyColumnCount; ++i)
        texts[i] = cells.value(i);
    return texts;
}

// The writer asks for rows by table index, counted from 0, through a callback; here each row it
// asks for is the default one.
QByteArray defaultKeyText(int first, int last)
{
    return keyFileText(first, last, [](int) { return defaultKeyRow(); });
}
} // namespace

// Two readers are tested against one writer. checkKeyFile is strict and reports errors and
// warnings by line; parseKeyFile takes what it can use and notes the rest. Lines are counted from
// 1, as an editor shows them, while the rows the readers return are counted from 0.
class KeyFileTest : public QObject
{
    Q_OBJECT

private slots:
    // The strict reading of the command line: a key that cannot be right is refused with
    // the line and what is wrong.
    void strictCheckRefusesWhatCannotBeAKey_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("what");
        const QByteArray good = "1 A B C D E A 1 0\n";
        QTest::newRow("empty file") << QByteArray() << lastQuestion << 0 << "holds no key lines";
        // A line has nine fields: the question, six answers, Score and Specific. A tenth may
        // follow for a dropped question.
        QTest::newRow("too few fields") << QByteArray("1 A B C D E A 1\n") << lastQuestion << 1 << "8 fields";
        QTest::newRow("too many fields") << QByteArray("1 A B C D E A 1 0 9\n") << lastQuestion << 1 << "10 fields";
        QTest::newRow("tab") << QByteArray("1\tA B C D E A 1 0\n") << lastQuestion << 1 << "a tab";
        // The literal is split so that the "1" is not read as part of the hex escape before it.
        // The length 8 is given because the text contains zero bytes, at which a plain literal
        // would end.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe"
                                              "1\0 \0A\0",
                                              8)
                                << lastQuestion << 0 << "not UTF-8";
        QTest::newRow("CR-only line ends")
            << QByteArray("1 A B C D E A 1 0\r2 A B C D E A 1 0\r") << lastQuestion << 1 << "carriage return";
        QTest::newRow("question out of range") << QByteArray("88 A B C D E A 1 0\n") << lastQuestion << 1 << "\"88\"";
        QTest::newRow("question zero") << QByteArray("0 A B C D E A 1 0\n") << lastQuestion << 1 << "\"0\"";
        // Fields are split at each single blank, so a leading blank makes an empty first field and
        // the count comes to ten.
        QTest::newRow("question padded with a blank")
            << QByteArray(" 1 A B C D E A 1 0\n") << lastQuestion << 1 << "10 fields";
        // A tenth field is allowed, but only with the word that drops the question; other text
        // there is refused.
        QTest::newRow("tenth field not dropped")
            << QByteArray("1 A B C D E A 1 0 x\n") << lastQuestion << 1 << "10 fields";
        // "01" has the value 1 but is refused, since the number must be written exactly as the
        // program writes it.
        QTest::newRow("question padded with a zero")
            << QByteArray("01 A B C D E A 1 0\n") << lastQuestion << 1 << "\"01\"";
        QTest::newRow("decimal comma") << QByteArray("1 A B C D E A 1,5 0\n") << lastQuestion << 1 << "\"1,5\"";
        QTest::newRow("a word") << QByteArray("1 A B C D E A one 0\n") << lastQuestion << 1 << "\"one\"";
        QTest::newRow("nan") << QByteArray("1 A B C D E A 1 nan\n") << lastQuestion << 1 << "\"nan\"";
        QTest::newRow("inf") << QByteArray("1 A B C D E A inf 0\n") << lastQuestion << 1 << "\"inf\"";
        // 1e308 still fits a double, so checking only that the text converts to a finite double
        // would let it through.
        QTest::newRow("beyond a float") << QByteArray("1 A B C D E A 1e308 0\n") << lastQuestion << 1 << "\"1e308\"";
        // Finite, but totals of such points overflow: at most 1000 either way.
        QTest::newRow("huge points") << QByteArray("1 A B C D E A 3e38 0\n") << lastQuestion << 1 << "\"3e38\"";
        QTest::newRow("just over the limit") << QByteArray("1 A B C D E A 1 -1000.5\n") << lastQuestion << 1
                                             << "\"-1000.5\" are not a number from -1000 to 1000";
        // A whole number without a decimal point or exponent goes through the same limit as the
        // others.
        QTest::newRow("whole but large") << good + "2 A B C D E A 99999999999 0\n"
                                         << lastQuestion << 2 << "\"99999999999\"";
        // The later line carries the error, and its text names both lines so that the user can
        // find the pair.
        QTest::newRow("question given twice") << good + "2 A B C D E A 1 0\n1 B B B B B B 1 0\n"
                                              << lastQuestion << 3 << "question 1 is given twice, on lines 1 and 3";
        // A repeat is an error even when both lines say the same.
        QTest::newRow("the same line twice") << good + good << lastQuestion << 2 << "on lines 1 and 2";
        QTest::newRow("second line bad") << good + "2 A B C D E A 1\n" << lastQuestion << 2 << "8 fields";
        QTest::newRow("empty line between") << good + "\n" + good << lastQuestion << 2 << "1 fields";
        // Question 50 exists on the sheet, but the range read here ends at 40, which leaves no key
        // at all.
        QTest::newRow("nothing in the range")
            << QByteArray("50 A B C D E A 1 0\n") << 40 << 0 << "no question of the range 1-40";
    }
    void strictCheckRefusesWhatCannotBeAKey()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, last);
        QFETCH(int, line);
        QFETCH(QString, what);
        const KeyFileCheck check = checkKeyFile(bytes, 1, last);
        QVERIFY(!check.errors.isEmpty());
        // Only the first error is looked at, so the order in which errors are reported matters as
        // well as their content.
        QCOMPARE(check.errors.first().line, line);
        QVERIFY2(check.errors.first().what.contains(what), qPrintable(check.errors.first().what));
    }

    void strictCheckTakesGoodKeysAndWarnsOfAnswersNoSheetGives()
    {
        // Mixes what a good key may contain: a CR LF line end, a last line without one, the
        // answers Z and W, a negative fraction and points in exponent form.
        const KeyFileCheck good = checkKeyFile("1 A B C D E A 1 0\r\n2 Z W A B C D -0.25 1e3", 1, lastQuestion);
        QVERIFY(good.errors.isEmpty());
        QVERIFY(good.warnings.isEmpty());
        QCOMPARE(good.rows.size(), 2);
        QCOMPARE(good.rows[1].row, 1);
        // 1e3 comes back as plain 1000: the reader hands on points in the form the writer uses,
        // not as they were typed.
        QCOMPARE(good.rows[1].texts[keySpecificColumn], QString("1000"));

        // Version F has no bubble and an empty cell is a version not in use: no warning.
        const KeyFileCheck odd = checkKeyFile("1 A b C D AB Q 1 0\n2 A  C D E A 1 0\n", 1, lastQuestion);
        QVERIFY(odd.errors.isEmpty());
        QCOMPARE(odd.warnings.size(), 2);
        QCOMPARE(odd.warnings[0].line, 1);
        QVERIFY(odd.warnings[0].what.contains("\"b\" of version B"));
        QVERIFY(odd.warnings[1].what.contains("\"AB\" of version E"));

        // What editors add: a byte-order mark, empty lines at the end.
        const KeyFileCheck edited = checkKeyFile("\xEF\xBB\xBF"
                                                 "1 A B C D E A 1 0\n\n\r\n",
                                                 1, lastQuestion);
        // The lines after the key are empty, one of them ended by CR LF, and are passed over. An
        // empty line between two keys is refused, as the table of bad files shows.
        QVERIFY(edited.errors.isEmpty());
        QCOMPARE(edited.rows.size(), 1);
    }

    // Every key the program writes passes the strict check: empty cells, fractions,
    // large and small points.
    void writtenKeysPassTheStrictCheck()
    {
        // One unusual row among default ones: a version without an answer, a very small score in
        // exponent form and a deduction right at the limit.
        KeyRowTexts odd = defaultKeyRow();
        odd[1] = QString();
        odd[keyScoreColumn] = "1e-06";
        odd[keySpecificColumn] = "-1000";
        // The callback gets table rows, so r == 4 changes question 5.
        const QByteArray text = keyFileText(1, lastQuestion, [&](int r) { return r == 4 ? odd : defaultKeyRow(); });
        const KeyFileCheck check = checkKeyFile(text, 1, lastQuestion);
        QVERIFY2(check.errors.isEmpty(), qPrintable(check.errors.value(0).what));
        QVERIFY(check.warnings.isEmpty());
        QCOMPARE(check.rows.size(), lastQuestion);
    }

    // The extension for a key fixed after the item analysis: alternatives "A|C" in an
    // answer cell and a tenth field "dropped". Lines without either are what they were.
    void alternativesAndDroppedQuestionsRoundTrip()
    {
        // The dropped mark has a field of its own in the row, beside the answer and points
        // columns, and the writer adds the tenth field only when it is set.
        KeyRowTexts fixed = defaultKeyRow();
        fixed[0] = "A|C";
        fixed[keyDroppedField] = droppedText;
        const QByteArray text = keyFileText(1, 3, [&](int r) { return r == 1 ? fixed : defaultKeyRow(); });
        // Compared byte for byte: questions 1 and 3 must not gain a trailing blank or an empty
        // tenth field because question 2 has one.
        QCOMPARE(text, QByteArray("1 A B C D E A 1 0\n2 A|C B C D E A 1 0 dropped\n3 A B C D E A 1 0\n"));

        const KeyFileContent content = parseKeyFile(text);
        QCOMPARE(content.rows.size(), 3);
        QCOMPARE(content.rows[1].texts, fixed);
        // A line of nine fields leaves the dropped mark empty, so an older nine-field key reads as
        // having no dropped question.
        QVERIFY(content.rows[0].texts[keyDroppedField].isEmpty());

        const KeyFileCheck check = checkKeyFile(text, 1, lastQuestion);
        QVERIFY(check.errors.isEmpty());
        QVERIFY(check.warnings.isEmpty());
        QCOMPARE(check.rows[1].texts, fixed);

        // The rows are indexed directly by r, which works because the file holds questions 1 to 3
        // in order. A file with gaps would need its rows placed by their row number first.
        const VersionKeys keys = buildVersionKeys(1, 3, [&](int r) { return content.rows[r].texts; });
        // The mark stands once in the line and so drops the question for each version; A and E are
        // checked here.
        QVERIFY(keys[0][1].dropped && keys[4][1].dropped);
        QVERIFY(!keys[0][0].dropped);
        QCOMPARE(keys[0][1].answer, QString("A|C"));
    }

    void defaultKeyIsTheKnownBytes()
    {
        const QByteArray text = defaultKeyText(1, 3);
        QCOMPARE(text, QByteArray("1 A B C D E A 1 0\n2 A B C D E A 1 0\n3 A B C D E A 1 0\n"));
        // Each line is 17 characters and a line feed: 3 * 18 = 54 bytes, with no carriage returns
        // and no byte-order mark.
        QCOMPARE(text.size(), 54);
        QCOMPARE(defaultKeyText(5, 7), QByteArray("5 A B C D E A 1 0\n6 A B C D E A 1 0\n7 A B C D E A 1 0\n"));
        // A first question after the last writes nothing at all, not even an empty line.
        QVERIFY(defaultKeyText(8, 7).isEmpty());
    }

    void pointsKeepTheirValue_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        // Points are written in their shortest plain form. Text that is not a number is written as
        // 0, the value it counts for in grading, so the file never carries what was mistyped.
        QTest::newRow("whole") << "2"
                               << "2";
        QTest::newRow("negative whole") << "-1"
                                        << "-1";
        QTest::newRow("blanks around") << " 3 "
                                       << "3";
        QTest::newRow("half") << "0.5"
                              << "0.5";
        QTest::newRow("quarter off") << "-0.25"
                                     << "-0.25";
        QTest::newRow("comma is not a number") << "0,5"
                                               << "0";
        QTest::newRow("letters") << "one"
                                 << "0";
        QTest::newRow("empty") << ""
                               << "0";
        // 1000 is the limit and still allowed; it is written out without the exponent.
        QTest::newRow("the most a question is worth") << "1e3"
                                                      << "1000";
        // "inf" does convert to a number, but not a finite one, so the writer puts 0 in its place.
        QTest::newRow("not finite") << "inf"
                                    << "0";
    }

    void pointsKeepTheirValue()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        QCOMPARE(keyFilePoints(cell), written);
        // What is written reads back as the same text.
        const QByteArray line = "1 A B C D E A " + written.toUtf8() + " " + written.toUtf8() + "\n";
        // The same text goes into Score and Specific, so both columns are shown to read back what
        // was written.
        const KeyFileContent content = parseKeyFile(line);
        QCOMPARE(content.rows.size(), 1);
        QCOMPARE(content.rows[0].texts[keyScoreColumn], written);
        QCOMPARE(content.rows[0].texts[keySpecificColumn], written);
    }

    // The program's reader refuses points a question cannot be worth, naming the line,
    // and notes a question named twice (the later line counts, as the file is read).
    void readerNotesPointsOutOfRangeAndRepeats_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("outOfRange");
        QTest::addColumn<QStringList>("repeats");
        const QByteArray good = "1 A B C D E A 1 0\n";
        // Only the bad line is left out; question 1 before it is still read.
        QTest::newRow("huge score") << good + "2 A B C D E A 3e38 0\n"
                                    << QList<int>{0} << QList<int>{2} << QStringList{};
        QTest::newRow("huge whole deduction")
            << QByteArray("1 A B C D E A 1 -5000\n") << QList<int>{} << QList<int>{1} << QStringList{};
        // 1e400 is too large even for a double, where the conversion fails as it does for a word.
        // It must still be noted as out of range and not quietly become 0.
        QTest::newRow("beyond a double") << QByteArray("1 A B C D E A 1e400 0\n") << QList<int>{} << QList<int>{1}
                                         << QStringList{};
        QTest::newRow("nan") << QByteArray("1 A B C D E A nan 0\n") << QList<int>{} << QList<int>{1} << QStringList{};
        QTest::newRow("minus infinity") << QByteArray("1 A B C D E A 1 -inf\n") << QList<int>{} << QList<int>{1}
                                        << QStringList{};
        // Both limits belong to the allowed range.
        QTest::newRow("at the limits") << QByteArray("1 A B C D E A 1000 -1000\n") << QList<int>{0} << QList<int>{}
                                       << QStringList{};
        // A word is not out of range: it counts as 0 and the line is kept, unlike in the strict
        // check, which refuses it.
        QTest::newRow("letters are still 0")
            << QByteArray("1 A B C D E A one 0\n") << QList<int>{0} << QList<int>{} << QStringList{};
        QTest::newRow("question twice") << good + "2 A B C D E A 1 0\n1 B B B B B B 2 0\n"
                                        << QList<int>{0, 1, 0} << QList<int>{}
                                        << QStringList{"question 1 is given twice, on lines 1 and 3"};
        // Each repeat is paired with the line just before it for that question: 1 and 2, then 2
        // and 3, not 1 and 3.
        QTest::newRow("three times") << good + good + good << QList<int>{0, 0, 0} << QList<int>{}
                                     << QStringList{"question 1 is given twice, on lines 1 and 2",
                                                    "question 1 is given twice, on lines 2 and 3"};
    }
    void readerNotesPointsOutOfRangeAndRepeats()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, outOfRange);
        QFETCH(QStringList, repeats);
        const KeyFileContent content = parseKeyFile(file);
        QList<int> found;
        for (const KeyFileRow& parsed : content.rows)
            found.append(parsed.row);
        QCOMPARE(found, rows);
        QList<int> lines;
        for (const KeyFileProblem& problem : content.pointsOutOfRange) {
            lines.append(problem.line);
            QVERIFY2(problem.what.contains("not a number from -1000 to 1000"), qPrintable(problem.what));
        }
        QCOMPARE(lines, outOfRange);
        QStringList said;
        for (const KeyFileRepeat& repeat : content.repeated)
            said.append(keyRepeatText(repeat));
        QCOMPARE(said, repeats);
    }

    // The points typed into the key table: what Start scan and saving refuse.
    void tablePointsOutOfRange_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("outOfRange");
        QTest::newRow("ordinary") << "2" << false;
        QTest::newRow("blanks around") << " -1000 " << false;
        QTest::newRow("fraction") << "0.25" << false;
        // A cell that is no number is worth 0, which lies in range, so it is not refused. This
        // also covers the empty cell and the decimal comma.
        QTest::newRow("not a number is 0") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comma") << "1,5" << false;
        QTest::newRow("over") << "1000.01" << true;
        QTest::newRow("huge") << "3e38" << true;
        // 1e39 is finite as a double but not as a float, and -1e400 in the next row is beyond
        // both. Neither may slip through as 0 or as an ordinary number.
        QTest::newRow("beyond a float") << "1e39" << true;
        QTest::newRow("beyond a double") << "-1e400" << true;
        QTest::newRow("nan") << "nan" << true;
        // Infinity is recognised with a sign and in other letter case too.
        QTest::newRow("inf") << "+Inf" << true;
    }
    void tablePointsOutOfRange()
    {
        QFETCH(QString, cell);
        QFETCH(bool, outOfRange);
        QCOMPARE(isKeyPointsOutOfRange(cell), outOfRange);
        KeyRowTexts texts = defaultKeyRow();
        texts[keySpecificColumn] = cell;
        // Only row 3 carries the tested cell, so the message must name question 4 and the Specific
        // column. The default Score beside it is in range and adds no message.
        const QStringList said = keyPointsOutOfRange(3, 5, [&](int r) { return r == 3 ? texts : defaultKeyRow(); });
        QCOMPARE(said, outOfRange ? QStringList{QString("question 4: Specific \"%1\"").arg(cell)} : QStringList{});
        // Outside the range, nothing is said.
        QVERIFY(
            keyPointsOutOfRange(5, lastQuestion, [&](int r) { return r == 3 ? texts : defaultKeyRow(); }).isEmpty());
    }

    void blankInACellKeepsNineFields()
    {
        // A blank inside a cell would split it into two fields, and a line feed would split the
        // line. The writer removes both, so "A B" and "A\nB" each become "AB" and the line keeps
        // nine fields.
        const QByteArray text = keyFileText(1, 1, [](int) {
            return row({"A B", "B", "C", "D", "E", "A\nB", "1", "0"});
        });
        QCOMPARE(text, QByteArray("1 AB B C D E AB 1 0\n"));
        const KeyFileContent content = parseKeyFile(text);
        QCOMPARE(content.rows[0].texts[0], QString("AB"));
        QCOMPARE(content.rows[0].texts[keyScoreColumn], QString("1"));
    }

    void readerPlacesLinesByNumber_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("corrupted");
        // The number at the start of a line decides the row, not the line's position: question 40
        // on the second line goes to row 39.
        QTest::newRow("LF") << QByteArray("1 A B C D E A 1 0\n40 B B B B B B 2 -1\n") << QList<int>{0, 39}
                            << QList<int>{};
        QTest::newRow("CR LF") << QByteArray("1 A B C D E A 1 0\r\n2 A B C D E A 1 0\r\n") << QList<int>{0, 1}
                               << QList<int>{};
        QTest::newRow("no final line feed") << QByteArray("3 A B C D E A 1 0") << QList<int>{2} << QList<int>{};
        // This reader counts an empty last line as corrupted, while the strict check passes over
        // it.
        QTest::newRow("empty last line") << QByteArray("1 A B C D E A 1 0\n\n") << QList<int>{0} << QList<int>{2};
        // A line with too few fields is noted by its number and skipped; reading goes on with the
        // next one.
        QTest::newRow("eight fields") << QByteArray("1 A B C D E A 1\n2 A B C D E A 1 0\n") << QList<int>{1}
                                      << QList<int>{1};
        QTest::newRow("lines 0 and 88") << "0 A B C D E A 1 0\n88 A B C D E A 1 0\n" +
                QByteArray::number(lastQuestion) + " A B C D E A 1 0\n"
                                        << QList<int>{lastQuestion - 1} << QList<int>{};
        QTest::newRow("number not a number")
            << QByteArray("x A B C D E A 1 0\n-3 A B C D E A 1 0\n") << QList<int>{} << QList<int>{};
        QTest::newRow("empty file") << QByteArray() << QList<int>{} << QList<int>{};
        // Fields past the ninth do not spoil a line here, whereas the strict check refuses them.
        QTest::newRow("extra fields ignored")
            << QByteArray("5 A B C D E A 1 0 extra more\n") << QList<int>{4} << QList<int>{};
        // The length is given because the text starts with a zero byte; 12 also takes in the
        // literal's closing zero. The line feed in the middle makes two lines, each corrupted.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe junk\n\x01\x02", 12) << QList<int>{}
                                     << QList<int>{1, 2};
    }

    void readerPlacesLinesByNumber()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, corrupted);
        const KeyFileContent content = parseKeyFile(file);
        QList<int> found;
        for (const KeyFileRow& parsed : content.rows)
            found.append(parsed.row);
        QCOMPARE(found, rows);
        // Rows and corrupted lines are compared separately, since a line may land in neither list,
        // as an unknown question number does.
        QCOMPARE(content.corruptedLines.toList(), corrupted);
    }

    void emptyAnswerFieldsSurvive()
    {
        const QByteArray text = keyFileText(2, 2, [](int) { return row({"", "B", "", "D", "E", "", "1", "0"}); });
        // Two blanks in a row mean an empty field between them. A reader that skipped empty parts
        // would shift the answers that follow to the wrong versions.
        QCOMPARE(text, QByteArray("2  B  D E  1 0\n"));
        const KeyRowTexts texts = parseKeyFile(text).rows[0].texts;
        // A null and an empty QString compare equal, so this holds whichever of the two the reader
        // returns.
        QCOMPARE(texts[0], QString());
        QCOMPARE(texts[1], QString("B"));
        QCOMPARE(texts[5], QString());
    }

    void utf8BothWays()
    {
        const QString answer = QString::fromUtf8("Ä");
        const QByteArray text = keyFileText(1, 1, [&](int) {
            return row({answer, "B", "C", "D", "E", "A", "1", "0"});
        });
        // Ä is the two bytes c3 84 in UTF-8; the blank after them also ends the hex escape before
        // the B.
        QVERIFY(text.startsWith(QByteArray("1 \xc3\x84 B")));
        QCOMPARE(parseKeyFile(text).rows[0].texts[0], answer);
    }

    void aMegabyteLineIsOneCorruptedLine()
    {
        // A mebibyte of letters without a blank is a single field. It must cost no more than its
        // own line: the good line after it is still read.
        QByteArray file(1024 * 1024, 'A');
        file += "\n1 A B C D E A 1 0\n";
        const KeyFileContent content = parseKeyFile(file);
        QCOMPARE(content.corruptedLines.toList(), QList<int>{1});
        QCOMPARE(content.rows.size(), 1);
    }
};

QTEST_APPLESS_MAIN(KeyFileTest)
#include "test_key_file.moc"
