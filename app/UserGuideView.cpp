/*
 * Finds the installed Markdown guide and shows it in a dialog with a Close button. installedGuide
 * is static, so a caller can look for the file before making the dialog, and showGuide then loads
 * the path into the browser that the constructor made.
 */
#include "app/UserGuideView.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

UserGuideView::UserGuideView(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UserGuideView"));
    setWindowTitle(tr("Markvell user guide"));
    resize(820, 760);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("guideBrowser"));
    browser->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    layout->addWidget(buttons);
}

QString UserGuideView::installedGuide(const QString& applicationDir)
{
    const QDir programs(applicationDir);
    // The order decides when both files exist: the copy beside the program wins. canonicalFilePath
    // then removes the ".." of the second candidate.
    for (const QString& candidate : {programs.filePath(QStringLiteral("doc/manual.md")),
                                     programs.filePath(QStringLiteral("../share/doc/markvell/manual.md"))})
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).canonicalFilePath();
    return QString();
}

bool UserGuideView::showGuide(const QString& path)
{
    if (!QFileInfo(path).isReadable())
        return false;
    // As a source, so that its pictures and documents are found beside it.
    browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    // A readable file that gives an empty document also counts as not shown.
    return !browser->document()->isEmpty();
}
