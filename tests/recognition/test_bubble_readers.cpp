// The readers of a normalised sheet: the filled-bubble detector, the version box, the
// student code and the answer grid. The sheets are rendered at the frame's 200 dpi,
// filled by the simulated student and passed through the scan simulator without any
// turn or skew, so that they are already in the frame the readers expect.

#include "recognition/AnswerReader.h"
#include "recognition/BinaryTemplateMatch.h"
#include "recognition/BubbleDetector.h"
#include "recognition/ReaderMarks.h"
#include "recognition/RecognitionTemplates.h"
#include "recognition/SheetReader.h"
#include "recognition/StudentCodeReader.h"
#include "recognition/VersionReader.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/StudentFill.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

using namespace markvell;

Q_DECLARE_METATYPE(cv::Point)
Q_DECLARE_METATYPE(cv::Point2f)
Q_DECLARE_METATYPE(cv::Rect)
Q_DECLARE_METATYPE(VersionFilter)

namespace {
const QString installedDir = testing::installedDir();

// Version E, code 59762902.
constexpr quint32 truthSeed = 4;

const SheetTruth& filledTruth()
{
    static const SheetTruth truth = randomTruth(truthSeed);
    return truth;
}

// A sheet that shows the readers' special cases: two version bubbles, a code written
// only in its first three boxes, and rows with one, none and two marks.
const SheetTruth& designedTruth()
{
    static const SheetTruth truth = [] {
        SheetTruth t;
        t.version = QStringLiteral("BD");
        t.code = QStringLiteral("264");
        for (int q = 1; q <= FrameGeometry::questionCount; ++q)
            t.answers.append(QString());
        t.answers[1 - 1] = QStringLiteral("C");
        t.answers[29 - 1] = QStringLiteral("E");
        t.answers[58 - 1] = QStringLiteral("AB");
        t.answers[SheetLayout::questionCount - 1] = QStringLiteral("BD");
        return t;
    }();
    return truth;
}

// The page filled with truth, through a mild scanner that keeps it in the frame.
cv::Mat scannedFrame(const SheetTruth& truth, quint32 seed)
{
    const cv::Mat page = testing::filledSheet(truth, 200, seed);
    ScanOptions scan;
    scan.paperTone = 240;
    scan.inkTone = 20;
    scan.blur = 0.8;
    scan.noise = 2;
    scan.jpegQuality = 85;
    scan.seed = seed;
    return simulateScan(page, 200, scan);
}

const cv::Mat& filledFrame()
{
    static const cv::Mat frame = scannedFrame(filledTruth(), truthSeed);
    return frame;
}

const cv::Mat& designedFrame()
{
    static const cv::Mat frame = scannedFrame(designedTruth(), 11);
    return frame;
}

const cv::Mat& frameNamed(const QString& name)
{
    static const cv::Mat white(FrameGeometry::size, CV_8UC3, cv::Scalar::all(255));
    if (name == "filled")
        return filledFrame();
    if (name == "designed")
        return designedFrame();
    if (name == "blank")
        return testing::blankSheet(200);
    return white;
}

// The installed filled-bubble image as decoded, and as the detector uses it.
const cv::Mat& bubbleImage()
{
    static const cv::Mat image =
        cv::imread(installedDir.toStdString() + "/images/variant_filled.png", cv::IMREAD_COLOR);
    return image;
}

const cv::Mat& bubbleTemplate()
{
    static const cv::Mat binary = binaryBubbleTemplate(bubbleImage());
    return binary;
}

const DigitTemplates& digitTemplates()
{
    static const DigitTemplates templates = loadDigitTemplates(installedDir, {});
    return templates;
}

cv::Mat whiteFrame()
{
    return cv::Mat(FrameGeometry::size, CV_8UC3, cv::Scalar::all(255));
}

// The installed bubble pasted into image with its top-left corner at corner.
void pasteBubble(cv::Mat& image, cv::Point corner)
{
    bubbleImage().copyTo(image(cv::Rect(corner, bubbleImage().size())));
}

bool sameImage(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// Anti-aliased strokes drawn on whole pixels cover the pixels on their centre line
// completely; a level or two is left for rounding in the blend.
bool hasColour(const cv::Mat& image, cv::Point at, const cv::Scalar& colour)
{
    const cv::Vec3b pixel = image.at<cv::Vec3b>(at);
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - int(colour[channel])) > 2)
            return false;
    return true;
}

QString describe(const cv::Mat& image, cv::Point at)
{
    const cv::Vec3b pixel = image.at<cv::Vec3b>(at);
    return QString("(%1, %2): %3 %4 %5").arg(at.x).arg(at.y).arg(pixel[0]).arg(pixel[1]).arg(pixel[2]);
}

const cv::Scalar circleColour(255, 160, 0);
const cv::Scalar emptyRowColour(0, 0, 255);
const cv::Scalar doubleMarkColour(255, 0, 0);

// What is wrong with the drawing the reader left for row on the sheet, or nothing.
// OpenCV's anti-aliased line of thickness 3 fully covers two pixels either side of its
// centre line and caps each end with a pixel or so; the circle of thickness 2 fully
// covers the radii 16 to 18 on its axes.
QString drawingFault(const cv::Mat& sheet, const AnswerRow& row)
{
    const int question = row.question;
    const cv::Rect region = FrameGeometry::questionRegion(question);
    const int columnX = 400 * ((question - 1) / SheetLayout::questionsPerColumn);
    const int rowOffset = int(float((question - 1) % SheetLayout::questionsPerColumn) * SheetLayout::answerRowPitch);
    QString fault;
    const auto expect = [&sheet, &fault](cv::Point at, const cv::Scalar& colour, bool drawn) {
        if (fault.isEmpty() && hasColour(sheet, at, colour) != drawn)
            fault = QString(drawn ? "not drawn at " : "drawn at ") + describe(sheet, at);
    };
    if (row.answer == "Z" || row.answer == "W") {
        // A line across the row, from 310 to 570 of the column: red through the row's
        // middle, blue at the height of the strongest mark.
        const int y = row.answer == "Z" ? 459 + rowOffset : region.y + row.search.marks.first().y + 17;
        const cv::Scalar colour = row.answer == "Z" ? emptyRowColour : doubleMarkColour;
        for (int x : {310, 440, 570})
            for (int dy = -2; dy <= 2; ++dy)
                expect({x + columnX, y + dy}, colour, true);
        expect({440 + columnX, y - 3}, colour, false);
        expect({440 + columnX, y + 3}, colour, false);
        expect({307 + columnX, y}, colour, false);
        expect({573 + columnX, y}, colour, false);
    } else {
        // A ring of radius 17 round the mark's centre, 17 px right of and below the
        // matched window's corner.
        const cv::Point centre = region.tl() + row.search.marks.first() + cv::Point(17, 17);
        for (const cv::Point& axis : {cv::Point(1, 0), cv::Point(-1, 0), cv::Point(0, 1), cv::Point(0, -1)}) {
            for (int radius : {16, 17, 18})
                expect(centre + radius * axis, circleColour, true);
            expect(centre + 14 * axis, circleColour, false);
            expect(centre + 20 * axis, circleColour, false);
        }
    }
    return fault;
}
} // namespace

class BubbleReadersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!bubbleImage().empty(), "the installed images were not copied");
        for (const cv::Mat& digit : digitTemplates())
            QVERIFY(!digit.empty());
    }

    // --- The filled-bubble detector ---------------------------------------------------

    void markIsTheWindowCorner_data()
    {
        QTest::addColumn<cv::Point>("corner");
        QTest::addColumn<float>("sensitivity");
        QTest::newRow("option A of a row") << cv::Point(127, 26) << 0.8f;
        // Even at the least sensitivity the windows around the peak do not count again.
        QTest::newRow("option A, least sensitivity") << cv::Point(127, 26) << 0.5f;
        QTest::newRow("the region's top left") << cv::Point(0, 0) << 0.8f;
        QTest::newRow("the last window of the region")
            << cv::Point(420 - bubbleImage().cols, FrameGeometry::questionRegion(1).height - bubbleImage().rows)
            << 0.8f;
    }

    void markIsTheWindowCorner()
    {
        QFETCH(cv::Point, corner);
        QFETCH(float, sensitivity);
        // The region is a view into a larger sheet, as the readers pass it.
        cv::Mat sheet = whiteFrame();
        const cv::Rect region = FrameGeometry::questionRegion(40);
        pasteBubble(sheet, region.tl() + corner);
        QCOMPARE(findFilledBubbles(sheet(region), bubbleImage(), sensitivity), QVector<cv::Point>{corner});
    }

    void nothingFilledNoMark_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<cv::Rect>("region");
        QTest::addColumn<float>("sensitivity");
        const cv::Rect versionBox(380, 320, 290, 75);
        QTest::newRow("printed answer row") << "blank" << FrameGeometry::questionRegion(1) << 0.8f;
        QTest::newRow("printed version box") << "blank" << versionBox << 0.9f;
        QTest::newRow("white paper") << "white" << FrameGeometry::questionRegion(1) << 0.5f;
        // No window fits: the correlation cannot run, and nothing is found.
        QTest::newRow("region no larger than the template") << "filled" << cv::Rect(380, 320, 34, 34) << 0.5f;
    }

    void nothingFilledNoMark()
    {
        QFETCH(QString, sheet);
        QFETCH(cv::Rect, region);
        QFETCH(float, sensitivity);
        QVERIFY(findFilledBubbles(frameNamed(sheet)(region), bubbleImage(), sensitivity).isEmpty());
    }

    void adjacentBubblesStrongestFirst()
    {
        // The right-hand bubble is the better match, so the order is not the order of
        // the region's pixels.
        cv::Mat region(FrameGeometry::questionRegion(1).size(), CV_8UC3, cv::Scalar::all(255));
        pasteBubble(region, {178, 26});
        cv::circle(region, {144, 43}, 12, cv::Scalar::all(0), cv::FILLED, cv::LINE_AA);
        const BubbleSearch found = searchFilledBubbles(region, bubbleTemplate(), 0.8f);
        QString marks;
        for (int i = 0; i < found.marks.size(); ++i)
            marks += QString(" (%1, %2) %3").arg(found.marks[i].x).arg(found.marks[i].y).arg(found.scores[i]);
        QVERIFY2(found.marks.size() == 2 && found.marks.at(0) == cv::Point(178, 26), qPrintable(marks));
        QVERIFY2(std::abs(found.marks.at(1).x - 127) <= 2 && std::abs(found.marks.at(1).y - 26) <= 2,
                 qPrintable(QString("second mark at %1, %2").arg(found.marks.at(1).x).arg(found.marks.at(1).y)));
        QVERIFY(found.scores.at(0) > found.scores.at(1));
    }

    void peakEqualToTheSensitivityCounts()
    {
        const cv::Mat box = filledFrame()(cv::Rect(380, 320, 290, 75));
        const BubbleSearch loose = searchFilledBubbles(box, bubbleTemplate(), 0.5f);
        QVERIFY(!loose.marks.isEmpty());
        const float peak = loose.scores.first();

        const BubbleSearch atPeak = searchFilledBubbles(box, bubbleTemplate(), peak);
        QCOMPARE(atPeak.marks, QVector<cv::Point>{loose.marks.first()});
        QVERIFY(searchFilledBubbles(box, bubbleTemplate(), std::nextafter(peak, 2.0f)).marks.isEmpty());
    }

    void regionIsNotChanged()
    {
        cv::Mat sheet = designedFrame().clone();
        const cv::Mat bubble = bubbleImage().clone();
        const QVector<cv::Point> marks = findFilledBubbles(sheet(FrameGeometry::questionRegion(58)), bubble, 0.8f);
        QCOMPARE(marks.size(), 2);
        QVERIFY(sameImage(sheet, designedFrame()));
        QVERIFY(sameImage(bubble, bubbleImage()));
    }

    // --- The version box --------------------------------------------------------------

    void versionFromMarks_data()
    {
        QTest::addColumn<QVector<cv::Point>>("marks");
        QTest::addColumn<VersionFilter>("accepted");
        QTest::addColumn<QString>("version");
        const VersionFilter noE = {true, true, true, true, false};
        QTest::newRow("none") << QVector<cv::Point>{} << allVersions << "Z";
        QTest::newRow("A at its window") << QVector<cv::Point>{{18, 20}} << allVersions << "A";
        QTest::newRow("x 4: A") << QVector<cv::Point>{{4, 20}} << allVersions << "A";
        QTest::newRow("x 32: A") << QVector<cv::Point>{{32, 20}} << allVersions << "A";
        QTest::newRow("x 3: none") << QVector<cv::Point>{{3, 20}} << allVersions << "Z";
        QTest::newRow("x 33: none") << QVector<cv::Point>{{33, 20}} << allVersions << "Z";
        QTest::newRow("x 43, between A and B: none") << QVector<cv::Point>{{43, 20}} << allVersions << "Z";
        QTest::newRow("x 54: B") << QVector<cv::Point>{{54, 0}} << allVersions << "B";
        QTest::newRow("x 132: C") << QVector<cv::Point>{{132, 41}} << allVersions << "C";
        QTest::newRow("x 154: D") << QVector<cv::Point>{{154, 20}} << allVersions << "D";
        QTest::newRow("x 232: E") << QVector<cv::Point>{{232, 20}} << allVersions << "E";
        QTest::newRow("x 233: none, there is no sixth bubble") << QVector<cv::Point>{{233, 20}} << allVersions << "Z";
        QTest::newRow("two marks, both accepted") << QVector<cv::Point>{{18, 20}, {68, 20}} << allVersions << "Z";
        QTest::newRow("E with E switched off") << QVector<cv::Point>{{218, 20}} << noE << "Z";
        QTest::newRow("D with E switched off") << QVector<cv::Point>{{168, 20}} << noE << "D";
    }

    void versionFromMarks()
    {
        QFETCH(QVector<cv::Point>, marks);
        QFETCH(VersionFilter, accepted);
        QFETCH(QString, version);
        QCOMPARE(markvell::versionFromMarks(marks, accepted), version);
    }

    void versionBoxFromCorners_data()
    {
        QTest::addColumn<cv::Point2f>("first");
        QTest::addColumn<cv::Point2f>("second");
        QTest::newRow("the frame's corners") << cv::Point2f(380, 320) << cv::Point2f(670, 395);
        QTest::newRow("swapped") << cv::Point2f(670, 395) << cv::Point2f(380, 320);
        QTest::newRow("rounded to whole pixels") << cv::Point2f(379.6f, 320.4f) << cv::Point2f(670.4f, 394.6f);
    }

    void versionBoxFromCorners()
    {
        QFETCH(cv::Point2f, first);
        QFETCH(cv::Point2f, second);
        QCOMPARE(versionBox(first, second), cv::Rect(380, 320, 290, 75));
    }

    void versionOfSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<VersionFilter>("accepted");
        QTest::addColumn<int>("marks");
        QTest::addColumn<QString>("version");
        const VersionFilter onlyE = {false, false, false, false, true};
        const VersionFilter noE = {true, true, true, true, false};
        QTest::newRow("E filled") << "filled" << allVersions << 1 << "E";
        QTest::newRow("E filled, only E accepted") << "filled" << onlyE << 1 << "E";
        QTest::newRow("E filled, E switched off") << "filled" << noE << 1 << "Z";
        QTest::newRow("B and D filled") << "designed" << allVersions << 2 << "Z";
        QTest::newRow("nothing filled") << "blank" << allVersions << 0 << "Z";
    }

    void versionOfSheet()
    {
        QFETCH(QString, sheet);
        QFETCH(VersionFilter, accepted);
        QFETCH(int, marks);
        QFETCH(QString, version);
        const cv::Rect box = versionBox(FrameGeometry::versionBoxTopLeft, FrameGeometry::versionBoxBottomRight);
        QCOMPARE(searchFilledBubbles(frameNamed(sheet)(box), bubbleTemplate(), 0.9f).marks.size(), marks);
        QCOMPARE(readVersionBox(frameNamed(sheet), box, bubbleTemplate(), 0.9f, accepted).version, version);
    }

    // --- The student code -------------------------------------------------------------

    void studentCode_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("code");
        QTest::newRow("eight digits written") << "filled" << filledTruth().code;
        // A box with no ink holds no digit: "_", never a digit made up from the box
        // before it or from the best of the templates.
        QTest::newRow("three digits written: five empty boxes") << "designed"
                                                                << "264_____";
        QTest::newRow("printed guides only") << "blank"
                                             << "________";
        QTest::newRow("white paper") << "white"
                                     << "________";
    }

    void studentCode()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, code);
        const CodeReading reading = readStudentCodeDigits(frameNamed(sheet), digitTemplates());
        QCOMPARE(reading.code, code);
        QCOMPARE(codeWasRead(reading.scores), !code.contains('_'));
    }

    // Scanned as a teacher's scanner delivers them, in pen and in light pencil down to
    // 150 dpi: a box left empty reads "_" and the code is not taken as read; every
    // written digit is still read, the thin 1 and 7 too.
    void emptyBoxesOfScannedSheets_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("hand"); // 0 pen, 1 pencil, 2 light pencil
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QString>("read");
        QTest::newRow("pen, eighth box empty") << "2026103" << 0 << 200.0 << "2026103_";
        QTest::newRow("light pencil at 150 dpi, eighth box empty") << "2026103" << 2 << 150.0 << "2026103_";
        QTest::newRow("pencil at 150 dpi, only three boxes") << "264" << 1 << 150.0 << "264_____";
        QTest::newRow("light pencil at 150 dpi, every box") << "20261031" << 2 << 150.0 << "20261031";
        QTest::newRow("light pencil at 150 dpi, thin digits") << "11771177" << 2 << 150.0 << "11771177";
    }

    void emptyBoxesOfScannedSheets()
    {
        QFETCH(QString, written);
        QFETCH(int, hand);
        QFETCH(double, dpi);
        QFETCH(QString, read);
        const quint32 seed = 31;
        SheetTruth truth = randomTruth(seed);
        truth.code = written;
        cv::Mat page = testing::blankSheet(dpi).clone();
        FillOptions fill;
        fill.seed = seed;
        fill.instrument = hand == 0 ? Instrument::Pen : Instrument::Pencil;
        fill.lightPencil = hand == 2;
        fillSheet(page, dpi, truth, fill);
        ScanOptions scan = realisticScanOptions(seed);
        scan.dpi = dpi;
        QTemporaryDir dir;
        const QString path = dir.filePath("scan.png");
        QVERIFY(cv::imwrite(path.toStdString(), simulateScan(page, dpi, scan)));
        SheetReadSettings settings;
        settings.applicationDir = installedDir;
        settings.lastQuestion = 1;
        const SheetReading reading = readSheetFile(path, settings);
        QVERIFY(reading.read);
        QCOMPARE(reading.code, read);
        QCOMPARE(codeWasRead(reading.details.codeScores), !read.contains('_'));
    }

    void codeDigitTiesAndZeros_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("templateSet");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("digit");
        // Window 0 of the filled sheet holds a written 5.
        QTest::newRow("written 5") << "filled" << 0 << "installed" << 0 << 5;
        // The digit behind it; the box itself is told empty (see studentCode).
        QTest::newRow("uniform window: the previous digit") << "white" << 0 << "installed" << 7 << 7;
        QTest::newRow("no template loaded: the previous digit") << "filled" << 0 << "none" << 4 << 4;
        // Templates 3 and 5 both the installed 5: equal scores, the lower digit.
        QTest::newRow("equal best scores: the lower digit") << "filled" << 0 << "3 is a 5" << 0 << 3;
    }

    void codeDigitTiesAndZeros()
    {
        QFETCH(QString, sheet);
        QFETCH(int, window);
        QFETCH(QString, templateSet);
        QFETCH(int, previous);
        QFETCH(int, digit);
        QCOMPARE(filledTruth().code.at(0), QChar('5'));
        DigitTemplates templates;
        if (templateSet != "none")
            templates = digitTemplates();
        if (templateSet == "3 is a 5")
            templates[3] = templates[5];
        QCOMPARE(readCodeDigit(frameNamed(sheet)(FrameGeometry::codeWindow(window)), templates, previous).digit, digit);
    }

    // --- The answer grid --------------------------------------------------------------

    void singleMarkAnswer_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("answer");
        QTest::newRow("q1 x 127: A") << 1 << 127 << "A";
        QTest::newRow("q1 x 152: A") << 1 << 152 << "A";
        QTest::newRow("q1 x 153: B") << 1 << 153 << "B";
        QTest::newRow("q29 x 356: E") << 29 << 356 << "E";
        QTest::newRow("q30 x 102: A") << 30 << 102 << "A";
        QTest::newRow("last question x 204: C") << SheetLayout::questionCount << 204 << "C";
        QTest::newRow("q58 x 305: D") << 58 << 305 << "D";
        // Off the five options (a stroke by the question number, or past E): no answer.
        QTest::newRow("q2 x 101, left of A: none") << 2 << 101 << "Z";
        QTest::newRow("q2 x 357, right of E: none") << 2 << 357 << "Z";
    }

    void singleMarkAnswer()
    {
        QFETCH(int, question);
        QFETCH(int, x);
        QFETCH(QString, answer);
        // Pasted into the question's own region of the frame, so the region's place is
        // checked along with the option's.
        cv::Mat sheet = whiteFrame();
        pasteBubble(sheet, FrameGeometry::questionRegion(question).tl() + cv::Point(x, 26));
        const AnswerRow row = readAnswerRow(sheet, question, bubbleTemplate(), 0.8f);
        QCOMPARE(row.question, question);
        QCOMPARE(row.search.marks, QVector<cv::Point>{cv::Point(x, 26)});
        QCOMPARE(row.answer, answer);
    }

    void answersOfFilledSheet()
    {
        cv::Mat sheet = filledFrame().clone();
        const QVector<AnswerRow> rows = readAnswerGrid(sheet, 1, FrameGeometry::questionCount, bubbleTemplate(), 0.8f);
        QStringList answers;
        for (const AnswerRow& row : rows)
            answers.append(row.answer);
        QCOMPARE(answers, readerAnswers(filledTruth()));
    }

    void binaryMatchAgreesWithOpenCV_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("templ");
        for (const char* image : {"speckled", "all white", "all black", "a filled bubble on white"})
            for (const char* templ : {"bubble", "digit", "all white"})
                QTest::addRow("%s against the %s template", image, templ) << image << templ;
    }

    void binaryMatchAgreesWithOpenCV()
    {
        // The counted correlation of black-and-white images is cv::matchTemplate's, to
        // the rounding of its transforms, uniform windows and templates included.
        QFETCH(QString, image);
        QFETCH(QString, templ);
        cv::Mat picture(110, 130, CV_8U, cv::Scalar(255));
        if (image == "speckled") {
            cv::randu(picture, 0, 256);
            cv::threshold(picture, picture, 127, 255, cv::THRESH_BINARY);
        } else if (image == "all black") {
            picture.setTo(0);
        } else if (image == "a filled bubble on white") {
            cv::circle(picture, {60, 50}, 17, cv::Scalar(0), cv::FILLED);
        }
        cv::Mat pattern = templ == "bubble" ? bubbleTemplate().clone()
            : templ == "digit"              ? digitTemplates()[7].clone()
                                            : cv::Mat(40, 30, CV_8U, cv::Scalar(255));
        QVERIFY(!pattern.empty() && pattern.cols < picture.cols && pattern.rows < picture.rows);
        cv::Mat expected;
        cv::matchTemplate(picture, pattern, expected, cv::TM_CCOEFF_NORMED);
        const cv::Mat counted = matchBinaryTemplate(picture, binaryTemplateOf(pattern));
        QCOMPARE(counted.size(), expected.size());
        QVERIFY2(cv::norm(counted, expected, cv::NORM_INF) < 1e-4,
                 qPrintable(QString::number(cv::norm(counted, expected, cv::NORM_INF))));
        // A template larger than the image finds nothing.
        QVERIFY(matchBinaryTemplate(pattern(cv::Rect(0, 0, 20, 20)), binaryTemplateOf(pattern)).empty());
    }

    void binaryMatchAtTheCountsLimits_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("templ");
        // Counts are kept in 16 bits up to an area or a width of 32767; beyond, the
        // correlation is left to cv::matchTemplate.
        QTest::newRow("a template of area 32761") << QSize(200, 200) << QSize(181, 181);
        QTest::newRow("an image 32766 wide") << QSize(32766, 50) << QSize(44, 42);
        QTest::newRow("a template of area 32942, past the limit") << QSize(200, 200) << QSize(182, 181);
        QTest::newRow("an image 32767 wide, past the limit") << QSize(32767, 50) << QSize(44, 42);
    }

    void binaryMatchAtTheCountsLimits()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, templ);
        cv::Mat picture(image.height(), image.width(), CV_8U, cv::Scalar(255));
        cv::Mat pattern(templ.height(), templ.width(), CV_8U, cv::Scalar(0));
        cv::rectangle(picture, cv::Rect(3, 3, templ.width() - 10, templ.height() - 10), cv::Scalar(0), cv::FILLED);
        cv::circle(pattern, {templ.width() / 2, templ.height() / 2}, templ.height() / 4, cv::Scalar(255), cv::FILLED);
        cv::Mat expected;
        cv::matchTemplate(picture, pattern, expected, cv::TM_CCOEFF_NORMED);
        const cv::Mat counted = matchBinaryTemplate(picture, binaryTemplateOf(pattern));
        QCOMPARE(counted.size(), expected.size());
        QVERIFY(cv::norm(counted, expected, cv::NORM_INF) < 1e-4);
    }

    void drawingsOnTheSheet_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("answer");
        QTest::newRow("q1, one mark") << 1 << "C";
        QTest::newRow("q29, one mark, last row of column 1") << 29 << "E";
        QTest::newRow("q30, empty, column 2") << 30 << "Z";
        QTest::newRow("q44, empty, middle of column 2") << 44 << "Z";
        QTest::newRow("q58, two marks side by side") << 58 << "W";
        QTest::newRow("last question, two marks, last row of column 3") << SheetLayout::questionCount << "W";
    }

    void drawingsOnTheSheet()
    {
        QFETCH(int, question);
        QFETCH(QString, answer);
        static cv::Mat sheet;
        static QVector<AnswerRow> rows;
        if (sheet.empty()) {
            sheet = designedFrame().clone();
            rows = readAnswerGrid(sheet, 1, FrameGeometry::questionCount, bubbleTemplate(), 0.8f);
            // Reading leaves the sheet as it was; the marks are drawn from the rows.
            QCOMPARE(cv::norm(sheet, designedFrame(), cv::NORM_INF), 0.0);
            drawReaderMarks(sheet, {}, rows);
            QStringList answers;
            for (const AnswerRow& row : rows)
                answers.append(row.answer);
            QCOMPARE(answers, readerAnswers(designedTruth()));
        }
        QVERIFY(question <= rows.size());
        const AnswerRow& row = rows.at(question - 1);
        QCOMPARE(row.answer, answer);
        const QString fault = drawingFault(sheet, row);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void doubleMarkLineFollowsTheStrongerMark()
    {
        // The stronger mark high in the row, the weaker low: the line goes through the
        // stronger one, wherever the weaker lies.
        cv::Mat sheet = whiteFrame();
        const cv::Rect region = FrameGeometry::questionRegion(45);
        pasteBubble(sheet, region.tl() + cv::Point(229, 8));
        cv::circle(sheet, region.tl() + cv::Point(144, 64), 15, cv::Scalar::all(0), cv::FILLED, cv::LINE_AA);
        const QVector<AnswerRow> rows = readAnswerGrid(sheet, 45, 45, bubbleTemplate(), 0.8f);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().answer, QStringLiteral("W"));
        QCOMPARE(rows.first().search.marks.first(), cv::Point(229, 8));
        drawReaderMarks(sheet, {}, rows);
        const QString fault = drawingFault(sheet, rows.first());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void quizRange_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QVector<int>>("questions");
        QTest::newRow("1 to 1") << 1 << 1 << QVector<int>{1};
        QTest::newRow("last to last") << SheetLayout::questionCount << SheetLayout::questionCount
                                      << QVector<int>{SheetLayout::questionCount};
        QTest::newRow("28 to 31, across a column") << 28 << 31 << QVector<int>{28, 29, 30, 31};
        QTest::newRow("start after end") << 5 << 4 << QVector<int>{};
    }

    void quizRange()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QVector<int>, questions);
        cv::Mat sheet = filledFrame().clone();
        int calls = 0;
        const QVector<AnswerRow> rows =
            readAnswerGrid(sheet, first, last, bubbleTemplate(), 0.8f, [&calls] { ++calls; });
        QCOMPARE(calls, questions.size());

        // Records follow whatever the caller already holds, in question order.
        CorrectAnswer earlier;
        earlier.number = 99;
        earlier.answer = "E";
        QVector<CorrectAnswer> answers{earlier};
        appendAnswerRecords(rows, answers);
        QCOMPARE(answers.size(), 1 + questions.size());
        QCOMPARE(answers.first().number, 99);
        const QStringList truth = readerAnswers(filledTruth());
        for (int k = 0; k < questions.size(); ++k) {
            QCOMPARE(answers.at(1 + k).number, questions.at(k));
            QCOMPARE(answers.at(1 + k).answer, truth.at(questions.at(k) - 1));
        }
        if (questions.isEmpty())
            QVERIFY(sameImage(sheet, filledFrame()));
    }
};

QTEST_GUILESS_MAIN(BubbleReadersTest)
#include "test_bubble_readers.moc"
