#include "grading/AnswerKey.h"

namespace markvell {

QStringList keyColumnHeaders()
{
    return {QStringLiteral("Version A"), QStringLiteral("Version B"), QStringLiteral("Version C"),
            QStringLiteral("Version D"), QStringLiteral("Version E"), QStringLiteral("Version F"),
            QStringLiteral("Score"),     QStringLiteral("Specific")};
}

const KeyRowTexts& defaultKeyRow()
{
    // Version F defaults to "A": answers are the letters A to E, there is no option F.
    static const KeyRowTexts row = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                    QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0")};
    return row;
}

float keyCellPoints(const QString& text)
{
    return text.toFloat(); // 0 when the text is not a complete number
}

} // namespace markvell
