// The responses export as the class list came: its separator, its encoding and its
// byte-order mark, a decimal comma where the list has semicolons; without a list, or
// for a plain comma list, the bytes as they always were. And the export reads back.

#include "classlist/ClassList.h"
#include "pipeline/ResponsesTable.h"
#include "reports/CsvTable.h"

#include <QTextCodec>
#include <QtTest>

using namespace markvell;

namespace {

GradedSheet readSheet(const QString& code, float total)
{
    GradedSheet sheet;
    sheet.path = QStringLiteral("/scans/%1.png").arg(code);
    sheet.read = true;
    sheet.code = code;
    sheet.version = QStringLiteral("A");
    for (int question = 1; question <= 3; ++question) {
        CorrectAnswer answer;
        answer.number = question;
        answer.answer = QString(QChar('A' + question));
        sheet.answers.append(answer);
    }
    sheet.lines.grade.total = total;
    return sheet;
}

// The export of three sheets as the exam writes it: a total with decimals, a negative
// one, and a sheet not read whose reason holds every separator and a quote.
QByteArray plainExport()
{
    GradedSheet unread;
    unread.path = QStringLiteral("/scans/torn.png");
    unread.warnings.append({ReadWarning::Icon::Warning, QStringLiteral("torn; \"left\",\tright")});
    QByteArray csv = responsesCsvHeader(1, 3, true);
    const ResponsesStudent listed{true, QStringLiteral("M\u00FCller, Anna"), false};
    csv += responsesCsvLine("12.png", readSheet("12", 2.5f), 1, 3, {}, listed);
    csv += responsesCsvLine("13.png", readSheet("13", -1.5f), 1, 3, {}, {true, QString(), true});
    csv += responsesCsvLine("torn.png", unread, 1, 3, {}, {true, QString(), false});
    return csv;
}

} // namespace

class ResponsesExportTest : public QObject
{
    Q_OBJECT

private slots:
    void exportKeepsTheListsDialect_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QByteArray>("mark"); // the export starts with it
        QTest::addColumn<QString>("total");   // 2.5 as written
        QTest::newRow("comma") << QByteArray("code,name\r\n12,Ann\r\n") << "," << QByteArray() << "2.5";
        QTest::newRow("semicolon, UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                             "code;name\r\n12;Ann\r\n")
                                               << ";" << QByteArray("\xEF\xBB\xBF") << "2,5";
        QTest::newRow("semicolon, no mark")
            << QByteArray("code;name\r\n12;Ann\r\n") << ";" << QByteArray("\xEF\xBB\xBF") << "2,5";
        QTest::newRow("tab") << QByteArray("code\tname\n12\tAnn\n") << "\t" << QByteArray() << "2.5";
        QTest::newRow("comma, UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                         "code,name\n12,Ann\n")
                                           << "," << QByteArray("\xEF\xBB\xBF") << "2.5";
        QTest::newRow("tab, UTF-16 LE mark")
            << QByteArray("\xFF\xFE"
                          "c\0o\0d\0e\0\t\0n\0a\0m\0e\0\n\0001\0002\0\t\0A\0n\0n\0\n\0",
                          36)
            << "\t" << QByteArray("\xFF\xFE") << "2.5";
    }

    void exportKeepsTheListsDialect()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, separator);
        QFETCH(QByteArray, mark);
        QFETCH(QString, total);
        ClassList students;
        QString error;
        QVERIFY2(parseClassList(list, QString(), &students, &error), qPrintable(error));
        const QByteArray plain = plainExport();
        const QByteArray csv = responsesCsvAs(plain, &students);
        if (separator == "," && mark.isEmpty())
            QCOMPARE(csv, plain);
        QVERIFY(csv.startsWith(mark));
        const QString text = QTextCodec::codecForUtfText(csv, QTextCodec::codecForName("UTF-8"))->toUnicode(csv);
        QVERIFY(!text.startsWith(QChar(0xFEFF)));

        QVector<CsvRecord> rows;
        QVERIFY2(parseCsvRecords(text, separator.at(0), &rows, &error), qPrintable(error));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].fields, responsesHeader(1, 3, true));
        QCOMPARE(rows[1].fields.mid(0, 7), QStringList({"12.png", "12", "A", total, "B", "C", "D"}));
        QCOMPARE(rows[1].fields.last(), QString("M\u00FCller, Anna"));
        // A negative total is a number to sort, no formula, wherever the list decides.
        QCOMPARE(rows[2].fields.value(3),
                 mark.isEmpty() && separator == "," ? QString("'-1.5") : "-1" + total.mid(1, 1) + "5");
        QCOMPARE(rows[3].fields.value(7), QString("not read: torn; \"left\",\tright"));
        for (const CsvRecord& row : rows)
            QCOMPARE(row.fields.size(), rows[0].fields.size());

        // markvell-batch --from-csv reads it back as it reads the plain one.
        QVector<ResponsesRecord> records;
        int first = 0, last = 0;
        QVERIFY2(readResponsesCsv(csv, &records, &first, &last, &error), qPrintable(error));
        QCOMPARE(first, 1);
        QCOMPARE(last, 3);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[1].code, QStringLiteral("13"));
        QCOMPARE(records[1].answers.size(), 3);
        QCOMPARE(records[1].answers[2].answer, QStringLiteral("D"));
        QVERIFY(records[2].answers.isEmpty());
    }

    void withoutAListTheExportIsUnchanged()
    {
        const QByteArray plain = plainExport();
        QCOMPARE(responsesCsvAs(plain, nullptr), plain);
    }
};

QTEST_GUILESS_MAIN(ResponsesExportTest)
#include "test_responses_export.moc"
