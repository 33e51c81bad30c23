#include "simulation/PhoneCamera.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace markvell;

Q_DECLARE_METATYPE(std::vector<PageSide>)

// The hard cases of the phone's camera: the flash's glare, a page cut by the frame, heavy
// blur and two pages in one photo. Frames are 3 MP or smaller: the tests run under
// AddressSanitizer.

namespace {

constexpr double sheetDpi = 100;

cv::Mat grey(const cv::Mat& photo)
{
    cv::Mat g;
    cv::cvtColor(photo, g, cv::COLOR_BGR2GRAY);
    return g;
}

// The printed border's outer corners on the page, millimetres: top left, top right,
// bottom right, bottom left.
std::array<cv::Point2d, 4> borderCornersMm()
{
    using namespace SheetLayout;
    const double mm = 25.4 / frameDpi;
    return {cv::Point2d(borderLeft * mm, borderTop * mm), cv::Point2d(borderRight * mm, borderTop * mm),
            cv::Point2d(borderRight * mm, borderBottom * mm), cv::Point2d(borderLeft * mm, borderBottom * mm)};
}

bool inFrame(const PhotoOptions& options, cv::Point2d pageMm)
{
    const cv::Point2f p = photoPointOfPage(options, pageMm);
    return p.x >= 0 && p.x <= options.width && p.y >= 0 && p.y <= options.height;
}

PhotoOptions smallLevelPhoto()
{
    PhotoOptions options;
    options.width = 600;
    options.height = 800;
    options.fill = 0.7;
    return options;
}

} // namespace

class TestPhoneCamera : public QObject
{
    Q_OBJECT

private slots:
    // The settings of realistic photos are those the corpora were made with: a change that
    // draws one more number before them makes every photo anew.
    void realisticSettingsStayPut()
    {
        const PhotoOptions o = realisticPhotoOptions(24);
        QCOMPARE(QSize(o.width, o.height), QSize(3000, 4000));
        QVERIFY(std::abs(o.rollDegrees - 265.521076797) < 1e-6);
        QVERIFY(std::abs(o.tiltDegrees - 9.026408849) < 1e-6);
        QVERIFY(std::abs(o.fill - 0.357884072) < 1e-6);
        QVERIFY(std::abs(o.defocus - 1.507709844) < 1e-6);
        QCOMPARE(o.jpegQuality, 94);
        QCOMPARE(o.seed, 3619710598u);
        QCOMPARE(o.glare, 0.0);
    }

    // A page of simulatePhotoOfPages is the photo of simulatePhoto, and a second page out
    // of sight changes no pixel of it: the pages draw nothing from the room's random
    // numbers.
    void onePageIsThePhoto_data()
    {
        QTest::addColumn<bool>("everything");
        QTest::newRow("plain") << false;
        QTest::newRow("thumb, shadow, shake, noise, JPEG") << true;
    }

    void onePageIsThePhoto()
    {
        QFETCH(bool, everything);
        PhotoOptions options = smallLevelPhoto();
        options.rollDegrees = 12;
        options.tiltDegrees = 14;
        if (everything) {
            options.desk = Desk::Clutter;
            options.thumb = true;
            options.shadowBand = true;
            options.lightGradient = 0.3;
            options.warmCast = 0.5;
            options.defocus = 1;
            options.motionBlur = 4;
            options.noise = 3;
            options.jpegQuality = 90;
            options.curlMm = 6;
        }
        const cv::Mat& sheet = testing::blankSheet(sheetDpi);
        const cv::Mat alone = simulatePhoto(sheet, sheetDpi, options);
        PhotoOptions away = options;
        away.offsetX = 3; // far off the frame
        away.thumb = false;
        const cv::Mat both = simulatePhotoOfPages({sheet, sheet}, sheetDpi, {options, away});
        QCOMPARE(cv::norm(alone, simulatePhotoOfPages({sheet}, sheetDpi, {options}), cv::NORM_INF), 0.0);
        QCOMPARE(cv::norm(alone, both, cv::NORM_INF), 0.0);
    }

    // The glare is a spot on the page of the stated size, white at full strength, and
    // nothing else of the photo changes.
    void glareIsASpotOnThePage_data()
    {
        QTest::addColumn<double>("glare");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("full, seed 3") << 1.0 << 3u;
        QTest::newRow("full, seed 8") << 1.0 << 8u;
        QTest::newRow("half") << 0.5 << 5u;
    }

    void glareIsASpotOnThePage()
    {
        QFETCH(double, glare);
        QFETCH(quint32, seed);
        PhotoOptions options = smallLevelPhoto();
        options.seed = seed;
        options.exposure = 0.8;
        options.noise = 2;
        const cv::Mat& sheet = testing::blankSheet(sheetDpi);
        const cv::Mat plain = grey(simulatePhoto(sheet, sheetDpi, options));
        options.glare = glare;
        const cv::Mat glared = grey(simulatePhoto(sheet, sheetDpi, options));
        cv::Mat added;
        cv::subtract(glared, plain, added, cv::noArray(), CV_32F);
        double low = 0, high = 0;
        cv::Point brightest;
        cv::minMaxLoc(added, &low, &high, nullptr, &brightest);
        QVERIFY2(low >= 0, "glare only adds light");
        // The spot lies on the page.
        const std::array<cv::Point2f, 4> corners = photoPageCorners(options);
        QVERIFY(cv::pointPolygonTest(std::vector<cv::Point2f>(corners.begin(), corners.end()), brightest, false) > 0);
        // Its width, where it adds half its most: 10 to 25 % of the page's, with the soft
        // edge's slack and the spread of the white where it saturates.
        const cv::Mat core = added > high / 2;
        const cv::Rect box = cv::boundingRect(core);
        const double pageWidth = cv::norm(corners[1] - corners[0]);
        QVERIFY2(box.width > 0.08 * pageWidth && box.width < 0.35 * pageWidth,
                 qPrintable(QString("%1 of %2").arg(box.width).arg(pageWidth)));
        if (glare >= 1) {
            double coreLow = 0;
            cv::minMaxLoc(glared, &coreLow, nullptr, nullptr, nullptr, added > high * 0.95);
            QVERIFY2(coreLow >= 250, qPrintable(QString::number(coreLow)));
        }
        // Beyond the spot's reach the photo is the same, noise and all.
        QVERIFY(cv::countNonZero(added > 1) < 0.25 * added.total());
    }

    // Which sides a page cut by the frame loses, for pages placed by hand (some 2 px a
    // millimetre: an offset of 0.22 takes the top border 10 mm out): the side cut off,
    // not its neighbours whose ends go with it; a stretch too long for that is a cut.
    void cutSidesOfPlacedPages_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("offsetX");
        QTest::addColumn<double>("offsetY");
        QTest::addColumn<std::vector<PageSide>>("sides");
        QTest::newRow("whole") << 0.0 << 0.0 << 0.0 << std::vector<PageSide>{};
        QTest::newRow("top off") << 0.0 << 0.0 << -0.22 << std::vector<PageSide>{PageSide::Top};
        QTest::newRow("upside down, top off") << 180.0 << 0.0 << 0.22 << std::vector<PageSide>{PageSide::Top};
        QTest::newRow("quarter turn, right off") << 90.0 << 0.0 << -0.33 << std::vector<PageSide>{PageSide::Right};
        QTest::newRow("a frame's corner over the border's")
            << 0.0 << -0.27 << -0.22 << std::vector<PageSide>{PageSide::Top, PageSide::Left};
        QTest::newRow("turned, the lower right corner off")
            << 30.0 << 0.15 << 0.15 << std::vector<PageSide>{PageSide::Right, PageSide::Bottom};
        QTest::newRow("turned, three sides off")
            << 30.0 << 0.15 << 0.3 << std::vector<PageSide>{PageSide::Right, PageSide::Bottom, PageSide::Left};
    }

    void cutSidesOfPlacedPages()
    {
        QFETCH(double, roll);
        QFETCH(double, offsetX);
        QFETCH(double, offsetY);
        QFETCH(std::vector<PageSide>, sides);
        PhotoOptions options = smallLevelPhoto();
        options.rollDegrees = roll;
        options.offsetX = offsetX;
        options.offsetY = offsetY;
        options.fill = 0.5;
        QCOMPARE(cutName(cutSidesOf(options)), cutName(sides));
    }

    // The cut photos go round the sides and corners; each loses what it says, by 4 to 20 mm,
    // and keeps the rest of the border in the frame.
    void cutPhotosCutWhatTheySay_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("cut");
        const char* const names[8] = {"top",    "upper right corner", "right", "lower right corner",
                                      "bottom", "lower left corner",  "left",  "upper left corner"};
        for (quint32 seed = 8; seed < 40; ++seed)
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed << QString(names[seed % 8]);
    }

    void cutPhotosCutWhatTheySay()
    {
        QFETCH(quint32, seed);
        QFETCH(QString, cut);
        const PhotoOptions options = cutPhotoOptions(seed);
        const std::vector<PageSide> sides = cutSidesOf(options);
        QCOMPARE(cutName(sides), cut);
        const std::array<cv::Point2d, 4> corners = borderCornersMm();
        const cv::Point2d middle = (corners[0] + corners[2]) / 2;
        // The border's corners that belong to the cut sides only are out; the others in.
        for (int k = 0; k < 4; ++k) {
            const auto cutSide = [&sides](int side) {
                return std::find(sides.begin(), sides.end(), PageSide(side % 4)) != sides.end();
            };
            // Corner k joins side k - 1 (ending there) and side k (starting there).
            const bool gone = sides.size() == 1 ? cutSide(k) || cutSide(k + 3) : cutSide(k) && cutSide(k + 3);
            QVERIFY2(inFrame(options, corners[size_t(k)]) != gone, qPrintable(QString("corner %1").arg(k)));
        }
        // How deep: at the side's middle, or along the corner's diagonal.
        cv::Point2d edge;
        if (sides.size() == 1) {
            const int s = int(sides.front());
            edge = (corners[size_t(s)] + corners[size_t((s + 1) % 4)]) / 2;
        } else {
            const int s = int(sides.front()) == 0 && int(sides.back()) == 3 ? 0 : int(sides.back());
            edge = corners[size_t(s)];
        }
        const cv::Point2d inward = (middle - edge) / cv::norm(middle - edge);
        QVERIFY(!inFrame(options, edge + inward * 3.5));
        QVERIFY(inFrame(options, edge + inward * 20.5));
    }

    // Hard photos are heavily blurred, by shake, defocus or both, and some are dark or
    // glared; the noisy dark ones are sharp.
    void hardPhotosAreHard()
    {
        int shaken = 0, defocused = 0, dark = 0, glared = 0;
        for (quint32 seed = 1; seed <= 40; ++seed) {
            const PhotoOptions o = hardPhotoOptions(seed);
            const double scale = o.width / 3000.0;
            QVERIFY(o.motionBlur >= 8 * scale - 1e-9 || o.defocus >= 3 * scale - 1e-9);
            QVERIFY(o.motionBlur <= 30 * scale && o.defocus <= 10 * scale);
            shaken += o.motionBlur > 0 ? 1 : 0;
            defocused += o.defocus > 0 ? 1 : 0;
            dark += o.exposure <= 0.7 ? 1 : 0;
            glared += o.glare > 0 ? 1 : 0;
            const PhotoOptions sharp = noisyDarkSharpPhotoOptions(seed);
            QVERIFY(sharp.shadowBand && sharp.exposure <= 0.6 && sharp.noise >= 8);
            QVERIFY(sharp.defocus == 0 && sharp.motionBlur <= 2 * scale);
        }
        QVERIFY(shaken > 0 && defocused > 0 && dark > 0 && glared > 0);
    }

    // Two pages in one photo land where each placement's corners say: the printed border
    // dark just inside each page's corners, paper in its margin, and apart.
    void twoPagesLandWhereTheySay_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 7") << 7u;
    }

    void twoPagesLandWhereTheySay()
    {
        QFETCH(quint32, seed);
        std::vector<PhotoOptions> pages = twoSheetPhotoOptions(seed);
        QCOMPARE(int(pages.size()), 2);
        for (PhotoOptions& page : pages) {
            // A quarter of the frame: the placements are shares of it.
            page.width /= 4;
            page.height /= 4;
            page.defocus = page.motionBlur = page.noise = 0;
            page.jpegQuality = 0;
            page.lightGradient = page.warmCast = 0;
            page.exposure = 1;
            page.shadowBand = false;
        }
        QVERIFY(pages[0].width > pages[0].height);
        const cv::Mat& sheet = testing::blankSheet(sheetDpi);
        const cv::Mat photo = grey(simulatePhotoOfPages({sheet, sheet}, sheetDpi, pages));
        const std::array<cv::Point2d, 4> border = borderCornersMm();
        const cv::Point2d middle = (border[0] + border[2]) / 2;
        float leftPageRight = 0, rightPageLeft = float(photo.cols);
        for (size_t k = 0; k < 2; ++k) {
            for (const cv::Point2f& corner : photoPageCorners(pages[k])) {
                QVERIFY(corner.x >= 0 && corner.x < photo.cols && corner.y >= 0 && corner.y < photo.rows);
                if (k == 0)
                    leftPageRight = std::max(leftPageRight, corner.x);
                else
                    rightPageLeft = std::min(rightPageLeft, corner.x);
            }
            // The border's stroke, half a millimetre inside each of its corners, along the
            // diagonal: the darkest pixel near it is print.
            for (const cv::Point2d& corner : border) {
                const cv::Point2d at = corner + (middle - corner) * (0.7 / cv::norm(middle - corner));
                const cv::Point2f p = photoPointOfPage(pages[k], at);
                const cv::Rect near(cv::Point(p) - cv::Point(1, 1), cv::Size(3, 3));
                double darkest = 0;
                cv::minMaxLoc(photo(near), &darkest);
                QVERIFY2(darkest < 120, qPrintable(QString("page %1: %2").arg(k).arg(darkest)));
            }
            // Paper in the margin, outside the border's middle on the left.
            const cv::Point2f margin = photoPointOfPage(pages[k], {12, 150});
            QVERIFY2(photo.at<uchar>(cv::Point(margin)) > 180,
                     qPrintable(QString::number(photo.at<uchar>(cv::Point(margin)))));
        }
        QVERIFY(leftPageRight < rightPageLeft);
    }
};

QTEST_APPLESS_MAIN(TestPhoneCamera)
#include "test_phone_camera.moc"
