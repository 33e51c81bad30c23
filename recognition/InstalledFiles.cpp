/*
 * Keeps one value per path in a process-wide map, with the file's size and modification time
 * telling whether it is still current.
 */
#include "recognition/InstalledFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <utility>

namespace markvell {

std::shared_ptr<const void> installedValue(const QString& path,
                                           const std::function<std::shared_ptr<const void>()>& make)
{
    static QMutex mutex;
    static std::map<QString, std::pair<QString, std::shared_ptr<const void>>> values;
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    const QString state =
        QString::number(info.size()) + QLatin1Char('@') + info.lastModified().toString(Qt::ISODateWithMs);
    // Held while make runs, so threads asking together wait for one result; make must not call
    // installedValue itself, as the mutex is not recursive.
    QMutexLocker lock(&mutex);
    auto& entry = values[path];
    if (entry.first != state || !entry.second) {
        entry = {state, make()};
        if (!entry.second)
            entry.first.clear();
    }
    return entry.second;
}

} // namespace markvell
