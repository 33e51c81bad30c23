// markvell-sheet: printable blank sheets, sheets filled as a student would, scans of
// them as a scanner or copier would make them, photos of them as a phone's camera
// would, and stacks of scans in one file.

#include "tools/sheet/Commands.h"

#include <QCoreApplication>
#include <QTextStream>

namespace markvell {

namespace {
int usage()
{
    QTextStream(stderr) << "usage: markvell-sheet blank|fill|scan|photo|stack [options]\n"
                           "  markvell-sheet <command> --help   lists a command's options\n";
    return 2;
}
} // namespace

} // namespace markvell

int main(int argc, char* argv[])
{
    using namespace markvell;
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return usage();
    const QString command = arguments.at(1);
    arguments = arguments.mid(2);
    if (command == QLatin1String("blank"))
        return runBlankCommand(arguments);
    if (command == QLatin1String("fill"))
        return runFillCommand(arguments);
    if (command == QLatin1String("scan"))
        return runScanCommand(arguments);
    if (command == QLatin1String("photo"))
        return runPhotoCommand(arguments);
    if (command == QLatin1String("stack"))
        return runStackCommand(arguments);
    return usage();
}
