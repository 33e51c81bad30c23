#include "reportviews/FullView.h"

#include "reportviews/ColumnFit.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The report's fixed-width columns become single blanks between fields. Two blanks go
// last: a two-digit question number is padded with two.
QString normalised(QString line)
{
    line.replace(QStringLiteral("    "), QStringLiteral(" "));
    line.replace(QStringLiteral("   "), QStringLiteral(" "));
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
    return line;
}
} // namespace

FullView::FullView(QWidget* parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FullView"));
    resize(960, 600); // room for the report, not just a corner of it
    setWindowTitle(tr("Detailed report"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));

    auto* tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    auto* verticalLayout_2 = new QVBoxLayout(tab);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    tableWidget = new QTableWidget(tab);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    verticalLayout_2->addWidget(tableWidget);
    tabWidget->addTab(tab, tr("Table"));

    auto* tab_2 = new QWidget();
    tab_2->setObjectName(QStringLiteral("tab_2"));
    auto* verticalLayout_3 = new QVBoxLayout(tab_2);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    textEdit = new QTextEdit(tab_2);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setLineWrapMode(QTextEdit::NoWrap);
    verticalLayout_3->addWidget(textEdit);
    tabWidget->addTab(tab_2, tr("Plain text"));

    verticalLayout->addWidget(tabWidget);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    tabWidget->setCurrentIndex(0);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tableWidget, &QTableWidget::cellClicked, this, &FullView::onTableWidgetCellClicked);
}

void FullView::recieveReport(QStringList report)
{
    // A report always starts with its header; without one there is nothing to label.
    if (report.isEmpty())
        return;

    // The table's size is set, not cleared: rows and columns beyond the new size go,
    // cells within it are overwritten where the new report reaches them.
    tableWidget->setRowCount(report.size() - 1);
    QString header = normalised(report.at(0));
    header.replace(QStringLiteral("StudentID"), tr("Student-ID"));
    const QStringList labels = header.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    tableWidget->setColumnCount(labels.size());
    tableWidget->setHorizontalHeaderLabels(labels);
    reportColumns = labels.size();
    tableWidget->resizeColumnsToContents();

    for (int i = 1; i < report.size(); ++i) {
        QString line = normalised(report.at(i));
        if (line.startsWith(QLatin1Char(' ')))
            line.remove(0, 1);
        textEdit->append(line);
        const QStringList fields = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        const int row = i - 1;
        for (int column = 0; column < fields.size() && column < tableWidget->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(fields.at(column));
            item->setTextAlignment(Qt::AlignCenter);
            tableWidget->setItem(row, column, item);
        }
    }
    // Sized by the labels alone, a question column is as narrow as its number and shows
    // a value such as -0.25 as "-..."; the points must be readable.
    tableWidget->resizeColumnsToContents();
    widenForColumns(this, tableWidget);
}

void FullView::setRowFiles(QStringList files)
{
    // The report's own columns keep their places: the file goes after the last of them.
    const int column = tableWidget->columnCount();
    tableWidget->setColumnCount(column + 1);
    tableWidget->setHorizontalHeaderItem(column, new QTableWidgetItem(tr("File")));
    for (int row = 0; row < tableWidget->rowCount() && row < files.size(); ++row)
        tableWidget->setItem(row, column, new QTableWidgetItem(files.at(row)));
    tableWidget->resizeColumnToContents(column);
    widenForColumns(this, tableWidget);
}

void FullView::setRowNames(QStringList names)
{
    if (reportColumns == 0)
        return;
    // Set again (a class list opened after the scan), the column is refilled, not added.
    QTableWidgetItem* header = tableWidget->horizontalHeaderItem(reportColumns);
    const bool shown = header && header->text() == tr("Name");
    if (names.isEmpty()) {
        if (shown)
            tableWidget->removeColumn(reportColumns);
        return;
    }
    if (!shown) {
        tableWidget->insertColumn(reportColumns);
        tableWidget->setHorizontalHeaderItem(reportColumns, new QTableWidgetItem(tr("Name")));
    }
    for (int row = 0; row < tableWidget->rowCount() && row < names.size(); ++row)
        tableWidget->setItem(row, reportColumns, new QTableWidgetItem(names.at(row)));
    tableWidget->resizeColumnToContents(reportColumns);
    widenForColumns(this, tableWidget);
}

void FullView::onTableWidgetCellClicked(int row, int column)
{
    emit tableWidgetCellClicked(row, column);
}
