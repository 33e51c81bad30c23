/*
 * Medians found by counting for 8-bit images and by partial sorting for lists of floats, neither
 * needing a full sort.
 */
#include "recognition/GreyMedian.h"

#include <algorithm>
#include <array>

namespace markvell {

float medianGrey(const cv::Mat& grey)
{
    std::array<int, 256> histogram{};
    for (int y = 0; y < grey.rows; ++y) {
        const uchar* row = grey.ptr<uchar>(y);
        for (int x = 0; x < grey.cols; ++x)
            ++histogram[row[x]];
    }
    const int half = int(grey.total()) / 2;
    int seen = 0;
    for (int level = 0; level < 256; ++level) {
        seen += histogram[size_t(level)];
        // With 4 pixels half is 2, so the third darkest decides, the upper median; an empty image
        // never gets past 0.
        if (seen > half)
            return float(level);
    }
    return 255.f;
}

float medianOf(std::vector<float> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace markvell
