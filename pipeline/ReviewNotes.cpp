#include "pipeline/ReviewNotes.h"

#include <cmath>

namespace markvell {

namespace {
bool close(float score, float sensitivity)
{
    return score > 0 && std::fabs(score - sensitivity) <= reviewMargin;
}

// The strongest peak, and the next one whether it counted or not.
bool searchIsClose(const BubbleSearch& search, float sensitivity)
{
    const float strongest = search.scores.isEmpty() ? search.strongestRejected : search.scores.first();
    const float second =
        search.scores.size() >= 2 ? search.scores.at(1) : (search.scores.isEmpty() ? 0.0f : search.strongestRejected);
    return close(strongest, sensitivity) || close(second, sensitivity);
}
} // namespace

QStringList reviewNotes(const GradedSheet& sheet, const Sensitivities& sensitivities)
{
    const float version = static_cast<float>(sensitivities.version);
    const float answer = static_cast<float>(sensitivities.answer);
    const float code = static_cast<float>(sensitivities.code);
    QStringList notes;
    if (!sheet.read)
        return notes;
    // A sheet that is no grade says so first.
    notes += sheet.ungradedReasons();
    if (searchIsClose(sheet.details.versionSearch, version))
        notes.append(QStringLiteral("version"));
    for (int digit = 0; digit < int(sheet.details.codeScores.size()); ++digit) {
        const CodeDigitScores& scores = sheet.details.codeScores[digit];
        // The code has no threshold of its own: a digit is also a close call when another
        // digit's template matched nearly as well.
        if (close(scores.best, code) || close(scores.runnerUp, code) || scores.best - scores.runnerUp <= reviewMargin)
            notes.append(QStringLiteral("code %1").arg(digit + 1));
    }
    for (const AnswerRow& row : sheet.details.rows)
        if (searchIsClose(row.search, answer))
            notes.append(QStringLiteral("q%1").arg(row.question));
    return notes;
}

} // namespace markvell
