#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QTabWidget;
class QTableWidget;
class QTextEdit;

// The short report of the last batch: code, version and total per sheet, as a table
// (latest report only) and as text (every report since start-up).
class ShortView : public QDialog
{
    Q_OBJECT

public:
    explicit ShortView(QWidget* parent = nullptr);

signals:
    void tableWidgetRowClicked(int row, int column);

public slots:
    void recieveReport(QStringList report);
    // Three columns after the report's own: the points possible, the total as a
    // percentage of them, and the scan's file, row by row.
    void setRowDetails(QStringList files, QStringList possible, QStringList percentages);
    // With a class list: a column "Name" after the report's own three, the student of
    // each row, and in the text the list's students with no sheet. Nothing without names.
    void setStudents(QStringList names, QStringList absent);

private slots:
    // Connected by object name when the widgets are set up.
    void on_tableWidget_cellClicked(int row, int column);

private:
    QTabWidget* tabWidget = nullptr;
    QTableWidget* tableWidget = nullptr;
    QTextEdit* textEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
