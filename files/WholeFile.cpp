#include "files/WholeFile.h"

#include "files/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

#include <cerrno>
#include <unistd.h>

namespace markvell {

namespace {
// The system's reason for the last failure: the file's own text when it has one,
// otherwise the error number saved right after the call that failed (a write cut short
// by a full disk leaves the device's text at "Unknown error").
QString reasonOf(const QSaveFile& file, int savedErrno)
{
    if (file.error() != QFileDevice::NoError && file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    return savedErrno != 0 ? qt_error_string(savedErrno) : file.errorString();
}

// Some file systems only find out at the sync that the data has no room, and QSaveFile
// ignores a failed sync. 0 when the data is on disk or the file system offers no sync
// (EINVAL, EROFS on special files); otherwise the error number.
int syncToDisk(int handle)
{
    errno = 0;
    if (::fsync(handle) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

// Why whatever stands at path must not give way to a new file: a FIFO, a device, a
// directory. Renaming a new file over them would remove them (/dev/null, when run as
// root). Empty when nothing is there or it is a regular file.
QString nonRegularTarget(const QString& path, bool followLinks)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return QString(); // nothing there (or not reachable): the write itself will say
    if (!followLinks && S_ISLNK(status.st_mode))
        return QString();
    return notRegularReason(status.st_mode);
}

bool fail(QSaveFile& file, int savedErrno, QString* error)
{
    if (error)
        *error = reasonOf(file, savedErrno);
    file.cancelWriting();
    return false;
}
} // namespace

bool replaceWholeFileNotFollowingLinks(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // A new name of our own, created exclusively in the same folder, is never a link;
    // rename() then swaps the directory entry itself and follows nothing.
    const QString refusal = nonRegularTarget(path, false);
    if (!refusal.isEmpty())
        return fail(refusal);
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return fail(file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(qt_error_string(errno ? errno : EIO));
    if (const int failure = syncToDisk(file.handle()))
        return fail(qt_error_string(failure));
    if (::fchmod(file.handle(), 0644) != 0)
        return fail(qt_error_string(errno));
    file.close();
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(qt_error_string(errno));
    file.setAutoRemove(false); // it is the file at path now
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error, QIODevice::OpenMode mode)
{
    // QSaveFile would put a regular file in its place, even behind a link.
    const QString refusal = nonRegularTarget(path, true);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself rather than a flush that
    // commit() would not report.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode))
        return fail(file, errno, error);
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return fail(file, errno, error);
    if (const int failure = syncToDisk(file.handle()))
        return fail(file, failure, error);
    errno = 0;
    if (!file.commit()) {
        if (error)
            *error = reasonOf(file, errno);
        return false;
    }
    return true;
}

} // namespace markvell
