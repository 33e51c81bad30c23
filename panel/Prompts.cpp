/*
 * Puts one switch in front of each modal prompt: when an answerer has been installed, the prompt's
 * data goes to it and its result is returned, otherwise a real Qt dialog runs. The answerers are
 * held for the whole process, so one that is set stays in force for later calls until it is
 * replaced or emptied. Names for saving pass through the same suffix rule on both routes.
 */
#include "panel/Prompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
// Built on first use and starts empty, which tests as false and so means the real dialog. The
// returned reference lets the setter assign to the same object.
Prompts::DialogAnswerer& dialogAnswerer()
{
    static Prompts::DialogAnswerer answerer;
    return answerer;
}

Prompts::MessageAnswerer& messageAnswerer()
{
    static Prompts::MessageAnswerer answerer;
    return answerer;
}

Prompts::FileAnswerer& fileAnswerer()
{
    static Prompts::FileAnswerer answerer;
    return answerer;
}

QString askDirectory(const Prompts::FileRequest& request)
{
    QFileDialog dialog(request.parent, request.caption, request.directory);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString askSaveFile(const Prompts::FileRequest& request)
{
    QFileDialog dialog(request.parent, request.caption, request.directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // A cancelled dialog has already returned an empty text above, so a suffix is only ever added
    // to a chosen name.
    return Prompts::withDefaultSuffix(dialog.selectedFiles().first(), request.defaultSuffix);
}
} // namespace

QString Prompts::withDefaultSuffix(const QString& path, const QString& suffix)
{
    // "exam" with "can" becomes "exam.can", while "exam.v2" counts as having an extension and
    // stays. An empty path stays empty, so a cancel is never turned into ".can".
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

int Prompts::showMessage(QMessageBox& box)
{
    if (messageAnswerer())
        return messageAnswerer()(box);
    return box.exec();
}

QString Prompts::askFile(const FileRequest& request)
{
    if (fileAnswerer())
        return request.kind == FileDialogKind::Save ? withDefaultSuffix(fileAnswerer()(request), request.defaultSuffix)
                                                    : fileAnswerer()(request);
    switch (request.kind) {
    case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(request.parent, request.caption, request.directory, request.filter);
    case FileDialogKind::Save:
        return askSaveFile(request);
    case FileDialogKind::Directory:
        return askDirectory(request);
    }
    return QString();
}

QStringList Prompts::askFiles(const FileRequest& request)
{
    // Skipping empty parts makes an empty answer an empty list, the same as a cancelled dialog,
    // instead of a list with one empty name.
    if (fileAnswerer())
        return fileAnswerer()(request).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return QFileDialog::getOpenFileNames(request.parent, request.caption, request.directory, request.filter);
}

int Prompts::showDialog(QDialog& dialog)
{
    if (dialogAnswerer())
        return dialogAnswerer()(dialog);
    return dialog.exec();
}

void Prompts::setDialogAnswerer(DialogAnswerer answerer)
{
    dialogAnswerer() = std::move(answerer);
}

void Prompts::setMessageAnswerer(MessageAnswerer answerer)
{
    messageAnswerer() = std::move(answerer);
}

void Prompts::setFileAnswerer(FileAnswerer answerer)
{
    fileAnswerer() = std::move(answerer);
}
