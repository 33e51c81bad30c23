/*
 * Builds a modal box of two columns: a coloured panel with logo and motto on the left, and title,
 * rule, text and OK button on the right. setupUi creates the widgets, has retranslateUi fill the
 * labels, then connects the button box to the dialog. The member pointers are unset until setupUi
 * has run, and the widgets belong to the dialog, not to this record.
 */
#pragma once

// The About box's widget tree, laid out so that it grows with its fonts and the
// screen's scale instead of clipping them.

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

class Ui_Dialog
{
public:
    QDialogButtonBox* buttonBox;
    QLabel* labelTitle;
    QLabel* labelAbout;
    QFrame* panel; // the coloured side, with the logo above its words
    QLabel* labelBackground;
    QLabel* labelLogo;
    QFrame* line;

    void setupUi(QDialog* Dialog)
    {
        // A name the caller has already given the dialog is kept.
        if (Dialog->objectName().isEmpty())
            Dialog->setObjectName(QStringLiteral("Dialog"));
        // Modal with show() blocks the program's other windows, yet show() itself returns at once.
        Dialog->setModal(true);
        auto* outer = new QHBoxLayout(Dialog);
        // Without margins the panel's colour reaches the edge of the box.
        outer->setContentsMargins(0, 0, 0, 0);
        // The box is as large as its contents, whatever the fonts and the scale.
        outer->setSizeConstraint(QLayout::SetFixedSize);

        panel = new QFrame(Dialog);
        panel->setObjectName(QStringLiteral("panel"));
        // The selector needs the object name set just above. QLabel is itself a QFrame, so a plain
        // QFrame rule would paint the gradient behind both labels too.
        panel->setStyleSheet(QStringLiteral(
            "QFrame#panel { background-color: qlineargradient(spread:pad, x1:0.318, y1:0.982682, x2:0.813, "
            "y2:0.0340909, stop:0 rgba(0, 85, 127, 255), stop:1 rgba(255, 255, 255, 255)); }"));
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(30, 10, 30, 16);
        labelLogo = new QLabel(panel);
        labelLogo->setObjectName(QStringLiteral("labelLogo"));
        labelLogo->setFixedSize(151, 151);
        // The picture is stretched to the fixed 151 by 151, whatever size its file has.
        labelLogo->setScaledContents(true);
        panelLayout->addWidget(labelLogo, 0, Qt::AlignHCenter);
        labelBackground = new QLabel(panel);
        labelBackground->setObjectName(QStringLiteral("labelBackground"));
        labelBackground->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        labelBackground->setStyleSheet(QStringLiteral("font: 8pt \"Lucida Calligraphy\";"));
        // The stretch of 1 gives this label all the height the logo leaves, and its bottom
        // alignment then puts the words at the foot of the panel.
        panelLayout->addWidget(labelBackground, 1);
        outer->addWidget(panel);

        auto* side = new QVBoxLayout();
        side->setContentsMargins(18, 10, 18, 12);
        labelTitle = new QLabel(Dialog);
        labelTitle->setObjectName(QStringLiteral("labelTitle"));
        QFont titleFont;
        titleFont.setFamily(QStringLiteral("Carlito"));
        titleFont.setPointSize(18);
        titleFont.setItalic(false);
        labelTitle->setFont(titleFont);
        // A style sheet font wins over setFont, so a change of size or family has to be made here
        // as well as in titleFont.
        labelTitle->setStyleSheet(QStringLiteral("font: 90 18pt \"Carlito\";"));
        side->addWidget(labelTitle);

        line = new QFrame(Dialog);
        line->setObjectName(QStringLiteral("line"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setLineWidth(1);
        line->setMidLineWidth(0);
        side->addWidget(line);

        labelAbout = new QLabel(Dialog);
        labelAbout->setObjectName(QStringLiteral("labelAbout"));
        labelAbout->setFrameShape(QFrame::NoFrame);
        labelAbout->setWordWrap(true);
        // A click on the link goes straight to the browser; no slot has to handle it.
        labelAbout->setOpenExternalLinks(true);
        // Wide enough for the lines to wrap as a paragraph, not a word a line.
        labelAbout->setMinimumWidth(labelAbout->fontMetrics().averageCharWidth() * 36);
        side->addWidget(labelAbout);
        // Takes up the spare height, so the button stays at the bottom when the panel is the
        // taller column.
        side->addStretch(1);

        buttonBox = new QDialogButtonBox(Dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Ok);
        side->addWidget(buttonBox);
        outer->addLayout(side, 1);

        // Comes after all three text labels exist, because it writes through their pointers.
        retranslateUi(Dialog);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, Dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
    }

    void retranslateUi(QDialog* Dialog);
};

namespace Ui {
class Dialog : public Ui_Dialog
{};
} // namespace Ui
