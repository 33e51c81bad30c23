#include "bench/StackTiming.h"

#include "bench/Output.h"
#include "printing/PdfFile.h"
#include "scanfiles/ScannerFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <vector>

#include <sys/resource.h>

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
        scanned.append({QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())), page.cols,
                        page.rows, 300});
    }
    QFile file(path);
    const QByteArray pdf = scannedPagesPdf(scanned, QStringLiteral("stack"));
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

// Seconds to list the stack and decode every page, one after the other; the best of
// passes; negative when a page does not decode.
double loadSeconds(const QString& path, int passes)
{
    double best = -1;
    for (int pass = 0; pass < passes; ++pass) {
        QElapsedTimer timer;
        timer.start();
        const ScannerFile file = listScannerFile(path);
        for (const ScanItem& item : file.sheets) {
            if (loadScannerSheet(item, false).image.empty())
                return -1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (file.sheets.isEmpty())
            return -1;
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best;
}
} // namespace

void runStackTiming(int shortPages, int longPages)
{
    QTextStream& out = benchOut();
    QTemporaryDir dir;
    out << "stacks: list and decode every page of a " << shortPages << "- and a " << longPages << "-page stack ("
        << pageSide << " px pages, one thread)\n";
    for (const char* suffix : {"pdf", "tif"}) {
        const QString shortPath = dir.filePath(QStringLiteral("short.%1").arg(suffix));
        const QString longPath = dir.filePath(QStringLiteral("long.%1").arg(suffix));
        if (!writeStack(shortPath, pagePictures(shortPages)) || !writeStack(longPath, pagePictures(longPages))) {
            out << "  " << suffix << ": the stacks could not be written in " << dir.path() << "\n";
            continue;
        }
        // The short stack is timed more often: its time is small and noisy.
        const double shortSeconds = loadSeconds(shortPath, 9);
        const double longSeconds = loadSeconds(longPath, 2);
        if (shortSeconds <= 0 || longSeconds <= 0) {
            out << "  " << suffix << ": a page did not decode\n";
            continue;
        }
        const double shortPerPage = shortSeconds / shortPages, longPerPage = longSeconds / longPages;
        out << "  " << suffix << ": " << shortPages << " pages " << QString::number(shortSeconds, 'f', 3) << " s ("
            << QString::number(shortPerPage * 1000, 'f', 2) << " ms/page), " << longPages << " pages "
            << QString::number(longSeconds, 'f', 2) << " s (" << QString::number(longPerPage * 1000, 'f', 2)
            << " ms/page); page-time ratio " << QString::number(longPerPage / shortPerPage, 'f', 2)
            << "; peak memory so far " << peakMegabytes() << " MB\n";
        out.flush();
    }
}

} // namespace markvell::bench
