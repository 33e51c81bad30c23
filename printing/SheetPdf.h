#pragma once

// The empty answer sheet as a vector PDF of one A4 page, to print at actual size, its
// words in an embedded font. Drawing needs the Gui application: without one the PDF is
// empty.

#include "printing/SheetDrawing.h"

#include <QByteArray>

namespace markvell {

QByteArray renderBlankSheetPdf(const SheetDrawing::SheetHeading& heading = {});

} // namespace markvell
