#include "tools/sheet/Commands.h"

int runFillCommand(const QStringList&)
{
    return 2;
}
