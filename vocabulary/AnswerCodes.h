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

} // namespace markvell
