#pragma once

// How the statistics window and the class report write the figures, so that both
// show the same text for the same figure.

#include "statistics/ClassStatistics.h"

#include <QString>
#include <QStringList>

namespace markvell {

// A share, correlation or index: two decimals; "n/a" when it is not defined.
QString figureText(double value);
// A total, mean or spread of points: at most two decimals, no trailing zeros.
QString pointsText(double value);
// "0.81 (KR-20)", "0.64 (Cronbach's alpha)" or "not defined".
QString reliabilityText(const SummaryStatistics& summary);
// The labels of the counted options: "A".."E", "none", "several".
QStringList optionLabels();

// The figures of one item as the window's and the report's table show them, column by
// column: question, key, right, point-biserial, upper-lower, the seven option counts,
// flags.
QStringList itemColumnTitles();
QStringList itemTexts(const ItemStatistics& item);
// The summary's columns: sheets, possible, mean, median, standard deviation, lowest,
// highest, reliability.
QStringList summaryColumnTitles();
QStringList summaryTexts(const SummaryStatistics& summary);

} // namespace markvell
