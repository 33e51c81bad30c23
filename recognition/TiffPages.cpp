#include "recognition/TiffPages.h"

#include "recognition/ImageHeader.h"
#include "recognition/ScanItem.h"
#include "recognition/TiffDirectories.h"

#include "files/FileIdentity.h"
#include "files/RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <opencv2/imgcodecs.hpp>

#include <climits>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace markvell {

namespace {
// Far more than any stack a copier makes; a chain longer than this is no stack.
constexpr int mostPages = 100000;

using Offsets = std::shared_ptr<const std::vector<qint64>>;

// The directory offsets of the few stacks read last, shared by every thread.
class WalkedStacks
{
public:
    Offsets find(const FileIdentity& file)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto& stack : stacks) {
            if (stack.first == file)
                return stack.second;
        }
        return nullptr;
    }

    void keep(const FileIdentity& file, const Offsets& offsets)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (auto it = stacks.begin(); it != stacks.end(); ++it) {
            if (it->first.path == file.path) {
                stacks.erase(it);
                break;
            }
        }
        stacks.emplace_front(file, offsets);
        if (stacks.size() > kept)
            stacks.pop_back();
    }

private:
    static constexpr size_t kept = 4;
    std::mutex mutex;
    std::deque<std::pair<FileIdentity, Offsets>> stacks;
};

WalkedStacks& walkedStacks()
{
    static WalkedStacks stacks;
    return stacks;
}

// A file's bytes, mapped into memory where the system allows it (only the pages touched
// are read, and a write changes this mapping's copy alone), read whole otherwise.
class FileBytes
{
public:
    explicit FileBytes(const QString& path)
        : path(path)
    {}

    // False, with the reason, when the file cannot be opened or read, or is no regular
    // file (a FIFO would hold the reader for ever).
    bool open(QString* problem)
    {
        if (!openRegularFile(&file, path, problem))
            return false;
        const qint64 size = file.size();
        if (size > 0)
            mapped = file.map(0, size, QFileDevice::MapPrivateOption);
        if (mapped) {
            length = size;
            return true;
        }
        copy = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            *problem = file.errorString();
            return false;
        }
        length = copy.size();
        return true;
    }

    bool isMapped() const { return mapped != nullptr; }
    uchar* data() { return mapped ? mapped : reinterpret_cast<uchar*>(copy.data()); }
    qint64 size() const { return length; }
    TiffBytes bytes() { return {data(), length}; }

private:
    const QString path;
    QFile file; // unmaps on closing
    uchar* mapped = nullptr;
    QByteArray copy;
    qint64 length = 0;
};

// The stack a thread decodes pages of stays mapped for its next page: mapping a file and
// touching its pages again for every page costs more the larger the file. Each thread
// rewrites the header of its own private copy, so threads never share one.
struct ThreadStack
{
    FileIdentity file;
    std::unique_ptr<FileBytes> bytes;
};
thread_local ThreadStack threadStack;

// The stack's bytes for this thread; null, with the system's reason, when it cannot be
// read. A file that cannot be mapped is read whole for this page alone.
FileBytes* stackBytes(const FileIdentity& file, std::unique_ptr<FileBytes>* alone, QString* problem)
{
    if (threadStack.bytes && threadStack.file == file)
        return threadStack.bytes.get();
    threadStack.bytes.reset();
    auto bytes = std::make_unique<FileBytes>(file.path);
    if (!bytes->open(problem))
        return nullptr;
    if (!bytes->isMapped()) {
        *alone = std::move(bytes);
        return alone->get();
    }
    threadStack.file = file;
    threadStack.bytes = std::move(bytes);
    return threadStack.bytes.get();
}

Offsets directoryOffsets(const FileIdentity& file, FileBytes& bytes)
{
    if (Offsets offsets = walkedStacks().find(file))
        return offsets;
    Offsets offsets = std::make_shared<const std::vector<qint64>>(tiffDirectoryOffsets(bytes.bytes(), mostPages));
    walkedStacks().keep(file, offsets);
    return offsets;
}
} // namespace

int countTiffPages(const QString& path)
{
    FileBytes bytes(path);
    QString problem;
    if (!bytes.open(&problem))
        return 0;
    return int(directoryOffsets(identityOf(path), bytes)->size());
}

SheetImageLoad loadTiffPage(const QString& path, int page, bool hash)
{
    SheetImageLoad load;
    const FileIdentity file = identityOf(path);
    std::unique_ptr<FileBytes> alone;
    QString reason;
    FileBytes* bytes = stackBytes(file, &alone, &reason);
    if (!bytes) {
        load.problem = QCoreApplication::translate("markvell", "The file cannot be read: %1.").arg(reason);
        return load;
    }
    const Offsets offsets = directoryOffsets(file, *bytes);
    if (page < 1 || size_t(page) > offsets->size()) {
        load.problem = QCoreApplication::translate("markvell", "The TIFF file has no page %1.").arg(page);
        return load;
    }
    const qint64 directory = (*offsets)[size_t(page - 1)];
    const std::optional<cv::Size> size = tiffPageSize(bytes->bytes(), directory);
    if (!size) {
        load.problem = QCoreApplication::translate("markvell", "Page %1 of the TIFF file is damaged.").arg(page);
        return load;
    }
    if (isLargerThanAPage(*size)) {
        load.problem = largerThanAPageProblem(*size);
        return load;
    }
    try {
        if (bytes->size() <= INT_MAX) {
            if (!makeTiffPageFirst(bytes->data(), bytes->size(), directory)) {
                load.problem =
                    QCoreApplication::translate("markvell", "Page %1 of the TIFF file is damaged.").arg(page);
                return load;
            }
            // The header is put back at once, so that the thread's copy is walked again
            // from the file's own first page when its offsets are needed anew.
            struct FirstPageBack
            {
                FileBytes* bytes;
                qint64 first;
                ~FirstPageBack() { makeTiffPageFirst(bytes->data(), bytes->size(), first); }
            } firstPageBack{bytes, offsets->front()};
            const cv::Mat encoded(1, int(bytes->size()), CV_8U, bytes->data());
            load.image = cv::imdecode(encoded, cv::IMREAD_COLOR);
        } else {
            // The decoder takes bytes in memory as one row of an image, at most 2 GB: a
            // larger stack is decoded from its file, walked from its first page.
            std::vector<cv::Mat> pages;
            cv::imreadmulti(QFile::encodeName(path).toStdString(), pages, page - 1, 1, cv::IMREAD_COLOR);
            if (!pages.empty())
                load.image = pages.front();
        }
    } catch (const cv::Exception&) {
        load.image = cv::Mat();
    }
    if (load.image.empty()) {
        load.problem = QCoreApplication::translate("markvell", "Page %1 of the TIFF file cannot be decoded.").arg(page);
        return load;
    }
    if (load.image.depth() != CV_8U)
        load.image.convertTo(load.image, CV_8U, 1.0 / 257.0);
    if (hash)
        load.sha256 = pixelSha256(load.image);
    return load;
}

} // namespace markvell
