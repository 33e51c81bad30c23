#include "app/UserGuideView.h"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextList>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

UserGuideView::UserGuideView(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UserGuideView"));
    setWindowTitle(tr("Markvell user guide"));
    resize(820, 760);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("guideBrowser"));
    browser->setOpenExternalLinks(true);
    // Each document opened (the guide, or one of the documents it links to) and each
    // change of width fits the pictures again.
    browser->viewport()->installEventFilter(this);
    connect(browser, &QTextBrowser::sourceChanged, this, &UserGuideView::fitPictures);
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
    fitPictures(); // the same source again sends no sourceChanged
    return !browser->document()->isEmpty();
}

bool UserGuideView::eventFilter(QObject* watched, QEvent* event)
{
    // Later, once: fitting may show or hide the scroll bar, and so resize the viewport again.
    if (watched == browser->viewport() && event->type() == QEvent::Resize && !fitPending) {
        fitPending = true;
        QTimer::singleShot(0, this, [this] {
            fitPending = false;
            fitPictures();
        });
    }
    return QDialog::eventFilter(watched, event);
}

QSize UserGuideView::pictureSize(const QString& name)
{
    const QString file = browser->source().resolved(QUrl(name)).toLocalFile();
    auto known = pictureSizes.constFind(file);
    if (known == pictureSizes.constEnd())
        known = pictureSizes.insert(file, QImageReader(file).size());
    return *known;
}

void UserGuideView::fitPictures()
{
    // The pictures are named relative to the document's source; while a document is
    // being set, there is none yet.
    if (browser->source().isEmpty())
        return;
    QTextDocument* document = browser->document();
    // A picture's width is counted at 96 dpi; a screen of more logical dots draws it wider.
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    const qreal dots = device ? device->logicalDpiX() / 96.0 : 1.0;
    const qreal width = (browser->viewport()->width() - 2 * document->documentMargin()) / dots;
    struct Picture
    {
        int position;
        int length; // the same picture twice in a row is one fragment
        QTextImageFormat format;
    };
    std::vector<Picture> changed;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat paragraph = block.blockFormat();
        qreal room = width - paragraph.leftMargin() - paragraph.rightMargin() - paragraph.textIndent() -
            paragraph.indent() * document->indentWidth();
        if (const QTextList* list = block.textList())
            room -= list->format().indent() * document->indentWidth();
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            QTextImageFormat picture = piece.fragment().charFormat().toImageFormat();
            if (!picture.isValid())
                continue;
            const QSize natural = pictureSize(picture.name());
            if (natural.isEmpty())
                continue;
            const qreal shown = std::max<qreal>(1, std::min<qreal>(natural.width(), room));
            if (picture.width() == shown)
                continue;
            picture.setWidth(shown);
            picture.setHeight(natural.height() * shown / natural.width());
            changed.push_back({piece.fragment().position(), piece.fragment().length(), picture});
        }
    }
    // Applied after the walk, which a change of format would upset, and kept out of the
    // undo history, which every resize would grow.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Picture& picture : changed) {
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    cursor.endEditBlock();
}
