#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QTabWidget;
class QTableWidget;
class QTextEdit;

// The short report of the last batch: code, version and total per sheet.
class ShortView : public QDialog
{
    Q_OBJECT

public:
    explicit ShortView(QWidget* parent = nullptr);

signals:
    void tableWidgetRowClicked(int row, int column);

public slots:
    // Not built yet: the batch scan that produces reports does not exist so far.
    void recieveReport(QStringList report);

private slots:
    void onCellClicked(int row, int column);

private:
    QTabWidget* tabWidget = nullptr;
    QTableWidget* tableWidget = nullptr;
    QTextEdit* textEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
