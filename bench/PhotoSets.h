#pragma once

// The phone photos a reader finds hard, beside the ordinary corpus: heavily blurred,
// dark or glared ones, pages the frame cuts, two sheets in one photo. Each set is
// photographed once into the corpus and reused, and told by what was read right, what
// was refused and why, and what was graded wrong without the review naming it.

#include "pipeline/GradedSheet.h"
#include "simulation/SheetTruth.h"
#include "vocabulary/SheetItem.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace markvell::bench {

// The items of a read sheet that differ from the truth: the version, each code digit
// (the whole code when its length differs), each answer; the answers only of a sheet
// graded for its version.
SheetItems wrongItems(const GradedSheet& sheet, const SheetTruth& truth);

// Those of them that would go out wrong unnoticed: the review (reviewItems, reviewNotes)
// does not name them, and for the version or the code, the sheet is not ungraded for it.
SheetItems unnamedWrongItems(const GradedSheet& sheet, const SheetTruth& truth);

// The first sentence of a warning, without the file it names: "Photo blurred, retake.".
QString warningHead(const QString& warning);

// The photos' path against the scan's path alone on one core, the median over the 12 MP
// photos at paths: "photo path / scan path, 12 MP, one core: X s / Y s = R".
QString photoPathAgainstScanPath(const QStringList& paths, const QString& applicationDir);

// The hard sets photographed into corpus and read: hard (count / 4 heavily blurred, dark
// or glared, and a few dark, noisy and sharp), cut (count / 8, at least one of every
// side and corner) and two sheets (count / 10).
void runHardPhotoSets(int count, quint32 seed, const QString& corpus, const QString& applicationDir,
                      bool photoPath = true);

} // namespace markvell::bench
