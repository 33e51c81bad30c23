#include "statisticsview/StatisticsView.h"
StatisticsView::StatisticsView(QWidget* parent)
    : QDialog(parent)
{
}
