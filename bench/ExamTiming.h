#pragma once

#include <QString>
#include <QtGlobal>

namespace markvell::bench {

// Times an exam of the given number of sheets kept in its file: opening it with its
// class statistics and reports, and committing a teacher's decision; prints the file's
// size per sheet. The sheets are a few rendered, filled and read ones, repeated.
void runExamTiming(int sheets, const QString& applicationDir, quint32 seed);

} // namespace markvell::bench
