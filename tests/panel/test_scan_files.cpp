// File > Scan files... in the program: pages of a PDF among other files are sheets of one
// batch, named by page in the reports, with their copies beside the file; a file that
// gives no sheet is named; a directory scan that finds only other scanner files says
// where to read them.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "pipeline/Corrections.h"
#include "printing/PdfFile.h"
#include "reviewview/ReviewView.h"
#include "scanfiles/ScannerFile.h"
#include "simulation/RandomTruth.h"
#include "simulation/StudentFill.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;
using testing::halfFilledSheet;
using testing::twoPagePdf;

namespace {
// Pages go into the test PDFs as JPEG data, so the encoding is done in memory and no image file
// lands in a directory under test.
QByteArray jpegOf(const cv::Mat& page)
{
    std::vector<uchar> jpeg;
    // OpenCV picks the encoder by the extension, dot included. Quality 95 keeps compression noise
    // low around the pencil marks that the reading depends on.
    cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 95});
    // This QByteArray constructor copies the bytes, so the result outlives the local vector. The
    // cast is needed because the vector holds uchar and the constructor takes char.
    return QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size()));
}

// A sheet can have several review entries, so a name is added at its first entry and skipped after
// that. Entries for a.png, a.png and stack p1 give a.png, stack p1. The order of first appearance
// is kept, which lets a test compare the result with the order of the batch.
QStringList fileNames(const QVector<ReviewView::Entry>& entries)
{
    QStringList names;
    for (const ReviewView::Entry& entry : entries)
        if (!names.contains(entry.fileName))
            names.append(entry.fileName);
    return names;
}

// Gives the first doubtful answer of one sheet, or -1 if it has none. The tests use the index as a
// row of entryList too, which works because the list shows the entries in the same order.
int answerEntryOf(const QVector<ReviewView::Entry>& entries, const QString& file)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].fileName == file && entries[i].item.kind == ReviewItem::Kind::Answer)
            return i;
    return -1;
}

} // namespace

// Each private slot is a test with its own temporary directories and Form. The answerers given to
// Prompts stand in for dialogs and are not tied to a Form; most capture locals by reference, so a
// test resets them with {} before those locals go out of scope. Scans run on after the call that
// starts them, so a test waits for isScanning() to turn false before it looks at results.
class ScanFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesAndFilesAreOneBatch()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("stack.pdf"), twoPagePdf());
        QVERIFY(cv::imwrite(dir.filePath("third.png").toStdString(), testing::filledSheet(7)));
        // This file can't be opened without its password, so it must give a message and no sheet,
        // while the files around it are still read.
        writeFileBytes(dir.filePath("locked.pdf"),
                       readFileBytes(MARKVELL_SOURCE_DIR "/tests/support/files/password-protected.pdf"));
        Form form;
        testing::useOwnKey(form);
        QStringList boxes;
        QList<Prompts::FileRequest> requests;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest& request) {
            requests.append(request);
            // Several chosen files come back from the file prompt as one string, a path to a line.
            // The locked file stands in the middle to show that the scan goes on past it.
            return QStringList{dir.filePath("stack.pdf"), dir.filePath("locked.pdf"), dir.filePath("third.png")}.join(
                '\n');
        });
        // Both spies must exist before the scan starts, or the first status text would be missed.
        QSignalSpy rows(&form, &Form::reportRowsDescribed);
        QSignalSpy status(&form, &Form::fileNameChanged);
        form.scanFiles();
        // Spins the event loop until the scan is over, for at most 60 seconds. Reading the reports
        // straight after scanFiles() could find the batch unfinished.
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});

        QVERIFY(requests[0].filter.contains("*.pdf") && requests[0].filter.contains("*.tiff"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("locked.pdf") && boxes[0].contains("password"), qPrintable(boxes[0]));
        QCOMPARE(form.shortReportList.size(), 3);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.first().at(0).toStringList(), (QStringList{"stack p1", "stack p2", "third.png"}));
        // The total counts sheets, not files: two pages of stack.pdf and third.png make 3, and
        // locked.pdf adds nothing.
        QCOMPARE(status.first().at(0).toString(), QString("1/3 stack p1"));
        // A PDF page gets a JPEG copy with its page number padded to three digits, so page 1
        // becomes stack-p001_scanned.jpg. An image keeps its own extension.
        QCOMPARE(form.scannedFileList,
                 (QStringList{dir.filePath("stack-p001_scanned.jpg"), dir.filePath("stack-p002_scanned.jpg"),
                              dir.filePath("third_scanned.png")}));
        for (const QString& copy : form.scannedFileList)
            QVERIFY2(!cv::imread(copy.toStdString()).empty(), qPrintable(copy));
        // A page keeps the hash of its pixels, against which a correction is checked.
        QCOMPARE(form.batchSheets()[1].sha256.size(), 64);
        // The list of sheets counts from 0 and pages count from 1, so the sheet at index 1 is page
        // 2.
        QCOMPARE(form.batchSheets()[1].page, 2);
    }

    // A doubtful answer on a PDF page is decided in the review like one on a scan: saved
    // under the page's name and pixel hash, and the page is graded again from the PDF.
    void pagesAreReviewedAndCorrected()
    {
        QTemporaryDir dir;
        SheetTruth truth = randomTruth(21);
        FillOptions halfFilled;
        halfFilled.seed = 21;
        halfFilled.halfFilled = {3, 4, 5, 6};
        // The truth must be empty for the half-filled questions, so that their half fill is the
        // only mark meant for them. Answers are stored from 0: question 3 is answers[2].
        for (const int q : halfFilled.halfFilled)
            truth.answers[q - 1].clear();
        // Copies of a cv::Mat share their pixels. The clone keeps fillSheet, which draws in place,
        // from marking the blank sheet itself.
        cv::Mat page = testing::blankSheet(150).clone();
        fillSheet(page, 150, truth, halfFilled);
        std::vector<uchar> jpeg;
        cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 95});
        // The page is described by its JPEG bytes, its size in pixels and the same 150 that it was
        // drawn with, so the sheet comes back from the PDF at its true scale.
        writeFileBytes(dir.filePath("stack.pdf"),
                       scannedPagesPdf({{QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())),
                                         page.cols, page.rows, 150}},
                                       "stack"));
        Form form;
        testing::useOwnKey(form);
        Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath("stack.pdf"); });
        form.scanFiles();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        form.openReview();
        auto* view = form.findChild<ReviewView*>();
        QVERIFY(view && view->isVisible());
        // The batch has one sheet, so the first answer entry will do without a check of its name.
        // Any of the half-filled questions may come first, so the question number is taken from
        // the entry below and not assumed.
        int entry = -1;
        for (int i = 0; i < view->entries().size() && entry < 0; ++i)
            if (view->entries()[i].item.kind == ReviewItem::Kind::Answer)
                entry = i;
        QVERIFY(entry >= 0);
        QCOMPARE(view->entries()[entry].fileName, QString("stack p1"));
        const int question = view->entries()[entry].item.question;
        auto* list = view->findChild<QListWidget*>("entryList");
        list->setCurrentRow(entry);
        // E picks the answer and Return decides it. A letter alone decides nothing.
        QTest::keyClick(list, Qt::Key_E);
        QTest::keyClick(list, Qt::Key_Return);

        // The file is read while the review is still open: a decision is saved when it is made,
        // not when the review closes.
        Corrections saved;
        QString error;
        QVERIFY2(readCorrectionsFile(correctionsFilePath(dir.path()), &saved, &error), qPrintable(error));
        QCOMPARE(saved.sheets.size(), 1);
        QCOMPARE(saved.sheets[0].file, QString("stack p1"));
        QCOMPARE(saved.sheets[0].answers.value(question), QString("E"));
        // Loading page 1 from the PDF again must give the hash saved with the decision. If the two
        // differed, the decision could not be matched to its page later.
        QCOMPARE(saved.sheets[0].sha256, loadScannerSheet({dir.filePath("stack.pdf"), 1}, true).sha256);

        view->reject(); // closing the review grades the corrected page again
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        // The regraded sheet carries the decided answer and also lists the question as corrected,
        // so a teacher's decision can be told from a reading.
        QCOMPARE(form.batchSheets()[0].answers[question - 1].answer, QString("E"));
        QVERIFY(form.batchSheets()[0].corrected.contains(SheetItem::answer(question)));
        QVERIFY(!cv::imread(dir.filePath("stack-p001_scanned.jpg").toStdString()).empty());
    }

    // Chosen among the scans, the program's own annotated copies are not read as sheets,
    // as Start scan passes them over; they are named with the other files left out.
    void annotatedCopiesAreNotSheets()
    {
        QTemporaryDir dir;
        QVERIFY(cv::imwrite(dir.filePath("a.png").toStdString(), testing::filledSheet(7)));
        Form form;
        testing::useOwnKey(form);
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        // One answer is enough, since startScan() asks for a directory once and scanFiles() takes
        // the other branch.
        QStringList answers = {dir.path()};
        // One answerer serves both commands and tells them apart by the kind of dialog asked for.
        Prompts::setFileAnswerer([&](const Prompts::FileRequest& request) {
            if (request.kind == Prompts::FileDialogKind::Directory)
                return answers.takeFirst();
            // Everything in the folder, as "select all" picks it.
            QStringList all;
            // The folder is listed when the prompt comes, not when the answerer is set, so the
            // copy written by the first scan is among the chosen files.
            for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
                all.append(dir.filePath(name));
            return all.join('\n');
        });
        form.startScan(); // writes a_scanned.png
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QVERIFY(QFileInfo::exists(dir.filePath("a_scanned.png")));
        // Drops messages of the first scan, so that the check below sees those of scanFiles()
        // alone.
        boxes.clear();
        form.scanFiles();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});

        QCOMPARE(form.shortReportList.size(), 1);
        QCOMPARE(form.scannedFileList, QStringList{dir.filePath("a_scanned.png")});
        // Had the copy been read as a sheet, it would have been given a copy of its own under this
        // name.
        QVERIFY(!QFileInfo::exists(dir.filePath("a_scanned_scanned.png")));
        const QStringList named = boxes.filter("a_scanned.png");
        QCOMPARE(named.size(), 1);
        QVERIFY2(named[0].contains("annotated copy"), qPrintable(named[0]));
    }

    // With a batch on hand, Scan files... asks whether the files join it. Added, a class
    // split between a directory and a PDF is one batch: its reports, statistics and
    // review cover every sheet, and each decision is kept beside its own scan.
    void chosenFilesJoinTheBatchOnHand_data()
    {
        // The first column is the button pressed when asked, the second the sheets the batch must
        // then hold. One sheet on hand and two in the PDF give 3 when added, 2 as a new batch and
        // 1 after Cancel.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("Add to this batch") << int(QMessageBox::Yes) << QStringList{"a.png", "stack p1", "stack p2"};
        QTest::newRow("New batch") << int(QMessageBox::No) << QStringList{"stack p1", "stack p2"};
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringList{"a.png"};
    }
    // Qt Test runs this once for each row of the _data slot, with fresh directories and a fresh
    // Form each time.
    void chosenFilesJoinTheBatchOnHand()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        // Two directories are needed because corrections are saved beside the scans: with one, the
        // test couldn't show that decisions go to the right place.
        QTemporaryDir scans, more;
        QVERIFY(cv::imwrite(scans.filePath("a.png").toStdString(), halfFilledSheet(21)));
        QVector<ScannedPage> pages;
        // Both pages have half-filled answers, so both have entries in the review and can be found
        // there by name.
        for (const quint32 seed : {22u, 23u}) {
            const cv::Mat page = halfFilledSheet(seed);
            pages.append({jpegOf(page), page.cols, page.rows, 150});
        }
        const QString pdf = more.filePath("stack.pdf");
        writeFileBytes(pdf, scannedPagesPdf(pages, "stack"));

        Form form;
        testing::useOwnKey(form);
        QStringList questions, buttons, boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            // The question about joining is told from plain notices by its icon. Notices are
            // collected apart, so that the count of questions stays exact.
            if (box.icon() != QMessageBox::Question) {
                boxes.append(box.text());
                return int(QMessageBox::Ok);
            }
            questions.append(box.text());
            for (QAbstractButton* button : box.buttons())
                buttons.append(button->text());
            return answer;
        });
        // The prompts take these in turn: the directory for startScan(), the PDF for the first
        // scanFiles(), and the PDF again for the last step, which only the Yes row reaches.
        QStringList files = {scans.path(), pdf, pdf};
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return files.takeFirst(); });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QVERIFY(questions.isEmpty());
        // Made after the first scan, so that the signals it holds come from scanFiles().
        QSignalSpy described(&form, &Form::reportRowsDescribed);
        form.scanFiles();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);

        QCOMPARE(questions.size(), 1);
        // The question gives both sizes: 2 sheets chosen and 1 on hand. The closing bracket in the
        // second text pins the singular.
        QVERIFY2(questions[0].contains("2 sheets") && questions[0].contains("1 sheet)"), qPrintable(questions[0]));
        QVERIFY(buttons.contains("Add to this batch") && buttons.contains("New batch"));
        QCOMPARE(form.shortReportList.size(), rows.size());
        // The full reports hold one entry more than there are sheets: 3 short lines go with 4
        // entries here.
        QCOMPARE(form.reportList.size(), rows.size() + 1);
        // After Cancel no new description of the rows is expected, so there may be no last signal
        // to look at.
        if (answer != QMessageBox::Cancel)
            QCOMPARE(described.last().at(0).toStringList(), rows);
        // The copy beside the PDF shows whether its pages were read at all; Cancel must leave that
        // directory without one.
        QCOMPARE(QFileInfo::exists(more.filePath("stack-p001_scanned.jpg")), answer != QMessageBox::Cancel);
        QCOMPARE(form.batchClassStatistics().all.sheets, rows.size());
        form.openReview();
        auto* view = form.findChild<ReviewView*>();
        QVERIFY(view && view->isVisible());
        QCOMPARE(fileNames(view->entries()), rows);
        // The No and Cancel rows end here. The review is closed and the answerers are reset first,
        // as at the end of the test.
        if (answer != QMessageBox::Yes) {
            view->reject();
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
            Prompts::setMessageAnswerer({});
            Prompts::setFileAnswerer({});
            return;
        }

        // A decision on each part: saved beside its own scan, and both graded again.
        const QVector<ReviewView::Entry> entries = view->entries();
        auto* list = view->findChild<QListWidget*>("entryList");
        const QList<QPair<QString, QString>> decided = {{scans.path(), "a.png"}, {more.path(), "stack p2"}};
        QList<int> decidedQuestions;
        for (const auto& sheet : decided) {
            const int entry = answerEntryOf(entries, sheet.second);
            QVERIFY(entry >= 0);
            // Kept in the order of the decided list, so index 0 belongs to a.png and index 1 to
            // stack p2.
            decidedQuestions.append(entries[entry].item.question);
            list->setCurrentRow(entry);
            QTest::keyClick(list, Qt::Key_E);
            QTest::keyClick(list, Qt::Key_Return);
        }
        view->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        // One sheet in each file shows that neither decision was also written beside the other
        // scan.
        for (const auto& sheet : decided) {
            Corrections saved;
            QString error;
            QVERIFY2(readCorrectionsFile(correctionsFilePath(sheet.first), &saved, &error), qPrintable(error));
            QCOMPARE(saved.sheets.size(), 1);
            QCOMPARE(saved.sheets[0].file, sheet.second);
        }
        QCOMPARE(form.shortReportList.size(), 3);
        // In the joined batch a.png is sheet 0, stack p1 is 1 and stack p2 is 2, so the second
        // decision is looked up at index 2.
        QCOMPARE(form.batchSheets()[0].answers[decidedQuestions[0] - 1].answer, QString("E"));
        QCOMPARE(form.batchSheets()[2].answers[decidedQuestions[1] - 1].answer, QString("E"));
        QCOMPARE(form.batchClassStatistics().all.sheets, 3);

        // The same file added again is not read twice: its students would count twice.
        boxes.clear();
        // Asks again whether to join and is told Yes. Both pages are on hand already, so the batch
        // stays at 3 sheets and one notice names them both.
        form.scanFiles();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(form.shortReportList.size(), 3);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("already") && boxes[0].contains("stack p1") && boxes[0].contains("stack p2"),
                 qPrintable(boxes[0]));
    }

    // The key changed between the parts of a batch: every sheet is graded with the key as
    // it stands, the earlier ones again from their answers, and the teacher is told that
    // their copies show the earlier grades.
    void addingAfterAKeyChangeGradesTheBatchWithOneKey()
    {
        QTemporaryDir scans, more;
        QVERIFY(cv::imwrite(scans.filePath("a.png").toStdString(), testing::filledSheet(7)));
        QVERIFY(cv::imwrite(more.filePath("b.png").toStdString(), testing::filledSheet(8)));
        Form form;
        testing::useOwnKey(form);
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            if (box.icon() == QMessageBox::Question)
                return int(QMessageBox::Yes);
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        QStringList files = {scans.path(), more.filePath("b.png")};
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return files.takeFirst(); });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        // value(0) gives an empty string if the list is empty, where an index would be out of
        // range.
        const QString before = form.shortReportList.value(0);
        // Changes the key for all questions after a.png was graded, so its first grade no longer
        // fits the table.
        for (int row = 0; row < SheetLayout::questionCount; ++row)
            form.ui->tableWidget->item(row, 6)->setText("2");
        form.scanFiles();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.shortReportList.size(), 2);
        QVERIFY(form.shortReportList[0] != before);
        // Just a.png was graded with the earlier key, so the notice counts 1 sheet although the
        // batch now has 2.
        QCOMPARE(boxes.filter("The key changed since the batch was graded: 1 of its sheets").size(), 1);
        const QStringList added = form.shortReportList;
        // Grading the whole batch again must change nothing. A sheet still graded with the earlier
        // key would get a different line here.
        form.regradeWithKey(); // nothing is left graded with the earlier key
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(form.shortReportList, added);
    }

    // startScan() doesn't read PDFs. A directory with nothing else gives an empty batch and a
    // single message, which names the file and the menu command that reads it.
    void directoryOfOtherScannerFilesSaysWhereToReadThem()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("stack.pdf"), twoPagePdf());
        Form form;
        testing::useOwnKey(form);
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.path(); });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(form.shortReportList.size(), 0);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("File > Scan files...") && boxes[0].contains("stack.pdf"), qPrintable(boxes[0]));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The class is
// declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(ScanFilesTest)
#include "test_scan_files.moc"
