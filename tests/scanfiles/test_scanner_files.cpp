// Scanner files: a stack of sheets in one PDF or TIFF reads like the same pages saved one
// by one, and a file that gives no sheet says why. The stacks are made here, from scans
// of simulated sheets in all four orientations, as a copier would store them.

#include "pipeline/Corrections.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/ScanDirectory.h"
#include "printing/PdfFile.h"
#include "scanfiles/ScannerFile.h"
#include "simulation/ScanSimulator.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

using namespace markvell;

namespace {
// Four scans, fed in each of the four orientations, a little askew.
std::vector<cv::Mat> scans()
{
    std::vector<cv::Mat> pages;
    for (int turn = 0; turn < 4; ++turn) {
        ScanOptions options;
        options.dpi = 200;
        options.quarterTurns = turn;
        options.rotationDegrees = turn % 2 ? 0.8 : -0.6;
        options.seed = quint32(40 + turn);
        pages.push_back(simulateScan(testing::filledSheet(quint32(31 + turn)), 150, options));
    }
    return pages;
}

QByteArray jpegOf(const cv::Mat& image)
{
    std::vector<uchar> bytes;
    cv::imencode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, 95});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

QByteArray stackPdf(const std::vector<cv::Mat>& pages)
{
    QVector<ScannedPage> scanned;
    for (const cv::Mat& page : pages)
        scanned.append({jpegOf(page), page.cols, page.rows, 200});
    return scannedPagesPdf(scanned, "stack");
}

GradingSettings settingsFor(bool writeCopy)
{
    GradingSettings settings;
    settings.reading.applicationDir = testing::installedDir();
    settings.load = loadScannerSheet;
    settings.writeCopy = writeCopy;
    return settings;
}

// What a reading gives a teacher: the version, the code and every answer.
QString readingOf(const GradedSheet& sheet)
{
    QStringList answers;
    for (const CorrectAnswer& answer : sheet.answers)
        answers.append(answer.answer);
    return sheet.version + " " + sheet.code + " " + answers.join("");
}
} // namespace

class ScannerFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Every page of a PDF and of a TIFF reads as the same scan saved on its own.
    void stacksReadLikeSingleScans()
    {
        QTemporaryDir dir;
        const std::vector<cv::Mat> pages = scans();
        QStringList single;
        for (size_t i = 0; i < pages.size(); ++i) {
            const QString path = dir.filePath(QString("page%1.png").arg(i + 1));
            QVERIFY(cv::imwrite(path.toStdString(), pages[i]));
            single.append(path);
        }
        writeFileBytes(dir.filePath("stack.pdf"), stackPdf(pages));
        QVERIFY(cv::imwritemulti(dir.filePath("stack.tif").toStdString(), pages));

        const GradingSettings settings = settingsFor(true);
        for (const QString& stack : {dir.filePath("stack.pdf"), dir.filePath("stack.tif")}) {
            const ScannerFile file = listScannerFile(stack);
            QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
            QCOMPARE(file.sheets.size(), 4);
            for (int i = 0; i < 4; ++i) {
                const ScanItem& item = file.sheets[i];
                QCOMPARE(item.page, i + 1);
                QCOMPARE(scanItemName(item), QString("stack p%1").arg(i + 1));
                const GradedSheet page = gradeScanItem(item, settings);
                const GradedSheet alone = gradeSheetFile(single[i], settings);
                QVERIFY2(page.read && alone.read, qPrintable(stack));
                QCOMPARE(readingOf(page), readingOf(alone));
                QCOMPARE(page.scanName(), QString("stack p%1").arg(i + 1));
                QVERIFY(page.copyWritten);
                QCOMPARE(page.copyPath, dir.filePath(QString("stack-p00%1_scanned.jpg").arg(i + 1)));
                QVERIFY(!cv::imread(page.copyPath.toStdString()).empty());
            }
        }
    }

    // A PDF page comes out in the reader's channel order: red stays red.
    void pdfPagesKeepTheirColours()
    {
        QTemporaryDir dir;
        cv::Mat red(400, 300, CV_8UC3, cv::Scalar(0, 0, 255)); // blue, green, red
        writeFileBytes(dir.filePath("red.pdf"), scannedPagesPdf({{jpegOf(red), red.cols, red.rows, 200}}, "red"));
        const SheetImageLoad load = loadScannerSheet({dir.filePath("red.pdf"), 1}, false);
        QVERIFY2(!load.image.empty(), qPrintable(load.problem));
        const cv::Vec3b centre = load.image.at<cv::Vec3b>(load.image.rows / 2, load.image.cols / 2);
        QVERIFY2(centre[2] > 200 && centre[1] < 60 && centre[0] < 60,
                 qPrintable(QString("%1 %2 %3").arg(centre[0]).arg(centre[1]).arg(centre[2])));
    }

    // A page decoded twice hashes the same, so a teacher's correction finds it again.
    void aPageHashesTheSameEachTime()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("stack.pdf"), stackPdf({scans()[1]}));
        const ScanItem page{dir.filePath("stack.pdf"), 1};
        const QByteArray first = loadScannerSheet(page, true).sha256;
        QCOMPARE(first.size(), 64);
        QCOMPARE(loadScannerSheet(page, true).sha256, first);
    }

    // A teacher's correction of a page is kept under the page's name and the hash of its
    // pixels, and applies when the page is read again; another page of the file keeps its
    // reading.
    void correctionsApplyToPages()
    {
        QTemporaryDir dir;
        const std::vector<cv::Mat> pages = scans();
        writeFileBytes(dir.filePath("stack.pdf"), stackPdf({pages[0], pages[1]}));
        const ScanItem first{dir.filePath("stack.pdf"), 1}, second{dir.filePath("stack.pdf"), 2};
        SheetReadSettings settings;
        settings.applicationDir = testing::installedDir();
        const SheetReading asRead = readScanItem(first, loadScannerSheet, settings);
        QVERIFY(asRead.read);
        const QString other = asRead.answers[4].answer == "C" ? "D" : "C";

        SheetCorrection correction;
        correction.file = "stack p1";
        correction.sha256 = loadScannerSheet(first, true).sha256;
        correction.code = "4711";
        correction.answers.insert(5, other);
        Corrections written;
        written.set(correction);
        Corrections corrections;
        QString error;
        QVERIFY2(parseCorrections(correctionsJson(written), &corrections, &error), qPrintable(error));

        const CorrectedReading corrected = readCorrectedSheet(first, loadScannerSheet, settings, {}, corrections);
        QCOMPARE(corrected.reading.code, QString("4711"));
        QCOMPARE(corrected.reading.answers[4].answer, other);
        QCOMPARE(corrected.corrected, (QStringList{"code", "q5"}));
        QVERIFY(readCorrectedSheet(second, loadScannerSheet, settings, {}, corrections).corrected.isEmpty());
    }

    // Files that give no sheet, each with a reason a teacher can act on.
    void filesThatGiveNoSheetSayWhy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("password") << readFileBytes(MARKVELL_SOURCE_DIR "/tests/support/files/password-protected.pdf")
                                  << "locked.pdf"
                                  << "password";
        QTest::newRow("damaged PDF") << QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog") << "torn.pdf"
                                     << "damaged";
        QTest::newRow("no PDF at all") << QByteArray("just some text") << "notes.pdf"
                                       << "damaged";
        QTest::newRow("no pages") << scannedPagesPdf({}, "empty") << "empty.pdf"
                                  << "no pages";
        QTest::newRow("not a TIFF") << QByteArray("II*\0garbage", 11) << "bad.tif"
                                    << "TIFF";
        QTest::newRow("a word file") << QByteArray("text") << "exam.docx"
                                     << "Only PDF, TIFF, JPEG and PNG";
    }
    void filesThatGiveNoSheetSayWhy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, why);
        QTemporaryDir dir;
        writeFileBytes(dir.filePath(name), bytes);
        const ScannerFile file = listScannerFile(dir.filePath(name));
        QVERIFY(file.sheets.isEmpty());
        QVERIFY2(file.problem.contains(why), qPrintable(file.problem));
    }

    // The image library and Poppler open a file by its name and would wait on a FIFO for
    // ever, or read a device without end: neither is opened, when listed or when a page
    // of it is loaded later.
    void onlyRegularFilesAreOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("a FIFO named .jpg") << "fifo.jpg"
                                           << "It is a FIFO, not a regular file.";
        QTest::newRow("a FIFO named .tif") << "fifo.tif"
                                           << "It is a FIFO, not a regular file.";
        QTest::newRow("a FIFO named .pdf") << "fifo.pdf"
                                           << "It is a FIFO, not a regular file.";
        QTest::newRow("a link to /dev/zero named .jpg") << "zero.jpg"
                                                        << "It is a device, not a regular file.";
        QTest::newRow("a link to /dev/zero named .tiff") << "zero.tiff"
                                                         << "It is a device, not a regular file.";
    }
    void onlyRegularFilesAreOpened()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::unique_ptr<testing::ScratchFifo> fifo;
        if (name.startsWith("fifo")) {
            fifo = std::make_unique<testing::ScratchFifo>(path, std::chrono::seconds(5));
            QVERIFY(fifo->isMade());
        } else {
            QVERIFY(QFile::link("/dev/zero", path));
        }
        const ScannerFile file = listScannerFile(path);
        QVERIFY(file.sheets.isEmpty());
        QCOMPARE(file.problem, why);
        const SheetImageLoad page = loadScannerSheet({path, name.endsWith(".jpg") ? 0 : 1}, true);
        QVERIFY(page.image.empty());
        QVERIFY2(page.problem.contains(why.mid(why.indexOf(' ') + 1).chopped(1)), qPrintable(page.problem));
        if (fifo) {
            QVERIFY2(!fifo->waitedOn(), "a library waited on the FIFO");
            QVERIFY(fifo->isStillThere());
        }
    }

    // A page that is no sheet is named, and the pages around it are read.
    void aPageThatIsNoSheetIsNamed()
    {
        QTemporaryDir dir;
        const std::vector<cv::Mat> pages = scans();
        const cv::Mat blank(pages[0].size(), CV_8UC3, cv::Scalar(235, 235, 235));
        QVERIFY(cv::imwritemulti(dir.filePath("mixed.tiff").toStdString(),
                                 std::vector<cv::Mat>{pages[0], blank, pages[2]}));
        const ScannerFile file = listScannerFile(dir.filePath("mixed.tiff"));
        QCOMPARE(file.sheets.size(), 3);
        const GradingSettings settings = settingsFor(false);
        QVERIFY(gradeScanItem(file.sheets[0], settings).read);
        const GradedSheet second = gradeScanItem(file.sheets[1], settings);
        QVERIFY(!second.read);
        QVERIFY(!second.warnings.isEmpty());
        QVERIFY2(second.warnings.last().text.endsWith(dir.filePath("mixed.tiff") + " p2"),
                 qPrintable(second.warnings.last().text));
        QVERIFY(gradeScanItem(file.sheets[2], settings).read);
    }
};

QTEST_MAIN(ScannerFilesTest)
#include "test_scanner_files.moc"
