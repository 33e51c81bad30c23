#include "files/WholeFile.h"

#include <QSaveFile>

namespace markvell {

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error, QIODevice::OpenMode mode)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | mode) && file.write(bytes) == bytes.size() && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

} // namespace markvell
