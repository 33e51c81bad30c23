#include "reports/ReportFile.h"

#include <QSaveFile>

QString reportFilePath(const QString& chosenName)
{
    if (chosenName.contains(QStringLiteral(".txt"), Qt::CaseSensitive))
        return chosenName;
    return chosenName + QStringLiteral(".txt");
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
    QSaveFile file(path);
    const QByteArray text = reportFileText(lines);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text) == text.size()
                         && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}
