// The report dialogs, the report file and the picture viewer: what a batch's report
// lines turn into on screen and on disk, and which picture a click on a row shows.

#include "app/MainWindow.h"
#include "panel/Form.h"
#include "panel/Prompts.h"
#include "reports/ReportFile.h"
#include "reports/ReportLines.h"
#include "reportviews/FullView.h"
#include "reportviews/ShortView.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/PrivateSettings.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/SheetLayout.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWidgets>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {
// Looks the table up by object name, so the tests hold only while the dialog keeps a child called
// "tableWidget". With no such child the result is null, and the callers use it without a check.
QTableWidget* tableOf(QDialog& view)
{
    return view.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

// Same lookup by object name for the text pane. The callers use the result at once, so a renamed
// child would crash the test instead of failing a comparison.
QTextEdit* textOf(QDialog& view)
{
    return view.findChild<QTextEdit*>(QStringLiteral("textEdit"));
}

// Reads the labels from left to right. Each column must have a header item, because a missing one
// comes back as null and is dereferenced here.
QStringList headerLabels(QTableWidget* table)
{
    QStringList labels;
    for (int column = 0; column < table->columnCount(); ++column)
        labels.append(table->horizontalHeaderItem(column)->text());
    return labels;
}

QStringList rowTexts(QTableWidget* table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        texts.append(item ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

// Cells without an item are passed over, so this checks alignment only, not that the table is
// full. A failed QCOMPARE returns from this helper alone: the test is marked as failed, but its
// caller runs on.
void verifyAllCentred(QTableWidget* table)
{
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (const QTableWidgetItem* item = table->item(row, column))
                QCOMPARE(item->textAlignment(), int(Qt::AlignCenter));
}

// Sends a mouse click through the event system, so the view's own click handling is part of what
// is tested. The dialog has to be shown first, and the cell has to be in the table and not hidden,
// or its rectangle is invalid.
void clickCell(QTableWidget* table, int row, int column)
{
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QVERIFY(cell.isValid());
    // The click goes to the viewport and not to the table, since visualRect() gives viewport
    // coordinates and the cells are painted there.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// What a message box showed, copied out while the answerer runs, so that a test can look at it
// after the box itself is gone.
struct Box
{
    QMessageBox::Icon icon;
    QString text;
};

// Answers every box and file dialog, recording what was asked.
struct Answers
{
    QStringList files; // handed out in turn; an empty text cancels
    // Kept in the order of asking, so requests[1] is the second dialog that a test caused.
    QList<Prompts::FileRequest> requests;
    QList<Box> boxes;

    // Both answerers capture this object, so it has to stay where it was built and live through
    // every prompt the test causes. Build it before the action that may ask something.
    Answers()
    {
        Prompts::setMessageAnswerer([this](QMessageBox& box) {
            boxes.append({box.icon(), box.text()});
            return int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer([this](const Prompts::FileRequest& request) {
            requests.append(request);
            // A list that has run out answers like an empty text, as a cancelled dialog. A test
            // that expects no further question should therefore check requests.size() too.
            return files.isEmpty() ? QString() : files.takeFirst();
        });
    }
    // Puts empty functions in place of the lambdas. Otherwise the next prompt would call into an
    // object that no longer exists.
    ~Answers()
    {
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
    }
};

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file, which
// gives an empty array. The file is opened without text mode, so line ends are compared as they
// are on disk.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// The picture windows of the viewer, by title.
QStringList pictureWindows()
{
    // OpenCV's Qt windows are found by their class name, as that class is not in the library's
    // public headers. Hidden windows are left out, because a closed window may still exist as a
    // widget.
    QStringList titles;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), "CvWindow") == 0 && widget->isVisible())
            titles.append(widget->windowTitle());
    // Qt promises no order for its top-level widgets, so the titles are sorted to make the list
    // comparable. Expected lists of more than one title need the same sorting.
    titles.sort();
    return titles;
}

bool samePicture(const cv::Mat& a, const cv::Mat& b)
{
    // The order of the tests matters: cv::norm throws on pictures of different size or type, so
    // these are compared first. Two empty pictures count as different, so two failed reads do not
    // pass as a match. NORM_INF is the largest difference of a single value, and it is 0 only if
    // all values agree.
    return !a.empty() && a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

using testing::filledSheet;
} // namespace

// Qt Test runs the private slots in the order they stand here. A slot ending in _data is not a
// test: it fills the table of rows with which the slot of the same name is run, once for each row.
// The settings object is a member, so it lasts through all the tests.
class ReportViewsTest : public QObject
{
    Q_OBJECT

    testing::PrivateSettings privateSettings;

private slots:
    // Runs once before the first test. If it fails, Qt Test runs none of the others.
    void initTestCase() { QVERIFY(privateSettings.use()); }

    // Each row holds a whole report, the column labels it should give, the cells of its first
    // student and that student's line in the text pane, where runs of blanks are reduced to one.
    void detailedViewSplitsTheGradersLines_data()
    {
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QString>("firstText");

        // The header line itself begins with "StudentID Ver", while the table is expected to say
        // "Student-ID" and "Ver": the first two labels are the view's own, and only the question
        // numbers depend on the range.
        const QString head = reportHeaderLine(1, 3);
        QTest::newRow("questions 1-3") << QStringList{head, detailedLine("12345678", "A", {1, 0, 1}),
                                                      detailedLine("87654321", "B", {0, 0, 1})}
                                       << QStringList{"Student-ID", "Ver", "1", "2", "3"}
                                       << QStringList{"12345678", "A", "1", "0", "1"} << "12345678 A 1 0 1";
        // Two blanks before a two-digit number are reduced like three.
        QTest::newRow("questions 8-12") << QStringList{reportHeaderLine(8, 12),
                                                       detailedLine("00000042", "C", {1, 1, 0, 0, 1})}
                                        << QStringList{"Student-ID", "Ver", "8", "9", "10", "11", "12"}
                                        << QStringList{"00000042", "C", "1", "1", "0", "0", "1"}
                                        << "00000042 C 1 1 0 0 1";
        // Values of four or more characters keep a blank before them, so every value
        // stays in its own question's column.
        QTest::newRow("long values") << QStringList{reportHeaderLine(1, 5),
                                                    detailedLine("12345678", "A", {0, -0.25f, 1, 1.0f / 3, 1e6f})}
                                     << QStringList{"Student-ID", "Ver", "1", "2", "3", "4", "5"}
                                     << QStringList{"12345678", "A", "0", "-0.25", "1", "0.333333", "1e+06"}
                                     << "12345678 A 0 -0.25 1 0.333333 1e+06";
        // The student number has to stay text: as a number, "00000000" would be shown as 0.
        QTest::newRow("version Z") << QStringList{head, detailedLine("00000000", "Z", {0, 0, 0})}
                                   << QStringList{"Student-ID", "Ver", "1", "2", "3"}
                                   << QStringList{"00000000", "Z", "0", "0", "0"} << "00000000 Z 0 0 0";
        // Questions 1 to 2 make four columns, but the line has six fields. The table drops the
        // last two values, while the text pane keeps all six fields.
        QTest::newRow("more fields than columns")
            << QStringList{reportHeaderLine(1, 2), detailedLine("12345678", "A", {1, 0, 1, 1})}
            << QStringList{"Student-ID", "Ver", "1", "2"} << QStringList{"12345678", "A", "1", "0"}
            << "12345678 A 1 0 1 1";
        // A range that ends before it starts has no questions, which leaves the two fixed columns
        // and a line with just the student number and version.
        QTest::newRow("empty range") << QStringList{reportHeaderLine(5, 4), detailedLine("12345678", "A", {})}
                                     << QStringList{"Student-ID", "Ver"} << QStringList{"12345678", "A"}
                                     << "12345678 A";
    }

    void detailedViewSplitsTheGradersLines()
    {
        QFETCH(QStringList, report);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, firstRow);
        QFETCH(QString, firstText);

        FullView view;
        view.recieveReport(report);
        QTableWidget* table = tableOf(view);
        // The first line of a detailed report is its header and makes no row, so three lines give
        // two rows.
        QCOMPARE(table->rowCount(), report.size() - 1);
        QCOMPARE(headerLabels(table), labels);
        QCOMPARE(rowTexts(table, 0), firstRow);
        verifyAllCentred(table);
        // The header is not copied to the text pane, so the pane's first line is the first
        // student's.
        QCOMPARE(textOf(view)->toPlainText().split('\n').first(), firstText);
        // Every value fits its column, none is cut to "-...".
        for (int column = 0; column < table->columnCount(); ++column) {
            const int needed = table->fontMetrics().horizontalAdvance(table->item(0, column)->text());
            QVERIFY2(table->columnWidth(column) > needed, qPrintable(table->item(0, column)->text()));
        }
    }

    void detailedViewReplacesTheTableAndKeepsTheText()
    {
        const QString head = reportHeaderLine(1, 3);
        FullView view;
        // Three students come first, so that the one-line report after it has both rows to remove
        // and old cells to leave behind.
        view.recieveReport({head, detailedLine("11111111", "A", {1, 1, 1}), detailedLine("22222222", "B", {0, 1, 0}),
                            detailedLine("33333333", "C", {1, 0, 0})});
        // A line that stops short of the header leaves the earlier report's cells.
        view.recieveReport({head, "  44444444   D   0"});

        QTableWidget* table = tableOf(view);
        QCOMPARE(table->rowCount(), 1);
        // Worked through: "44444444", "D" and "0" fill columns 0 to 2. The line ends there, so
        // columns 3 and 4 still show the two 1s of student 11111111, who had row 0 before.
        QCOMPARE(rowTexts(table, 0), (QStringList{"44444444", "D", "0", "1", "1"}));
        // Unlike the table, the text pane is added to: the three lines of the first report stay
        // above the line of the second.
        QCOMPARE(textOf(view)->toPlainText(),
                 QString("11111111 A 1 1 1\n22222222 B 0 1 0\n"
                         "33333333 C 1 0 0\n44444444 D 0"));

        // A report without even a header changes nothing.
        view.recieveReport({});
        QCOMPARE(table->rowCount(), 1);
    }

    // A short report has no header line, so three lines give three rows and the column labels are
    // fixed.
    void shortViewListsTotals()
    {
        ShortView view;
        view.recieveReport({"12345678 A 2.75", "87654321 Z 0", "11112222 C -0.5"});
        QTableWidget* table = tableOf(view);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(headerLabels(table), (QStringList{"Student-ID", "Version", "Total score"}));
        QCOMPARE(rowTexts(table, 0), (QStringList{"12345678", "A", "2.75"}));
        QCOMPARE(rowTexts(table, 1), (QStringList{"87654321", "Z", "0"}));
        verifyAllCentred(table);

        // The next scan shrinks the table; a short line leaves the cells it does not reach.
        view.recieveReport({"55556666 B"});
        QCOMPARE(table->rowCount(), 1);
        // The line has only a number and a version, so the third cell still holds the 2.75 of
        // student 12345678 from the scan before.
        QCOMPARE(rowTexts(table, 0), (QStringList{"55556666", "B", "2.75"}));
        verifyAllCentred(table);
        QCOMPARE(textOf(view)->toPlainText(), QString("12345678 A 2.75\n87654321 Z 0\n11112222 C -0.5\n55556666 B"));
    }

    // Worked values: 3 of 4 is 75, without a decimal point; 16 of 86 is 18.604..., shown as 18.6;
    // -1 of 8 is -12.5, so a negative total is not raised to zero. With 0 points possible there is
    // no percentage and the text is empty.
    void percentages_data()
    {
        QTest::addColumn<float>("total");
        QTest::addColumn<float>("possible");
        QTest::addColumn<QString>("text");
        QTest::newRow("a whole number") << 3.0f << 4.0f << "75";
        QTest::newRow("one decimal") << 16.0f << 86.0f << "18.6";
        QTest::newRow("negative total") << -1.0f << 8.0f << "-12.5";
        QTest::newRow("nothing possible") << 1.0f << 0.0f << "";
    }
    void percentages()
    {
        QFETCH(float, total);
        QFETCH(float, possible);
        QFETCH(QString, text);
        QCOMPARE(percentageText(total, possible), text);
    }

    void clickedCellsAreReported()
    {
        FullView full;
        full.recieveReport({reportHeaderLine(1, 3), detailedLine("1", "A", {1, 1, 1}),
                            detailedLine("2", "A", {1, 1, 1}), detailedLine("3", "A", {1, 1, 1})});
        ShortView brief;
        brief.recieveReport({"1 A 3", "2 A 3", "3 A 3"});
        full.show();
        brief.show();
        // The click positions come from the tables' geometry on screen, so both windows have to be
        // exposed before the first click.
        QVERIFY(QTest::qWaitForWindowExposed(&full));
        QVERIFY(QTest::qWaitForWindowExposed(&brief));

        QSignalSpy cells(&full, &FullView::tableWidgetCellClicked);
        // Three questions make five columns, so column 4 in row 2 is the last cell of the table.
        clickCell(tableOf(full), 2, 4);
        QCOMPARE(cells.count(), 1);
        // The signal's arguments are row and then column, both counted from 0.
        QCOMPARE(cells.at(0), (QList<QVariant>{2, 4}));

        QSignalSpy rows(&brief, &ShortView::tableWidgetRowClicked);
        clickCell(tableOf(brief), 1, 2);
        clickCell(tableOf(brief), 1, 0);
        // Another click in the same row is reported again, so a user can bring the same sheet back
        // by clicking its row once more. The signal carries the column as well as the row.
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.at(0), (QList<QVariant>{1, 2}));
        QCOMPARE(rows.at(1), (QList<QVariant>{1, 0}));

        // Ok and Escape only hide the dialogs.
        full.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(full.isHidden());
        QTest::keyClick(&brief, Qt::Key_Escape);
        QVERIFY(brief.isHidden());
        // Hiding the dialog keeps its rows, so the last report is still there when it is shown
        // again.
        QCOMPARE(tableOf(brief)->rowCount(), 3);
    }

    // The short view widens to show its columns whole, a file and student name too
    // (the detailed one opens wider than the test's screen); a report wider than the
    // screen scrolls instead of outgrowing it.
    void viewsAreWideEnoughForTheirColumns()
    {
        ShortView brief;
        // Taken before any report arrives, as the width to compare with: the calls that follow add
        // columns, and the dialog has to grow with them.
        const int opened = brief.width();
        brief.recieveReport({"11110000 A 4"});
        brief.setRowDetails({"3b-0001.png"}, {"4"}, {"100"});
        brief.setStudents({QString::fromUtf8("Åsa Öberg")}, {});
        brief.show();
        QVERIFY(QTest::qWaitForWindowExposed(&brief));
        const QTableWidget* table = tableOf(brief);
        const QHeaderView* header = table->horizontalHeader();
        const int last = table->columnCount() - 1;
        QVERIFY(brief.width() > opened);
        // The left sum is the right edge of the last column in viewport coordinates. If it is
        // within the viewport's width, the columns fit without scrolling sideways.
        QVERIFY2(header->sectionViewportPosition(last) + header->sectionSize(last) <= table->viewport()->width(),
                 qPrintable(QString("%1 of %2").arg(header->length()).arg(table->viewport()->width())));

        FullView wide;
        // A value of -0.25 for every question gives long cells in all the question columns, which
        // makes the table as wide as a full-length test needs.
        wide.recieveReport({reportHeaderLine(1, SheetLayout::questionCount),
                            detailedLine("1", "A", QVector<float>(SheetLayout::questionCount, -0.25f))});
        // The limit is the larger of 960 and the screen's width, so the check also holds on a
        // screen narrower than 960.
        QVERIFY(wide.width() <= std::max(960, QGuiApplication::primaryScreen()->availableGeometry().width()));
    }

    // With a class list both views gain a Name column after their own, before the file;
    // the short text names who has no sheet. A report without names has no such column.
    void namesFollowTheReportsOwnColumns()
    {
        FullView full;
        ShortView brief;
        const QStringList lines = {reportHeaderLine(1, 2), detailedLine("11110000", "A", {1, 0}),
                                   detailedLine("99999999", "B", {0, 1})};
        // The second student has no name. The row must still be in place, so the empty text holds
        // its position in the list.
        const QStringList names = {QString::fromUtf8("Åsa Öberg"), QString()};
        // The same two views are used for both runs. The second run therefore shows that a report
        // without names loses the Name column which the detailed view still had from the first.
        for (int run = 0; run < 2; ++run) {
            full.recieveReport(lines);
            full.setRowFiles({"a.png", "b.png"});
            brief.recieveReport({"11110000 A 1", "99999999 B 1"});
            brief.setRowDetails({"a.png", "b.png"}, {"2", "2"}, {"50", "50"});
            // The names are set after the files, yet Name has to stand before File. The position
            // of the column must not depend on which of the two calls came last.
            full.setRowNames(run == 0 ? names : QStringList());
            brief.setStudents(run == 0 ? names : QStringList(), {"Dan Holm (48264826)"});
            if (run == 0) {
                QCOMPARE(headerLabels(tableOf(full)), (QStringList{"Student-ID", "Ver", "1", "2", "Name", "File"}));
                QCOMPARE(headerLabels(tableOf(brief)),
                         (QStringList{"Student-ID", "Version", "Total score", "Name", "Possible", "Percent", "File"}));
                // Column 4 follows student number, version and two questions. In the short view
                // the name is in column 3, after the total, and the file has moved to column 6,
                // behind Possible and Percent.
                QCOMPARE(tableOf(full)->item(0, 4)->text(), names[0]);
                QCOMPARE(tableOf(brief)->item(0, 3)->text(), names[0]);
                QCOMPARE(tableOf(brief)->item(1, 6)->text(), QString("b.png"));
                QVERIFY(brief.findChild<QTextEdit*>("textEdit")
                            ->toPlainText()
                            .contains("1 student on the list has no sheet: Dan Holm (48264826)"));
                // A list opened again refills the column; a list closed takes it away.
                full.setRowNames({"Ann", "Bo"});
                brief.setStudents({"Ann", "Bo"}, {});
                QCOMPARE(headerLabels(tableOf(full)), (QStringList{"Student-ID", "Ver", "1", "2", "Name", "File"}));
                QCOMPARE(tableOf(brief)->item(1, 3)->text(), QString("Bo"));
                // Seven columns, as before: the second list was written into the Name column
                // already there, not into another one beside it.
                QCOMPARE(tableOf(brief)->columnCount(), 7);
                brief.setStudents({}, {});
                QCOMPARE(headerLabels(tableOf(brief)),
                         (QStringList{"Student-ID", "Version", "Total score", "Possible", "Percent", "File"}));
            } else {
                QCOMPARE(headerLabels(tableOf(full)), (QStringList{"Student-ID", "Ver", "1", "2", "File"}));
                QVERIFY(!headerLabels(tableOf(brief)).contains("Name"));
            }
        }
    }

    // The extension is added unless ".txt" in lower case occurs somewhere in the chosen name.
    void reportFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "results"
                                      << "results.txt";
        QTest::newRow(".txt") << "results.txt"
                              << "results.txt";
        // The match is case-sensitive, so "results.TXT" counts as having no extension and gets a
        // second one.
        QTest::newRow("upper case") << "results.TXT"
                                    << "results.TXT.txt";
        // The match need not be at the end: the name has ".txt" in the middle and is left as it
        // is.
        QTest::newRow(".txt inside") << "old.txt.bak"
                                     << "old.txt.bak";
    }

    void reportFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        Form form;
        testing::useOwnKey(form);
        // The grader's fixed-width lines, leading blank and runs of blanks included.
        form.reportList = QStringList{reportHeaderLine(1, 3), detailedLine("12345678", "A", {1, -0.25f, 0})};
        // Must be in place before saveScanResult(), which asks for the file name through it. The
        // report list is set by hand above, so no scan is needed.
        Answers answers;
        answers.files = QStringList{dir.filePath(chosen)};
        form.saveScanResult();

        QCOMPARE(answers.requests.size(), 1);
        QCOMPARE(int(answers.requests[0].kind), int(Prompts::FileDialogKind::Save));
        QCOMPARE(answers.requests[0].caption, QString("Save Report to a file"));
        QCOMPARE(answers.requests[0].filter, QString("Report file (*.txt)"));
        QCOMPARE(answers.requests[0].directory, form.workDir);
        QCOMPARE(answers.requests[0].parent, &form);
        QVERIFY(answers.boxes.isEmpty());
        // Comparing the whole listing shows two things at once: the file has the expected name,
        // and no other file was written beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        // The lines go to disk unreduced, each ended by a newline. Short values are padded to four
        // characters, as in "   1"; -0.25 is already five long and gets a single blank before it.
        QCOMPARE(fileBytes(dir.filePath(written)),
                 QByteArray("StudentID Ver   1   2   3\n 12345678   A   1 -0.25   0\n"));
    }

    void reportFileBeforeAnyScanIsEmpty()
    {
        QTemporaryDir dir;
        // The file exists with some content beforehand, so the test can tell an emptied file from
        // one that was never written.
        QFile earlier(dir.filePath("report.txt"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier report\n");
        earlier.close();

        Form form;
        testing::useOwnKey(form);
        Answers answers;
        // The first save gets a path. The second gets an empty text, which stands for a cancelled
        // dialog.
        answers.files = QStringList{dir.filePath("report.txt"), QString()};
        form.saveScanResult();
        QVERIFY(QFileInfo(dir.filePath("report.txt")).exists());
        QCOMPARE(fileBytes(dir.filePath("report.txt")), QByteArray());

        // Cancelled: nothing written, nothing said.
        form.saveScanResult();
        QCOMPARE(answers.requests.size(), 2);
        QVERIFY(answers.boxes.isEmpty());
        // The second request did reach the answerer, so it is the cancel, and not a missing
        // dialog, that left the folder unchanged.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"});
    }

    void reportFileAfterAScanWithoutReadableSheets()
    {
        QTemporaryDir dir;
        // A text file with a picture's extension: the scan gets no sheet out of it, so the report
        // has a header and no rows.
        QFile notImage(dir.filePath("notes.png"));
        QVERIFY(notImage.open(QIODevice::WriteOnly));
        notImage.write("not an image\n");
        notImage.close();

        Form form;
        testing::useOwnKey(form);
        form.setTestEnd(12);
        form.setTestStart(8);
        Answers answers;
        // Used in order: the folder answers the request made by startScan(), and the path answers
        // the one made by saveScanResult().
        answers.files = QStringList{dir.path(), dir.filePath("out")};
        form.startScan();
        // The scan is still going on when startScan() returns. This macro keeps the event loop
        // running while it waits, up to a minute; saving earlier could catch an unfinished report.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        form.saveScanResult();
        // The header is written even without a row below it. The question numbers are padded to
        // four characters, so 8 has three blanks before it and 10 has two.
        QCOMPARE(fileBytes(dir.filePath("out.txt")), QByteArray("StudentID Ver   8   9  10  11  12\n"));
        QCOMPARE(answers.requests[1].directory, dir.path()); // the last batch's directory
    }

    // Two ways for a write to fail: a folder in the path that does not exist, and a folder that
    // already has the report's name. An empty second column means that no folder is made.
    void unwritableReportFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("directoryToMake");
        // Tests run as root, where file modes do not stop a write.
        QTest::newRow("missing directory") << "missing/report.txt" << QString();
        QTest::newRow("directory in the way") << "report.txt"
                                              << "report.txt";
    }

    void unwritableReportFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, directoryToMake);
        QTemporaryDir dir;
        if (!directoryToMake.isEmpty())
            QVERIFY(QDir(dir.path()).mkdir(directoryToMake));

        Form form;
        testing::useOwnKey(form);
        form.reportList = QStringList{reportHeaderLine(1, 3)};
        Answers answers;
        answers.files = QStringList{dir.filePath(chosen)};
        form.saveScanResult();

        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
        // The fixed text, then the file and the system's reason.
        const QString text = answers.boxes[0].text;
        // The path is passed through reportFilePath(), because the message has to name the file as
        // it would have been written, extension included.
        const QString prefix = "Warning: Report file not saved. " + reportFilePath(dir.filePath(chosen)) + ": ";
        // The system's wording differs between platforms, so the test asks only that some reason
        // follows the prefix and that it is not Qt's "Unknown error".
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size() && !text.contains("Unknown error"),
                 qPrintable(text));
        // Nothing was left behind, not even a temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }

    // A sheet that cannot be read, between two that can, gets no report row; each row
    // must still show its own sheet's annotated copy.
    void reportRowsShowTheirOwnSheets()
    {
        QTemporaryDir dir;
        // The two readable sheets are filled differently, so their annotated copies can be told
        // apart later.
        QVERIFY(cv::imwrite(dir.filePath("a.png").toStdString(), filledSheet(11)));
        // Decodable but too small: refused, yet its copy is written as decoded.
        QVERIFY(
            cv::imwrite(dir.filePath("b.png").toStdString(), cv::Mat(100, 100, CV_8UC3, cv::Scalar(255, 255, 255))));
        QVERIFY(cv::imwrite(dir.filePath("c.png").toStdString(), filledSheet(12)));

        // The whole main window is used here, so a click in a dialog has to find its way to the
        // form. The form and the dialogs are found as its children, and the pointers hold only as
        // long as the window does.
        MainWindow window;
        Form* form = window.findChild<Form*>();
        testing::useOwnKey(*form);
        FullView* full = window.findChild<FullView*>();
        ShortView* brief = window.findChild<ShortView*>();
        Answers answers;
        answers.files = QStringList{dir.path()};
        form->startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isScanning(), 60000);
        QCOMPARE(answers.boxes.size(), 1); // the small picture

        const cv::Mat copyA = cv::imread(dir.filePath("a_scanned.png").toStdString());
        const cv::Mat copyB = cv::imread(dir.filePath("b_scanned.png").toStdString());
        const cv::Mat copyC = cv::imread(dir.filePath("c_scanned.png").toStdString());
        QVERIFY(!copyB.empty());
        // A condition for the click checks below: if the two copies were equal, a row showing the
        // wrong sheet would go unnoticed.
        QVERIFY(!samePicture(copyA, copyC));

        full->show();
        brief->show();
        QVERIFY(QTest::qWaitForWindowExposed(full));
        QVERIFY(QTest::qWaitForWindowExposed(brief));
        QCOMPARE(tableOf(*full)->rowCount(), 2);
        QCOMPARE(tableOf(*brief)->rowCount(), 2);
        // Each row names its scan after the report's own columns; the short report adds
        // the points possible and the percentage (the sample key: 1 point a question).
        QCOMPARE(headerLabels(tableOf(*full)).mid(0, 3), (QStringList{"Student-ID", "Ver", "1"}));
        QCOMPARE(headerLabels(tableOf(*full)).last(), QString("File"));
        QCOMPARE(headerLabels(tableOf(*full)).size(), 2 + SheetLayout::questionCount + 1);
        // Row 1 belongs to the third file. Since b.png has no row, counting files instead of rows
        // would give the wrong name here.
        QCOMPARE(tableOf(*full)->item(1, 2 + SheetLayout::questionCount)->text(), QString("c.png"));
        QCOMPARE(headerLabels(tableOf(*brief)),
                 (QStringList{"Student-ID", "Version", "Total score", "Possible", "Percent", "File"}));
        const QStringList briefRow = rowTexts(tableOf(*brief), 0);
        QCOMPARE(briefRow.at(3), QString::number(SheetLayout::questionCount));
        QCOMPARE(briefRow.at(4), percentageText(briefRow.at(2).toFloat(), SheetLayout::questionCount));
        QCOMPARE(briefRow.at(5), QString("a.png"));
        const QStringList fileLines =
            QString::fromUtf8(reportFileText(reportFileLines(form->reportList, {"a.png", "c.png"}))).split('\n');
        // The text ends with a newline, so splitting it leaves an empty last entry. The five
        // entries are therefore a blank line, the heading, two file names and that empty end.
        QCOMPARE(fileLines.mid(fileLines.size() - 5),
                 (QStringList{"", "Files of the lines above, in order:", "a.png", "c.png", ""}));

        // The expected picture changes with each click: c, a, c, a. A click that did nothing would
        // leave the previous sheet on show and fail the comparison. The copies are held by
        // reference to the pictures read above.
        const struct
        {
            QDialog* view;
            int row;
            int column;
            const cv::Mat& copy;
        } clicks[] = {{full, 1, 3, copyC}, {full, 0, 0, copyA}, {brief, 1, 0, copyC}, {brief, 0, 2, copyA}};
        for (const auto& click : clicks) {
            clickCell(tableOf(*click.view), click.row, click.column);
            QVERIFY2(samePicture(form->shownPicture, click.copy),
                     qPrintable(click.view->objectName() + " row " + QString::number(click.row)));
        }
        // Four clicks in two dialogs leave one window: the sheets of the current scan share it and
        // replace each other there.
        QCOMPARE(pictureWindows(), QStringList{"Page view"});
        QVERIFY(answers.boxes.size() == 1);

        // Escape closes the picture window; a click shows it again.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qstrcmp(widget->metaObject()->className(), "CvWindow") == 0 && widget->isVisible())
                QTest::keyClick(widget, Qt::Key_Escape);
        // The window may need the event loop before it is gone, so this polls instead of looking
        // once.
        QTRY_COMPARE(pictureWindows(), QStringList());
        clickCell(tableOf(*full), 0, 0);
        QCOMPARE(pictureWindows(), QStringList{"Page view"});

        // A row the current scan does not have shows nothing.
        form->showScannedPicture(2, 0);
        // The scan has rows 0 and 1 only, so row 2 is out of range. The picture of the last click,
        // row 0, stays, and no message box appears.
        QVERIFY(samePicture(form->shownPicture, copyA));
        QCOMPARE(answers.boxes.size(), 1);

        // A copy that has gone since gives the warning; the window stays as it was.
        QVERIFY(QFile::remove(dir.filePath("c_scanned.png")));
        clickCell(tableOf(*full), 1, 0);
        QCOMPARE(answers.boxes.size(), 2);
        QCOMPARE(answers.boxes[1].icon, QMessageBox::Warning);
        QCOMPARE(answers.boxes[1].text, QString("Unable to show image file."));
        QCOMPARE(pictureWindows(), QStringList{"Page view"});

        form->exit();
        // Lets pending events be handled before the windows are listed, so that a close still in
        // the queue counts.
        QCoreApplication::processEvents();
        QCOMPARE(pictureWindows(), QStringList());
    }

    void scannedPagesOpenWindowsOfTheirOwn()
    {
        QTemporaryDir dir;
        // Pictures opened by hand get a window for each file, titled with its path, while clicks
        // on report rows share the one called "Page view".
        const QString first = dir.filePath("one_scanned.png");
        const QString second = dir.filePath("two_scanned.jpg");
        const QString notImage = dir.filePath("three_scanned.png");
        QVERIFY(cv::imwrite(first.toStdString(), cv::Mat(60, 40, CV_8UC3, cv::Scalar(0, 0, 255))));
        QVERIFY(cv::imwrite(second.toStdString(), cv::Mat(60, 40, CV_8UC3, cv::Scalar(255, 0, 0))));
        QFile text(notImage);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not an image");
        text.close();

        {
            Form form;
            testing::useOwnKey(form);
            Answers answers;
            // Five openings: two pictures, the first one again, a file that is no picture, and a
            // cancel. That makes two windows, as the repeated file gets no second one, and one
            // warning, as the cancel is silent.
            answers.files = QStringList{first, second, first, notImage, QString()};
            for (int i = 0; i < 5; ++i)
                form.openScannedPicture();
            QCOMPARE(answers.requests[0].caption, QString("Open File"));
            QCOMPARE(answers.requests[0].filter, QString("Scanned bubblesheets (*_scanned.png *_scanned.jpg)"));
            // No folder used yet: it starts at home, not in the program's own folder.
            QCOMPARE(answers.requests[0].directory, QDir::homePath());
            QCOMPARE(int(answers.requests[0].kind), int(Prompts::FileDialogKind::Open));

            QStringList expected{first, second};
            // Sorted like the list from pictureWindows(), because the folder's name is random but
            // both paths share it.
            expected.sort();
            QCOMPARE(pictureWindows(), expected);
            QCOMPARE(answers.boxes.size(), 1);
            QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(answers.boxes[0].text, QString("Unable to show image file."));
        }
        // The panel closes its picture windows when it goes.
        QCoreApplication::processEvents();
        QCOMPARE(pictureWindows(), QStringList());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ReportViewsTest)
#include "test_report_views.moc"
