#pragma once

// Qt's JSON reader keeps one of two members of an object that share a name and says
// nothing; a file the teacher's decisions live in must not be read as a guess. This
// scanner goes over the JSON text itself and finds such names.

#include <QByteArray>
#include <QString>

namespace markvell {

struct JsonDuplicateName
{
    QString name;    // as the reader sees it, escapes resolved
    int offset = -1; // of the second one's opening quote; -1 when every name is single
};

// The first member name that one object of the text holds twice. Exact for text that
// parses as JSON; on anything else it stops quietly at the first fault it trips over, or
// names what looks like a name given twice (text that is refused either way).
JsonDuplicateName findDuplicateJsonName(const QByteArray& json);

} // namespace markvell
