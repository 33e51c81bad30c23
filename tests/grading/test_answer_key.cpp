/*
 * Checks how the texts of a key table become grading records: which answers a cell accepts, what
 * points it is worth, and which rows a question range takes. The cell tests feed single texts from
 * their _data tables to the parsing functions. The range tests hand buildVersionKeys a first and
 * last question and a callable that returns one row of texts, then read the result as
 * keys[version][offset in the range]. Table rows count from 0 and questions from 1, so question 10
 * is row 9.
 */
#include "grading/AnswerKey.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>

using namespace markvell;

namespace {
// A key table held as plain texts, standing in for the panel's table widget.
struct KeyTable
{
    // Parentheses pick the count-and-value constructor, so the table starts full of default rows
    // and a test changes only the cells it is about.
    QVector<KeyRowTexts> rows = QVector<KeyRowTexts>(keyQuestionCount, defaultKeyRow());
    KeyRowTexts operator()(int row) const { return rows.at(row); }
};
} // namespace

class AnswerKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void alternativesOfAKeyCell_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<bool>("impossible");
        QTest::newRow("one letter") << "B" << QStringList{"B"} << false;
        QTest::newRow("two letters") << "A|C" << QStringList{"A", "C"} << false;
        QTest::newRow("letter or none") << "D|Z" << QStringList{"D", "Z"} << false;
        QTest::newRow("all five") << "A|B|C|D|E" << QStringList{"A", "B", "C", "D", "E"} << false;
        // One part outside A to E keeps the whole cell from being split. It comes back as the
        // single text "A|F", which no marked letter can equal, hence impossible.
        QTest::newRow("F is no option") << "A|F" << QStringList{"A|F"} << true;
        QTest::newRow("trailing bar") << "A|" << QStringList{"A|"} << true;
        QTest::newRow("lower case") << "a|b" << QStringList{"a|b"} << true;
        QTest::newRow("empty cell") << "" << QStringList{""} << false;
    }
    void alternativesOfAKeyCell()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, accepted);
        QFETCH(bool, impossible);
        QCOMPARE(keyAlternatives(cell), accepted);
        QCOMPARE(isImpossibleKeyAnswer(cell), impossible);
    }

    void pointsOfACell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("points");
        QTest::newRow("whole") << "1" << 1.0f;
        QTest::newRow("half") << "0.5" << 0.5f;
        QTest::newRow("deduction") << "-1" << -1.0f;
        QTest::newRow("blanks around") << " 2 " << 2.0f;
        QTest::newRow("exponent") << "2.5e1" << 25.0f;
        QTest::newRow("letters") << "one" << 0.0f;
        QTest::newRow("empty") << "" << 0.0f;
        // A comma is not taken as a decimal sign, so the cell counts 0 rather than 0.5.
        QTest::newRow("comma decimal") << "0,5" << 0.0f;
        QTest::newRow("trailing junk") << "1x" << 0.0f;
    }

    void pointsOfACell()
    {
        QFETCH(QString, text);
        QFETCH(float, points);
        QCOMPARE(keyCellPoints(text), points);
    }

    void defaultTableOverTheWholeRange()
    {
        const VersionKeys keys = buildVersionKeys(1, SheetLayout::questionCount, KeyTable());
        // Versions A to E expect their own letter; F, at index 5, expects A again.
        const QString expected[6] = {"A", "B", "C", "D", "E", "A"};
        for (int version = 0; version < 6; ++version) {
            QCOMPARE(keys[version].size(), SheetLayout::questionCount);
            for (int k = 0; k < SheetLayout::questionCount; ++k) {
                const CorrectAnswer& record = keys[version][k];
                QCOMPARE(record.number, k + 1);
                QCOMPARE(record.answer, expected[version]);
                QCOMPARE(record.score, 1.0f);
                QCOMPARE(record.specificScore, 0.0f);
            }
        }
    }

    void partialRangeReadsOnlyItsRows()
    {
        KeyTable table;
        // Rows 8 and 12 border the range 10 to 12. If the range slipped by one row, their B or D
        // would turn up in the keys.
        table.rows[8][0] = "B"; // question 9, outside the range
        table.rows[9][0] = "C"; // question 10
        table.rows[11][6] = "0.25";
        table.rows[11][7] = "-1";
        table.rows[12][0] = "D"; // question 13, outside the range
        const VersionKeys keys = buildVersionKeys(10, 12, table);
        for (const auto& key : keys) {
            QCOMPARE(key.size(), 3);
            QCOMPARE(key[0].number, 10);
            QCOMPARE(key[2].number, 12);
        }
        QCOMPARE(keys[0][0].answer, QString("C"));
        QCOMPARE(keys[0][1].answer, QString("A"));
        // Question 12 sits at offset 12 - 10 = 2. Its points stand once in the row, in columns 6
        // and 7, and reach the versions alike, so they are read here through D and F.
        QCOMPARE(keys[3][2].score, 0.25f);
        QCOMPARE(keys[5][2].specificScore, -1.0f);
    }

    void answerTextsAreKeptExactly()
    {
        KeyTable table;
        table.rows[0][0] = "a";
        table.rows[0][1] = "A ";
        table.rows[0][2] = "AB";
        table.rows[0][3] = "";
        const VersionKeys keys = buildVersionKeys(1, 1, table);
        QCOMPARE(keys[0][0].answer, QString("a"));
        QCOMPARE(keys[1][0].answer, QString("A "));
        QCOMPARE(keys[2][0].answer, QString("AB"));
        QVERIFY(keys[3][0].answer.isEmpty());
    }

    void startAfterEndGivesEmptyKeys()
    {
        // A first question after the last is an empty range, not an error: the keys exist but hold
        // no records.
        const VersionKeys keys = buildVersionKeys(40, 39, KeyTable());
        for (const auto& key : keys)
            QVERIFY(key.isEmpty());
    }
};

QTEST_APPLESS_MAIN(AnswerKeyTest)
#include "test_answer_key.moc"
