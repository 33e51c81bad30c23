#pragma once

// Warnings the readers raise while a sheet is read. The program shows each as a modal
// box at once, so the reader waits for the user just as a box in its own code would.

#include <QString>

#include <functional>

namespace markvell {

struct ReadWarning
{
    enum class Icon { Warning, None };
    Icon icon = Icon::Warning;
    QString text;
};

using WarningSink = std::function<void(const ReadWarning&)>;

} // namespace markvell
