#pragma once

// Where the installed images are found: in the directory "images" below the program's
// own directory, as the build lays them out, or below share/markvell beside the
// program's bin directory, as a Debian package installs them (/usr/bin and
// /usr/share/markvell/images).

#include <QString>

namespace markvell {

// The directory whose "images" holds the installed images for a program in
// programDir; programDir itself when neither place has them, so that the start-up
// check names the place the program looked first.
QString installationDir(const QString& programDir);

// The same for the running program.
QString installationDir();

// Whether the program runs from an installation (its data under share/markvell).
bool isInstalledLayout(const QString& programDir);

} // namespace markvell
