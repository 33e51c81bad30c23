#include "panel/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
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
} // namespace

int Prompts::showMessage(QMessageBox& box)
{
    if (messageAnswerer())
        return messageAnswerer()(box);
    return box.exec();
}

QString Prompts::askFile(const FileRequest& request)
{
    if (fileAnswerer())
        return fileAnswerer()(request);
    switch (request.kind) {
    case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(request.parent, request.caption, request.directory, request.filter);
    case FileDialogKind::Save:
        return QFileDialog::getSaveFileName(request.parent, request.caption, request.directory, request.filter);
    case FileDialogKind::Directory:
        return askDirectory(request);
    }
    return QString();
}

void Prompts::setMessageAnswerer(MessageAnswerer answerer)
{
    messageAnswerer() = std::move(answerer);
}

void Prompts::setFileAnswerer(FileAnswerer answerer)
{
    fileAnswerer() = std::move(answerer);
}
