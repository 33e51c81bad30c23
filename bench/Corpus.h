#pragma once

// The seeded corpus: which sheets the benchmark reads, how each was filled and
// scanned, and the faults planted on it. Everything about a sheet follows from its seed.

#include "printing/SheetDrawing.h"
#include "simulation/ScanSimulator.h"
#include "simulation/SheetTruth.h"
#include "simulation/StudentFill.h"

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace markvell::bench {

enum class FaultKind { HalfFill, LightHalfFill, Smudge };

struct CorpusSheet
{
    QString path;
    SheetTruth truth;
    // The page is drawn and filled at pageDpi (0: at the scan's), then scanned: a page
    // drawn at 600 dpi is resampled to the scan's resolution, as a real scanner samples paper.
    double pageDpi = 0;
    SheetDrawing::BubblePrint print;
    ScanOptions scan;
    FillOptions fill;
    // Questions whose only ink is a fault; the truth leaves them empty.
    std::vector<std::pair<int, FaultKind>> faults;
};

// Resolution, skew, feed, instrument and JPEG quality, for the list of failing sheets.
QString describe(const CorpusSheet& s);

// Writes the scan unless the file is already there: a kept corpus is made once and
// read again with other templates.
bool ensureScan(const CorpusSheet& s);

// The ordinary corpus: every resolution from 150 to 600 dpi, skew up to 3 degrees,
// all four feeds, pen, pencil and light pencil, careless fills, half the pages drawn at
// 600 dpi, JPEG 60 to 95; one sheet in five a pen hand that fills over the whole ring,
// scanned at 150 or 300 dpi.
CorpusSheet accuracySheet(const QString& dir, quint32 seed, int index, const SheetDrawing::BubblePrint& print);

// A student of the ordinary corpus who writes the code free-hand instead of along the
// guide dots: the same scans, fills and instruments, the file named "-freehand".
CorpusSheet freeHandSheet(const QString& dir, quint32 seed, int index, const SheetDrawing::BubblePrint& print);

// The fault corpus: hard scans, each sheet with a few half fills and smudges on
// otherwise empty questions, and careless fills on its marked bubbles.
CorpusSheet hardSheet(const QString& dir, quint32 seed, int index, const SheetDrawing::BubblePrint& print);

// Ordinary 300-dpi scans for the speed run.
CorpusSheet speedSheet(const QString& dir, quint32 seed);

} // namespace markvell::bench
