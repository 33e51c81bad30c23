#pragma once

// The empty answer sheet as a vector PDF of one A4 page, to print at actual size.

#include "printing/SheetDrawing.h"

#include <QByteArray>

namespace markvell {

// A4 in points.
constexpr double a4WidthPt = 595.276;
constexpr double a4HeightPt = 841.89;

QByteArray renderBlankSheetPdf(const SheetDrawing::SheetHeading& heading = {});

} // namespace markvell
