// The class results the program shows are those markvell-batch writes: the statistics
// window after a scan of the example sheets against `markvell-batch --stats` over them,
// and, after a key fix graded again without the images, against `--from-csv` with the
// fixed key.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "statistics/StatisticsText.h"
#include "statisticsview/StatisticsView.h"
#include "tests/support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace markvell;

namespace {
const QString batchProgram = QStringLiteral(MARKVELL_BUILD_BIN_DIR "/markvell-batch");
const QString examples = QStringLiteral(MARKVELL_SOURCE_DIR "/examples");

// Returns -1 when the program does not finish within 300000 ms, that is five minutes, so a caller
// that compares the result with 0 fails on a hang as it does on an error exit.
int runBatch(const QStringList& arguments)
{
    QProcess process;
    process.start(batchProgram, arguments);
    if (!process.waitForFinished(300000))
        return -1;
    return process.exitCode();
}

// Returns only the names really copied, so the caller can check that there are enough. The test
// works on copies because it deletes the scans later.
QStringList copyExampleScans(const QString& directory)
{
    QStringList copied;
    for (const QString& name : QDir(examples).entryList({"*.jpg"}, QDir::Files, QDir::Name))
        if (QFile::copy(examples + "/" + name, directory + "/" + name))
            copied.append(name);
    return copied;
}

// The rows of a statistics CSV: the item rows by "version/question", the summary rows
// by their label.
struct StatisticsRows
{
    // Each row is kept whole, label included, so an index into it is the column number of the CSV:
    // row "A/1" has "A" at 0 and "1" at 1.
    QMap<QString, QStringList> items;
    QMap<QString, QStringList> summaries;
};

StatisticsRows readStatistics(const QString& path)
{
    StatisticsRows rows;
    bool summaries = false;
    for (const QByteArray& raw : readFileBytes(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // A blank line ends the item rows, and what follows is read as summary rows. The empty
        // piece after the file's last newline also lands here, with nothing left to sort.
        if (line.isEmpty()) {
            summaries = true;
            continue;
        }
        // The flags are the only field that may hold a comma-free "; " list; none are quoted here.
        const QStringList fields = line.split(',');
        if (fields[0] == "version" || fields[0] == "summary of")
            continue;
        if (summaries)
            rows.summaries[fields[0]] = fields;
        else
            rows.items[fields[0] + "/" + fields[1]] = fields;
    }
    return rows;
}

double number(const QString& field)
{
    return field.isEmpty() ? qQNaN() : field.toDouble();
}

// Every figure of the window against the CSV, as the window writes it.
void compareWindowWithCsv(StatisticsView& view, const StatisticsRows& csv)
{
    auto* versions = view.findChild<QComboBox*>("versionBox");
    auto* items = view.findChild<QTableWidget*>("itemTable");
    auto* summary = view.findChild<QTableWidget*>("summaryTable");
    QVERIFY(versions && items && summary);
    // Counted over all versions. Each window row must be found in the CSV, so equal totals at the
    // end show that the CSV has no row the window leaves out.
    int itemRows = 0;
    for (int v = 0; v < versions->count(); ++v) {
        const QString version = versions->itemData(v).toString();
        // Refills the one item table, so its row count and cells are read only after this call.
        view.showVersion(version);
        QCOMPARE(view.shownVersion(), version);
        for (int row = 0; row < items->rowCount(); ++row, ++itemRows) {
            const QString question = items->item(row, 0)->text();
            const QStringList fields = csv.items.value(version + "/" + question);
            QVERIFY2(!fields.isEmpty(), qPrintable(version + "/" + question));
            const QString where = version + " q" + question;
            QCOMPARE(items->item(row, 1)->text(), fields[2]);                     // key
            QCOMPARE(items->item(row, 2)->text(), figureText(number(fields[4]))); // difficulty
            QCOMPARE(items->item(row, 3)->text(), figureText(number(fields[5]))); // point-biserial
            QCOMPARE(items->item(row, 4)->text(), figureText(number(fields[6]))); // upper-lower
            // Option counts start at column 5 in the window and at field 7 in the CSV. The flags
            // come at 12 and 14, which leaves seven places for options in both.
            for (int option = 0; option < countedOptions; ++option)
                QVERIFY2(items->item(row, 5 + option)->text() == fields[7 + option], qPrintable(where));
            QCOMPARE(items->item(row, 12)->text(), fields[14]); // flags
        }
    }
    // Without this, an empty window against an empty CSV would pass as 0 equal to 0.
    QVERIFY(!csv.items.isEmpty());
    QCOMPARE(itemRows, csv.items.size());
    QCOMPARE(summary->rowCount(), csv.summaries.size());
    for (int row = 0; row < summary->rowCount(); ++row) {
        QString label = summary->verticalHeaderItem(row)->text(); // "Version A", "All sheets"
        // Only the first letter changes: "Version A" becomes "version A", the label the CSV row is
        // looked up by.
        label[0] = label[0].toLower();
        const QStringList fields = csv.summaries.value(label);
        QVERIFY2(!fields.isEmpty(), qPrintable(label));
        QCOMPARE(summary->item(row, 0)->text(), fields[1]);
        // The window has no label column, so its column 1 is field 2 and its column 6 is field 7.
        for (int column = 1; column <= 6; ++column)
            QCOMPARE(summary->item(row, column)->text(), pointsText(number(fields[1 + column])));
        const QString reliability = summary->item(row, 7)->text();
        // Only the first word of the cell is compared. A cell starting with "not" counts as no
        // figure and must meet an empty CSV field.
        QCOMPARE(reliability.section(' ', 0, 0) == "not" ? QString() : reliability.section(' ', 0, 0),
                 fields[8].isEmpty() ? QString() : figureText(number(fields[8])));
    }
}
} // namespace

class ClassResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsWhatTheBatchCommandWrites()
    {
        QTemporaryDir scans, keep;
        QVERIFY(copyExampleScans(scans.path()).size() >= 8);
        const QString key = examples + "/key.can";
        // With --no-annotate no annotated copies are written beside the scans, so the form then
        // reads the same folder contents.
        QCOMPARE(runBatch({scans.path(), "--key", key, "--no-annotate", "--stats", keep.filePath("stats.csv")}), 0);

        Form form;
        // Each file prompt takes the next answer, so the order must be that of the calls below:
        // the key, then the scan folder. The answerer holds this list by reference, so refilling
        // it later serves the later prompts.
        QStringList answers = {key, scans.path()};
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return answers.takeFirst(); });
        Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
        form.loadKeyFromFile();
        form.startScan();
        // The scan goes on after startScan() returns; this wait keeps the event loop running until
        // it ends.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        StatisticsView view;
        view.setStatistics(form.batchClassStatistics(), form.batchDescription());
        compareWindowWithCsv(view, readStatistics(keep.filePath("stats.csv")));

        // The usual fix after the analysis: question 1 dropped, question 2 takes two
        // answers in every version. Graded again from the answers read, with the scans
        // gone: nothing is read again.
        for (int version = 0; version < 6; ++version)
            form.ui->tableWidget->item(1, version)->setText("A|D");
        form.setQuestionDropped(1, true);
        const QStringList totalsBefore = form.shortReportList;
        for (const QString& name : QDir(scans.path()).entryList({"*.jpg"}, QDir::Files))
            QVERIFY(QFile::remove(scans.filePath(name)));
        form.regradeWithKey();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        // The same number of reports but different contents: no sheet was lost, and the new key
        // changed at least one result.
        QCOMPARE(form.shortReportList.size(), totalsBefore.size());
        QVERIFY(form.shortReportList != totalsBefore);

        // File > Save class report: a name typed without the suffix gets it.
        answers = QStringList{keep.filePath("fixed.can"), keep.filePath("responses.csv"), keep.filePath("class")};
        // The three saves take the three answers in this order.
        form.saveKeyToFile();
        form.exportResponses();
        form.saveClassReport();
        QVERIFY(readFileBytes(keep.filePath("class.pdf")).startsWith("%PDF"));
        QVERIFY(!QFile::exists(keep.filePath("class")));
        // The answerers outlast this function, and the file one refers to the local list, so they
        // are cleared before it goes.
        Prompts::setFileAnswerer({});
        Prompts::setMessageAnswerer({});
        const QList<QByteArray> keyLines = readFileBytes(keep.filePath("fixed.can")).split('\n');
        QVERIFY2(keyLines[0].startsWith("1 ") && keyLines[0].endsWith(" dropped"), keyLines[0].constData());
        QVERIFY2(keyLines[1].startsWith("2 A|D A|D "), keyLines[1].constData());
        QCOMPARE(runBatch({"--from-csv", keep.filePath("responses.csv"), "--key", keep.filePath("fixed.can"), "--stats",
                           keep.filePath("fixed.csv")}),
                 0);
        // The view still shows the figures from before the fix until it is given the new ones.
        view.setStatistics(form.batchClassStatistics(), form.batchDescription());
        const StatisticsRows fixed = readStatistics(keep.filePath("fixed.csv"));
        compareWindowWithCsv(view, fixed);
        QVERIFY(fixed.items.value("A/1").value(14).startsWith("dropped"));
    }
};

// The form and view are widgets, so the test needs the full application object that QTEST_MAIN
// creates.
QTEST_MAIN(ClassResultsTest)
#include "test_class_results.moc"
