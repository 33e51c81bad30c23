/*
 * Turns the paths of a run into one flat list of sheets and one of problems. Each input goes to
 * addFolder or addFile, and both append to the same ScanInputs, so sheets keep the order of the
 * inputs. An entry that gives no sheet is recorded and the next one taken.
 */
#include "scanfiles/ScanInputs.h"

#include "pipeline/ScanDirectory.h"
#include "scanfiles/ScannerFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace markvell {

namespace {
void addFile(const QString& path, ScanInputs* inputs)
{
    // Checked by name first, so a copy is never opened to count its pages.
    if (isAnnotatedCopy(QFileInfo(path).fileName())) {
        inputs->problems.append({ScanInputProblem::Kind::AnnotatedCopy, path, QString()});
        return;
    }
    const ScannerFile file = listScannerFile(path);
    if (!file.problem.isEmpty())
        inputs->problems.append({ScanInputProblem::Kind::NoSheet, path, file.problem});
    inputs->items += file.sheets;
}

void addFolder(const QString& folder, bool allFormats, ScanInputs* inputs)
{
    // QDir drops a trailing slash, so "scans/" and "scans" give the same item paths.
    const QString base = QDir(folder).path();
    QStringList names = listSheetImages(base);
    if (allFormats) {
        names += listOtherScannerFiles(base);
        // The second list was appended whole; sorting again puts b.pdf between a.jpg and c.jpg.
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    for (const QString& name : names) {
        const QString path = base + QLatin1Char('/') + name;
        // Lower case lets A.JPG take the short way below; .jpeg goes through addFile and still
        // becomes one sheet with page 0.
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (isAnnotatedCopy(name))
            inputs->problems.append({ScanInputProblem::Kind::AnnotatedCopy, path, QString()});
        else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("png"))
            inputs->items.append({path, 0}); // read as the program's directory scan reads it
        else
            addFile(path, inputs);
    }
    // A FIFO or a device named like a scan would hold the run or never end: named, not read.
    for (const SkippedEntry& entry : notRegularScanEntries(base, allFormats))
        inputs->problems.append({ScanInputProblem::Kind::NotRegular, entry.name, entry.reason});
    // Added after the loop, so these problems follow those of the sorted names.
    for (const QString& name : undecodableSheetNames(base))
        inputs->problems.append({ScanInputProblem::Kind::NameNotUtf8, name, QString()});
}
} // namespace

ScanInputs listScanInputs(const QStringList& inputs, bool allFormats)
{
    ScanInputs listed;
    for (const QString& input : inputs) {
        // A path that does not exist is no folder either and goes to addFile.
        if (QFileInfo(input).isDir())
            addFolder(input, allFormats, &listed);
        else
            addFile(input, &listed);
    }
    return listed;
}

} // namespace markvell
