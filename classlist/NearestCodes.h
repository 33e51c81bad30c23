#pragma once

// The codes of a class list a misread code most likely stands for, best first. What the
// reader measured in each box says how likely each digit is there: the handwriting
// classifier's likelihoods first where it read the box, since it weighs the whole shape
// of a digit written free-hand; then the strokes between the guide dots, since the digit
// templates lie close by design (an 8 always scores nearly as well on the templates of
// 0, 6 and 9, a 1 less so on a 7's); then the template scores. Codes the reading makes
// equally likely are said to be so.

#include "classlist/ClassList.h"
#include "recognition/CodeStrokes.h"
#include "recognition/StudentCodeReader.h"

#include <QString>
#include <QVector>

namespace markvell {

struct CodeCandidate
{
    int student = 0; // index in the list
    QString code;
    int differing = 0; // boxes whose digit differs from the one read
    // What the classifier says against the list's digits beyond the digits read: over the
    // differing boxes it read, -log of the list digit's likelihood plus log of the read
    // digit's, each at least likelihoodFloor. 0 where it read none of them.
    float unlikelihood = 0;
    // The strokes the differing boxes' ink says against the list's digits, beyond what it
    // says against the digits read: a whole stroke that digit lacks or has in excess
    // counts 1, one between the reader's bands a share. Less than 0 where the strokes fit
    // the list's digit better than the templates' choice. 0 without measured strokes.
    float strokes = 0;
    float cost = 0; // the template scores the differing boxes lose
    // As likely as the candidate before it: the unlikelihood within equallyLikelyOdds of
    // that of the first of its group, and there the strokes within equallyLikelyStrokes
    // of those of the first of theirs, or (without measured strokes) the template scores
    // within equallyLikelyScore.
    bool tiedWithPrevious = false;
};

// Below this likelihood the classifier only rules a digit out: its calibration sees too
// few digits misread that way to rank them (of a clean 4 with a slip of the pen, or an 8,
// it makes 1 and 0 anything from 1e-4 to 1e-3, while their strokes tell them apart), so
// that such digits are as unlikely to it and the strokes and templates decide.
constexpr float likelihoodFloor = 0.01f;
// Candidates whose unlikelihoods differ by less than log 1.5 (a likelihood ratio under
// 1.5) are as likely to the classifier: its likelihoods come from one slope fitted over
// every digit, and are not truer than that for the one box at hand; the strokes and
// templates, measured on that box, then say more.
constexpr float equallyLikelyOdds = 0.405f;

// Candidates whose strokes differ by less than one sample of a segment's ink (a segment
// is sampled 16 to 20 times, one sample between the bands some 0.12 of a stroke) are
// equally likely; without strokes, those whose template scores differ by less than the
// review shows of a score.
constexpr float equallyLikelyStrokes = 0.15f;
constexpr float equallyLikelyScore = 0.005f;

// Up to count list codes nearest to the code read, best first: by unlikelihood (where
// the classifier read differing boxes; candidates within equallyLikelyOdds of the first
// of their group count as equal there), then by strokes (when they were measured), then
// by template cost, then by the number of digits that differ. A box the classifier did
// not read (an older reading) costs only its strokes and template scores.
// Codes differing in more than maxDiffering boxes are not offered. An empty box says
// nothing of the digit meant: every digit costs the same there. Without scores of every
// digit (an older reading), each differing box costs 1.
QVector<CodeCandidate> nearestCodes(const QString& readCode, const CodeScores& scores, const CodeStrokes& strokes,
                                    const ClassList& list, int count = 5, int maxDiffering = 3);

} // namespace markvell
