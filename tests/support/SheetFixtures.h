#pragma once

// Sheets for the tests, made with the project's own renderer and simulator: blank,
// filled by a simulated student, and scanned. Everything follows from the seeds, so a
// fixture is the same in every test and every run.

#include "simulation/SheetTruth.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <opencv2/core.hpp>

namespace markvell::testing {

// The directory of the built programs, with the installed images below it.
QString installedDir();

// The empty sheet at dpi, rendered once per resolution: rendering is slow under the
// sanitizers. Clone it before drawing on it.
const cv::Mat& blankSheet(double dpi);

// The blank sheet at dpi filled with truth by a student whose hand follows seed.
cv::Mat filledSheet(const SheetTruth& truth, double dpi, quint32 seed);

// A random student's sheet: the truth and the hand both follow seed.
cv::Mat filledSheet(quint32 seed, double dpi = 150);

// A random student's sheet at 150 dpi with questions 3 to 6 half filled: doubtful
// readings for the review.
cv::Mat halfFilledSheet(quint32 seed);

// A copier's PDF "stack" of two pages, the sheets of students 5 and 6, in JPEG.
QByteArray twoPagePdf();

// A desk scanner: the page is drawn at pageDpi, then scanned at dpi, turned by quarter
// turns, with blur in frame pixels.
struct Scanner
{
    double pageDpi = 200;
    double dpi = 200;
    int quarterTurns = 0;
    double blur = 0.6;
};

// A page drawn at scanner.pageDpi as that scanner scans it: a little turned and skewed,
// grey paper, dark ink, some noise, all following seed.
cv::Mat scannedPage(const cv::Mat& page, const Scanner& scanner, quint32 seed);

// Two pages drawn at dpi, photographed side by side on a desk in one 3000 x 2250 photo,
// each turned a little: the left one first as the reader reads them.
cv::Mat twoSheetPhoto(const cv::Mat& left, const cv::Mat& right, double dpi);

} // namespace markvell::testing

Q_DECLARE_METATYPE(markvell::testing::Scanner)
