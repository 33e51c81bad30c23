// Writing a file as a whole: on any failure, the earlier file stays as it was and the
// caller learns why from the system.

#include "files/WholeFile.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace markvell;

namespace {
// Files may grow to at most bytes while it lives, as on a nearly full disk; the write
// that passes the limit fails with EFBIG instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &earlier);
        rlimit limited = earlier;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &earlier); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit earlier{};
};
} // namespace

class WholeFileTest : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.txt");
        writeFileBytes(path, "old");
        QString error;
        QVERIFY(writeWholeFile(path, "new content", &error));
        QCOMPARE(readFileBytes(path), QByteArray("new content"));
        QVERIFY(error.isEmpty());
    }

    // Sizes around the buffer a file keeps before it writes: the failure may come from
    // the write itself or only when the file is flushed at the end.
    void failedWriteKeepsTheEarlierFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("smaller than a buffer") << 3000;
        QTest::newRow("several buffers") << 100000;
    }
    void failedWriteKeepsTheEarlierFile()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("responses.csv");
        writeFileBytes(path, "the earlier file");
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(1024);
            written = writeWholeFile(path, QByteArray(size, 'x'), &error);
        }
        QVERIFY(!written);
        QCOMPARE(readFileBytes(path), QByteArray("the earlier file"));
        QCOMPARE(error, QStringLiteral("File too large"));                               // the system's words for EFBIG
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"responses.csv"}); // no leftovers
    }

    // In a folder others write to: a link planted at the name is replaced, never followed.
    void replacingDoesNotFollowALink()
    {
        QTemporaryDir shared, elsewhere;
        const QString victim = elsewhere.filePath("precious.txt");
        writeFileBytes(victim, "the teacher's own file");
        const QString path = shared.filePath("a_scanned.jpg");
        QVERIFY(QFile::link(victim, path));
        QString error;
        QVERIFY2(replaceWholeFileNotFollowingLinks(path, "copy", &error), qPrintable(error));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(readFileBytes(path), QByteArray("copy"));
        QCOMPARE(readFileBytes(victim), QByteArray("the teacher's own file"));
        QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::ReadOther);
        QCOMPARE(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a_scanned.jpg"});
    }

    void replacingOnAFullDiskKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a_scanned.jpg");
        writeFileBytes(path, "the earlier copy");
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(1024);
            written = replaceWholeFileNotFollowingLinks(path, QByteArray(100000, 'x'), &error);
        }
        QVERIFY(!written);
        QCOMPARE(error, QStringLiteral("File too large"));
        QCOMPARE(readFileBytes(path), QByteArray("the earlier copy"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a_scanned.jpg"});
    }

    void unwritableDirectorySaysWhy()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QString error;
        const bool written = writeWholeFile(dir.filePath("report.txt"), "text", &error);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (::geteuid() == 0)
            QSKIP("root may write anywhere");
        QVERIFY(!written);
        QVERIFY2(!error.isEmpty() && !error.contains("Unknown error"), qPrintable(error));
    }
};

QTEST_APPLESS_MAIN(WholeFileTest)
#include "test_whole_file.moc"
