#pragma once

// Class lists for the tests, made from codes alone.

#include "classlist/ClassList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace markvell::testing {

// A list of the codes, each student named "somebody".
inline ClassList classListOf(const QStringList& codes)
{
    QByteArray csv = "code,name\n";
    for (const QString& code : codes)
        csv += code.toLatin1() + ",somebody\n";
    ClassList list;
    QString error;
    if (!parseClassList(csv, QString(), &list, &error))
        qWarning("%s", qPrintable(error));
    return list;
}

} // namespace markvell::testing
