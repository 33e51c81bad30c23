#pragma once

// A file known again by its path, size and time of change: what a cache of a file's
// contents is keyed by, so that a file changed meanwhile is read again.

#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace markvell {

struct FileIdentity
{
    QString path;
    qint64 size = -1;
    qint64 modified = 0;

    bool operator==(const FileIdentity& other) const
    {
        return path == other.path && size == other.size && modified == other.modified;
    }
};

inline FileIdentity identityOf(const QString& path)
{
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.size(), info.lastModified().toMSecsSinceEpoch()};
}

} // namespace markvell
