#pragma once
#include <QDialog>
class StatisticsView : public QDialog
{
    Q_OBJECT
public:
    explicit StatisticsView(QWidget* parent = nullptr);
};
