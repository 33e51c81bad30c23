/*
 * Reads the sheets of a corpus, compares each reading with the truth it was made from and prints
 * the result. runCorpus passes the sheets through readScan, which gathers what the reader reports,
 * and score, which adds it to one Tally; report then turns the finished tally into text. score
 * goes from the whole sheet to the version, the code and the answers, and leaves early for a sheet
 * not read or read without a version, so the counts have different totals. A digest of the
 * readings lets two runs be compared at a glance.
 */
#include "bench/Scoring.h"

#include "bench/ClassListReview.h"
#include "bench/Output.h"
#include "pipeline/ReviewNotes.h"
#include "recognition/AnswerReader.h"
#include "recognition/BubbleInk.h"
#include "recognition/ReaderMarks.h"
#include "recognition/ReaderParameters.h"
#include "recognition/RecognitionTemplates.h"
#include "simulation/SheetTruth.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace markvell::bench {

namespace {

// The map is turned into pairs with the count first and sorted by it, largest on top; equal counts
// come in no fixed order. Twelve kinds are printed and the rest only numbered: 15 kinds give 12
// lines and "... 3 more".
void printConfusion(const char* title, const Confusion& confusion)
{
    QTextStream& out = benchOut();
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
        if (++shown > 12) {
            out << "    ... " << (sorted.size() - 12) << " more\n";
            break;
        }
        out << "    " << entry.second.first << " -> " << entry.second.second << ": " << entry.first << "\n";
    }
}

// Gives 0 when the row has fewer scores, so callers need not ask first whether anything was
// marked.
float rowScoreAt(const AnswerRow& row, int index)
{
    return index < row.search.scores.size() ? row.search.scores[index] : 0.f;
}

// The light flag tells only pencils apart; with a pen it is ignored.
QString instrumentName(const FillOptions& fill)
{
    if (fill.instrument == Instrument::Pen)
        return QStringLiteral("pen");
    return fill.lightPencil ? QStringLiteral("light pencil") : QStringLiteral("pencil");
}

// One odd bubble can set the lowest score, so the 0.1% value stands beside it. The two can differ
// only for a kind with more than 1000 scores, as percentile cuts the position down.
void printFills(const char* title, const std::map<QString, FillTally>& fills)
{
    QTextStream& out = benchOut();
    out << "  " << title << " filled bubbles by hand (count, read as empty, lowest score, 0.1%):\n";
    for (const auto& entry : fills) {
        out << "    " << entry.first.leftJustified(24) << QString::number(entry.second.count).rightJustified(6)
            << QString::number(entry.second.missed).rightJustified(5) << "  "
            << QString::number(percentile(entry.second.scores, 0), 'f', 3) << "  "
            << QString::number(percentile(entry.second.scores, 0.001), 'f', 3) << "\n";
    }
}

// A total of 0 gives "n/a" instead of a division by zero; 1 of 8 gives "12.50%".
QString share(int part, int total)
{
    return total ? QString::number(100.0 * part / total, 'f', 2) + QLatin1Char('%') : QStringLiteral("n/a");
}

// The same share with its counts beside it: 199 of 200 gives "99.50% (199 of 200)".
QString rate(int right, int total)
{
    return total ? QStringLiteral("%1% (%2 of %3)").arg(100.0 * right / total, 0, 'f', 2).arg(right).arg(total)
                 : QStringLiteral("n/a");
}

} // namespace

// With no mark near windowX the second value is the strongest peak rejected in the whole search,
// so it need not belong to the bubble asked for.
std::pair<bool, float> markAt(const BubbleSearch& search, int windowX)
{
    const int mark = markNear(search, windowX);
    return mark >= 0 ? std::pair<bool, float>{true, search.scores[mark]}
                     : std::pair<bool, float>{false, search.strongestRejected};
}

// The key under which a bubble's score is grouped, such as "light pencil notched": the instrument
// is that of the whole sheet, the edge that of the single bubble.
QString fillKind(const FillOptions& fill, int bubble)
{
    // Indexed by the value fillEdge returns, so the names must stay in the order of that enum.
    static const char* const edges[] = {"ordinary", "wandering", "short", "notched", "brimming"};
    return instrumentName(fill) + QLatin1Char(' ') + QLatin1String(edges[int(fillEdge(fill, bubble))]);
}

// Gathers into one Reading both what readSheetFile returns and what it hands out only through
// hooks: the photo's location, the warnings and the straightened image, which is checked on the
// spot. The hooks refer to locals of this function and must not be kept beyond the call.
Reading readScan(const QString& path, const QString& applicationDir, StageClock* clock,
                 const Sensitivities& sensitivities, bool photoPath)
{
    SheetReadSettings settings;
    settings.photoLocation = photoPath;
    settings.applicationDir = applicationDir;
    settings.versionSensitivity = float(sensitivities.version);
    settings.answerSensitivity = float(sensitivities.answer);
    SheetReadHooks hooks;
    hooks.clock = clock;
    // Stays at its defaults when the reader hands over no straightened sheet.
    StraightenedCheck check;
    hooks.straightened = [&check](const cv::Mat& sheet) { check = checkStraightenedSheet(sheet); };
    Reading r;
    hooks.photoLocated = [&r](const PhotoLocation& location) { r.location = location; };
    hooks.warn = [&r](const ReadWarning& warning) { r.warnings.append(warning); };
    SheetReading reading = readSheetFile(path, settings, hooks);
    r.check = check;
    r.ok = reading.read;
    r.version = reading.version;
    r.code = reading.code;
    r.answers = reading.answers;
    r.details = reading.details;
    // Assigning a cv::Mat shares its pixels instead of copying them. The marks are drawn into this
    // image next, so the digest and digitScores, which use r.sheet later, see the sheet with its
    // marks.
    r.sheet = reading.sheet;
    drawReaderMarks(r.sheet, reading.outline, reading.details.rows);
    return r;
}

// Puts the reading into the form the review functions take; no answer is compared here. The image
// and the photo's location are left behind.
GradedSheet gradedSheetOf(const QString& path, const Reading& r)
{
    GradedSheet sheet;
    sheet.path = path;
    sheet.read = r.ok;
    sheet.version = r.version;
    sheet.code = r.code;
    sheet.answers = r.answers;
    sheet.details = r.details;
    sheet.warnings = r.warnings;
    return sheet;
}

// Feeds two digests: one takes the results with the sheet's pixels, the other the results with
// warnings and review notes but no pixels. A change that touches only the drawn marks moves the
// first and leaves the second. The order of the values is part of both, so a value added or moved
// here makes earlier digests incomparable.
void Digest::add(const Reading& r)
{
    add(r.ok ? QStringLiteral("ok") : QStringLiteral("failed"));
    add(r.version);
    add(r.code);
    for (const CorrectAnswer& a : r.answers)
        add(a.answer);
    add(r.sheet);

    addReading(r.ok ? QStringLiteral("ok") : QStringLiteral("failed"));
    addReading(r.version);
    addReading(r.code);
    for (const CorrectAnswer& a : r.answers)
        addReading(a.answer);
    // Without the corpus's folder, which differs from run to run.
    static const QRegularExpression folder(QStringLiteral("/\\S*/"));
    // The pattern is greedy and runs from the first slash to the last one reached without a space:
    // "/tmp/run1/sheet-7.png" becomes "sheet-7.png".
    for (const ReadWarning& warning : r.warnings)
        addReading(QString(warning.text).replace(folder, QString()));
    // Uses the default sensitivities, whatever the run was given. An item enters as the number of
    // its kind and its index, so reordering SheetItem::Kind would change the digest too.
    for (const SheetItem& item : reviewNotes(gradedSheetOf(QString(), r), defaultSensitivities))
        addReading(QStringLiteral("%1 %2").arg(int(item.kind)).arg(item.index));
}

// Takes the list by value because it sorts it. The position p * (n - 1) is cut down and not
// interpolated: for the median of 4 values 1.5 becomes 1, the second lowest. A p of 0 gives the
// lowest, 1 the highest, and an empty list gives 0.
float percentile(std::vector<float> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(std::clamp(p * double(v.size() - 1), 0.0, double(v.size() - 1)))];
}

std::array<float, 10> digitScores(const cv::Mat& sheet, int window, const DigitTemplates& templates)
{
    std::array<float, 10> scores{};
    // Cut to the sheet's bounds, since OpenCV throws for a region that reaches past the image.
    const cv::Mat region = sheet(FrameGeometry::codeWindow(window) & cv::Rect(0, 0, sheet.cols, sheet.rows));
    cv::Mat binary;
    cv::cvtColor(region, binary, cv::COLOR_RGB2GRAY);
    // The threshold comes from the code reader's own parameters, so a change to them shows in
    // these scores as well.
    const LocalThreshold& threshold = codeReaderParameters.window;
    cv::adaptiveThreshold(binary, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, threshold.blockSize,
                          threshold.offset);
    // A digit without a template keeps its score of 0. For the others the template slides over the
    // window and its best place counts, so a digit written off centre is still found.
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

// The total counts on after the 20 descriptions kept; report compares the two to say that only the
// first are shown.
void Tally::fail(const CorpusSheet& s, const QString& what)
{
    ++failuresTotal;
    if (failures.size() < 20)
        failures << QFileInfo(s.path).fileName() + " (" + describe(s) + "): " + what;
}

void Tally::unnamed(const CorpusSheet& s, const QString& what)
{
    // The old value is compared, so 20 errors are kept and from the 21st on only the total grows.
    if (unnamedErrorsTotal++ < 20)
        unnamedErrors.append(QFileInfo(s.path).fileName() + ": " + what + " (" + describe(s) + ")");
}

namespace {
// What the review column says of a reading, at the default sensitivities: why it is no
// grade, then its close calls.
struct Review
{
    QStringList reasons;
    SheetItems closeCalls;
};

Review reviewOf(const GradedSheet& sheet, const Sensitivities& sensitivities)
{
    return {sheet.ungradedReasons(), reviewNotes(sheet, sensitivities)};
}

// One digit named counts for the whole code, so a misread third digit passes as named when only
// the fifth was a close call. The word "code" must match an entry of ungradedReasons exactly;
// other wording there would make codes count as unnamed.
bool namesCode(const Review& review)
{
    if (review.reasons.contains(QLatin1String("code")))
        return true;
    for (const SheetItem& item : review.closeCalls)
        if (item.kind == SheetItem::Kind::Code)
            return true;
    return false;
}
} // namespace

// Adds one reading to the tally. t.sensitivities and t.bubbleTable are read here and have to be
// set before the first sheet.
void score(const CorpusSheet& s, const Reading& r, const DigitTemplates& digitTemplates, Tally& t)
{
    ++t.sheets;
    // Comes before the return for unread sheets, so failed readings are part of the digest too.
    t.digest.add(r);
    const bool freeHand = s.fill.codeWriting == CodeWriting::FreeForm;
    if (!freeHand)
        t.alongDotsDigest.add(r);
    else
        ++t.freeHandSheets;
    // An unread sheet is already in t.sheets and so counts against the rates of version and code,
    // which divide by it. It adds nothing to the digits, the answers or the review's counts, which
    // have totals of their own.
    if (!r.ok) {
        ++t.unread;
        t.versionConfusion[{s.truth.version, "(unread)"}]++;
        t.fail(s, "sheet not read");
        return;
    }
    (r.check.passed ? t.checkPassed : t.checkFailed) += 1;
    t.checkLowestMarker = std::min(t.checkLowestMarker, r.check.markerScore);
    t.checkLowestBorder = std::min(t.checkLowestBorder, r.check.borderShare);
    if (!r.check.passed && t.checkFailedOn.size() < 10)
        t.checkFailedOn.append(QStringLiteral("%1 (marker %2, border %3)")
                                   .arg(QFileInfo(s.path).fileName())
                                   .arg(r.check.markerScore, 0, 'f', 2)
                                   .arg(r.check.borderShare, 0, 'f', 2));
    GradedSheet reviewed = gradedSheetOf(s.path, r);
    // Taken before the rows are cleared below, so the notes still see the whole reading.
    const Review notes = reviewOf(reviewed, t.sensitivities);
    reviewed.details.rows.clear(); // the code's review needs no answers
    t.reviewed.append(reviewed);
    // Grows in step with reviewed: entry i of both lists is the same sheet, and unread sheets are
    // in neither.
    t.writtenCodes.append(s.truth.code);
    const bool versionNamed =
        notes.closeCalls.contains(SheetItem::version()) || notes.reasons.contains(QLatin1String("no version"));
    // These counts cover read sheets only and ask what the review says of them, while versionRight
    // below is set against all sheets. With 100 sheets, 2 unread and 1 misread, rightVersions and
    // versionRight are both 97, but the first belongs to a total of 98.
    if (r.version == s.truth.version) {
        ++t.rightVersions;
        t.rightVersionsNamed += versionNamed ? 1 : 0;
        if (versionNamed && t.rightVersionsNamedOn.size() < 20)
            t.rightVersionsNamedOn.append(QFileInfo(s.path).fileName());
    } else {
        ++t.wrongVersions;
        t.wrongVersionsNamed += versionNamed ? 1 : 0;
        if (!versionNamed)
            t.unnamed(s, QStringLiteral("version %1 read %2").arg(s.truth.version, r.version));
    }
    if (r.code == s.truth.code) {
        ++t.rightCodes;
        t.rightCodesNamed += namesCode(notes) ? 1 : 0;
    } else {
        ++t.wrongCodes;
        t.wrongCodesNamed += namesCode(notes) ? 1 : 0;
        if (!namesCode(notes))
            t.unnamed(s, QStringLiteral("code %1 read %2").arg(s.truth.code, r.code));
    }
    if (r.version == s.truth.version) {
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
    // Only sheets read right enter, so this is the strongest peak that was rejected with good
    // reason. Beside the lowest accepted mark it shows how much room is left between the two; a
    // true mark that was missed would blur that.
    if (r.version == s.truth.version)
        t.margins.versionNearMiss = std::max(t.margins.versionNearMiss, r.details.versionSearch.strongestRejected);
    // Only a version of one letter names a single bubble to look up; "C" gives k = 2. The bubble
    // counts as read only when the whole version is right, so a second mark read beside it makes
    // it a miss.
    if (s.truth.version.size() == 1) {
        const int k = s.truth.version.at(0).unicode() - 'A';
        const auto [found, value] = markAt(r.details.versionSearch, versionWindowX(k));
        t.versionFills[fillKind(s.fill, k)].add(found && r.version == s.truth.version, value);
    }

    // Padded to the eight boxes, "12345" becomes "12345---", so boxes left blank are compared too.
    const QString code = s.truth.code.leftJustified(8, '-');
    if (r.code == s.truth.code) {
        ++t.codeRight;
        t.freeHandCodesRight += freeHand ? 1 : 0;
    } else
        t.fail(s, QStringLiteral("code %1 read %2").arg(s.truth.code, r.code));
    for (int c = 0; c < 8; ++c) {
        ++t.digits;
        t.freeHandDigits += freeHand ? 1 : 0;
        // mid() gives an empty string past the end, so a reading shorter than eight characters
        // counts its missing digits as wrong.
        if (r.code.mid(c, 1) == code.mid(c, 1)) {
            ++t.digitsRight;
            t.freeHandDigitsRight += freeHand ? 1 : 0;
        } else
            t.digitConfusion[{code.mid(c, 1), r.code.mid(c, 1)}]++;
        // The '-' of a blank box gives -1. Such a box has counted as a digit above but has no true
        // digit to measure strokes or a margin for.
        const int truthDigit = code.at(c).digitValue();
        if (truthDigit < 0)
            continue;
        if (r.details.codeStrokes.measured) {
            const DigitStrokes& strokes = r.details.codeStrokes.boxes[size_t(c)];
            // Bit n says whether segment n belongs to the digit: with a mask of binary 0110 the
            // shares of segments 1 and 2 go to the written list and the others to the unwritten
            // one.
            const unsigned mask = SheetLayout::digitSegmentMasks[size_t(truthDigit)];
            for (size_t segment = 0; segment < strokes.size(); ++segment)
                (mask & (1u << segment) ? t.margins.strokesWritten : t.margins.strokesUnwritten)
                    .push_back(strokes[segment]);
            if (strokeOpinion(strokes, truthDigit) == StrokeOpinion::Disagrees)
                ++t.margins.digitsStrokesDisagree;
        }
        const std::array<float, 10> scores = digitScores(r.sheet, c, digitTemplates);
        float other = 0;
        int otherDigit = 0;
        for (int d = 0; d < 10; ++d)
            if (d != truthDigit && scores[d] > other) {
                other = scores[d];
                otherDigit = d;
            }
        // How far the true digit leads the best other one: 0.82 against 0.75 gives 0.07, while
        // 0.60 against 0.66 gives -0.06, where the templates prefer a wrong digit. It is measured
        // whether or not the code was read right, and the smallest is kept with its pair of
        // digits.
        const float margin = scores[truthDigit] - other;
        if (margin < t.margins.codeWorstMargin) {
            t.margins.codeWorstMargin = margin;
            t.margins.codeWorstWhere = QStringLiteral("%1 vs %2").arg(truthDigit).arg(otherDigit);
        }
    }

    // One line for each version bubble: file, field, index, how it was filled, ink, ink on the
    // sheet's own scale, found, score. The answers below write the same columns, so the two must
    // change together. A bubble without a mark gets the score 0 here, not the strongest rejected
    // peak.
    if (t.bubbleTable && s.truth.version.size() == 1 && r.details.ink.measured) {
        const InkScale scale = inkScale(r.details.ink, r.details.rows);
        const QString file = QFileInfo(s.path).fileName();
        for (int k = 0; k < 5; ++k) {
            const bool marked = s.truth.version.contains(QChar('A' + k));
            const auto [found, value] = markAt(r.details.versionSearch, versionWindowX(k));
            *t.bubbleTable << file << ",version," << k << ',' << (marked ? fillKind(s.fill, k) : "empty") << ','
                           << r.details.ink.version[size_t(k)] << ','
                           << scale.relative(r.details.ink.version[size_t(k)]) << ',' << (found ? 1 : 0) << ','
                           << (found ? value : 0.f) << "\n";
        }
    }
    // A reading of "Z" counts as no version, and the sheet adds nothing to the answers, their
    // bubbles or the faults. A version misread as another letter goes on, and its answers are
    // scored.
    if (r.version == "Z")
        return;
    ++t.answerSheets;
    int wrongHere = 0;
    QString firstWrong;
    for (const AnswerRow& row : r.details.rows) {
        // Questions count from 1, the list from 0. at() has no fallback, so the truth needs an
        // entry for every row the reader returns.
        const QString truth = s.truth.answers.at(row.question - 1);
        // The truth holds the letters filled; readerAnswer turns them into what a right reading
        // reports, and that is what row.answer is compared with.
        const QString expected = readerAnswer(truth);
        const bool named = notes.closeCalls.contains(SheetItem::answer(row.question));
        if (row.answer == expected) {
            ++t.rightAnswers;
            t.rightAnswersNamed += named ? 1 : 0;
        } else {
            ++t.wrongAnswers;
            t.wrongAnswersNamed += named ? 1 : 0;
            if (!named)
                t.unnamed(s, QStringLiteral("question %1 %2 read %3").arg(row.question).arg(expected, row.answer));
        }
        ++t.answers;
        if (row.answer == expected) {
            ++t.answersRight;
            // "Z" and "W" are one letter long too but lie outside the options A to E, so no single
            // mark's score would belong to them.
            if (expected.size() == 1 && expected != "Z" && expected != "W")
                t.margins.answerMarkScores.push_back(rowScoreAt(row, 0));
        } else {
            t.answerConfusion[{expected, row.answer}]++;
            // Only the first wrong answer is described and the others are counted, so a sheet
            // gives one failure line for its answers: with 3 wrong it ends in "and 2 more".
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
        if (row.answer == expected)
            t.margins.answerNearMiss = std::max(t.margins.answerNearMiss, row.search.strongestRejected);
        // Goes by the bubbles filled and not by the answer: a truth of "AC" tallies the bubbles 0
        // and 2 one by one, however the row was read, and an empty truth tallies none.
        for (const QChar letter : truth) {
            const int k = letter.unicode() - 'A';
            const auto [found, value] = markAt(row.search, answerWindowX(k));
            t.answerFills[fillKind(s.fill, answerBubble(row.question, k))].add(found, value);
        }
    }
    if (wrongHere)
        t.fail(s, firstWrong + (wrongHere > 1 ? QStringLiteral(" and %1 more").arg(wrongHere - 1) : QString()));

    if (t.bubbleTable && r.details.ink.measured) {
        const InkScale scale = inkScale(r.details.ink, r.details.rows);
        const QString file = QFileInfo(s.path).fileName();
        for (const AnswerRow& row : r.details.rows) {
            const QString truth = s.truth.answers.at(row.question - 1);
            // If a question has several faults, the last one listed gives the label. Half fills in
            // either pencil share the label "half".
            QString faultKind;
            for (const auto& fault : s.faults)
                if (fault.first == row.question)
                    faultKind = fault.second == FaultKind::Smudge ? "smudge" : "half";
            for (int k = 0; k < 5; ++k) {
                const float darkness = r.details.ink.answers[row.question - 1][size_t(k)];
                QString kind = truth.contains(QChar('A' + k)) ? fillKind(s.fill, answerBubble(row.question, k))
                                                              : QStringLiteral("empty");
                // A fault's bubble is one the truth leaves empty; the darkest of them is it.
                if (!faultKind.isEmpty() && kind == "empty")
                    kind = "empty-in-" + faultKind + "-row";
                const auto [found, value] = markAt(row.search, answerWindowX(k));
                *t.bubbleTable << file << ",q" << row.question << ',' << k << ',' << kind << ',' << darkness << ','
                               << scale.relative(darkness) << ',' << (found ? 1 : 0) << ',' << (found ? value : 0.f)
                               << "\n";
            }
        }
    }
    // The pair holds how often the fault was drawn and how often its row had a mark. Any mark in
    // the row counts, so the figure suits questions where the fault is the only ink.
    for (const auto& fault : s.faults) {
        const AnswerRow& row = r.details.rows.at(fault.first - 1);
        auto& count = t.faults[fault.second];
        ++count.first;
        if (!row.search.marks.isEmpty())
            ++count.second;
        // Takes in the rejected peak as well, so it shows how near a fault came to being a mark
        // even when it was turned down.
        t.faultWorst = std::max({t.faultWorst, rowScoreAt(row, 0), row.search.strongestRejected});
    }
}

void report(const char* title, const Tally& t, bool targets)
{
    QTextStream& out = benchOut();
    // A lower bound, for rates that should be high: 998 of 1000 is 99.8 and prints BELOW for a
    // goal of 99.9. With nothing counted there is no verdict.
    const auto check = [&](int right, int total, double goal) {
        if (!targets || !total)
            return QString();
        return 100.0 * right / total >= goal ? QStringLiteral("  ok (>= %1%)").arg(goal)
                                             : QStringLiteral("  BELOW %1%").arg(goal);
    };
    out << title << ": " << t.sheets << " sheets, " << t.unread << " not read\n";
    out << "  version correct      " << rate(t.versionRight, t.sheets) << check(t.versionRight, t.sheets, 99.9) << "\n";
    out << "  student code correct " << rate(t.codeRight, t.sheets) << check(t.codeRight, t.sheets, 99.5)
        << "  (digits " << rate(t.digitsRight, t.digits) << ")\n";
    // The sheets written along the dots are what remains when the free-hand counts are taken from
    // the totals: 900 right of 1000, with 150 right of 200 free-hand, leaves 750 of 800.
    if (t.freeHandSheets > 0)
        out << "    of which written free-hand: " << t.freeHandSheets << " sheets, code correct "
            << rate(t.freeHandCodesRight, t.freeHandSheets) << "  (digits "
            << rate(t.freeHandDigitsRight, t.freeHandDigits) << "); along the dots: code correct "
            << rate(t.codeRight - t.freeHandCodesRight, t.sheets - t.freeHandSheets) << "  (digits "
            << rate(t.digitsRight - t.freeHandDigitsRight, t.digits - t.freeHandDigits) << ")\n";
    out << "  answers correct      " << rate(t.answersRight, t.answers) << check(t.answersRight, t.answers, 99.95)
        << "  on " << t.answerSheets << " sheets with a version\n";
    out << "  margins: version mark min " << QString::number(percentile(t.margins.versionMarkScores, 0), 'f', 3)
        << ", 1% " << QString::number(percentile(t.margins.versionMarkScores, 0.01), 'f', 3) << ", median "
        << QString::number(percentile(t.margins.versionMarkScores, 0.5), 'f', 3) << "; best rejected in box "
        << QString::number(t.margins.versionNearMiss, 'f', 3) << "\n";
    out << "           answer mark min " << QString::number(percentile(t.margins.answerMarkScores, 0), 'f', 3)
        << ", 0.1% " << QString::number(percentile(t.margins.answerMarkScores, 0.001), 'f', 3)
        << "; best rejected peak " << QString::number(t.margins.answerNearMiss, 'f', 3) << "\n";
    out << "           code: smallest lead of the true digit " << QString::number(t.margins.codeWorstMargin, 'f', 3)
        << " (" << t.margins.codeWorstWhere << ")\n";
    // Shows the ends that face each other, the low end of the written strokes and the high end of
    // the unwritten. While the first lies above the second, one limit can tell them apart; the
    // 0.1% and 99.9% values show whether only a few outliers close the gap.
    out << "           code strokes (share of each segment inked): written lowest "
        << QString::number(percentile(t.margins.strokesWritten, 0), 'f', 2) << ", 0.1% "
        << QString::number(percentile(t.margins.strokesWritten, 0.001), 'f', 2) << "; unwritten highest "
        << QString::number(percentile(t.margins.strokesUnwritten, 1), 'f', 2) << ", 99.9% "
        << QString::number(percentile(t.margins.strokesUnwritten, 0.999), 'f', 2) << "; digits whose strokes say "
        << "another digit " << t.margins.digitsStrokesDisagree << "\n";
    if (!t.faults.empty()) {
        // Every kind of fault that can be tallied needs a name here, as at() throws for one that
        // is missing.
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
    printFills("version", t.versionFills);
    printFills("answer", t.answerFills);
    // The counterpart of check for shares that should stay low: 3 of 200 is 1.5 and prints ABOVE
    // for a goal of 1.
    const auto atMost = [&](int part, int total, double goal) {
        if (!targets || !total)
            return QString();
        return 100.0 * part / total <= goal ? QStringLiteral(" ok (<= %1%)").arg(goal)
                                            : QStringLiteral(" ABOVE %1%").arg(goal);
    };
    out << "  review names: " << t.wrongAnswersNamed << " of " << t.wrongAnswers << " wrong answers ("
        << share(t.wrongAnswersNamed, t.wrongAnswers) << check(t.wrongAnswersNamed, t.wrongAnswers, 99.5) << "), "
        << t.rightAnswersNamed << " of " << t.rightAnswers << " right answers ("
        << share(t.rightAnswersNamed, t.rightAnswers) << atMost(t.rightAnswersNamed, t.rightAnswers, 1.0) << ")\n";
    out << "                " << t.wrongVersionsNamed << " of " << t.wrongVersions << " wrong versions, "
        << t.wrongCodesNamed << " of " << t.wrongCodes << " wrong codes; of the sheets read right, the version of "
        << t.rightVersionsNamed << " of " << t.rightVersions << " and the code of " << t.rightCodesNamed << " of "
        << t.rightCodes << " (" << share(t.rightCodesNamed, t.rightCodes)
        << atMost(t.rightCodesNamed, t.rightCodes, 2.0) << ")\n";
    reportClassListReview(t, targets);
    out << "  straightened sheets that pass the check of marker and border: " << t.checkPassed << " of "
        << (t.checkPassed + t.checkFailed) << "; lowest marker correlation "
        << QString::number(t.checkLowestMarker, 'f', 3) << ", lowest share of the border dark "
        << QString::number(t.checkLowestBorder, 'f', 3) << "\n";
    if (!t.checkFailedOn.isEmpty())
        out << "    failing it: " << t.checkFailedOn.join(QStringLiteral(", ")) << "\n";
    // The dots say that more sheets were named than the 20 file names kept.
    if (!t.rightVersionsNamedOn.isEmpty())
        out << "  versions read right but named, on: " << t.rightVersionsNamedOn.join(QStringLiteral(", "))
            << (t.rightVersionsNamed > t.rightVersionsNamedOn.size() ? " ..." : "") << "\n";
    out << "  errors the review does not name: " << t.unnamedErrorsTotal
        << (t.unnamedErrorsTotal > t.unnamedErrors.size() ? " (first 20)" : "") << "\n";
    for (const QString& line : t.unnamedErrors)
        out << "    " << line << "\n";
    printConfusion("version", t.versionConfusion);
    printConfusion("code digit", t.digitConfusion);
    printConfusion("answer", t.answerConfusion);
    out << "  failing sheets: " << t.failuresTotal << (t.failuresTotal > t.failures.size() ? " (first 20)" : "")
        << "\n";
    for (const QString& line : t.failures)
        out << "    " << line << "\n";
    out << "  readings digest " << t.digest.hex() << " (readings alone " << t.digest.readingsHex() << ")\n";
    // Without free-hand sheets both digests have taken the same readings and would be equal, so
    // the second is printed only when there are some.
    if (t.freeHandSheets > 0)
        out << "  readings digest of the sheets written along the dots " << t.alongDotsDigest.hex()
            << " (readings alone " << t.alongDotsDigest.readingsHex() << ")\n";
    out.flush();
}

// Scores the sheets in the order given, which the digests follow. bubbleTable may be null, and
// then no table is written; it is not owned here, and the returned tally still points to it.
Tally runCorpus(const std::vector<CorpusSheet>& corpus, const QString& applicationDir, QTextStream* bubbleTable,
                const Sensitivities& sensitivities)
{
    // Loaded once for the whole corpus. These templates serve the margins measured in score and
    // are not handed to readScan.
    const DigitTemplates digitTemplates = loadDigitTemplates(applicationDir, {});
    Tally t;
    t.bubbleTable = bubbleTable;
    t.sensitivities = sensitivities;
    for (const CorpusSheet& s : corpus) {
        // A sheet whose scan cannot be provided is passed over and counted nowhere, so t.sheets
        // can be smaller than the corpus.
        if (!ensureScan(s))
            continue;
        score(s, readScan(s.path, applicationDir, nullptr, sensitivities), digitTemplates, t);
    }
    return t;
}

} // namespace markvell::bench
