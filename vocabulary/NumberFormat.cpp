#include "vocabulary/NumberFormat.h"

namespace markvell {

QString formatPoints(float points)
{
    return QString::number(static_cast<double>(points), 'g', 6);
}

} // namespace markvell
