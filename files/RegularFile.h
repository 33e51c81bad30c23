#pragma once

// Reading a file the user named. Only a regular file is read (a link to one is
// followed): a FIFO would hold the program until something writes to it, and a device
// such as /dev/zero never ends. The file is opened without blocking and what it is
// checked on the opened file itself, so a name swapped in the meantime changes nothing;
// reading stops at a limit, so that even a regular file that keeps growing fails at once.

#include <QByteArray>
#include <QString>

class QFile;

namespace markvell {

struct FileRead
{
    enum class Status { Read, CannotOpen, NotRegular, TooLarge, CannotRead };
    Status status = Status::CannotOpen;
    QByteArray bytes; // the whole file, when read
    QString reason;   // otherwise why, in words: the system's, or what the file is

    bool isRead() const { return status == Status::Read; }
};

// The whole of the regular file at path, if it holds at most limit bytes.
FileRead readRegularFile(const QString& path, qint64 limit);

// Opens the regular file at path for reading in file, without blocking. False, with the
// reason, when it cannot be opened or is anything but a regular file.
bool openRegularFile(QFile* file, const QString& path, QString* reason);

// Empty when path names a regular file once links are followed; otherwise why not, for
// a library that opens the file by its name itself.
QString regularFileRefusal(const QString& path);

// "it is a FIFO, not a regular file", for a file whose stat mode is mode; empty for a
// regular file.
QString notRegularReason(unsigned mode);

} // namespace markvell
