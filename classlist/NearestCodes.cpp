#include "classlist/NearestCodes.h"

#include <algorithm>

namespace markvell {

namespace {
// What box loses when it holds wanted instead of the digit read there.
float boxCost(const CodeDigitScores& box, QChar wanted)
{
    const int digit = wanted.digitValue();
    if (!box.digitsScored || digit < 0 || digit > 9)
        return 1.0f;
    return std::max(0.0f, box.best - box.digits[size_t(digit)]);
}
} // namespace

QVector<CodeCandidate> nearestCodes(const QString& readCode, const CodeScores& scores, const ClassList& list, int count,
                                    int maxDiffering)
{
    QVector<CodeCandidate> candidates;
    for (int index = 0; index < list.students.size(); ++index) {
        const QString& code = list.students[index].code;
        // A list code of another length is no misreading of these boxes.
        if (code.size() != readCode.size())
            continue;
        CodeCandidate candidate{index, code, 0, 0.0f};
        for (int box = 0; box < code.size() && candidate.differing <= maxDiffering; ++box) {
            if (code.at(box) == readCode.at(box))
                continue;
            ++candidate.differing;
            candidate.cost += box < int(scores.size()) ? boxCost(scores[size_t(box)], code.at(box)) : 1.0f;
        }
        if (candidate.differing > 0 && candidate.differing <= maxDiffering)
            candidates.append(candidate);
    }
    const auto better = [](const CodeCandidate& a, const CodeCandidate& b) {
        if (a.cost != b.cost)
            return a.cost < b.cost;
        if (a.differing != b.differing)
            return a.differing < b.differing;
        return a.student < b.student;
    };
    const int kept = std::min(count, int(candidates.size()));
    std::partial_sort(candidates.begin(), candidates.begin() + kept, candidates.end(), better);
    candidates.resize(kept);
    return candidates;
}

} // namespace markvell
