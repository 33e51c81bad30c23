#pragma once

// Help > User Guide: the guide installed with the program, shown in a text browser, so
// that it opens with no web browser and no network.

#include <QDialog>
#include <QHash>
#include <QSize>

class QTextBrowser;

class UserGuideView : public QDialog
{
    Q_OBJECT

public:
    explicit UserGuideView(QWidget* parent = nullptr);

    // The guide's file for a program in applicationDir: doc/manual.md beside it (a build)
    // or share/doc/markvell/manual.md above it (an installation); empty when neither is.
    static QString installedGuide(const QString& applicationDir);
    // Shows the guide at path; false when it cannot be read.
    bool showGuide(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows every picture at its own size, or narrower to fit the view's width.
    void fitPictures();
    QSize pictureSize(const QString& name);

    QTextBrowser* browser = nullptr;
    QHash<QString, QSize> pictureSizes; // read from the files' headers, once a picture
    bool fitPending = false;
};
