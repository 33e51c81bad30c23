#include "app/Startup.h"
#include "recognition/ImageMemory.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling); // before any QApplication exists
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // --help and --version are answered before QApplication, which needs a screen: they
    // work on a terminal without one, and help2man reads them at build time.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const StartupArguments early = parseStartupArguments(arguments);
    if (early.action == StartupArguments::Action::Help || early.action == StartupArguments::Action::Version) {
        QTextStream(stdout) << early.message;
        return 0;
    }

    markvell::keepImageMemory();
    QApplication application(argc, argv);
    // Now without Qt's own options, which the early look took for unknown ones.
    const StartupArguments parsed = parseStartupArguments(QCoreApplication::arguments());
    if (parsed.action == StartupArguments::Action::Error) {
        QTextStream(stderr) << parsed.message;
        return 2;
    }
    return startMarkvell(application, parsed.files);
}
