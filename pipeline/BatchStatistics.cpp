/*
 * Picks the sheets of a batch that can be measured against a key, reduces each to its version,
 * answers and grade, and hands them to classStatistics.
 */
#include "pipeline/BatchStatistics.h"

#include "vocabulary/AnswerCodes.h"

namespace markvell {

GradedResponses gradedResponses(const GradedSheet& sheet)
{
    GradedResponses responses;
    responses.version = sheet.version;
    for (const CorrectAnswer& answer : sheet.answers)
        responses.answers.append(answer.answer);
    responses.grade = sheet.lines.grade;
    return responses;
}

bool countsInStatistics(const GradedSheet& sheet)
{
    // All three are needed: a sheet can be read and still have no version, or have a version for
    // which its grade is not keyed.
    return sheet.read && sheet.version != QLatin1String(noVersionCode) && sheet.lines.grade.keyed;
}

ClassStatistics batchStatistics(const QVector<GradedSheet>& sheets, int firstQuestion)
{
    QVector<GradedResponses> counted;
    for (const GradedSheet& sheet : sheets)
        if (countsInStatistics(sheet))
            counted.append(gradedResponses(sheet));
    return classStatistics(counted, firstQuestion);
}

} // namespace markvell
