/*
 * Draws filled answer sheets from known truths, passes them through a simulated scanner and phone
 * camera, and checks the pixels against the layout, the truth and the options asked for. The
 * helpers build two fixed students, draw their sheets at 150 dpi and measure grey values at
 * positions given in frame coordinates. Drawn sheets are kept for the whole run and shared between
 * tests, so a test reads them and never draws on them. Other tests cover the truth file's text
 * form, and the last ones run the markvell-sheet program in a temporary directory and check its
 * exit code, its messages and the files it leaves.
 */
#include "printing/SheetRenderer.h"
#include "simulation/PageTurn.h"
#include "simulation/PhoneCamera.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/SheetTruth.h"
#include "simulation/StudentFill.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/SheetLayout.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace markvell;

// Lets a SheetTruth travel through a QTest data column and QFETCH. It has to stand outside any
// namespace and ahead of the first addColumn<SheetTruth>.
Q_DECLARE_METATYPE(SheetTruth)

// Sheets are filled at 150 dpi and scanned at 100 where the point allows: the tests run
// under AddressSanitizer, where a full-size render costs seconds.

namespace {

// Three quarters of the frame's 200 dpi, so a disc of 6 frame px is 4.5 px wide from centre to
// edge on these sheets.
constexpr double sheetDpi = 150;

// The macro has to be a string literal, since it is joined to the file name by the preprocessor's
// neighbour rule for literals.
const char* const markvellSheet = MARKVELL_BUILD_BIN_DIR "/markvell-sheet";

// Gives one empty string for each question, so that answers[q - 1] can be assigned without growing
// the list. Question numbers start at 1, list positions at 0.
QStringList emptyAnswers()
{
    return QStringList(QVector<QString>(SheetLayout::questionCount).toList());
}

// A student with every kind of answer: single letters of all five options, a double
// mark, empty questions, and all ten digits over two sheets.
SheetTruth studentA()
{
    // The code's digit equals its box number, which lets digitsInkTheirSegmentsOnly use one number
    // for both. The loop leaves multiples of 7 empty and picks the rest by q % 5: question 1 gets
    // B, question 15 gets A, question 14 nothing. Tests below rely on these letters, so a changed
    // rule here means changed expectations there.
    SheetTruth truth;
    truth.version = "C";
    truth.code = "01234567";
    truth.answers = emptyAnswers();
    for (int q = 1; q <= SheetLayout::questionCount; ++q)
        truth.answers[q - 1] = q % 7 == 0 ? QString() : QString(QChar('A' + q % 5));
    // Position 1 is question 2 and position 60 is question 61. Neither is a multiple of 7, so both
    // replace a single letter, and the sheet carries 75 answered questions with 77 letters in all.
    truth.answers[1] = "BD";
    truth.answers[60] = "AE";
    return truth;
}

// Supplies what student A lacks: the digits 8 and 9, empty code boxes, no version, and a sheet
// with a single answer, E at question 1.
SheetTruth studentB()
{
    SheetTruth truth;
    truth.code = "89";
    truth.answers = emptyAnswers();
    truth.answers[0] = "E";
    return truth;
}

// Changes the seed alone and leaves the other options at their defaults, so tests that set one
// more option differ from each other in that option only.
FillOptions penOptions(quint32 seed)
{
    FillOptions options;
    options.seed = seed;
    return options;
}

// The image belongs to the fixture and is shared, so it has to be cloned before anything is drawn
// on it.
const cv::Mat& blankSheet()
{
    return testing::blankSheet(sheetDpi);
}

cv::Mat filledSheet(const SheetTruth& truth, const FillOptions& options)
{
    // Copying a cv::Mat copies only its header; without clone() the ink would land on the shared
    // blank sheet and show up in later drawings.
    cv::Mat sheet = blankSheet().clone();
    fillSheet(sheet, sheetDpi, truth, options);
    return sheet;
}

// Takes a colour image, as the conversion refuses one with a single channel, and returns a new
// one-channel image that the at<uchar> reads below depend on.
cv::Mat grey(const cv::Mat& bgr)
{
    cv::Mat result;
    cv::cvtColor(bgr, result, cv::COLOR_BGR2GRAY);
    return result;
}

// Each filled sheet the tests look at, drawn once.
enum class Sheet { A, B, Faults, LightPencil };

// Draws a sheet on the first request and hands out the stored image afterwards. An empty cv::Mat
// in the map means "not drawn yet". References stay valid while other sheets are added, because
// std::map does not move its elements, so a test may hold one while another sheet is drawn.
const cv::Mat& greySheet(Sheet which)
{
    static std::map<Sheet, cv::Mat> sheets;
    cv::Mat& sheet = sheets[which];
    if (sheet.empty()) {
        switch (which) {
        case Sheet::A:
            sheet = grey(filledSheet(studentA(), penOptions(1)));
            break;
        case Sheet::B:
            sheet = grey(filledSheet(studentB(), penOptions(1)));
            break;
        case Sheet::Faults: {
            // Questions 10 to 14 lose their answers, so that the only ink found there comes from
            // the half fill or the smudge. Question 10 would otherwise hold A and 13 would hold D;
            // 14 is empty in student A already.
            SheetTruth truth = studentA();
            for (const int q : {10, 11, 12, 13, 14})
                truth.answers[q - 1].clear();
            FillOptions options = penOptions(3);
            options.halfFilled = {10, 11, 12};
            // 15 keeps its answer: the smudge goes beside it.
            options.erased = {13, 14, 15};
            sheet = grey(filledSheet(truth, options));
            break;
        }
        case Sheet::LightPencil: {
            FillOptions options = penOptions(4);
            options.instrument = Instrument::Pencil;
            options.lightPencil = true;
            sheet = grey(filledSheet(studentA(), options));
            break;
        }
        }
    }
    return sheet;
}

// A frame point on a sheet at sheetDpi; an integer is a pixel's centre in both.
cv::Point2d onSheet(cv::Point2d frame)
{
    // Adding half a pixel moves from pixel centres to distances from the page's edge, where
    // scaling is exact, and subtracting it goes back. Frame x 100 becomes 100.5 * 0.75 - 0.5 =
    // 74.875; plain scaling would give 75, an eighth of a pixel off.
    const double scale = sheetDpi / SheetLayout::frameDpi;
    return (frame + cv::Point2d(0.5, 0.5)) * scale - cv::Point2d(0.5, 0.5);
}

// The grey values within frameRadius of a frame point.
std::vector<int> greyInDisc(const cv::Mat& greyImage, cv::Point2d frameCentre, double frameRadius)
{
    // Walks the square around the disc and keeps pixels whose centre lies within the radius.
    // Nothing is clipped to the image, so the whole square has to lie on the sheet, and the image
    // must have one 8-bit channel.
    const double scale = sheetDpi / SheetLayout::frameDpi;
    const cv::Point2d centre = onSheet(frameCentre);
    const double radius = frameRadius * scale;
    std::vector<int> values;
    for (int y = int(std::floor(centre.y - radius)); y <= int(std::ceil(centre.y + radius)); ++y)
        for (int x = int(std::floor(centre.x - radius)); x <= int(std::ceil(centre.x + radius)); ++x)
            if (std::hypot(x - centre.x, y - centre.y) <= radius)
                values.push_back(greyImage.at<uchar>(y, x));
    return values;
}

// An empty list gives 0, which reads as black, instead of a division by zero.
double meanOf(const std::vector<int>& values)
{
    double sum = 0;
    for (const int v : values)
        sum += v;
    return values.empty() ? 0 : sum / values.size();
}

// The list must not be empty, since the iterator is dereferenced without a check.
int darkest(const std::vector<int>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// The share of values below 128, from 0 to 1. The list must not be empty, as its size is the
// divisor.
double darkShare(const std::vector<int>& values)
{
    return double(std::count_if(values.begin(), values.end(), [](int v) { return v < 128; })) / values.size();
}

// Inside the printed ring (inner edge at radius 13), so that only the student's ink counts.
constexpr double insideRing = 11;

// The darkest pixel near the middle of a code segment: ±8 frame px across it, ±6 along
// it, room for the hand's drift and bow but clear of the neighbouring segments.
int darkestOnSegment(const cv::Mat& greyImage, int box, int segment)
{
    const SheetLayout::Segment& s = SheetLayout::digitSegments[size_t(segment)];
    const cv::Point2d from = SheetLayout::codeDot(box, s.fromColumn, s.fromRow);
    const cv::Point2d to = SheetLayout::codeDot(box, s.toColumn, s.toRow);
    const cv::Point2d middle = (from + to) * 0.5;
    // Two ends on the same row mean a horizontal segment; the rest are taken as vertical. The
    // window's half sizes swap with the direction, so its longer side lies across the stroke.
    const bool horizontal = from.y == to.y;
    const cv::Point2d half = horizontal ? cv::Point2d(6, 8) : cv::Point2d(8, 6);
    const cv::Point2d topLeft = onSheet(middle - half), bottomRight = onSheet(middle + half);
    // Rounding outward keeps partly covered pixels in the window. A cv::Rect made from two points
    // leaves out the second point's row and column, hence the + 1.
    const cv::Rect window(cv::Point(int(std::floor(topLeft.x)), int(std::floor(topLeft.y))),
                          cv::Point(int(std::ceil(bottomRight.x)) + 1, int(std::ceil(bottomRight.y)) + 1));
    double low = 0;
    cv::minMaxLoc(greyImage(window), &low);
    return int(low);
}

// The size and type checks come first because cv::norm throws on images that differ in either.
// NORM_INF is the largest single difference, so 0 means that no channel of any pixel differs.
bool sameImage(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// Truth text with one line replaced, the others as written.
QString truthTextWith(int line, const QString& replacement)
{
    QStringList lines = truthToText(studentA()).split('\n');
    lines[line] = replacement;
    return lines.join('\n');
}

// Repeats one field count times: answersLine(2, "A") gives "answers A A". The count is free so
// that tests can write too few or too many.
QString answersLine(int count, const QString& field)
{
    return "answers " + QStringList(QVector<QString>(count, field).toList()).join(' ');
}

// Runs markvell-sheet; "@name" in the arguments stands for a file in dir.
int runTool(const QString& command, QStringList arguments, const QTemporaryDir& dir, QByteArray* errors = nullptr)
{
    // The arguments come by value, so the replacement does not reach the caller's list. "@out.png"
    // becomes the path of out.png inside dir.
    for (QString& argument : arguments)
        if (argument.startsWith('@'))
            argument = dir.filePath(argument.mid(1));
    QProcess process;
    process.start(markvellSheet, QStringList(command) + arguments);
    // False also when the program could not be started. The result -1 stands for that, for running
    // longer than two minutes and for a crash, and it cannot be confused with the exit codes 0, 1
    // and 2 that the tests expect. In this early return errors is left as it was.
    if (!process.waitForFinished(120000))
        return -1;
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// Qt Test finds the tests as private slots and runs name() once for each row that name_data()
// adds. QVERIFY and QCOMPARE leave only the function they stand in, which is why the helpers above
// return measurements and the slots do the checking.
class SheetSimulationTest : public QObject
{
    Q_OBJECT

private slots:
    // Careless students: fills that stop inside the ring, fills whose edge wanders across
    // the ring band, and fills with a bite out of their edge. Measured on white paper at
    // the frame's 200 dpi, question by question: the ink's area as a radius, how far out
    // the ink reaches, and the widest arc at radius 11.5 without ink.
    void carelessFillsHaveTheirShape_data()
    {
        // The column holds the name of the one habit to switch on. "ordinary" matches none of the
        // comparisons in the test, so its row measures the usual fill with all three switched off.
        QTest::addColumn<QString>("kind");
        QTest::newRow("short") << "short";
        QTest::newRow("wandering") << "wandering";
        QTest::newRow("notched") << "notched";
        QTest::newRow("ordinary") << "ordinary";
    }
    void carelessFillsHaveTheirShape()
    {
        QFETCH(QString, kind);
        SheetTruth truth = studentA();
        // Answering C throughout puts one fill in every question, and at the same option, so the
        // measuring loop can look at option index 2 alone.
        for (QString& answer : truth.answers)
            answer = "C";
        FillOptions options = penOptions(9);
        // The named habit gets 1.0 and the others 0.0, so that fills of different shapes do not
        // mix in the extremes and the mean taken below.
        options.shortFills = kind == "short" ? 1.0 : 0.0;
        options.wanderingFills = kind == "wandering" ? 1.0 : 0.0;
        options.notchedFills = kind == "notched" ? 1.0 : 0.0;
        // Blank white paper instead of the printed sheet: there is no ring to count as ink, and at
        // the frame's own dpi the layout's coordinates are pixel positions.
        cv::Mat page(SheetLayout::frameHeight, SheetLayout::frameWidth, CV_8UC1, cv::Scalar(255));
        fillSheet(page, SheetLayout::frameDpi, truth, options);

        // The smallest values start above and the largest below what can be measured, so the first
        // question replaces them. The 49 by 49 px window below holds at most 2401 inked pixels, a
        // radius under 28, far from 99.
        double largestRadius = 0, smallestRadius = 99, reachSum = 0;
        int narrowestGap = 360, widestGap = 0;
        for (int q = 1; q <= SheetLayout::questionCount; ++q) {
            const cv::Point centre = SheetLayout::answerBubbleCentre(q, 2);
            int gap = 0, longestGap = 0;
            // Two turns are walked so that an arc crossing 0 degrees is seen whole. Paper from 350
            // to 10 degrees would count as 10 and 11 in one turn, but as 21 when the second turn
            // follows on. Capping at 360 keeps a circle without ink from counting twice.
            for (int degree = 0; degree < 2 * 360; ++degree) {
                const double angle = degree * 3.141592653589793 / 180;
                const cv::Point p(int(std::lround(centre.x + 11.5 * std::cos(angle))),
                                  int(std::lround(centre.y + 11.5 * std::sin(angle))));
                // Only values above 200 are paper here, so the soft edge of a stroke ends the gap.
                gap = page.at<uchar>(p) > 200 ? gap + 1 : 0;
                longestGap = std::max(longestGap, std::min(gap, 360));
            }
            narrowestGap = std::min(narrowestGap, longestGap);
            widestGap = std::max(widestGap, longestGap);
            int area = 0;
            double reach = 0;
            for (int y = centre.y - 24; y <= centre.y + 24; ++y)
                for (int x = centre.x - 24; x <= centre.x + 24; ++x)
                    if (page.at<uchar>(y, x) < 128) {
                        ++area;
                        reach = std::max(reach, std::hypot(x - centre.x, y - centre.y));
                    }
            // The radius of a disc with the same area: 531 dark pixels give the root of 531 /
            // 3.14159, about 13.0. Unlike the reach, which one stray pixel can raise, it tells how
            // much of the bubble is covered.
            const double radius = std::sqrt(area / 3.141592653589793);
            largestRadius = std::max(largestRadius, radius);
            smallestRadius = std::min(smallestRadius, radius);
            reachSum += reach;
        }
        const double meanReach = reachSum / SheetLayout::questionCount;
        // Each check below prints all the figures, since a fill that misses one limit is easier to
        // judge beside the others.
        const QString figures = QString("radius %1..%2, mean reach %3, paper arcs at 11.5 px %4..%5 degrees")
                                    .arg(smallestRadius)
                                    .arg(largestRadius)
                                    .arg(meanReach)
                                    .arg(narrowestGap)
                                    .arg(widestGap);
        if (kind == "short") {
            // Well inside the ring's outer edge (15), as a person still calls filled.
            QVERIFY2(smallestRadius > 11.8 && largestRadius < 13.2, qPrintable(figures));
            QVERIFY2(meanReach < 14.2, qPrintable(figures));
        } else if (kind == "wandering") {
            // Full, but its edge strays out across the ring band (12 to 15).
            QVERIFY2(smallestRadius > 12.0, qPrintable(figures));
            QVERIFY2(meanReach > 15.5, qPrintable(figures));
        } else if (kind == "notched") {
            // Every fill has its bite, yet most of the disc is inked.
            QVERIFY2(narrowestGap >= 20 && widestGap <= 75, qPrintable(figures));
            QVERIFY2(smallestRadius > 11.0, qPrintable(figures));
        } else {
            QVERIFY2(smallestRadius > 11.5 && meanReach < 16.5, qPrintable(figures));
            QVERIFY2(widestGap < 20, qPrintable(figures));
        }
    }

    // --- the truth file ---

    void truthRoundTrip()
    {
        // Writes and parses a truth with letters, double marks, empty questions and a full code,
        // then compares the whole structure.
        const SheetTruth truth = studentA();
        SheetTruth read;
        QString error;
        QVERIFY2(truthFromText(truthToText(truth), &read, &error), qPrintable(error));
        QCOMPARE(read, truth);

        // Nothing marked at all still writes every field.
        SheetTruth empty;
        empty.answers = emptyAnswers();
        const QString text = truthToText(empty);
        QCOMPARE(text, "markvell-truth 1\nversion -\ncode -\n" + answersLine(SheetLayout::questionCount, "-") + "\n");
        // read still holds student A at this point, so the comparison also shows that a "-" clears
        // the field instead of leaving the earlier value.
        QVERIFY(truthFromText(text, &read, &error));
        QCOMPARE(read, empty);
    }

    void truthFileRoundTrip()
    {
        // The directory and the files in it are deleted when the test ends, whether it passes or
        // stops early.
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.truth");
        QString error;
        QVERIFY2(writeTruthFile(path, studentA(), &error), qPrintable(error));
        SheetTruth read;
        QVERIFY2(readTruthFile(path, &read, &error), qPrintable(error));
        QCOMPARE(read, studentA());

        // A truth that is not valid is refused and the file keeps what it had.
        SheetTruth wrong = studentB();
        // Nine digits are one more than student A's code, which was accepted above. The message
        // has to name the field at fault.
        wrong.code = "123456789";
        QVERIFY(!writeTruthFile(path, wrong, &error));
        QVERIFY(error.contains("code"));
        QVERIFY(readTruthFile(path, &read, &error));
        QCOMPARE(read, studentA());

        // A file that cannot be opened has to be named in the message, so that the user learns
        // which path was meant.
        QVERIFY(!readTruthFile(dir.filePath("missing.truth"), &read, &error));
        QVERIFY(error.contains("missing.truth"));
    }

    void truthAcceptsLenientText_data()
    {
        QTest::addColumn<QString>("text");
        const QString written = truthToText(studentA());
        QString crlf = written;
        // The replacement covers every line end, the last one included, so the whole text has the
        // form a Windows editor would save.
        crlf.replace("\n", "\r\n");
        QString spaced = written;
        // One separator becomes blank, tab, blank and the other two tabs. Both replacements hit
        // the text once, as each word starts a single line.
        spaced.replace("version C", "version \t C").replace("answers ", "answers\t\t");
        QTest::newRow("CR LF") << crlf;
        QTest::newRow("empty lines after the end") << written + "\n\n";
        QTest::newRow("CR LF empty lines after the end") << crlf + "\r\n\r\n";
        QTest::newRow("runs of blanks and tabs") << spaced;
    }

    void truthAcceptsLenientText()
    {
        QFETCH(QString, text);
        SheetTruth read;
        QString error;
        QVERIFY2(truthFromText(text, &read, &error), qPrintable(error));
        QCOMPARE(read, studentA());
    }

    void truthRejectsMalformedText_data()
    {
        QTest::addColumn<QString>("text");
        // The rows start from a valid text and spoil one thing each, so a refusal can be traced to
        // that rule. The first row is the exception, with no text at all.
        const QString written = truthToText(studentA());
        QTest::newRow("empty") << QString();
        QTest::newRow("other revision") << truthTextWith(0, "markvell-truth 2");
        // section('\n', 1) drops the header line. In the next row section('\n', 0, 2) keeps
        // header, version and code and cuts the answers off.
        QTest::newRow("no header") << written.section('\n', 1);
        QTest::newRow("answers missing") << written.section('\n', 0, 2);
        QTest::newRow("line after answers") << written + "extra\n";
        // The two newlines put an empty line between version and code. Empty lines are accepted
        // only after the end, as the lenient rows show.
        QTest::newRow("empty line inside") << written.section('\n', 0, 1) + "\n\n" + written.section('\n', 2);
        QStringList swapped = written.split('\n');
        swapped.swapItemsAt(1, 2);
        QTest::newRow("version and code swapped") << swapped.join('\n');
        QTest::newRow("version without value") << truthTextWith(1, "version");
        QTest::newRow("version two fields") << truthTextWith(1, "version A C");
        QTest::newRow("version lower case") << truthTextWith(1, "version c");
        QTest::newRow("version out of order") << truthTextWith(1, "version CA");
        QTest::newRow("version repeated") << truthTextWith(1, "version AA");
        QTest::newRow("version F") << truthTextWith(1, "version F");
        QTest::newRow("code nine digits") << truthTextWith(2, "code 123456789");
        QTest::newRow("code letter") << truthTextWith(2, "code 12a4");
        QTest::newRow("code misspelt") << truthTextWith(2, "cod 1234");
        // A sheet has 87 questions, so 86 and 88 fields miss the count by one on either side. The
        // rows after them write 86 good fields and one bad, which makes the count right and leaves
        // the last field as the only reason to refuse.
        QTest::newRow("86 answers") << truthTextWith(3, answersLine(86, "A"));
        QTest::newRow("88 answers") << truthTextWith(3, answersLine(88, "A"));
        QTest::newRow("answer X") << truthTextWith(3, answersLine(86, "A") + " X");
        QTest::newRow("answer out of order") << truthTextWith(3, answersLine(86, "A") + " DB");
        QTest::newRow("answer dash twice") << truthTextWith(3, answersLine(86, "A") + " --");
        QTest::newRow("answers misspelt")
            << truthTextWith(3, answersLine(SheetLayout::questionCount, "A").replace("answers", "answer"));
    }

    void truthRejectsMalformedText()
    {
        QFETCH(QString, text);
        // Starting from student B instead of an empty truth makes a half-finished read visible: a
        // field stored before the error was found would differ in the last comparison.
        SheetTruth read = studentB();
        QString error;
        QVERIFY(!truthFromText(text, &read, &error));
        QVERIFY(!error.isEmpty());
        // A failed read leaves the caller's truth alone.
        QCOMPARE(read, studentB());
    }

    void truthPathBesideImage_data()
    {
        // Only the part after the file name's last dot is replaced, and a name without a dot gets
        // the suffix added. The dot in "v1.0" belongs to the directory and must not be cut at.
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("truth");
        QTest::newRow("plain") << "dir/sheet.png"
                               << "dir/sheet.truth";
        QTest::newRow("dots in the name") << "scans/class.2b.jpg"
                                          << "scans/class.2b.truth";
        QTest::newRow("dot in the directory") << "v1.0/sheet"
                                              << "v1.0/sheet.truth";
    }

    void truthPathBesideImage()
    {
        QFETCH(QString, image);
        QFETCH(QString, truth);
        QCOMPARE(truthPathBeside(image), truth);
    }

    // --- the same seed, the same sheet ---

    void seedsDecideEverything()
    {
        // Two calls with one seed must agree, and a neighbouring seed must give something else;
        // otherwise a seed that was ignored would pass the first check.
        QCOMPARE(randomTruth(5), randomTruth(5));
        QVERIFY(randomTruth(5) != randomTruth(6));

        // The stored sheet A was drawn with pen seed 1, so drawing it again has to match it pixel
        // for pixel, while seed 2 must change it.
        const cv::Mat& sheet = greySheet(Sheet::A);
        QVERIFY(sameImage(grey(filledSheet(studentA(), penOptions(1))), sheet));
        QVERIFY(!sameImage(grey(filledSheet(studentA(), penOptions(2))), sheet));

        // Skew, perspective, noise and JPEG loss are all switched on, so the repeat has to hold
        // for the whole chain. After that only the seed changes, which leaves it as the sole cause
        // of the difference.
        ScanOptions options;
        options.dpi = 100;
        options.rotationDegrees = 1.5;
        options.perspective = 0.003;
        options.noise = 3;
        options.jpegQuality = 80;
        options.seed = 7;
        const cv::Mat scan = simulateScan(sheet, sheetDpi, options);
        QVERIFY(sameImage(simulateScan(sheet, sheetDpi, options), scan));
        options.seed = 8;
        QVERIFY(!sameImage(simulateScan(sheet, sheetDpi, options), scan));
    }

    // --- ink where the layout says ---

    void bubblesAreDarkExactlyWhereMarked_data()
    {
        // The sheet travels as an int because only SheetTruth is declared as a metatype here; the
        // test casts it back to the enum.
        QTest::addColumn<int>("sheet");
        QTest::addColumn<SheetTruth>("truth");
        QTest::newRow("student A") << int(Sheet::A) << studentA();
        QTest::newRow("student B, no version") << int(Sheet::B) << studentB();
    }

    void bubblesAreDarkExactlyWhereMarked()
    {
        QFETCH(int, sheet);
        QFETCH(SheetTruth, truth);
        const cv::Mat& image = greySheet(Sheet(sheet));
        // Only the inner 6 frame px are averaged, well clear of the printed ring. A marked bubble
        // must be below 100 and an unmarked one above 240, so a value in between fails in both
        // cases. Student B's version is empty, contains() is then false for each letter, and all
        // version bubbles have to be blank.
        for (int k = 0; k < SheetLayout::versionCount; ++k) {
            const double mean = meanOf(greyInDisc(image, SheetLayout::versionBubbleCentre(k), 6));
            const bool marked = truth.version.contains(QChar('A' + k));
            QVERIFY2(marked ? mean < 100 : mean > 240,
                     qPrintable(QString("version %1: %2").arg(QChar('A' + k)).arg(mean)));
        }
        // Every option of every question is looked at, so ink in the wrong bubble fails as surely
        // as a missing mark. For the double mark BD at question 2, options 1 and 3 must be dark
        // and the other three blank.
        for (int q = 1; q <= SheetLayout::questionCount; ++q)
            for (int k = 0; k < SheetLayout::optionCount; ++k) {
                const double mean = meanOf(greyInDisc(image, SheetLayout::answerBubbleCentre(q, k), 6));
                const bool marked = truth.answers.at(q - 1).contains(QChar('A' + k));
                QVERIFY2(marked ? mean < 100 : mean > 240,
                         qPrintable(QString("question %1 %2: %3").arg(q).arg(QChar('A' + k)).arg(mean)));
            }
    }

    void digitsInkTheirSegmentsOnly_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("digit");
        // Student A's code is 01234567, so the digit is also the number of its box. Digits 8 and 9
        // come from boxes 0 and 1 of student B, whose box 2 is empty; -1 stands for no digit.
        for (int digit = 0; digit <= 7; ++digit)
            QTest::addRow("%d", digit) << int(Sheet::A) << digit << digit;
        QTest::newRow("8") << int(Sheet::B) << 0 << 8;
        QTest::newRow("9") << int(Sheet::B) << 1 << 9;
        QTest::newRow("box left empty") << int(Sheet::B) << 2 << -1;
    }

    void digitsInkTheirSegmentsOnly()
    {
        QFETCH(int, sheet);
        QFETCH(int, box);
        QFETCH(int, digit);
        const cv::Mat& image = greySheet(Sheet(sheet));
        // Bit s of the mask tells whether the digit uses segment s. An empty box gets mask 0, so
        // all seven segments must be unwritten, and the test for -1 also keeps it from being used
        // as an index.
        const unsigned mask = digit < 0 ? 0 : SheetLayout::digitSegmentMasks[size_t(digit)];
        for (int s = 0; s < 7; ++s) {
            const int low = darkestOnSegment(image, box, s);
            const bool written = mask & (1u << s);
            // Unwritten segments show at most the guide blue, grey about 239.
            QVERIFY2(written ? low < 128 : low > 200,
                     qPrintable(QString("segment %1: %2").arg(QChar('a' + s)).arg(low)));
        }
    }

    // --- marks that are not marks, and light ones ---

    void halfFilledBubbleIsHalfDark()
    {
        // The answers of these questions were cleared before drawing, so the half fill is their
        // only ink. Which option it went to is not assumed: the loop looks for the one with at
        // least 5 percent dark pixels and demands exactly one. The comparison at the end uses
        // question 1, whose answer B is option 1.
        const cv::Mat& image = greySheet(Sheet::Faults);
        for (const int q : {10, 11, 12}) {
            int inked = 0;
            for (int k = 0; k < SheetLayout::optionCount; ++k) {
                const double share = darkShare(greyInDisc(image, SheetLayout::answerBubbleCentre(q, k), insideRing));
                if (share < 0.05)
                    continue;
                ++inked;
                QVERIFY2(share > 0.25 && share < 0.75, qPrintable(QString("question %1: %2 dark").arg(q).arg(share)));
            }
            QCOMPARE(inked, 1);
        }
        // A full fill of the same hand, for comparison.
        QVERIFY(darkShare(greyInDisc(image, SheetLayout::answerBubbleCentre(1, 1), insideRing)) > 0.85);
    }

    void erasedMarkIsFaint()
    {
        const cv::Mat& image = greySheet(Sheet::Faults);
        const SheetTruth truth = studentA();
        for (const int q : {13, 14, 15}) {
            int smudged = 0;
            for (int k = 0; k < SheetLayout::optionCount; ++k) {
                // Only question 15 may skip its answer. Student A also has D at question 13, but
                // that was cleared before this sheet was drawn, so skipping it here could hide the
                // smudge.
                if (q == 15 && truth.answers.at(q - 1).contains(QChar('A' + k)))
                    continue;
                // The darkest pixel decides, not the mean, so a single dark spot inside the ring
                // fails. The limit is 225; values from 225 to 249 count as a smudge and 250 or
                // more as paper, and one option per question has to be smudged.
                const int low = darkest(greyInDisc(image, SheetLayout::answerBubbleCentre(q, k), insideRing));
                QVERIFY2(low >= 255 - 30,
                         qPrintable(QString("question %1 %2: %3").arg(q).arg(QChar('A' + k)).arg(low)));
                if (low < 250)
                    ++smudged;
            }
            QCOMPARE(smudged, 1);
        }
        // The true answer beside the smudge is drawn as usual.
        QVERIFY(meanOf(greyInDisc(image, SheetLayout::answerBubbleCentre(15, 0), 6)) < 100);
    }

    void lightPencilFillsAreMidGrey()
    {
        const cv::Mat& image = greySheet(Sheet::LightPencil);
        const SheetTruth truth = studentA();
        // Collects one mean per marked letter, 77 in all, so after sorting position 38 is the true
        // median. It describes the typical fill, while the first and last items bound the darkest
        // and the lightest.
        std::vector<double> means;
        for (int q = 1; q <= SheetLayout::questionCount; ++q)
            for (const QChar letter : truth.answers.at(q - 1))
                means.push_back(
                    meanOf(greyInDisc(image, SheetLayout::answerBubbleCentre(q, letter.unicode() - 'A'), 8)));
        std::sort(means.begin(), means.end());
        const double median = means[means.size() / 2];
        QVERIFY2(median > 140 && median < 170, qPrintable(QString::number(median)));
        // Light, but never so light that it passes for an erased mark or paper.
        QVERIFY2(means.front() > 120 && means.back() < 190,
                 qPrintable(QString("%1 .. %2").arg(means.front()).arg(means.back())));
    }

    // --- the scanner ---

    void scanSizeAndTurn_data()
    {
        // The sizes are those of an A4 page, 210 by 297 mm, rounded to whole pixels: 210 / 25.4 *
        // 100 = 826.8 gives 827, and 297 / 25.4 * 75 = 876.97 gives 877. An odd number of quarter
        // turns swaps width and height.
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("turns");
        QTest::addColumn<QSize>("size");
        QTest::newRow("100 dpi upright") << 100.0 << 0 << QSize(827, 1169);
        QTest::newRow("100 dpi turned left") << 100.0 << 1 << QSize(1169, 827);
        QTest::newRow("100 dpi upside down") << 100.0 << 2 << QSize(827, 1169);
        QTest::newRow("100 dpi turned right") << 100.0 << 3 << QSize(1169, 827);
        QTest::newRow("150 dpi") << 150.0 << 0 << QSize(1240, 1754);
        QTest::newRow("75 dpi turned") << 75.0 << 3 << QSize(877, 620);
    }

    void scanSizeAndTurn()
    {
        QFETCH(double, dpi);
        QFETCH(int, turns);
        QFETCH(QSize, size);
        ScanOptions options;
        options.dpi = dpi;
        options.quarterTurns = turns;
        // The scan starts from a one-channel sheet, but its result goes through grey(), so
        // simulateScan has to return a colour image.
        const cv::Mat scan = grey(simulateScan(greySheet(Sheet::B), sheetDpi, options));
        QCOMPARE(QSize(scan.cols, scan.rows), size);

        // The marker lands where the turn puts it, and the opposite margin stays paper.
        const auto meanAt = [&scan](cv::Point2d fraction) {
            const cv::Point centre(int(fraction.x * scan.cols), int(fraction.y * scan.rows));
            return cv::mean(scan(cv::Rect(centre - cv::Point(2, 2), cv::Size(5, 5))))[0];
        };
        // Size alone cannot tell upright from upside down, or left from right, so the marker's
        // place is checked too. Two more quarter turns give the opposite place; with three turns
        // that makes 5, so turnedPageFraction has to accept values above 3.
        QVERIFY(meanAt(turnedPageFraction(markerPageFraction(), turns)) < 100);
        QVERIFY(meanAt(turnedPageFraction(markerPageFraction(), turns + 2)) > 240);
    }

    // --- the phone's camera ---

    // The page lands where photoPageCorners says, however the camera is turned and
    // tilted: paper just inside each corner, the desk just outside; a bent page lifts
    // its middle but not its corners.
    void photoPlacesThePage_data()
    {
        // The rows mix upright, slanted and upside-down cameras with flat and bent pages. The
        // negative roll checks the other direction of turning.
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("curl");
        QTest::addColumn<double>("fill");
        QTest::newRow("level and upright") << 0.0 << 0.0 << 0.0 << 0.8;
        QTest::newRow("turned and tilted") << 37.0 << 20.0 << 0.0 << 0.22;
        QTest::newRow("upside down, bent") << 180.0 << 10.0 << 12.0 << 0.55;
        QTest::newRow("a small page in the frame") << -100.0 << 25.0 << 6.0 << 0.25;
    }

    void photoPlacesThePage()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(double, curl);
        QFETCH(double, fill);
        PhotoOptions options;
        options.width = 900;
        options.height = 1200;
        options.rollDegrees = roll;
        options.tiltDegrees = tilt;
        options.tiltAzimuth = 30;
        options.curlMm = curl;
        options.fill = fill;
        options.desk = Desk::DarkWood;
        // A plain white page on dark wood leaves brightness as the only clue needed: above 180 is
        // paper, below 120 is desk, and no print can disturb the samples.
        const cv::Mat photo = grey(simulatePhoto(cv::Mat(1169, 827, CV_8UC3, cv::Scalar::all(255)), 100, options));
        QCOMPARE(QSize(photo.cols, photo.rows), QSize(900, 1200));
        const std::array<cv::Point2f, 4> corners = photoPageCorners(options);
        const cv::Point2f centre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
        const cv::Rect frame(0, 0, photo.cols, photo.rows);
        for (const cv::Point2f& corner : corners) {
            // The corner has to lie in the frame before the photo is read near it, because
            // at<uchar> does not check its position in a release build.
            QVERIFY2(frame.contains(cv::Point(corner)), "the page leaves the frame");
            // Both points lie 4 percent of the way to or from the centre. With a corner at (100,
            // 100) and the centre at (450, 600) they are (114, 120) and (86, 80). The outer one
            // may fall outside the photo when the page nearly fills it, so it is read only if it
            // is in the frame.
            const cv::Point2f inward = corner + (centre - corner) * 0.04f;
            const cv::Point2f outward = corner - (centre - corner) * 0.04f;
            QVERIFY2(photo.at<uchar>(cv::Point(inward)) > 180,
                     qPrintable(QString::number(photo.at<uchar>(cv::Point(inward)))));
            if (frame.contains(cv::Point(outward)))
                QVERIFY(photo.at<uchar>(cv::Point(outward)) < 120);
        }
        QVERIFY(photo.at<uchar>(cv::Point(centre)) > 180);
    }

    void pageOnTheGlass_data()
    {
        QTest::addColumn<int>("lidGrey");
        QTest::addColumn<double>("skew");
        // A lidGrey of -1 means that no lid shows. The skews have both signs, so the uncovered
        // wedges appear on either side of each corner.
        QTest::newRow("no lid, askew") << -1 << 2.0;
        QTest::newRow("lid") << 120 << 0.0;
        QTest::newRow("lid, askew") << 120 << -2.0;
    }

    void pageOnTheGlass()
    {
        QFETCH(int, lidGrey);
        QFETCH(double, skew);
        constexpr int margin = 30;
        constexpr int paper = 235;
        ScanOptions options;
        options.dpi = 100;
        options.paperTone = paper;
        options.lidGrey = lidGrey;
        options.lidMargin = margin;
        options.rotationDegrees = skew;
        const cv::Mat scan = grey(simulateScan(greySheet(Sheet::B), sheetDpi, options));
        // Without a lid the margin is ignored and the scan keeps the page's size. With one it
        // grows on both sides: 827 + 60 = 887 by 1169 + 60 = 1229 px.
        const int border = lidGrey < 0 ? 0 : margin;
        QCOMPARE(QSize(scan.cols, scan.rows), QSize(827 + 2 * border, 1169 + 2 * border));

        // The outermost pixels are lid all round; without a lid, what the skew uncovers
        // is paper.
        const int outside = lidGrey < 0 ? paper : lidGrey;
        // The mask is 1 in a frame three pixels wide along the edge and 0 inside it. minMaxLoc
        // reads only where the mask is set, so low and high describe the border alone and one
        // wrong pixel there shows up.
        const cv::Rect inner(3, 3, scan.cols - 6, scan.rows - 6);
        cv::Mat ring = cv::Mat::ones(scan.size(), CV_8U);
        ring(inner).setTo(0);
        double low = 0, high = 0;
        cv::minMaxLoc(scan, &low, &high, nullptr, nullptr, ring);
        QVERIFY2(low >= outside - 2 && high <= outside + 2, qPrintable(QString("%1 .. %2").arg(low).arg(high)));
        if (lidGrey < 0)
            return;
        // The page starts where the margin ends, in the middle of each side.
        const int midX = scan.cols / 2, midY = scan.rows / 2;
        // Each pair lies on either side of a page edge: with a margin of 30 the left one is x 26
        // on the lid and x 34 on the page, the right one x 860 and x 852. Mid-side is the place to
        // look because a turn of 2 degrees about the centre moves an edge there by less than a
        // pixel, but by about 20 px at the ends of the long sides.
        const std::vector<std::pair<cv::Point, cv::Point>> lidThenPage = {
            {{margin - 4, midY}, {margin + 4, midY}},
            {{scan.cols - margin + 3, midY}, {scan.cols - margin - 5, midY}},
            {{midX, margin - 4}, {midX, margin + 4}},
            {{midX, scan.rows - margin + 3}, {midX, scan.rows - margin - 5}},
        };
        for (const auto& [lid, page] : lidThenPage) {
            QCOMPARE(int(scan.at<uchar>(lid)), lidGrey);
            QVERIFY(std::abs(scan.at<uchar>(page) - paper) <= 2);
        }
    }

    // --- markvell-sheet fill and scan ---

    void toolExitStatus_data()
    {
        // Exit code 0 means done, 2 that the command line was refused, and 1 that a file could not
        // be read, understood or written. The last column names what may be in the directory
        // afterwards, so a failing run must not leave a partial image or truth.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("written");
        const QStringList none;
        QTest::newRow("fill") << "fill" << QStringList{"--out", "@out.png", "--dpi", "50", "--random", "3"} << 0
                              << QStringList{"out.png", "out.truth"};
        QTest::newRow("fill no --out") << "fill" << QStringList{"--dpi", "50", "--random", "3"} << 2 << none;
        QTest::newRow("fill dpi too low") << "fill" << QStringList{"--out", "@out.png", "--dpi", "10"} << 2 << none;
        QTest::newRow("fill version F") << "fill" << QStringList{"--out", "@out.png", "--version", "F"} << 2 << none;
        QTest::newRow("fill answer X") << "fill" << QStringList{"--out", "@out.png", "--answers", "A,X"} << 2 << none;
        QTest::newRow("fill code of nine")
            << "fill" << QStringList{"--out", "@out.png", "--code", "123456789"} << 2 << none;
        QTest::newRow("fill question 88") << "fill" << QStringList{"--out", "@out.png", "--erased", "88"} << 2 << none;
        QTest::newRow("fill unknown option")
            << "fill" << QStringList{"--out", "@out.png", "--colour", "red"} << 2 << none;
        QTest::newRow("fill key missing")
            << "fill" << QStringList{"--out", "@out.png", "--key", "@none.can", "--version", "A"} << 1 << none;
        // short.can is listed as written although the tool failed, because the test itself puts it
        // there as input. The same holds for the row that offers it as an image.
        QTest::newRow("fill key malformed")
            << "fill" << QStringList{"--out", "@out.png", "--key", "@short.can", "--version", "A"} << 1
            << QStringList{"short.can"};
        QTest::newRow("fill unwritable") << "fill" << QStringList{"--out", "@no/such/dir/out.png", "--dpi", "50"} << 1
                                         << none;

        QTest::newRow("scan") << "scan" << QStringList{"--in",      "@sheet.png", "--sheet-dpi", "50",          "--out",
                                                       "@scan.jpg", "--dpi",      "50",          "--realistic", "4"}
                              << 0 << QStringList{"scan.jpg", "scan.truth"};
        QTest::newRow("scan no --out") << "scan" << QStringList{"--in", "@sheet.png"} << 2 << none;
        QTest::newRow("scan no --in") << "scan" << QStringList{"--out", "@scan.jpg"} << 2 << none;
        QTest::newRow("scan turn 4") << "scan" << QStringList{"--in", "@sheet.png", "--out", "@scan.jpg", "--turn", "4"}
                                     << 2 << none;
        QTest::newRow("scan jpeg 0") << "scan" << QStringList{"--in", "@sheet.png", "--out", "@scan.jpg", "--jpeg", "0"}
                                     << 2 << none;
        QTest::newRow("scan dpi word") << "scan"
                                       << QStringList{"--in", "@sheet.png", "--out", "@scan.jpg", "--dpi", "high"} << 2
                                       << none;
        QTest::newRow("scan two presets")
            << "scan" << QStringList{"--in", "@sheet.png", "--out", "@scan.jpg", "--realistic", "1", "--hard", "2"} << 2
            << none;
        QTest::newRow("scan input missing")
            << "scan" << QStringList{"--in", "@none.png", "--out", "@scan.jpg"} << 1 << none;
        QTest::newRow("scan input not an image")
            << "scan" << QStringList{"--in", "@short.can", "--out", "@scan.jpg"} << 1 << QStringList{"short.can"};
        QTest::newRow("scan unwritable") << "scan" << QStringList{"--in", "@sheet.png", "--sheet-dpi",
                                                                  "50",   "--out",      "@no/such/dir/scan.jpg"}
                                         << 1 << none;
    }

    void toolExitStatus()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, written);
        QTemporaryDir dir;
        // The arguments still carry their "@" names here, as runTool replaces them only in its own
        // copy.
        const bool needsSheet = arguments.contains("@sheet.png");
        if (needsSheet) {
            // Rendered at 50 dpi to agree with the --sheet-dpi 50 that the rows reading it
            // successfully pass. The truth file beside it is what a scan should carry over.
            QVERIFY(cv::imwrite(dir.filePath("sheet.png").toStdString(), renderBlankSheet(50)));
            QVERIFY(writeTruthFile(dir.filePath("sheet.truth"), studentB(), nullptr));
        }
        // The second row stops after three letters, while the first has all its fields, so the key
        // opens and begins well but cannot be read to the end.
        if (arguments.contains("@short.can"))
            writeFileBytes(dir.filePath("short.can"), "1 A B C D E A 1 0\n2 A B C\n");
        QByteArray errors;
        QCOMPARE(runTool(command, arguments, dir, &errors), exitCode);
        // A refused command line has to be answered under the subcommand's name, for example
        // "markvell-sheet fill:".
        if (exitCode == 2)
            QVERIFY2(errors.contains("markvell-sheet " + command.toLatin1() + ":"), errors.constData());

        // The listing is sorted by name, so the expected lists must be too: out.png before
        // out.truth. The two input files are taken out, as they are there whether or not the tool
        // succeeds.
        QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        files.removeAll("sheet.png");
        files.removeAll("sheet.truth");
        QCOMPARE(files, written);
        if (command == "scan" && exitCode == 0) {
            SheetTruth carried;
            QVERIFY(readTruthFile(dir.filePath("scan.truth"), &carried, nullptr));
            QCOMPARE(carried, studentB());
        }
    }

    // What fill writes into the truth is what it drew: a half-filled bubble is not an
    // answer, and --key picks the column of the version asked for.
    void fillWritesTheTruthItDrew()
    {
        QTemporaryDir dir;
        // The answers are A for question 1, CA for question 2 and C for question 3, which is then
        // only half filled. The truth must therefore leave question 3 empty, and it stores CA in
        // letter order as AC.
        QCOMPARE(runTool("fill",
                         {"--out", "@half.png", "--dpi", "50", "--version", "B", "--code", "42", "--answers", "A,CA,C",
                          "--half-filled", "3"},
                         dir),
                 0);
        SheetTruth truth;
        QVERIFY(readTruthFile(dir.filePath("half.truth"), &truth, nullptr));
        SheetTruth expected;
        expected.version = "B";
        expected.code = "42";
        expected.answers = emptyAnswers();
        expected.answers[0] = "A";
        expected.answers[1] = "AC";
        QCOMPARE(truth, expected);

        writeFileBytes(dir.filePath("key.can"),
                       "1 A B C D E A 1 0\n"
                       "2 B C D E A B 1 0\n"
                       "3 C D E A B C 1 0\n"
                       "4 D E A B C D 2 -1\n"
                       "5 E A B C D E 1 0\n"
                       "6 A A B B C C 1 0\n");
        // The five letters after the question number belong to versions A to E, so version C reads
        // the third: C, D, E, A, B, B. Rows 1 to 5 differ from column to column, so taking a
        // neighbouring column would show.
        const QString columnC = "CDEABB";
        QCOMPARE(runTool("fill",
                         {"--out", "@key.png", "--dpi", "50", "--key", "@key.can", "--version", "C", "--right", "1",
                          "--random", "9"},
                         dir),
                 0);
        QVERIFY(readTruthFile(dir.filePath("key.truth"), &truth, nullptr));
        QCOMPARE(truth.version, QString("C"));
        // Counts the questions really compared. Without it, a sheet whose first six answers were
        // all empty or double would pass with nothing checked; two such questions are allowed.
        int compared = 0;
        for (int q = 1; q <= columnC.size(); ++q) {
            const QString answer = truth.answers.at(q - 1);
            if (answer.size() != 1)
                continue; // left empty or marked twice by chance
            QCOMPARE(answer, QString(columnC.at(q - 1)));
            ++compared;
        }
        QVERIFY(compared >= 4);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file has to be
// included after the class because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(SheetSimulationTest)
#include "test_sheet_simulation.moc"
