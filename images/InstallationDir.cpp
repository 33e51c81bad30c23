/*
 * Decides from the directories present on disk where the program's images are looked for.
 */
#include "images/InstallationDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace markvell {

namespace {
QString sharedDir(const QString& programDir)
{
    return QDir::cleanPath(programDir + QStringLiteral("/../share/markvell"));
}
} // namespace

bool isInstalledLayout(const QString& programDir)
{
    // An "images" directory beside the program wins even when the shared one exists, so a build
    // does not pick up installed files.
    return !QFileInfo(programDir + QStringLiteral("/images")).isDir() &&
        QFileInfo(sharedDir(programDir) + QStringLiteral("/images")).isDir();
}

QString installationDir(const QString& programDir)
{
    return isInstalledLayout(programDir) ? sharedDir(programDir) : programDir;
}

QString installationDir()
{
    return installationDir(QCoreApplication::applicationDirPath());
}

} // namespace markvell
