/*
 * Pins down how the simulated student writes digits, by comparing pixels between runs with fixed
 * seeds. One test reduces the drawn code row to a single number and compares it with stored ones;
 * another draws single digits straight from the generator and measures where their ink lies. The
 * last fills whole sheets that differ in one option and uses masks to show where they may differ.
 * The tests share no state, so each can run alone.
 */
#include "simulation/HandwrittenDigits.h"
#include "simulation/RandomTruth.h"
#include "simulation/SheetTruth.h"
#include "simulation/StudentFill.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>

#include <opencv2/core.hpp>

#include <cmath>

using namespace markvell;

namespace {

// The code row of a white page filled by the student of seed, at dpi.
cv::Mat codeArea(quint32 seed, Instrument instrument, double dpi, CodeWriting writing)
{
    const double scale = dpi / SheetLayout::frameDpi;
    cv::Mat page(cv::Size(int(SheetLayout::frameWidth * scale), int(SheetLayout::frameHeight * scale)), CV_8UC3,
                 cv::Scalar::all(255));
    FillOptions options;
    options.seed = seed;
    options.instrument = instrument;
    options.codeWriting = writing;
    fillSheet(page, dpi, randomTruth(seed), options);
    // The crop starts 40 frame units left of and above the boxes. The height adds 80 to leave 40
    // below as well, while the width adds only the 40 already used on the left.
    const cv::Rect area(int((SheetLayout::codeBoxLeft - 40) * scale), int((SheetLayout::codeBoxTop - 40) * scale),
                        int((SheetLayout::codeBoxPitch * SheetLayout::codeDigits + 40) * scale),
                        int((SheetLayout::codeBoxBottom - SheetLayout::codeBoxTop + 80) * scale));
    // The copy lets the full page be freed; a bare crop would keep all its pixels in memory.
    return page(area).clone();
}

// Folds each byte in by xor, then multiplies, wrapping modulo 2^64, so the order of bytes counts.
// The stored checksums depend on both constants: changing either one invalidates them all.
quint64 fnv(const cv::Mat& image)
{
    quint64 value = 1469598103934665603ull;
    for (int y = 0; y < image.rows; ++y) {
        // Going row by row through ptr skips any padding between rows, which would otherwise leak
        // into the sum.
        const uchar* row = image.ptr(y);
        for (size_t i = 0; i < image.cols * image.elemSize(); ++i) {
            value ^= row[i];
            value *= 1099511628211ull;
        }
    }
    return value;
}

} // namespace

// Qt Test runs a slot once per row of its _data twin. A failed check returns from the slot at
// once, so later seeds in a loop are then not tried.
class HandwrittenDigitsTest : public QObject
{
    Q_OBJECT

private slots:
    // The benchmark's kept digests rest on these pixels: writing along the dots stays
    // exactly as it was before free-form writing came in.
    void alongTheDotsIsUnchanged_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("instrument");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<quint64>("checksum");
        // Literal types must match the columns exactly, hence 1u, 200.0 and ull.
        QTest::newRow("pen 200") << 1u << int(Instrument::Pen) << 200.0 << 17217473303943382894ull;
        QTest::newRow("pencil 150") << 7u << int(Instrument::Pencil) << 150.0 << 7287002099505717948ull;
        QTest::newRow("pen 300") << 4242u << int(Instrument::Pen) << 300.0 << 11774725791377407637ull;
    }

    void alongTheDotsIsUnchanged()
    {
        QFETCH(quint32, seed);
        QFETCH(int, instrument);
        QFETCH(double, dpi);
        QFETCH(quint64, checksum);
        const quint64 sum = fnv(codeArea(seed, Instrument(instrument), dpi, CodeWriting::AlongDots));
        QCOMPARE(sum, checksum);
    }

    // Training images: the same for the same seed, and a digit's ink inside the image,
    // mostly inside the box, and never further past it than the gap allows.
    void freeDigitImageStaysInItsBox_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<double>("scale");
        for (int digit = 0; digit <= 9; ++digit)
            QTest::addRow("%d", digit) << digit << (digit % 2 ? 1.0 : 0.5);
    }

    void freeDigitImageStaysInItsBox()
    {
        QFETCH(int, digit);
        QFETCH(double, scale);
        const cv::Rect box = freeDigitImageBox(scale);
        // Rounded up to whole pixels: 15 at scale 1, and 7.5 becomes 8 at scale 0.5.
        const int reach = int(std::ceil(15 * scale));
        const cv::Rect allowed(box.x - reach, box.y - reach, box.width + 2 * reach, box.height + 2 * reach);
        // Big hands grow past the box's edges, so the box holds most of the ink over
        // many students, not of each.
        int allInk = 0, boxInk = 0;
        for (quint32 seed = 1; seed <= 40; ++seed) {
            const cv::Mat1b image = freeDigitImage(digit, seed, scale);
            QCOMPARE(image.size(), cv::Size(int(std::lround(100 * scale)), int(std::lround(130 * scale))));
            QCOMPARE(cv::norm(image, freeDigitImage(digit, seed, scale), cv::NORM_INF), 0.0);
            const cv::Mat1b ink = image < 200;
            const int all = cv::countNonZero(ink);
            // The floor scales with area: 20 pixels at scale 1, 5 at scale 0.5. It also keeps the
            // total above zero, so the share tested after the loop means something.
            QVERIFY2(all > 20 * scale * scale, qPrintable(QString("seed %1: %2 px of ink").arg(seed).arg(all)));
            QVERIFY2(cv::countNonZero(ink(allowed)) == all, qPrintable(QString("seed %1: ink past the gap").arg(seed)));
            allInk += all;
            boxInk += cv::countNonZero(ink(box));
        }
        QVERIFY2(boxInk >= 0.75 * allInk, qPrintable(QString("%1 of %2 in the box").arg(boxInk).arg(allInk)));
        // Without this, a generator that ignored its seed would pass the checks above.
        QVERIFY(cv::norm(freeDigitImage(digit, 1, scale), freeDigitImage(digit, 2, scale), cv::NORM_INF) > 0);
    }

    // A free-hand student is another student's writing only in the code: the rest of the
    // sheet is drawn as before.
    void freeFormChangesOnlyTheCode()
    {
        const quint32 seed = 11;
        const double dpi = 100;
        const auto page = [&](CodeWriting writing, QVector<int> crossed) {
            // A fresh white sheet for each call, as fillSheet draws into the one it is given.
            cv::Mat sheet(cv::Size(SheetLayout::frameWidth / 2, SheetLayout::frameHeight / 2), CV_8UC3,
                          cv::Scalar::all(255));
            FillOptions options;
            options.seed = seed;
            options.codeWriting = writing;
            options.crossedOutBoxes = crossed;
            fillSheet(sheet, dpi, randomTruth(seed), options);
            return sheet;
        };
        const cv::Mat dots = page(CodeWriting::AlongDots, {});
        const cv::Mat free = page(CodeWriting::FreeForm, {});
        const cv::Mat crossed = page(CodeWriting::FreeForm, {3});
        // The halves here and in the sheet's size stand for dpi 100 and must change along with it.
        const cv::Rect code(int((SheetLayout::codeBoxLeft - 20) / 2), int((SheetLayout::codeBoxTop - 20) / 2),
                            int((SheetLayout::codeBoxPitch * 8 + 10) / 2),
                            int((SheetLayout::codeBoxBottom - SheetLayout::codeBoxTop + 40) / 2));
        // norm counts only pixels where the mask is nonzero, so zeroing the code area leaves it
        // out.
        cv::Mat outside = cv::Mat::ones(dots.size(), CV_8U);
        outside(code).setTo(0);
        cv::Mat difference;
        cv::absdiff(dots, free, difference);
        // The two writings must really differ here, or the next check would pass on identical
        // sheets.
        QVERIFY(cv::norm(difference(code), cv::NORM_INF) > 0);
        QCOMPARE(cv::norm(dots, free, cv::NORM_INF, outside), 0.0);
        // Only box 3 is written again.
        const cv::Rect box3(int((SheetLayout::codeBox(3).x - 16) / 2), code.y,
                            int((SheetLayout::codeBoxWidth + 32) / 2), code.height);
        cv::Mat notBox3 = cv::Mat::ones(dots.size(), CV_8U);
        notBox3(box3).setTo(0);
        // Compared with the free-form sheet, not the dotted one, so that crossing out is the only
        // difference.
        QCOMPARE(cv::norm(free, crossed, cv::NORM_INF, notBox3), 0.0);
        QVERIFY(cv::norm(free(box3), crossed(box3), cv::NORM_INF) > 0);
    }
};

QTEST_GUILESS_MAIN(HandwrittenDigitsTest)
#include "test_handwritten_digits.moc"
