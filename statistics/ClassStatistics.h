#pragma once

// The statistics of a graded batch: for all sheets and for each version, the summary of
// the totals and the test's reliability; for each version, every question's difficulty,
// discrimination and option counts, and the flags a teacher acts on. Pure functions of
// the graded sheets; variances divide by the number of sheets.

#include "grading/SheetGrading.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <limits>

namespace markvell {

// One graded sheet as the statistics see it.
struct GradedResponses
{
    QString version;          // "A".."E", or "Z" for none (counted in no version's items)
    QVector<QString> answers; // question first + i: "A".."E", "Z", "W"
    SheetGrade grade;         // the points of each question, the total and the possible
};

// A sheet's answers (questions first..last) graded against the keys of its version.
GradedResponses gradedResponses(const QString& version, const QVector<CorrectAnswer>& answers, const VersionKeys& keys,
                                int first, int last);

// Options counted: A..E, then Z (none) and W (several).
constexpr int countedOptions = 7;
int optionIndex(const QString& answer); // -1 for anything else
// The options a key cell accepts, as indexes; more than one for alternatives ("A|C").
QVector<int> keyOptionIndexes(const QString& keyAnswer);

struct ItemStatistics
{
    int question = 0;
    QString keyAnswer;
    int sheets = 0;
    double difficulty = 0;    // share answering right
    double pointBiserial = 0; // the item against the rest of the test; NaN when undefined
    double upperLower = 0;    // share right in the upper group less in the lower
    std::array<int, countedOptions> optionCounts{};
    std::array<int, countedOptions> upperCounts{}; // the same in the upper group
    bool dropped = false;                          // the key drops it: left out of the reliability
    QStringList flags;                             // "dropped", "very hard", "very easy", "weak discrimination", ...
};

struct SummaryStatistics
{
    int sheets = 0;
    double possible = 0; // the most points a sheet could have (the largest over the sheets)
    // NaN when a total is no finite number.
    double mean = 0, median = 0, standardDeviation = 0, lowest = 0, highest = 0;
    // NaN when not defined (no sheets, fewer than two sheets or items, no spread).
    double reliability = std::numeric_limits<double>::quiet_NaN();
    bool cronbachAlpha = false; // false: KR-20 (every item scores 0 or 1)
    QVector<double> totals;     // every sheet's, in sheet order: what the histogram shows
};

struct VersionStatistics
{
    QString version;
    SummaryStatistics summary;
    QVector<ItemStatistics> items;
};

struct ClassStatistics
{
    SummaryStatistics all;               // every graded sheet, whatever its version (no reliability across keys)
    QVector<VersionStatistics> versions; // the versions sheets were graded on, A..E in order
};

// first is the number of the first question of the graded range.
ClassStatistics classStatistics(const QVector<GradedResponses>& sheets, int first);

} // namespace markvell
