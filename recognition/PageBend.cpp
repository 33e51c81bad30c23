#include "recognition/PageBend.h"

#include "recognition/BorderEdges.h"
#include "recognition/PrintedLayout.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

// One place where the print was found: the point of the frame and how far off it the
// straightened sheet shows it. A border's edge measures only across itself.
struct Shift
{
    cv::Point2f at;
    cv::Point2f offset;
    bool acrossX = true, acrossY = true;
};

// A smooth displacement over the frame: a uniform cubic B-spline on a grid of nodes, so
// that it bends evenly between them (a bilinear one kinks at every node, which a page's
// bowed border shows).
class Field
{
public:
    explicit Field(int spacing)
        : spacing_(spacing)
        , columns_(FrameGeometry::width / spacing + 4)
        , rows_(FrameGeometry::height / spacing + 4)
        , x_(size_t(columns_ * rows_), 0.0)
        , y_(x_)
    {}

    cv::Point2f at(cv::Point2f p) const
    {
        double weights[16];
        int nodes[16];
        this->weights(p, nodes, weights);
        double x = 0, y = 0;
        for (int k = 0; k < 16; ++k) {
            x += weights[k] * x_[size_t(nodes[k])];
            y += weights[k] * y_[size_t(nodes[k])];
        }
        return {float(x), float(y)};
    }

    // The field that fits the shifts best while bending least, each component alone.
    void fit(const std::vector<Shift>& shifts, double stiffness)
    {
        fitComponent(shifts, stiffness, true, x_);
        fitComponent(shifts, stiffness, false, y_);
    }

    // Every pixel of the frame, CV_32FC2.
    cv::Mat dense() const
    {
        return overFrame([this](cv::Point2f p) { return at(p); });
    }

    // Where this field moves each point that after moves: after's field first, then this
    // one at where after put it; every pixel of the frame, as dense() gives it.
    cv::Mat composedWith(const Field& after) const
    {
        return overFrame([this, &after](cv::Point2f p) {
            const cv::Point2f second = after.at(p);
            return second + at(p + second);
        });
    }

private:
    // A displacement smooth over a few pixels on every pixel of the frame, CV_32FC2: found
    // every step pixels and spread bilinearly (samples at step * i + (step - 1) / 2, where
    // the resize takes them to be).
    template <typename Displacement>
    static cv::Mat overFrame(Displacement displacementAt)
    {
        constexpr int step = 4;
        const cv::Size coarse((FrameGeometry::width + step - 1) / step, (FrameGeometry::height + step - 1) / step);
        cv::Mat samples(coarse, CV_32FC2);
        for (int j = 0; j < coarse.height; ++j) {
            auto* row = samples.ptr<cv::Vec2f>(j);
            for (int i = 0; i < coarse.width; ++i) {
                const cv::Point2f d =
                    displacementAt(cv::Point2f(step * i + (step - 1) / 2.0f, step * j + (step - 1) / 2.0f));
                row[i] = cv::Vec2f(d.x, d.y);
            }
        }
        cv::Mat field;
        cv::resize(samples, field, cv::Size(coarse.width * step, coarse.height * step), 0, 0, cv::INTER_LINEAR);
        return field(cv::Rect(cv::Point(), FrameGeometry::size)).clone();
    }

    // The first of the four nodes that weigh on position v along a way with count nodes,
    // and their weights.
    int span(double v, int count, std::array<double, 4>* w) const
    {
        const double u = std::clamp(v / spacing_, 0.0, count - 3.000001);
        const int i = int(u);
        const double t = u - i, t2 = t * t, t3 = t2 * t;
        (*w)[0] = (1 - 3 * t + 3 * t2 - t3) / 6;
        (*w)[1] = (3 * t3 - 6 * t2 + 4) / 6;
        (*w)[2] = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6;
        (*w)[3] = t3 / 6;
        return i;
    }

    void weights(cv::Point2f p, int nodes[16], double weights[16]) const
    {
        std::array<double, 4> wx, wy;
        const int i = span(p.x, columns_, &wx), j = span(p.y, rows_, &wy);
        for (int b = 0; b < 4; ++b)
            for (int a = 0; a < 4; ++a) {
                nodes[b * 4 + a] = (j + b) * columns_ + i + a;
                weights[b * 4 + a] = wx[size_t(a)] * wy[size_t(b)];
            }
    }

    void fitComponent(const std::vector<Shift>& shifts, double stiffness, bool alongX, std::vector<double>& values)
    {
        const int n = columns_ * rows_;
        cv::Mat normal = cv::Mat::zeros(n, n, CV_64F), right = cv::Mat::zeros(n, 1, CV_64F);
        for (const Shift& shift : shifts) {
            if (alongX ? !shift.acrossX : !shift.acrossY)
                continue;
            double w[16];
            int nodes[16];
            weights(shift.at, nodes, w);
            const double value = alongX ? shift.offset.x : shift.offset.y;
            for (int a = 0; a < 16; ++a) {
                right.at<double>(nodes[a]) += w[a] * value;
                for (int b = 0; b < 16; ++b)
                    normal.at<double>(nodes[a], nodes[b]) += w[a] * w[b];
            }
        }
        // Bending: second differences along each way and the twist, all kept small.
        const auto penalise = [&normal, stiffness](std::initializer_list<std::pair<int, double>> terms) {
            for (const auto& a : terms)
                for (const auto& b : terms)
                    normal.at<double>(a.first, b.first) += stiffness * a.second * b.second;
        };
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < columns_; ++i) {
                const int k = j * columns_ + i;
                if (i > 0 && i + 1 < columns_)
                    penalise({{k - 1, 1.0}, {k, -2.0}, {k + 1, 1.0}});
                if (j > 0 && j + 1 < rows_)
                    penalise({{k - columns_, 1.0}, {k, -2.0}, {k + columns_, 1.0}});
                if (i + 1 < columns_ && j + 1 < rows_)
                    penalise({{k, 1.0}, {k + 1, -1.0}, {k + columns_, -1.0}, {k + columns_ + 1, 1.0}});
            }
        normal += cv::Mat::eye(n, n, CV_64F) * 1e-6;
        cv::Mat solution;
        cv::solve(normal, right, solution, cv::DECOMP_CHOLESKY);
        for (int k = 0; k < n; ++k)
            values[size_t(k)] = solution.at<double>(k);
    }

    int spacing_, columns_, rows_;
    std::vector<double> x_, y_;
};

// The border's edges against the frame's: each place measures the bow across its side.
void borderShifts(const cv::Mat& grey, int reach, const PageBendParameters& parameters, std::vector<Shift>& shifts)
{
    for (int side = 0; side < 4; ++side) {
        const BorderSide border = BorderSide(side);
        const double edge = borderEdgeInFrame(border);
        const bool vertical = border == BorderSide::Right || border == BorderSide::Left;
        for (const cv::Point2f& p : borderEdgePoints(grey, border, parameters.borderSamples, reach)) {
            Shift shift;
            if (vertical) {
                shift.at = {float(edge), p.y};
                shift.offset = {float(p.x - edge), 0};
                shift.acrossY = false;
            } else {
                shift.at = {p.x, float(edge)};
                shift.offset = {0, float(p.y - edge)};
                shift.acrossX = false;
            }
            shifts.push_back(shift);
        }
    }
}

// The shifts that lie within the outlier distance of the field.
std::vector<Shift> fitting(const std::vector<Shift>& shifts, const Field& field, double outlier)
{
    std::vector<Shift> kept;
    for (const Shift& shift : shifts) {
        const cv::Point2f off = field.at(shift.at) - shift.offset;
        if ((!shift.acrossX || std::abs(off.x) <= outlier) && (!shift.acrossY || std::abs(off.y) <= outlier))
            kept.push_back(shift);
    }
    return kept;
}

// The answer columns' halves as blocks, blurred and at a quarter scale, where the field
// puts them: each holds an end of its column, so neither way can be taken a ring or a
// row off.
std::vector<Shift> blockShifts(const cv::Mat& ink, const Field& field, const PageBendParameters& parameters)
{
    using namespace SheetLayout;
    constexpr int quarter = 4;
    const auto coarse = [&parameters](const cv::Mat& image) {
        cv::Mat small;
        cv::resize(image, small, cv::Size(), 1.0 / quarter, 1.0 / quarter, cv::INTER_AREA);
        cv::GaussianBlur(small, small, cv::Size(), parameters.coarseBlur / quarter);
        return small;
    };
    const cv::Mat coarseLayout = coarse(layoutInk());
    const cv::Mat coarseInk = coarse(ink);
    std::vector<Shift> blocks;
    const int half = questionsPerColumn / 2;
    for (int column = 0; column < 3; ++column)
        for (const auto& rows : {std::pair(0, half), std::pair(half, questionsPerColumn - 1)}) {
            const cv::Rect place = ringRows(column, rows.first, rows.second, 40);
            const cv::Rect small(place.x / quarter, place.y / quarter, place.width / quarter, place.height / quarter);
            const cv::Point2f centre = centreOf(place);
            cv::Point2f offset;
            if (findPatch(coarseInk, coarseLayout, small, field.at(centre) / float(quarter),
                          cv::Size(parameters.coarseReachX / quarter, parameters.coarseReachY / quarter),
                          parameters.matchLeast, &offset))
                blocks.push_back({centre, offset * float(quarter)});
        }
    return blocks;
}

// Every row of rings, the code boxes and the version row. The code boxes and the version
// row are looked for where the field puts them; the rows of a column from each end of it
// towards its middle, each where the row before it was found, moved as the field moves
// between the two: the ends lie next to the border, which the field follows closely,
// and a row is never more than a few pixels off its neighbour, however bent the page.
std::vector<Shift> printShifts(const cv::Mat& ink, const Field& field, const PageBendParameters& parameters)
{
    using namespace SheetLayout;
    cv::Mat smoothed;
    cv::GaussianBlur(ink, smoothed, cv::Size(), 1.0);
    const cv::Size reach(parameters.fineReach, parameters.fineReach);
    std::vector<Shift> shifts;
    const auto find = [&](const cv::Rect& place, cv::Point2f guess) {
        const cv::Point2f centre = centreOf(place);
        cv::Point2f offset;
        if (!findPatch(smoothed, layoutInk(), place, guess, reach, parameters.matchLeast, &offset))
            return false;
        shifts.push_back({centre, offset});
        return true;
    };
    for (int c = 0; c < codeDigits; c += 4) {
        // The code boxes four at a time: a box alone is mostly its written digit.
        const cv::Rect boxes(codeBoxLeft + codeBoxPitch * c - 10, codeBoxTop - 10, codeBoxPitch * 3 + codeBoxWidth + 21,
                             codeBoxBottom - codeBoxTop + 21);
        find(boxes, field.at(centreOf(boxes)));
    }
    {
        const cv::Point first = versionBubbleCentre(0), last = versionBubbleCentre(versionCount - 1);
        const int r = int(std::ceil(versionBubbleOuter)) + 10;
        const cv::Rect row(cv::Point(first.x - r, first.y - r), cv::Point(last.x + r + 1, last.y + r + 1));
        find(row, field.at(centreOf(row)));
    }
    const int middle = questionsPerColumn / 2;
    for (int column = 0; column < 3; ++column)
        for (const auto& chain : {std::pair(0, 1), std::pair(questionsPerColumn - 1, -1)}) {
            // The last row found, and where it was found.
            cv::Point2f known = field.at(centreOf(ringRows(column, chain.first, chain.first, 10)));
            cv::Point2f knownAt = centreOf(ringRows(column, chain.first, chain.first, 10));
            for (int row = chain.first; chain.second > 0 ? row < middle : row >= middle; row += chain.second) {
                const cv::Rect place = ringRows(column, row, row, 10);
                const cv::Point2f centre = centreOf(place);
                if (find(place, known + field.at(centre) - field.at(knownAt))) {
                    known = shifts.back().offset;
                    knownAt = centre;
                }
            }
        }
    return shifts;
}

// One pass: the field that the border's bow and the print show on grey. The first pass
// finds the answer blocks before their rows; a later one, on a sheet already nearly
// straight, looks for the rows where they are.
Field bendOf(const cv::Mat& grey, bool blocksFirst, const PageBendParameters& parameters)
{
    const cv::Mat ink = inkOf(grey);
    // The border's bow alone: its across-the-side offsets, the rest bent as little as can be.
    std::vector<Shift> shifts;
    borderShifts(grey, blocksFirst ? parameters.borderReach : parameters.borderReachAgain, parameters, shifts);
    Field field(parameters.nodeSpacing);
    field.fit(shifts, parameters.stiffness);
    if (blocksFirst) {
        const std::vector<Shift> blocks = blockShifts(ink, field, parameters);
        std::vector<Shift> withBlocks = shifts;
        // A block the border and the other blocks place far from where it was found (a
        // shadow or a thumb across it, the match a row off) is left out.
        for (size_t k = 0; k < blocks.size(); ++k) {
            std::vector<Shift> others = shifts;
            for (size_t j = 0; j < blocks.size(); ++j)
                if (j != k)
                    others.push_back(blocks[j]);
            // A coarser field will do to tell a block that is far off.
            Field without(2 * parameters.nodeSpacing);
            without.fit(others, parameters.stiffness);
            if (cv::norm(without.at(blocks[k].at) - blocks[k].offset) <= parameters.blockDisagreement)
                withBlocks.push_back(blocks[k]);
        }
        field.fit(withBlocks, parameters.stiffness);
    }
    for (const Shift& shift : printShifts(ink, field, parameters))
        shifts.push_back(shift);
    field.fit(shifts, parameters.stiffness);
    // A place the field cannot follow (a ring row hidden by a thumb, a scribble) is left out.
    shifts = fitting(shifts, field, parameters.outlier);
    field.fit(shifts, parameters.stiffness);
    return field;
}

} // namespace

PageBend measurePageBend(const cv::Mat& grey, const PageBendParameters& parameters)
{
    PageBend bend;
    if (grey.size() != FrameGeometry::size || grey.type() != CV_8U)
        return bend;
    const Field first = bendOf(grey, true, parameters);
    if (!parameters.secondPass) {
        bend.displacement = first.dense();
        return bend;
    }
    // Again on the sheet straightened by the first field: the border's edges and the rows
    // are then where the frame has them, and what is left is measured more closely. The
    // two compose: a point the second field moves by d lies where the first puts p + d.
    cv::Mat straighter;
    cv::remap(grey, straighter, framePointsMoved(first.dense()), cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    bend.displacement = first.composedWith(bendOf(straighter, false, parameters));
    return bend;
}

cv::Mat framePointsMoved(const cv::Mat& displacement)
{
    cv::Mat points(displacement.size(), CV_32FC2);
    for (int y = 0; y < points.rows; ++y) {
        const auto* d = displacement.ptr<cv::Vec2f>(y);
        auto* p = points.ptr<cv::Vec2f>(y);
        for (int x = 0; x < points.cols; ++x)
            p[x] = cv::Vec2f(float(x) + d[x][0], float(y) + d[x][1]);
    }
    return points;
}

} // namespace markvell
