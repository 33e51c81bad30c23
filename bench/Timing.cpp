/*
 * Times the full sheet reader against a bare run of the OpenCV steps such a read needs, the floor,
 * on the same scans, and prints milliseconds per sheet and stage with the ratio of the two. Each
 * side charges a StageClock of its own, while the whole-read totals are taken separately around
 * each call. Given the path of another build, the code runs that program once its own timing is
 * over and picks the numbers out of the printed table, so the layout of that table is an interface
 * between builds.
 */
#include "bench/Timing.h"

#include "bench/Corpus.h"
#include "bench/Output.h"
#include "bench/Scoring.h"
#include "pipeline/AnnotatedCopy.h"
#include "recognition/BubbleInk.h"
#include "recognition/ReaderParameters.h"
#include "recognition/SheetWarp.h"
#include "recognition/VersionReader.h"
#include "vocabulary/FrameGeometry.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace markvell::bench {

// Each step runs once, with no retry or fallback, and what it finds is used only to feed the next
// step; the sole output is the picture at annotatedPath and the times added to clock. The path
// must hold an image that decodes, since cvtColor throws on an empty one.
void floorRead(const QString& path, const QString& applicationDir, const QString& annotatedPath, StageClock& clock)
{
    // Every stage resets start and then charges the time since. ResizeAndWarp is charged twice,
    // once around the turn and resize and once around the perspective warp, so its row is the sum
    // of both.
    const auto charge = [&](ReadStage stage, Clock::time_point since) { clock.add(stage, Clock::now() - since); };
    const LocationParameters& location = locationParameters;
    const BubbleDetectorParameters& detector = bubbleDetectorParameters;
    const CodeReaderParameters& codeReader = codeReaderParameters;

    auto start = Clock::now();
    cv::Mat image = cv::imread(path.toStdString(), cv::IMREAD_COLOR);
    charge(ReadStage::Decode, start);

    start = Clock::now();
    std::vector<std::vector<cv::Point>> contours;
    std::vector<cv::Vec4i> hierarchy;
    {
        cv::Mat mask;
        cv::cvtColor(image, mask, cv::COLOR_BGR2GRAY);
        // Inverted, so that ink becomes white: findContours traces white shapes on black.
        cv::adaptiveThreshold(mask, mask, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV,
                              location.ink.blockSize, location.ink.offset);
        cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    }
    cv::Point centre(0, 0);
    const double imageArea = double(image.cols) * image.rows;
    std::vector<cv::Point> polygon;
    for (const auto& contour : contours) {
        // The tolerance is a share of the contour's own perimeter, so the triangle test behaves
        // alike at any scan resolution.
        cv::approxPolyDP(contour, polygon, location.markerCornerTolerance * cv::arcLength(contour, true), true);
        if (polygon.size() != 3)
            continue;
        // A share of the picture rather than a pixel count: on a scan of 2550 x 3300 px, a
        // triangle of 4200 px has a ratio of about 0.0005. Both limits are exclusive.
        const double ratio = cv::contourArea(contour) / imageArea;
        if (ratio <= location.markerAreaLowerRatio || ratio >= location.markerAreaUpperRatio)
            continue;
        const cv::Rect bounds = cv::boundingRect(contour);
        if (std::max(bounds.width, bounds.height) >
            location.markerMostElongation * std::min(bounds.width, bounds.height))
            continue;
        // The loop doesn't stop at a hit, so every contour is paid for, and of several triangles
        // that pass the last one gives the centre.
        centre = cv::Point(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    charge(ReadStage::MarkerSearch, start);

    start = Clock::now();
    const auto turn = [&](cv::RotateFlags how) {
        cv::Mat turned;
        cv::rotate(image, turned, how);
        image = turned;
    };
    // The three tests bring a marker near the bottom, left or right edge to the top. With 3300
    // rows the first fires below y = 2640; with 2550 columns the next fires left of x = 255. The
    // centre keeps the coordinates it had before any turn.
    if (centre.y > image.rows - 0.2 * image.rows)
        turn(cv::ROTATE_180);
    if (centre.x < 0.1 * image.cols)
        turn(cv::ROTATE_90_CLOCKWISE);
    if (centre.x > image.cols - 0.1 * image.cols)
        turn(cv::ROTATE_90_COUNTERCLOCKWISE);
    cv::Mat frame;
    // From here on the picture has the fixed frame size, whatever the scan's resolution, which is
    // what lets the later stages cut their regions at FrameGeometry's coordinates.
    cv::resize(image, frame, FrameGeometry::size, 0, 0, cv::INTER_LINEAR);
    charge(ReadStage::ResizeAndWarp, start);

    start = Clock::now();
    std::vector<cv::Point> outline;
    {
        cv::Mat mask;
        cv::cvtColor(frame, mask, cv::COLOR_BGR2GRAY);
        cv::adaptiveThreshold(mask, mask, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV,
                              location.ink.blockSize, location.ink.offset);
        contours.clear();
        cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
        size_t largest = 0;
        double largestArea = 0;
        for (size_t i = 0; i < contours.size(); ++i) {
            const double area = cv::contourArea(contours[i]);
            if (area > largestArea) {
                largestArea = area;
                largest = i;
            }
        }
        // With no contours, largest is still 0 but points at nothing, hence the guard; the outline
        // then stays empty and the read ends at the corner check below.
        if (!contours.empty())
            cv::approxPolyDP(contours[largest], outline, location.outlineTolerance, true);
        // Drawn before the warp, so the grey line is carried into the straightened frame that the
        // later stages search and that is written out.
        if (outline.size() >= 4)
            cv::polylines(frame, outline, true, cv::Scalar(200, 200, 200), 6, cv::LINE_8);
    }
    charge(ReadStage::OutlineSearch, start);
    // A sheet given up here adds nothing to the later stages of the clock, yet the caller still
    // counts it in the floor's total and in the number of sheets it divides by.
    if (outline.size() < 4)
        return;

    start = Clock::now();
    {
        // Only the first four outline points define the transform, even when the outline has more;
        // source and targets must pair up index by index.
        FrameGeometry::Corners source;
        for (int i = 0; i < 4; ++i)
            source[i] = cv::Point2f(float(outline[i].x), float(outline[i].y));
        const FrameGeometry::Corners targets = cornerTargets(outline, FrameGeometry::referenceCorners);
        const cv::Mat transform = cv::getPerspectiveTransform(source.data(), targets.data());
        cv::Mat warped;
        cv::warpPerspective(frame, warped, transform, FrameGeometry::size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                            cv::Scalar(0, 0, 0));
        frame = warped;
    }
    charge(ReadStage::ResizeAndWarp, start);

    // Counts the template matches in a region that score at least the sensitivity, taking the best
    // peak, blotting it out and searching again.
    const auto bubbles = [&detector](const cv::Mat& region, const cv::Mat& bubble, float sensitivity) {
        cv::Mat binary, scores;
        cv::cvtColor(region, binary, cv::COLOR_RGB2GRAY);
        cv::GaussianBlur(binary, binary, cv::Size(3, 3), 0, 0, cv::BORDER_DEFAULT);
        // Not inverted, unlike the contour masks: paper stays white here and in the thresholded
        // template, so the two correlate with the same polarity.
        cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                              detector.region.blockSize, detector.region.offset);
        cv::matchTemplate(binary, bubble, scores, cv::TM_CCOEFF_NORMED);
        int marks = 0;
        while (true) {
            double best = 0;
            cv::Point peak;
            cv::minMaxLoc(scores, nullptr, &best, nullptr, &peak);
            if (float(best) < sensitivity)
                break;
            cv::circle(scores, peak, detector.suppressionRadius, cv::Scalar(0), cv::FILLED, cv::LINE_4);
            // The rectangle starts on the peak, so that pixel goes from the circle's 0 back up to
            // 0.3. The sensitivity must therefore lie above 0.3, or the loop would find the same
            // peak forever.
            cv::rectangle(scores, peak, peak + cv::Point(bubble.cols, bubble.rows), cv::Scalar(0.3), 2, cv::LINE_8);
            ++marks;
        }
        return marks;
    };
    const std::string images = (applicationDir + "/images/").toStdString();

    // The ink measure has no cheaper form than itself.
    start = Clock::now();
    measureBubbleInk(frame);
    charge(ReadStage::BubbleInk, start);

    start = Clock::now();
    // The template is loaded and prepared anew for each sheet, inside the Version time; the answer
    // rows later reuse it at no further cost.
    cv::Mat bubble = cv::imread(images + "variant_filled.png", cv::IMREAD_COLOR);
    cv::cvtColor(bubble, bubble, cv::COLOR_RGB2GRAY);
    cv::GaussianBlur(bubble, bubble, cv::Size(3, 3), 0, 0, cv::BORDER_DEFAULT);
    cv::threshold(bubble, bubble, detector.templateCut, 255, cv::THRESH_BINARY);
    const cv::Rect box = versionBox(FrameGeometry::versionBoxTopLeft, FrameGeometry::versionBoxBottomRight);
    // Exactly one mark counts as a version. None, or two and more, gives false, and the Answers
    // stage is then skipped and charged nothing.
    const bool versionRead = bubbles(frame(box), bubble, float(defaultSensitivities.version)) == 1;
    charge(ReadStage::Version, start);

    start = Clock::now();
    {
        static const char* const files[] = {"zero_new.png",  "one_new.png",  "two_new.png", "three_new.png",
                                            "four_new.png",  "five_new.png", "six_new.png", "seven_new.png",
                                            "eight_new.png", "nine_new.png"};
        std::array<cv::Mat, 10> digits;
        for (int d = 0; d < 10; ++d) {
            digits[d] = cv::imread(images + files[d], cv::IMREAD_COLOR);
            cv::cvtColor(digits[d], digits[d], cv::COLOR_RGB2GRAY);
            cv::threshold(digits[d], digits[d], codeReader.templateCut, 255, cv::THRESH_BINARY);
        }
        cv::Mat binary, result;
        for (int c = 0; c < FrameGeometry::codeDigits; ++c) {
            cv::cvtColor(frame(FrameGeometry::codeWindow(c)), binary, cv::COLOR_RGB2GRAY);
            cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                                  codeReader.window.blockSize, codeReader.window.offset);
            for (int d = 0; d < 10; ++d) {
                cv::matchTemplate(binary, digits[d], result, cv::TM_CCOEFF_NORMED);
                // The best score is dropped: only the cost of matching all ten digits in each code
                // window matters here.
                double best = 0;
                cv::minMaxLoc(result, nullptr, &best);
            }
        }
    }
    charge(ReadStage::Code, start);

    if (versionRead) {
        start = Clock::now();
        for (int q = 1; q <= FrameGeometry::questionCount; ++q)
            bubbles(frame(FrameGeometry::questionRegion(q)), bubble, float(defaultSensitivities.answer));
        charge(ReadStage::Answers, start);
    }

    start = Clock::now();
    cv::imwrite(annotatedPath.toStdString(), frame);
    charge(ReadStage::AnnotatedWrite, start);
}

namespace {
// The read column of another build's speed table, by stage name ("whole read" too);
// empty when it could not be run or printed none.
std::map<QString, double> timesOfBuild(const QString& bench, int sheets, quint32 firstSeed, const QString& corpusDir)
{
    // The arguments are turned back into command-line form: 6 sheets from seed 100001 are passed
    // as --sheets 60 and --seed 1. The subtraction is unsigned, so firstSeed must be at least
    // 100000 or it wraps. The corpus folder passed is the parent of corpusDir, which must not end
    // in a slash.
    QProcess process;
    // Its own corpus folder holds "speed", as this one's does: the same scans.
    process.start(bench,
                  {QStringLiteral("--speed"), QStringLiteral("--sheets"), QString::number(sheets * 10),
                   QStringLiteral("--seed"), QString::number(firstSeed - 100000), QStringLiteral("--corpus"),
                   QFileInfo(corpusDir).absolutePath()});
    std::map<QString, double> times;
    // Waits without a time limit, as a full timing run can take long; a program that can't be
    // started also ends here, with an empty map.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return times;
    // Matches two leading spaces, a name and exactly three plain numbers: "  whole read   412.35
    // 398.10   1.036" yields "whole read" and 412.35. The heading and the summary lines don't fit.
    // A change to the table's indent or columns in runSpeed breaks this.
    static const QRegularExpression line(QStringLiteral("^  (\\S.*\\S)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)$"));
    for (const QString& text : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            times[match.captured(1)] = match.captured(2).toDouble();
    }
    return times;
}

// The units differ: readClock holds sums over all timed readings and is divided by readings here,
// while wholeMs is already the mean per sheet.
void printBeforeAndAfter(const QString& bench, int sheets, quint32 firstSeed, const QString& corpusDir,
                         const StageClock& readClock, double wholeMs, double readings)
{
    QTextStream& out = benchOut();
    const std::map<QString, double> earlier = timesOfBuild(bench, sheets, firstSeed, corpusDir);
    // The whole-read row stands for a table that was printed and parsed; its presence is also what
    // keeps the at() further down from throwing.
    if (earlier.count(QStringLiteral("whole read")) == 0) {
        out << "  before: " << bench << " gave no speed table\n";
        return;
    }
    out << "  before (" << bench << ") and after, one thread:\n";
    out << "  " << QString("stage").leftJustified(24) << QString("before ms").rightJustified(10)
        << QString("after ms").rightJustified(10) << QString("ratio").rightJustified(8) << "\n";
    const auto row = [&out](const QString& name, double was, double now) {
        out << "  " << name.leftJustified(24) << QString::number(was, 'f', 2).rightJustified(10)
            << QString::number(now, 'f', 2).rightJustified(10)
            << QString::number(was > 0 ? now / was : 0, 'f', 3).rightJustified(8) << "\n";
    };
    for (int i = 0; i < int(ReadStage::Count); ++i) {
        const QString name = readStageName(ReadStage(i));
        const auto found = earlier.find(name);
        // Stages are paired by printed name, so one the other build lacks or calls something else
        // shows 0.00 before and a ratio of 0.
        row(name, found == earlier.end() ? 0.0 : found->second, readClock.milliseconds(ReadStage(i)) / readings);
    }
    const double was = earlier.at(QStringLiteral("whole read"));
    row(QStringLiteral("whole read"), was, wholeMs);
    out << "  CPU per sheet after / before = " << QString::number(was > 0 ? wholeMs / was : 0, 'f', 3) << "\n";
}
} // namespace

// At least one sheet is needed, as the means and ratios divide by the sheets read and the time
// they took.
void runSpeed(int sheets, quint32 firstSeed, const QString& corpusDir, const QString& applicationDir,
              const QString& before)
{
    QTextStream& out = benchOut();
    QTemporaryDir annotatedDir;
    std::vector<CorpusSheet> corpus;
    for (int i = 0; i < sheets; ++i) {
        corpus.push_back(speedSheet(corpusDir, firstSeed + quint32(i)));
        ensureScan(corpus.back());
    }
    // One untimed pass brings files and templates into the cache for both sides alike.
    for (const CorpusSheet& s : corpus)
        readScan(s.path, applicationDir);

    constexpr int passes = 2;
    StageClock readClock, floorClock;
    double readTotal = 0, floorTotal = 0;
    Digest digest;
    for (int pass = 0; pass < passes; ++pass) {
        for (const CorpusSheet& s : corpus) {
            const QString annotated = annotatedDir.filePath(QFileInfo(s.path).completeBaseName() + "-read.jpg");
            // Alternate which side goes first, so neither always finds a warmer cache.
            for (int side = 0; side < 2; ++side) {
                // In pass 0 the reader goes first and the floor second; in pass 1, side 0 gives 1
                // and the floor goes first.
                if ((side + pass) % 2 == 0) {
                    const auto start = Clock::now();
                    Reading r = readScan(s.path, applicationDir, &readClock);
                    {
                        // The block ends the timer before the total is taken. The write is timed
                        // here because the floor's time includes writing its picture too.
                        StageTimer timer(&readClock, ReadStage::AnnotatedWrite);
                        writeAnnotatedCopy(annotated, r.sheet);
                    }
                    // Taken before the digest is computed, so hashing the pixels isn't counted as
                    // reading time.
                    readTotal += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    // One pass only, in corpus order, so the digest doesn't depend on how many
                    // timed passes there are.
                    if (pass == 0)
                        digest.add(r);
                } else {
                    const auto start = Clock::now();
                    floorRead(s.path, applicationDir, annotatedDir.filePath("floor.jpg"), floorClock);
                    floorTotal += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                }
            }
        }
    }
    // Readings per side, not sheets: 6 sheets in 2 passes make 12, so a total of 4800 ms is 400 ms
    // a sheet and 2.5 sheets per second.
    const double n = double(sheets) * passes;
    out << "speed: " << sheets << " sheets at 300 dpi (JPEG), " << passes << " timed passes, one thread\n";
    out << "  " << QString("stage").leftJustified(24) << QString("read ms").rightJustified(9)
        << QString("floor ms").rightJustified(10) << QString("ratio").rightJustified(8) << "\n";
    for (int i = 0; i < int(ReadStage::Count); ++i) {
        const auto stage = ReadStage(i);
        // A stage for which the floor has no time prints a ratio of 0 instead of dividing by zero.
        const double readMs = readClock.milliseconds(stage) / n, floorMs = floorClock.milliseconds(stage) / n;
        out << "  " << QString(readStageName(stage)).leftJustified(24)
            << QString::number(readMs, 'f', 2).rightJustified(9) << QString::number(floorMs, 'f', 2).rightJustified(10)
            << QString::number(floorMs > 0 ? readMs / floorMs : 0, 'f', 3).rightJustified(8) << "\n";
    }
    out << "  " << QString("whole read").leftJustified(24) << QString::number(readTotal / n, 'f', 2).rightJustified(9)
        << QString::number(floorTotal / n, 'f', 2).rightJustified(10)
        << QString::number(readTotal / floorTotal, 'f', 3).rightJustified(8) << "\n";
    out << "  sheets per second: " << QString::number(1000.0 * n / readTotal, 'f', 2) << " (floor "
        << QString::number(1000.0 * n / floorTotal, 'f', 2) << ")\n";
    // The unrounded ratio is compared, so 1.1502 prints as 1.150 and still counts as above. The
    // verdict is only printed; nothing is returned to the caller.
    out << "  whole read / floor = " << QString::number(readTotal / floorTotal, 'f', 3)
        << (readTotal / floorTotal <= 1.15 ? "  ok (<= 1.15)" : "  ABOVE 1.15") << "\n";
    // Runs after all timing here is done, so the other build doesn't compete with it for the
    // processor.
    if (!before.isEmpty())
        printBeforeAndAfter(before, sheets, firstSeed, corpusDir, readClock, readTotal / n, n);
    out << "  readings digest " << digest.hex() << " (readings alone " << digest.readingsHex() << ")\n";
    out.flush();
}

} // namespace markvell::bench
