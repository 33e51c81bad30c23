#include "pipeline/ScanDirectory.h"

#include <QCoreApplication>

#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <dirent.h>

namespace markvell {

namespace {
// A phone saves its photos as .heic (or .heif) and many cameras as .jpeg: a folder of
// them is read as a folder of scans is. Not case-sensitive: .JPG and .HEIC are listed too.
const QStringList sheetImagePatterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                                        QStringLiteral("*.heic"), QStringLiteral("*.heif")};
const QStringList otherScannerPatterns = {QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.pdf")};

// The names matching patterns, sorted by name without regard to case; with System, the
// FIFOs, devices, sockets and links to nothing too.
QStringList entries(const QString& directory, const QStringList& patterns, QDir::Filters filter)
{
    QDir dir(directory);
    dir.setNameFilters(patterns);
    dir.setFilter(filter);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}

// A link to a FIFO is listed as a file; only what is a regular file behind it is read.
QStringList regularFiles(const QString& directory, const QStringList& patterns)
{
    QStringList names = entries(directory, patterns, QDir::Files);
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [&](const QString& name) { return !QFileInfo(directory + QLatin1Char('/') + name).isFile(); }),
        names.end());
    return names;
}
} // namespace

QStringList listSheetImages(const QString& directory)
{
    return regularFiles(directory, sheetImagePatterns);
}

QVector<ScanItem> sheetImageItems(const QString& directory, const QStringList& names)
{
    QVector<ScanItem> items;
    for (const QString& name : names)
        if (!isAnnotatedCopy(name))
            items.append({directory + QLatin1Char('/') + name, 0});
    return items;
}

QStringList listOtherScannerFiles(const QString& directory)
{
    return regularFiles(directory, otherScannerPatterns);
}

QVector<SkippedEntry> notRegularScanEntries(const QString& directory, bool otherFormats)
{
    QVector<SkippedEntry> skipped;
    for (const QString& name :
         entries(directory, otherFormats ? sheetImagePatterns + otherScannerPatterns : sheetImagePatterns,
                 QDir::Files | QDir::System)) {
        const QString path = directory + QLatin1Char('/') + name;
        const QFileInfo file(path);
        if (file.isFile() || file.isDir())
            continue;
        skipped.append({name,
                        file.isSymLink() && !file.exists()
                            ? QCoreApplication::translate("markvell", "it is a link to a file that is not there")
                            : regularFileRefusal(path)});
    }
    return skipped;
}

namespace {
QString escapedName(const QByteArray& bytes)
{
    QString name;
    for (char byte : bytes) {
        const auto value = quint8(byte);
        if (value >= 0x20 && value < 0x7F && byte != '\\')
            name += QLatin1Char(byte);
        else
            name += QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return name;
}
} // namespace

QStringList undecodableSheetNames(const QString& directory)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        // The suffix is ASCII, whatever the bytes before it.
        if (!isScanFileName(QString::fromLatin1(bytes), false))
            continue;
        if (QFile::encodeName(QFile::decodeName(bytes)) != bytes)
            names.append(escapedName(bytes));
    }
    ::closedir(dir);
    names.sort();
    return names;
}

bool isScanFileName(const QString& fileName, bool otherFormats)
{
    return QDir::match(sheetImagePatterns, fileName) || (otherFormats && QDir::match(otherScannerPatterns, fileName));
}

bool isAnnotatedCopy(const QString& fileName)
{
    return fileName.contains(QLatin1String("_scanned"));
}

QString annotatedCopyPath(const QString& filePath)
{
    const int nameStart = int(filePath.lastIndexOf(QLatin1Char('/'))) + 1;
    const int dot = int(filePath.lastIndexOf(QLatin1Char('.')));
    const bool hasSuffix = dot > nameStart; // ".png" alone is a hidden name, not a suffix
    const QString base = hasSuffix ? filePath.left(dot) : filePath;
    const QString suffix = hasSuffix ? filePath.mid(dot + 1) : QString();
    // The copy is written in the format of its suffix: a JPEG or PNG scan's own, as it
    // is written (B.PNG -> B_scanned.PNG); anything else, .jpeg and TIFF included, a JPEG.
    const QString lower = suffix.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("png"))
        return base + QStringLiteral("_scanned.") + suffix;
    return base + QStringLiteral("_scanned.jpg");
}

QString annotatedCopyPath(const ScanItem& item)
{
    if (!item.isPage())
        return annotatedCopyPath(item.path);
    const QFileInfo file(item.path);
    return file.dir().filePath(
        QStringLiteral("%1-p%2_scanned.jpg").arg(file.completeBaseName()).arg(item.page, 3, 10, QLatin1Char('0')));
}

} // namespace markvell
