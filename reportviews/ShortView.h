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

private slots:
    // Connected by object name when the widgets are set up.
    void on_tableWidget_cellClicked(int row, int column);

private:
    QTabWidget* tabWidget = nullptr;
    QTableWidget* tableWidget = nullptr;
    QTextEdit* textEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
