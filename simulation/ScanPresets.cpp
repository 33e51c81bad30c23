/*
 * Builds two sets of scan settings, ordinary and hard, by drawing each varying option from a range
 * with a generator started from the caller's seed. The draws run in a fixed order, so reordering
 * them changes the settings a seed stands for.
 */
#include "simulation/ScanSimulator.h"

#include "simulation/SeededRandom.h"

namespace markvell {

namespace {

// Resolutions an office scanner offers.
double scannerDpi(SeededRandom& random)
{
    static const double choices[] = {150, 200, 240, 300};
    return choices[random.uniformInt(0, 3)];
}

} // namespace

ScanOptions realisticScanOptions(quint32 seed)
{
    SeededRandom random(seed);
    ScanOptions options;
    options.dpi = scannerDpi(random);
    options.rotationDegrees = random.uniform(-2.0, 2.0);
    options.perspective = random.uniform(0.0, 0.004);
    options.quarterTurns = random.uniformInt(0, 3);
    options.paperTone = random.uniformInt(225, 250);
    options.inkTone = random.uniformInt(10, 35);
    options.blur = random.uniform(0.3, 1.3);
    options.noise = random.uniform(2.0, 5.0);
    options.jpegQuality = random.uniformInt(60, 95);
    // The scan gets a seed of its own, drawn from the same generator, so its corner shifts and
    // noise also follow from the caller's seed.
    options.seed = random.next();
    return options;
}

ScanOptions hardScanOptions(quint32 seed)
{
    SeededRandom random(seed);
    ScanOptions options;
    options.dpi = scannerDpi(random);
    options.rotationDegrees = random.uniform(-3.0, 3.0);
    options.perspective = random.uniform(0.0, 0.008);
    options.quarterTurns = random.uniformInt(0, 3);
    options.paperTone = random.uniformInt(200, 235);
    options.inkTone = random.uniformInt(25, 55);
    options.blur = random.uniform(0.8, 1.3);
    options.noise = random.uniform(4.0, 8.0);
    options.jpegQuality = 50;
    // A light lid is harmless to the reader; dark ones are a fault of the scan, not a hard case.
    if (random.chance(0.3))
        options.lidGrey = random.uniformInt(150, 200);
    options.seed = random.next();
    return options;
}

} // namespace markvell
