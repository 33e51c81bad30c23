/*
 * Makes sets of difficult phone photos, reads them back and reports how many sheets come out fully
 * right, are refused, or are graded wrong with an error the review does not name. runHardPhotoSets
 * lists each set as SetPhoto entries whose truths and camera options follow from the seed;
 * photographAll writes the pictures not yet on disk, and then runSet or runTwoSheetSet reads them
 * and compares the results with the truths through wrongItems and unnamedWrongItems. A set with a
 * photo that cannot be written is not read at all. The timing of the two reading paths stands
 * apart and uses no truths.
 */
#include "bench/PhotoSets.h"

#include "bench/Output.h"
#include "bench/Scoring.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ReviewNotes.h"
#include "printing/SheetRenderer.h"
#include "simulation/PhoneCamera.h"
#include "simulation/RandomTruth.h"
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
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace markvell::bench {

namespace {

// One photo of a set: the sheets in it (one, or two side by side) and how each lies.
struct SetPhoto
{
    // An existing file at this path is taken as it is, so photos made with other options need
    // another path.
    QString path;
    // truths[k] and pages[k] describe the same sheet, so both lists need the same length and
    // order.
    std::vector<SheetTruth> truths;
    // The first entry also speaks for the whole picture: its width sets the drawing resolution and
    // its JPEG quality the file's.
    std::vector<PhotoOptions> pages;
    QString factors;           // what makes it hard, for its line
    std::vector<PageSide> cut; // the sides the frame cuts, for a cut photo
};

// The sheets, filled, at a resolution the frame needs, photographed once and kept.
bool ensurePhoto(const SetPhoto& photo)
{
    if (QFileInfo::exists(photo.path))
        return true;
    // A frame 4000 wide has its sheets drawn at 300 dpi, one 2000 wide at 200; the same dpi must
    // go to the drawing, the filling and the camera.
    const double dpi = photo.pages.front().width >= 3000 ? 300 : 200;
    std::vector<cv::Mat> sheets;
    for (size_t k = 0; k < photo.truths.size(); ++k) {
        cv::Mat page = renderBlankSheet(dpi);
        FillOptions fill;
        fill.seed = photo.pages[k].seed;
        fillSheet(page, dpi, photo.truths[k], fill);
        sheets.push_back(page);
    }
    // Changed in a copy, because the encoding below still needs the quality kept in the photo's
    // own options.
    std::vector<PhotoOptions> pages = photo.pages;
    pages.front().jpegQuality = 0; // the file's own encoding is the phone's
    const cv::Mat picture = simulatePhotoOfPages(sheets, dpi, pages);
    std::vector<uchar> bytes;
    cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_QUALITY, photo.pages.front().jpegQuality});
    QFile file(photo.path);
    // A short write counts as a failure too, not just a file that will not open.
    return file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

// Photographed a few at a time: a 12 MP photo takes seconds to make and a gigabyte
// while it is made. False, with the file named, when one could not be written.
bool photographAll(const std::vector<SetPhoto>& photos)
{
    // Holds the index of a photo that failed, or -1 for none. Several workers may set it, hence
    // the atomic; when more than one photo fails, the last one stored is the one named. The rest
    // of the set is still attempted.
    std::atomic<int> unwritten{-1};
    const int threads = cv::getNumThreads();
    cv::setNumThreads(std::min(threads, 4));
    cv::parallel_for_(cv::Range(0, int(photos.size())), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i)
            if (!ensurePhoto(photos[size_t(i)]))
                unwritten = i;
    });
    // The thread count belongs to the whole process, so it is put back before the reading starts.
    cv::setNumThreads(threads);
    if (unwritten >= 0)
        benchOut() << "cannot write " << photos[size_t(unwritten.load())].path << "\n";
    return unwritten < 0;
}

QString frameName(const PhotoOptions& o)
{
    // Widened before multiplying so that a large frame cannot overflow an int. A 4000 by 3000
    // frame is exactly 12000000 and counts as 12 MP; anything smaller is called 3 MP.
    return qint64(o.width) * o.height >= 12000000 ? QStringLiteral("12 MP") : QStringLiteral("3 MP");
}

// Shake, defocus and glare as they are, the light when it is dim.
QString hardFactors(const PhotoOptions& o)
{
    // The frame name is there in every case, so a photo with no factor over its threshold still
    // gets a text.
    QStringList factors{frameName(o)};
    if (o.motionBlur >= 1)
        factors << QStringLiteral("shake %1 px").arg(o.motionBlur, 0, 'f', 1);
    if (o.defocus > 0)
        factors << QStringLiteral("defocus %1 px").arg(o.defocus, 0, 'f', 1);
    if (o.glare > 0)
        factors << QStringLiteral("glare %1").arg(o.glare, 0, 'f', 2);
    if (o.exposure <= 0.7)
        factors << QStringLiteral("dark %1, noise %2").arg(o.exposure, 0, 'f', 2).arg(o.noise, 0, 'f', 1);
    if (o.shadowBand)
        factors << QStringLiteral("shadow");
    return factors.join(QStringLiteral(", "));
}

bool fullyRight(const GradedSheet& sheet, const SheetTruth& truth)
{
    // wrongItems looks up each question by number and takes the first match, so a surplus answer
    // would pass there; the count catches it.
    return sheet.read && wrongItems(sheet, truth).isEmpty() && sheet.answers.size() == SheetLayout::questionCount;
}

// The words a refusal names a side of the sheet with.
bool namesSide(const QString& warning, PageSide side)
{
    // Lowered once so that the words below match in any case.
    const QString text = warning.toLower();
    switch (side) {
    case PageSide::Top:
        return text.contains(QLatin1String("top")) || text.contains(QLatin1String("upper"));
    case PageSide::Bottom:
        return text.contains(QLatin1String("bottom")) || text.contains(QLatin1String("lower"));
    case PageSide::Left:
        return text.contains(QLatin1String("left"));
    case PageSide::Right:
        return text.contains(QLatin1String("right"));
    }
    return false;
}

QString itemsText(const SheetItems& items)
{
    QStringList texts = sheetItemTexts(items);
    // Nine items give the first six and then "... (9)": the number is the total, not what was left
    // out.
    if (texts.size() > 6)
        texts = texts.mid(0, 6) << QStringLiteral("... (%1)").arg(items.size());
    return texts.join(QStringLiteral(", "));
}

// Hides the Tally that comes with bench/Scoring.h as long as the code stays inside this unnamed
// namespace; outside it the plain name would be ambiguous. The counts are of sheets, which in the
// single-sheet sets equals photos.
struct Tally
{
    int photos = 0, right = 0, refused = 0, unnamedWrong = 0;
    std::map<QString, int> refusals; // by the warning's first sentence
    // Raises the total and the count by reason together, so the counts in the map add up to
    // refused.
    void refuse(const QString& head)
    {
        ++refused;
        ++refusals[head];
    }
    void print(QTextStream& out, const QString& what) const
    {
        out << "  " << what << ": " << photos << ", read fully right " << right << ", refused " << refused;
        for (const auto& refusal : refusals)
            out << " (" << refusal.second << " \"" << refusal.first << "\")";
        out << ", graded wrong with anything unnamed " << unnamedWrong << "\n";
    }
};

// One set of single-sheet photos read as scans are: its tally, then a line a photo.
void runSet(const QString& title, const std::vector<SetPhoto>& photos, const QString& applicationDir, bool photoPath,
            bool cutSet)
{
    QTextStream& out = benchOut();
    // The failure has already been printed by photographAll; the set ends here without a tally.
    if (!photographAll(photos))
        return;
    Tally tally;
    int cutRefused = 0, cutNamed = 0;
    QStringList lines;
    for (const SetPhoto& photo : photos) {
        const SheetTruth& truth = photo.truths.front();
        const Reading reading = readScan(photo.path, applicationDir, nullptr, defaultSensitivities, photoPath);
        const GradedSheet sheet = gradedSheetOf(photo.path, reading);
        ++tally.photos;
        QString outcome;
        if (!sheet.read) {
            // value(0) gives an empty warning when the list has none, which warningHead turns into
            // "(no warning)".
            const QString warning = sheet.warnings.value(0).text;
            tally.refuse(warningHead(warning));
            outcome = QStringLiteral("refused \"%1\"").arg(warningHead(warning));
            if (cutSet) {
                // Refusals are the base of the naming rate; a cut photo that was read anyway stays
                // out of it.
                ++cutRefused;
                // A sheet found is named by its own sides; one not found by the photo's edges
                // it runs off.
                const std::vector<PageSide> sides = warning.contains(QLatin1String("of the photo"))
                    ? photoEdgesCrossed(photo.pages.front())
                    : photo.cut;
                // all_of is true for an empty list, so the check for empty sides keeps a photo
                // with nothing to name from counting as named. For a cut corner the warning has to
                // name both sides.
                const bool named = !sides.empty() && std::all_of(sides.begin(), sides.end(), [&warning](PageSide side) {
                    return namesSide(warning, side);
                });
                cutNamed += named ? 1 : 0;
                outcome += named ? QStringLiteral(", names the side") : QStringLiteral(", does not name the side");
            }
        } else if (fullyRight(sheet, truth)) {
            ++tally.right;
            outcome = QStringLiteral("read right");
        } else {
            const SheetItems unnamed = unnamedWrongItems(sheet, truth);
            // Counts the sheet once, however many of its errors went unnamed.
            tally.unnamedWrong += unnamed.isEmpty() ? 0 : 1;
            outcome = QStringLiteral("read wrong: %1").arg(itemsText(wrongItems(sheet, truth)));
            if (!unnamed.isEmpty())
                outcome += QStringLiteral("; unnamed: %1").arg(itemsText(unnamed));
        }
        // The spread and ring figures come from the reading, not the grading, so a refused photo's
        // line shows them as well.
        lines << QStringLiteral("%1  %2: %3; spread %4, ring worst %5")
                     .arg(QFileInfo(photo.path).fileName(), photo.factors, outcome)
                     .arg(reading.location.strokeSpread, 0, 'f', 1)
                     .arg(reading.location.ringWorst, 0, 'f', 1);
    }
    tally.print(out, title);
    if (cutSet)
        out << "  refusals that name the cut side: " << cutNamed << " of " << cutRefused << "\n";
    out << "    " << lines.join(QStringLiteral("\n    ")) << "\n";
    out.flush();
}

// The sheets the reader finds in one photo, in the order it gives them.
std::vector<GradedSheet> sheetsOfPhoto(const QString& path, const QString& applicationDir, bool photoPath)
{
    // runSet gets one reading a photo from readScan; a photo with several sheets has to go through
    // gradeScanItemSheets, which returns a list.
    GradingSettings settings;
    settings.reading.applicationDir = applicationDir;
    settings.reading.photoLocation = photoPath;
    settings.writeCopy = false;
    const QVector<GradedSheet> sheets = gradeScanItemSheets({path, 0}, settings);
    return std::vector<GradedSheet>(sheets.begin(), sheets.end());
}

void runTwoSheetSet(const std::vector<SetPhoto>& photos, const QString& applicationDir, bool photoPath)
{
    QTextStream& out = benchOut();
    if (!photographAll(photos))
        return;
    // Keyed by how many sheets of a photo were read fully right; the value is the number of such
    // photos.
    std::map<int, int> photosBySheetsRight;
    Tally tally; // by sheet: each photo holds two
    QStringList lines;
    for (const SetPhoto& photo : photos) {
        const std::vector<GradedSheet> sheets = sheetsOfPhoto(photo.path, applicationDir, photoPath);
        int sheetsRight = 0;
        QStringList outcomes;
        std::vector<bool> matched(photo.truths.size(), false);
        for (const GradedSheet& sheet : sheets) {
            // A refused sheet is tied to no truth, so its student also appears as "not read" at
            // the end of the photo's line.
            if (!sheet.read) {
                tally.refuse(warningHead(sheet.warnings.value(0).text));
                outcomes << QStringLiteral("refused \"%1\"").arg(warningHead(sheet.warnings.value(0).text));
                continue;
            }
            // The truth whose code it has; else the one it differs from least.
            size_t best = 0;
            // Starts at the largest int so that the first truth compared is taken. The comparison
            // is strict, so with 5 wrong items against each of two truths the earlier one stays.
            int fewest = std::numeric_limits<int>::max();
            for (size_t k = 0; k < photo.truths.size(); ++k) {
                // An equal code settles it at once, even if an earlier truth had few differences.
                if (photo.truths[k].code == sheet.code) {
                    best = k;
                    break;
                }
                const int wrong = int(wrongItems(sheet, photo.truths[k]).size());
                if (wrong < fewest) {
                    best = k;
                    fewest = wrong;
                }
            }
            // Two read sheets can point to the same truth; the other truth then stays unmatched
            // and is listed as not read.
            matched[best] = true;
            if (fullyRight(sheet, photo.truths[best])) {
                ++sheetsRight;
                ++tally.right;
                outcomes << QStringLiteral("sheet %1 read right").arg(best + 1);
            } else {
                const SheetItems unnamed = unnamedWrongItems(sheet, photo.truths[best]);
                tally.unnamedWrong += unnamed.isEmpty() ? 0 : 1;
                outcomes << QStringLiteral("sheet %1 read wrong: %2%3")
                                .arg(best + 1)
                                .arg(itemsText(wrongItems(sheet, photo.truths[best])))
                                .arg(unnamed.isEmpty() ? QString()
                                                       : QStringLiteral("; unnamed: %1").arg(itemsText(unnamed)));
            }
        }
        for (size_t k = 0; k < matched.size(); ++k)
            if (!matched[k])
                outcomes << QStringLiteral("sheet %1 not read").arg(k + 1);
        // Adds the sheets that were photographed, not those found, so a photo in which the reader
        // finds one of two still adds 2.
        tally.photos += int(photo.truths.size());
        ++photosBySheetsRight[sheetsRight];
        lines << QStringLiteral("%1  %2: %3").arg(QFileInfo(photo.path).fileName(), photo.factors, outcomes.join("; "));
    }
    tally.print(out, QStringLiteral("two sheets a photo, %1 photos; sheets").arg(photos.size()));
    out << "  photos by sheets read right:";
    for (const auto& right : photosBySheetsRight)
        out << " " << right.first << " of 2: " << right.second << ";";
    out << "\n    " << lines.join(QStringLiteral("\n    ")) << "\n";
    out.flush();
}

// Takes the list by value because it sorts it. An even count gives the upper of the middle two: 1,
// 2, 3, 4 gives 3.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

SheetItems wrongItems(const GradedSheet& sheet, const SheetTruth& truth)
{
    SheetItems wrong;
    if (sheet.version != truth.version)
        wrong << SheetItem::version();
    // Codes of different length cannot be paired digit by digit, so the whole code is one wrong
    // item. With equal lengths each differing digit is an item, numbered from 1: 1234 read as 1239
    // gives digit 4.
    if (sheet.code.size() != truth.code.size())
        wrong << SheetItem::code();
    else
        for (int d = 0; d < truth.code.size(); ++d)
            if (sheet.code[d] != truth.code[d])
                wrong << SheetItem::codeDigit(d + 1);
    // Without a version the answers are not compared, which keeps one unread version from filling
    // the list with every question. Callers that need all answers right must check that
    // themselves, as fullyRight does by counting them.
    if (sheet.ungradedReasons().contains(QStringLiteral("no version")))
        return wrong;
    const QStringList answers = readerAnswers(truth);
    for (int q = 1; q <= SheetLayout::questionCount; ++q) {
        // Looked up by number, since the answers may have gaps. A question with no entry is wrong
        // even where the truth leaves it empty.
        const auto read = std::find_if(sheet.answers.begin(), sheet.answers.end(),
                                       [q](const CorrectAnswer& answer) { return answer.number == q; });
        if (read == sheet.answers.end() || read->answer != answers.value(q - 1))
            wrong << SheetItem::answer(q);
    }
    return wrong;
}

// The wrong items that neither the review nor the grading points out, in the order of wrongItems.
// A sheet that was not read gives none: its refusal is counted elsewhere.
SheetItems unnamedWrongItems(const GradedSheet& sheet, const SheetTruth& truth)
{
    if (!sheet.read)
        return {};
    // What a teacher would be told comes from two places, the notes on the sheet and the review
    // items; items that belong to no single place on the sheet carry no sheetItem and are passed
    // over.
    SheetItems named = reviewNotes(sheet, defaultSensitivities);
    for (const ReviewItem& item : reviewItems({sheet}, defaultSensitivities))
        if (const std::optional<SheetItem> sheetItem = item.sheetItem())
            named << *sheetItem;
    // These texts are matched whole, here and in wrongItems, so they must stay equal to what
    // ungradedReasons returns.
    const QStringList ungraded = sheet.ungradedReasons();
    SheetItems unnamed;
    for (const SheetItem& item : wrongItems(sheet, truth)) {
        bool told = named.contains(item);
        if (item.kind == SheetItem::Kind::Version)
            told = told || ungraded.contains(QStringLiteral("no version"));
        // A wrong part of the code also counts as told when the code as a whole is named or is the
        // reason for no grade.
        if (item.kind == SheetItem::Kind::Code)
            told = told || named.contains(SheetItem::code()) || ungraded.contains(QStringLiteral("code"));
        if (!told)
            unnamed << item;
    }
    return unnamed;
}

QString warningHead(const QString& warning)
{
    if (warning.isEmpty())
        return QStringLiteral("(no warning)");
    // Cuts after the first full stop followed by a space, so "Too dark. Try again." gives "Too
    // dark."; without one the whole text is kept. Either is limited to 80 characters, and equal
    // heads are tallied together.
    const int end = warning.indexOf(QLatin1String(". "));
    return (end >= 0 ? warning.left(end + 1) : warning).left(80);
}

QString photoPathAgainstScanPath(const QStringList& paths, const QString& applicationDir)
{
    const int threads = cv::getNumThreads();
    // One thread for both paths makes the ratio compare work done rather than how well each
    // spreads over cores.
    cv::setNumThreads(1);
    std::vector<double> photoSeconds, scanSeconds;
    QElapsedTimer timer;
    for (const QString& path : paths) {
        timer.start();
        // The reading is dropped; just its time counts. Both paths read the same file in turn, so
        // each photo adds one time to either list.
        readScan(path, applicationDir, nullptr, defaultSensitivities, true);
        photoSeconds.push_back(timer.nsecsElapsed() / 1e9);
        timer.start();
        readScan(path, applicationDir, nullptr, defaultSensitivities, false);
        scanSeconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    cv::setNumThreads(threads);
    const double photo = median(photoSeconds), scan = median(scanSeconds);
    // The 12 MP in the text is the caller's promise, as the size of the files is not checked here.
    // With no paths both medians are 0 and the ratio prints as 0.0.
    return QStringLiteral("photo path / scan path, 12 MP, one core: %1 s / %2 s = %3 (median of %4 photos)")
        .arg(photo, 0, 'f', 2)
        .arg(scan, 0, 'f', 2)
        .arg(scan > 0 ? photo / scan : 0.0, 0, 'f', 1)
        .arg(paths.size());
}

void runHardPhotoSets(int count, quint32 seed, const QString& corpus, const QString& applicationDir, bool photoPath)
{
    QTextStream& out = benchOut();
    // Folders of their own, so that the ordinary corpus is never mixed with them.
    const QString hardDir = corpus + "/photos-hard-camera-2", cutDir = corpus + "/photos-cut-camera-2",
                  twoDir = corpus + "/photos-two-sheets-camera-2";
    // mkpath also makes missing parents and accepts a folder that exists; a folder that cannot be
    // made shows up when its first photo fails to be written.
    for (const QString& dir : {hardDir, cutDir, twoDir})
        QDir().mkpath(dir);

    // With count 200 the four sets hold 50, 10, 25 and 20 photos; the lower limits keep each set
    // from being empty when count is small.
    std::vector<SetPhoto> hard;
    for (int i = 0; i < std::max(1, count / 4); ++i) {
        const quint32 s = seed + quint32(i);
        const PhotoOptions options = hardPhotoOptions(s);
        // The values follow the order of SetPhoto's fields. The seed in the name lets a later run
        // with the same seed find its picture again.
        hard.push_back({QStringLiteral("%1/hard-%2.jpg").arg(hardDir).arg(s),
                        {randomTruth(s)},
                        {options},
                        hardFactors(options),
                        {}});
    }
    out << "hard photos: heavy shake or defocus, some dark or glared\n";
    runSet(QStringLiteral("photos"), hard, applicationDir, photoPath, false);
    // Dark and noisy but sharp: none of them may be refused as blurred.
    std::vector<SetPhoto> darkSharp;
    // Uses the same seeds as the hard set and the same folder, so the prefix in the file name is
    // what keeps the two apart.
    for (int i = 0; i < std::max(2, count / 20); ++i) {
        const quint32 s = seed + quint32(i);
        const PhotoOptions options = noisyDarkSharpPhotoOptions(s);
        darkSharp.push_back({QStringLiteral("%1/dark-sharp-%2.jpg").arg(hardDir).arg(s),
                             {randomTruth(s)},
                             {options},
                             hardFactors(options),
                             {}});
    }
    out << "noisy dark sharp photos: a shadow band, exposure about 0.55, noise 8 to 12, shake 2 px at most\n";
    runSet(QStringLiteral("photos"), darkSharp, applicationDir, photoPath, false);

    // Consecutive seeds go round the sides and corners: at least one of each.
    std::vector<SetPhoto> cut;
    // Eight is the least that covers four sides and four corners.
    for (int i = 0; i < std::max(8, count / 8); ++i) {
        const quint32 s = seed + quint32(i);
        const PhotoOptions options = cutPhotoOptions(s);
        const std::vector<PageSide> sides = cutSidesOf(options);
        cut.push_back({QStringLiteral("%1/cut-%2.jpg").arg(cutDir).arg(s),
                       {randomTruth(s)},
                       {options},
                       QStringLiteral("%1, %2 cut").arg(frameName(options), cutName(sides)),
                       sides});
    }
    out << "cut photos: a side or a corner of the printed border outside the frame\n";
    runSet(QStringLiteral("photos"), cut, applicationDir, photoPath, true);

    std::vector<SetPhoto> two;
    for (int i = 0; i < std::max(1, count / 10); ++i) {
        const quint32 s = seed + quint32(i);
        const SheetTruth first = randomTruth(s);
        // Another student: a code of its own, so that each reading finds its truth.
        SheetTruth second;
        // Steps on from a start derived from s until the codes differ. The pair must follow from s
        // alone: the truths are worked out anew on each run, while the picture may be one kept
        // from an earlier run.
        for (quint32 other = s ^ 0x5bd1e995u;; ++other) {
            second = randomTruth(other);
            if (second.code != first.code)
                break;
        }
        std::vector<PhotoOptions> pages = twoSheetPhotoOptions(s);
        two.push_back({QStringLiteral("%1/two-%2.jpg").arg(twoDir).arg(s),
                       {first, second},
                       pages,
                       hardFactors(pages.front()),
                       {}});
    }
    out << "two sheets side by side in one photo\n";
    runTwoSheetSet(two, applicationDir, photoPath);
}

} // namespace markvell::bench
