#pragma once

// The one stream the benchmark prints its report to: the corpus, the scoring, the speed
// run and main all write to stdout through the same buffer, in the order they wrote.

#include <QTextStream>

namespace markvell::bench {

QTextStream& benchOut();

} // namespace markvell::bench
