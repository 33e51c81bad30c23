/*
 * Writes floats as short text with QString::number, which ignores the locale, so the decimal sign
 * is always a point.
 */
#include "vocabulary/NumberFormat.h"

#include <QRegularExpression>

namespace markvell {

QString formatPoints(float points)
{
    return QString::number(static_cast<double>(points), 'g', 6);
}

QString formatPercentage(float total, float possible)
{
    // Negated so that NaN also gives the empty text.
    if (!(possible > 0))
        return QString();
    static const QRegularExpression wholeNumber(QStringLiteral("\\.0$"));
    // 39.96 of 100 rounds to "40.0", then becomes "40".
    return QString::number(100.0 * double(total) / double(possible), 'f', 1).remove(wholeNumber);
}

} // namespace markvell
