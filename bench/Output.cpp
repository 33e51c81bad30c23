#include "bench/Output.h"

#include <cstdio>

namespace markvell::bench {

namespace {
// Made before main and flushed when the program ends, like any file-scope stream.
QTextStream out(stdout);
} // namespace

QTextStream& benchOut()
{
    return out;
}

} // namespace markvell::bench
