// markvell-sheet: printable blank sheets, sheets filled as a student would, scans of
// them as a scanner or copier would make them, photos of them as a phone's camera
// would, and stacks of scans in one file.

#include "product/ProductInfo.h"
#include "tools/sheet/Commands.h"

#include <QGuiApplication>
#include <QTextStream>

#include <memory>

namespace markvell {

namespace {
// Read by help2man for the manual page: its sections follow the GNU layout.
const char* const helpText = "Usage: markvell-sheet COMMAND [options]\n"
                             "Writes answer sheets: blank ones to print, and sheets filled, scanned and\n"
                             "photographed as a student, a scanner and a phone would, to try Markvell on.\n"
                             "\n"
                             "Commands:\n"
                             "  blank      an empty answer sheet to print, as PNG or PDF\n"
                             "  fill       a sheet filled in as a student would, from a key\n"
                             "  scan       a filled sheet as a scanner or copier delivers it\n"
                             "  photo      a filled sheet as a phone's camera takes it\n"
                             "  stack      scans stacked into one PDF or TIFF file, one sheet a page\n"
                             "\n"
                             "markvell-sheet COMMAND --help lists the options of COMMAND.\n"
                             "\n"
                             "Options:\n"
                             "  --help       display this help and exit\n"
                             "  --version    output version information and exit\n";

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
    // The blank sheet's PDF font needs the Gui application, which needs no display
    // offscreen; the other commands need none.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && qstrcmp(argv[1], "blank") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return usage();
    const QString command = arguments.at(1);
    if (command == QLatin1String("--help")) {
        QTextStream(stdout) << helpText;
        return 0;
    }
    if (command == QLatin1String("--version")) {
        QTextStream(stdout) << "markvell-sheet " << productVersion() << '\n';
        return 0;
    }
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
