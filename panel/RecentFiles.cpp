#include "panel/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString key = QStringLiteral("Panel/Recent files");

// One file named two ways ("a/../b.exam", "b.exam") is one entry.
QString canonical(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

void RecentFiles::add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString file = canonical(path);
    list.removeAll(file);
    list.prepend(file);
    while (list.size() > limit)
        list.removeLast();
}

void RecentFiles::remove(const QString& path)
{
    list.removeAll(canonical(path));
}

RecentFiles RecentFiles::read(QSettings& store)
{
    RecentFiles recent;
    const QStringList stored = store.value(key).toStringList();
    // Oldest first, so that each add puts the newer one before it.
    for (auto it = stored.crbegin(); it != stored.crend(); ++it)
        recent.add(*it);
    return recent;
}

void RecentFiles::write(QSettings& store) const
{
    store.setValue(key, list);
}
