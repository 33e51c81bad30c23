#include "classlist/NearestCodes.h"

#include "recognition/DigitClassifier.h"
#include "vocabulary/SheetLayout.h"

#include <algorithm>
#include <cmath>

namespace markvell {

namespace {

// A segment's ink on the reader's own scale: 0 below the band of no stroke, 1 from the
// band of a stroke, a share in between. Clean strokes then count whole, so that two
// codes a stroke off each are exactly as likely.
float strokeInk(float share)
{
    const CodeStrokeParameters& bands = codeStrokeParameters;
    return std::clamp((share - bands.strokeEmptyBelow) / (bands.strokeInkedFrom - bands.strokeEmptyBelow), 0.0f, 1.0f);
}

// How far the ink of a box is from digit: the strokes it lacks and those it has in
// excess. No digit (-1) has no stroke.
float strokesAgainst(const DigitStrokes& strokes, int digit)
{
    const unsigned mask = digit >= 0 ? SheetLayout::digitSegmentMasks[size_t(digit)] : 0u;
    float against = 0;
    for (size_t s = 0; s < strokes.size(); ++s)
        against += std::abs(strokeInk(strokes[s]) - ((mask & (1u << s)) ? 1.0f : 0.0f));
    return against;
}

struct BoxCost
{
    float unlikelihood = 0;
    float strokes = 0;
    float score = 0;
};

float logLikelihood(const CodeDigitScores& box, int digit)
{
    return std::log(std::max(box.likelihood[size_t(digit)], likelihoodFloor));
}

// What a box says against the list's digit wanted beside the digit read there. An empty
// box says nothing of the digit meant.
BoxCost boxCost(const CodeDigitScores& box, const DigitStrokes* strokes, QChar read, QChar wanted)
{
    const int digit = wanted.digitValue();
    if (digit < 0 || digit > 9) // no digit is a list's code
        return {box.classified ? -std::log(likelihoodFloor) : 0.0f, float(strokes ? DigitStrokes().size() : 0), 1.0f};
    if (box.empty)
        return {};
    BoxCost cost;
    if (box.classified) {
        // The read digit is the classifier's likeliest, unless the reading was corrected.
        const int readDigit = read.digitValue();
        const float readLog = readDigit >= 0 && readDigit <= 9
            ? logLikelihood(box, readDigit)
            : logLikelihood(box, likeliestDigits(box.likelihood).first);
        cost.unlikelihood = readLog - logLikelihood(box, digit);
    }
    if (strokes)
        cost.strokes = strokesAgainst(*strokes, digit) - strokesAgainst(*strokes, read.digitValue());
    cost.score = box.digitsScored ? std::max(0.0f, box.best - box.digits[size_t(digit)]) : 1.0f;
    return cost;
}

} // namespace

QVector<CodeCandidate> nearestCodes(const QString& readCode, const CodeScores& scores, const CodeStrokes& strokes,
                                    const ClassList& list, int count, int maxDiffering)
{
    QVector<CodeCandidate> candidates;
    for (int index = 0; index < list.students.size(); ++index) {
        const QString& code = list.students[index].code;
        // A list code of another length is no misreading of these boxes.
        if (code.size() != readCode.size())
            continue;
        CodeCandidate candidate{index, code, 0, 0.0f, 0.0f, 0.0f, false};
        for (int box = 0; box < code.size() && candidate.differing <= maxDiffering; ++box) {
            if (code.at(box) == readCode.at(box))
                continue;
            ++candidate.differing;
            if (box >= int(scores.size())) {
                candidate.cost += 1.0f;
                continue;
            }
            const BoxCost cost = boxCost(scores[size_t(box)], strokes.measured ? &strokes.boxes[size_t(box)] : nullptr,
                                         readCode.at(box), code.at(box));
            candidate.unlikelihood += cost.unlikelihood;
            candidate.strokes += cost.strokes;
            candidate.cost += cost.score;
        }
        if (candidate.differing > 0 && candidate.differing <= maxDiffering)
            candidates.append(candidate);
    }
    const auto better = [](const CodeCandidate& a, const CodeCandidate& b) {
        if (a.strokes != b.strokes)
            return a.strokes < b.strokes;
        if (a.cost != b.cost)
            return a.cost < b.cost;
        if (a.differing != b.differing)
            return a.differing < b.differing;
        return a.student < b.student;
    };
    // The classifier first; codes it makes as likely as the first of their group are
    // ranked among themselves as without it. A group is measured from its first, so that
    // small steps do not chain codes far apart into one.
    std::sort(candidates.begin(), candidates.end(), [&better](const CodeCandidate& a, const CodeCandidate& b) {
        return a.unlikelihood != b.unlikelihood ? a.unlikelihood < b.unlikelihood : better(a, b);
    });
    QVector<int> groupStarts;
    for (int first = 0; first < candidates.size();) {
        int end = first + 1;
        while (end < candidates.size() &&
               candidates[end].unlikelihood - candidates[first].unlikelihood < equallyLikelyOdds)
            ++end;
        std::sort(candidates.begin() + first, candidates.begin() + end, better);
        groupStarts.append(first);
        first = end;
    }
    const int kept = std::min(count, int(candidates.size()));
    candidates.resize(kept);
    // Within a group, a tie is measured from the first of its own, as the groups are.
    for (int k = 1, first = 0; k < candidates.size(); ++k) {
        const CodeCandidate& lead = candidates[first];
        CodeCandidate& candidate = candidates[k];
        candidate.tiedWithPrevious = !groupStarts.contains(k) &&
            (strokes.measured ? candidate.strokes - lead.strokes < equallyLikelyStrokes
                              : candidate.cost - lead.cost < equallyLikelyScore);
        if (!candidate.tiedWithPrevious)
            first = k;
    }
    return candidates;
}

} // namespace markvell
