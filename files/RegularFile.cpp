/*
 * Opens and reads files by path, taking only regular ones, and puts each refusal into words.
 * openRegularFile and readRegularFile both go through openRegular, which checks the path and then
 * the opened descriptor before a QFile takes the descriptor over. readRegularFile then reads in
 * steps until the file ends or has given one byte more than the limit. regularFileRefusal only
 * looks at the path and opens nothing.
 */
#include "files/RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace markvell {

namespace {
// Whole megabytes are shown as such and anything else stays exact: 20971520 gives "20 MB", 1048577
// gives "1048577 bytes".
QString sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    return bytes >= megabyte && bytes % megabyte == 0
        ? QCoreApplication::translate("markvell", "%1 MB").arg(bytes / megabyte)
        : QCoreApplication::translate("markvell", "%1 bytes").arg(bytes);
}

// reason must not be null, as each failure writes to it unchecked; success leaves it alone. After
// success the QFile owns the descriptor and closes it.
FileRead::Status openRegular(QFile* file, const QString& path, QString* reason)
{
    const QByteArray name = QFile::encodeName(path);
    // Asked first by name, so that a device is not even opened (opening some has effects).
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0) {
        *reason = qt_error_string(errno);
        return FileRead::Status::CannotOpen;
    }
    if (!S_ISREG(status.st_mode)) {
        *reason = notRegularReason(status.st_mode);
        return FileRead::Status::NotRegular;
    }
    // Without blocking, in case a FIFO took the name since; asked again of what was opened.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        *reason = qt_error_string(errno);
        return FileRead::Status::CannotOpen;
    }
    // When fstat itself fails, status is counted on to keep the regular mode from the stat above,
    // so the outcome is CannotOpen with the system's error; any other mode gives NotRegular.
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        // Saved at once, because building the text or closing the handle may change errno.
        const int failure = errno;
        *reason = S_ISREG(status.st_mode) ? qt_error_string(failure) : notRegularReason(status.st_mode);
        ::close(handle);
        return S_ISREG(status.st_mode) ? FileRead::Status::CannotOpen : FileRead::Status::NotRegular;
    }
    // A regular file never blocks; its reads go on as usual.
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags != -1)
        ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    if (!file->open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        *reason = file->errorString();
        ::close(handle);
        return FileRead::Status::CannotOpen;
    }
    return FileRead::Status::Read;
}
} // namespace

QString notRegularReason(unsigned mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("markvell", "it is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("markvell", "it is a device, not a regular file");
    if (S_ISDIR(mode))
        return QCoreApplication::translate("markvell", "it is a directory, not a regular file");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("markvell", "it is a socket, not a regular file");
    return QCoreApplication::translate("markvell", "it is not a regular file");
}

QString regularFileRefusal(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return qt_error_string(errno);
    return notRegularReason(status.st_mode);
}

bool openRegularFile(QFile* file, const QString& path, QString* reason)
{
    // openRegular needs somewhere to write, while the caller may pass null. On success the
    // caller's reason becomes empty.
    QString why;
    const bool opened = openRegular(file, path, &why) == FileRead::Status::Read;
    if (reason)
        *reason = why;
    return opened;
}

FileRead readRegularFile(const QString& path, qint64 limit)
{
    FileRead result;
    QFile file;
    result.status = openRegular(&file, path, &result.reason);
    if (result.status != FileRead::Status::Read)
        return result;
    // A QByteArray holds a little less than 2 GB.
    limit = std::min<qint64>(limit, INT_MAX / 2);
    const qint64 size = file.size();
    // Takes the limit by reference after it was lowered, so the message names the limit really
    // applied; bytes already read are dropped.
    const auto tooLarge = [&] {
        result.status = FileRead::Status::TooLarge;
        result.reason = QCoreApplication::translate("markvell", "it is larger than %1").arg(sizeText(limit));
        result.bytes.clear();
        return result;
    };
    if (size > limit)
        return tooLarge();
    // The size the file says it has, and a little more to learn that it ends there; a
    // file that grows meanwhile is read on until it ends or passes the limit.
    constexpr qint64 step = 64 * 1024;
    QByteArray& bytes = result.bytes;
    bytes.reserve(int(std::min(size + step, limit + 1)));
    for (;;) {
        // Asks for the rest of the stated size plus one step, but never beyond limit + 1 bytes in
        // total. With size 100 and limit 1000 the first request is 1001 and gets 100, the next is
        // 901 and gets 0, which ends the loop. A growing file stops at 1001 bytes, where want is
        // 0, and is refused below.
        const qint64 want = std::min(std::max<qint64>(size - bytes.size(), 0) + step, limit + 1 - bytes.size());
        if (want <= 0)
            break;
        const int start = bytes.size();
        bytes.resize(start + int(want));
        const qint64 got = file.read(bytes.data() + start, want);
        if (got < 0) {
            result.status = FileRead::Status::CannotRead;
            result.reason = file.errorString();
            bytes.clear();
            return result;
        }
        // Cuts off the part the read did not fill. It must come before the test for the end, or
        // the last request would leave stray bytes; a short read alone does not end the loop.
        bytes.resize(start + int(got));
        if (got == 0)
            break;
    }
    if (bytes.size() > limit)
        return tooLarge();
    return result;
}

} // namespace markvell
