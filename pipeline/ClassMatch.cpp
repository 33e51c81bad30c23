/*
 * Counts the sheets that carry each code, then looks each code up in the class list and notes the
 * students whose code no sheet carries. The counting has to be finished first, since a later sheet
 * may repeat an earlier one's code. Sheets that take no part keep the defaults their entries are
 * filled with at the start.
 */
#include "pipeline/ClassMatch.h"

#include <QCoreApplication>
#include <QHash>

namespace markvell {

namespace {
bool codeTakesPart(const GradedSheet& sheet)
{
    return sheet.read && !sheet.ungradedReasons().contains(QStringLiteral("code"));
}
} // namespace

ClassMatch matchClassList(const QVector<GradedSheet>& sheets, const ClassList* list)
{
    ClassMatch match;
    match.student.fill(-1, sheets.size());
    match.codeAlone.fill(false, sheets.size());
    match.notOnList.fill(false, sheets.size());
    QHash<QString, int> carriers;
    for (const GradedSheet& sheet : sheets)
        if (codeTakesPart(sheet))
            ++carriers[sheet.code];
    // Without a list this is empty, so the last loop finds nobody absent.
    QVector<bool> present(list ? list->students.size() : 0, false);
    for (int index = 0; index < sheets.size(); ++index) {
        const GradedSheet& sheet = sheets[index];
        if (!codeTakesPart(sheet))
            continue;
        // Codes 17, 17 and 23 are counted 2, 2 and 1 times, so only the third sheet's is alone.
        match.codeAlone[index] = carriers.value(sheet.code) == 1;
        if (!list)
            continue;
        const int student = list->indexOf(sheet.code);
        match.student[index] = student;
        match.notOnList[index] = student < 0;
        if (student >= 0)
            present[student] = true;
    }
    for (int student = 0; student < present.size(); ++student)
        if (!present[student])
            match.absent.append(student);
    return match;
}

QString absentStudentsText(int absent)
{
    if (absent <= 0)
        return QString();
    return absent == 1 ? QCoreApplication::translate("markvell", "1 student on the list has no sheet")
                       : QCoreApplication::translate("markvell", "%1 students on the list have no sheet").arg(absent);
}

} // namespace markvell
