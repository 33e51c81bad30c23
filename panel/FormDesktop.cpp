#include "panel/Form.h"
#include "panel/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

void Form::openDroppedFiles(const QStringList& paths)
{
    QStringList exams;
    QStringList keys;
    QStringList scans;
    for (const QString& path : paths) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("exam"))
            exams.append(path);
        else if (suffix == QLatin1String("can"))
            keys.append(path);
        else
            scans.append(path); // what is no sheet is named by the batch's own check
    }
    if (exams.size() > 1 || keys.size() > 1) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("Only one exam and one key can be open at a time. Drop them one by one."));
        Prompts::showMessage(box);
        return;
    }
    // The exam first: the key and the scans dropped with it go into it.
    if (!exams.isEmpty() && !openExamFile(exams.first()))
        return;
    if (!keys.isEmpty() && loadKeyFile(keys.first()))
        emit fileNameChanged(tr("Key loaded from ") + QDir::toNativeSeparators(keys.first()));
    if (!scans.isEmpty())
        scanFileList(scans);
}
