#pragma once

// Writing a file as a whole: the new content replaces the old one only once all of it
// is on disk, so a failed write never leaves half a file behind.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace markvell {

// False, with the reason, when the file could not be written; any earlier file stays.
// Only a regular file is replaced: a FIFO, a device or a directory at path (or where a
// link at path leads) is refused and stays as it is, and so is a link that leads to
// nothing (its target is not created). mode may add QIODevice::Text for
// the platform's line ends.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                    QIODevice::OpenMode mode = QIODevice::NotOpen);

// The same for a file in a folder others may write to: a symbolic link at path is never
// followed, whenever it appeared; the new file takes the name's place (and the link's,
// if one is there), readable by all, writable by its owner; anything else that is not a
// regular file is refused. False, with the reason, when the file could not be written;
// whatever was at path then stays.
bool replaceWholeFileNotFollowingLinks(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether a write to path would replace the file at other, or two writes land on one
// file: the same file once links are followed (hard links too), or for names with nothing
// there yet the same name in the same real folder.
bool sameFilePlace(const QString& path, const QString& other);

} // namespace markvell
