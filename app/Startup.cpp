/*
 * Starts the program and runs its event loop: identity first, then the splash picture, then the
 * main window and the offers to reopen earlier work. startMarkvell returns the loop's exit status,
 * or 1 when a QString or a std::exception is thrown on the way.
 */
#include "app/Startup.h"

#include "app/MainWindow.h"
#include "images/InstallationDir.h"
#include "product/ProductInfo.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSplashScreen>
#include <QThread>

#include <exception>

#include <opencv2/core/utils/logger.hpp>

namespace {
void setApplicationIdentity(QApplication& application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tesselwick"));
    QCoreApplication::setOrganizationDomain(makerDomain());
    QCoreApplication::setApplicationName(QStringLiteral("Markvell"));
    QCoreApplication::setApplicationVersion(productVersion());
    application.setWindowIcon(QIcon(markvell::installationDir() + QStringLiteral("/images/markvell-icon.png")));
}

// Holds the thread for three seconds in all. No events are handled during a sleep, so repaint
// draws the picture beforehand and processEvents runs between the two pauses.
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

int startMarkvell(QApplication& application)
{
    // Every problem is shown in the program's own boxes; OpenCV's log lines would only
    // confuse whoever reads the terminal.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    setApplicationIdentity(application);
    try {
        QPixmap splashPicture(markvell::installationDir() + QStringLiteral("/images/markvell-splash.jpg"));
        QSplashScreen splash(splashPicture);
        showSplash(splash);
        MainWindow window;
        window.show();
        splash.finish(&window);
        // The key is offered only when no exam was opened, because an opened exam has already put
        // its own key in the table.
        if (!window.offerLastExam())
            window.offerLastKey();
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
