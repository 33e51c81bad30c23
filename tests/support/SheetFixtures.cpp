#include "tests/support/SheetFixtures.h"

#include "printing/SheetRenderer.h"
#include "simulation/RandomTruth.h"
#include "simulation/StudentFill.h"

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
    const std::lock_guard<std::mutex> lock(mutex);
    cv::Mat& sheet = rendered[dpi];
    if (sheet.empty())
        sheet = renderBlankSheet(dpi);
    return sheet;
}

cv::Mat filledSheet(const SheetTruth& truth, double dpi, quint32 seed)
{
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

} // namespace markvell::testing
