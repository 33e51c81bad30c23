#pragma once

// The lines of the detailed and the short report, as the report dialogs and the report
// file show them.

#include <QString>
#include <QVector>

namespace markvell {

// "StudentID Ver" and every question number of the range, right-aligned in four columns.
QString reportHeaderLine(int firstQuestion, int lastQuestion);

// The code in nine columns, the version in four, then every question's points, each
// right-aligned in four columns; a value of four or more characters gets one blank
// before it instead, so that it never runs into the value before it.
QString detailedLine(const QString& code, const QString& version, const QVector<float>& points);

// "code version total", single blanks.
QString shortLine(const QString& code, const QString& version, float total);

// The share of the points possible a total is, as a percentage with at most one decimal
// ("72.5"); empty when nothing was possible.
QString percentageText(float total, float possible);

} // namespace markvell
