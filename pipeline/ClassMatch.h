#pragma once

// How the sheets of a batch stand against a class list: whose sheet each is, which
// codes only one sheet carries, and which students have no sheet at all.

#include "classlist/ClassList.h"
#include "pipeline/GradedSheet.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

struct ClassMatch
{
    // Per sheet: the student of its code, as an index of the list; -1 when the sheet was
    // not read, its code was not read or is not on the list.
    QVector<int> student;
    // Per sheet: its code was read and is carried by no other read sheet.
    QVector<bool> codeAlone;
    // Per sheet: its code was read (or decided) but is not on the list.
    QVector<bool> notOnList;
    // The students no read sheet carries the code of, in the list's order.
    QVector<int> absent;
};

// Read sheets whose code was read, or decided by the teacher, take part.
ClassMatch matchClassList(const QVector<GradedSheet>& sheets, const ClassList* list);

// "3 students on the list have no sheet", "1 student ... has", for a person; empty for none.
QString absentStudentsText(int absent);

} // namespace markvell
