// Reading a file the user named: only a regular file, never waiting on a FIFO, never
// reading on and on from a device, never more than the limit.

#include "files/RegularFile.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace markvell;

// Runs one table of targets through readRegularFile. Each row gives what stands at the path, the
// byte limit, the expected status and a part of the reason. The test sets the target up, mostly in
// a fresh temporary directory, reads it once, then checks the status, the reason and the bytes.
// The enum is declared a metatype because a QTest column needs that to carry it.
Q_DECLARE_METATYPE(FileRead::Status)

class RegularFileTest : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyRegularFilesUpToTheLimit_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("limit");
        QTest::addColumn<FileRead::Status>("status");
        QTest::addColumn<QString>("reason"); // a part of it
        using S = FileRead::Status;
        // The limit is inclusive: these 10 bytes pass a limit of 10, while the 11 bytes two rows
        // down are refused.
        QTest::newRow("a regular file") << "0123456789" << 10 << S::Read << "";
        QTest::newRow("an empty file") << "" << 10 << S::Read << "";
        QTest::newRow("one byte past the limit") << "0123456789!" << 10 << S::TooLarge << "it is larger than 10 bytes";
        QTest::newRow("a link to a regular file") << "link" << 100 << S::Read << "";
        QTest::newRow("a FIFO") << "fifo" << 10 << S::NotRegular << "it is a FIFO, not a regular file";
        QTest::newRow("a link to a FIFO")
            << "link to fifo" << 10 << S::NotRegular << "it is a FIFO, not a regular file";
        // Read on, it would give 2 GB of zeros before anything noticed.
        QTest::newRow("a link to /dev/zero") << "zero" << 10 << S::NotRegular << "it is a device, not a regular file";
        QTest::newRow("a directory") << "directory" << 10 << S::NotRegular << "it is a directory, not a regular file";
        QTest::newRow("nothing") << "nothing" << 10 << S::CannotOpen << "No such file or directory";
        // Regular files whose size says 0: what they hold is read all the same, and the
        // limit holds, as for a file that grows while it is read.
        QTest::newRow("a file that says it is empty") << "/proc/self/status" << 1000000 << S::Read << "";
        QTest::newRow("a file that says it is empty, past the limit")
            << "/proc/self/maps" << 10 << S::TooLarge << "it is larger than 10 bytes";
    }
    void readsOnlyRegularFilesUpToTheLimit()
    {
        QFETCH(QString, target);
        QFETCH(int, limit);
        QFETCH(FileRead::Status, status);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath("key.can");
        // Declared outside the branches so that the FIFO outlives the read and can be asked about
        // it at the end; null for rows without one.
        std::unique_ptr<testing::ScratchFifo> fifo;
        QByteArray content;
        if (target == "link") {
            content = "1 A B C D E A 1 0\n";
            writeFileBytes(dir.filePath("real.can"), content);
            QVERIFY(QFile::link(dir.filePath("real.can"), path));
        } else if (target == "fifo" || target == "link to fifo") {
            const bool linking = target == "link to fifo";
            // When linking, the FIFO gets a name of its own and the link takes the path that is
            // read.
            fifo =
                std::make_unique<testing::ScratchFifo>(linking ? dir.filePath("fifo") : path, std::chrono::seconds(5));
            QVERIFY(fifo->isMade());
            if (linking)
                QVERIFY(QFile::link(dir.filePath("fifo"), path));
        } else if (target == "zero") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (target == "directory") {
            QVERIFY(QDir(dir.path()).mkdir("key.can"));
        } else if (target.startsWith("/proc/")) {
            // Read in place, and content stays empty, as the text of a /proc file cannot be known
            // beforehand.
            path = target;
        } else if (target != "nothing") {
            // For plain files the target is itself the content, so an empty target still makes an
            // empty file; "nothing" gets past this branch with no file made.
            content = target.toUtf8();
            writeFileBytes(path, content);
        }

        const FileRead read = readRegularFile(path, limit);
        QCOMPARE(read.status, status);
        QVERIFY2(read.reason.contains(reason), qPrintable(read.reason));
        QCOMPARE(read.isRead(), status == FileRead::Status::Read);
        // The process status varies from run to run, so only its start is compared. Elsewhere a
        // refused read must hand over no bytes at all: the 11-byte file yields an empty array, not
        // its first 10 bytes.
        if (target == "/proc/self/status")
            QVERIFY(read.bytes.startsWith("Name:"));
        else
            QCOMPARE(read.bytes, read.isRead() ? content : QByteArray());
        if (fifo) {
            QVERIFY2(!fifo->waitedOn(), "the read waited on the FIFO");
            QVERIFY(fifo->isStillThere());
        }
    }
};

// No application object is made, as the test needs no event loop.
QTEST_APPLESS_MAIN(RegularFileTest)
#include "test_regular_file.moc"
