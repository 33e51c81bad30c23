#pragma once

// What a file handed to the window program is (named on its command line or opened
// from the desktop), told by its name as the program's own file dialogs tell it.

#include <QString>

namespace markvell {

enum class OpenableKind { Exam, Key, ClassList, Other };

OpenableKind openableKind(const QString& path);

} // namespace markvell
