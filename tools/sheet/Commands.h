#pragma once

#include <QStringList>

namespace markvell {

// Sub-commands of markvell-sheet; each takes its own arguments (without the
// command name) and returns the process exit status.
int runBlankCommand(const QStringList& arguments);
int runFillCommand(const QStringList& arguments);
int runScanCommand(const QStringList& arguments);
int runPhotoCommand(const QStringList& arguments);
int runStackCommand(const QStringList& arguments);

} // namespace markvell
