#include "reports/ReportLines.h"

QString reportHeaderLine(int firstQuestion, int lastQuestion)
{
    QString line = QStringLiteral("StudentID Ver");
    for (int question = firstQuestion; question <= lastQuestion; ++question)
        line += QString::number(question).rightJustified(4, QLatin1Char(' '));
    return line;
}
