#pragma once

// The sheets of the inputs a run is given, as the window's Start scan and Scan files...
// and markvell-batch name them: folders, PDF and TIFF stacks, images and photos, in any
// mix, and what of them cannot be read, each with its reason.

#include "recognition/ScanItem.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

struct ScanInputProblem
{
    enum class Kind {
        AnnotatedCopy, // the program's own copy ("_scanned" in its name), never read as a sheet
        NoSheet,       // a file that gives no sheet: damaged, protected, no pages
        NotRegular,    // a FIFO, a device or a dangling link named like a scan
        NameNotUtf8,   // a name that cannot be opened here
    };
    Kind kind = Kind::NoSheet;
    QString path; // a file's path; for a folder's entry, its name in the folder
    QString reason;
};

struct ScanInputs
{
    QVector<ScanItem> items; // in the order of the inputs; a folder's by name
    // What is not read, in the order met.
    QVector<ScanInputProblem> problems;
};

// A folder's .jpg, .jpeg, .png, .heic and .heif files (with allFormats, its .tif, .tiff
// and .pdf files too) sorted by name without regard to case; a file's sheets in page
// order. A .jpg or .png is one sheet without a look inside.
ScanInputs listScanInputs(const QStringList& inputs, bool allFormats = false);

} // namespace markvell
