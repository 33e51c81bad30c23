#pragma once

// The lines of the detailed report, as the report dialogs and the report file show them.

#include <QString>

// "StudentID Ver" and every question number of the range, right-aligned in four columns.
QString reportHeaderLine(int firstQuestion, int lastQuestion);
