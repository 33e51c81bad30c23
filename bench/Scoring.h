#pragma once

#include "pipeline/GradedSheet.h"
#include "recognition/StraightenedCheck.h"

// Reading the corpus and scoring it against its truth: what was read, the digest that
// shows whether a change still reads and draws the same, the tallies of right and
// wrong with the margins they were won by, and the printed report.

#include "bench/Corpus.h"
#include "recognition/ReadStages.h"
#include "recognition/ReaderParameters.h"
#include "recognition/SheetReader.h"
#include "recognition/StudentCodeReader.h"
#include "vocabulary/CorrectAnswer.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <opencv2/core.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace markvell::bench {

struct Reading
{
    bool ok = false;
    QString version;
    QString code;
    QVector<CorrectAnswer> answers;
    SheetReadDetails details;
    cv::Mat sheet;
    StraightenedCheck check; // of the sheet as straightened, before any reader drew on it
    PhotoLocation location;  // what the photo's path found, when the scan's path did not place it
    QVector<ReadWarning> warnings;
};

// The reading as the review sees a graded sheet of path.
GradedSheet gradedSheetOf(const QString& path, const Reading& r);

// photoPath false reads a photo by the scan's path alone.
Reading readScan(const QString& path, const QString& applicationDir, StageClock* clock = nullptr,
                 const Sensitivities& sensitivities = defaultSensitivities, bool photoPath = true);

// 64-bit FNV-1a over readings and annotated pixels: equal digests before and after a
// change to the reader mean it still reads and draws exactly the same. The readings
// alone (versions, codes, answers, warnings and what the review names) have a digest of
// their own, which a change of resampling or drawing leaves as it was when the readings
// are the same.
struct Digest
{
    static constexpr quint64 seed = 1469598103934665603ull;
    quint64 value = seed;
    quint64 readingsValue = seed;
    static void mix(quint64& into, const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uchar*>(data);
        for (size_t i = 0; i < size; ++i) {
            into ^= bytes[i];
            into *= 1099511628211ull;
        }
    }
    void add(const void* data, size_t size) { mix(value, data, size); }
    void add(const QString& text) { add(text.constData(), size_t(text.size()) * sizeof(QChar)); }
    void add(const cv::Mat& image)
    {
        for (int y = 0; y < image.rows; ++y)
            add(image.ptr(y), image.cols * image.elemSize());
    }
    void addReading(const QString& text) { mix(readingsValue, text.constData(), size_t(text.size()) * sizeof(QChar)); }
    void add(const Reading& r);
    QString hex() const { return QStringLiteral("%1").arg(value, 16, 16, QChar('0')); }
    QString readingsHex() const { return QStringLiteral("%1").arg(readingsValue, 16, 16, QChar('0')); }
};

using Confusion = std::map<std::pair<QString, QString>, int>;

// The filled bubbles of one kind (instrument and edge): how many, how many were read as
// empty, and the score of each (a missed one's is the best peak left in its row or box).
struct FillTally
{
    int count = 0, missed = 0;
    std::vector<float> scores;
    void add(bool found, float score)
    {
        ++count;
        missed += found ? 0 : 1;
        scores.push_back(score);
    }
};

// Score distributions that show how close the reading came to going wrong.
struct Margins
{
    std::vector<float> versionMarkScores; // the accepted mark of correctly read versions
    float versionNearMiss = 0;            // best peak left in the box of a version read right: an empty ring
    std::vector<float> answerMarkScores;  // marks on truly single-marked questions
    float answerNearMiss = 0;             // best rejected peak of the rows read right: empty rings
    float codeWorstMargin = 1;            // true digit's score minus the best other digit's
    QString codeWorstWhere;
    // The code's stroke opinion (the share of each segment inked), by what the student wrote.
    std::vector<float> strokesWritten, strokesUnwritten;
    int digitsStrokesDisagree = 0; // true digits whose strokes were read as another's
};

float percentile(std::vector<float> v, double p);

// Where the detector's window of option k starts in the version box and in an answer row.
constexpr int versionWindowX(int k)
{
    return 18 + 50 * k;
}
constexpr int answerWindowX(int k)
{
    return 127 + 51 * k;
}

// The score of the mark found at window x (within 14 px), and whether there was one;
// otherwise the best peak left over.
std::pair<bool, float> markAt(const BubbleSearch& search, int windowX);

// The hand and edge of a marked bubble's fill ("pen brimming"), as the tables list them.
QString fillKind(const FillOptions& fill, int bubble);

// The digit templates' scores on one code window, the way the code reader gets them.
std::array<float, 10> digitScores(const cv::Mat& sheet, int window, const DigitTemplates& templates);

struct Tally
{
    int sheets = 0, unread = 0;
    int versionRight = 0;
    int codeRight = 0, digitsRight = 0, digits = 0;
    int answersRight = 0, answers = 0, answerSheets = 0;
    Confusion versionConfusion, digitConfusion, answerConfusion;
    QStringList failures;
    int failuresTotal = 0;
    Margins margins;
    Digest digest;
    // The sheets whose code is written along the dots, on their own: a set that grew by
    // free-hand students still shows the digest it had before.
    Digest alongDotsDigest;
    int freeHandSheets = 0, freeHandCodesRight = 0, freeHandDigits = 0, freeHandDigitsRight = 0;
    // Faults: questions seen (version read) and read as a mark, by kind.
    std::map<FaultKind, std::pair<int, int>> faults;
    float faultWorst = 0; // best score a fault reached
    std::map<QString, FillTally> answerFills, versionFills;
    // When set, one line per bubble: what it holds, its darkness and what was read.
    QTextStream* bubbleTable = nullptr;
    Sensitivities sensitivities = defaultSensitivities; // read and reviewed at these
    // The review column at the default sensitivities: the errors it names, and the
    // correct readings it names too (what a teacher checks for nothing).
    int wrongAnswers = 0, wrongAnswersNamed = 0;
    int rightAnswers = 0, rightAnswersNamed = 0;
    int wrongVersions = 0, wrongVersionsNamed = 0;
    int wrongCodes = 0, wrongCodesNamed = 0;
    int rightVersions = 0, rightVersionsNamed = 0;
    QStringList rightVersionsNamedOn; // the first 20 sheets whose version, read right, was named
    int rightCodes = 0, rightCodesNamed = 0;
    // Straightened sheets that pass the check of marker and border, and those that fail.
    int checkPassed = 0, checkFailed = 0;
    double checkLowestMarker = 1, checkLowestBorder = 1;
    QStringList checkFailedOn; // the first 10
    QStringList unnamedErrors; // the first 20
    int unnamedErrorsTotal = 0;
    // Every read sheet as the review sees it, with the code its student wrote: matched
    // against a class list of the corpus's codes once all are read.
    QVector<GradedSheet> reviewed;
    QStringList writtenCodes;

    // Counts every failure but keeps the text of only the first 20.
    void fail(const CorpusSheet& s, const QString& what);
    // Counts every error the review missed but keeps the text of only the first 20.
    void unnamed(const CorpusSheet& s, const QString& what);
};

void score(const CorpusSheet& s, const Reading& r, const DigitTemplates& digitTemplates, Tally& t);

// Prints the tally under the title; with targets, each rate is checked against its goal.
void report(const char* title, const Tally& t, bool targets);

// Makes any scan not yet on disk, reads every sheet and scores it.
Tally runCorpus(const std::vector<CorpusSheet>& corpus, const QString& applicationDir,
                QTextStream* bubbleTable = nullptr, const Sensitivities& sensitivities = defaultSensitivities);

} // namespace markvell::bench
