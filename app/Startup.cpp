/*
 * Turns the command line into a StartupArguments value and then brings the program up on an
 * application object its caller has made. parseStartupArguments touches neither window nor
 * application, so it can run before either exists. startMarkvell sets identity and translations
 * first, holds the splash, builds the main window, and passes the files one by one to
 * openStartupFile before the event loop starts. openStartupFile picks the Form call by the file's
 * kind and answers an unknown kind with a box.
 */
#include "app/Startup.h"

#include "app/MainWindow.h"
#include "exam/OpenableFile.h"
#include "images/InstallationDir.h"
#include "panel/Form.h"
#include "panel/Prompts.h"
#include "product/ProductInfo.h"
#include "translations/Translators.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QSplashScreen>
#include <QThread>

#include <exception>

#include <opencv2/core/utils/logger.hpp>

namespace {
// Read by help2man for the manual page: its sections follow the GNU layout.
const char* const helpText = R"(Usage: markvell [FILE]...
Reads scanned answer sheets, grades them against your key and marks every sheet.

Each FILE is opened at start as the File menu opens it: an exam (.exam), an
answer key (.can) or a class list (.csv, .tsv, .txt). Without FILE, the exam
or the key of last time is offered.

Options:
  --help       display this help and exit
  --version    output version information and exit

Qt's own options are taken too, among them -platform NAME and -style NAME.
Batches without a window: markvell-batch(1); blank and filled sheets:
markvell-sheet(1).
)";

// Qt derives the default places of QSettings and QStandardPaths from these names, so changing one
// moves where such data is looked for. They have to be set before anything that relies on them is
// built.
void setApplicationIdentity(QApplication& application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tesselwick"));
    QCoreApplication::setOrganizationDomain(makerDomain());
    QCoreApplication::setApplicationName(QStringLiteral("Markvell"));
    QCoreApplication::setApplicationVersion(productVersion());
    application.setWindowIcon(QIcon(markvell::installationDir() + QStringLiteral("/images/markvell-icon.png")));
}

// Holds the GUI thread for about three seconds. No event loop runs yet, so repaint() draws the
// picture at once instead of queuing it, and events are handled just between the two sleeps.
void showSplash(QSplashScreen& splash)
{
    QCoreApplication::processEvents();
    splash.show();
    splash.raise();
    splash.repaint();
    splash.setVisible(true);
    QThread::sleep(2);
    QCoreApplication::processEvents();
    QThread::sleep(1);
}
} // namespace

StartupArguments parseStartupArguments(const QStringList& arguments)
{
    StartupArguments parsed;
    // Set by "--": from there on even an argument with a leading dash is a file, so "-- -x.exam"
    // yields the file "-x.exam".
    bool optionsEnd = false;
    for (const QString& argument : arguments.mid(1)) {
        // A lone "-" counts as a file name, not as an option.
        if (optionsEnd || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            parsed.files.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Returns a fresh value, so files and any error gathered so far are dropped.
            return {StartupArguments::Action::Help, {}, QString::fromUtf8(helpText)};
        } else if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            return {StartupArguments::Action::Version, {}, QStringLiteral("markvell %1\n").arg(productVersion())};
        } else if (parsed.action != StartupArguments::Action::Error) {
            // Help or Version further on still wins: it answers without a window.
            parsed.action = StartupArguments::Action::Error;
            // Just the first unknown option is reported: "-x -y" names -x.
            parsed.message = QStringLiteral("markvell: unknown option %1\nTry 'markvell --help'.\n").arg(argument);
        }
    }
    // Cleared after the loop, because files may also follow the unknown option; an Error thus
    // carries no files.
    if (parsed.action == StartupArguments::Action::Error)
        parsed.files.clear();
    return parsed;
}

// Needs window.form to be set already. The kinds that can be opened return from the switch; Other
// falls out of it to the box below.
bool openStartupFile(MainWindow& window, const QString& path)
{
    Form& form = *window.form;
    switch (markvell::openableKind(path)) {
    case markvell::OpenableKind::Exam:
        return form.openExamFile(path);
    case markvell::OpenableKind::Key:
        if (!form.loadKeyFile(path))
            return false;
        // The text is looked up in the MainWindow context, which has to match the translation's
        // context or the English text appears.
        window.changeStatusText(QCoreApplication::translate("MainWindow", "Key loaded from ") +
                                QDir::toNativeSeparators(path));
        return true;
    case markvell::OpenableKind::ClassList:
        return form.openClassListFile(path);
    case markvell::OpenableKind::Other:
        break;
    }
    // The path replaces %1 after translation, so the lookup key stays constant and a translated
    // text has to keep its %1.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Startup", "Markvell"),
                    QCoreApplication::translate("Startup",
                                                "%1 was not opened: Markvell opens exams (.exam), answer "
                                                "keys (.can) and class lists (.csv, .tsv, .txt). Read "
                                                "scans with File > Scan files...")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, &window);
    Prompts::showMessage(box);
    return false;
}

// The translators go in before the window is built, so that texts translated in constructors
// already come out in the user's language.
int startMarkvell(QApplication& application, const QStringList& files)
{
    // Every problem is shown in the program's own boxes; OpenCV's log lines would only
    // confuse whoever reads the terminal.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    setApplicationIdentity(application);
    markvell::installTranslators(application);
    try {
        QPixmap splashPicture(markvell::installationDir() + QStringLiteral("/images/markvell-splash.jpg"));
        QSplashScreen splash(splashPicture);
        showSplash(splash);
        // Window and splash live on this block's stack: exec() has to be called inside it, and
        // both are gone before a catch clause runs.
        MainWindow window;
        window.show();
        splash.finish(&window);
        // The last key is offered just when offerLastExam() returns false.
        if (files.isEmpty()) {
            if (!window.offerLastExam())
                window.offerLastKey();
        }
        // The result is ignored on purpose of the loop: one file that is not opened does not keep
        // the next from being tried.
        for (const QString& file : files)
            openStartupFile(window, file);
        return application.exec();
    } catch (const QString&) {
        // A damaged installation: the window has told the user, the exit status says so.
        application.quit();
        return 1;
    } catch (const std::exception& failure) {
        qCritical("Markvell could not start: %s", failure.what());
        application.quit();
        return 1;
    }
}
