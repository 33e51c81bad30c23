#pragma once

// What the reader makes from its installed files (the templates, the digit model),
// made once a process and shared by every sheet and thread: kept while the file's size
// and time stay the same, so that a repaired installation is picked up at the next
// sheet and a missing file is told of at every sheet.

#include <QString>

#include <functional>
#include <memory>

namespace markvell {

// The value made by make from the file at path; make runs again only when the file's
// state has changed since. A value that is empty (make gives nullptr) is not kept.
std::shared_ptr<const void> installedValue(const QString& path,
                                           const std::function<std::shared_ptr<const void>()>& make);

// The same, typed.
template <typename Value>
std::shared_ptr<const Value> installed(const QString& path, const std::function<std::shared_ptr<const Value>()>& make)
{
    return std::static_pointer_cast<const Value>(
        installedValue(path, [&make]() -> std::shared_ptr<const void> { return make(); }));
}

} // namespace markvell
