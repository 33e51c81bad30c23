#pragma once

#include <QString>
#include <QVector>

#include <array>

namespace markvell {

// One question of a key, or one answer read from a sheet (then only number and
// answer are set). Element k of a key or answer vector is question testStart + k.
struct CorrectAnswer
{
    qint32 number = 0;
    QString answer;
    float score = 0.0f;
    float specificScore = 0.0f;
    bool dropped = false; // a key's question that is graded for no one
};

// The keys of sheet versions A to F, index 0 to 5.
using VersionKeys = std::array<QVector<CorrectAnswer>, 6>;

} // namespace markvell
