/*
 * Picks one version's answers out of a key file. The first malformed line, an empty one included,
 * ends the read with its line number, and *answers is set only after the last line has passed.
 */
#include "tools/sheet/KeyColumn.h"

#include "vocabulary/SheetLayout.h"

#include <QFile>

namespace markvell {

namespace {

constexpr int keyFields = 9;

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool readKeyColumn(const QString& path, int version, QStringList* answers, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QStringList column;
    // Filled in advance so that index q - 1 exists whatever the order of the lines; a question
    // listed twice keeps its later answer.
    for (int q = 0; q < SheetLayout::questionCount; ++q)
        column.append(QString());
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n'));
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() < keyFields)
            return fail(error, QStringLiteral("%1 line %2: fewer than nine fields").arg(path).arg(lineNumber));
        bool ok = false;
        const int q = fields.at(0).toInt(&ok);
        if (!ok || q < 1 || q > SheetLayout::questionCount)
            return fail(error, QStringLiteral("%1 line %2: no question number").arg(path).arg(lineNumber));
        // Field 0 is the number, so version 2 (C) reads field 3: "12 A B C D E F 1 x" puts C at
        // index 11.
        column[q - 1] = fields.at(1 + version);
    }
    *answers = column;
    return true;
}

} // namespace markvell
