#include "exam/OpenableFile.h"

#include <QFileInfo>

namespace markvell {

OpenableKind openableKind(const QString& path)
{
    // The last suffix only: "marks.exam.bak" is a copy someone kept, not an exam.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("exam"))
        return OpenableKind::Exam;
    if (suffix == QLatin1String("can"))
        return OpenableKind::Key;
    // The suffixes a school's export carries, as File > Open class list... takes them.
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("tsv") || suffix == QLatin1String("txt"))
        return OpenableKind::ClassList;
    return OpenableKind::Other;
}

} // namespace markvell
