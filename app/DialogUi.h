/*
 * Builds the labels, the rule and the OK button of the About box on a dialog passed in, and
 * connects the button so that it closes the box. setupUi creates the widgets and then calls
 * retranslateUi for the texts. Every widget is a child of the dialog and is destroyed with it, so
 * the record frees nothing.
 */
#pragma once

// The About box's widget tree: absolute geometry, no layout.

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QLabel>

// The pointers have no initial values, so none may be read before setupUi has run.
class Ui_Dialog
{
public:
    QDialogButtonBox* buttonBox;
    QLabel* labelTitle;
    QLabel* labelAbout;
    QLabel* labelBackground;
    QLabel* labelLogo;
    QFrame* line;

    // Widgets are created bottom to top, so later ones lie over earlier ones.
    void setupUi(QDialog* Dialog)
    {
        if (Dialog->objectName().isEmpty())
            Dialog->setObjectName(QStringLiteral("Dialog"));
        Dialog->resize(490, 300);
        Dialog->setModal(true);

        buttonBox = new QDialogButtonBox(Dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setGeometry(QRect(320, 250, 81, 32));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Ok);

        labelTitle = new QLabel(Dialog);
        labelTitle->setObjectName(QStringLiteral("labelTitle"));
        labelTitle->setGeometry(QRect(300, 10, 121, 31));
        QFont titleFont;
        titleFont.setFamily(QStringLiteral("Carlito"));
        titleFont.setPointSize(18);
        titleFont.setItalic(false);
        labelTitle->setFont(titleFont);
        labelTitle->setStyleSheet(QStringLiteral("font: 90 18pt \"Carlito\";\ncolor: rgb(46, 52, 54);"));

        labelAbout = new QLabel(Dialog);
        labelAbout->setObjectName(QStringLiteral("labelAbout"));
        labelAbout->setGeometry(QRect(240, 70, 241, 171));
        labelAbout->setFrameShape(QFrame::NoFrame);
        labelAbout->setWordWrap(true);
        labelAbout->setOpenExternalLinks(true);

        labelBackground = new QLabel(Dialog);
        labelBackground->setObjectName(QStringLiteral("labelBackground"));
        // Covers the left side, x from 0 to 220, while the text column starts at 240. The logo, at
        // x 30 to 180, lies inside this panel and must therefore be created after it.
        labelBackground->setGeometry(QRect(0, 0, 221, 301));
        labelBackground->setAlignment(Qt::AlignHCenter | Qt::AlignBottom); // keeps the words clear of the logo
        labelBackground->setStyleSheet(QStringLiteral(
            "background-color: qlineargradient(spread:pad, x1:0.318, y1:0.982682, x2:0.813, y2:0.0340909, "
            "stop:0 rgba(0, 85, 127, 255), stop:1 rgba(255, 255, 255, 255));\n"
            "color: rgb(0, 0, 127);\n"
            "font: 8pt \"ItalicT\";\n"
            "font: 8pt \"Lucida Calligraphy\";\n"));

        labelLogo = new QLabel(Dialog);
        labelLogo->setObjectName(QStringLiteral("labelLogo"));
        labelLogo->setGeometry(QRect(30, 10, 151, 151));
        // Stretches the picture to the 151 by 151 label whatever its own size; one that is not
        // square would be distorted.
        labelLogo->setScaledContents(true);

        line = new QFrame(Dialog);
        line->setObjectName(QStringLiteral("line"));
        line->setGeometry(QRect(240, 50, 221, 16));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setLineWidth(1);
        line->setMidLineWidth(0);

        // Comes after the labels are made, because it writes through their pointers.
        retranslateUi(Dialog);
        // A click on OK sends accepted, and accept hides the dialog without destroying it, so the
        // same object can be shown again.
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, Dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
    }

    void retranslateUi(QDialog* Dialog);
};

namespace Ui {
class Dialog : public Ui_Dialog
{};
} // namespace Ui
