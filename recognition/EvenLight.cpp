#include "recognition/EvenLight.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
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
    std::vector<uchar> levels(paper.begin<uchar>(), paper.end<uchar>());
    std::nth_element(levels.begin(), levels.begin() + levels.size() * 98 / 100, levels.end());
    const double lightest = std::max<double>(levels[levels.size() * 98 / 100], 1);
    cv::Mat gain;
    paper.convertTo(gain, CV_32F);
    cv::max(gain, 1.0, gain);
    cv::divide(lightest, gain, gain);
    cv::min(gain, 4.0, gain); // deep shadow and the desk beyond the page brightened no more than this
    cv::Mat gain3;
    cv::merge(std::vector<cv::Mat>{gain, gain, gain}, gain3);
    cv::Mat lit;
    sheet.convertTo(lit, CV_32FC3);
    lit = lit.mul(gain3);
    lit.convertTo(sheet, CV_8UC3);
}

} // namespace markvell
