#pragma once

// The handwriting set: students who write the code free-hand, not along the guide dots.
// How many codes and digits are read right, what each digit is read as, how many codes
// the review names, and how many sheets a class list matches to the right student.

#include "bench/Scoring.h"

namespace markvell::bench {

// The handwriting set's sheets: ordinary scans, pen and pencil, every code free-hand.
std::vector<CorpusSheet> handwritingCorpus(const QString& dir, int count, quint32 seed,
                                           const SheetDrawing::BubblePrint& print);

void reportHandwriting(const char* title, const Tally& t);

} // namespace markvell::bench
