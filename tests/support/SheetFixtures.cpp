/*
 * Builds test sheets in stages: a blank page rendered once per dpi, a clone of it filled from a
 * SheetTruth, then a PDF, scan or photo made from such pages. One seed can drive both the truth
 * and the hand. The cache of blank pages is the only state kept between calls.
 */
#include "tests/support/SheetFixtures.h"

#include "printing/PdfFile.h"
#include "printing/SheetRenderer.h"
#include "simulation/PhoneCamera.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/StudentFill.h"

#include <opencv2/imgcodecs.hpp>

#include <map>
#include <mutex>

namespace markvell::testing {

QString installedDir()
{
    return QStringLiteral(MARKVELL_BUILD_BIN_DIR);
}

const cv::Mat& blankSheet(double dpi)
{
    static std::mutex mutex;
    static std::map<double, cv::Mat> rendered;
    // Held while rendering too, so threads asking for one dpi render it once. The returned
    // reference outlives the lock because std::map never moves its elements.
    const std::lock_guard<std::mutex> lock(mutex);
    cv::Mat& sheet = rendered[dpi];
    if (sheet.empty())
        sheet = renderBlankSheet(dpi);
    return sheet;
}

cv::Mat filledSheet(const SheetTruth& truth, double dpi, quint32 seed)
{
    // Copying a cv::Mat shares its pixels; without clone() the marks would land in the cached
    // blank.
    cv::Mat sheet = blankSheet(dpi).clone();
    FillOptions options;
    options.seed = seed;
    fillSheet(sheet, dpi, truth, options);
    return sheet;
}

cv::Mat filledSheet(quint32 seed, double dpi)
{
    return filledSheet(randomTruth(seed), dpi, seed);
}

cv::Mat halfFilledSheet(quint32 seed)
{
    SheetTruth truth = randomTruth(seed);
    FillOptions halfFilled;
    halfFilled.seed = seed;
    halfFilled.halfFilled = {3, 4, 5, 6};
    // Questions count from 1, answers from 0: question 3 clears answers[2].
    for (const int q : halfFilled.halfFilled)
        truth.answers[q - 1].clear();
    cv::Mat page = blankSheet(150).clone();
    fillSheet(page, 150, truth, halfFilled);
    return page;
}

QByteArray twoPagePdf()
{
    QVector<ScannedPage> pages;
    for (const quint32 seed : {5u, 6u}) {
        const cv::Mat page = filledSheet(seed);
        std::vector<uchar> jpeg;
        cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 95});
        // QByteArray copies the bytes, as jpeg ends with this pass. The 150 must match
        // filledSheet's default dpi.
        pages.append(
            {QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())), page.cols, page.rows, 150});
    }
    return scannedPagesPdf(pages, "stack");
}

cv::Mat scannedPage(const cv::Mat& page, const Scanner& scanner, quint32 seed)
{
    ScanOptions scan;
    scan.dpi = scanner.dpi;
    scan.quarterTurns = scanner.quarterTurns;
    scan.rotationDegrees = 1.2;
    scan.perspective = 0.002;
    scan.paperTone = 236;
    scan.inkTone = 25;
    scan.blur = scanner.blur;
    scan.noise = 3;
    scan.seed = seed;
    return simulateScan(page, scanner.pageDpi, scan);
}

cv::Mat twoSheetPhoto(const cv::Mat& left, const cv::Mat& right, double dpi)
{
    PhotoOptions camera;
    camera.width = 3000;
    camera.height = 2250;
    camera.tiltDegrees = 6;
    camera.desk = Desk::DarkWood;
    camera.noise = 2;
    // Both pages start from the same camera, so photo size, tilt and desk agree; only placement,
    // roll and the second seed differ.
    std::vector<PhotoOptions> pages(2, camera);
    pages[0].fill = 0.3;
    pages[0].offsetX = -0.24;
    pages[0].rollDegrees = 3;
    pages[1].fill = 0.3;
    pages[1].offsetX = 0.24;
    pages[1].rollDegrees = -4;
    pages[1].seed = 9;
    return simulatePhotoOfPages({left, right}, dpi, pages);
}

} // namespace markvell::testing
