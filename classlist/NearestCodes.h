#pragma once

// The codes of a class list a misread code most likely stands for. The reader scored
// every digit template in every box; a list code costs what its digits lose against the
// digits read, so the student whose code the boxes nearly say comes first.

#include "classlist/ClassList.h"
#include "recognition/StudentCodeReader.h"

#include <QString>
#include <QVector>

namespace markvell {

struct CodeCandidate
{
    int student = 0; // index in the list
    QString code;
    int differing = 0; // boxes whose digit differs from the one read
    float cost = 0;    // the template scores the differing boxes lose
};

// Up to count list codes nearest to the code read, best first: by cost, then by the
// number of digits that differ. Codes differing in more than maxDiffering boxes are not
// offered. Without scores of every digit (an older reading), each differing box costs 1.
QVector<CodeCandidate> nearestCodes(const QString& readCode, const CodeScores& scores, const ClassList& list,
                                    int count = 5, int maxDiffering = 3);

} // namespace markvell
