#pragma once

#include <QtGlobal>

namespace markvell::bench {

// Times a class list of students matched against as many sheets: the list read, the
// sheets matched, the review with the nearest codes of those not on it, the names of
// the reports, the grades file and the responses with names.
void runClassListTiming(int students, quint32 seed);

} // namespace markvell::bench
