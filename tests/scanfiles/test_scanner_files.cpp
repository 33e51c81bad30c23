// Scanner files: a stack of sheets in one PDF or TIFF reads like the same pages saved one
// by one, and a file that gives no sheet says why. The stacks are made here, from scans
// of simulated sheets in all four orientations, as a copier would store them.

#include "pipeline/Corrections.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/OrderedParallel.h"
#include "pipeline/ScanDirectory.h"
#include "printing/PdfFile.h"
#include "scanfiles/ScanInputs.h"
#include "scanfiles/ScannerFile.h"
#include "simulation/ScanSimulator.h"
#include "tests/support/HeicFiles.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestFiles.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <functional>
#include <memory>

using namespace markvell;
using testing::heicOf;

Q_DECLARE_METATYPE(cv::Size)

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

// One grey page of a TIFF built byte by byte, for the byte orders and layouts an image
// library's writer does not make. The pixels are one uncompressed strip; a page that
// claims a huge size carries a few bytes only, as a decompression bomb does.
struct TiffPageSpec
{
    int width = 8;
    int height = 8;
    uchar grey = 128;
    int tileWidth = 0; // tiled when set
    int tileLength = 0;
};

struct TiffLayoutSpec
{
    bool bigEndian = false;
    bool bigTiff = false;
};

QByteArray handMadeTiff(const std::vector<TiffPageSpec>& pages, TiffLayoutSpec layout = {})
{
    QByteArray bytes;
    const auto put = [&](quint64 value, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = layout.bigEndian ? 8 * (size - 1 - i) : 8 * i;
            bytes.append(char((value >> shift) & 0xFF));
        }
    };
    const int offsetSize = layout.bigTiff ? 8 : 4;
    bytes.append(layout.bigEndian ? "MM" : "II");
    put(layout.bigTiff ? 43 : 42, 2);
    if (layout.bigTiff) {
        put(8, 2);
        put(0, 2);
    }
    int nextAt = bytes.size(); // where the offset of the next directory goes
    put(0, offsetSize);
    const auto patch = [&](int at, quint64 value) {
        const QByteArray whole = bytes;
        bytes.truncate(at);
        put(value, offsetSize);
        bytes.append(whole.mid(at + offsetSize));
    };
    for (const TiffPageSpec& page : pages) {
        const qint64 area = qint64(page.width) * page.height;
        const int stripBytes = int(std::min<qint64>(area, 64));
        const int stripAt = bytes.size();
        bytes.append(QByteArray(stripBytes, char(page.grey)));
        if (bytes.size() % 2)
            bytes.append('\0');
        patch(nextAt, quint64(bytes.size()));
        std::vector<std::pair<int, quint64>> entries = {{256, quint64(page.width)},
                                                        {257, quint64(page.height)},
                                                        {258, 8},
                                                        {259, 1},
                                                        {262, 1},
                                                        {273, quint64(stripAt)},
                                                        {277, 1},
                                                        {278, quint64(page.height)},
                                                        {279, quint64(stripBytes)}};
        if (page.tileWidth > 0) {
            entries.push_back({322, quint64(page.tileWidth)});
            entries.push_back({323, quint64(page.tileLength)});
        }
        put(entries.size(), layout.bigTiff ? 8 : 2);
        for (const auto& entry : entries) {
            put(quint64(entry.first), 2);
            put(4, 2); // LONG
            put(1, layout.bigTiff ? 8 : 4);
            put(entry.second, 4);
            if (layout.bigTiff)
                put(0, 4);
        }
        nextAt = bytes.size();
        put(0, offsetSize);
    }
    return bytes;
}

QByteArray encodedAs(const char* extension, const cv::Mat& image)
{
    std::vector<uchar> bytes;
    cv::imencode(extension, image, bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// Page i of a long stack in a colour of its own, so a page decoded in the wrong place
// shows.
cv::Scalar pageColour(int i)
{
    return cv::Scalar(40 + (i % 10) * 20, 40 + (i / 10 % 10) * 20, 40 + (i / 100 % 10) * 20);
}

bool showsColour(const cv::Mat& image, const cv::Scalar& colour)
{
    if (image.empty())
        return false;
    const cv::Vec3b centre = image.at<cv::Vec3b>(image.rows / 2, image.cols / 2);
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(centre[c]) - int(colour[c])) > 6)
            return false;
    }
    return true;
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

// The whole box of the given type that comes first in bytes, found by its name: the
// files libheif writes here hold no other such four letters before it.
QByteArray firstBox(const QByteArray& bytes, const char* type)
{
    const int at = bytes.indexOf(type) - 4;
    return at < 0 ? QByteArray() : bytes.mid(at, int(qFromBigEndian<quint32>(bytes.constData() + at)));
}

// A HEIC whose primary image is a grid of one flat grey tile that its header ('ispe')
// says is claimed large, while the grid's own data says it decodes to grid: a few
// hundred bytes that ask the decoder for any amount of memory. libheif's encoder makes
// no grids, so the boxes are put together here around the tile it encodes.
QByteArray heicGridBomb(cv::Size grid, cv::Size claimed)
{
    const QByteArray single = heicOf(cv::Mat(64, 64, CV_8UC3, cv::Scalar::all(200)));
    const QByteArray tileConfig = firstBox(single, "hvcC");
    const QByteArray tileData = firstBox(single, "mdat").mid(8);
    if (tileConfig.isEmpty() || tileData.isEmpty())
        return {};
    const auto number = [](quint32 value, int size) {
        QByteArray bytes;
        for (int i = size - 1; i >= 0; --i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
        return bytes;
    };
    const auto box = [&](const char* type, const QByteArray& payload) {
        return number(quint32(payload.size() + 8), 4) + type + payload;
    };
    const auto fullBox = [&](const char* type, int version, const QByteArray& payload) {
        return box(type, number(quint32(version), 1) + number(0, 3) + payload);
    };
    const auto size = [&](cv::Size s) { return number(quint32(s.width), 4) + number(quint32(s.height), 4); };
    // Item 1 the tile, item 2 the grid (one row, one column) and the primary image.
    const QByteArray gridData =
        number(0, 2) + number(0, 1) + number(0, 1) + number(quint32(grid.width), 2) + number(quint32(grid.height), 2);
    const QByteArray properties =
        box("ipco", tileConfig + fullBox("ispe", 0, size({64, 64})) + fullBox("ispe", 0, size(claimed)));
    // Tile: hvcC (essential) and its ispe; grid: the claimed ispe.
    const QByteArray associations = number(2, 4) + number(1, 2) + number(2, 1) + number(0x81, 1) + number(2, 1) +
        number(2, 2) + number(1, 1) + number(3, 1);
    const QByteArray head = box("ftyp", QByteArray("heic") + number(0, 4) + "mif1heic");
    const auto meta = [&](quint32 tileAt) {
        // Version 1 item locations: 4-byte offsets and lengths; the tile in the file, the grid in idat.
        const QByteArray locations = number(0x44, 1) + number(0, 1) + number(2, 2) + number(1, 2) + number(0, 2) +
            number(0, 2) + number(1, 2) + number(tileAt, 4) + number(quint32(tileData.size()), 4) + number(2, 2) +
            number(1, 2) + number(0, 2) + number(1, 2) + number(0, 4) + number(quint32(gridData.size()), 4);
        return fullBox(
            "meta", 0,
            fullBox("hdlr", 0, number(0, 4) + "pict" + number(0, 4) + number(0, 4) + number(0, 4) + number(0, 1)) +
                fullBox("pitm", 0, number(2, 2)) +
                fullBox("iinf", 0,
                        number(2, 2) + fullBox("infe", 2, number(1, 2) + number(0, 2) + "hvc1" + number(0, 1)) +
                            fullBox("infe", 2, number(2, 2) + number(0, 2) + "grid" + number(0, 1))) +
                fullBox("iref", 0, box("dimg", number(2, 2) + number(1, 2) + number(1, 2))) +
                box("iprp", properties + fullBox("ipma", 0, associations)) + box("idat", gridData) +
                fullBox("iloc", 1, locations));
    };
    const quint32 tileAt = quint32(head.size() + meta(0).size() + 8);
    return head + meta(tileAt) + box("mdat", tileData);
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

    // A sheet photographed by a phone that saves HEIC is listed, decoded and read as the
    // same picture saved as PNG; a damaged one says why.
    void heicPhotosReadLikeOtherPictures()
    {
        QTemporaryDir dir;
        const cv::Mat page = scans()[1];
        const QByteArray heic = heicOf(page);
        QVERIFY2(!heic.isEmpty(), "libheif has no HEVC encoder here");
        writeFileBytes(dir.filePath("photo.HEIC"), heic);
        std::vector<uchar> png;
        QVERIFY(cv::imencode(".png", loadScannerSheet({dir.filePath("photo.HEIC"), 0}, false).image, png));
        writeFileBytes(dir.filePath("decoded.png"),
                       QByteArray(reinterpret_cast<const char*>(png.data()), int(png.size())));

        const ScannerFile file = listScannerFile(dir.filePath("photo.HEIC"));
        QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
        QCOMPARE(file.sheets.size(), 1);
        const SheetImageLoad load = loadScannerSheet(file.sheets.first(), true);
        QCOMPARE(load.image.size(), page.size());
        QCOMPARE(load.image.type(), CV_8UC3);
        QVERIFY(cv::norm(load.image, page, cv::NORM_L1) / double(page.total() * 3) < 6); // lossy, but close
        QCOMPARE(load.sha256, QCryptographicHash::hash(heic, QCryptographicHash::Sha256).toHex());
        GradingSettings settings = settingsFor(false);
        settings.load = loadScannerSheet;
        const GradedSheet photo = gradeScanItem(file.sheets.first(), settings);
        const GradedSheet same = gradeSheetFile(dir.filePath("decoded.png"), settings);
        QVERIFY(photo.read);
        QCOMPARE(readingOf(photo), readingOf(same));

        writeFileBytes(dir.filePath("torn.heic"), heic.left(heic.size() / 3));
        const SheetImageLoad torn = loadScannerSheet({dir.filePath("torn.heic"), 0}, false);
        QVERIFY(torn.image.empty());
        QVERIFY2(torn.problem.contains("HEIC"), qPrintable(torn.problem));
        QVERIFY(scannerFilePatterns().contains("*.heic"));

        // A folder of a phone's photos is read as a folder of scans is: Start scan and
        // markvell-batch DIR list it so, without asking for other formats.
        const ScanInputs listed = listScanInputs({dir.path()});
        QStringList names;
        for (const ScanItem& item : listed.items)
            names.append(QFileInfo(item.path).fileName());
        QCOMPARE(names, (QStringList{"decoded.png", "photo.HEIC", "torn.heic"}));
    }

    // A HEIC photo that gives no picture is refused with its own reason alone, on one
    // line: not first with the fixed warnings of a picture that is damaged or too small.
    void heicFailuresGiveTheirOwnReason_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("reason");   // empty: any reason libheif gives, on one line
        const QByteArray heic = heicOf(scans()[0]);
        QTest::newRow("torn") << heic.left(heic.size() / 3) << QString();
        QTest::newRow("header cut") << heic.left(40) << QString();
        QTest::newRow("grid larger than its header")
            << heicGridBomb({30000, 30000}, {2000, 1500})
            << "The picture is 30000 x 30000 pixels, larger than a page at 1200 dpi; it was not read.";
        QTest::newRow("missing") << QByteArray() << "The file cannot be read: No such file or directory.";
    }
    void heicFailuresGiveTheirOwnReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.heic");
        if (!bytes.isEmpty())
            writeFileBytes(path, bytes);
        const GradedSheet sheet = gradeScanItem({path, 0}, settingsFor(false));
        QVERIFY(!sheet.read);
        QCOMPARE(sheet.warnings.size(), 1);
        const QString text = sheet.warnings.first().text;
        QVERIFY2(!text.contains('\n'), qPrintable(text));
        if (reason.isEmpty())
            QVERIFY2(
                QRegularExpression("^The HEIC/HEIF photo cannot be decoded \\(.*[^ ]\\)\\. ").match(text).hasMatch(),
                qPrintable(text));
        else
            QCOMPARE(text, reason + ' ' + path);
        QVERIFY(text.endsWith(' ' + path));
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
        QCOMPARE(corrected.corrected, (SheetItems{SheetItem::code(), SheetItem::answer(5)}));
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
                                     << "Only PDF, TIFF, JPEG, PNG and HEIC";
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

    // A file whose header claims more pixels than a page at 1200 dpi is refused before it
    // is decoded, in every format a decoder would take, whatever its name says; formats
    // whose size is not read here are not decoded at all.
    void hugePicturesAreRefusedBeforeDecoding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("page"); // 0: a whole image
        QTest::addColumn<QString>("why");
        const QString huge = "The picture is 30000 x 30000 pixels, larger than a page at 1200 dpi; it was not read.";
        const TiffPageSpec bomb{30000, 30000};
        QTest::newRow("TIFF page") << "bomb.tif" << handMadeTiff({bomb}) << 1 << huge;
        QTest::newRow("TIFF page, big-endian") << "bomb.tiff" << handMadeTiff({bomb}, {true, false}) << 1 << huge;
        QTest::newRow("BigTIFF page") << "bomb.tif" << handMadeTiff({bomb}, {false, true}) << 1 << huge;
        QTest::newRow("BigTIFF page, big-endian") << "bomb.tif" << handMadeTiff({bomb}, {true, true}) << 1 << huge;
        QTest::newRow("second page of a stack") << "stack.tif" << handMadeTiff({{}, bomb}) << 2 << huge;
        QTest::newRow("tiles larger than a page")
            << "tiles.tif" << handMadeTiff({{100, 100, 128, 30000, 30000}}) << 1 << huge;
        QTest::newRow("TIFF named .jpg") << "bomb.jpg" << handMadeTiff({bomb}) << 0 << huge;
        QTest::newRow("big-endian TIFF named .png") << "bomb.png" << handMadeTiff({bomb}, {true, false}) << 0 << huge;
        QTest::newRow("TIFF with a damaged directory named .jpg")
            << "torn.jpg" << handMadeTiff({bomb}).left(40) << 0 << "The file's header is damaged.";
        const QString notOurs = "The file is no JPEG, PNG or TIFF picture.";
        QByteArray bmp = encodedAs(".bmp", cv::Mat(8, 8, CV_8UC3, cv::Scalar::all(200)));
        qToLittleEndian<qint32>(30000, bmp.data() + 18);
        qToLittleEndian<qint32>(30000, bmp.data() + 22);
        QTest::newRow("BMP named .jpg") << "bomb.jpg" << bmp << 0 << notOurs;
        QTest::newRow("PGM named .png") << "bomb.png" << QByteArray("P5\n30000 30000\n255\n") + QByteArray(64, 'x') << 0
                                        << notOurs;
        // The header of a HEIC grid says one size and the grid's data another: the grid's
        // is the one decoded. Wider than a page, it is refused before it is decoded; with
        // both sides within a page's but more pixels, once it is.
        const auto larger = [](int width, int height) {
            return QString("The picture is %1 x %2 pixels, larger than a page at 1200 dpi; it was not read.")
                .arg(width)
                .arg(height);
        };
        QTest::newRow("HEIC grid wider than its header")
            << "grid.heic" << heicGridBomb({16000, 10000}, {2000, 1500}) << 0 << larger(16000, 10000);
        QTest::newRow("HEIC grid higher than its header")
            << "grid.HEIF" << heicGridBomb({1000, 30000}, {1000, 800}) << 0 << larger(1000, 30000);
        QTest::newRow("HEIC grid of more pixels than a page")
            << "grid.heic" << heicGridBomb({14000, 12000}, {2000, 1500}) << 0 << larger(14000, 12000);
    }
    void hugePicturesAreRefusedBeforeDecoding()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QVERIFY2(!bytes.isEmpty(), "libheif has no HEVC encoder here");
        QFETCH(int, page);
        QFETCH(QString, why);
        QTemporaryDir dir;
        writeFileBytes(dir.filePath(name), bytes);
        const ScannerFile file = listScannerFile(dir.filePath(name));
        QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
        QVERIFY(file.sheets.size() >= std::max(page, 1));
        const ScanItem item = file.sheets[std::max(page, 1) - 1];
        QCOMPARE(item.page, page);
        const SheetImageLoad load = loadScannerSheet(item, false);
        QVERIFY(load.image.empty());
        QCOMPARE(load.problem, why);
        if (page == 2) // the page before it is read
            QVERIFY(!loadScannerSheet(file.sheets[0], false).image.empty());
    }

    // Pages of TIFF files in either byte order decode, each the right one; a directory
    // chain that is broken or loops gives the pages before the break, once each.
    void tiffPagesAreFoundByTheirDirectories_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVector<int>>("greys"); // of the pages listed, in order
        const std::vector<TiffPageSpec> three = {{8, 8, 50}, {9, 7, 120}, {7, 9, 210}};
        QTest::newRow("little-endian") << handMadeTiff(three) << QVector<int>{50, 120, 210};
        QTest::newRow("big-endian") << handMadeTiff(three, {true, false}) << QVector<int>{50, 120, 210};
        QByteArray loop = handMadeTiff(three);
        // The last directory's next offset points back at the first directory.
        const quint32 first = qFromLittleEndian<quint32>(loop.constData() + 4);
        qToLittleEndian<quint32>(first, loop.data() + loop.size() - 4);
        QTest::newRow("chain that loops") << loop << QVector<int>{50, 120, 210};
        QByteArray outside = handMadeTiff(three);
        qToLittleEndian<quint32>(quint32(outside.size() + 100), outside.data() + outside.size() - 4);
        QTest::newRow("next directory outside the file") << outside << QVector<int>{50, 120, 210};
        QTest::newRow("last directory cut short") << handMadeTiff(three).chopped(20) << QVector<int>{50, 120};
    }
    void tiffPagesAreFoundByTheirDirectories()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QVector<int>, greys);
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("pages.tif"), bytes);
        const ScannerFile file = listScannerFile(dir.filePath("pages.tif"));
        QCOMPARE(file.sheets.size(), greys.size());
        for (int i = 0; i < greys.size(); ++i) {
            const SheetImageLoad load = loadScannerSheet(file.sheets[i], false);
            QVERIFY2(!load.image.empty(), qPrintable(load.problem));
            QCOMPARE(int(load.image.at<cv::Vec3b>(0, 0)[0]), greys[i]);
        }
    }

    // A page is drawn with no more pixels than an A4 page at 300 dpi, however large the
    // PDF says it is, and a page not shaped like a sheet is named in a warning.
    void pdfPagesAreDrawnNoLargerThanA4At300Dpi_data()
    {
        // The page is a white picture of widthPx x heightPx at dpi, as a scanner makes it.
        QTest::addColumn<int>("widthPx");
        QTest::addColumn<int>("heightPx");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<cv::Size>("drawn"); // empty: about as many pixels as A4 at 300 dpi
        QTest::addColumn<QString>("notice");
        QTest::newRow("A4") << 248 << 351 << 30.0 << cv::Size(2480, 3509) << "";
        QTest::newRow("US Letter, landscape") << 330 << 255 << 30.0 << cv::Size(3300, 2550) << "";
        QTest::newRow("A5") << 175 << 248 << 30.0 << cv::Size(1750, 2480) << "";
        QTest::newRow("A0") << 331 << 468 << 10.0 << cv::Size() << "";
        QTest::newRow("poster, 14400 pt square")
            << 200 << 200 << 1.0 << cv::Size()
            << "The page is 5080 x 5080 mm, not shaped like an A4 or Letter sheet; it was drawn at 15 dpi.";
        QTest::newRow("receipt strip")
            << 30 << 300 << 10.0 << cv::Size(900, 9000)
            << "The page is 76 x 762 mm, not shaped like an A4 or Letter sheet; it was drawn at 300 dpi.";
    }
    void pdfPagesAreDrawnNoLargerThanA4At300Dpi()
    {
        QFETCH(int, widthPx);
        QFETCH(int, heightPx);
        QFETCH(double, dpi);
        QFETCH(cv::Size, drawn);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.pdf");
        const cv::Mat picture(heightPx, widthPx, CV_8UC3, cv::Scalar::all(255));
        writeFileBytes(path, scannedPagesPdf({{jpegOf(picture), widthPx, heightPx, dpi}}, "page"));
        const SheetImageLoad load = loadScannerSheet({path, 1}, false);
        QVERIFY2(!load.image.empty(), qPrintable(load.problem));
        const QString size = QString("%1 x %2").arg(load.image.cols).arg(load.image.rows);
        if (!drawn.empty()) {
            QVERIFY2(std::abs(load.image.cols - drawn.width) <= 2 && std::abs(load.image.rows - drawn.height) <= 2,
                     qPrintable(size));
        } else {
            const qint64 pixels = qint64(load.image.cols) * load.image.rows;
            QVERIFY2(pixels <= qint64(2482) * 3510 && pixels >= qint64(2400) * 3400, qPrintable(size));
        }
        QCOMPARE(load.notice, notice);
        if (!notice.isEmpty()) {
            // The user sees it among the page's warnings, with the page named.
            SheetReadSettings settings;
            settings.applicationDir = testing::installedDir();
            QStringList warnings;
            SheetReadHooks hooks;
            hooks.warn = [&](const ReadWarning& warning) { warnings.append(warning.text); };
            readScanItem({path, 1}, loadScannerSheet, settings, hooks);
            QVERIFY2(warnings.contains(notice + ' ' + path + " p1"), qPrintable(warnings.join('\n')));
        }
    }

    // A long stack gives every page, named in order, and each page decodes as itself,
    // read ahead on two threads as a scan reads them.
    // A page decoded earlier on this thread leaves no trace in how the stack's pages are
    // found again, once the stack has dropped out of the cache of walked stacks.
    void pagesAreFoundAgainAfterTheCacheForgetsTheStack()
    {
        QTemporaryDir dir;
        const QString stack = dir.filePath("stack.tif");
        writeFileBytes(stack, handMadeTiff({{8, 8, 50}, {9, 7, 120}, {7, 9, 210}}));
        QVERIFY(!loadScannerSheet({stack, 3}, false).image.empty());
        for (int other = 0; other < 6; ++other) {
            const QString path = dir.filePath(QStringLiteral("other%1.tif").arg(other));
            writeFileBytes(path, handMadeTiff({{8, 8, 10}}));
            QCOMPARE(listScannerFile(path).sheets.size(), 1);
        }
        // The first page asked for walks the stack again, on this thread's own copy.
        const int greys[] = {50, 120, 210};
        for (int page = 1; page <= 3; ++page) {
            const SheetImageLoad load = loadScannerSheet({stack, page}, false);
            QVERIFY2(!load.image.empty(), qPrintable(load.problem));
            QCOMPARE(int(load.image.at<cv::Vec3b>(0, 0)[0]), greys[page - 1]);
        }
        QCOMPARE(listScannerFile(stack).sheets.size(), 3);
    }

    void longStacksGiveEveryPageInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PDF") << "long.pdf";
        QTest::newRow("TIFF") << "long.tif";
    }
    void longStacksGiveEveryPageInOrder()
    {
        QFETCH(QString, name);
        constexpr int pages = 300;
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::vector<cv::Mat> pictures;
        QVector<ScannedPage> scanned;
        for (int i = 0; i < pages; ++i) {
            pictures.emplace_back(16, 16, CV_8UC3, pageColour(i));
            scanned.append({jpegOf(pictures.back()), 16, 16, 300});
        }
        if (name.endsWith(".pdf"))
            writeFileBytes(path, scannedPagesPdf(scanned, "long"));
        else
            QVERIFY(cv::imwritemulti(path.toStdString(), pictures));

        const ScannerFile file = listScannerFile(path);
        QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
        QCOMPARE(file.sheets.size(), pages);
        QStringList wrong;
        orderedParallel(
            pages, 2, [&](int i) { return loadScannerSheet(file.sheets[i], false); },
            [&](int i, const SheetImageLoad& load) {
                if (scanItemName(file.sheets[i]) != QString("long p%1").arg(i + 1) ||
                    !showsColour(load.image, pageColour(i)))
                    wrong.append(scanItemName(file.sheets[i]) + ": " + load.problem);
            });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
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
