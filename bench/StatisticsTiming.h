#pragma once

#include <QtGlobal>

namespace markvell::bench {

// Times the class statistics of a class of sheets students answered at random, graded
// against a random key: the item analysis a batch of that size asks for.
void runStatisticsTiming(int sheets, quint32 seed);

} // namespace markvell::bench
