#pragma once

// The texts a reading gives besides the letters A..E: a row or version box with no
// accepted mark reads "Z", an answer row with more than one mark reads "W". They are
// stored in reports, CSV files and key files, so they never change.

#include <QLatin1String>
#include <QString>

namespace markvell {

inline constexpr QLatin1String noAnswerCode("Z");
inline constexpr QLatin1String severalAnswersCode("W");

// The version a sheet reads as when no accepted version bubble was found.
inline constexpr QLatin1String noVersionCode = noAnswerCode;

// Stands in a student code for a box that holds no digit: never a digit, so a code with
// an empty box can never pass for a student's.
inline constexpr QChar emptyCodeBox(u'_');

} // namespace markvell
