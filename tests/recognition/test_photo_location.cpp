// Sheets photographed on a desk, as the simulator's phone camera takes them, read as
// scans are read: the scan's path where it places the sheet, the photo's path where it
// does not.

#include "recognition/PhotoLocation.h"
#include "recognition/SheetReader.h"
#include "recognition/StraightenedCheck.h"
#include "simulation/PhoneCamera.h"
#include "simulation/RandomTruth.h"
#include "simulation/SheetTruth.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace markvell;

namespace {
constexpr double sheetDpi = 200;
constexpr quint32 truthSeed = 61;

const SheetTruth& truth()
{
    static const SheetTruth sheet = randomTruth(truthSeed);
    return sheet;
}

// Rendering and filling are slow under the sanitizers: done once.
const cv::Mat& filledPage()
{
    static const cv::Mat page = testing::filledSheet(truth(), sheetDpi, truthSeed);
    return page;
}

struct Read
{
    SheetReading reading;
    QStringList warnings;
};

Read readPhoto(const QString& path, StageClock* clock = nullptr)
{
    SheetReadSettings settings;
    settings.applicationDir = testing::installedDir();
    SheetReadHooks hooks;
    Read read;
    hooks.warn = [&read](const ReadWarning& warning) { read.warnings.append(warning.text); };
    hooks.clock = clock;
    read.reading = readSheetFile(path, settings, hooks);
    return read;
}
} // namespace

class PhotoLocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void photosReadAsScansDo_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("fill");
        QTest::addColumn<int>("desk");
        QTest::addColumn<double>("curl");
        QTest::addColumn<bool>("alongLength");
        QTest::addColumn<bool>("thumb");
        QTest::newRow("upright on a light desk") << 3.0 << 5.0 << 0.6 << int(Desk::LightDesk) << 0.0 << false << false;
        QTest::newRow("at 37 degrees, tilted") << 37.0 << 18.0 << 0.3 << int(Desk::LightDesk) << 0.0 << false << false;
        QTest::newRow("upside down at 200 degrees")
            << 200.0 << 10.0 << 0.35 << int(Desk::WhiteTable) << 0.0 << false << false;
        QTest::newRow("on dark wood, a thumb on it")
            << -80.0 << 12.0 << 0.5 << int(Desk::DarkWood) << 0.0 << false << true;
        QTest::newRow("a small sheet in the frame")
            << 120.0 << 8.0 << 0.18 << int(Desk::Clutter) << 0.0 << false << false;
        QTest::newRow("a page bent a little") << 15.0 << 10.0 << 0.45 << int(Desk::LightDesk) << 3.0 << false << false;
        QTest::newRow("a page bent by 11 mm, tilted")
            << 95.0 << 22.0 << 0.35 << int(Desk::DarkWood) << 11.0 << false << false;
        QTest::newRow("bent by 12 mm, seen from its side")
            << -30.0 << 20.0 << 0.45 << int(Desk::WhiteTable) << 12.0 << false << false;
        QTest::newRow("bent by 10 mm along its length")
            << 170.0 << 18.0 << 0.4 << int(Desk::Clutter) << 10.0 << true << false;
    }

    void photosReadAsScansDo()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(double, fill);
        QFETCH(int, desk);
        QFETCH(double, curl);
        QFETCH(bool, alongLength);
        QFETCH(bool, thumb);
        PhotoOptions options;
        options.width = 1500;
        options.height = 2000;
        options.rollDegrees = roll;
        options.tiltDegrees = tilt;
        options.tiltAzimuth = 70;
        options.fill = fill;
        options.desk = Desk(desk);
        options.curlMm = curl;
        options.curlAlongLength = alongLength;
        options.thumb = thumb;
        options.lightGradient = 0.2;
        options.noise = 2;
        options.seed = 5;
        const QString path = dir.filePath(QString("%1.jpg").arg(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(cv::imwrite(path.toStdString(), simulatePhoto(filledPage(), sheetDpi, options),
                            {cv::IMWRITE_JPEG_QUALITY, 90}));
        const Read read = readPhoto(path);
        QVERIFY2(read.reading.read, qPrintable(read.warnings.join(" | ")));
        QCOMPARE(read.reading.version, truth().version);
        QCOMPARE(read.reading.code, truth().code);
        QStringList answers;
        for (const CorrectAnswer& answer : read.reading.answers)
            answers.append(answer.answer);
        QCOMPARE(answers, readerAnswers(truth()));

        // The corners the photo's path finds are those the camera put there, within a few
        // pixels of the photo.
        cv::Mat photo = cv::imread(path.toStdString());
        const PhotoLocation location = locatePhotoSheet(photo);
        QVERIFY(location.found);
        QVERIFY(location.markerScore > 0.6);
        // Every ring lies where the camera put it, within a pixel or two of the frame,
        // however bent the page: by the corners alone a page raised 11 mm is 15 px off.
        double worst = 0;
        for (int q = 1; q <= SheetLayout::questionCount; ++q)
            for (int k = 0; k < SheetLayout::optionCount; ++k) {
                const cv::Point2f ring(SheetLayout::answerBubbleCentre(q, k));
                const cv::Point2f found = photoPointOfFrame(location, ring);
                const cv::Point2f truth =
                    photoPointOfPage(options, cv::Point2d(ring.x, ring.y) * (25.4 / SheetLayout::frameDpi));
                const double scale = cv::norm(photoPointOfFrame(location, ring + cv::Point2f(1, 0)) - found);
                worst = std::max(worst, cv::norm(found - truth) / scale);
            }
        QVERIFY2(worst < 2, qPrintable(QString("a ring %1 px off").arg(worst)));
    }

    // A scan keeps the scan's path: its straightened sheet passes the check, and the
    // photo's path is never asked.
    void scansKeepTheirPath()
    {
        const QString path = dir.filePath("scan.png");
        QVERIFY(cv::imwrite(path.toStdString(), filledPage()));
        StageClock clock;
        const Read read = readPhoto(path, &clock);
        QVERIFY(read.reading.read);
        QCOMPARE(clock.milliseconds(ReadStage::PhotoLocation), 0.0);
        QVERIFY(clock.milliseconds(ReadStage::StraightenedCheck) > 0);
    }

    // A shadow across the page and light falling off: the sheet the readers get has paper
    // as light in the shadow as beside it, and the print as dark as it was.
    void shadowsAreEvenedOut()
    {
        PhotoOptions options;
        options.width = 1500;
        options.height = 2000;
        options.fill = 0.5;
        options.rollDegrees = 8;
        options.tiltDegrees = 6;
        options.desk = Desk::DarkWood;
        options.lightGradient = 0.4;
        options.shadowBand = true;
        options.seed = 3;
        const QString path = dir.filePath("shadow.jpg");
        QVERIFY(cv::imwrite(path.toStdString(), simulatePhoto(filledPage(), sheetDpi, options)));
        SheetReadSettings settings;
        settings.applicationDir = testing::installedDir();
        SheetReadHooks hooks;
        cv::Mat straightened;
        hooks.straightened = [&straightened](const cv::Mat& sheet) { straightened = sheet.clone(); };
        const SheetReading reading = readSheetFile(path, settings, hooks);
        QVERIFY(reading.read);
        QCOMPARE(reading.version, truth().version);
        QCOMPARE(reading.code, truth().code);

        // The paper between the answer rows, in blocks over the grid: its lightest and
        // darkest blocks within a few grey levels; the border's stroke still ink.
        cv::Mat grey;
        cv::cvtColor(straightened, grey, cv::COLOR_BGR2GRAY);
        cv::Mat paper;
        cv::morphologyEx(grey, paper, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {41, 41}));
        double darkest = 255, lightest = 0;
        for (int y = 450; y < 2000; y += 100)
            for (int x = 250; x < 1400; x += 100) {
                const double level = cv::mean(paper(cv::Rect(x, y, 40, 40)))[0];
                darkest = std::min(darkest, level);
                lightest = std::max(lightest, level);
            }
        QVERIFY2(lightest - darkest < 20, qPrintable(QString("paper from %1 to %2").arg(darkest).arg(lightest)));
        QVERIFY(cv::mean(grey(cv::Rect(600, SheetLayout::borderTop + 2, 400, 4)))[0] < 120);
    }

    // A photo too blurred to read is refused with what to do; a photo of a desk and a
    // blank page holds no sheet: neither is graded.
    void blurredPhotosAreRefused()
    {
        PhotoOptions blurred;
        blurred.width = 1500;
        blurred.height = 2000;
        blurred.fill = 0.45;
        blurred.rollDegrees = 20;
        blurred.tiltDegrees = 8;
        blurred.desk = Desk::LightDesk;
        blurred.defocus = 6;
        const QString path = dir.filePath("blurred.jpg");
        QVERIFY(cv::imwrite(path.toStdString(), simulatePhoto(filledPage(), sheetDpi, blurred)));
        const Read read = readPhoto(path);
        QVERIFY(!read.reading.read);
        QCOMPARE(read.warnings, QStringList({"Photo blurred, retake. " + path}));
    }

    void photosWithoutASheetAreNotRead()
    {
        PhotoOptions options;
        options.width = 1500;
        options.height = 2000;
        options.fill = 0.4;
        options.desk = Desk::Clutter;
        const QString path = dir.filePath("blank.jpg");
        QVERIFY(cv::imwrite(path.toStdString(),
                            simulatePhoto(cv::Mat(2338, 1653, CV_8UC3, cv::Scalar::all(255)), sheetDpi, options)));
        const Read read = readPhoto(path);
        QVERIFY(!read.reading.read);
        QCOMPARE(read.warnings, QStringList({"Sheet not found in the photo. " + path}));
    }
};

QTEST_GUILESS_MAIN(PhotoLocationTest)
#include "test_photo_location.moc"
