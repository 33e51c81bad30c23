/*
 * Writes statistics as display text: single figures first, then whole rows built from them, with
 * the column titles beside each row. The functions share no state, and a title list and its row
 * function agree only by position, so a column added to one needs the same place in the other.
 * Undefined figures arrive as NaN and are turned into words before any number is formatted.
 */
#include "statistics/StatisticsText.h"

#include <QCoreApplication>

#include <cmath>

namespace markvell {

QString figureText(double value)
{
    return std::isnan(value) ? QCoreApplication::translate("markvell", "n/a") : QString::number(value, 'f', 2);
}

QString pointsText(double value)
{
    if (std::isnan(value))
        return QCoreApplication::translate("markvell", "n/a");
    // Fixed decimals guarantee a point in a finite number, so the trimming below stops there:
    // 12.50 becomes 12.5, while 100.00 becomes "100." and then 100, keeping its own zeros.
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.004 rounds to -0.00 and is trimmed to -0; the sign is dropped for
    // display.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString reliabilityText(const SummaryStatistics& summary)
{
    // Tested here, before figureText, so that no method is named after a missing coefficient.
    if (std::isnan(summary.reliability))
        return QCoreApplication::translate("markvell", "not defined");
    return QStringLiteral("%1 (%2)").arg(figureText(summary.reliability),
                                         summary.cronbachAlpha
                                             ? QCoreApplication::translate("markvell", "Cronbach's alpha")
                                             : QCoreApplication::translate("markvell", "KR-20"));
}

QStringList optionLabels()
{
    // The order is that of the option indexes, A at 0 to several at 6; the option counts are
    // matched to these labels by position alone.
    return {QStringLiteral("A"),
            QStringLiteral("B"),
            QStringLiteral("C"),
            QStringLiteral("D"),
            QStringLiteral("E"),
            QCoreApplication::translate("markvell", "none"),
            QCoreApplication::translate("markvell", "several")};
}

QStringList itemColumnTitles()
{
    return QStringList{QCoreApplication::translate("markvell", "Question"),
                       QCoreApplication::translate("markvell", "Key"), QCoreApplication::translate("markvell", "Right"),
                       QCoreApplication::translate("markvell", "Point-biserial"),
                       QCoreApplication::translate("markvell", "Upper-lower")} +
        optionLabels() + QStringList{QCoreApplication::translate("markvell", "Flags")};
}

QStringList itemTexts(const ItemStatistics& item)
{
    // Difficulty is the share answering right and goes under the title "Right" as a share, 0.65
    // and not 65%.
    QStringList texts = {QString::number(item.question), item.keyAnswer, figureText(item.difficulty),
                         figureText(item.pointBiserial), figureText(item.upperLower)};
    for (const int count : item.optionCounts)
        texts.append(QString::number(count));
    texts.append(item.flags.join(QStringLiteral("; ")));
    return texts;
}

QStringList summaryColumnTitles()
{
    return {QCoreApplication::translate("markvell", "Sheets"),
            QCoreApplication::translate("markvell", "Possible"),
            QCoreApplication::translate("markvell", "Mean"),
            QCoreApplication::translate("markvell", "Median"),
            QCoreApplication::translate("markvell", "Standard deviation"),
            QCoreApplication::translate("markvell", "Lowest"),
            QCoreApplication::translate("markvell", "Highest"),
            QCoreApplication::translate("markvell", "Reliability")};
}

QStringList summaryTexts(const SummaryStatistics& summary)
{
    // Points drop their trailing zeros, while the reliability keeps two decimals through
    // figureText.
    return {QString::number(summary.sheets),
            pointsText(summary.possible),
            pointsText(summary.mean),
            pointsText(summary.median),
            pointsText(summary.standardDeviation),
            pointsText(summary.lowest),
            pointsText(summary.highest),
            reliabilityText(summary)};
}

} // namespace markvell
