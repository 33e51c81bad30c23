#pragma once

// Random numbers for simulated sheets and scans. The standard library's distributions
// differ between implementations, so the draws are computed here from the raw
// Mersenne Twister output: a seed gives the same sheet on every platform.

#include <QtGlobal>

#include <random>

namespace markvell {

class SeededRandom
{
public:
    explicit SeededRandom(quint32 seed);

    quint32 next();
    // Uniform in [0, 1), 53 bits.
    double uniform();
    // Uniform in [low, high).
    double uniform(double low, double high);
    // Uniform integer in [low, high], both ends included.
    int uniformInt(int low, int high);
    double normal(double mean, double sigma);
    bool chance(double probability);
    // A seed for an independent stream, so that adding draws to one part of a
    // simulation does not change another.
    quint32 fork();

private:
    std::mt19937 engine_;
};

} // namespace markvell
