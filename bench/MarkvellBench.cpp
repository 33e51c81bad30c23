// markvell-bench: how well and how fast the reader reads scanned sheets.
//
// Accuracy: simulated sheets (random truth, filled by hand, scanned, JPEG-encoded and
// written to disk) are read with readSheetFile and scored against their truth. A second
// set carries the faults a reader must not take for marks: half fills, light pencil
// half fills and erased smudges. Speed: 300-dpi scans are read and their annotated
// copy written, stage by stage, next to the same sequence of OpenCV calls made
// directly, which is as fast as this reading can be.
//
// Run by hand on a release build; nothing here is a test.

#include "printing/SheetRenderer.h"
#include "recognition/RecognitionTemplates.h"
#include "recognition/SheetImageFile.h"
#include "recognition/SheetReader.h"
#include "recognition/SheetWarp.h"
#include "recognition/StudentCodeReader.h"
#include "recognition/VersionReader.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/SeededRandom.h"
#include "simulation/StudentFill.h"
#include "vocabulary/FrameGeometry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace markvell {

namespace {

// Shared by everything below. It is buffered; report and runSpeed flush it at their ends, so a
// long run shows its results section by section.
QTextStream out(stdout);

// ---------------------------------------------------------------------------------
// The corpus

enum class FaultKind { HalfFill, LightHalfFill, Smudge };

// The recipe for one scan and the key to it: ensureScan draws the file from print settings, truth
// and fill, and score later compares the reading with the same truth.
struct CorpusSheet
{
    QString path;
    SheetTruth truth;
    ScanOptions scan;
    FillOptions fill;
    // Questions whose only ink is a fault; the truth leaves them empty.
    std::vector<std::pair<int, FaultKind>> faults;
};

// A light pencil sheet fed with one quarter turn reads "300 dpi, -1.25 deg, turned 90, pencil
// (light), JPEG 80".
QString describe(const CorpusSheet& s)
{
    return QStringLiteral("%1 dpi, %2 deg, turned %3, %4%5, JPEG %6")
        .arg(s.scan.dpi)
        .arg(s.scan.rotationDegrees, 0, 'f', 2)
        .arg(s.scan.quarterTurns * 90)
        .arg(s.fill.instrument == Instrument::Pen ? "pen" : "pencil")
        .arg(s.fill.lightPencil ? " (light)" : "")
        .arg(s.scan.jpegQuality);
}

// Writes the scan unless the file is already there: a kept corpus is made once and
// read again with other templates. Everything about a sheet follows from its seed.
bool ensureScan(const CorpusSheet& s)
{
    if (QFileInfo::exists(s.path))
        return true;
    // The page is drawn, filled and scanned at one resolution, so the same dpi goes to all three
    // calls.
    cv::Mat page = renderBlankSheet(s.scan.dpi);
    fillSheet(page, s.scan.dpi, s.truth, s.fill);
    ScanOptions options = s.scan;
    options.jpegQuality = 0; // the file's own encoding is the only JPEG pass
    const cv::Mat scan = simulateScan(page, s.scan.dpi, options);
    // Encoded in memory first, so that the number of bytes written can be compared with the number
    // wanted and a short write is reported as a failure.
    std::vector<uchar> bytes;
    cv::imencode(".jpg", scan, bytes, {cv::IMWRITE_JPEG_QUALITY, s.scan.jpegQuality});
    QFile file(s.path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        out << "cannot write " << s.path << "\n";
        return false;
    }
    return true;
}

// The ordinary corpus: every resolution from 150 to 600 dpi, skew up to 3 degrees,
// all four feeds, pen and pencil, JPEG 60 to 95. Cycling the properties on different
// strides makes every combination of turn, instrument and resolution occur.
CorpusSheet accuracySheet(const QString& dir, quint32 seed, int index)
{
    // Eight sheets in a row share a resolution and run through four turns in pen, then four in
    // pencil. Sheets 0 to 7 are at 150 dpi, 8 to 15 at 200, 40 to 47 at 600, and sheet 48 starts
    // over. The default 300 sheets make six full rounds and 12 sheets more.
    static const double dpis[] = {150, 200, 240, 300, 400, 600};
    CorpusSheet s;
    s.path = QDir(dir).filePath(QStringLiteral("sheet-%1.jpg").arg(seed));
    s.truth = randomTruth(seed);
    s.scan = realisticScanOptions(seed);
    // Starts from a changed seed, not from the one given to randomTruth and realisticScanOptions.
    // Changing the constant gives every sheet another skew, which kept scans would not follow.
    SeededRandom random(seed ^ 0x5bd1e995u);
    // These three settings replace what realisticScanOptions chose, so they must come after it.
    s.scan.dpi = dpis[(index / 8) % 6];
    s.scan.rotationDegrees = random.uniform(-3.0, 3.0);
    s.scan.quarterTurns = index % 4;
    s.fill.seed = seed;
    s.fill.instrument = (index / 4) % 2 ? Instrument::Pencil : Instrument::Pen;
    return s;
}

// The fault corpus: hard scans, each sheet with a few half fills and smudges on
// otherwise empty questions; every third sheet in light pencil, whose half fills are
// the faintest touches of all.
CorpusSheet hardSheet(const QString& dir, quint32 seed, int index)
{
    CorpusSheet s;
    s.path = QDir(dir).filePath(QStringLiteral("hard-%1.jpg").arg(seed));
    s.truth = randomTruth(seed);
    s.scan = hardScanOptions(seed);
    // Turns repeat every 4 sheets and instruments every 3 (pen, pencil, light pencil), so 12
    // sheets in a row cover every pairing.
    s.scan.quarterTurns = index % 4;
    s.fill.seed = seed;
    s.fill.instrument = index % 3 == 0 ? Instrument::Pen : Instrument::Pencil;
    s.fill.lightPencil = index % 3 == 2;
    SeededRandom random(seed ^ 0x27d4eb2fu);
    QVector<int> chosen;
    // Draws again on a duplicate until six different questions are found, so questionCount must be
    // at least 6 for the loop to end.
    while (chosen.size() < 6) {
        const int q = random.uniformInt(1, FrameGeometry::questionCount);
        if (!chosen.contains(q))
            chosen.append(q);
    }
    for (int i = 0; i < chosen.size(); ++i) {
        const int q = chosen[i];
        // Questions count from 1 and the answers from 0. Clearing the answer makes the planted
        // fault the question's only ink, so a mark read there is a false one. The first three
        // chosen questions get half fills, the last three smudges.
        s.truth.answers[q - 1].clear();
        if (i < 3) {
            s.fill.halfFilled.append(q);
            s.faults.push_back({q, s.fill.lightPencil ? FaultKind::LightHalfFill : FaultKind::HalfFill});
        } else {
            s.fill.erased.append(q);
            s.faults.push_back({q, FaultKind::Smudge});
        }
    }
    return s;
}

CorpusSheet speedSheet(const QString& dir, quint32 seed)
{
    CorpusSheet s;
    s.path = QDir(dir).filePath(QStringLiteral("speed-%1.jpg").arg(seed));
    s.truth = randomTruth(seed);
    s.scan = realisticScanOptions(seed);
    // Replaces the resolution from realisticScanOptions, so that the times of all speed sheets can
    // be averaged together.
    s.scan.dpi = 300;
    s.fill.seed = seed;
    s.fill.instrument = seed % 2 ? Instrument::Pencil : Instrument::Pen;
    return s;
}

// ---------------------------------------------------------------------------------
// Reading and scoring

struct Reading
{
    // When false, score adds the reading to the digest, counts the sheet as unread and looks at
    // nothing else in it.
    bool ok = false;
    QString version;
    QString code;
    QVector<CorrectAnswer> answers;
    SheetReadDetails details;
    // The image the reader hands back. score cuts the code windows out of it by FrameGeometry's
    // coordinates, and runSpeed writes it as the annotated copy.
    cv::Mat sheet;
};

// Reads through the same readSheetFile for scoring and for timing. The clock goes into the hooks;
// the scoring run and the warm-up pass leave it null.
Reading readScan(const QString& path, const QString& applicationDir, StageClock* clock = nullptr)
{
    SheetReadSettings settings;
    settings.applicationDir = applicationDir;
    SheetReadHooks hooks;
    hooks.clock = clock;
    SheetReading reading = readSheetFile(path, settings, hooks);
    Reading r;
    r.ok = reading.read;
    r.version = reading.version;
    r.code = reading.code;
    r.answers = reading.answers;
    r.details = reading.details;
    r.sheet = reading.sheet;
    return r;
}

// 64-bit FNV-1a over readings and annotated pixels: equal digests before and after a
// change to the reader mean it still reads and draws exactly the same.
struct Digest
{
    // Where every digest starts. Another value would change all digests, and those noted from
    // earlier runs could no longer be compared.
    quint64 value = 1469598103934665603ull;
    void add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uchar*>(data);
        for (size_t i = 0; i < size; ++i) {
            // The exclusive or comes before the multiplication, as FNV-1a has it. The product
            // wraps modulo 2 to the 64, which is well defined for an unsigned type, and the result
            // depends on the order of the bytes.
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    // Takes the UTF-16 units as they lie in memory, so the digest also depends on the machine's
    // byte order.
    void add(const QString& text) { add(text.constData(), size_t(text.size()) * sizeof(QChar)); }
    void add(const cv::Mat& image)
    {
        // Row by row, because a matrix that is a view into a larger one has bytes between its rows
        // that are not part of the picture.
        for (int y = 0; y < image.rows; ++y)
            add(image.ptr(y), image.cols * image.elemSize());
    }
    void add(const Reading& r)
    {
        // Scores and other details stay out: a change that only shifts scores keeps the digest,
        // while one changed answer or pixel is meant to alter it. The order of these calls is part
        // of the result.
        add(r.ok ? QStringLiteral("ok") : QStringLiteral("failed"));
        add(r.version);
        add(r.code);
        for (const CorrectAnswer& a : r.answers)
            add(a.answer);
        add(r.sheet);
    }
    // Padded with zeros to 16 hexadecimal digits, so digests line up and compare as text.
    QString hex() const { return QStringLiteral("%1").arg(value, 16, 16, QChar('0')); }
};

using Confusion = std::map<std::pair<QString, QString>, int>;

void printConfusion(const char* title, const Confusion& confusion)
{
    // The map is ordered by its pair of texts, so it is turned round to put the count first and
    // sorted by that. Pairs with equal counts come in no fixed order.
    std::vector<std::pair<int, std::pair<QString, QString>>> sorted;
    for (const auto& entry : confusion)
        sorted.push_back({entry.second, entry.first});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    out << "  " << title << " confusions (truth -> read: count):";
    if (sorted.empty())
        out << " none";
    out << "\n";
    int shown = 0;
    for (const auto& entry : sorted) {
        // The thirteenth entry is replaced by the number left over: 15 different confusions give
        // twelve lines and "... 3 more".
        if (++shown > 12) {
            out << "    ... " << (sorted.size() - 12) << " more\n";
            break;
        }
        out << "    " << entry.second.first << " -> " << entry.second.second << ": " << entry.first << "\n";
    }
}

// Score distributions that show how close the reading came to going wrong.
struct Margins
{
    std::vector<float> versionMarkScores; // the accepted mark of correctly read versions
    float versionNearMiss = 0;            // best peak left in the box below the sensitivity
    std::vector<float> answerMarkScores;  // marks on truly single-marked questions
    float answerNearMiss = 0;             // best rejected peak over all rows
    // Starts at the largest lead possible, since normalised scores end at 1 and the best other
    // digit counts from 0. Any smaller lead replaces it, and codeWorstWhere is set along with it.
    float codeWorstMargin = 1;            // true digit's score minus the best other digit's
    QString codeWorstWhere;
};

float percentile(std::vector<float> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(std::clamp(p * double(v.size() - 1), 0.0, double(v.size() - 1)))];
}

// The digit templates' scores on one code window, the way the code reader gets them.
std::array<float, 10> digitScores(const cv::Mat& sheet, int window, const DigitTemplates& templates)
{
    std::array<float, 10> scores{};
    // The intersection clips the window to the image, because taking a region that reaches outside
    // a matrix makes OpenCV throw.
    const cv::Mat region = sheet(FrameGeometry::codeWindow(window) & cv::Rect(0, 0, sheet.cols, sheet.rows));
    cv::Mat binary;
    cv::cvtColor(region, binary, cv::COLOR_RGB2GRAY);
    // The threshold comes from the code reader's own parameters, so that a change there carries
    // over to the margins reported here.
    const LocalThreshold& threshold = codeReaderParameters.window;
    cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, threshold.blockSize,
                          threshold.offset);
    // Each digit keeps its best score over all positions in the window. A digit whose template is
    // empty stays at 0.
    for (int d = 0; d < 10; ++d) {
        if (templates[d].empty())
            continue;
        cv::Mat result;
        cv::matchTemplate(binary, templates[d], result, cv::TM_CCOEFF_NORMED);
        double best = 0;
        cv::minMaxLoc(result, nullptr, &best);
        scores[d] = float(best);
    }
    return scores;
}

struct Tally
{
    // An unread sheet is also counted in sheets, which is the total for the version and code
    // rates, so it lowers both. Digits and answers are counted only on sheets that were read: with
    // 100 sheets and 2 unread, digits is 784.
    int sheets = 0, unread = 0;
    int versionRight = 0;
    int codeRight = 0, digitsRight = 0, digits = 0;
    // Counted only on sheets whose version was read as something other than "Z"; answerSheets
    // tells how many those are.
    int answersRight = 0, answers = 0, answerSheets = 0;
    Confusion versionConfusion, digitConfusion, answerConfusion;
    QStringList failures;
    int failuresTotal = 0;
    Margins margins;
    Digest digest;
    // Faults: questions seen (version read) and read as a mark, by kind.
    std::map<FaultKind, std::pair<int, int>> faults;
    // Takes in rejected peaks as well as accepted marks, so it shows how near a fault came even
    // when none was read as a mark.
    float faultWorst = 0; // best score a fault reached

    // Called up to three times for one sheet, for version, code and answers, so failuresTotal can
    // exceed the number of sheets. Only the first 20 texts are kept, while the total goes on
    // counting.
    void fail(const CorpusSheet& s, const QString& what)
    {
        ++failuresTotal;
        if (failures.size() < 20)
            failures << QFileInfo(s.path).fileName() + " (" + describe(s) + "): " + what;
    }
};

// The score of the accepted mark at index, or 0 when the row has fewer marks than that.
float rowScoreAt(const AnswerRow& row, int index)
{
    return index < row.search.scores.size() ? row.search.scores[index] : 0.f;
}

// Compares one reading with its sheet's truth and adds the outcome to t. It goes from the whole
// sheet to version, code, answers and faults, and stops early where the rest would have no
// meaning: after an unread sheet, and before the answers when the version is "Z".
void score(const CorpusSheet& s, const Reading& r, const DigitTemplates& digitTemplates, Tally& t)
{
    ++t.sheets;
    // Done before the early returns, so that unread sheets shape the digest too. As the digest
    // depends on order, only runs over the same corpus in the same order can be compared.
    t.digest.add(r);
    if (!r.ok) {
        ++t.unread;
        t.versionConfusion[{s.truth.version, "(unread)"}]++;
        t.fail(s, "sheet not read");
        return;
    }
    if (r.version == s.truth.version) {
        // The first accepted score is taken as the version mark's. A right version without an
        // accepted mark adds nothing to the margins.
        ++t.versionRight;
        if (!r.details.versionSearch.scores.isEmpty())
            t.margins.versionMarkScores.push_back(r.details.versionSearch.scores.first());
    } else {
        t.versionConfusion[{s.truth.version, r.version}]++;
        QStringList scores;
        for (float v : r.details.versionSearch.scores)
            scores << QString::number(v, 'f', 3);
        t.fail(s,
               QStringLiteral("version %1 read %2 (marks %3, best rejected %4)")
                   .arg(s.truth.version, r.version, scores.join(' '))
                   .arg(r.details.versionSearch.strongestRejected, 0, 'f', 3));
    }
    // Recorded for right and wrong versions alike: it is the strongest peak that was turned down
    // on any sheet read.
    t.margins.versionNearMiss = std::max(t.margins.versionNearMiss, r.details.versionSearch.strongestRejected);

    // A shorter code is filled up with '-', so each of the eight columns has a character to
    // compare: "12345" becomes "12345---".
    const QString code = s.truth.code.leftJustified(8, '-');
    if (r.code == s.truth.code)
        ++t.codeRight;
    else
        t.fail(s, QStringLiteral("code %1 read %2").arg(s.truth.code, r.code));
    for (int c = 0; c < 8; ++c) {
        ++t.digits;
        if (r.code.mid(c, 1) == code.mid(c, 1))
            ++t.digitsRight;
        else
            t.digitConfusion[{code.mid(c, 1), r.code.mid(c, 1)}]++;
        // digitValue gives -1 for '-', and a column without a true digit has no lead to measure.
        const int truthDigit = code.at(c).digitValue();
        if (truthDigit < 0)
            continue;
        const std::array<float, 10> scores = digitScores(r.sheet, c, digitTemplates);
        // Finds the strongest wrong digit. With 0.93 for the true digit and 0.71 for the best
        // other one the lead is 0.22; a negative lead means that another template fits better than
        // the right one. If no other digit scores above 0, otherDigit stays 0.
        float other = 0;
        int otherDigit = 0;
        for (int d = 0; d < 10; ++d)
            if (d != truthDigit && scores[d] > other) {
                other = scores[d];
                otherDigit = d;
            }
        const float margin = scores[truthDigit] - other;
        if (margin < t.margins.codeWorstMargin) {
            t.margins.codeWorstMargin = margin;
            t.margins.codeWorstWhere = QStringLiteral("%1 vs %2").arg(truthDigit).arg(otherDigit);
        }
    }

    // Without a version the answers are not judged, and the planted faults are not counted either.
    // The version itself has already been scored above.
    if (r.version == "Z")
        return;
    ++t.answerSheets;
    int wrongHere = 0;
    QString firstWrong;
    for (const AnswerRow& row : r.details.rows) {
        const QString truth = s.truth.answers.at(row.question - 1);
        // readerAnswer turns the truth into the text expected from the reader, so that both sides
        // are compared in the same form.
        const QString expected = readerAnswer(truth);
        ++t.answers;
        if (row.answer == expected) {
            ++t.answersRight;
            // Only a single marked bubble has one score that belongs to the right mark. "Z" and
            // "W" are one character long too, but do not name a marked bubble, so they are left
            // out.
            if (expected.size() == 1 && expected != "Z" && expected != "W")
                t.margins.answerMarkScores.push_back(rowScoreAt(row, 0));
        } else {
            t.answerConfusion[{expected, row.answer}]++;
            // Only the first wrong question is described in full, the others are counted: three
            // wrong answers give one description and "and 2 more". Each of them still enters the
            // confusions.
            if (wrongHere++ == 0) {
                QStringList scores;
                for (float v : row.search.scores)
                    scores << QString::number(v, 'f', 3);
                firstWrong = QStringLiteral("question %1 %2 read %3 (marks %4, best rejected %5)")
                                 .arg(row.question)
                                 .arg(expected, row.answer, scores.join(' '))
                                 .arg(row.search.strongestRejected, 0, 'f', 3);
            }
        }
        // Over right and wrong rows alike, so that it can be set against the weakest accepted mark
        // in the report.
        t.margins.answerNearMiss = std::max(t.margins.answerNearMiss, row.search.strongestRejected);
    }
    if (wrongHere)
        t.fail(s, firstWrong + (wrongHere > 1 ? QStringLiteral(" and %1 more").arg(wrongHere - 1) : QString()));

    for (const auto& fault : s.faults) {
        // Relies on one row for each question, in order, so that question q is found at q - 1;
        // at() checks the index.
        const AnswerRow& row = r.details.rows.at(fault.first - 1);
        auto& count = t.faults[fault.second];
        ++count.first;
        // Any accepted mark counts against the reader here, whatever answer the row ended with.
        if (!row.search.marks.isEmpty())
            ++count.second;
        t.faultWorst = std::max({t.faultWorst, rowScoreAt(row, 0), row.search.strongestRejected});
    }
}

// A total of 0 gives "n/a" instead of a division by zero. 299 of 300 gives "99.67% (299 of 300)".
QString rate(int right, int total)
{
    return total ? QStringLiteral("%1% (%2 of %3)").arg(100.0 * right / total, 0, 'f', 2).arg(right).arg(total)
                 : QStringLiteral("n/a");
}

// Prints one corpus's tally. With targets set, the version, code and answer rates are also held
// against fixed goals.
void report(const char* title, const Tally& t, bool targets)
{
    // Adds no verdict when targets are off or nothing was counted. Against the goal of 99.5, 299
    // right of 300 is 99.67% and passes, 298 is 99.33% and falls below.
    const auto check = [&](int right, int total, double goal) {
        if (!targets || !total)
            return QString();
        return 100.0 * right / total >= goal ? QStringLiteral("  ok (>= %1%)").arg(goal)
                                             : QStringLiteral("  BELOW %1%").arg(goal);
    };
    out << title << ": " << t.sheets << " sheets, " << t.unread << " not read\n";
    out << "  version correct      " << rate(t.versionRight, t.sheets) << check(t.versionRight, t.sheets, 99.5) << "\n";
    out << "  student code correct " << rate(t.codeRight, t.sheets) << check(t.codeRight, t.sheets, 99.0)
        << "  (digits " << rate(t.digitsRight, t.digits) << ")\n";
    out << "  answers correct      " << rate(t.answersRight, t.answers) << check(t.answersRight, t.answers, 99.9)
        << "  on " << t.answerSheets << " sheets with a version\n";
    // Percentile 0 is the weakest accepted mark. The closer it comes to the best rejected peak
    // printed after it, the less room there is for moving a sensitivity.
    out << "  margins: version mark min " << QString::number(percentile(t.margins.versionMarkScores, 0), 'f', 3)
        << ", 1% " << QString::number(percentile(t.margins.versionMarkScores, 0.01), 'f', 3) << ", median "
        << QString::number(percentile(t.margins.versionMarkScores, 0.5), 'f', 3) << "; best rejected in box "
        << QString::number(t.margins.versionNearMiss, 'f', 3) << "\n";
    out << "           answer mark min " << QString::number(percentile(t.margins.answerMarkScores, 0), 'f', 3)
        << ", 0.1% " << QString::number(percentile(t.margins.answerMarkScores, 0.001), 'f', 3)
        << "; best rejected peak " << QString::number(t.margins.answerNearMiss, 'f', 3) << "\n";
    out << "           code: smallest lead of the true digit " << QString::number(t.margins.codeWorstMargin, 'f', 3)
        << " (" << t.margins.codeWorstWhere << ")\n";
    // Only sheets with planted faults fill this map, so the ordinary corpus skips the block.
    if (!t.faults.empty()) {
        // at() throws for a kind that is not listed, so a new FaultKind needs its name here.
        static const std::map<FaultKind, const char*> names = {{FaultKind::HalfFill, "half fills"},
                                                               {FaultKind::LightHalfFill, "light pencil half fills"},
                                                               {FaultKind::Smudge, "erased smudges"}};
        int seen = 0, marked = 0;
        for (const auto& entry : t.faults) {
            out << "  " << QString(names.at(entry.first)).leftJustified(24) << "read as marks: " << entry.second.second
                << " of " << entry.second.first << "\n";
            seen += entry.second.first;
            marked += entry.second.second;
        }
        out << "  all faults read as marks: " << marked << " of " << seen << "; strongest fault score "
            << QString::number(t.faultWorst, 'f', 3) << "\n";
    }
    printConfusion("version", t.versionConfusion);
    printConfusion("code digit", t.digitConfusion);
    printConfusion("answer", t.answerConfusion);
    out << "  failing sheets: " << t.failuresTotal << (t.failuresTotal > t.failures.size() ? " (first 20)" : "")
        << "\n";
    for (const QString& line : t.failures)
        out << "    " << line << "\n";
    out << "  readings digest " << t.digest.hex() << "\n";
    out.flush();
}

Tally runCorpus(const std::vector<CorpusSheet>& corpus, const QString& applicationDir)
{
    // Loaded once for all sheets. These templates serve only the margins in score; readSheetFile
    // is given the directory and not this set.
    const DigitTemplates digitTemplates = loadDigitTemplates(applicationDir, {});
    Tally t;
    for (const CorpusSheet& s : corpus) {
        // A scan that could not be written is left out altogether and does not count as unread.
        if (!ensureScan(s))
            continue;
        score(s, readScan(s.path, applicationDir), digitTemplates, t);
    }
    return t;
}

// ---------------------------------------------------------------------------------
// Speed

using Clock = std::chrono::steady_clock;

// The same OpenCV calls the reading of one sheet makes, with nothing around them:
// what reading a sheet cannot go below. Stage times go to the clock.
void floorRead(const QString& path, const QString& applicationDir, const QString& annotatedPath, StageClock& clock)
{
    // Each stage resets start before its work and charges it afterwards. ResizeAndWarp is charged
    // twice, once for turning and resizing and once for the warp, with the outline search between
    // them.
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
        cv::adaptiveThreshold(mask, mask, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV,
                              location.ink.blockSize, location.ink.offset);
        cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    }
    cv::Point centre(0, 0);
    const double imageArea = double(image.cols) * image.rows;
    std::vector<cv::Point> polygon;
    for (const auto& contour : contours) {
        // The tolerance is a share of the contour's length, so the same parameter finds a triangle
        // at 150 dpi and at 600.
        cv::approxPolyDP(contour, polygon, location.markerCornerTolerance * cv::arcLength(contour, true), true);
        if (polygon.size() != 3)
            continue;
        // Measured against the whole image for the same reason: the limits hold at every
        // resolution. There is no break, so the last fitting triangle gives the centre.
        const double ratio = cv::contourArea(contour) / imageArea;
        if (ratio <= location.markerAreaLowerRatio || ratio >= location.markerAreaUpperRatio)
            continue;
        const cv::Rect bounds = cv::boundingRect(contour);
        centre = cv::Point(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }
    charge(ReadStage::MarkerSearch, start);

    start = Clock::now();
    // Rotates into a matrix of its own, because a quarter turn exchanges width and height.
    const auto turn = [&](cv::RotateFlags how) {
        cv::Mat turned;
        cv::rotate(image, turned, how);
        image = turned;
    };
    // The marker belongs at the top, so the edge it lies near tells the turn: bottom fifth 180
    // degrees, left tenth clockwise, right tenth counterclockwise. On an image 3000 pixels high
    // the first case starts below y = 2400.
    if (centre.y > image.rows - 0.2 * image.rows)
        turn(cv::ROTATE_180);
    if (centre.x < 0.1 * image.cols)
        turn(cv::ROTATE_90_CLOCKWISE);
    if (centre.x > image.cols - 0.1 * image.cols)
        turn(cv::ROTATE_90_COUNTERCLOCKWISE);
    cv::Mat frame;
    // From here on the picture has FrameGeometry's fixed size whatever the scan's resolution,
    // which the fixed regions used further down depend on.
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
        // The contour with the largest area is taken as the sheet's outline.
        size_t largest = 0;
        double largestArea = 0;
        for (size_t i = 0; i < contours.size(); ++i) {
            const double area = cv::contourArea(contours[i]);
            if (area > largestArea) {
                largestArea = area;
                largest = i;
            }
        }
        if (!contours.empty())
            cv::approxPolyDP(contours[largest], outline, location.outlineTolerance, true);
        // Drawn into the frame before the warp, so the grey line is warped with it and appears in
        // the written copy.
        if (outline.size() >= 4)
            cv::polylines(frame, outline, true, cv::Scalar(200, 200, 200), 6, cv::LINE_8);
    }
    charge(ReadStage::OutlineSearch, start);
    // A perspective transform needs four point pairs. With fewer corners the remaining stages are
    // not run or charged, and no copy is written.
    if (outline.size() < 4)
        return;

    start = Clock::now();
    {
        FrameGeometry::Corners source;
        for (int i = 0; i < 4; ++i)
            source[i] = cv::Point2f(float(outline[i].x), float(outline[i].y));
        // getPerspectiveTransform pairs points by index, so targets must follow the order of the
        // outline's first four points.
        const FrameGeometry::Corners targets = cornerTargets(outline, FrameGeometry::referenceCorners);
        const cv::Mat transform = cv::getPerspectiveTransform(source.data(), targets.data());
        cv::Mat warped;
        cv::warpPerspective(frame, warped, transform, FrameGeometry::size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                            cv::Scalar(0, 0, 0));
        frame = warped;
    }
    charge(ReadStage::ResizeAndWarp, start);

    // Counts marks by taking the best match, wiping it out and searching again. sensitivity must
    // be above 0.3: the rectangle drawn after each find passes through the peak itself and leaves
    // 0.3 there, so with a lower limit the same point would be found without end.
    const auto bubbles = [&detector](const cv::Mat& region, const cv::Mat& bubble, float sensitivity) {
        cv::Mat binary, scores;
        cv::cvtColor(region, binary, cv::COLOR_RGB2GRAY);
        cv::GaussianBlur(binary, binary, cv::Size(3, 3), 0, 0, cv::BORDER_DEFAULT);
        cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                              detector.region.blockSize, detector.region.offset);
        // One score for each position of the template's top left corner: a region of 100 by 60
        // with a bubble of 20 by 20 gives 81 by 41 scores. The peak is therefore a corner and not
        // the bubble's centre.
        cv::matchTemplate(binary, bubble, scores, cv::TM_CCOEFF_NORMED);
        int marks = 0;
        while (true) {
            double best = 0;
            cv::Point peak;
            cv::minMaxLoc(scores, nullptr, &best, nullptr, &peak);
            if (float(best) < sensitivity)
                break;
            cv::circle(scores, peak, detector.suppressionRadius, cv::Scalar(0), cv::FILLED, cv::LINE_4);
            cv::rectangle(scores, peak, peak + cv::Point(bubble.cols, bubble.rows), cv::Scalar(0.3), 2, cv::LINE_8);
            ++marks;
        }
        return marks;
    };
    const std::string images = (applicationDir + "/images/").toStdString();

    start = Clock::now();
    // The template is read and prepared again for each sheet, and that time is charged to the
    // version stage. It is blurred like the regions and reduced to black and white, so that like
    // is compared with like.
    cv::Mat bubble = cv::imread(images + "variant_filled.png", cv::IMREAD_COLOR);
    cv::cvtColor(bubble, bubble, cv::COLOR_RGB2GRAY);
    cv::GaussianBlur(bubble, bubble, cv::Size(3, 3), 0, 0, cv::BORDER_DEFAULT);
    cv::threshold(bubble, bubble, detector.templateCut, 255, cv::THRESH_BINARY);
    const cv::Rect box = versionBox(FrameGeometry::versionBoxTopLeft, FrameGeometry::versionBoxBottomRight);
    // Exactly one mark in the box counts as a version; none or several leave it unread.
    const bool versionRead = bubbles(frame(box), bubble, float(defaultSensitivities.version)) == 1;
    charge(ReadStage::Version, start);

    start = Clock::now();
    {
        // The position in the list is the digit, so the order must stay from zero to nine.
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
                // The scores are thrown away, as only the time of matching ten digits in each code
                // window is wanted.
                cv::matchTemplate(binary, digits[d], result, cv::TM_CCOEFF_NORMED);
                double best = 0;
                cv::minMaxLoc(result, nullptr, &best);
            }
        }
    }
    charge(ReadStage::Code, start);

    // The answers are matched only when a version was found, so a sheet without one adds nothing
    // to this stage. The counts are not used.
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

// Times the reader and floorRead on the same scans and prints them side by side, stage by stage
// and as a whole. Times are averaged over all sheets and passes.
void runSpeed(int sheets, quint32 firstSeed, const QString& corpusDir, const QString& applicationDir)
{
    QTemporaryDir annotatedDir;
    std::vector<CorpusSheet> corpus;
    for (int i = 0; i < sheets; ++i) {
        corpus.push_back(speedSheet(corpusDir, firstSeed + quint32(i)));
        // Scans are made here, ahead of the timed loops, so that simulation does not enter the
        // times.
        ensureScan(corpus.back());
    }
    // One untimed pass brings files and templates into the cache for both sides alike.
    for (const CorpusSheet& s : corpus)
        readScan(s.path, applicationDir);

    // An even number lets each side go first equally often on every sheet; an odd one would favour
    // one of them.
    constexpr int passes = 2;
    StageClock readClock, floorClock;
    double readTotal = 0, floorTotal = 0;
    Digest digest;
    for (int pass = 0; pass < passes; ++pass) {
        for (const CorpusSheet& s : corpus) {
            const QString annotated = annotatedDir.filePath(QFileInfo(s.path).completeBaseName() + "-read.jpg");
            // Alternate which side goes first, so neither always finds a warmer cache.
            for (int side = 0; side < 2; ++side) {
                // In pass 0 the reader goes first and the floor second, in pass 1 the other way
                // round.
                if ((side + pass) % 2 == 0) {
                    const auto start = Clock::now();
                    Reading r = readScan(s.path, applicationDir, &readClock);
                    {
                        // The block ends the timer right after the write. The write counts for the
                        // reader because floorRead also writes its copy within its own time.
                        StageTimer timer(&readClock, ReadStage::AnnotatedWrite);
                        writeSheetImage(annotated, r.sheet);
                    }
                    readTotal += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    // Added after the total is taken, so hashing is not timed, and in one pass
                    // only, so the digest does not depend on the number of passes.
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
    // Reads for each side: 30 sheets in 2 passes make 60, and every sum below is divided by it.
    const double n = double(sheets) * passes;
    out << "speed: " << sheets << " sheets at 300 dpi (JPEG), " << passes << " timed passes, one thread\n";
    out << "  " << QString("stage").leftJustified(24) << QString("read ms").rightJustified(9)
        << QString("floor ms").rightJustified(10) << QString("ratio").rightJustified(8) << "\n";
    // Count closes the enumeration and is not a stage itself, so a stage added before it gets its
    // line here without further change.
    for (int i = 0; i < int(ReadStage::Count); ++i) {
        const auto stage = ReadStage(i);
        // A stage on which the floor spent no time gets the ratio 0 instead of a division by zero.
        const double readMs = readClock.milliseconds(stage) / n, floorMs = floorClock.milliseconds(stage) / n;
        out << "  " << QString(readStageName(stage)).leftJustified(24)
            << QString::number(readMs, 'f', 2).rightJustified(9) << QString::number(floorMs, 'f', 2).rightJustified(10)
            << QString::number(floorMs > 0 ? readMs / floorMs : 0, 'f', 3).rightJustified(8) << "\n";
    }
    out << "  " << QString("whole read").leftJustified(24) << QString::number(readTotal / n, 'f', 2).rightJustified(9)
        << QString::number(floorTotal / n, 'f', 2).rightJustified(10)
        << QString::number(readTotal / floorTotal, 'f', 3).rightJustified(8) << "\n";
    // The totals are in milliseconds: 60 reads in 12000 ms are 5 sheets a second.
    out << "  sheets per second: " << QString::number(1000.0 * n / readTotal, 'f', 2) << " (floor "
        << QString::number(1000.0 * n / floorTotal, 'f', 2) << ")\n";
    // The whole time decides, including what lies between the stages. 220 ms against a floor of
    // 200 is 1.100 and passes, 240 is 1.200 and does not.
    out << "  whole read / floor = " << QString::number(readTotal / floorTotal, 'f', 3)
        << (readTotal / floorTotal <= 1.15 ? "  ok (<= 1.15)" : "  ABOVE 1.15") << "\n";
    out << "  readings digest " << digest.hex() << "\n";
    out.flush();
}

} // namespace

} // namespace markvell

int main(int argc, char* argv[])
{
    using namespace markvell;
    // Must exist before the parser processes the arguments and before applicationDirPath is asked
    // for.
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Reads simulated scans and reports reading accuracy and speed.\n"
                                     "Without --accuracy, --hard or --speed all three run.");
    parser.addHelpOption();
    parser.addOption({"sheets",
                      "Sheets of the accuracy set (default 300); the fault set has a third as many, "
                      "the speed set a tenth.",
                      "n", "300"});
    parser.addOption({"seed", "First seed (default 1).", "s", "1"});
    parser.addOption({"accuracy", "Score the readings of the ordinary corpus."});
    parser.addOption({"hard", "Count half fills, light pencil touches and smudges read as marks."});
    parser.addOption({"speed", "Time the reading of 300-dpi scans against the floor of its OpenCV calls."});
    parser.addOption({"corpus", "Keep the scans in dir, and reuse those already there.", "dir"});
    parser.addOption({"app-dir", "Directory holding the images/ to read with (default: this program's).", "dir"});
    // Ends the program by itself after --help or an unknown option, so the code below sees only
    // options that are declared above.
    parser.process(application);

    // Text that is not a number becomes 0 and is turned away by the check below.
    const int sheets = parser.value("sheets").toInt();
    const quint32 seed = parser.value("seed").toUInt();
    if (sheets <= 0) {
        out << "nothing to do: --sheets must be positive\n";
        return 2;
    }
    bool accuracy = parser.isSet("accuracy"), hard = parser.isSet("hard"), speed = parser.isSet("speed");
    // Naming no run means all three; naming one or two leaves the others out.
    if (!accuracy && !hard && !speed)
        accuracy = hard = speed = true;
    const QString applicationDir =
        parser.isSet("app-dir") ? QDir(parser.value("app-dir")).absolutePath() : application.applicationDirPath();
    // One template stands for the whole set here, so that a wrong directory is noticed before any
    // scan is made.
    if (!QFileInfo::exists(applicationDir + "/images/variant_filled.png")) {
        out << "no templates in " << applicationDir << "/images\n";
        return 2;
    }

    // Must live until the end of main, because its destructor deletes the scans. With --corpus the
    // scans go to the named directory and stay.
    QTemporaryDir temporary;
    const QString root = parser.isSet("corpus") ? parser.value("corpus") : temporary.path();
    const auto subdir = [&](const char* name) {
        const QString path = QDir(root).filePath(name);
        QDir().mkpath(path);
        return path;
    };
    // One core, as the speed target is stated, and fair to whoever else uses the machine.
    cv::setNumThreads(1);
    out << "templates from " << applicationDir << "/images; scans in " << root << "\n";

    if (accuracy) {
        const QString dir = subdir("accuracy");
        std::vector<CorpusSheet> corpus;
        for (int i = 0; i < sheets; ++i)
            corpus.push_back(accuracySheet(dir, seed + quint32(i), i));
        QElapsedTimer timer;
        timer.start();
        const Tally t = runCorpus(corpus, applicationDir);
        report("accuracy (150-600 dpi, skew up to 3 deg, four feeds, pen and pencil, JPEG 60-95)", t, true);
        // Covers making the scans as well as reading and scoring them, so a kept corpus gives a
        // shorter time.
        out << "  (" << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s with simulation)\n";
    }
    if (hard) {
        const QString dir = subdir("hard");
        std::vector<CorpusSheet> corpus;
        // At least one sheet, as 2 / 3 would give none. With the defaults there are 100 hard
        // sheets with seeds from 50001 and 30 speed sheets with seeds from 100001, apart from the
        // accuracy seeds 1 to 300.
        const int count = std::max(1, sheets / 3);
        for (int i = 0; i < count; ++i)
            corpus.push_back(hardSheet(dir, seed + 50000 + quint32(i), i));
        const Tally t = runCorpus(corpus, applicationDir);
        // Without targets: these scans are there to count faults read as marks, and the rates are
        // printed with no verdict.
        report("hard faults (hard scans, 3 half fills and 3 smudges per sheet, a third in light pencil)", t, false);
    }
    if (speed)
        runSpeed(std::max(1, sheets / 10), seed + 100000, subdir("speed"), applicationDir);
    // The status says only that the runs were carried out; whether a goal was met stands in the
    // printed report.
    return 0;
}
