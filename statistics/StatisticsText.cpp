#include "statistics/StatisticsText.h"

#include <cmath>

namespace markvell {

QString figureText(double value)
{
    return std::isnan(value) ? QStringLiteral("n/a") : QString::number(value, 'f', 2);
}

QString pointsText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("n/a");
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString reliabilityText(const SummaryStatistics& summary)
{
    if (std::isnan(summary.reliability))
        return QStringLiteral("not defined");
    return QStringLiteral("%1 (%2)").arg(figureText(summary.reliability),
                                         summary.cronbachAlpha ? QStringLiteral("Cronbach's alpha")
                                                               : QStringLiteral("KR-20"));
}

QStringList optionLabels()
{
    return {QStringLiteral("A"), QStringLiteral("B"),    QStringLiteral("C"),      QStringLiteral("D"),
            QStringLiteral("E"), QStringLiteral("none"), QStringLiteral("several")};
}

QStringList itemColumnTitles()
{
    return QStringList{QStringLiteral("Question"), QStringLiteral("Key"), QStringLiteral("Right"),
                       QStringLiteral("Point-biserial"), QStringLiteral("Upper-lower")} +
        optionLabels() + QStringList{QStringLiteral("Flags")};
}

QStringList itemTexts(const ItemStatistics& item)
{
    QStringList texts = {QString::number(item.question), item.keyAnswer, figureText(item.difficulty),
                         figureText(item.pointBiserial), figureText(item.upperLower)};
    for (const int count : item.optionCounts)
        texts.append(QString::number(count));
    texts.append(item.flags.join(QStringLiteral("; ")));
    return texts;
}

QStringList summaryColumnTitles()
{
    return {QStringLiteral("Sheets"),  QStringLiteral("Possible"),           QStringLiteral("Mean"),
            QStringLiteral("Median"),  QStringLiteral("Standard deviation"), QStringLiteral("Lowest"),
            QStringLiteral("Highest"), QStringLiteral("Reliability")};
}

QStringList summaryTexts(const SummaryStatistics& summary)
{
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
