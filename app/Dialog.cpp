/*
 * Puts the words and the logo into the About box. The constructor has setupUi build the widgets;
 * setupUi calls retranslateUi for the texts, and the logo is loaded last, from the installation
 * folder.
 */
#include "app/Dialog.h"

#include "app/DialogUi.h"
#include "images/InstallationDir.h"
#include "product/ProductInfo.h"

#include <QCoreApplication>
#include <QPixmap>

void Ui_Dialog::retranslateUi(QDialog* Dialog)
{
    Dialog->setWindowTitle(QCoreApplication::translate("Dialog", "About"));
    labelTitle->setText(QStringLiteral("<html><head/><body><p align=\"center\">Markvell</p></body></html>"));
    // The link leads to the product's page, while its visible text is the host alone. The
    // three-string arg fills the markers in one pass, so %1 takes the version in both places.
    const QString site = QStringLiteral("https://") + makerWebHost() + QStringLiteral("/markvell/");
    labelAbout->setText(QStringLiteral("<html><body>"
                                       "<p><b>Markvell %1</b><br/>Optical mark reader and grader.</p>"
                                       "<p>Reads scanned answer sheets, grades them against your key and marks "
                                       "every sheet.</p>"
                                       "<p>Version %1 by Tesselwick<br/><a href=\"%2\">%3</a></p>"
                                       "</body></html>")
                            .arg(productVersion(), site, makerWebHost()));
    labelBackground->setText(QStringLiteral(
        "<html><head/><body><p align=\"center\"><span style=\" font-size:12pt; color:#f2f6f8;\"><br/><br/><br/>"
        "For every teacher<br/>who still marks<br/>by lamplight.</span></p></body></html>"));
}

Dialog::Dialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_Dialog)
{
    ui->setupUi(this);
    ui->labelLogo->setPixmap(QPixmap(markvell::installationDir() + QStringLiteral("/images/markvell-icon.png")));
}

Dialog::~Dialog()
{
    // The record is no QObject, so no parent deletes it.
    delete ui;
}
