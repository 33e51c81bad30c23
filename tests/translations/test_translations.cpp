// Every shipped language loads, with the program's texts and Qt's own; English needs
// neither and keeps the program's texts as they are written.

#include "translations/Translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>

using namespace markvell;

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedLanguageLoads_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : shippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void shippedLanguageLoads()
    {
        QFETCH(QString, language);
        const QLocale locale(language);
        QTranslator own;
        QVERIFY2(own.load(locale, QStringLiteral("markvell"), QStringLiteral("_"),
                          translationsDir(QCoreApplication::applicationDirPath())),
                 qPrintable(translationsDir(QCoreApplication::applicationDirPath())));
        QVERIFY(!own.isEmpty());
        // The window's first texts are translated, not left in English.
        for (const auto& [context, text] : {std::pair{"MainWindow", "&New exam..."}, std::pair{"Form", "Start scan"}}) {
            const QString translated = own.translate(context, text);
            QVERIFY2(!translated.isEmpty() && translated != QLatin1String(text), text);
        }
        // Qt's own buttons and dialogs, from Debian's Qt translations.
        QTranslator qt;
        QVERIFY(qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
        QVERIFY(!qt.isEmpty());
    }

    void englishKeepsTheProgramsTexts()
    {
        auto* application = QCoreApplication::instance();
        QVERIFY(installTranslators(*application, QLocale(QLocale::English)).isEmpty());
        QCOMPARE(QCoreApplication::translate("Form", "Start scan"), QStringLiteral("Start scan"));
    }

    void installedForTheLocale()
    {
        auto* application = QCoreApplication::instance();
        QCOMPARE(installTranslators(*application, QLocale(QStringLiteral("de_DE"))), QStringList{"de"});
        QVERIFY(QCoreApplication::translate("Form", "Start scan") != QLatin1String("Start scan"));
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "test_translations.moc"
