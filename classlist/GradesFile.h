#pragma once

// The grades written back into the class list: every column of the list in its order,
// then each student's result, so that the gradebook the list came from takes it back by
// its own columns. Sheets whose code is not on the list follow at the end, marked.

#include "classlist/ClassList.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace markvell {

// A graded sheet as the grades file needs it.
struct SheetResult
{
    QString code;
    QString version;
    QString scanName; // "first.png", "stack p3"
    float points = 0;
    float possible = 0;
    // Why the sheet is no grade ("no version"): its row then carries no points, and says so.
    QString ungraded;
};

// The columns added after the list's own: "points", "possible", "percent", "version",
// "scan", "note".
QStringList gradesColumns();

// CSV in the list's own dialect (a comma list's: UTF-8, commas), CR LF, fields guarded
// against formulas as the responses export guards them; a semicolon list's numbers with
// a decimal comma, behind a byte-order mark. A student with no sheet keeps an empty
// result; a student with two sheets gets a row for each, noted "2 sheets with this
// code"; a sheet whose code is not on the list gets a row at the end with its code in
// the code column and the note "not on list". A sheet that is no grade gives its row no
// points and its reason as the note.
QByteArray gradesCsv(const ClassList& list, const QVector<SheetResult>& sheets);

} // namespace markvell
