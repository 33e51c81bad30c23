/*
 * Exercises the answer key's table model through both its own methods and the Qt model interface,
 * with one fresh table per data row so that no state passes between tests. The *_data functions
 * supply rows that the test of the same name fetches by column name. Edits go in through setCell,
 * setData, setDropped, fillFromKeyFile or setRows, and come back through rowTexts, data,
 * headerData and versionKeys. A signal spy counts the dataChanged emissions in between. Mind the
 * two numberings: cell and drop calls take rows from 0, while versionKeys and namedQuestions use
 * question numbers from 1.
 */
#include "grading/KeyTable.h"
#include "vocabulary/SheetLayout.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace markvell;

namespace {
// Fills the fields from the front and leaves the rest default-constructed. Eight texts therefore
// give a counted question, and a ninth can mark it as dropped.
KeyRowTexts row(const QStringList& fields)
{
    // A field the list does not reach keeps the empty text it is constructed with.
    KeyRowTexts texts;
    for (int field = 0; field < fields.size(); ++field)
        texts[field] = fields[field];
    return texts;
}

// The first and last row of each dataChanged, and how many there were.
QVector<QPair<int, int>> changedRows(const QSignalSpy& spy)
{
    // Arguments 0 and 1 of dataChanged are the top-left and bottom-right index. Only their rows
    // are kept here, so a test that cares about columns must look at the spy itself.
    QVector<QPair<int, int>> rows;
    for (const QList<QVariant>& change : spy)
        rows.append({change.at(0).toModelIndex().row(), change.at(1).toModelIndex().row()});
    return rows;
}

using RowSpans = QVector<QPair<int, int>>;
// Rows to drop (true) or count again (false), in turn.
using DropSteps = QVector<QPair<int, bool>>;
} // namespace

class KeyTableTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAsTheSampleKey()
    {
        KeyTable table;
        // The tester listens to the model for as long as it lives and turns a broken model rule
        // into a failure of the running test. It must therefore exist before the edits it is to
        // watch.
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(table.rowCount(), keyQuestionCount);
        QCOMPARE(table.columnCount(), keyColumnCount);
        for (int r = 0; r < keyQuestionCount; ++r) {
            QCOMPARE(table.rowTexts(r), defaultKeyRow());
            QVERIFY(!table.isDropped(r));
        }
        QVERIFY(table.namedQuestions().isEmpty());
        QCOMPARE(table.headerData(6, Qt::Horizontal).toString(), QString("Score"));
        // Vertical headers are question numbers, so row 4 is headed 5.
        QCOMPARE(table.headerData(4, Qt::Vertical).toInt(), 5);
        // Outside the key there is nothing, not the sample.
        QCOMPARE(table.rowTexts(keyQuestionCount), KeyRowTexts());
        QCOMPARE(table.rowTexts(-1), KeyRowTexts());
    }

    void cellEdits_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changed");
        QTest::newRow("answer") << 2 << 1 << "E" << true;
        QTest::newRow("last version, last question") << 86 << 5 << "A|C" << true;
        // The leading space and the decimal comma must survive: the cell stores the typed text and
        // does not normalise it.
        QTest::newRow("points kept as typed") << 0 << keyScoreColumn << " 2,5" << true;
        QTest::newRow("specific") << 40 << keySpecificColumn << "-1" << true;
        QTest::newRow("emptied: a version not in use") << 3 << 0 << "" << true;
        // Row 2 already holds "C" in column 2 from the sample, so setCell returns false and emits
        // nothing.
        QTest::newRow("same text") << 2 << 2 << "C" << false;
        // The dropped field lies in the row texts but is no column of the table. setCell refuses
        // it, and setDropped is the way to change it.
        QTest::newRow("dropped field is not a cell") << 2 << keyDroppedField << "dropped" << false;
        QTest::newRow("negative column") << 2 << -1 << "E" << false;
        QTest::newRow("row past the key") << keyQuestionCount << 0 << "E" << false;
        QTest::newRow("negative row") << -1 << 0 << "E" << false;
    }
    void cellEdits()
    {
        QFETCH(int, r);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, changed);
        KeyTable table;
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy spy(&table, &QAbstractItemModel::dataChanged);
        QCOMPARE(table.setCell(r, column, text), changed);
        QCOMPARE(spy.count(), changed ? 1 : 0);
        for (int other = 0; other < keyQuestionCount; ++other)
            for (int c = 0; c < keyRowFieldCount; ++c) {
                // The conditional binds last: the new text is expected only in the edited field of
                // the edited row, and the sample's text everywhere else. Going over the whole key
                // also catches an edit that spills into a neighbour.
                const QString expected = changed && other == r && c == column ? text : defaultKeyRow()[c];
                QCOMPARE(table.rowTexts(other)[c], expected);
            }
        // A refused edit emitted no signal, so spy.first() below would have nothing to return.
        if (!changed)
            return;
        QCOMPARE(spy.first().at(0).toModelIndex(), table.index(r, column));
        QCOMPARE(spy.first().at(1).toModelIndex(), table.index(r, column));
        QCOMPARE(table.data(table.index(r, column)).toString(), text);
        // The same through the model, as a view edits it.
        QVERIFY(table.setData(table.index(r, column), QString("D")));
        QCOMPARE(table.rowTexts(r)[column], QString("D"));
    }

    void droppedPerQuestion_data()
    {
        QTest::addColumn<DropSteps>("steps");
        QTest::addColumn<QVector<int>>("dropped");
        QTest::addColumn<int>("changes");
        QTest::newRow("one") << DropSteps{{4, true}} << QVector<int>{4} << 1;
        // Setting the state a question already has is no change, hence one signal for two steps.
        QTest::newRow("twice is once") << DropSteps{{4, true}, {4, true}} << QVector<int>{4} << 1;
        QTest::newRow("counted again") << DropSteps{{4, true}, {4, false}} << QVector<int>{} << 2;
        QTest::newRow("counting a counted one") << DropSteps{{4, false}} << QVector<int>{} << 0;
        QTest::newRow("first and last") << DropSteps{{0, true}, {86, true}} << QVector<int>{0, 86} << 2;
        // One step lies just before the first row and one just after the last. Both are ignored
        // without a signal.
        QTest::newRow("outside the key") << DropSteps{{-1, true}, {SheetLayout::questionCount, true}} << QVector<int>{}
                                         << 0;
    }
    void droppedPerQuestion()
    {
        QFETCH(DropSteps, steps);
        QFETCH(QVector<int>, dropped);
        QFETCH(int, changes);
        KeyTable table;
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy spy(&table, &QAbstractItemModel::dataChanged);
        for (const auto& step : steps)
            table.setDropped(step.first, step.second);
        QCOMPARE(spy.count(), changes);
        // Asking for questions 1 to the last makes the list index equal to the row, which the
        // comparisons below rely on.
        const VersionKeys keys = table.versionKeys(1, keyQuestionCount);
        for (int r = 0; r < keyQuestionCount; ++r) {
            const bool expected = dropped.contains(r);
            QCOMPARE(table.isDropped(r), expected);
            QCOMPARE(table.rowTexts(r)[keyDroppedField], expected ? QString(droppedText) : QString());
            // Column 3 stands for any cell of the row. The role is answered for cells and for the
            // vertical header alike, so the two must agree.
            QCOMPARE(table.data(table.index(r, 3), KeyTable::DroppedRole).toBool(), expected);
            QCOMPARE(table.headerData(r, Qt::Vertical, KeyTable::DroppedRole).toBool(), expected);
            for (int version = 0; version < keyVersionColumns; ++version)
                QCOMPARE(keys[version][r].dropped, expected);
            // Dropping leaves the answers and points as they are.
            for (int c = 0; c < keyColumnCount; ++c)
                QCOMPARE(table.rowTexts(r)[c], defaultKeyRow()[c]);
        }
    }

    // A key file's rows over a table that was already edited: the rows it names become
    // the file's, dropped or counted as it says; the others stay as they were.
    void fillingFromAKeyFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QVector<int>>("named");
        QTest::addColumn<RowSpans>("changes");
        QTest::addColumn<QVector<int>>("unnamedSample"); // of questions 1..6
        // The file names questions 5 and 2, that is rows 4 and 1. One signal covers the span 1 to
        // 4, including rows 2 and 3 that did not change. Of questions 1 to 6, 2 and 5 are named, 3
        // was edited and 4 was dropped, which leaves 1 and 6 as unnamed sample rows.
        QTest::newRow("out of order, with a dropped line")
            << QByteArray("5 B C D E A B 2 -1\n2 A|C B C D E A 1 0 dropped\n") << QVector<int>{2, 5} << RowSpans{{1, 4}}
            << QVector<int>{1, 6};
        QTest::newRow("counts the question the table dropped")
            << QByteArray("4 E D C B A A 1 0\n") << QVector<int>{4} << RowSpans{{3, 3}} << QVector<int>{1, 2, 5, 6};
        // Rows 0 and 5 keep their texts, yet the span is still signalled and both questions count
        // as named. Being named depends on the file's lines, not on a difference from the sample.
        QTest::newRow("a line that holds the sample is still named")
            << QByteArray("1 A B C D E A 1 0\n6 A B C D E A 1 0\n") << QVector<int>{1, 6} << RowSpans{{0, 5}}
            << QVector<int>{2, 5};
        QTest::newRow("the last question")
            << QByteArray::number(SheetLayout::questionCount) + " B B B B B B 1 0\n"
            << QVector<int>{SheetLayout::questionCount}
            << RowSpans{{SheetLayout::questionCount - 1, SheetLayout::questionCount - 1}} << QVector<int>{1, 2, 5, 6};
    }
    void fillingFromAKeyFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QVector<int>, named);
        QFETCH(RowSpans, changes);
        QFETCH(QVector<int>, unnamedSample);
        const KeyFileCheck check = checkKeyFile(file, 1, keyQuestionCount);
        QVERIFY(check.errors.isEmpty());

        KeyTable table;
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        table.setCell(2, 0, "E"); // typed into a row files above do not name
        table.setDropped(3, true);
        // These names must be gone afterwards, because filling replaces the list and does not add
        // to it.
        table.setNamedQuestions({40, 41}); // a file opened before
        // Created after the edits above, so that their signals are not counted.
        QSignalSpy spy(&table, &QAbstractItemModel::dataChanged);
        table.fillFromKeyFile(check.rows);
        QCOMPARE(changedRows(spy), changes);
        QCOMPARE(table.namedQuestions(), named);

        QVector<int> questions;
        for (const KeyFileRow& fileRow : check.rows) {
            QCOMPARE(table.rowTexts(fileRow.row), fileRow.texts);
            questions.append(fileRow.row + 1);
        }
        for (int r = 0; r < keyQuestionCount; ++r)
            if (!questions.contains(r + 1)) {
                // Rebuilds what an unnamed row must still hold: the sample, plus the two edits
                // made before the file was applied.
                KeyRowTexts before = defaultKeyRow();
                if (r == 2)
                    before[0] = "E";
                if (r == 3)
                    before[keyDroppedField] = droppedText;
                QCOMPARE(table.rowTexts(r), before);
            }
        // As the batch asks which questions of a range would be graded against the sample.
        QCOMPARE(unnamedSampleQuestions(1, 6, table.namedQuestions(), [&](int r) { return table.rowTexts(r); }),
                 unnamedSample);
    }

    void laterRowsOfAFileWin()
    {
        KeyTable table;
        // Both entries are for row 6, which is question 7. They apply in list order, so the second
        // one's "C" and dropped mark stand, and the question is named once.
        table.fillFromKeyFile({{6, row({"B", "B", "B", "B", "B", "B", "1", "0"})},
                               {6, row({"C", "C", "C", "C", "C", "C", "2", "0", droppedText})},
                               {keyQuestionCount, row({"D"})}}); // no question: left out
        QCOMPARE(table.rowTexts(6)[0], QString("C"));
        QVERIFY(table.isDropped(6));
        QCOMPARE(table.namedQuestions(), QVector<int>{7});

        QSignalSpy spy(&table, &QAbstractItemModel::dataChanged);
        // An empty file changes no row, so it emits nothing, but it still replaces the list of
        // named questions with an empty one.
        table.fillFromKeyFile({});
        QCOMPARE(spy.count(), 0); // nothing to show again
        QVERIFY(table.namedQuestions().isEmpty());
    }

    void versionKeysForARange_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("count");
        QTest::newRow("the edited rows") << 10 << 12 << 3;
        QTest::newRow("one question") << 11 << 11 << 1;
        QTest::newRow("the whole key") << 1 << SheetLayout::questionCount << SheetLayout::questionCount;
        // A reversed range gives an empty list for each version, not an error.
        QTest::newRow("start after end") << 50 << 20 << 0;
    }
    void versionKeysForARange()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, count);
        KeyTable table;
        // Rows 10 and 11 are questions 11 and 12, the numbers the comparisons below use.
        table.setCell(10, 2, "E");
        table.setCell(10, keyScoreColumn, "abc");
        table.setCell(10, keySpecificColumn, "-0.5");
        table.setCell(11, 5, "B|D");
        table.setDropped(11, true);
        const VersionKeys keys = table.versionKeys(first, last);
        for (int version = 0; version < keyVersionColumns; ++version) {
            QCOMPARE(keys[version].size(), count);
            for (int i = 0; i < count; ++i) {
                const CorrectAnswer& record = keys[version][i];
                // Entry i belongs to question first + i. For the range 10 to 12, entry 1 is
                // question 11.
                const int question = first + i;
                QCOMPARE(record.number, question);
                QString answer = defaultKeyRow()[version];
                // An answer edit reaches just the version of its column, while score, specific
                // score and the dropped mark apply to the question in each version.
                if (question == 11 && version == 2)
                    answer = "E";
                if (question == 12 && version == 5)
                    answer = "B|D";
                QCOMPARE(record.answer, answer);
                QCOMPARE(record.score, question == 11 ? 0.0f : 1.0f); // "abc" counts as 0
                QCOMPARE(record.specificScore, question == 11 ? -0.5f : 0.0f);
                QCOMPARE(record.dropped, question == 12);
            }
        }
    }

    // The whole key at once, as an exam kept elsewhere sets it: one change, its own
    // dropped fields, and the key file's questions left alone.
    void wholeKeyAtOnce()
    {
        KeyTable table;
        QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The names come back sorted and without repeats: 3, 1, 3 becomes 1, 3.
        table.setNamedQuestions({3, 1, 3});
        QCOMPARE(table.namedQuestions(), (QVector<int>{1, 3}));
        // Dropped beforehand to show that setRows also takes the mark away when the new row does
        // not carry it.
        table.setDropped(0, true);

        KeyRows rows;
        rows.fill(defaultKeyRow());
        rows[1] = row({"E", "", "", "", "", "", "0.5", "0", droppedText});
        rows[2][keyDroppedField] = "yes"; // not the word for dropped: counted
        QSignalSpy spy(&table, &QAbstractItemModel::dataChanged);
        table.setRows(rows);
        QCOMPARE(changedRows(spy), (RowSpans{{0, keyQuestionCount - 1}}));
        QCOMPARE(spy.first().at(1).toModelIndex().column(), keyColumnCount - 1);
        QVERIFY(!table.isDropped(0));
        QVERIFY(table.isDropped(1));
        QVERIFY(!table.isDropped(2));
        // The odd word is not kept either: the field reads back empty, as in the sample row.
        QCOMPARE(table.rowTexts(2), defaultKeyRow());
        QCOMPARE(table.rows()[1], rows[1]);
        QCOMPARE(table.namedQuestions(), (QVector<int>{1, 3}));

        // Unlike setRows, this also forgets the named questions. It adds one signal to the one
        // from setRows, which makes two.
        table.resetToSample();
        for (int r = 0; r < keyQuestionCount; ++r)
            QCOMPARE(table.rowTexts(r), defaultKeyRow());
        QVERIFY(table.namedQuestions().isEmpty());
        QCOMPARE(spy.count(), 2);
    }
};

// The model needs no widgets, so the tests run on a core application without a display.
QTEST_GUILESS_MAIN(KeyTableTest)
#include "test_key_table.moc"
