#pragma once

// FIFOs and device nodes in a scratch directory, for the files a program must refuse.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace markvell::testing {

// A FIFO at path. Whoever still waits on it after a while is set free by a writer that
// comes and goes at once, so that a reader that blocks fails its test instead of hanging
// it: waitedOn() says whether anyone had to be.
class ScratchFifo
{
public:
    explicit ScratchFifo(const QString& path, std::chrono::seconds patience = std::chrono::seconds(20))
        : name(QFile::encodeName(path))
        , made(::mkfifo(name.constData(), 0644) == 0)
        , watcher([this, patience] { watch(patience); })
    {}
    ~ScratchFifo()
    {
        stop = true;
        watcher.join();
    }
    ScratchFifo(const ScratchFifo&) = delete;
    ScratchFifo& operator=(const ScratchFifo&) = delete;

    bool isMade() const { return made; }
    bool waitedOn() const { return waited; }
    // Still a FIFO at its name, not replaced by a regular file.
    bool isStillThere() const
    {
        struct stat status = {};
        return ::lstat(name.constData(), &status) == 0 && S_ISFIFO(status.st_mode);
    }

private:
    void watch(std::chrono::seconds patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Opening for writing without blocking succeeds only while someone reads.
            const int handle = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (handle >= 0) {
                waited = true;
                ::close(handle);
            }
        }
    }

    QByteArray name;
    bool made;
    std::atomic<bool> stop{false};
    std::atomic<bool> waited{false};
    std::thread watcher;
};

// A character device at path with the numbers of /dev/null, so that nothing is lost if
// something does write to it. Only root may make one: false otherwise.
inline bool makeDeviceNode(const QString& path)
{
    return ::geteuid() == 0 && ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// Still a character device at path, not replaced by a regular file.
inline bool isDeviceNode(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

} // namespace markvell::testing
