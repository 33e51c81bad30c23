/*
 * Works out how a class did, over all sheets and for each version from A to E. Each sheet comes in
 * as its answers together with its grade, which gradedResponses pairs up. For a version,
 * classStatistics collects its sheets, builds the table of points for the reliability, ranks the
 * totals into an upper and a lower group, and then examines question after question. Vectors of
 * totals, group members and per-question scores are all indexed by a sheet's position within its
 * version, so that order must not change in between. Figures that cannot be computed are NaN.
 */
#include "statistics/ClassStatistics.h"

#include <QCoreApplication>

#include "statistics/StatisticsThresholds.h"

#include "grading/AnswerKey.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace markvell {

namespace {

// Every ordering comparison with NaN is false, so code that must recognise this value has to use
// std::isnan or std::isfinite.
constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

double meanOf(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Divided by the number of values, as the reliability formulas take it.
double varianceOf(const std::vector<double>& values)
{
    const double mean = meanOf(values);
    double sum = 0;
    for (const double value : values)
        sum += (value - mean) * (value - mean);
    return values.empty() ? 0.0 : sum / double(values.size());
}

bool allFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

// Pearson correlation of two lists of equal length. It is undefined for fewer than two values or
// when either list has no spread, for example when every sheet got the question right.
double correlation(const std::vector<double>& x, const std::vector<double>& y)
{
    const double vx = varianceOf(x), vy = varianceOf(y);
    // Written so that a NaN variance (of infinite points) is undefined too.
    if (x.size() < 2 || !(vx > 0) || !(vy > 0) || !std::isfinite(vx) || !std::isfinite(vy))
        return undefined;
    const double mx = meanOf(x), my = meanOf(y);
    double covariance = 0;
    for (size_t i = 0; i < x.size(); ++i)
        covariance += (x[i] - mx) * (y[i] - my);
    // The covariance is divided by the number of values, as varianceOf does, so the counts cancel
    // and the result lies between -1 and 1, apart from rounding.
    return covariance / double(x.size()) / std::sqrt(vx * vy);
}

// Takes a copy because it sorts, and the callers' totals must stay in sheet order. With an even
// count the two middle values are averaged: 1, 2, 3, 10 gives 2.5.
double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The sheets' points, one row a sheet, one column a question.
using PointTable = std::vector<std::vector<double>>;

// Fills the summary in stages and returns early once a later figure has no basis, leaving the
// remaining fields at their defaults. An empty items table means that no reliability is wanted.
SummaryStatistics summaryOf(const std::vector<double>& totals, double possible, const PointTable& items)
{
    SummaryStatistics summary;
    summary.sheets = int(totals.size());
    summary.possible = possible;
    if (totals.empty())
        return summary;
    summary.totals = QVector<double>(totals.begin(), totals.end());
    if (!allFinite(totals)) {
        // Totals beyond any number (a key of absurd points) have no mean or spread; the
        // figures say "n/a" rather than something made up.
        summary.mean = summary.median = summary.standardDeviation = undefined;
        summary.lowest = summary.highest = undefined;
        return summary;
    }
    summary.mean = meanOf(totals);
    summary.median = medianOf(totals);
    summary.standardDeviation = std::sqrt(varianceOf(totals));
    summary.lowest = *std::min_element(totals.begin(), totals.end());
    summary.highest = *std::max_element(totals.begin(), totals.end());

    // The first row sets the number of columns, so all rows must be equally long; classStatistics
    // builds them that way.
    const size_t k = items.empty() ? 0 : items.front().size();
    const double totalVariance = varianceOf(totals);
    // The formula divides by k - 1 and by the variance of the totals, so it needs two questions
    // and totals that differ.
    if (items.empty() || totals.size() < 2 || k < 2 || !(totalVariance > 0) || !std::isfinite(totalVariance))
        return summary;
    double itemVariances = 0;
    bool rightOrWrong = true;
    for (size_t column = 0; column < k; ++column) {
        std::vector<double> points;
        for (const std::vector<double>& row : items) {
            points.push_back(row[column]);
            rightOrWrong = rightOrWrong && (row[column] == 0.0 || row[column] == 1.0);
        }
        itemVariances += varianceOf(points); // p (1 - p) for an item scored 0 or 1
    }
    if (!std::isfinite(itemVariances))
        return summary;
    // With points of only 0 and 1 the same formula is the Kuder-Richardson 20, so the flag tells
    // which name fits.
    summary.cronbachAlpha = !rightOrWrong;
    // Questions that rise and fall together push the result up. Two questions on four sheets,
    // scored 1 1, 1 1, 0 0, 0 0, have item variances summing to 0.5 and a total variance of 1,
    // giving 2 * (1 - 0.5) = 1. Scored 1 1, 1 0, 0 1, 0 0, the total variance is only 0.5 and the
    // result is 0.
    summary.reliability = double(k) / double(k - 1) * (1.0 - itemVariances / totalVariance);
    return summary;
}

std::vector<double> totalsOf(const QVector<const GradedResponses*>& sheets)
{
    std::vector<double> totals;
    for (const GradedResponses* sheet : sheets)
        totals.push_back(sheet->grade.total);
    return totals;
}

// Takes the largest value, since sheets of different versions may differ in what they can reach.
double possibleOf(const QVector<const GradedResponses*>& sheets)
{
    double possible = 0;
    for (const GradedResponses* sheet : sheets)
        possible = std::max(possible, double(sheet->grade.possible));
    return possible;
}

// Judges one question over the sheets of one version. index counts from 0 and first is the number
// of the first question. upper and lower hold positions in sheets and must not be empty, because
// share divides by their size.
ItemStatistics itemOf(const QVector<const GradedResponses*>& sheets, const std::vector<int>& upper,
                      const std::vector<int>& lower, int index, int first)
{
    ItemStatistics item;
    item.question = first + index;
    item.sheets = sheets.size();
    std::vector<double> right, rest;
    for (const GradedResponses* sheet : sheets) {
        // A sheet with fewer graded questions counts with a default grade instead of being
        // skipped, so right and rest keep one entry for each sheet.
        const QuestionGrade grade =
            index < sheet->grade.questions.size() ? sheet->grade.questions[index] : QuestionGrade();
        // The key comes from the first sheet that has one for this question.
        if (item.keyAnswer.isEmpty()) {
            item.keyAnswer = grade.keyAnswer;
            item.dropped = grade.dropped;
        }
        right.push_back(grade.kind == QuestionClass::Correct ? 1.0 : 0.0);
        // The question's own points are taken out, as it would otherwise correlate partly with
        // itself.
        rest.push_back(sheet->grade.total - grade.points);
        // A missing or unknown answer gives -1 and enters no count, so the counts can add up to
        // less than the number of sheets.
        const int option = optionIndex(index < sheet->answers.size() ? sheet->answers[index] : QString());
        if (option >= 0)
            ++item.optionCounts[size_t(option)];
    }
    item.difficulty = meanOf(right);
    item.pointBiserial = correlation(right, rest);
    if (sheets.size() >= 2) {
        const auto share = [&](const std::vector<int>& group) {
            double sum = 0;
            for (const int s : group)
                sum += right[size_t(s)];
            return sum / double(group.size());
        };
        // Lies between -1 and 1: with three of four right in the upper group and one of four in
        // the lower, it is 0.75 - 0.25 = 0.5.
        item.upperLower = share(upper) - share(lower);
        for (const int s : upper) {
            const int option = optionIndex(index < sheets[s]->answers.size() ? sheets[s]->answers[index] : QString());
            if (option >= 0)
                ++item.upperCounts[size_t(option)];
        }
    } else {
        // A single sheet would be upper and lower group at once, and the difference would say
        // nothing.
        item.upperLower = undefined;
    }

    using namespace StatisticsThresholds;
    if (item.dropped)
        item.flags.append(QCoreApplication::translate("markvell", "dropped"));
    if (item.difficulty < veryHard)
        item.flags.append(QCoreApplication::translate("markvell", "very hard"));
    if (item.difficulty > veryEasy)
        item.flags.append(QCoreApplication::translate("markvell", "very easy"));
    if (!std::isnan(item.pointBiserial) && item.pointBiserial < weakDiscrimination)
        item.flags.append(item.pointBiserial < 0 ? QCoreApplication::translate("markvell", "negative discrimination")
                                                 : QCoreApplication::translate("markvell", "weak discrimination"));
    const QVector<int> keys = keyOptionIndexes(item.keyAnswer);
    int keyInUpper = 0; // the upper group's choice of the key's best-liked option
    bool keyHasLetter = false;
    for (const int key : keys) {
        // With several accepted answers the most chosen one counts: if the upper group chose B
        // twice and C five times and both are accepted, another letter needs at least six to be
        // flagged.
        keyInUpper = std::max(keyInUpper, item.upperCounts[size_t(key)]);
        // Indexes 0 to 4 are the letters A to E; the codes Z and W come after them.
        keyHasLetter = keyHasLetter || key <= 4;
    }
    for (int option = 0; option < 5 && sheets.size() >= 2; ++option)
        if (!keys.contains(option) && item.upperCounts[size_t(option)] > keyInUpper) {
            item.flags.append(QCoreApplication::translate("markvell", "option %1 beats the key in the upper group")
                                  .arg(QChar('A' + option)));
            // One such flag is enough; it names the first letter that beats the key, not
            // necessarily the most chosen.
            break;
        }
    // Index 5 is Z, the code for no mark.
    if (item.optionCounts[5] == item.sheets)
        item.flags.append(QCoreApplication::translate("markvell", "no one answered"));
    if (!keyHasLetter)
        item.flags.append(QCoreApplication::translate("markvell", "no right answer in the key"));
    return item;
}

} // namespace

GradedResponses gradedResponses(const QString& version, const QVector<CorrectAnswer>& answers, const VersionKeys& keys,
                                int first, int last)
{
    GradedResponses responses;
    responses.version = version;
    for (const CorrectAnswer& answer : answers)
        responses.answers.append(answer.answer);
    responses.grade = gradeSheet(answers, version, keys, first, last);
    return responses;
}

// The position in this string is the index into the option counts. itemOf relies on the order,
// with the letters at 0 to 4 and Z at 5, so new codes belong at the end. Longer or empty answers
// and unknown characters give -1.
int optionIndex(const QString& answer)
{
    static const QString options = QStringLiteral("ABCDEZW");
    return answer.size() == 1 ? int(options.indexOf(answer.at(0))) : -1;
}

// Alternatives that are not a single known code are left out, so the result may be empty.
QVector<int> keyOptionIndexes(const QString& keyAnswer)
{
    QVector<int> indexes;
    for (const QString& accepted : keyAlternatives(keyAnswer))
        if (optionIndex(accepted) >= 0)
            indexes.append(optionIndex(accepted));
    return indexes;
}

ClassStatistics classStatistics(const QVector<GradedResponses>& sheets, int first)
{
    ClassStatistics statistics;
    // Pointers into the caller's vector, used only during this call; the result does not keep
    // them.
    QVector<const GradedResponses*> all;
    for (const GradedResponses& sheet : sheets)
        all.append(&sheet);
    // Across versions the questions differ: the summary of all sheets has no reliability.
    statistics.all = summaryOf(totalsOf(all), possibleOf(all), {});

    for (const char* letter : {"A", "B", "C", "D", "E"}) {
        const QString version = QLatin1String(letter);
        QVector<const GradedResponses*> graded;
        // A sheet with no version, or with several letters, matches none and counts only in the
        // summary of all sheets.
        for (const GradedResponses& sheet : sheets)
            if (sheet.version == version)
                graded.append(&sheet);
        if (graded.isEmpty())
            continue;
        VersionStatistics result;
        result.version = version;
        const int questions = graded.front()->grade.questions.size();
        // A dropped question is worth nothing to anyone: no item of the reliability.
        PointTable points;
        // The first sheet decides which questions are dropped, and questions missing on a sheet
        // score 0, so that all rows have the same columns.
        for (const GradedResponses* sheet : graded) {
            std::vector<double> row;
            for (int i = 0; i < questions; ++i)
                if (!graded.front()->grade.questions[i].dropped)
                    row.push_back(i < sheet->grade.questions.size() ? sheet->grade.questions[i].points : 0.0);
            points.push_back(row);
        }
        const std::vector<double> totals = totalsOf(graded);
        result.summary = summaryOf(totals, possibleOf(graded), points);

        // The upper and lower groups: the highest and the lowest totals, ties in sheet order.
        std::vector<int> order(size_t(graded.size()));
        std::iota(order.begin(), order.end(), 0);
        // A total that is no number ranks lowest, so that the order stays an order.
        const auto ranked = [&](int sheet) {
            const double total = totals[size_t(sheet)];
            return std::isnan(total) ? -std::numeric_limits<double>::infinity() : total;
        };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return ranked(a) > ranked(b); });
        // At least one sheet, so that itemOf never gets an empty group, however small the class.
        const size_t group =
            std::max<size_t>(1, size_t(std::lround(StatisticsThresholds::groupShare * double(graded.size()))));
        // The order runs from highest to lowest, so the upper group is cut from its front and the
        // lower from its end.
        const std::vector<int> upper(order.begin(), order.begin() + std::ptrdiff_t(std::min(group, order.size())));
        const std::vector<int> lower(order.end() - std::ptrdiff_t(std::min(group, order.size())), order.end());
        for (int i = 0; i < questions; ++i)
            result.items.append(itemOf(graded, upper, lower, i, first));
        statistics.versions.append(result);
    }
    return statistics;
}

} // namespace markvell
