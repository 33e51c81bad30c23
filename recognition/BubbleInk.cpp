#include "recognition/BubbleInk.h"

#include "recognition/GreyMedian.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

// The measuring discs stay this far inside the rings' inner edges, so that a sheet
// straightened a pixel or two off, and the blur of the ring, leave the print out.
constexpr double ringClearance = 3.5;
constexpr double answerDiscRadius = SheetLayout::bubbleOuter - SheetLayout::bubbleStroke - ringClearance;
constexpr double versionDiscRadius = SheetLayout::versionBubbleOuter - SheetLayout::versionBubbleStroke - ringClearance;

cv::Mat greyOf(const cv::Mat& sheet)
{
    cv::Mat grey;
    if (sheet.channels() == 3)
        cv::cvtColor(sheet, grey, cv::COLOR_RGB2GRAY);
    else
        grey = sheet;
    return grey;
}

// The paper of a strip: its median grey, which the few bubbles and letters in it do not move.
float paperOf(const cv::Mat& grey, const cv::Rect& strip)
{
    return medianGrey(grey(strip & cv::Rect(0, 0, grey.cols, grey.rows)));
}

float meanInDisc(const cv::Mat& grey, cv::Point centre, double radius)
{
    const int reach = int(std::ceil(radius));
    double sum = 0;
    int count = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        const int y = centre.y + dy;
        if (y < 0 || y >= grey.rows)
            continue;
        const uchar* row = grey.ptr<uchar>(y);
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = centre.x + dx;
            if (x < 0 || x >= grey.cols || dx * dx + dy * dy > radius * radius)
                continue;
            sum += row[x];
            ++count;
        }
    }
    return count ? float(sum / count) : 255.f;
}

} // namespace

BubbleInk measureBubbleInk(const cv::Mat& sheet)
{
    BubbleInk ink;
    if (sheet.size() != FrameGeometry::size || (sheet.type() != CV_8UC3 && sheet.type() != CV_8UC1))
        return ink;
    const cv::Mat grey = greyOf(sheet);
    const auto rowStrip = [](cv::Point first, cv::Point last) {
        return cv::Rect(first.x - 25, first.y - 20, last.x - first.x + 50, 40);
    };

    const float versionPaper =
        paperOf(grey, rowStrip(SheetLayout::versionBubbleCentre(0), SheetLayout::versionBubbleCentre(4)));
    for (int k = 0; k < SheetLayout::versionCount; ++k)
        ink.version[size_t(k)] =
            versionPaper - meanInDisc(grey, SheetLayout::versionBubbleCentre(k), versionDiscRadius);

    ink.answers.resize(SheetLayout::questionCount);
    for (int q = 1; q <= SheetLayout::questionCount; ++q) {
        const float paper =
            paperOf(grey, rowStrip(SheetLayout::answerBubbleCentre(q, 0), SheetLayout::answerBubbleCentre(q, 4)));
        for (int k = 0; k < SheetLayout::optionCount; ++k)
            ink.answers[q - 1][size_t(k)] =
                paper - meanInDisc(grey, SheetLayout::answerBubbleCentre(q, k), answerDiscRadius);
    }

    const auto& marker = SheetLayout::markerVertices;
    const cv::Point markerMiddle((marker[0] + marker[1] + marker[2]) / 3.0);
    ink.printContrast = versionPaper - meanInDisc(grey, markerMiddle, 5);
    ink.measured = true;
    return ink;
}

float InkScale::relative(float darkness) const
{
    // A sheet whose "filled" bubbles are hardly darker than its empty ones (stray marks
    // taken for fills, a washed-out page) must not blow noise up into opinions.
    constexpr float leastSpan = 20.0f;
    return (darkness - empty) / std::max(filled - empty, leastSpan);
}

InkScale inkScale(const BubbleInk& ink, const QVector<AnswerRow>& rows)
{
    std::vector<float> empty, filled;
    for (const AnswerRow& row : rows) {
        if (row.question < 1 || row.question > ink.answers.size())
            continue;
        const auto& darkness = ink.answers[row.question - 1];
        const int chosen =
            row.answer.size() == 1 && row.answer.at(0) >= QLatin1Char('A') && row.answer.at(0) <= QLatin1Char('E')
            ? row.answer.at(0).unicode() - 'A'
            : -1;
        for (int k = 0; k < SheetLayout::optionCount; ++k) {
            if (k == chosen)
                filled.push_back(darkness[size_t(k)]);
            else if (row.search.marks.isEmpty() || chosen >= 0)
                empty.push_back(darkness[size_t(k)]);
        }
    }
    InkScale scale;
    scale.empty = medianOf(empty);
    scale.filled = filled.size() >= 3 ? medianOf(filled) : scale.empty + ink.printContrast / 2;
    return scale;
}

} // namespace markvell
