#pragma once

// The files of a scan directory that a batch reads, and where their annotated copies go.

#include "recognition/ScanItem.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

// Regular, visible files ending in .jpg, .jpeg, .png, .heic or .heif (any letter case;
// a link to a regular file is one), sorted by name without regard to case. Annotated
// copies are listed too; the batch skips them.
QStringList listSheetImages(const QString& directory);

// The sheets Start scan reads of the names listSheetImages listed in directory: every
// one but the annotated copies.
QVector<ScanItem> sheetImageItems(const QString& directory, const QStringList& names);

// The scanner files of a directory that listSheetImages leaves out: .tif, .tiff and .pdf
// (any letter case), sorted the same way. File > Scan files... reads them.
QStringList listOtherScannerFiles(const QString& directory);

// An entry named like a scan that is not read, and why.
struct SkippedEntry
{
    QString name;
    QString reason;
};

// The entries named like the scans listSheetImages lists (with otherFormats, like those
// of listOtherScannerFiles too) that are neither regular files nor directories once links
// are followed: a FIFO, a device, a socket, a link to nothing. Reading a FIFO would wait
// for ever, so a batch names each with what it is instead ("it is a FIFO, not a regular
// file"), sorted as the scans are.
QVector<SkippedEntry> notRegularScanEntries(const QString& directory, bool otherFormats = false);

// Files named as listSheetImages lists them whose names are not UTF-8 text: they cannot be opened by
// name here, so a batch names them instead, each byte that is not printable ASCII
// written as \xHH ("sheet\xE9.jpg").
QStringList undecodableSheetNames(const QString& directory);

// Whether a file of this name is read as a scan: named as listSheetImages lists them,
// or with otherFormats as listOtherScannerFiles does too.
bool isScanFileName(const QString& fileName, bool otherFormats);

// An annotated copy from an earlier batch: its name holds "_scanned".
bool isAnnotatedCopy(const QString& fileName);

// "dir/sheet03.jpg" -> "dir/sheet03_scanned.jpg", "B.PNG" -> "B_scanned.PNG": "_scanned"
// goes before the extension of a .jpg or .png. Any other file's copy is a JPEG:
// "photo.jpeg" -> "photo_scanned.jpg", "scan.tiff" -> "scan_scanned.jpg".
QString annotatedCopyPath(const QString& filePath);
// The same for a whole image; a page's copy is a JPEG beside its file, the page in three
// digits: "dir/stack.pdf" page 3 -> "dir/stack-p003_scanned.jpg".
QString annotatedCopyPath(const ScanItem& item);

} // namespace markvell
