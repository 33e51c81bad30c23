/*
 * Builds a dialog with a table tab and a plain text tab above an OK button, and passes each click
 * on a table cell on as the dialog's own signal.
 */
#include "reports/FullView.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

FullView::FullView(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FullView"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Detailed report"));
    auto* layout = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    // Both pages are made without a parent; addTab hands them to the tab widget, which then
    // deletes them.
    tableWidget = new QTableWidget();
    textEdit = new QTextEdit();
    // Without wrapping, a long line scrolls sideways and stays on one row.
    textEdit->setLineWrapMode(QTextEdit::NoWrap);
    tabWidget->addTab(tableWidget, QStringLiteral("Table"));
    tabWidget->addTab(textEdit, QStringLiteral("Plain text"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(tabWidget);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tableWidget, &QTableWidget::cellClicked, this, &FullView::onTableWidgetCellClicked);
}

void FullView::recieveReport(QStringList) {}

void FullView::onTableWidgetCellClicked(int row, int column)
{
    emit tableWidgetCellClicked(row, column);
}
