/*
 * Compares bubble templates by reading the same straightened sheets with each of them and printing
 * one block of results per template. Each sheet goes through the full reader once, which yields
 * its straightened picture and student code; the version box and answer grid are then searched
 * again with every template under trial. Ordinary sheets feed the accuracy, review and fill
 * figures, while the fault set is tallied apart as hard answers. Templates, tallies and template
 * directories are matched by index, so their order must stay the same.
 */
#include "bench/TemplateTrial.h"

#include "bench/Output.h"
#include "bench/Scoring.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/ReviewNotes.h"
#include "recognition/AnswerReader.h"
#include "recognition/RecognitionTemplates.h"
#include "recognition/SheetReader.h"
#include "recognition/VersionReader.h"
#include "simulation/SheetTruth.h"
#include "vocabulary/FrameGeometry.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>
#include <map>

namespace markvell::bench {

namespace {

// Results of one template over both sets. The hard counts come from the fault set only, and the
// answer, version and fill counts from the ordinary set only.
struct TemplateTally
{
    int answers = 0, wrongAnswers = 0, rightAnswers = 0, rightAnswersNamed = 0;
    int versions = 0, wrongVersions = 0, rightVersionsNamed = 0;
    std::map<QString, FillTally> fills; // answer fills by hand and edge
    std::vector<float> filledVersions;
    // Taken only from sheets whose version was read right; together with the lowest of
    // filledVersions it shows how much room a threshold has between empty and filled.
    float emptyVersionHighest = 0;
    int faults = 0, faultsMarked = 0;
    float faultStrongest = 0;
    int hardAnswers = 0, hardWrong = 0;
};

struct Straightened
{
    SheetReading reading;
    cv::Mat sheet; // before any reader drew on it
};

// Returns a default reading and an empty picture when the scan cannot be provided, which the
// caller has to check for before scoring.
Straightened straighten(const CorpusSheet& s, const QString& readingDir)
{
    Straightened result;
    if (!ensureScan(s))
        return result;
    SheetReadSettings settings;
    settings.applicationDir = readingDir;
    SheetReadHooks hooks;
    // The hook has to clone: a cv::Mat copy shares its pixels, and the reader goes on to draw on
    // them.
    hooks.straightened = [&result](const cv::Mat& sheet) { result.sheet = sheet.clone(); };
    result.reading = readSheetFile(s.path, settings, hooks);
    return result;
}

// One sheet searched with one template, scored into tally.
void scoreWith(const CorpusSheet& s, const Straightened& read, const cv::Mat& binaryTemplate, bool faultSet,
               TemplateTally& tally)
{
    const Sensitivities& sensitivities = defaultSensitivities;
    // A fresh copy for each template, because what one search draws would otherwise be in the
    // picture the next template is matched against.
    cv::Mat sheet = read.sheet.clone();
    // The review notes need a whole graded sheet, so the code and details of the full reading are
    // kept and only the version, its search and the answer rows are replaced with this template's
    // results.
    GradedSheet graded;
    graded.read = true;
    graded.code = read.reading.code;
    graded.details = read.reading.details;
    VersionReading version =
        readVersionBox(sheet, versionBox(FrameGeometry::versionBoxTopLeft, FrameGeometry::versionBoxBottomRight),
                       binaryTemplate, float(sensitivities.version), allVersions);
    graded.version = version.version;
    graded.details.versionSearch = version.search;
    graded.details.rows =
        readAnswerGrid(sheet, 1, FrameGeometry::questionCount, binaryTemplate, float(sensitivities.answer), {});
    const SheetItems notes = reviewNotes(graded, sensitivities);

    if (!faultSet) {
        ++tally.versions;
        if (graded.version != s.truth.version)
            ++tally.wrongVersions;
        else if (notes.contains(SheetItem::version()))
            ++tally.rightVersionsNamed;
        // Only a single-letter truth points to one window: B gives k = 1 and window x = 18 + 50 =
        // 68. If no mark was found there, the score added is the best peak left, so misses pull
        // the lowest value down too.
        if (s.truth.version.size() == 1) {
            const int k = s.truth.version.at(0).unicode() - 'A';
            tally.filledVersions.push_back(markAt(version.search, versionWindowX(k)).second);
            // With a wrongly read version the strongest rejected peak could be the filled bubble
            // itself, so such sheets are left out.
            if (graded.version == s.truth.version)
                tally.emptyVersionHighest = std::max(tally.emptyVersionHighest, version.search.strongestRejected);
        }
    }
    for (const AnswerRow& row : graded.details.rows) {
        const QString truth = s.truth.answers.at(row.question - 1);
        const bool right = row.answer == readerAnswer(truth);
        // Rows of the fault set count only towards the hard answers and skip the review and fill
        // figures below.
        if (faultSet) {
            ++tally.hardAnswers;
            tally.hardWrong += right ? 0 : 1;
            continue;
        }
        ++tally.answers;
        if (!right) {
            ++tally.wrongAnswers;
        } else {
            ++tally.rightAnswers;
            tally.rightAnswersNamed += notes.contains(SheetItem::answer(row.question)) ? 1 : 0;
        }
        // Each letter of the truth is a filled bubble of its own: AC looks at windows 127 and 229,
        // and an empty truth adds nothing. A fill can therefore be found even where the row as a
        // whole was read wrong.
        for (const QChar letter : truth) {
            const int k = letter.unicode() - 'A';
            const auto [found, score] = markAt(row.search, answerWindowX(k));
            tally.fills[fillKind(s.fill, answerBubble(row.question, k))].add(found, score);
        }
    }
    // Faults are keyed by question number counted from 1, so this lookup relies on the rows being
    // in question order with none left out.
    for (const auto& fault : s.faults) {
        const AnswerRow& row = graded.details.rows.at(fault.first - 1);
        ++tally.faults;
        tally.faultsMarked += row.search.marks.isEmpty() ? 0 : 1;
        // A row without an accepted mark still gives its best rejected peak, so the strongest
        // fault shows how close a template came even when no fault was read as a mark.
        const float strongest = row.search.scores.isEmpty() ? row.search.strongestRejected : row.search.scores.first();
        tally.faultStrongest = std::max(tally.faultStrongest, strongest);
    }
}

void printTally(const QString& name, const TemplateTally& t)
{
    QTextStream& out = benchOut();
    const auto percent = [](int part, int whole) {
        // An empty set prints n/a instead of dividing by zero; 1 of 8 prints 12.50%.
        return whole ? QString::number(100.0 * part / whole, 'f', 2) + QLatin1Char('%') : QStringLiteral("n/a");
    };
    out << name << "\n";
    out << "  ordinary: answers right " << percent(t.answers - t.wrongAnswers, t.answers) << " (" << t.wrongAnswers
        << " wrong), right answers named " << percent(t.rightAnswersNamed, t.rightAnswers) << "; versions wrong "
        << t.wrongVersions << " of " << t.versions << ", right versions named " << t.rightVersionsNamed
        << "; filled version lowest " << QString::number(percentile(t.filledVersions, 0), 'f', 3)
        << ", empty version highest " << QString::number(t.emptyVersionHighest, 'f', 3) << "\n";
    // Pools the scores of all fill kinds, so the last line gives the low tail over every filled
    // answer bubble.
    std::vector<float> all;
    for (const auto& entry : t.fills) {
        all.insert(all.end(), entry.second.scores.begin(), entry.second.scores.end());
        out << "    " << entry.first.leftJustified(22) << QString::number(entry.second.count).rightJustified(6)
            << " missed " << QString::number(entry.second.missed).rightJustified(4) << ", lowest "
            << QString::number(percentile(entry.second.scores, 0), 'f', 3) << "\n";
    }
    out << "    lowest filled answer " << QString::number(percentile(all, 0), 'f', 3) << ", 0.1% "
        << QString::number(percentile(all, 0.001), 'f', 3) << "\n";
    out << "  faults: " << t.faultsMarked << " of " << t.faults << " half fills and smudges read as marks, strongest "
        << QString::number(t.faultStrongest, 'f', 3) << "; hard answers right "
        << percent(t.hardAnswers - t.hardWrong, t.hardAnswers) << "\n";
    out.flush();
}

} // namespace

void runTemplateTrial(const std::vector<CorpusSheet>& ordinary, const std::vector<CorpusSheet>& faults,
                      const QString& readingDir, const QStringList& templateDirs)
{
    // All templates are loaded before any sheet is read, so one missing template ends the trial at
    // once with no partial results.
    std::vector<cv::Mat> templates;
    for (const QString& dir : templateDirs) {
        templates.push_back(loadBubbleTemplate(QDir(dir).absolutePath(), {}));
        if (templates.back().empty()) {
            benchOut() << "no bubble template in " << dir << "/images\n";
            return;
        }
    }
    std::vector<TemplateTally> tallies(templates.size());
    for (int set = 0; set < 2; ++set) {
        for (const CorpusSheet& s : set == 0 ? ordinary : faults) {
            const Straightened read = straighten(s, readingDir);
            // A sheet that could not be read is left out for every template alike, which keeps
            // their counts comparable.
            if (!read.reading.read || read.sheet.empty())
                continue;
            for (size_t i = 0; i < templates.size(); ++i)
                scoreWith(s, read, templates[i], set == 1, tallies[i]);
        }
    }
    for (size_t i = 0; i < templates.size(); ++i)
        printTally(QDir(templateDirs[int(i)]).dirName(), tallies[i]);
}

} // namespace markvell::bench
