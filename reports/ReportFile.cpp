/*
 * Builds the report file in steps, its name, its lines and its bytes, and passes the bytes to
 * writeWholeFile in a single call.
 */
#include "reports/ReportFile.h"

#include "files/WholeFile.h"

namespace markvell {

QString reportFilePath(const QString& chosenName)
{
    if (chosenName.contains(QStringLiteral(".txt"), Qt::CaseSensitive))
        return chosenName;
    return chosenName + QStringLiteral(".txt");
}

QStringList reportFileLines(const QStringList& report, const QStringList& files)
{
    QStringList lines = report;
    if (files.isEmpty())
        return lines;
    // The empty string puts a blank line before the footer's title: three report lines and two
    // files make seven lines.
    lines << QString() << QStringLiteral("Files of the lines above, in order:");
    lines += files;
    return lines;
}

QByteArray reportFileText(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return text;
}

bool writeReportFile(const QString& path, const QStringList& lines, QString* error)
{
    return writeWholeFile(path, reportFileText(lines), error, QIODevice::Text);
}

} // namespace markvell
