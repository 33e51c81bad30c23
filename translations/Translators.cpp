/*
 * Loads Qt's texts and the program's independently, so either can be missing without stopping the
 * other; only the program's count in the returned list.
 */
#include "translations/Translators.h"

#include "images/InstallationDir.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace markvell {

QStringList shippedLanguages()
{
    return {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
}

QString translationsDir(const QString& programDir)
{
    return installationDir(programDir) + QStringLiteral("/translations");
}

QStringList installTranslators(QCoreApplication& application, const QLocale& locale)
{
    QStringList loaded;
    // The C locale counts as English and gets no translator.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return loaded;
    // Qt's base texts: the standard buttons and the file dialog.
    auto* qt = new QTranslator(&application);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Installed after Qt's, because Qt searches the latest translator first.
    auto* own = new QTranslator(&application);
    if (own->load(locale, QStringLiteral("markvell"), QStringLiteral("_"),
                  translationsDir(QCoreApplication::applicationDirPath()))) {
        QCoreApplication::installTranslator(own);
        // Keeps the part before the underscore: "de_AT" gives "de".
        loaded.append(locale.name().section(QLatin1Char('_'), 0, 0));
    } else {
        // Otherwise the unused translator would stay until its parent, the application, is
        // destroyed.
        delete own;
    }
    return loaded;
}

} // namespace markvell
