#pragma once

// The code review with a class list: the corpus's codes, and a tenth more of students
// who handed in nothing, matched against what was read.

#include "bench/Scoring.h"

namespace markvell::bench {

// The sheets read, matched against the class list of the tally's written codes.
struct ClassListOutcome
{
    bool listRefused = false;
    QString problem;
    int students = 0, absent = 0;
    int right = 0, rightNamed = 0; // codes read right, and those the review names
    int wrong = 0, wrongNamed = 0; // misread codes, and those the review names
    int firstOfferRight = 0;       // misread codes named with the right student offered first
    int wrongSilent = 0;           // misread and not named
    QStringList silent;            // the first 10 of them
};

ClassListOutcome classListReview(const Tally& t);

// Prints how many misread codes the review names or offers the right student for first,
// and how many codes read right it names; with targets, each against its goal.
void reportClassListReview(const Tally& t, bool targets);

} // namespace markvell::bench
