#pragma once

// Sheets as students fill them, drawn at random from a seed: the same seed gives the
// same truth everywhere.

#include "simulation/SheetTruth.h"

#include <QtGlobal>

namespace markvell {

// One version letter, eight code digits, and questionCount answers of which about emptyRate are
// left empty and about doubleRate carry two marks; the rest carry one letter.
SheetTruth randomTruth(quint32 seed, double emptyRate = 0.05, double doubleRate = 0.02);

// A student answering a test whose correct answers are keyAnswers (questionCount entries, question
// 1 first, for the student's version): about rightRate of the answered questions get the
// key's letter, the others a different one. A key entry that is not a single letter A..E
// gets a random answer. Empty and double answers as in randomTruth.
SheetTruth studentTruth(quint32 seed, const QString& version, const QStringList& keyAnswers, double rightRate,
                        double emptyRate = 0.03, double doubleRate = 0.01);

} // namespace markvell
