// The file types the package installs, as a desktop finds them: an exam by its name and,
// renamed, by its application id, not as any SQLite file; a key as text of its own. The
// types are read from a database made here of the system's types and ours, as
// update-mime-database makes it when the package is installed.

#include "exam/ExamFile.h"
#include "tests/support/TestFiles.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace markvell;

class FileTypesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir data;
    QTemporaryDir files;

private slots:
    void initTestCase()
    {
        const QString tool = QStandardPaths::findExecutable("update-mime-database");
        const QString system = "/usr/share/mime/packages/freedesktop.org.xml";
        if (tool.isEmpty() || !QFile::exists(system))
            QSKIP("update-mime-database or the system's types are not installed");
        QVERIFY(QDir(data.path()).mkpath("mime/packages"));
        QVERIFY(QFile::copy(system, data.filePath("mime/packages/freedesktop.org.xml")));
        QVERIFY(QFile::copy(MARKVELL_SOURCE_DIR "/packaging/markvell-mime.xml",
                            data.filePath("mime/packages/markvell.xml")));
        QProcess update; // quiet: it notes that the folder is not a system one, as it is meant to be
        update.start(tool, {data.filePath("mime")});
        QVERIFY(update.waitForFinished(60000));
        QCOMPARE(update.exitCode(), 0);
        // Before the first look-up: Qt's database reads its folders then.
        qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", data.filePath("home").toLocal8Bit());

        QString error;
        QVERIFY2(ExamFile::open(files.filePath("physics.exam"), ExamFile::Mode::Create, &error), qPrintable(error));
        QVERIFY(QFile::copy(files.filePath("physics.exam"), files.filePath("physics-copy")));
        writeFileBytes(files.filePath("key.can"), "1 C C C C C C 2 0\n");
        // Any other SQLite file, with an application id of its own.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(files.filePath("other"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("PRAGMA application_id = 1234"));
            QVERIFY(query.exec("CREATE TABLE t (x)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("other");
    }

    void typesOfTheProgramsFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("exam by name") << "physics.exam"
                                      << "application/x-markvell-exam";
        QTest::newRow("exam by its id") << "physics-copy"
                                        << "application/x-markvell-exam";
        QTest::newRow("another SQLite file") << "other"
                                             << "application/vnd.sqlite3";
        QTest::newRow("key") << "key.can"
                             << "application/x-markvell-key";
    }

    void typesOfTheProgramsFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        const QMimeType found = QMimeDatabase().mimeTypeForFile(files.filePath(file));
        QCOMPARE(found.name(), type);
    }

    // A key opens in a text editor too, where no program is chosen for it.
    void keyIsText() { QVERIFY(QMimeDatabase().mimeTypeForName("application/x-markvell-key").inherits("text/plain")); }
};

QTEST_GUILESS_MAIN(FileTypesTest)
#include "test_file_types.moc"
