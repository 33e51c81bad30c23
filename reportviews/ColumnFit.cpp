/*
 * Adds up the width at which the table shows all its columns and resizes the window to it, leaving
 * the height alone.
 */
#include "reportviews/ColumnFit.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

void widenForColumns(QWidget* window, QTableWidget* table)
{
    const int columns = table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() +
        table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
    // What the window puts around the table: its layouts' margins, the tab's frame.
    const int around = std::max(0, window->sizeHint().width() - table->sizeHint().width());
    int wanted = columns + around;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Capped before the comparison below, so a window already wider than the screen keeps its
    // width; 2400 wanted on a 1920 screen gives 1920.
    if (screen)
        wanted = std::min(wanted, screen->availableGeometry().width());
    if (wanted > window->width())
        window->resize(wanted, window->height());
}
