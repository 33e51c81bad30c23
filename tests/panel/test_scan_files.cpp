// File > Scan files... in the program: pages of a PDF among other files are sheets of one
// batch, named by page in the reports, with their copies beside the file; a file that
// gives no sheet is named; a directory scan that finds only other scanner files says
// where to read them.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "printing/PdfFile.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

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
