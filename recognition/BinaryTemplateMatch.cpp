#include "recognition/BinaryTemplateMatch.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace markvell {

BinaryTemplate binaryTemplateOf(const cv::Mat& image)
{
    BinaryTemplate templ;
    if (image.empty() || image.type() != CV_8UC1)
        return templ;
    templ.size = image.size();
    for (int y = 0; y < image.rows; ++y) {
        const uchar* row = image.ptr<uchar>(y);
        for (int x = 0; x < image.cols;) {
            if (row[x] != 0) {
                ++templ.white;
                ++x;
                continue;
            }
            const int from = x;
            while (x < image.cols && row[x] == 0)
                ++x;
            templ.runs.push_back({y, from, x});
        }
    }
    return templ;
}

namespace {
// Counts are kept in 16 bits, twice as many to an instruction as in 32: a row of a
// region is far narrower than 32767 pixels, and a template's area far smaller.
using Count = short;
constexpr int mostCounted = 32767;

struct Correlation
{
    float whiteShare;     // of the template
    float inverseArea;    // of the window
    float templateSpread; // the template's white count less its square over the area
};

// Adds, for each window of a result row, the white pixels under one black run.
inline __attribute__((always_inline)) void addRun(Count* sum, const Count* to, const Count* from, int width)
{
    for (int x = 0; x < width; ++x)
        sum[x] = Count(sum[x] + to[x] - from[x]);
}

// One row of scores, from the window counts (an integral image's rows above and below
// the window) and the white pixels under the template's black.
inline __attribute__((always_inline)) void correlate(const Correlation& c, const int* top, const int* bottom, int w,
                                                     const Count* underBlack, float* out, int width)
{
    for (int x = 0; x < width; ++x) {
        const int white = bottom[x + w] - bottom[x] - top[x + w] + top[x];
        const float whites = float(white);
        const float spread = whites - whites * whites * c.inverseArea;
        const float both = float(white - underBlack[x]) - whites * c.whiteShare;
        out[x] = spread > 0.5f ? std::min(1.0f, both / std::sqrt(spread * c.templateSpread)) : 0.0f;
    }
}

// A row of the result: the runs added, then the scores. Compiled twice, for the
// processors with AVX2 (twice the counts to an instruction) and for the others, and
// chosen once at run time. Chosen by hand, not by the loader: a sanitizer's runtime is
// not ready when the loader picks.
struct RowInput
{
    const cv::Mat* rowCount;
    const std::vector<BinaryTemplate::Run>* runs;
    const int* top;
    const int* bottom;
    int w;
    Count* sum;
    float* out;
    int width;
    int y;
};

inline __attribute__((always_inline)) void resultRow(const Correlation& c, const RowInput& in)
{
    std::fill(in.sum, in.sum + in.width, Count(0));
    for (const BinaryTemplate::Run& run : *in.runs) {
        const Count* count = in.rowCount->ptr<Count>(in.y + run.row);
        addRun(in.sum, count + run.to, count + run.from, in.width);
    }
    correlate(c, in.top, in.bottom, in.w, in.sum, in.out, in.width);
}

void resultRowPlain(const Correlation& c, const RowInput& in)
{
    resultRow(c, in);
}

using RowFunction = void (*)(const Correlation&, const RowInput&);
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("avx2"))) void resultRowWide(const Correlation& c, const RowInput& in)
{
    resultRow(c, in);
}

RowFunction rowFunction()
{
    static const RowFunction chosen = __builtin_cpu_supports("avx2") ? resultRowWide : resultRowPlain;
    return chosen;
}
#else
RowFunction rowFunction()
{
    return resultRowPlain;
}
#endif
} // namespace

cv::Mat matchBinaryTemplate(const cv::Mat& image, const BinaryTemplate& templ)
{
    if (templ.empty() || image.empty() || image.type() != CV_8UC1 || templ.size.width > image.cols ||
        templ.size.height > image.rows)
        return cv::Mat();
    const int resultWidth = image.cols - templ.size.width + 1;
    const int resultHeight = image.rows - templ.size.height + 1;
    const int area = templ.size.area();
    if (image.cols >= mostCounted || area > mostCounted) {
        cv::Mat result, black(templ.size, CV_8UC1, cv::Scalar(255));
        for (const BinaryTemplate::Run& run : templ.runs)
            black.row(run.row).colRange(run.from, run.to).setTo(0);
        cv::matchTemplate(image, black, result, cv::TM_CCOEFF_NORMED);
        return result;
    }

    // White pixels above and left of each pixel; a row's difference counts the white
    // pixels of that row left of each column.
    cv::Mat windowCount;
    cv::integral(image / 255, windowCount, CV_32S);
    cv::Mat rowCount;
    cv::Mat(windowCount.rowRange(1, windowCount.rows) - windowCount.rowRange(0, windowCount.rows - 1))
        .convertTo(rowCount, CV_16S);

    // The correlation in counts: (both - window * white / area) over the root of the
    // window's and the template's spreads. A uniform window scores 0, as with
    // cv::matchTemplate; a uniform template correlates with everything.
    const double templateSpread = templ.white - double(templ.white) * templ.white / area;
    if (templateSpread < 0.5)
        return cv::Mat(resultHeight, resultWidth, CV_32F, cv::Scalar(1));
    const Correlation correlation{float(templ.white) / float(area), 1.0f / float(area), float(templateSpread)};

    cv::Mat result(resultHeight, resultWidth, CV_32F);
    std::vector<Count> underBlack(static_cast<size_t>(resultWidth));
    const RowFunction row = rowFunction();
    for (int y = 0; y < resultHeight; ++y)
        row(correlation,
            {&rowCount, &templ.runs, windowCount.ptr<int>(y), windowCount.ptr<int>(y + templ.size.height),
             templ.size.width, underBlack.data(), result.ptr<float>(y), resultWidth, y});
    return result;
}

} // namespace markvell
