#pragma once

class QTableWidget;
class QWidget;

// Widens window, never narrowing it, until every column of table shows without
// scrolling sideways; no wider than the screen it is on, where a report of many
// questions scrolls instead.
void widenForColumns(QWidget* window, QTableWidget* table);
