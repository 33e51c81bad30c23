#pragma once

// Weighs bubble templates against each other on the same straightened sheets: each scan
// is located once, then its version box and answer rows are searched with every
// template, and what each template reads is scored against the truth.

#include "bench/Corpus.h"

#include <QStringList>

#include <vector>

namespace markvell::bench {

// templateDirs each hold an images/variant_filled.png; the sheets are located with the
// templates of readingDir.
void runTemplateTrial(const std::vector<CorpusSheet>& ordinary, const std::vector<CorpusSheet>& faults,
                      const QString& readingDir, const QStringList& templateDirs);

} // namespace markvell::bench
