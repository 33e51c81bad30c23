/*
 * Derives uniform, integer, normal and yes-or-no draws from the 32-bit output of one seeded
 * engine. All of them advance the same state, so the sequence of calls determines each later
 * value.
 */
#include "simulation/SeededRandom.h"

#include <cmath>

namespace markvell {

SeededRandom::SeededRandom(quint32 seed)
    : engine_(seed)
{}

quint32 SeededRandom::next()
{
    return static_cast<quint32>(engine_());
}

double SeededRandom::uniform()
{
    // Two draws supply the 53 bits a double holds exactly, giving values from 0 up to but not
    // including 1.
    const quint64 high = next() >> 5;                                    // 27 bits
    const quint64 low = next() >> 6;                                     // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0; // 2^53
}

double SeededRandom::uniform(double low, double high)
{
    return low + (high - low) * uniform();
}

int SeededRandom::uniformInt(int low, int high)
{
    const double span = static_cast<double>(high) - low + 1.0;
    // Both ends are included: for 0..3 the span is 4, and a uniform of 0.99 gives 3.
    const int value = low + static_cast<int>(std::floor(uniform() * span));
    return value > high ? high : value;
}

double SeededRandom::normal(double mean, double sigma)
{
    // Box-Muller; 1 - u keeps the logarithm away from zero.
    const double radius = std::sqrt(-2.0 * std::log(1.0 - uniform()));
    const double angle = 6.283185307179586 * uniform();
    return mean + sigma * radius * std::cos(angle);
}

bool SeededRandom::chance(double probability)
{
    // Since uniform() stays below 1, probability 0 never hits and 1 always does.
    return uniform() < probability;
}

quint32 SeededRandom::fork()
{
    return next();
}

} // namespace markvell
