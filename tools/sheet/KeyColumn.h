#pragma once

// The correct answers of one version, read from a key file (.can): one line per
// question, nine fields separated by single blanks: number, answers for versions A..F,
// score, specific.

#include <QString>
#include <QStringList>

namespace markvell {

// SheetLayout::questionCount answers, question 1 first; questions the file does not list are empty.
// version is 0 for A .. 5 for F.
bool readKeyColumn(const QString& path, int version, QStringList* answers, QString* error);

} // namespace markvell
