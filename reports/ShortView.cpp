/*
 * Builds a dialog with a table tab and a text tab above a centred OK button, and passes each click
 * on a table cell on as the dialog's own signal.
 */
#include "reports/ShortView.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

ShortView::ShortView(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ShortView"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Short report"));
    auto* layout = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    // The table and the text box get their parent from addTab, which puts them under the tab
    // widget.
    tableWidget = new QTableWidget();
    textEdit = new QTextEdit();
    tabWidget->addTab(tableWidget, QStringLiteral("Table"));
    tabWidget->addTab(textEdit, QStringLiteral("Text"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttonBox->setCenterButtons(true);
    layout->addWidget(tabWidget);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The private slot stands between the table and the public signal, so users of the dialog need
    // not know the table.
    connect(tableWidget, &QTableWidget::cellClicked, this, &ShortView::onCellClicked);
}

void ShortView::recieveReport(QStringList) {}

void ShortView::onCellClicked(int row, int column)
{
    emit tableWidgetRowClicked(row, column);
}
