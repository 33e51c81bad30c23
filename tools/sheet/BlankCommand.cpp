#include "tools/sheet/Commands.h"

int runBlankCommand(const QStringList&)
{
    return 2;
}
