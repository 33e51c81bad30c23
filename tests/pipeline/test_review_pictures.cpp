// The review's picture of the code fades the guide print and keeps the student's ink: on
// a rendered sheet filled by a simulated student, in pen (blue or black) or pencil,
// clean, degraded as a scanner would, or scanned in grey.

#include "pipeline/ReviewItems.h"
#include "pipeline/ReviewPictures.h"
#include "simulation/RandomTruth.h"
#include "simulation/StudentFill.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace markvell;

namespace {

// Blurred, noisy and stored as a JPEG, without moving a pixel, so that the clean
// rendering still tells where the print and the ink are.
cv::Mat scannerLike(const cv::Mat& page, quint32 seed)
{
    cv::Mat degraded;
    cv::GaussianBlur(page, degraded, cv::Size(), 0.7);
    cv::Mat noise(degraded.size(), CV_16SC3);
    cv::theRNG().state = seed;
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(3));
    cv::Mat noisy;
    degraded.convertTo(noisy, CV_16SC3);
    noisy += noise;
    noisy.convertTo(degraded, CV_8UC3);
    std::vector<uchar> bytes;
    cv::imencode(".jpg", degraded, bytes, {cv::IMWRITE_JPEG_QUALITY, 75});
    return cv::imdecode(bytes, cv::IMREAD_COLOR);
}

// Mean darkness under white over the pixels of mask.
double darkness(const cv::Mat& picture, const cv::Mat& mask)
{
    cv::Mat grey;
    if (picture.channels() == 3)
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    else
        grey = picture;
    return 255.0 - cv::mean(grey, mask)[0];
}

} // namespace

class ReviewPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void guideFadesInkStays_data()
    {
        QTest::addColumn<int>("instrument"); // Instrument
        QTest::addColumn<bool>("lightPencil");
        QTest::addColumn<bool>("degraded");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<int>("seed");
        QTest::newRow("pen, clean") << int(Instrument::Pen) << false << false << false << 3;
        QTest::newRow("pen, scanned") << int(Instrument::Pen) << false << true << false << 4;
        QTest::newRow("pen, scanned in grey") << int(Instrument::Pen) << false << true << true << 5;
        QTest::newRow("pencil, scanned") << int(Instrument::Pencil) << false << true << false << 6;
        QTest::newRow("light pencil, scanned") << int(Instrument::Pencil) << true << true << false << 7;
    }

    void guideFadesInkStays()
    {
        QFETCH(int, instrument);
        QFETCH(bool, lightPencil);
        QFETCH(bool, degraded);
        QFETCH(bool, grey);
        QFETCH(int, seed);
        const double dpi = SheetLayout::frameDpi; // page pixels are frame pixels
        const cv::Mat& blank = testing::blankSheet(dpi);
        cv::Mat filled = blank.clone();
        SheetTruth truth = randomTruth(quint32(seed));
        truth.code = QStringLiteral("10472589"); // digits that leave guide dots free
        FillOptions student;
        student.seed = quint32(seed);
        student.instrument = Instrument(instrument);
        student.lightPencil = lightPencil;
        fillSheet(filled, dpi, truth, student);

        const cv::Rect area = reviewArea({0, ReviewItem::Kind::Code, 0, QString(), QString(), {}});
        cv::Mat scanned = degraded ? scannerLike(filled, quint32(seed)) : filled.clone();
        if (grey)
            cv::cvtColor(scanned, scanned, cv::COLOR_BGR2GRAY);
        const cv::Mat picture = scanned(area).clone();
        const cv::Mat faded = fadeGuidePrint(picture);
        if (qEnvironmentVariableIsSet("DUMP")) {
            cv::Mat both;
            cv::vconcat(picture, faded, both);
            cv::imwrite(QStringLiteral("/tmp/faded-%1.png").arg(seed).toStdString(), both);
        }
        QCOMPARE(faded.size(), picture.size());
        QCOMPARE(faded.type(), picture.type());

        // Where the student drew, from the clean rendering: any change; the strokes'
        // middles, well under the paper in the blue channel.
        cv::Mat change, changed, blueBlank, blueFilled, strokes;
        cv::absdiff(filled(area), blank(area), change);
        cv::cvtColor(change, change, cv::COLOR_BGR2GRAY);
        cv::threshold(change, changed, 3, 255, cv::THRESH_BINARY);
        cv::extractChannel(blank(area), blueBlank, 0);
        cv::extractChannel(filled(area), blueFilled, 0);
        cv::subtract(blueBlank, blueFilled, strokes);
        cv::threshold(strokes, strokes, 60, 255, cv::THRESH_BINARY);
        QVERIFY2(cv::countNonZero(strokes) > 1000, qPrintable(QString::number(cv::countNonZero(strokes))));

        // The guide dots' print, away from the ink.
        cv::Mat nearInk, dots(area.size(), CV_8U, cv::Scalar(0)), guide, redBlank;
        cv::dilate(changed, nearInk, cv::Mat(), cv::Point(-1, -1), 3);
        for (int box = 0; box < SheetLayout::codeDigits; ++box)
            for (int column = 0; column < 2; ++column)
                for (int row = 0; row < 3; ++row)
                    cv::circle(dots, SheetLayout::codeDot(box, column, row) - area.tl(), 6, cv::Scalar(255),
                               cv::FILLED);
        cv::extractChannel(blank(area), redBlank, 2);
        cv::threshold(redBlank, guide, 240, 255, cv::THRESH_BINARY_INV);
        guide &= dots & ~nearInk;
        QVERIFY2(cv::countNonZero(guide) > 50, qPrintable(QString::number(cv::countNonZero(guide))));

        const double before = darkness(picture, guide), after = darkness(faded, guide);
        QVERIFY2(after < 0.35 * before,
                 qPrintable(QStringLiteral("dots %1 under white, faded %2").arg(before).arg(after)));
        // Every stroke's middle exactly as scanned.
        cv::Mat difference;
        cv::absdiff(faded, picture, difference);
        if (difference.channels() == 3)
            cv::cvtColor(difference, difference, cv::COLOR_BGR2GRAY);
        difference &= strokes;
        QCOMPARE(cv::countNonZero(difference), 0);
    }
};

QTEST_GUILESS_MAIN(ReviewPicturesTest)
#include "test_review_pictures.moc"
