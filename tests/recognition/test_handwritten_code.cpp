// The student code as people write it: free-form digits in many hands, read by the
// handwriting classifier beside the templates, on rendered, scanned sheets.

#include "recognition/CodeDigitInk.h"
#include "recognition/DigitClassifier.h"
#include "recognition/DigitShape.h"
#include "recognition/RecognitionTemplates.h"
#include "recognition/StudentCodeReader.h"
#include "simulation/HandMarks.h"
#include "simulation/HandwrittenDigits.h"
#include "simulation/InkPatch.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/SeededRandom.h"
#include "simulation/StudentFill.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace markvell;

namespace {

const DigitTemplates& digitTemplates()
{
    static const DigitTemplates templates = loadDigitTemplates(testing::installedDir(), {});
    return templates;
}

const DigitClassifier& classifier()
{
    static const auto model = DigitClassifier::installed(testing::installedDir());
    return *model;
}

// Hands that differ in everything a hand can: lean, size (to past the frame), width,
// place in the box, a turn.
DigitHand handNumber(int k, int digit, int style)
{
    DigitHand hand;
    const double slants[] = {-10, 0, 8, 15, 25, 4, -5, 20};
    const double heights[] = {0.7, 0.85, 1.0, 1.15, 0.9, 1.22, 0.6, 0.8};
    const double widths[] = {2.0, 3.5, 5.0, 6.0, 2.5, 4.0, 3.0, 5.5};
    hand.slantDegrees = slants[k];
    hand.height = heights[k];
    hand.strokeWidth = widths[k];
    hand.aspect = 0.55 + 0.05 * k;
    hand.offset = cv::Point2d((k % 3 - 1) * 4.0, (k % 2 ? -4.0 : 3.0));
    hand.rotationDegrees = (k % 4 - 1.5) * 2;
    hand.strayOut = 0;
    hand.style.fill(0);
    hand.style[size_t(digit)] = style;
    return hand;
}

// The frame as the reader sees it after a pen-and-scanner round trip: written at the
// frame's resolution, scanned softly at 150 dpi and brought back to the frame.
cv::Mat scannedFrame(cv::Mat page, quint32 seed)
{
    ScanOptions scan;
    scan.dpi = 150;
    scan.paperTone = 240;
    scan.blur = 0.8;
    scan.noise = 3;
    scan.jpegQuality = 80;
    scan.seed = seed;
    cv::Mat scanned = simulateScan(page, SheetLayout::frameDpi, scan);
    cv::resize(scanned, scanned, FrameGeometry::size, 0, 0, cv::INTER_LINEAR);
    return scanned;
}

Ink bluePen()
{
    return {cv::Scalar(135, 50, 25), 0.92, 0.0};
}

// Every box holds digit, each written by another hand in the given style.
cv::Mat codeOfOneDigit(int digit, int style, quint32 seed)
{
    cv::Mat page = testing::blankSheet(SheetLayout::frameDpi).clone();
    for (int box = 0; box < SheetLayout::codeDigits; ++box) {
        SeededRandom random(seed * 31 + quint32(box));
        const cv::Rect2d area(SheetLayout::codeBox(box));
        InkPatch patch =
            makeInkPatch(page.size(), 1.0, cv::Rect2d(area.x - 20, area.y - 20, area.width + 40, area.height + 40));
        drawFreeDigit(patch, area, digit, handNumber(box, digit, style), random);
        applyInk(page, patch, bluePen(), random);
    }
    return scannedFrame(page, seed);
}

} // namespace

class HandwrittenCodeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(DigitClassifier::installed(testing::installedDir()), "the installed digit model"); }

    // Every way the simulated students write each digit, each in eight hands from a
    // left lean to a strong right one, small to past the frame, thin to thick: read
    // right, and by the classifier's word alone where the templates read another digit.
    void freeFormStyles_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("style");
        for (int digit = 0; digit < 10; ++digit)
            for (int style = 0; style < digitStyleCounts[size_t(digit)]; ++style)
                QTest::addRow("%d, style %d", digit, style) << digit << style;
    }

    void freeFormStyles()
    {
        QFETCH(int, digit);
        QFETCH(int, style);
        const cv::Mat frame = codeOfOneDigit(digit, style, quint32(100 + digit * 10 + style));
        const CodeReading reading = readStudentCodeDigits(frame, digitTemplates(), &classifier());
        QCOMPARE(reading.code, QString(8, QChar('0' + digit)));
        QString boxes;
        for (const CodeDigitScores& box : reading.scores)
            boxes += QString(" %1%2/%3")
                         .arg(box.crowded ? "crowded " : "")
                         .arg(box.best, 0, 'f', 2)
                         .arg(box.likelihood[size_t(digit)], 0, 'f', 3);
        QVERIFY2(codeWasRead(reading.scores), qPrintable(boxes));
        for (const CodeDigitScores& box : reading.scores) {
            QVERIFY(box.classified);
            QVERIFY(!box.crowded);
        }
    }

    // Boxes that hold no one digit: empty boxes stay "_"; a digit crossed out and
    // written again above it, or two digits side by side, is no confident reading (and
    // the one written again is read).
    void boxesWithoutOneDigit()
    {
        SheetTruth truth = randomTruth(7);
        truth.code = QStringLiteral("3141");
        FillOptions fill;
        fill.seed = 7;
        fill.codeWriting = CodeWriting::FreeForm;
        fill.crossedOutBoxes = {1};
        cv::Mat page = testing::blankSheet(SheetLayout::frameDpi).clone();
        fillSheet(page, SheetLayout::frameDpi, truth, fill);
        // Box 2 holds two small digits side by side.
        {
            const cv::Rect box = SheetLayout::codeBox(2);
            const cv::Rect around(box.x - 20, box.y - 20, box.width + 40, box.height + 40);
            testing::blankSheet(SheetLayout::frameDpi)(around).copyTo(page(around));
            SeededRandom random(5);
            InkPatch patch = makeInkPatch(page.size(), 1.0, cv::Rect2d(box.x - 20, box.y - 20, 100, 130));
            for (const auto& [digit, left] : {std::pair<int, int>{4, -6}, {7, 36}}) {
                DigitHand small = handNumber(1, digit, 0);
                small.height = 0.55;
                small.aspect = 0.5;
                drawFreeDigit(patch, cv::Rect2d(box.x + left, box.y, 30, box.height), digit, small, random);
            }
            applyInk(page, patch, bluePen(), random);
        }
        const CodeReading reading = readStudentCodeDigits(scannedFrame(page, 7), digitTemplates(), &classifier());
        QCOMPARE(reading.code.mid(4), QStringLiteral("____"));
        QVERIFY(!codeWasRead(reading.scores));
        QVERIFY(reading.scores[1].crowded);
        QVERIFY(!reading.scores[1].confident);
        // What was written again, apart from the scribble, is the digit offered first.
        QCOMPARE(reading.code.at(1), QChar('1'));
        QVERIFY(reading.scores[2].crowded);
        QVERIFY(!reading.scores[2].confident);
        QVERIFY(!reading.scores[0].crowded);
        QVERIFY(!reading.scores[3].crowded);
        for (int box = 4; box < 8; ++box)
            QVERIFY(!reading.scores[size_t(box)].classified);
    }

    // The ink found for a box: the guide print is not part of it, a stroke past the
    // frame is, and the neighbours' strokes that lean into the gap are not.
    void inkOfABox()
    {
        const cv::Mat blank = testing::blankSheet(SheetLayout::frameDpi);
        QVERIFY(findCodeDigit(scannedFrame(blank.clone(), 3), 2).empty);
        // A page that ends above the boxes, or beside them, has no ink there.
        QVERIFY(findCodeDigit(cv::Mat(215, 1653, CV_8UC3, cv::Scalar::all(255)), 0).empty);
        QVERIFY(findCodeDigit(cv::Mat(2338, 440, CV_8UC1, cv::Scalar::all(255)), 0).empty);

        cv::Mat page = blank.clone();
        const cv::Rect box = SheetLayout::codeBox(2);
        SeededRandom random(9);
        InkPatch patch = makeInkPatch(page.size(), 1.0, cv::Rect2d(box.x - 40, box.y - 20, box.width + 80, 130));
        // A 1 from 12 px above the box to 8 px below it.
        drawHandStroke(patch, {cv::Point2d(box.x + 30, box.y - 12), cv::Point2d(box.x + 31, box.br().y + 8), 4.0, 0},
                       random);
        // The neighbour's stroke reaching 14 px into the gap on the left.
        drawHandStroke(patch, {cv::Point2d(box.x - 30, box.y + 30), cv::Point2d(box.x - 16, box.y + 60), 4.0, 0},
                       random);
        applyInk(page, patch, bluePen(), random);
        const CodeDigitInk ink = findCodeDigit(scannedFrame(page, 3), 2);
        QVERIFY(!ink.empty);
        QVERIFY(!ink.crowded);
        QVERIFY2(ink.area.y <= box.y - 9 && ink.area.br().y >= box.br().y + 5, "the stroke past the frame");
        QVERIFY2(ink.area.x >= box.x + 20, "only the box's own stroke");
        QVERIFY(ink.area.width <= 16);
    }

    // A model file that is damaged or of another program is refused, not half read.
    void damagedModel()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("model.yml.gz");
        QFile original(testing::installedDir() + "/images/" + DigitClassifier::fileName);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        for (const QByteArray& damaged :
             {bytes.left(bytes.size() / 2), QByteArray("%YAML:1.0\nfeatures: 3\n"), QByteArray("no model at all")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
            file.close();
            QVERIFY(!DigitClassifier::load(path));
        }
    }

    // The installed model on handwriting it was never trained on: the last hundred of
    // each digit of opencv-doc's 5,000.
    void heldOutHandwriting()
    {
        const cv::Mat1b grid = cv::imread("/usr/share/doc/opencv-doc/examples/data/digits.png", cv::IMREAD_GRAYSCALE);
        if (grid.empty())
            QSKIP("opencv-doc's digits are not installed");
        int right = 0, total = 0, confidentWrong = 0;
        for (int digit = 0; digit < 10; ++digit)
            for (int column = 0; column < 100; ++column) {
                const cv::Mat1b cell = grid(cv::Rect(column * 20, (digit * 5 + 4) * 20, 20, 20));
                const DigitLikelihood likelihood = classifier().classify(normalisedDigit(cell));
                const int first = likeliestDigits(likelihood).first;
                right += first == digit;
                confidentWrong += first != digit && likelihood[size_t(first)] >= classifier().confidentFrom;
                ++total;
            }
        qInfo("held-out handwriting: %d of %d right, %d confidently wrong", right, total, confidentWrong);
        QVERIFY(right >= total * 97 / 100);
        QVERIFY(confidentWrong <= 2);
    }
};

QTEST_GUILESS_MAIN(HandwrittenCodeTest)
#include "test_handwritten_code.moc"
