#pragma once

#include <QString>
#include <QStringList>

class MainWindow;
class QApplication;

// What the command line asks of the window program. Help and Version are answered
// without a window, so they are decided from the arguments alone, before the
// application object that needs a screen exists.
struct StartupArguments
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QStringList files; // Run: opened at start, in the order given
    QString message;   // Help, Version: the text for standard output; Error: what is wrong
};

// arguments as QCoreApplication gives them, program name first, Qt's own options
// (-platform, -style...) taken out.
StartupArguments parseStartupArguments(const QStringList& arguments);

// Opens a file named on the command line as the File menu opens its kind: an exam, a
// key or a class list; anything else is refused with a box. False, after a box, when
// it was not opened.
bool openStartupFile(MainWindow& window, const QString& path);

// Runs the program on an application object that already exists: identity, splash,
// main window, the files given (or, with none, the exam or key of last time), event
// loop. Returns the exit status; a main window that could not be built (damaged
// installation) gives a non-zero status.
int startMarkvell(QApplication& application, const QStringList& files = {});
