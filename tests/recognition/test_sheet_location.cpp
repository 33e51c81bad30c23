// Finding the sheet on a scan and straightening it into the frame: whole reads of
// scanned files fed in every orientation and in awkward formats, the files that are
// refused, and the steps of the normalisation on images built to sit on their edges.
// Scans are rendered, filled and degraded by the project's own simulator.

#include "recognition/MarkerSearch.h"
#include "recognition/Orientation.h"
#include "recognition/OutlineSearch.h"
#include "recognition/ScanStraightening.h"
#include "recognition/SheetImageFile.h"
#include "recognition/SheetReader.h"
#include "recognition/SheetWarp.h"
#include "recognition/StraightenedCheck.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "tests/support/SheetFixtures.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <map>

using namespace markvell;

Q_DECLARE_METATYPE(cv::Size)
Q_DECLARE_METATYPE(cv::Point)
Q_DECLARE_METATYPE(cv::Point2d)
Q_DECLARE_METATYPE(cv::Point2f)
Q_DECLARE_METATYPE(std::vector<cv::Point>)

namespace {
const QString installedDir = testing::installedDir();

// Scans are made at 150 dpi: small enough for the sanitizer build, and not the frame's
// own resolution, so that every read really scales.
constexpr double sheetDpi = 150;
constexpr quint32 truthSeed = 29;

const SheetTruth& sheetTruth()
{
    static const SheetTruth truth = randomTruth(truthSeed);
    return truth;
}

// Rendering and filling are slow under the sanitizers: done once.
const cv::Mat& filledPage()
{
    static cv::Mat page;
    if (page.empty())
        page = testing::filledSheet(sheetTruth(), sheetDpi, truthSeed);
    return page;
}

// An ordinary office scan of the filled sheet, fed with the given quarter turns.
const cv::Mat& scanned(int quarterTurns)
{
    static std::map<int, cv::Mat> scans;
    cv::Mat& scan = scans[quarterTurns];
    if (scan.empty()) {
        ScanOptions options;
        options.dpi = sheetDpi;
        options.quarterTurns = quarterTurns;
        options.rotationDegrees = 0.8;
        options.perspective = 0.003;
        options.paperTone = 240;
        options.inkTone = 20;
        options.blur = 0.8;
        options.noise = 2;
        options.seed = 3 + quint32(quarterTurns);
        scan = simulateScan(filledPage(), sheetDpi, options);
    }
    return scan;
}

// Everything one sheet's reading leaves behind, as the panel sees it. The outputs start with values a
// reader never produces, and answers with a record from "an earlier sheet", so that
// untouched and appended-to can be told apart.
struct Outcome
{
    bool read = false;
    cv::Mat sheet;
    QVector<CorrectAnswer> answers;
    QString version = QStringLiteral("untouched");
    QString code = QStringLiteral("untouched");
    QVector<ReadWarning> warnings;
    QStringList events; // warnings and answer rows, in the order they happened

    QStringList warningTexts() const
    {
        QStringList texts;
        for (const ReadWarning& warning : warnings)
            texts.append(warning.text);
        return texts;
    }
    QStringList answerTexts() const
    {
        QStringList texts;
        for (int i = 1; i < answers.size(); ++i)
            texts.append(answers.at(i).answer);
        return texts;
    }
};

const CorrectAnswer& earlierRecord()
{
    static const CorrectAnswer record = [] {
        CorrectAnswer r;
        r.number = 99;
        r.answer = QStringLiteral("E");
        return r;
    }();
    return record;
}

Outcome readFile(const QString& path, const QString& applicationDir = installedDir)
{
    Outcome outcome;
    outcome.answers.append(earlierRecord());
    SheetReadSettings settings;
    settings.applicationDir = applicationDir;
    SheetReadHooks hooks;
    hooks.warn = [&outcome](const ReadWarning& warning) {
        outcome.warnings.append(warning);
        outcome.events.append(warning.text);
    };
    hooks.beforeQuestion = [&outcome] { outcome.events.append(QStringLiteral("answer row")); };
    // Unpacked as the panel unpacks it: a sheet not read leaves the outputs as they were.
    const SheetReading reading = readSheetFile(path, settings, hooks);
    outcome.read = reading.read;
    outcome.sheet = reading.sheet;
    if (reading.read) {
        outcome.answers += reading.answers;
        outcome.version = reading.version;
        outcome.code = reading.code;
    } else if (!reading.version.isEmpty() || !reading.code.isEmpty() || !reading.answers.isEmpty()) {
        outcome.version = QStringLiteral("a sheet not read gave a reading");
    }
    return outcome;
}

bool outputsUntouched(const Outcome& outcome)
{
    return outcome.version == QLatin1String("untouched") && outcome.code == QLatin1String("untouched") &&
        outcome.answers.size() == 1 && outcome.answers.first().number == earlierRecord().number;
}

void writeImage(const QString& path, const cv::Mat& image)
{
    QVERIFY2(cv::imwrite(QFile::encodeName(path).toStdString(), image), qPrintable("cannot write " + path));
}

QByteArray encoded(const cv::Mat& image, const char* extension)
{
    std::vector<uchar> bytes;
    cv::imencode(extension, image, bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// Each pixel different, so that any turn or flip shows.
cv::Mat numberedImage(cv::Size size)
{
    cv::Mat image(size, CV_32S);
    for (int i = 0; i < int(image.total()); ++i)
        image.at<int>(i) = i;
    return image;
}

bool sameImage(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// A right triangle with legs of length legs along the axes: its contour's area is
// exactly legs² / 2.
std::vector<cv::Point> rightTriangle(cv::Point corner, int legs)
{
    return {corner, corner + cv::Point(legs, 0), corner + cv::Point(0, legs)};
}

// The marker's outline scaled from the frame to the page.
std::vector<cv::Point> markerShapeAt(cv::Point2d frameOffset, double dpi)
{
    const double scale = dpi / 200.0;
    std::vector<cv::Point> points;
    for (const cv::Point2d& vertex : {cv::Point2d(796, 150), cv::Point2d(856, 150), cv::Point2d(826, 98)})
        points.emplace_back(cvRound((vertex.x + frameOffset.x) * scale), cvRound((vertex.y + frameOffset.y) * scale));
    return points;
}

const QString corruptedText = QStringLiteral("Bubblesheet file is corrupted. ");
const QString tooSmallText = QStringLiteral("Too small picture ...");
const QString bubbleTemplateText = QStringLiteral("Warning: Files damaged or missing. Please, reinstall and try again");
const QString digitTemplateText = QStringLiteral("Some files are missing. Reinstall the appliction.");
} // namespace

class SheetLocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // The upright scan as a file, written once.
    QString uprightScanFile()
    {
        const QString path = pathOf("upright.jpg");
        if (!QFile::exists(path))
            writeImage(path, scanned(0));
        return path;
    }

    void verifyReadsTruth(const Outcome& outcome)
    {
        QVERIFY2(outcome.warnings.isEmpty(), qPrintable(outcome.warningTexts().join(" | ")));
        QVERIFY(outcome.read);
        QCOMPARE(outcome.sheet.size(), FrameGeometry::size);
        QCOMPARE(outcome.sheet.type(), CV_8UC3);
        QCOMPARE(outcome.version, sheetTruth().version);
        QCOMPARE(outcome.code, sheetTruth().code);
        // Appended after what the caller had, one record per question in order.
        QCOMPARE(outcome.answers.size(), 1 + FrameGeometry::questionCount);
        QCOMPARE(outcome.answers.first().number, earlierRecord().number);
        for (int q = 1; q <= FrameGeometry::questionCount; ++q)
            QCOMPARE(outcome.answers.at(q).number, q);
        QCOMPARE(outcome.answerTexts(), readerAnswers(sheetTruth()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(QFile::exists(installedDir + "/images/variant_filled.png"), "the installed images were not copied");
    }

    // --- Whole reads ------------------------------------------------------------------

    void readsEveryQuarterTurn_data()
    {
        QTest::addColumn<int>("quarterTurns");
        QTest::newRow("upright") << 0;
        QTest::newRow("top on the left") << 1;
        QTest::newRow("upside down") << 2;
        QTest::newRow("top on the right") << 3;
    }

    void readsEveryQuarterTurn()
    {
        QFETCH(int, quarterTurns);
        const QString path = pathOf(QString("turned-%1.jpg").arg(quarterTurns));
        writeImage(path, scanned(quarterTurns));
        verifyReadsTruth(readFile(path));
    }

    // A phone's JPEG stores its pixels as the sensor saw them and says in its EXIF data
    // how to turn them: the picture is decoded turned so, as a photo viewer shows it.
    void exifOrientationIsApplied_data()
    {
        QTest::addColumn<int>("orientation"); // the EXIF value
        QTest::addColumn<int>("stored");      // how the pixels are turned in the file (cv::RotateFlags), -1: not
        QTest::newRow("1: as stored") << 1 << -1;
        QTest::newRow("6: turn clockwise") << 6 << int(cv::ROTATE_90_COUNTERCLOCKWISE);
        QTest::newRow("3: half a turn") << 3 << int(cv::ROTATE_180);
        QTest::newRow("8: turn counter-clockwise") << 8 << int(cv::ROTATE_90_CLOCKWISE);
    }

    void exifOrientationIsApplied()
    {
        QFETCH(int, orientation);
        QFETCH(int, stored);
        cv::Mat pixels = scanned(0).clone();
        if (stored >= 0)
            cv::rotate(pixels, pixels, stored);
        QByteArray jpeg = encoded(pixels, ".jpg");
        // An APP1 segment after the start of image: "Exif", a big-endian TIFF header and one
        // entry, the orientation (tag 0x0112, a SHORT).
        const char exif[] = {'\xFF', '\xE1', 0, 0x22, 'E', 'x', 'i',  'f', 0, 0, 'M', 'M', 0, 0x2A, 0,
                             0,      0,      8, 0,    1,   1,   0x12, 0,   3, 0, 0,   0,   1, 0,    char(orientation),
                             0,      0,      0, 0,    0,   0};
        jpeg.insert(2, QByteArray(exif, int(sizeof(exif))));
        const QString path = pathOf(QString("exif-%1.jpg").arg(orientation));
        writeFileBytes(path, jpeg);
        const cv::Mat decoded = decodeSheetImage(path);
        QCOMPARE(decoded.size(), scanned(0).size());
        cv::Mat difference;
        cv::absdiff(decoded, scanned(0), difference);
        QVERIFY(cv::mean(difference)[0] < 4); // JPEG's loss, not a turn
        verifyReadsTruth(readFile(path));
    }

    // The check of a straightened sheet: every scan straightened in any feed passes it;
    // the same sheet straightened the wrong way up, off its place or blank fails it.
    void straightenedCheck_data()
    {
        QTest::addColumn<int>("quarterTurns");
        QTest::addColumn<QString>("spoilt"); // "", "upside down", "shifted", "blank"
        QTest::addColumn<bool>("passes");
        for (int turns = 0; turns < 4; ++turns)
            QTest::addRow("fed turned %d", turns) << turns << QString() << true;
        QTest::newRow("turned the wrong way up") << 0 << "upside down" << false;
        QTest::newRow("warped 40 px off its place") << 0 << "shifted" << false;
        QTest::newRow("a blank frame") << 0 << "blank" << false;
    }

    void straightenedCheck()
    {
        QFETCH(int, quarterTurns);
        QFETCH(QString, spoilt);
        QFETCH(bool, passes);
        const QString path = pathOf(QString("check-%1.jpg").arg(quarterTurns));
        writeImage(path, scanned(quarterTurns));
        SheetReadSettings settings;
        settings.applicationDir = installedDir;
        cv::Mat straightened;
        SheetReadHooks hooks;
        hooks.straightened = [&straightened](const cv::Mat& sheet) { straightened = sheet.clone(); };
        QVERIFY(readSheetFile(path, settings, hooks).read);
        if (spoilt == "upside down")
            cv::rotate(straightened, straightened, cv::ROTATE_180);
        else if (spoilt == "shifted")
            cv::warpAffine(straightened, straightened, cv::Mat(cv::Matx23d(1, 0, 40, 0, 1, 25)), straightened.size(),
                           cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(240));
        else if (spoilt == "blank")
            straightened.setTo(cv::Scalar::all(235));
        const StraightenedCheck check = checkStraightenedSheet(straightened);
        QVERIFY2(check.passed == passes,
                 qPrintable(QString("marker %1, border %2").arg(check.markerScore).arg(check.borderShare)));
        if (passes)
            QVERIFY(check.markerScore > 0.6 && check.borderShare > 0.95);
    }

    void landscapeScanIsSqueezedNotTurned()
    {
        // A scanner that stored the upright page at landscape proportions: the marker
        // still sits at the top in the middle, so nothing is turned, and the page is
        // squeezed back to the frame.
        cv::Mat landscape;
        cv::resize(scanned(0), landscape, cv::Size(2200, 1500), 0, 0, cv::INTER_AREA);

        cv::Mat normalised = landscape.clone();
        turnAndScaleToFrame(normalised);
        cv::Mat squeezed;
        cv::resize(landscape, squeezed, FrameGeometry::size, 0, 0, cv::INTER_LINEAR);
        QVERIFY(sameImage(normalised, squeezed));

        const QString path = pathOf("landscape.png");
        writeImage(path, landscape);
        verifyReadsTruth(readFile(path));
    }

    void awkwardFilesStillRead_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kind");
        QTest::newRow("16-bit PNG") << "deep.png"
                                    << "16-bit";
        QTest::newRow("grey-scale PNG") << "grey.png"
                                        << "grey";
        QTest::newRow("8000 x 8000 pixels") << "huge.jpg"
                                            << "huge";
        QTest::newRow("spaces and non-ASCII letters in the name") << "Prüfung Ünïcödé Ωmega 1.jpg"
                                                                  << "copy";
    }

    void awkwardFilesStillRead()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, kind);
        const QString path = pathOf(fileName);
        const cv::Mat& scan = scanned(0);
        if (kind == "16-bit") {
            cv::Mat deep;
            scan.convertTo(deep, CV_16UC3, 257);
            writeImage(path, deep);
        } else if (kind == "grey") {
            cv::Mat grey;
            cv::cvtColor(scan, grey, cv::COLOR_BGR2GRAY);
            writeImage(path, grey);
        } else if (kind == "huge") {
            cv::Mat huge;
            cv::resize(scan, huge, cv::Size(8000, 8000), 0, 0, cv::INTER_LINEAR);
            writeImage(path, huge);
        } else {
            QVERIFY(QFile::copy(uprightScanFile(), path));
        }
        verifyReadsTruth(readFile(path));
    }

    // Cut after its headers, a JPEG still decodes, its missing part grey, and used to be
    // read as a sheet with an invented code: a file whose end is missing is refused by
    // name instead.
    void truncatedFilesAreRefusedByName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<double>("kept");
        QTest::newRow("JPEG, 30 %") << "cut.jpg" << 0.3;
        QTest::newRow("JPEG, 90 %") << "cut.jpg" << 0.9;
        QTest::newRow("JPEG without its last byte") << "cut.jpg" << -1.0;
        QTest::newRow("PNG, 60 %") << "cut.png" << 0.6;
    }
    void truncatedFilesAreRefusedByName()
    {
        QFETCH(QString, fileName);
        QFETCH(double, kept);
        const QByteArray whole = encoded(scanned(0), fileName.endsWith(".png") ? ".png" : ".jpg");
        const QString path = pathOf(fileName);
        writeFileBytes(path, kept < 0 ? whole.left(whole.size() - 1) : whole.left(int(whole.size() * kept)));
        const Outcome outcome = readFile(path);
        QVERIFY(!outcome.read);
        QCOMPARE(outcome.warningTexts(),
                 QStringList({corruptedText + path, tooSmallText + path,
                              "The file is truncated: its end is missing. " + path}));
        QVERIFY(outputsUntouched(outcome));
    }

    // Scanners pad files with zero bytes, cameras and their software add trailers of their
    // own after the end: the file is still complete.
    void completeFilesWithSomethingAfterTheirEndStillRead_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("JPEG padded with zeros") << "padded.jpg" << QByteArray(512, '\0');
        QTest::newRow("JPEG with a trailer") << "trailer.jpg" << QByteArray("SEFH trailer of a phone\xFF\xD8 more");
        QTest::newRow("PNG padded with zeros") << "padded.png" << QByteArray(512, '\0');
        QTest::newRow("PNG with bytes after IEND") << "trailer.png" << QByteArray("scanner data");
    }
    void completeFilesWithSomethingAfterTheirEndStillRead()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, after);
        const QString path = pathOf(fileName);
        writeFileBytes(path, encoded(scanned(0), fileName.endsWith(".png") ? ".png" : ".jpg") + after);
        verifyReadsTruth(readFile(path));
    }

    // --- Files that are refused -------------------------------------------------------

    void undecodableFilesWarnTwice_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // the file's own fault, said after the two fixed warnings
        const QString truncated = "The file is truncated: its end is missing.";
        QTest::newRow("text named .png") << "notes.png" << QByteArray("These are the notes of the exam, not a scan.\n")
                                         << "";
        QTest::newRow("empty file") << "empty.jpg" << QByteArray() << "";
        QTest::newRow("JPEG cut inside its headers")
            << "cut-header.jpg" << encoded(scanned(0), ".jpg").left(300) << truncated;
        const cv::Mat whitePage(800, 700, CV_8UC3, cv::Scalar::all(255));
        QTest::newRow("PNG cut inside its header")
            << "cut-header.png" << encoded(whitePage, ".png").left(20) << truncated;
        QTest::newRow("missing file") << "" << QByteArray() << "The file cannot be read: No such file or directory.";
        // A stray byte between header segments: no size can be known before decoding.
        QByteArray stray = encoded(whitePage, ".jpg");
        stray.insert(stray.indexOf("\xFF\xDB"), 'x');
        QTest::newRow("JPEG header damaged") << "stray.jpg" << stray << "The file's header is damaged.";
        // A header that claims 20000 x 20000 pixels is refused before 1.2 GB are decoded.
        QByteArray huge = encoded(whitePage, ".png");
        qToBigEndian<quint32>(20000, huge.data() + 16);
        qToBigEndian<quint32>(20000, huge.data() + 20);
        QTest::newRow("larger than a page at 1200 dpi")
            << "huge.png" << huge
            << "The picture is 20000 x 20000 pixels, larger than a page at 1200 dpi; it was not read.";
    }

    void undecodableFilesWarnTwice()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = pathOf(fileName.isEmpty() ? QStringLiteral("no such scan.jpg") : fileName);
        if (!fileName.isEmpty())
            writeFileBytes(path, bytes);

        const Outcome outcome = readFile(path);
        QVERIFY(!outcome.read);
        QStringList expected = {corruptedText + path, tooSmallText + path};
        if (!reason.isEmpty())
            expected.append(reason + ' ' + path);
        QCOMPARE(outcome.warningTexts(), expected);
        for (const ReadWarning& warning : outcome.warnings)
            QCOMPARE(warning.icon, ReadWarning::Icon::Warning);
        QVERIFY(outputsUntouched(outcome));
    }

    void sizeTest_data()
    {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<bool>("passes");
        QTest::newRow("600 x 600") << cv::Size(600, 600) << true;
        QTest::newRow("599 wide") << cv::Size(599, 600) << false;
        QTest::newRow("599 high") << cv::Size(600, 599) << false;
        QTest::newRow("1 x 1") << cv::Size(1, 1) << false;
    }

    void sizeTest()
    {
        // A page with nothing but a printed border: one that passes the size test is looked
        // at to the end, where it shows no marker, so it is no sheet and is not graded.
        QFETCH(cv::Size, size);
        QFETCH(bool, passes);
        cv::Mat page(size, CV_8UC3, cv::Scalar::all(255));
        if (size.width > 100)
            cv::rectangle(page, cv::Rect(40, 40, size.width - 80, size.height - 80), cv::Scalar::all(0), 4);
        const QString path = pathOf(QString("page %1x%2.png").arg(size.width).arg(size.height));
        writeImage(path, page);

        const Outcome outcome = readFile(path);
        QVERIFY(!outcome.read);
        if (passes) {
            QCOMPARE(outcome.warningTexts(), QStringList({"Sheet not found in the photo. " + path}));
            QVERIFY(outputsUntouched(outcome));
        } else {
            QCOMPARE(outcome.warningTexts(), QStringList({tooSmallText + path}));
            QCOMPARE(outcome.warnings.first().icon, ReadWarning::Icon::Warning);
            QVERIFY(outputsUntouched(outcome));
            // What was decoded stays, for whoever looks at it.
            QCOMPARE(outcome.sheet.size(), size);
        }
    }

    void blankPageIsRefused_data()
    {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<int>("grey");
        QTest::newRow("white, frame size") << FrameGeometry::size << 255;
        QTest::newRow("grey paper, landscape") << cv::Size(1754, 1240) << 235;
    }

    void blankPageIsRefused()
    {
        QFETCH(cv::Size, size);
        QFETCH(int, grey);
        const cv::Mat page(size, CV_8UC3, cv::Scalar::all(grey));
        QVERIFY(findSheetOutline(page).empty());

        const QString path = pathOf(QString("blank %1.png").arg(grey));
        writeImage(path, page);
        const Outcome outcome = readFile(path);
        QVERIFY(!outcome.read);
        QCOMPARE(outcome.warnings.size(), 1);
        QCOMPARE(outcome.warnings.first().icon, ReadWarning::Icon::Warning);
        QVERIFY2(outcome.warnings.first().text.contains(path), qPrintable(outcome.warnings.first().text));
        QVERIFY(outputsUntouched(outcome));
    }

    // A picture of noise or of fine texture, hundreds of thousands of specks of ink, is
    // no sheet: it is refused as a photo without one, in about the time a photo of a sheet
    // is read (timed by hand: the contour search once took seconds a megapixel on it).
    void noiseIsNoSheet_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("darkest"); // noise between this grey and white
        QTest::newRow("colour noise, 12 MP") << 3 << 0;
        QTest::newRow("grey noise, 12 MP") << 1 << 0;
        QTest::newRow("faint grey noise, 12 MP") << 1 << 150;
    }
    void noiseIsNoSheet()
    {
        QFETCH(int, channels);
        QFETCH(int, darkest);
        cv::Mat noise(3000, 4000, CV_8UC(channels));
        cv::RNG random(11);
        random.fill(noise, cv::RNG::UNIFORM, darkest, 256);
        if (channels == 1)
            cv::cvtColor(noise, noise, cv::COLOR_GRAY2BGR);
        const QString path = pathOf(QString("noise %1 %2.jpg").arg(channels).arg(darkest));
        writeImage(path, noise);
        const Outcome outcome = readFile(path);
        QVERIFY(!outcome.read);
        QCOMPARE(outcome.warningTexts(), QStringList{"Sheet not found in the photo. " + path});
        QVERIFY(outputsUntouched(outcome));
    }

    // --- Installed templates ----------------------------------------------------------

    void missingTemplates_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<bool>("withoutImagesDirectory");

        // Two digits that do not occur in the code, so that the code still reads.
        static const char* const digitFiles[] = {"zero_new.png",  "one_new.png",  "two_new.png", "three_new.png",
                                                 "four_new.png",  "five_new.png", "six_new.png", "seven_new.png",
                                                 "eight_new.png", "nine_new.png"};
        QStringList unusedDigits;
        for (int d = 0; d < 10 && unusedDigits.size() < 2; ++d)
            if (!sheetTruth().code.contains(QChar('0' + d)))
                unusedDigits.append(digitFiles[d]);

        QTest::newRow("no images directory") << QStringList() << true;
        QTest::newRow("bubble template missing") << QStringList({"variant_filled.png"}) << false;
        QTest::newRow("two digit templates missing") << unusedDigits << false;
    }

    void missingTemplates()
    {
        QFETCH(QStringList, removed);
        QFETCH(bool, withoutImagesDirectory);
        QTemporaryDir application;
        QVERIFY(application.isValid());
        if (!withoutImagesDirectory) {
            QVERIFY(QDir(application.path()).mkdir("images"));
            const QDir installed(installedDir + "/images");
            for (const QString& name : installed.entryList(QDir::Files))
                if (!removed.contains(name))
                    QVERIFY(QFile::copy(installed.filePath(name), application.filePath("images/" + name)));
        }

        const Outcome outcome = readFile(uprightScanFile(), application.path());
        QVERIFY(outcome.read);
        const bool bubbleMissing = withoutImagesDirectory || removed.contains("variant_filled.png");
        const int digitsMissing = withoutImagesDirectory ? 10 : removed.filter("_new.png").size();

        // In reading order: the version's box first, then the handwriting model, then one
        // per digit template.
        QVector<ReadWarning> expected;
        if (bubbleMissing)
            expected.append({ReadWarning::Icon::Warning, bubbleTemplateText});
        if (withoutImagesDirectory)
            expected.append({ReadWarning::Icon::None, digitTemplateText});
        for (int i = 0; i < digitsMissing; ++i)
            expected.append({ReadWarning::Icon::None, digitTemplateText});
        QCOMPARE(outcome.warnings.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(outcome.warnings.at(i).text, expected.at(i).text);
            QCOMPARE(outcome.warnings.at(i).icon, expected.at(i).icon);
        }

        if (bubbleMissing) {
            QCOMPARE(outcome.version, QStringLiteral("Z"));
            QCOMPARE(outcome.answers.size(), 1); // no answers read
        } else {
            QCOMPARE(outcome.version, sheetTruth().version);
            QCOMPARE(outcome.answerTexts(), readerAnswers(sheetTruth()));
            // The answers are read last, after the code's templates were loaded.
            QCOMPARE(outcome.events.indexOf("answer row"), expected.size());
            QCOMPARE(outcome.events.count("answer row"), FrameGeometry::questionCount);
        }
        // Without any digit template no window scores, and every digit stays the first
        // window's starting 0.
        QCOMPARE(outcome.code, digitsMissing == 10 ? QStringLiteral("00000000") : sheetTruth().code);
    }

    // --- The orientation marker -------------------------------------------------------

    void markerAreaBoundsAreExclusive_data()
    {
        QTest::addColumn<cv::Size>("imageSize");
        QTest::addColumn<std::vector<cv::Point>>("shape");
        QTest::addColumn<double>("boundHit");
        QTest::addColumn<bool>("qualifies");

        // A right triangle of legs 20 has a contour area of exactly 200; the image sizes
        // put 200 / image area exactly on a bound, or just inside it.
        const std::vector<cv::Point> triangle = rightTriangle({100, 100}, 20);
        QTest::newRow("area ratio equal to the lower bound")
            << cv::Size(1653, 835) << triangle << locationParameters.markerAreaLowerRatio << false;
        QTest::newRow("just above the lower bound") << cv::Size(1653, 834) << triangle << 0.0 << true;
        QTest::newRow("area ratio equal to the upper bound")
            << cv::Size(375, 225) << triangle << locationParameters.markerAreaUpperRatio << false;
        QTest::newRow("just below the upper bound") << cv::Size(375, 226) << triangle << 0.0 << true;
        // The marker with its tip cut off: the right size, but four corners.
        QTest::newRow("four-sided, marker-sized")
            << FrameGeometry::size << std::vector<cv::Point>{{796, 150}, {856, 150}, {836, 115}, {816, 115}} << 0.0
            << false;
    }

    void markerAreaBoundsAreExclusive()
    {
        QFETCH(cv::Size, imageSize);
        QFETCH(std::vector<cv::Point>, shape);
        QFETCH(double, boundHit);
        QFETCH(bool, qualifies);
        if (boundHit != 0)
            QCOMPARE(200.0 / (double(imageSize.width) * imageSize.height), boundHit);

        cv::Mat image(imageSize, CV_8UC3, cv::Scalar::all(255));
        cv::fillPoly(image, std::vector<std::vector<cv::Point>>{shape}, cv::Scalar::all(0));
        const std::vector<MarkerShape> shapes = findMarkerShapes(image);
        QCOMPARE(int(shapes.size()), qualifies ? 1 : 0);
        if (qualifies)
            QCOMPARE(shapes.front().area, 200.0);
    }

    void lastQualifyingTriangleWins_data()
    {
        QTest::addColumn<cv::Point2d>("extraOffset");
        QTest::addColumn<bool>("turnedClockwise");
        // The search returns shapes from the bottom of the page upwards.
        QTest::newRow("second triangle above the marker, at the left: it wins") << cv::Point2d(-730, -60) << true;
        QTest::newRow("second triangle at the bottom left: the marker wins") << cv::Point2d(-730, 2100) << false;
    }

    void lastQualifyingTriangleWins()
    {
        QFETCH(cv::Point2d, extraOffset);
        QFETCH(bool, turnedClockwise);
        cv::Mat page = filledPage().clone();
        const std::vector<cv::Point> extra = markerShapeAt(extraOffset, sheetDpi);
        cv::fillPoly(page, std::vector<std::vector<cv::Point>>{extra}, cv::Scalar::all(0));
        QCOMPARE(int(findMarkerShapes(page).size()), 2);

        cv::Mat normalised = page.clone();
        turnAndScaleToFrame(normalised);
        cv::Mat expected = page.clone();
        if (turnedClockwise)
            cv::rotate(page, expected, cv::ROTATE_90_CLOCKWISE);
        cv::resize(expected, expected, FrameGeometry::size, 0, 0, cv::INTER_LINEAR);
        QVERIFY(sameImage(normalised, expected));
    }

    void turnUpright_data()
    {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<cv::Point>("centre");
        QTest::addColumn<QVector<int>>("turns");
        const cv::Size portrait(40, 60); // bottom fifth: y > 48; left tenth: x < 4; right tenth: x > 36
        const int half = cv::ROTATE_180, clockwise = cv::ROTATE_90_CLOCKWISE, counter = cv::ROTATE_90_COUNTERCLOCKWISE;
        QTest::newRow("middle: none") << portrait << cv::Point(20, 30) << QVector<int>{};
        QTest::newRow("bottom fifth: half turn") << portrait << cv::Point(20, 49) << QVector<int>{half};
        QTest::newRow("on the bottom fifth's edge: none") << portrait << cv::Point(20, 48) << QVector<int>{};
        QTest::newRow("left tenth: clockwise") << portrait << cv::Point(3, 30) << QVector<int>{clockwise};
        QTest::newRow("on the left tenth's edge: none") << portrait << cv::Point(4, 30) << QVector<int>{};
        QTest::newRow("right tenth: counter-clockwise") << portrait << cv::Point(37, 30) << QVector<int>{counter};
        QTest::newRow("on the right tenth's edge: none") << portrait << cv::Point(36, 30) << QVector<int>{};
        // The centre is not turned with the image, so it still lies in the left tenth.
        QTest::newRow("bottom fifth and left tenth: half turn, then clockwise")
            << portrait << cv::Point(2, 58) << QVector<int>{half, clockwise};
        QTest::newRow("bottom fifth and right tenth: half turn, then counter-clockwise")
            << portrait << cv::Point(38, 58) << QVector<int>{half, counter};
        QTest::newRow("no marker, the origin: clockwise") << portrait << cv::Point(0, 0) << QVector<int>{clockwise};
        // After the clockwise turn the image is 10 wide, and x 15 lies in its right tenth.
        QTest::newRow("wide image: clockwise, then the new width asks for counter-clockwise")
            << cv::Size(200, 10) << cv::Point(15, 5) << QVector<int>{clockwise, counter};
    }

    void turnUpright()
    {
        QFETCH(cv::Size, size);
        QFETCH(cv::Point, centre);
        QFETCH(QVector<int>, turns);
        const cv::Mat original = numberedImage(size);
        cv::Mat expected = original.clone();
        for (int how : turns) {
            cv::Mat turned;
            cv::rotate(expected, turned, how);
            expected = turned;
        }
        cv::Mat image = original.clone();
        markvell::turnUpright(image, centre);
        QVERIFY(sameImage(image, expected));

        // The same turns as one map of pixels, as the reader composes them with the warp.
        cv::Size turnedSize;
        const cv::Matx33d map = turnMap(size, uprightTurns(size, cv::Point2f(centre)), &turnedSize);
        cv::Mat numbers, mapped, expectedNumbers;
        original.convertTo(numbers, CV_32F);
        expected.convertTo(expectedNumbers, CV_32F);
        cv::warpAffine(numbers, mapped, cv::Mat(map.get_minor<2, 3>(0, 0)), turnedSize, cv::INTER_NEAREST);
        QVERIFY(sameImage(mapped, expectedNumbers));
    }

    void straightenedAsTurnResizeAndWarp_data()
    {
        QTest::addColumn<int>("quarterTurns");
        for (int turns = 0; turns < 4; ++turns)
            QTest::addRow("fed turned %d", turns) << turns;
    }

    void straightenedAsTurnResizeAndWarp()
    {
        // One resampling with the turn, the scale and the warp composed lands every pixel
        // where the three passes did, to a twentieth of a pixel.
        QFETCH(int, quarterTurns);
        const cv::Mat& scan = scanned(quarterTurns);
        cv::Mat passes = scan.clone();
        turnAndScaleToFrame(passes);
        const std::vector<cv::Point> outline = findSheetOutline(passes);
        QVERIFY(outline.size() >= 4);
        warpOntoReference(passes, outline, FrameGeometry::referenceCorners);
        const ScanStraightening once = straightenScan(scan, FrameGeometry::referenceCorners);
        QVERIFY(once.placed());
        QCOMPARE(once.sheet.size(), FrameGeometry::size);
        const auto grey = [](const cv::Mat& colour) {
            cv::Mat g, f;
            cv::cvtColor(colour, g, cv::COLOR_BGR2GRAY);
            g.convertTo(f, CV_64F);
            return f;
        };
        const cv::Point2d shift = cv::phaseCorrelate(grey(passes), grey(once.sheet));
        QVERIFY2(std::hypot(shift.x, shift.y) < 0.05, qPrintable(QString("%1, %2").arg(shift.x).arg(shift.y)));
    }

    void sheetSizedShapes_data()
    {
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<int>("sheetSized");
        QTest::newRow("one border") << "border" << 1;
        // A pen's loop round two answer columns: over half the border's size, inside it.
        QTest::newRow("a loop inside the border") << "border and loop" << 1;
        QTest::newRow("two sheets side by side") << "two borders" << 2;
        QTest::newRow("a small sheet beside a large one") << "border and small border" << 1;
    }

    void sheetSizedShapes()
    {
        QFETCH(QString, drawn);
        QFETCH(int, sheetSized);
        cv::Mat frame(FrameGeometry::size, CV_8UC3, cv::Scalar::all(240));
        const cv::Scalar ink = cv::Scalar::all(20);
        if (drawn == "two borders" || drawn == "border and small border") {
            cv::rectangle(frame, cv::Rect(60, 300, 720, 1000), ink, 8);
            cv::rectangle(frame, drawn == "two borders" ? cv::Rect(860, 320, 700, 980) : cv::Rect(860, 320, 300, 400),
                          ink, 8);
        } else {
            cv::rectangle(frame, cv::Rect(200, 200, 1250, 1880), ink, 8);
            if (drawn == "border and loop")
                cv::rectangle(frame, cv::Rect(230, 420, 820, 1600), ink, 4);
        }
        const SheetOutlines found = findSheetOutlines(frame);
        QVERIFY(found.outline.size() >= 4);
        QCOMPARE(found.sheetSized, sheetSized);
    }

    void largeJpegDecodedReduced_data()
    {
        QTest::addColumn<cv::Size>("size");
        QTest::addColumn<cv::Size>("decoded");
        QTest::addColumn<bool>("reduced");
        // A JPEG twice the frame's size or more is decoded at a half (a quarter, ...), no
        // smaller than the frame; anything less is decoded whole.
        QTest::newRow("300 dpi: whole") << cv::Size(2480, 3508) << cv::Size(2480, 3508) << false;
        QTest::newRow("400 dpi: a half") << cv::Size(3307, 4677) << cv::Size(1654, 2339) << true;
        QTest::newRow("400 dpi lying: a half") << cv::Size(4677, 3307) << cv::Size(2339, 1654) << true;
        QTest::newRow("a hair under twice: whole") << cv::Size(3300, 4677) << cv::Size(3300, 4677) << false;
    }

    void largeJpegDecodedReduced()
    {
        QFETCH(cv::Size, size);
        QFETCH(cv::Size, decoded);
        QFETCH(bool, reduced);
        cv::Mat large;
        cv::resize(scanned(size.width > size.height ? 1 : 0), large, size, 0, 0, cv::INTER_LINEAR);
        const QString path = pathOf(QString("large-%1x%2.jpg").arg(size.width).arg(size.height));
        writeImage(path, large);
        const SheetImageLoad load = loadImageOrTiffPage({path, 0}, false);
        QCOMPARE(load.image.size(), decoded);
        QCOMPARE(bool(load.wholeImage), reduced);
        if (reduced) {
            QCOMPARE(load.wholeImage().size(), size);
            verifyReadsTruth(readFile(path));
        }
    }

    // --- The outline and the warp -----------------------------------------------------

    void largestContourIndex_data()
    {
        QTest::addColumn<QVector<double>>("areas");
        QTest::addColumn<int>("chosen");
        // Contours have whole-pixel vertices, so their areas are multiples of one half:
        // 100.5 twice stands for two areas with the same whole part.
        QTest::newRow("none") << QVector<double>{} << 0;
        QTest::newRow("the largest, in the middle") << QVector<double>{100, 400, 50} << 1;
        QTest::newRow("same area 100.5 twice: the second, the best is kept as 100")
            << QVector<double>{100.5, 100.5} << 1;
        QTest::newRow("100.5, then 100: the first") << QVector<double>{100.5, 100} << 0;
        QTest::newRow("a clockwise contour counts by its size") << QVector<double>{100, -400} << 1;
    }

    void largestContourIndex()
    {
        QFETCH(QVector<double>, areas);
        QFETCH(int, chosen);
        // Each area as a thin triangle of base 2 x |area| and height 1; a negative area
        // means the same triangle traced the other way round.
        std::vector<std::vector<cv::Point>> contours;
        for (double area : areas) {
            std::vector<cv::Point> triangle = {{0, 0}, {int(2 * std::abs(area)), 0}, {0, 1}};
            if (area < 0)
                std::reverse(triangle.begin(), triangle.end());
            QCOMPARE(cv::contourArea(triangle), std::abs(area));
            contours.push_back(triangle);
        }
        QCOMPARE(markvell::largestContourIndex(contours), chosen);
    }

    void cornerTargets_data()
    {
        QTest::addColumn<std::vector<cv::Point>>("outline");
        QTest::addColumn<QVector<cv::Point2f>>("targets");
        const cv::Point2f topRight(1450, 200), topLeft(200, 200), bottomLeft(200, 2080), bottomRight(1450, 2080);

        QTest::newRow("four corners, counter-clockwise from the top left")
            << std::vector<cv::Point>{{205, 195}, {198, 2085}, {1455, 2078}, {1447, 203}}
            << QVector<cv::Point2f>{topLeft, bottomLeft, bottomRight, topRight};
        // The fifth vertex sits on the bottom right corner, nearer than the fourth.
        QTest::newRow("five vertices: only the first four count")
            << std::vector<cv::Point>{{1440, 210}, {210, 210}, {210, 2070}, {900, 2070}, {1450, 2080}}
            << QVector<cv::Point2f>{topRight, topLeft, bottomLeft, bottomRight};
        // Vertex 2 is the nearest to both bottom corners; vertex 3 to none.
        QTest::newRow("two corners nearest one vertex: the later corner wins, the spare goes to the origin")
            << std::vector<cv::Point>{{1440, 210}, {210, 210}, {825, 2080}, {825, 1100}}
            << QVector<cv::Point2f>{topRight, topLeft, bottomRight, cv::Point2f(0, 0)};
    }

    void cornerTargets()
    {
        QFETCH(std::vector<cv::Point>, outline);
        QFETCH(QVector<cv::Point2f>, targets);
        const FrameGeometry::Corners found = markvell::cornerTargets(outline, FrameGeometry::referenceCorners);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(found[k], targets.at(k));
    }

    void warpUsesOnlyTheFirstFourVertices()
    {
        cv::Mat frame;
        cv::resize(filledPage(), frame, FrameGeometry::size, 0, 0, cv::INTER_LINEAR);
        std::vector<cv::Point> outline = {{1440, 210}, {210, 205}, {205, 2075}, {1445, 2070}};
        cv::Mat fromFour = frame.clone();
        warpOntoReference(fromFour, outline, FrameGeometry::referenceCorners);
        outline.push_back({1450, 2080});
        cv::Mat fromFive = frame.clone();
        warpOntoReference(fromFive, outline, FrameGeometry::referenceCorners);
        QVERIFY(sameImage(fromFive, fromFour));
        QVERIFY(!sameImage(fromFour, frame)); // it did move the sheet
    }
};

QTEST_GUILESS_MAIN(SheetLocationTest)
#include "test_sheet_location.moc"
