/*
 * Measures how well and how fast simulated phone photos of filled sheets are read. The corpus run
 * derives the truth and camera settings of each photo from a seed, writes the photos that are not
 * on disk yet, then reads them one after another through readScan and compares each reading with
 * its truth. What it gathers on the way is printed at the end, broken down by the conditions of
 * the photos. The single-file run repeats one reading on one core, prints medians by stage and can
 * time the steps of the photo location apart.
 */
#include "bench/PhotoTiming.h"

#include "bench/Output.h"
#include "bench/PhotoSets.h"
#include "bench/Scoring.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ReviewNotes.h"
#include "printing/SheetRenderer.h"
#include "recognition/EvenLight.h"
#include "recognition/PageBend.h"
#include "recognition/PhotoLocation.h"
#include "recognition/ReadStages.h"
#include "recognition/StraightenedCheck.h"
#include "simulation/PhoneCamera.h"
#include "simulation/RandomTruth.h"
#include "simulation/SheetTruth.h"
#include "simulation/StudentFill.h"
#include "vocabulary/SheetLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace markvell::bench {

namespace {

// Only the picture is kept on disk; truth and options are worked out from the seed again in every
// run. The three belong together only while the generators give the same result for a seed.
struct Photo
{
    QString path;
    SheetTruth truth;
    PhotoOptions options;
};

// The sheet, filled, at a resolution the frame needs, photographed once and kept.
bool ensurePhoto(const Photo& photo)
{
    // An existing file is taken by its name alone and not compared with the options. After a
    // change to the simulation the folder has to be emptied, or old pictures are scored against
    // new truths.
    if (QFileInfo::exists(photo.path))
        return true;
    const double dpi = photo.options.width >= 3000 ? 300 : 200;
    cv::Mat page = renderBlankSheet(dpi);
    FillOptions fill;
    fill.seed = photo.options.seed;
    fillSheet(page, dpi, photo.truth, fill);
    PhotoOptions options = photo.options;
    options.jpegQuality = 0; // the file's own encoding is the phone's
    const cv::Mat picture = simulatePhoto(page, dpi, options);
    std::vector<uchar> bytes;
    // The quality comes from photo.options and not from the copy, where it was just set to 0;
    // taken from the copy, every photo would be encoded at quality 0.
    cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_QUALITY, photo.options.jpegQuality});
    QFile file(photo.path);
    // A short write, as on a full disk, counts as a failure just like a file that cannot be
    // opened.
    return file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// The factors a photo is counted under, one value of each.
std::vector<std::pair<QString, QString>> factorsOf(const PhotoOptions& o)
{
    // Names the range a value falls in, lower edge included: with the edges 50, 65, 80, 96 a fill
    // of 72 gives "65-80 %", and 97 passes every edge and gives "96+ %". The edges must rise, as
    // the first one above the value ends the search.
    const auto bucket = [](double value, std::initializer_list<double> edges, const char* unit) {
        double low = 0;
        for (const double edge : edges) {
            if (value < edge)
                return QStringLiteral("%1-%2%3").arg(low).arg(edge).arg(QLatin1String(unit));
            low = edge;
        }
        return QStringLiteral("%1+%2").arg(low).arg(QLatin1String(unit));
    };
    // The distance to the nearest quarter turn: 177 degrees leaves 87, and 90 - 87 gives 3, so the
    // photo falls under "2-10 deg". The result cannot pass 45, so the last edge of 46 catches what
    // the others leave.
    double roll = std::fmod(std::abs(o.rollDegrees), 90.0);
    roll = std::min(roll, 90.0 - roll);
    // Several conditions can hold at once and are joined into one value: a gradient of 0.25 with
    // an exposure of 0.8 counts under "gradient, dim" and under neither alone. A gradient below
    // 0.2 is not listed, and a photo with nothing listed is "even".
    QStringList light;
    if (o.lightGradient >= 0.2)
        light << "gradient";
    if (o.shadowBand)
        light << "shadow";
    if (o.warmCast > 0)
        light << "warm";
    if (o.exposure < 0.85)
        light << "dim";
    QStringList blur;
    if (o.defocus > 0)
        blur << "defocus";
    if (o.motionBlur > 0)
        blur << "shake";
    // The names are keys as well as headings: runPhotoCorpus groups by them and looks up "bend" by
    // name, so renaming that one here alone would put the ring errors under an empty label.
    return {{"desk", deskName(o.desk) + (o.thumb ? QStringLiteral(", thumb") : QString())},
            {"frame", o.width >= 3000 ? "12 MP" : "3 MP"},
            {"fill", bucket(o.fill * 100, {50, 65, 80, 96}, " %")},
            {"tilt", bucket(o.tiltDegrees, {10, 20, 26}, " deg")},
            {"roll off a quarter turn", bucket(roll, {2, 10, 30, 46}, " deg")},
            {"bend",
             o.curlMm > 0 ? bucket(o.curlMm, {4, 8, 13}, " mm") +
                     (o.curlAlongLength ? QStringLiteral(" along") : QStringLiteral(" across"))
                          : QStringLiteral("flat")},
            {"blur", blur.isEmpty() ? QStringLiteral("sharp") : blur.join(QStringLiteral(" + "))},
            {"light", light.isEmpty() ? QStringLiteral("even") : light.join(QStringLiteral(", "))}};
}

struct Count
{
    int photos = 0, right = 0;
};

// How far off the truth the location puts the answer rings, at worst: frame pixels.
double worstRingError(const PhotoLocation& location, const PhotoOptions& options)
{
    using namespace SheetLayout;
    // Each ring's centre is taken to the photo two ways, through the location found and through
    // the simulated camera's own geometry, which wants millimetres, hence 25.4 / frameDpi. The
    // worst ring is kept rather than a mean, which would hide a single ring far off.
    double worst = 0;
    for (int q = 1; q <= questionCount; ++q)
        for (int k = 0; k < optionCount; ++k) {
            const cv::Point2f p(answerBubbleCentre(q, k));
            const cv::Point2f found = photoPointOfFrame(location, p);
            const cv::Point2f truth = photoPointOfPage(options, cv::Point2d(p.x, p.y) * (25.4 / frameDpi));
            // Photo pixels to frame pixels, by the location's own scale there.
            const double scale = cv::norm(photoPointOfFrame(location, p + cv::Point2f(1, 0)) - found);
            // The scale is how many photo pixels one frame pixel covers at this ring, so an error
            // of 6 photo pixels at a scale of 2 counts as 3. This makes small and large frames
            // comparable; the floor of 1e-6 prevents a division by zero.
            worst = std::max(worst, cv::norm(found - truth) / std::max(scale, 1e-6));
        }
    return worst;
}

} // namespace

void runPhotoCorpus(int count, quint32 seed, const QString& dir, const QString& applicationDir, bool photoPath)
{
    QTextStream& out = benchOut();
    QDir().mkpath(dir);
    // Factor name, then value, then counts. The maps are sorted as text, so "13+ mm across" is
    // printed before "4-8 mm across".
    std::map<QString, std::map<QString, Count>> byFactor;
    int right = 0, unread = 0, silentWrong = 0, unnamedWrong = 0, passed = 0, passedWrong = 0;
    int rightAnswers = 0, rightAnswersNamed = 0, rightVersionsNamed = 0, rightCodesNamed = 0;
    std::vector<float> widthsRight, widthsWrong;
    std::vector<float> ringChecks; // the ring check's worst row, frame px, of each photo it measured
    // By bend: the worst ring's error of each photo the photo's path located, by its
    // corners alone and with the bend.
    std::map<QString, std::pair<std::vector<float>, std::vector<float>>> ringErrors;
    StageClock clock;
    QStringList failures;
    QElapsedTimer timer;
    double readingSeconds = 0;
    // A negative count gives an empty list; converted to size_t as it is, it would ask for a huge
    // one.
    std::vector<Photo> photos(size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        Photo& photo = photos[size_t(i)];
        // Seed plus index settles truth, options and file name together, so runs with overlapping
        // seeds share photos: seed 100 with count 3 makes photo-100 to photo-102, and a later run
        // from seed 101 finds two of them there.
        photo.truth = randomTruth(seed + quint32(i));
        photo.options = realisticPhotoOptions(seed + quint32(i));
        photo.path = QStringLiteral("%1/photo-%2.jpg").arg(dir).arg(seed + quint32(i));
    }
    // Photographed a few at a time: a 12 MP photo takes seconds to make and a gigabyte
    // while it is made.
    std::atomic<int> unwritten{-1};
    const int threads = cv::getNumThreads();
    cv::setNumThreads(std::min(threads, 4));
    cv::parallel_for_(cv::Range(0, count), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i)
            if (!ensurePhoto(photos[size_t(i)]))
                unwritten = i;
    });
    // Put back before the readings, whose stage times are printed as those of all threads.
    cv::setNumThreads(threads);
    // One photo that cannot be written ends the run before any reading, so the figures below stand
    // for the whole count.
    if (unwritten >= 0) {
        out << "cannot write " << photos[size_t(unwritten.load())].path << "\n";
        return;
    }
    for (const Photo& photo : photos) {
        timer.start();
        // The one clock adds up over the photos and is divided by count when printed. The seconds
        // taken around this call also cover the straightened check and the drawing of marks that
        // readScan adds to the reading.
        const Reading reading = readScan(photo.path, applicationDir, &clock, defaultSensitivities, photoPath);
        readingSeconds += timer.nsecsElapsed() / 1e9;
        const GradedSheet sheet = gradedSheetOf(photo.path, reading);
        const QStringList answers = readerAnswers(photo.truth);
        bool fully = sheet.read && sheet.version == photo.truth.version && sheet.code == photo.truth.code;
        // Answers are matched by question number, not by position; a number beyond the truth gives
        // an empty string from value().
        for (int q = 0; fully && q < sheet.answers.size(); ++q)
            fully = sheet.answers[q].answer == answers.value(sheet.answers[q].number - 1);
        // The loop looks only at answers the sheet has, so the sizes are compared too: 39 right
        // answers where the truth has 40 are not fully right.
        fully = fully && sheet.answers.size() == answers.size();
        right += fully ? 1 : 0;
        // What the review names on a photo read right, to set beside what it names on scans.
        if (fully) {
            // Only photos read fully right get here, so whatever the review names on them is a
            // false alarm.
            rightAnswers += int(sheet.answers.size());
            for (const SheetItem& item : reviewNotes(sheet, defaultSensitivities)) {
                rightAnswersNamed += item.kind == SheetItem::Kind::Answer ? 1 : 0;
                rightVersionsNamed += item.kind == SheetItem::Kind::Version ? 1 : 0;
                rightCodesNamed += item.kind == SheetItem::Kind::Code ? 1 : 0;
            }
        }
        unread += sheet.read ? 0 : 1;
        // Wrong, and the review names nothing on it, nor says it is no grade.
        if (!fully && sheet.read && sheet.ungradedReasons().isEmpty() &&
            reviewItems({sheet}, Sensitivities()).isEmpty())
            ++silentWrong;
        // Wrong in an item the review does not name, whatever else it names.
        unnamedWrong += unnamedWrongItems(sheet, photo.truth).isEmpty() ? 0 : 1;
        // How blurred the photo's path finds the photos it takes, against whether they read right.
        if (reading.location.found) {
            (fully ? widthsRight : widthsWrong).push_back(float(reading.location.strokeSpread));
            // A negative worst row means the photo was not measured; counted in, it would pull the
            // median down.
            if (reading.location.ringWorst >= 0)
                ringChecks.push_back(float(reading.location.ringWorst));
            // The same location with an empty bend shows what the corners achieve alone, so the
            // two errors stored below differ by what the bend adds.
            PhotoLocation corners = reading.location;
            corners.bend = PageBend();
            // Taken from factorsOf so that the ring errors are grouped under the same labels as
            // the bend factor in the table.
            QString bend;
            for (const auto& factor : factorsOf(photo.options))
                if (factor.first == QLatin1String("bend"))
                    bend = factor.second;
            ringErrors[bend].first.push_back(float(worstRingError(corners, photo.options)));
            ringErrors[bend].second.push_back(float(worstRingError(reading.location, photo.options)));
        }
        // The check decides which photos the scan's path keeps: every one it passes should read right.
        if (reading.ok && reading.check.passed) {
            ++passed;
            passedWrong += fully ? 0 : 1;
        }
        // An unread sheet is told by the first six words of its first warning. Where version and
        // code agree on both sides, as in "version B read B", the mistake lies in the answers.
        if (!fully && failures.size() < 15) {
            QString why = !sheet.read ? sheet.warnings.value(0).text.section(QLatin1Char(' '), 0, 5)
                                      : QStringLiteral("version %1 read %2, code %3 read %4")
                                            .arg(photo.truth.version, sheet.version, photo.truth.code, sheet.code);
            failures.append(QFileInfo(photo.path).fileName() + ": " + why);
        }
        // A photo counts once under every factor, so the values of one factor add up to count.
        for (const auto& factor : factorsOf(photo.options)) {
            Count& c = byFactor[factor.first][factor.second];
            ++c.photos;
            c.right += fully ? 1 : 0;
        }
    }
    // Divisors are held at 1 or more, so a count of 0 prints zeros. percentile gives 0 for an
    // empty list as well, so a 0 among the medians can mean that no photo was measured.
    out << "photos: " << count << " simulated phone photos of filled sheets, read as scans are read\n"
        << "  read fully right " << right << " of " << count << " ("
        << QString::number(100.0 * right / std::max(1, count), 'f', 1) << " %), not read " << unread
        << ", graded wrong with nothing named " << silentWrong << ", graded wrong with anything unnamed "
        << unnamedWrong << "; reading " << QString::number(readingSeconds / std::max(1, count), 'f', 2)
        << " s a photo\n"
        << "  review names on the photos read right: " << rightAnswersNamed << " of " << rightAnswers
        << " right answers (" << QString::number(100.0 * rightAnswersNamed / std::max(1, rightAnswers), 'f', 2)
        << " %), the version of " << rightVersionsNamed << " and a code digit " << rightCodesNamed << " times, of "
        << right << "\n"
        << "  passing the straightened check of marker and border: " << passed << ", of them read wrong " << passedWrong
        << "\n"
        << "  ring check, the worst row of each photo (frame px; refused over " << ringCheckParameters.limit
        << "): median " << QString::number(percentile(ringChecks, 0.5), 'f', 2) << ", 99th "
        << QString::number(percentile(ringChecks, 0.99), 'f', 2) << ", worst "
        << QString::number(percentile(ringChecks, 1), 'f', 2) << " over " << ringChecks.size() << " photos\n"
        << "  border stroke's spread (frame px; photos refused above " << photoLocationParameters.blurredSpread
        << "): read right " << QString::number(percentile(widthsRight, 0), 'f', 1) << " to "
        << QString::number(percentile(widthsRight, 1), 'f', 1) << " (median "
        << QString::number(percentile(widthsRight, 0.5), 'f', 1) << "), read wrong "
        << QString::number(percentile(widthsWrong, 0), 'f', 1) << " to "
        << QString::number(percentile(widthsWrong, 1), 'f', 1) << "\n";
    out << "  worst ring off the truth, frame px, median and worst over the photos the photo's path located\n"
        << "  (by the corners alone, then with the page's bend):\n";
    // Both lists of a bend get one entry for each located photo, so the size of the first serves
    // for both.
    for (const auto& bend : ringErrors)
        out << "    " << bend.first.leftJustified(10) << " " << bend.second.first.size()
            << " photos: " << QString::number(percentile(bend.second.first, 0.5), 'f', 1) << " and "
            << QString::number(percentile(bend.second.first, 1), 'f', 1) << ", then "
            << QString::number(percentile(bend.second.second, 0.5), 'f', 1) << " and "
            << QString::number(percentile(bend.second.second, 1), 'f', 1) << "\n";
    out << "  time a photo by stage (ms, all threads):";
    for (int stage = 0; stage < int(ReadStage::Count); ++stage)
        if (clock.milliseconds(ReadStage(stage)) > 0)
            out << " " << readStageName(ReadStage(stage)) << " "
                << QString::number(clock.milliseconds(ReadStage(stage)) / std::max(1, count), 'f', 1) << ";";
    out << "\n";
    // Up to three photos for the comparison of the two paths. The pixels are multiplied in 64
    // bits, and 4000 x 3000 just reaches the limit.
    QStringList large;
    for (const Photo& photo : photos)
        if (qint64(photo.options.width) * photo.options.height >= 12000000 && large.size() < 3)
            large << photo.path;
    if (!large.isEmpty())
        out << "  " << photoPathAgainstScanPath(large, applicationDir) << "\n";
    for (const auto& factor : byFactor) {
        out << "  " << factor.first << ":\n";
        for (const auto& value : factor.second)
            out << "    " << value.first.leftJustified(22) << QString::number(value.second.right).rightJustified(5)
                << " of " << QString::number(value.second.photos).leftJustified(5) << "\n";
    }
    if (!failures.isEmpty())
        out << "  first failures:\n    " << failures.join(QStringLiteral("\n    ")) << "\n";
    out.flush();
}

namespace {
// Milliseconds one call of step takes.
float millisecondsOf(const std::function<void()>& step)
{
    // The steady clock does not jump when the system time is set, so a span cannot come out
    // negative.
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

void runPhotoFileTiming(const QString& path, const QString& applicationDir, bool photoPath, int runs, bool steps)
{
    QTextStream& out = benchOut();
    // Still in force for the steps timed further down, so their times and those of the stages are
    // on the same footing.
    cv::setNumThreads(1);
    // With at least one run, reading is filled and every list of times has a value to take the
    // median of.
    runs = std::max(1, runs);
    std::vector<float> totals;
    std::vector<std::vector<float>> stages(size_t(ReadStage::Count));
    Reading reading;
    for (int run = 0; run < runs; ++run) {
        // A fresh clock for each run; a shared one would add the runs up and leave no median to
        // take.
        StageClock clock;
        totals.push_back(
            millisecondsOf([&] { reading = readScan(path, applicationDir, &clock, defaultSensitivities, photoPath); }));
        for (int stage = 0; stage < int(ReadStage::Count); ++stage)
            stages[size_t(stage)].push_back(float(clock.milliseconds(ReadStage(stage))));
    }
    out << QFileInfo(path).fileName() << (photoPath ? "" : " by the scan's path alone") << ": "
        << (reading.ok ? "read" : "not read") << ", version " << reading.version << ", code " << reading.code
        << "; median of " << runs << " on one core, ms: whole " << QString::number(percentile(totals, 0.5), 'f', 1)
        << ";";
    for (int stage = 0; stage < int(ReadStage::Count); ++stage)
        if (percentile(stages[size_t(stage)], 0.5) > 0)
            out << " " << readStageName(ReadStage(stage)) << " "
                << QString::number(percentile(stages[size_t(stage)], 0.5), 'f', 1) << ";";
    out << "\n";
    // The steps need a sheet that the photo's path can locate. The location asked here is that of
    // the last run.
    if (!steps || !photoPath || !reading.location.found) {
        out.flush();
        return;
    }
    // The photo location's own steps, each on what the one before it gave.
    const cv::Mat photo = cv::imread(QFile::encodeName(path).toStdString(), cv::IMREAD_COLOR);
    std::vector<float> locate, bend, straighten, check, light;
    for (int run = 0; run < runs; ++run) {
        // Location and sheet are made anew in each run, so no step starts from what an earlier run
        // left.
        PhotoLocation location;
        locate.push_back(millisecondsOf([&] { location = locatePhotoSheet(photo); }));
        // Measured again only for its time, and the result is dropped: the time of
        // locatePhotoSheet already includes the bend, so the two must not be added.
        bend.push_back(millisecondsOf([&] { measurePageBend(location.straightGrey); }));
        cv::Mat sheet;
        straighten.push_back(millisecondsOf([&] { sheet = straightenPhotoSheet(photo, location); }));
        check.push_back(millisecondsOf([&] { checkStraightenedSheet(sheet); }));
        light.push_back(millisecondsOf([&] { evenOutLight(sheet); }));
    }
    // Each median is taken on its own and may come from a different run, so they need not add up
    // to the time of any one run.
    out << "  photo location's steps, ms: located " << QString::number(percentile(locate, 0.5), 'f', 1)
        << " (of it the bend about " << QString::number(percentile(bend, 0.5), 'f', 1) << "); straightened "
        << QString::number(percentile(straighten, 0.5), 'f', 1) << "; checked "
        << QString::number(percentile(check, 0.5), 'f', 1) << "; light evened "
        << QString::number(percentile(light, 0.5), 'f', 1) << "\n";
    out.flush();
}

} // namespace markvell::bench
