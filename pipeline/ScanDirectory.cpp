#include "pipeline/ScanDirectory.h"

#include <QDir>

namespace markvell {

QStringList listSheetImages(const QString& directory)
{
    QDir dir(directory);
    dir.setNameFilters(
        {QStringLiteral("*.jpg"), QStringLiteral("*.JPG"), QStringLiteral("*.png"), QStringLiteral("*.PNG")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

bool isAnnotatedCopy(const QString& fileName)
{
    return fileName.contains(QLatin1String("_scanned"));
}

QString annotatedCopyPath(const QString& filePath)
{
    return filePath.left(filePath.size() - 4) + QStringLiteral("_scanned") + filePath.right(4);
}

} // namespace markvell
