#include "recognition/EvenLight.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

void evenOutLight(cv::Mat& sheet)
{
    if (sheet.empty() || sheet.type() != CV_8UC3)
        return;
    cv::Mat grey;
    cv::cvtColor(sheet, grey, cv::COLOR_BGR2GRAY);
    // The paper: a grey closing wider than anything printed or filled in (the marker is
    // 60 px, a fill 30), at half the scale, smoothed so that it carries no print's edge.
    cv::Mat half, paper;
    cv::resize(grey, half, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
    cv::morphologyEx(half, paper, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {41, 41}));
    cv::GaussianBlur(paper, paper, cv::Size(), 8);
    cv::resize(paper, paper, sheet.size(), 0, 0, cv::INTER_LINEAR);
    // Lit as its lightest paper is: the 98th percentile, so a glare does not set it.
    int histogram[256] = {};
    for (int y = 0; y < paper.rows; ++y) {
        const uchar* row = paper.ptr<uchar>(y);
        for (int x = 0; x < paper.cols; ++x)
            ++histogram[row[x]];
    }
    const long brightest = long(paper.total()) * 2 / 100;
    long above = 0;
    int lightest = 255;
    while (lightest > 1 && above + histogram[lightest] <= brightest)
        above += histogram[lightest--];
    // The gain depends on the paper's level alone, in 1/256ths; deep shadow and the desk
    // beyond the page brightened no more than four times. Every paper level's row of the
    // 256 values it makes of each is worked out once: looking them up is twice as fast as
    // multiplying every pixel.
    std::vector<uchar> brightened(256 * 256);
    for (int level = 0; level < 256; ++level) {
        const int gain = int(std::lround(256.0 * std::min(4.0, double(lightest) / std::max(level, 1))));
        for (int value = 0; value < 256; ++value)
            brightened[size_t(level * 256 + value)] = uchar(std::min(255, (value * gain + 128) >> 8));
    }
    for (int y = 0; y < sheet.rows; ++y) {
        const uchar* light = paper.ptr<uchar>(y);
        uchar* pixel = sheet.ptr<uchar>(y);
        for (int x = 0; x < sheet.cols; ++x, pixel += 3) {
            const uchar* row = &brightened[size_t(light[x]) * 256];
            pixel[0] = row[pixel[0]];
            pixel[1] = row[pixel[1]];
            pixel[2] = row[pixel[2]];
        }
    }
}

} // namespace markvell
