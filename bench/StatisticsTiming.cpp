/*
 * Builds a class of simulated, graded sheets once, then times how long its statistics and their
 * table take to compute. One random truth serves as the key and each student's answers are drawn
 * around it. Simulation and grading finish before the first timer starts, so they stay out of the
 * figures. The last pass supplies the mean and reliability printed below the times.
 */
#include "bench/StatisticsTiming.h"

#include "bench/Output.h"
#include "grading/SheetGrading.h"
#include "simulation/RandomTruth.h"
#include "simulation/SheetTruth.h"
#include "statistics/ClassStatistics.h"
#include "statistics/StatisticsTable.h"
#include "vocabulary/SheetLayout.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace markvell::bench {

void runStatisticsTiming(int sheets, quint32 seed)
{
    QTextStream& out = benchOut();
    // One key for every version, so that each version's items are measured on its share.
    const SheetTruth keyTruth = randomTruth(seed, 0.0, 0.0);
    VersionKeys keys;
    for (QVector<CorrectAnswer>& key : keys)
        for (int q = 1; q <= SheetLayout::questionCount; ++q)
            key.append({q, keyTruth.answers.at(q - 1), 1.0f, 0.0f});
    QVector<GradedResponses> graded;
    // Each sheet draws from its own seed, starting one past the key's, so no two sheets share one.
    for (int i = 0; i < sheets; ++i) {
        // A student who knows most answers: the key's letter on about 70 % of questions.
        const SheetTruth truth = studentTruth(seed + 1 + quint32(i), keyTruth.version, keyTruth.answers, 0.7);
        QVector<CorrectAnswer> records;
        for (int q = 1; q <= SheetLayout::questionCount; ++q)
            records.append({q, readerAnswer(truth.answers.at(q - 1)), 0, 0});
        // Versions go round in turn: sheets 0 to 4 become A to E and sheet 5 is A again.
        graded.append(gradedResponses(QString(QChar('A' + i % 5)), records, keys, 1, SheetLayout::questionCount));
    }
    std::vector<double> milliseconds;
    ClassStatistics statistics;
    for (int pass = 0; pass < 5; ++pass) {
        QElapsedTimer timer;
        timer.start();
        statistics = classStatistics(graded, 1);
        statisticsCsv(statistics);
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Once sorted, the five times have their median at index 2, so a different number of passes
    // needs a different index there.
    std::sort(milliseconds.begin(), milliseconds.end());
    out << "class statistics: " << sheets << " sheets of " << SheetLayout::questionCount
        << " questions in 5 versions, statistics and their table\n"
        << "  median " << QString::number(milliseconds[2], 'f', 2) << " ms, fastest "
        << QString::number(milliseconds.front(), 'f', 2) << " ms, slowest "
        << QString::number(milliseconds.back(), 'f', 2) << " ms of 5 passes\n"
        << "  mean of all sheets " << QString::number(statistics.all.mean, 'f', 2) << " of "
        << QString::number(statistics.all.possible, 'f', 0) << "; KR-20 of version A "
        << QString::number(statistics.versions.value(0).summary.reliability, 'f', 3) << "\n";
    out.flush();
}

} // namespace markvell::bench
