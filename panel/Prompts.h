#pragma once

#include <QString>

#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

// Every modal message box and file dialog of the program goes through here. The
// program shows the real Qt dialogs; a test installs answerers instead, so that it
// can see what was asked and answer it without a nested event loop waiting for a user.
class Prompts
{
public:
    enum class FileDialogKind { Open, Save, Directory };

    struct FileRequest
    {
        FileDialogKind kind = FileDialogKind::Open;
        QWidget* parent = nullptr;
        QString caption;
        QString filter;
        QString directory; // where the dialog starts; empty for the dialog's own choice
        // Save only: added to a name typed without an extension ("can" makes "exam"
        // "exam.can"), so that the Open dialog's filter finds the file again; a name with
        // an extension is kept as typed.
        QString defaultSuffix;
    };

    using MessageAnswerer = std::function<int(QMessageBox&)>;
    using FileAnswerer = std::function<QString(const FileRequest&)>;
    using DialogAnswerer = std::function<int(QDialog&)>;

    // The name with the request's default suffix added when it has no extension.
    static QString withDefaultSuffix(const QString& path, const QString& suffix);

    // Shows the box modally and returns its result (QMessageBox::exec).
    static int showMessage(QMessageBox& box);

    // Asks for a file or directory; an empty text means the dialog was cancelled.
    static QString askFile(const FileRequest& request);
    // Open only, several files at once; a test's answerer gives them one a line.
    static QStringList askFiles(const FileRequest& request);

    // Any other modal dialog (the print dialog, a dialog of the program's own); returns
    // its result (QDialog::exec). A test's answerer fills it in and accepts or rejects.
    static int showDialog(QDialog& dialog);

    // Test hooks: an empty function restores the real dialogs.
    static void setMessageAnswerer(MessageAnswerer answerer);
    static void setFileAnswerer(FileAnswerer answerer);
    static void setDialogAnswerer(DialogAnswerer answerer);
};
