#include "bench/StackTiming.h"

#include "bench/Output.h"
#include "printing/PdfFile.h"
#include "scanfiles/ScannerFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace markvell::bench {

namespace {
// Small pages of a colour each, 100 px square, as 300-dpi pictures.
constexpr int pageSide = 100;

std::vector<cv::Mat> pagePictures(int count)
{
    std::vector<cv::Mat> pages;
    for (int i = 0; i < count; ++i)
        pages.emplace_back(pageSide, pageSide, CV_8UC3, cv::Scalar(i % 256, i / 256 % 256, 128));
    return pages;
}

bool writeStack(const QString& path, const std::vector<cv::Mat>& pages)
{
    if (path.endsWith(QLatin1String(".tif")))
        return cv::imwritemulti(path.toStdString(), pages);
    QVector<ScannedPage> scanned;
    for (const cv::Mat& page : pages) {
        std::vector<uchar> jpeg;
        cv::imencode(".jpg", page, jpeg);
        scanned.append(
            {QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())), page.cols, page.rows, 300});
    }
    QFile file(path);
    const QByteArray pdf = scannedPagesPdf(scanned, QStringLiteral("stack"));
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

// The processor time this process has used so far, in seconds: on a machine shared with
// other work the wall clock says more about the others than about this.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

struct Timing
{
    double processor = 0; // seconds
    double wall = 0;
    int pages = 0;
    bool failed = false;
};

// Lists each stack and decodes every page, one after the other, and adds the time to
// timing.
void timeLoading(const QStringList& paths, Timing* timing)
{
    QElapsedTimer timer;
    timer.start();
    const double start = processorSeconds();
    for (const QString& path : paths) {
        const ScannerFile file = listScannerFile(path);
        timing->failed = timing->failed || file.sheets.isEmpty();
        for (const ScanItem& item : file.sheets)
            timing->failed = timing->failed || loadScannerSheet(item, false).image.empty();
        timing->pages += file.sheets.size();
    }
    timing->processor += processorSeconds() - start;
    timing->wall += timer.nsecsElapsed() / 1e9;
}

// The most memory this process has held so far, in MB.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
} // namespace

void runStackTiming(int shortPages, int longPages)
{
    QTextStream& out = benchOut();
    QTemporaryDir dir;
    cv::setNumThreads(1);
    // As many short stacks as the long one has pages, each a file of its own so that each
    // is opened as a new file is; the two kinds take turns, so that whatever else the
    // machine does meanwhile falls on both alike.
    const int copies = std::max(1, longPages / shortPages);
    constexpr int rounds = 3;
    out << "stacks: list and decode every page of " << copies << " stacks of " << shortPages << " pages and of one of "
        << longPages << " pages, " << rounds << " rounds (" << pageSide
        << " px pages, one thread; processor time, as the machine may be shared)\n";
    for (const char* suffix : {"pdf", "tif"}) {
        QStringList shortPaths;
        bool written = true;
        const std::vector<cv::Mat> shortPictures = pagePictures(shortPages);
        for (int copy = 0; copy < copies && written; ++copy) {
            shortPaths.append(dir.filePath(QStringLiteral("short%1.%2").arg(copy).arg(suffix)));
            written = writeStack(shortPaths.last(), shortPictures);
        }
        const QString longPath = dir.filePath(QStringLiteral("long.%1").arg(suffix));
        if (!written || !writeStack(longPath, pagePictures(longPages))) {
            out << "  " << suffix << ": the stacks could not be written in " << dir.path() << "\n";
            continue;
        }
        Timing shortTiming, longTiming;
        QStringList ratios;
        for (int round = 0; round < rounds; ++round) {
            const Timing shortBefore = shortTiming, longBefore = longTiming;
            timeLoading(shortPaths, &shortTiming);
            timeLoading({longPath}, &longTiming);
            const double shortPerPage =
                (shortTiming.processor - shortBefore.processor) / (shortTiming.pages - shortBefore.pages);
            const double longPerPage =
                (longTiming.processor - longBefore.processor) / (longTiming.pages - longBefore.pages);
            ratios.append(QString::number(longPerPage / shortPerPage, 'f', 2));
        }
        if (shortTiming.failed || longTiming.failed) {
            out << "  " << suffix << ": a page did not decode\n";
            continue;
        }
        const double shortPerPage = shortTiming.processor / shortTiming.pages;
        const double longPerPage = longTiming.processor / longTiming.pages;
        out << "  " << suffix << ": " << shortPages << "-page stacks " << QString::number(shortPerPage * 1000, 'f', 3)
            << " ms/page, the " << longPages << "-page stack " << QString::number(longPerPage * 1000, 'f', 3)
            << " ms/page (wall " << QString::number(shortTiming.wall, 'f', 1) << " s and "
            << QString::number(longTiming.wall, 'f', 1) << " s); page-time ratio "
            << QString::number(longPerPage / shortPerPage, 'f', 2) << " (rounds " << ratios.join(", ")
            << "); peak memory so far " << peakMegabytes() << " MB\n";
        out.flush();
    }
}

} // namespace markvell::bench
