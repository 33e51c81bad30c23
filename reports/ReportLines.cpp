/*
 * Formats report lines as plain text, padding on the left to fixed widths in the detailed report
 * and putting single blanks between the values of the short one.
 */
#include "reports/ReportLines.h"

#include "vocabulary/NumberFormat.h"

namespace markvell {

namespace {
QString detailedField(const QString& value)
{
    // "1.5" is padded to " 1.5", while "0.25" already fills four columns and becomes " 0.25", five
    // wide.
    if (value.size() >= 4)
        return QLatin1Char(' ') + value;
    return value.rightJustified(4, QLatin1Char(' '));
}

QString detailedLineHead(const QString& code, const QString& version)
{
    // Padding never cuts: a code longer than nine characters is kept whole and moves the rest of
    // the line right.
    return code.rightJustified(9, QLatin1Char(' ')) + version.rightJustified(4, QLatin1Char(' '));
}
} // namespace

QString reportHeaderLine(int firstQuestion, int lastQuestion)
{
    // This text is 13 characters long, the nine and four columns of detailedLineHead, so the
    // question numbers start where the points do.
    QString line = QStringLiteral("StudentID Ver");
    for (int question = firstQuestion; question <= lastQuestion; ++question)
        line += QString::number(question).rightJustified(4, QLatin1Char(' '));
    return line;
}

QString detailedLine(const QString& code, const QString& version, const QVector<float>& points)
{
    QString line = detailedLineHead(code, version);
    for (float value : points)
        line += detailedField(formatPoints(value));
    return line;
}

QString shortLine(const QString& code, const QString& version, float total)
{
    return code + QLatin1Char(' ') + version + QLatin1Char(' ') + formatPoints(total);
}

QString percentageText(float total, float possible)
{
    return formatPercentage(total, possible);
}

} // namespace markvell
