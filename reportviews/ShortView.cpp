/*
 * Shows a short report in a dialog with a table tab and a text tab, and passes cell clicks on as a
 * signal. recieveReport fills the first three columns and cuts the table back to them,
 * setRowDetails then puts three more at fixed places behind them, and setStudents inserts its
 * column between the two groups. The slots need that order, because setRowDetails writes to
 * columns 3 to 5 whatever stands there. Rows are matched by position alone: entry i of each list
 * belongs to line i of the report.
 */
#include "reportviews/ShortView.h"

#include "reportviews/ColumnFit.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Also the index of the first column after the report's own, from which setRowDetails and
// setStudents count.
const int shortColumns = 3;
}

ShortView::ShortView(QWidget* parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShortView"));
    resize(620, 520); // room for the report, not just a corner of it
    setWindowTitle(tr("Short report"));

    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));

    auto* tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    auto* verticalLayout = new QVBoxLayout(tab);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tableWidget = new QTableWidget(tab);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    verticalLayout->addWidget(tableWidget);
    tabWidget->addTab(tab, tr("Table"));

    auto* tab_2 = new QWidget();
    tab_2->setObjectName(QStringLiteral("tab_2"));
    auto* verticalLayout_3 = new QVBoxLayout(tab_2);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    textEdit = new QTextEdit(tab_2);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    verticalLayout_3->addWidget(textEdit);
    tabWidget->addTab(tab_2, tr("Text"));

    verticalLayout_2->addWidget(tabWidget);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setCenterButtons(true);
    verticalLayout_2->addWidget(buttonBox);
    tabWidget->setCurrentIndex(0);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Finds on_tableWidget_cellClicked by the object name "tableWidget", so it has to run after
    // the table is named and placed under the dialog. Renaming either the object or the slot would
    // silently cut off the clicks.
    QMetaObject::connectSlotsByName(this);
}

void ShortView::recieveReport(QStringList report)
{
    tableWidget->setRowCount(report.size());
    // Going back to three columns drops the detail and name columns of the previous report, so
    // setStudents finds no "Name" header and inserts the column anew.
    tableWidget->setColumnCount(shortColumns);
    tableWidget->setHorizontalHeaderLabels({tr("Student-ID"), tr("Version"), tr("Total score")});

    for (int row = 0; row < report.size(); ++row) {
        const QString& line = report.at(row);
        textEdit->append(line);
        // Empty parts are kept so that a missing field does not shift the next one: "123  17"
        // gives "123", "" and "17", and 17 stays under the total.
        const QStringList fields = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        // Fields after the third go to the text tab only.
        for (int column = 0; column < fields.size() && column < shortColumns; ++column)
            tableWidget->setItem(row, column, new QTableWidgetItem(fields.at(column)));
    }

    // Cells a short line did not reach keep their earlier item; they are centred too.
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        for (int column = 0; column < shortColumns; ++column)
            if (QTableWidgetItem* item = tableWidget->item(row, column))
                item->setTextAlignment(Qt::AlignCenter);
    widenForColumns(this, tableWidget);
}

void ShortView::setRowDetails(QStringList files, QStringList possible, QStringList percentages)
{
    tableWidget->setColumnCount(shortColumns + 3);
    tableWidget->setHorizontalHeaderItem(shortColumns, new QTableWidgetItem(tr("Possible")));
    tableWidget->setHorizontalHeaderItem(shortColumns + 1, new QTableWidgetItem(tr("Percent")));
    tableWidget->setHorizontalHeaderItem(shortColumns + 2, new QTableWidgetItem(tr("File")));
    // The order must match the three headers above: k = 1 is percentages and lands in column 4,
    // "Percent". A list shorter than the table leaves its remaining cells untouched.
    const QStringList* columns[] = {&possible, &percentages, &files};
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        for (int k = 0; k < 3; ++k)
            if (row < columns[k]->size()) {
                auto* item = new QTableWidgetItem(columns[k]->at(row));
                item->setTextAlignment(Qt::AlignCenter);
                tableWidget->setItem(row, shortColumns + k, item);
            }
    tableWidget->resizeColumnToContents(shortColumns + 2);
    widenForColumns(this, tableWidget);
}

void ShortView::setStudents(QStringList names, QStringList absent)
{
    // Set again (a class list opened after the scan), the column is refilled, not added.
    QTableWidgetItem* header = tableWidget->horizontalHeaderItem(shortColumns);
    // The column is recognised by its header text. After setRowDetails that place holds
    // "Possible", so the name column is inserted before it and the details move to columns 4 to 6.
    const bool shown = header && header->text() == tr("Name");
    // Without names the absent students are not reported either.
    if (names.isEmpty()) {
        if (shown)
            tableWidget->removeColumn(shortColumns);
        return;
    }
    if (!shown) {
        tableWidget->insertColumn(shortColumns);
        tableWidget->setHorizontalHeaderItem(shortColumns, new QTableWidgetItem(tr("Name")));
    }
    for (int row = 0; row < tableWidget->rowCount() && row < names.size(); ++row)
        tableWidget->setItem(row, shortColumns, new QTableWidgetItem(names.at(row)));
    tableWidget->resizeColumnToContents(shortColumns);
    widenForColumns(this, tableWidget);
    if (absent.isEmpty())
        return;
    // Added to the text on each call with absent students, for example "2 students on the list
    // have no sheet: " and then both, separated by commas.
    const QString count = absent.size() == 1 ? tr("1 student on the list has no sheet")
                                             : tr("%1 students on the list have no sheet").arg(absent.size());
    textEdit->append(count + QStringLiteral(": ") + absent.join(QStringLiteral(", ")));
}

void ShortView::on_tableWidget_cellClicked(int row, int column)
{
    emit tableWidgetRowClicked(row, column);
}
