#include "grading/KeyFile.h"

#include "vocabulary/NumberFormat.h"

#include <QFile>

#include <cmath>

namespace markvell {

QString keyFilePoints(const QString& cellText)
{
    bool whole = false;
    const int integer = cellText.toInt(&whole, 10);
    if (whole)
        return QString::number(integer);
    bool number = false;
    const float value = cellText.toFloat(&number);
    if (number && std::isfinite(value))
        return formatPoints(value);
    return QStringLiteral("0");
}

QString keyFileAnswer(const QString& cellText)
{
    QString answer;
    for (const QChar character : cellText)
        if (!character.isSpace())
            answer += character;
    return answer;
}

QByteArray keyFileText(int first, int last, const std::function<KeyRowTexts(int row)>& rowTexts)
{
    QByteArray text;
    for (int question = first; question <= last; ++question) {
        const KeyRowTexts cells = rowTexts(question - 1);
        QString line = QString::number(question);
        for (int column = 0; column < keyVersionColumns; ++column)
            line += QLatin1Char(' ') + keyFileAnswer(cells[column]);
        line += QLatin1Char(' ') + keyFilePoints(cells[keyScoreColumn]);
        line += QLatin1Char(' ') + keyFilePoints(cells[keySpecificColumn]);
        text += line.toUtf8() + '\n';
    }
    return text;
}

KeyFileContent parseKeyFile(const QByteArray& bytes)
{
    KeyFileContent content;
    QList<QByteArray> lines = bytes.split('\n');
    // The line feed ends the last line; it does not start another.
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        lines.removeLast();
    for (int index = 0; index < lines.size(); ++index) {
        QByteArray raw = lines[index];
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QStringList fields = QString::fromUtf8(raw).split(QLatin1Char(' '));
        if (fields.size() < 9) {
            content.corruptedLines.append(index + 1);
            continue;
        }
        const int row = fields[0].toInt(nullptr, 10) - 1;
        if (row < 0 || row >= keyQuestionCount)
            continue;
        KeyFileRow parsed;
        parsed.row = row;
        for (int column = 0; column < keyVersionColumns; ++column)
            parsed.texts[column] = fields[1 + column];
        parsed.texts[keyScoreColumn] = keyFilePoints(fields[7].trimmed());
        parsed.texts[keySpecificColumn] = keyFilePoints(fields[8].trimmed());
        content.rows.append(parsed);
    }
    return content;
}

KeyFileRead readKeyFile(const QString& path, KeyFileContent* content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return KeyFileRead::CannotOpen;
    const QByteArray bytes = file.read(keyFileSizeLimit + 1);
    if (bytes.size() > keyFileSizeLimit)
        return KeyFileRead::TooLarge;
    *content = parseKeyFile(bytes);
    return KeyFileRead::Read;
}

} // namespace markvell
