#include "files/WholeFile.h"

#include "files/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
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
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0) {
        const int failure = errno;
        // A link that leads nowhere: QSaveFile would create whatever it names, perhaps far
        // from the folder the user meant.
        if (followLinks && ::lstat(name.constData(), &status) == 0 && S_ISLNK(status.st_mode))
            return failure == ENOENT
                ? QCoreApplication::translate("markvell", "it is a symbolic link to %1, which does not exist")
                      .arg(QFileInfo(path).symLinkTarget())
                : QCoreApplication::translate("markvell", "it is a symbolic link that cannot be followed: %1")
                      .arg(qt_error_string(failure));
        return QString(); // nothing there (or not reachable): the write itself will say
    }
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

namespace {
// Where a write to path lands: the file there once links are followed, or for a name with
// nothing there yet (or a link to nothing) the real folder and the name.
struct FilePlace
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    QString path;
};

FilePlace placeOf(const QString& path)
{
    FilePlace place;
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        place.exists = true;
        place.device = status.st_dev;
        place.inode = status.st_ino;
        return place;
    }
    QFileInfo info(path);
    if (info.isSymLink()) // a link to nothing: the place it names
        info.setFile(info.symLinkTarget());
    const QString folder = info.absoluteDir().canonicalPath();
    place.path =
        QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName());
    return place;
}
} // namespace

bool sameFilePlace(const QString& path, const QString& other)
{
    const FilePlace one = placeOf(path), two = placeOf(other);
    if (one.exists != two.exists)
        return false;
    return one.exists ? one.device == two.device && one.inode == two.inode : one.path == two.path;
}

} // namespace markvell
