#include "tools/sheet/Commands.h"

int runScanCommand(const QStringList&)
{
    return 2;
}
