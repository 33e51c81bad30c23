#include "pipeline/ResponsesTable.h"

#include "pipeline/ReviewNotes.h"
#include "reports/CsvTable.h"
#include "vocabulary/NumberFormat.h"

namespace markvell {

QStringList responsesHeader(int firstQuestion, int lastQuestion)
{
    QStringList header = {QStringLiteral("file"), QStringLiteral("student code"), QStringLiteral("version"),
                          QStringLiteral("total")};
    for (int question = firstQuestion; question <= lastQuestion; ++question)
        header.append(QStringLiteral("q%1").arg(question));
    header.append(QStringLiteral("review"));
    header.append(QStringLiteral("corrected"));
    return header;
}

QStringList responsesRow(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                         const QStringList& reviewNotes)
{
    QStringList row = {fileName};
    const int questions = std::max(0, lastQuestion - firstQuestion + 1);
    if (!sheet.read) {
        QStringList reasons;
        for (const ReadWarning& warning : sheet.warnings) {
            QString text = warning.text;
            if (text.endsWith(sheet.path))
                text.chop(sheet.path.size());
            reasons.append(text.trimmed());
        }
        row << QString() << QString() << QString();
        for (int i = 0; i < questions; ++i)
            row.append(QString());
        row.append(QStringLiteral("not read: ") + reasons.join(QStringLiteral("; ")));
        row.append(QString());
        return row;
    }
    row << sheet.code << sheet.version << formatPoints(sheet.lines.grade.total);
    for (int i = 0; i < questions; ++i)
        row.append(i < sheet.answers.size() ? sheet.answers.at(i).answer : QString());
    row.append(reviewNotes.join(QLatin1Char(' ')));
    row.append(sheet.corrected.join(QLatin1Char(' ')));
    return row;
}

QByteArray responsesCsvHeader(int firstQuestion, int lastQuestion)
{
    return csvRow(responsesHeader(firstQuestion, lastQuestion)).toUtf8();
}

QByteArray responsesCsvLine(const QString& fileName, const GradedSheet& sheet, int firstQuestion, int lastQuestion,
                            const Sensitivities& sensitivities)
{
    return csvRow(responsesRow(fileName, sheet, firstQuestion, lastQuestion, reviewNotes(sheet, sensitivities)))
        .toUtf8();
}

} // namespace markvell
