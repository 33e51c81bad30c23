#pragma once

class QApplication;

// Runs the program on an application object that already exists: identity, splash,
// main window, event loop. Returns the exit status; a main window that could not be
// built (damaged installation) gives a non-zero status.
int startMarkvell(QApplication& application);
