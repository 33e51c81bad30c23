#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QTabWidget;
class QTableWidget;
class QTextEdit;

// The detailed report of the last batch: points of every question per sheet, as a
// table (latest report only) and as plain text (every report since start-up).
class FullView : public QDialog
{
    Q_OBJECT

public:
    explicit FullView(QWidget* parent = nullptr);

signals:
    void tableWidgetCellClicked(int row, int column);

public slots:
    void recieveReport(QStringList report);
    // A last column, "File", naming the scan of each row, after the report's own columns.
    void setRowFiles(QStringList files);
    // With a class list: a column "Name" after the report's own columns, the student of
    // each row (empty for a code not on the list). Nothing without names.
    void setRowNames(QStringList names);
    void onTableWidgetCellClicked(int row, int column);

private:
    QTabWidget* tabWidget = nullptr;
    QTableWidget* tableWidget = nullptr;
    QTextEdit* textEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    int reportColumns = 0; // the columns of the report's own header
};
