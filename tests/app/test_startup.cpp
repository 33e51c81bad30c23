/*
 * Starts the program inside the test, with whole and with damaged image files, and checks the exit
 * status, the message boxes and the windows that result. init() copies the images afresh before
 * each case, so a case may delete or change them freely. The answerer installed in initTestCase
 * records every box in shownBoxes, which init() empties. Order matters: the case with the missing
 * file expects no stored window size, and the later intact run stores one.
 */
#include "app/Dialog.h"
#include "app/DialogUi.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "images/ResourceImage.h"
#include "panel/Prompts.h"
#include "tests/support/PrivateSettings.h"

#include <QtTest>
#include <QtWidgets>

using namespace markvell;

// This program lives in a directory of its own: its "images" below it is a copy of the
// shipped images that the cases damage and restore.
class StartupTest : public QObject
{
    Q_OBJECT

    testing::PrivateSettings privateSettings;

    static QString imagesDir() { return QCoreApplication::applicationDirPath() + "/images"; }

    struct ShownBox
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    QList<ShownBox> shownBoxes;

private slots:
    void initTestCase()
    {
        QVERIFY(privateSettings.use());
        // Installed once for all cases; it uses the test object, which outlives them.
        Prompts::setMessageAnswerer([this](QMessageBox& box) {
            shownBoxes.append({box.windowTitle(), box.text(), box.icon()});
            return int(QMessageBox::Ok);
        });
    }

    void init()
    {
        shownBoxes.clear();
        QDir().mkpath(imagesDir());
        for (const ResourceImage& image : resourceImageList()) {
            const QString target = imagesDir() + "/" + image.fileName;
            // QFile::copy does not overwrite, so a file left damaged by the previous case has to
            // go first.
            QFile::remove(target);
            QVERIFY(QFile::copy(QString(MARKVELL_SOURCE_DIR) + "/images/" + image.fileName, target));
        }
    }

    void damagedInstallationStopsWithFailureStatus()
    {
        QVERIFY(QFile::remove(imagesDir() + "/variant_filled.png"));
        const int status = startMarkvell(*qApp);
        QVERIFY(status != 0);
        QCOMPARE(shownBoxes.size(), 1);
        QCOMPARE(shownBoxes[0].title, QString("Files are damaged"));
        QCOMPARE(shownBoxes[0].icon, QMessageBox::Critical);
        QVERIFY(shownBoxes[0].text.startsWith("Please download fresh installation. <br><a href=\"http://"));
        // The check comes before any window is built, so not even a hidden one may be left behind.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<MainWindow*>(widget));
        QVERIFY(!QSettings("Markvell", "Tesselwick").contains("Config/Window size"));
    }

    void constructorThrowsModified()
    {
        // The image is still there and merely four bytes longer, so a check for missing files
        // alone would not notice.
        QFile template7(imagesDir() + "/seven_new.png");
        QVERIFY(template7.open(QIODevice::Append));
        template7.write("junk");
        template7.close();
        try {
            MainWindow window;
            QFAIL("a damaged installation must not give a main window");
        } catch (const QString& reason) {
            QCOMPARE(reason, QString("modified"));
        }
    }

    void intactInstallationRunsUntilTheWindowCloses()
    {
        // Close the window the way a user would, once start-up has handed over from the
        // splash screen to the main window.
        QTimer closer;
        // Looks every 50 ms and closes the window only when it is visible and the splash screen is
        // gone, so the handover between the two is part of what is tested.
        QObject::connect(&closer, &QTimer::timeout, [] {
            MainWindow* window = nullptr;
            bool splashShown = false;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<QSplashScreen*>(widget) && widget->isVisible())
                    splashShown = true;
                if (auto* main = qobject_cast<MainWindow*>(widget))
                    window = main;
            }
            if (window && window->isVisible() && !splashShown)
                window->close();
        });
        closer.start(50);
        // A way out if the window never appears: the event loop ends with 99 and the test does not
        // hang.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        QCOMPARE(startMarkvell(*qApp), 0);
        QVERIFY(shownBoxes.isEmpty());
        QCOMPARE(QCoreApplication::applicationName(), QString("Markvell"));
        QCOMPARE(QCoreApplication::organizationName(), QString("Tesselwick"));
        QCOMPARE(QCoreApplication::applicationVersion(), QString("1.1.0"));
        QVERIFY(QSettings("Markvell", "Tesselwick").contains("Config/Window size"));
    }

    void aboutDialogShowsTheLogoWhenPresent()
    {
        Dialog withLogo;
        QVERIFY(withLogo.isModal());
        QCOMPARE(withLogo.windowTitle(), QString("About"));
        QVERIFY(!withLogo.ui->labelLogo->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(withLogo.ui->labelAbout->openExternalLinks());

        // The dialog must still open without the picture, with an empty label.
        QVERIFY(QFile::remove(imagesDir() + "/markvell-icon.png"));
        Dialog withoutLogo;
        QVERIFY(withoutLogo.ui->labelLogo->pixmap(Qt::ReturnByValue).isNull());
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
