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

// The photo at path, or with page, that sheet of it.
Read readPhoto(const QString& path, StageClock* clock = nullptr, int page = 0)
{
    SheetReadSettings settings;
    settings.applicationDir = testing::installedDir();
    SheetReadHooks hooks;
    Read read;
    hooks.warn = [&read](const ReadWarning& warning) { read.warnings.append(warning.text); };
    hooks.clock = clock;
    read.reading = readScanItem({path, page}, loadImageOrTiffPage, settings, hooks);
    return read;
}

// A 3 MP photo, upright frame, of a page over fill of it, turned by roll and seen at tilt.
PhotoOptions smallPhoto(double fill, double roll, double tilt, Desk desk)
{
    PhotoOptions options;
    options.width = 1500;
    options.height = 2000;
    options.fill = fill;
    options.rollDegrees = roll;
    options.tiltDegrees = tilt;
    options.desk = desk;
    return options;
}

QStringList answersOf(const SheetReading& reading)
{
    QStringList answers;
    for (const CorrectAnswer& answer : reading.answers)
        answers.append(answer.answer);
    return answers;
}
} // namespace

class PhotoLocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The filled page photographed as options say, a JPEG named after the test's row; empty
    // when it could not be written.
    QString photoOf(const PhotoOptions& options)
    {
        const QString path = dir.filePath(QString("%1.jpg").arg(QTest::currentDataTag()).replace(' ', '-'));
        return cv::imwrite(path.toStdString(), simulatePhoto(filledPage(), sheetDpi, options),
                           {cv::IMWRITE_JPEG_QUALITY, 90})
            ? path
            : QString();
    }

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
        PhotoOptions options = smallPhoto(fill, roll, tilt, Desk(desk));
        options.tiltAzimuth = 70;
        options.curlMm = curl;
        options.curlAlongLength = alongLength;
        options.thumb = thumb;
        options.lightGradient = 0.2;
        options.noise = 2;
        options.seed = 5;
        const QString path = photoOf(options);
        QVERIFY(!path.isEmpty());
        const Read read = readPhoto(path);
        QVERIFY2(read.reading.read, qPrintable(read.warnings.join(" | ")));
        QCOMPARE(read.reading.version, truth().version);
        QCOMPARE(read.reading.code, truth().code);
        QCOMPARE(answersOf(read.reading), readerAnswers(truth()));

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

    // A scan with a row its student blacked out or taped over keeps the scan's path and
    // is read: the other rows are all in place.
    void scansWithARowCoveredStillRead_data()
    {
        QTest::addColumn<int>("grey");
        QTest::newRow("blacked out") << 20;
        QTest::newRow("taped over") << 250;
    }

    void scansWithARowCoveredStillRead()
    {
        QFETCH(int, grey);
        cv::Mat page = filledPage().clone();
        // Question 5's row, ring to ring, in the page's pixels.
        const double scale = sheetDpi / SheetLayout::frameDpi;
        const cv::Point first = SheetLayout::answerBubbleCentre(5, 0), last = SheetLayout::answerBubbleCentre(5, 4);
        const int r = int(SheetLayout::bubbleOuter) + 4;
        cv::rectangle(page, cv::Point(first.x - r, first.y - r) * scale, cv::Point(last.x + r, last.y + r) * scale,
                      cv::Scalar::all(grey), cv::FILLED);
        const QString path = dir.filePath(QString("covered %1.png").arg(grey));
        QVERIFY(cv::imwrite(path.toStdString(), page));
        StageClock clock;
        const Read read = readPhoto(path, &clock);
        QVERIFY2(read.reading.read, qPrintable(read.warnings.join(" | ")));
        QCOMPARE(clock.milliseconds(ReadStage::PhotoLocation), 0.0);
        QStringList expected = readerAnswers(truth()), answers = answersOf(read.reading);
        expected.removeAt(4);
        answers.removeAt(4);
        QCOMPARE(answers, expected);
    }

    // A shadow across the page and light falling off: the sheet the readers get has paper
    // as light in the shadow as beside it, and the print as dark as it was.
    void shadowsAreEvenedOut()
    {
        PhotoOptions options = smallPhoto(0.5, 8, 6, Desk::DarkWood);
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

    // Photos at the edges of what can be read: too blurred ones are refused as blurred
    // (not as holding no sheet), a dark and noisy photo is not taken for a blurred one.
    void blurIsToldFromNoise_data()
    {
        QTest::addColumn<double>("defocus");
        QTest::addColumn<double>("shake");
        QTest::addColumn<double>("exposure");
        QTest::addColumn<double>("noise");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<bool>("blurred");
        QTest::newRow("out of focus") << 6.0 << 0.0 << 1.0 << 2.0 << false << true;
        QTest::newRow("shaken by 24 px") << 0.0 << 24.0 << 1.0 << 2.0 << false << true;
        QTest::newRow("shaken by 12 px and out of focus") << 3.0 << 12.0 << 0.9 << 3.0 << false << true;
        QTest::newRow("dark, noisy, a shadow across, a slight shake") << 0.0 << 2.0 << 0.55 << 10.0 << true << false;
    }

    void blurIsToldFromNoise()
    {
        QFETCH(double, defocus);
        QFETCH(double, shake);
        QFETCH(double, exposure);
        QFETCH(double, noise);
        QFETCH(bool, shadow);
        QFETCH(bool, blurred);
        PhotoOptions options = smallPhoto(0.6, 20, 8, Desk::LightDesk);
        options.defocus = defocus;
        options.motionBlur = shake;
        options.exposure = exposure;
        options.noise = noise;
        options.shadowBand = shadow;
        const QString path = photoOf(options);
        QVERIFY(!path.isEmpty());
        const Read read = readPhoto(path);
        if (blurred) {
            QVERIFY(!read.reading.read);
            QCOMPARE(read.warnings, QStringList({"Photo blurred, retake. " + path}));
        } else {
            QVERIFY2(read.reading.read, qPrintable(read.warnings.join(" | ")));
            QCOMPARE(read.reading.version, truth().version);
        }
    }

    // A sheet with a side or a corner outside the photo is read right, or refused with
    // the side named; never graded from rings its registration misplaces.
    void cutSheetsAreReadRightOrRefusedBySide_data()
    {
        QTest::addColumn<double>("leftMm"); // how far the border lies outside each side of the photo
        QTest::addColumn<double>("topMm");
        QTest::addColumn<double>("rightMm");
        QTest::addColumn<double>("bottomMm");
        QTest::addColumn<QStringList>("words"); // one of them names the side in a refusal
        QTest::newRow("left side cut by 10 mm") << 10.0 << 0.0 << 0.0 << 0.0 << QStringList{"left"};
        QTest::newRow("right side cut by 6 mm") << 0.0 << 0.0 << 6.0 << 0.0 << QStringList{"right"};
        QTest::newRow("top cut by 8 mm") << 0.0 << 8.0 << 0.0 << 0.0 << QStringList{"top", "upper"};
        QTest::newRow("bottom cut by 15 mm") << 0.0 << 0.0 << 0.0 << 15.0 << QStringList{"bottom", "lower"};
        QTest::newRow("lower right corner cut by 12 mm")
            << 0.0 << 0.0 << 12.0 << 12.0 << QStringList{"lower right", "right", "bottom"};
    }

    void cutSheetsAreReadRightOrRefusedBySide()
    {
        QFETCH(double, leftMm);
        QFETCH(double, topMm);
        QFETCH(double, rightMm);
        QFETCH(double, bottomMm);
        QFETCH(QStringList, words);
        PhotoOptions options = smallPhoto(0.85, 2, 6, Desk::DarkWood);
        options.noise = 2;
        // The page moved and enlarged until the border's points named lie that far out.
        using namespace SheetLayout;
        const double mm = 25.4 / frameDpi;
        const double middleX = (borderLeft + borderRight) / 2.0 * mm, middleY = (borderTop + borderBottom) / 2.0 * mm;
        const auto outside = [&](cv::Point2d page, int axis, int direction) {
            const cv::Point2f at = photoPointOfPage(options, page);
            const double v = axis == 0 ? at.x : at.y, size = axis == 0 ? options.width : options.height;
            return direction < 0 ? v < 0 : v > size - 1;
        };
        const auto push = [&](double& offset, int axis, int direction, cv::Point2d page) {
            for (int k = 0; k < 400 && !outside(page, axis, direction); ++k)
                offset += direction * 0.002;
        };
        if (leftMm > 0)
            push(options.offsetX, 0, -1, {borderLeft * mm + leftMm, middleY});
        if (rightMm > 0)
            push(options.offsetX, 0, 1, {borderRight * mm - rightMm, middleY});
        if (topMm > 0)
            push(options.offsetY, 1, -1, {middleX, borderTop * mm + topMm});
        if (bottomMm > 0)
            push(options.offsetY, 1, 1, {middleX, borderBottom * mm - bottomMm});
        const QString path = photoOf(options);
        QVERIFY(!path.isEmpty());
        const Read read = readPhoto(path);
        if (read.reading.read) {
            QCOMPARE(read.reading.version, truth().version);
            QCOMPARE(read.reading.code, truth().code);
            QCOMPARE(answersOf(read.reading), readerAnswers(truth()));
        } else {
            QCOMPARE(read.warnings.size(), 1);
            const QString warning = read.warnings.first();
            QVERIFY2(std::any_of(words.begin(), words.end(), [&](const QString& w) { return warning.contains(w); }),
                     qPrintable(warning));
        }
    }

    // Two sheets side by side in one photo are both read, from the left, each as a page of
    // the photo; there is no third.
    void twoSheetsInAPhotoAreBothRead_data()
    {
        QTest::addColumn<bool>("flat");
        QTest::newRow("tilted and turned") << false;
        // Straight from above, each sheet as flat as a scan: the scan's path would
        // straighten one of them and read it, were the other not seen beside it.
        QTest::newRow("flat, straight from above") << true;
    }

    void twoSheetsInAPhotoAreBothRead()
    {
        QFETCH(bool, flat);
        const SheetTruth other = randomTruth(truthSeed + 1);
        const cv::Mat otherPage = testing::filledSheet(other, sheetDpi, truthSeed + 1);
        cv::Mat photo = testing::twoSheetPhoto(filledPage(), otherPage, sheetDpi);
        if (flat) {
            PhotoOptions camera;
            camera.width = 3000;
            camera.height = 2250;
            camera.desk = Desk::LightDesk;
            std::vector<PhotoOptions> pages(2, camera);
            pages[0].fill = pages[1].fill = 0.45;
            pages[0].offsetX = -0.24;
            pages[1].offsetX = 0.24;
            pages[1].seed = 9;
            photo = simulatePhotoOfPages({filledPage(), otherPage}, sheetDpi, pages);
        }
        const QString path = dir.filePath(flat ? "two flat sheets.jpg" : "two sheets.jpg");
        QVERIFY(cv::imwrite(path.toStdString(), photo, {cv::IMWRITE_JPEG_QUALITY, 90}));
        QCOMPARE(readPhoto(path).reading.sheetsInPicture, 2);
        const SheetTruth* truths[2] = {&truth(), &other};
        for (int page = 1; page <= 2; ++page) {
            const Read read = readPhoto(path, nullptr, page);
            QVERIFY2(read.reading.read, qPrintable(read.warnings.join(" | ")));
            QCOMPARE(read.reading.code, truths[page - 1]->code);
            QCOMPARE(read.reading.version, truths[page - 1]->version);
            QCOMPARE(answersOf(read.reading), readerAnswers(*truths[page - 1]));
        }
        const Read third = readPhoto(path, nullptr, 3);
        QVERIFY(!third.reading.read);
        QCOMPARE(third.warnings, QStringList({"Sheet 3 not found in the photo. " + path + " p3"}));
    }

    void photosWithoutASheetAreNotRead()
    {
        PhotoOptions options = smallPhoto(0.4, 0, 0, Desk::Clutter);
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
