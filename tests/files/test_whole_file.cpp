// Writing a file as a whole: on any failure, the earlier file stays as it was and the
// caller learns why from the system.

#include "files/WholeFile.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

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

    // Only a regular file gives way to the new one. A FIFO, a device or a directory at
    // the name stays as it was (renaming a file over /dev/null would remove it), and the
    // write says why.
    void replacesOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("target");      // what stands at the name
        QTest::addColumn<bool>("followingLinks"); // writeWholeFile, or the writer that follows none
        QTest::addColumn<QString>("refusal");     // empty when the file is written
        for (const bool following : {true, false}) {
            const QString writer = following ? " (whole file)" : " (following no link)";
            const auto row = [&](const QString& target, const QString& refusal) {
                QTest::newRow(qPrintable(target + writer)) << target << following << refusal;
            };
            row("nothing", "");
            row("a regular file", "");
            row("a FIFO", "it is a FIFO, not a regular file");
            row("a device node", "it is a device, not a regular file");
            row("a directory", "it is a directory, not a regular file");
            // writeWholeFile writes where a link leads, as it always has; the writer that
            // follows no link replaces the link itself.
            row("a link to a regular file", "");
            row("a link to a FIFO", following ? "it is a FIFO, not a regular file" : "");
            row("a link to a device", following ? "it is a device, not a regular file" : "");
            // QSaveFile would create the missing file wherever the link points.
            row("a link to nothing", following ? "it is a symbolic link to TARGET, which does not exist" : "");
        }
    }
    void replacesOnlyRegularFiles()
    {
        QFETCH(QString, target);
        QFETCH(bool, followingLinks);
        QFETCH(QString, refusal);
        QTemporaryDir dir, elsewhere;
        const QString path = dir.filePath("out.csv");
        std::unique_ptr<testing::ScratchFifo> fifo;
        QString linked;
        if (target == "a regular file") {
            writeFileBytes(path, "old");
        } else if (target == "a FIFO" || target == "a link to a FIFO") {
            const bool linking = target.startsWith("a link");
            fifo = std::make_unique<testing::ScratchFifo>(linking ? elsewhere.filePath("fifo") : path);
            QVERIFY(fifo->isMade());
            if (linking)
                QVERIFY(QFile::link(elsewhere.filePath("fifo"), path));
        } else if (target == "a device node") {
            if (!testing::makeDeviceNode(path))
                QSKIP("only root may make a device node");
        } else if (target == "a link to a device") {
            // A scratch node, never the system's: a writer that went wrong would remove it.
            linked = elsewhere.filePath("null");
            if (!testing::makeDeviceNode(linked))
                QSKIP("only root may make a device node");
            QVERIFY(QFile::link(linked, path));
        } else if (target == "a directory") {
            QVERIFY(QDir(dir.path()).mkdir("out.csv"));
        } else if (target == "a link to a regular file") {
            writeFileBytes(elsewhere.filePath("old.csv"), "old");
            QVERIFY(QFile::link(elsewhere.filePath("old.csv"), path));
        } else if (target == "a link to nothing") {
            linked = elsewhere.filePath("missing.csv");
            QVERIFY(QFile::link(linked, path));
            refusal.replace("TARGET", linked);
        }
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

        QString error;
        const bool written = followingLinks ? writeWholeFile(path, "new", &error)
                                            : replaceWholeFileNotFollowingLinks(path, "new", &error);
        if (refusal.isEmpty()) {
            QVERIFY2(written, qPrintable(error));
            QCOMPARE(readFileBytes(path), QByteArray("new"));
        } else {
            QVERIFY(!written);
            QCOMPARE(error, refusal);
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
        }
        // Whatever is not a regular file is still there, whichever name was written.
        if (fifo)
            QVERIFY(fifo->isStillThere());
        if (target == "a device node" || target == "a link to a device")
            QVERIFY(testing::isDeviceNode(linked.isEmpty() ? path : linked));
        if (target == "a link to nothing")
            QVERIFY(!QFileInfo::exists(linked));
        if (target == "a directory")
            QVERIFY(QFileInfo(path).isDir());
        if (target == "a link to a regular file") {
            QCOMPARE(QFileInfo(path).isSymLink(), followingLinks);
            QCOMPARE(readFileBytes(elsewhere.filePath("old.csv")), QByteArray(followingLinks ? "new" : "old"));
        }
    }

    // Whether two names land on one file: links of either kind and other spellings lead
    // to the same file; names with nothing there yet compare by their real folder.
    void sameFilePlace_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("one name") << "list.csv"
                                  << "list.csv" << true;
        QTest::newRow("another spelling") << "list.csv"
                                          << "sub/../list.csv" << true;
        QTest::newRow("a symbolic link to it") << "list.csv"
                                               << "link.csv" << true;
        QTest::newRow("a hard link to it") << "list.csv"
                                           << "hard.csv" << true;
        QTest::newRow("another file") << "list.csv"
                                      << "key.can" << false;
        QTest::newRow("a file and a new name") << "list.csv"
                                               << "new.csv" << false;
        QTest::newRow("one new name") << "new.csv"
                                      << "sub/../new.csv" << true;
        QTest::newRow("a new name through a linked folder") << "new.csv"
                                                            << "linkdir/new.csv" << true;
        QTest::newRow("two new names") << "new.csv"
                                       << "other.csv" << false;
        QTest::newRow("a link to nothing and its target") << "dangling.csv"
                                                          << "new.csv" << true;
    }
    void sameFilePlace()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        writeFileBytes(dir.filePath("list.csv"), "code,name\n");
        writeFileBytes(dir.filePath("key.can"), "key");
        QVERIFY(QFile::link(dir.filePath("list.csv"), dir.filePath("link.csv")));
        QCOMPARE(::link(QFile::encodeName(dir.filePath("list.csv")).constData(),
                        QFile::encodeName(dir.filePath("hard.csv")).constData()),
                 0);
        QVERIFY(QFile::link(dir.path(), dir.filePath("linkdir")));
        QVERIFY(QFile::link(dir.filePath("new.csv"), dir.filePath("dangling.csv")));
        QCOMPARE(markvell::sameFilePlace(dir.filePath(first), dir.filePath(second)), same);
        QCOMPARE(markvell::sameFilePlace(dir.filePath(second), dir.filePath(first)), same);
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
