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

#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {
QByteArray twoPagePdf()
{
    QVector<ScannedPage> pages;
    for (const quint32 seed : {5u, 6u}) {
        const cv::Mat page = testing::filledSheet(seed);
        std::vector<uchar> jpeg;
        cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 95});
        pages.append(
            {QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())), page.cols, page.rows, 150});
    }
    return scannedPagesPdf(pages, "stack");
}
} // namespace

class ScanFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesAndFilesAreOneBatch()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("stack.pdf"), twoPagePdf());
        QVERIFY(cv::imwrite(dir.filePath("third.png").toStdString(), testing::filledSheet(7)));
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
            return QStringList{dir.filePath("stack.pdf"), dir.filePath("locked.pdf"), dir.filePath("third.png")}.join(
                '\n');
        });
        QSignalSpy rows(&form, &Form::reportRowsDescribed);
        QSignalSpy status(&form, &Form::fileNameChanged);
        form.scanFiles();
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});

        QVERIFY(requests[0].filter.contains("*.pdf") && requests[0].filter.contains("*.tiff"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("locked.pdf") && boxes[0].contains("password"), qPrintable(boxes[0]));
        QCOMPARE(form.shortReportList.size(), 3);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.first().at(0).toStringList(), (QStringList{"stack p1", "stack p2", "third.png"}));
        QCOMPARE(status.first().at(0).toString(), QString("1/3 stack p1"));
        QCOMPARE(form.scannedFileList,
                 (QStringList{dir.filePath("stack-p001_scanned.jpg"), dir.filePath("stack-p002_scanned.jpg"),
                              dir.filePath("third_scanned.png")}));
        for (const QString& copy : form.scannedFileList)
            QVERIFY2(!cv::imread(copy.toStdString()).empty(), qPrintable(copy));
        // A page keeps the hash of its pixels, against which a correction is checked.
        QCOMPARE(form.batchSheets[1].sha256.size(), 64);
        QCOMPARE(form.batchSheets[1].page, 2);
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
        for (const int q : halfFilled.halfFilled)
            truth.answers[q - 1].clear();
        cv::Mat page = testing::blankSheet(150).clone();
        fillSheet(page, 150, truth, halfFilled);
        std::vector<uchar> jpeg;
        cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 95});
        writeFileBytes(dir.filePath("stack.pdf"),
                       scannedPagesPdf({{QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())),
                                         page.cols, page.rows, 150}},
                                       "stack"));
        Form form;
        testing::useOwnKey(form);
        Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath("stack.pdf"); });
        form.scanFiles();
        form.openReview();
        auto* view = form.findChild<ReviewView*>();
        QVERIFY(view && view->isVisible());
        int entry = -1;
        for (int i = 0; i < view->entries().size() && entry < 0; ++i)
            if (view->entries()[i].item.kind == ReviewItem::Kind::Answer)
                entry = i;
        QVERIFY(entry >= 0);
        QCOMPARE(view->entries()[entry].fileName, QString("stack p1"));
        const int question = view->entries()[entry].item.question;
        auto* list = view->findChild<QListWidget*>("entryList");
        list->setCurrentRow(entry);
        QTest::keyClick(list, Qt::Key_E);
        QTest::keyClick(list, Qt::Key_Return);

        Corrections saved;
        QString error;
        QVERIFY2(readCorrectionsFile(correctionsFilePath(dir.path()), &saved, &error), qPrintable(error));
        QCOMPARE(saved.sheets.size(), 1);
        QCOMPARE(saved.sheets[0].file, QString("stack p1"));
        QCOMPARE(saved.sheets[0].answers.value(question), QString("E"));
        QCOMPARE(saved.sheets[0].sha256, loadScannerSheet({dir.filePath("stack.pdf"), 1}, true).sha256);

        view->reject(); // closing the review grades the corrected page again
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(form.batchSheets[0].answers[question - 1].answer, QString("E"));
        QVERIFY(form.batchSheets[0].corrected.contains(QString("q%1").arg(question)));
        QVERIFY(!cv::imread(dir.filePath("stack-p001_scanned.jpg").toStdString()).empty());
    }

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
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(form.shortReportList.size(), 0);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains("File > Scan files...") && boxes[0].contains("stack.pdf"), qPrintable(boxes[0]));
    }
};

QTEST_MAIN(ScanFilesTest)
#include "test_scan_files.moc"
