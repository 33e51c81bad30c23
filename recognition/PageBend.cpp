#include "recognition/PageBend.h"

#include "recognition/BorderEdges.h"
#include "recognition/PrintedLayout.h"
#include "recognition/RingCheck.h"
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
        std::array<double, 4> wx, wy;
        const int i = span(p.x, columns_, &wx), j = span(p.y, rows_, &wy);
        double x = 0, y = 0;
        for (int b = 0; b < 4; ++b) {
            const size_t first = size_t((j + b) * columns_ + i);
            double rowX = 0, rowY = 0;
            for (int a = 0; a < 4; ++a) {
                rowX += wx[size_t(a)] * x_[first + size_t(a)];
                rowY += wx[size_t(a)] * y_[first + size_t(a)];
            }
            x += wy[size_t(b)] * rowX;
            y += wy[size_t(b)] * rowY;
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
    cv::Mat dense() const { return spread(onSamples()); }

    // Every pixel of the frame moved by the field, as framePointsMoved(dense()) gives it,
    // made where the samples were spread: no copy of the field is needed.
    cv::Mat movedPoints() const
    {
        const cv::Mat samples = onSamples();
        cv::Mat field;
        cv::resize(samples, field, cv::Size(samples.cols * step, samples.rows * step), 0, 0, cv::INTER_LINEAR);
        cv::Mat points = field(cv::Rect(cv::Point(), FrameGeometry::size));
        for (int y = 0; y < points.rows; ++y) {
            auto* p = points.ptr<cv::Vec2f>(y);
            for (int x = 0; x < points.cols; ++x)
                p[x] = cv::Vec2f(float(x) + p[x][0], float(y) + p[x][1]);
        }
        return points;
    }

    // Where this field moves each point that after moves: after's field first, then this
    // one at where after put it; every pixel of the frame, as dense() gives it.
    cv::Mat composedWith(const Field& after) const
    {
        cv::Mat samples = after.onSamples();
        for (int j = 0; j < samples.rows; ++j) {
            auto* row = samples.ptr<cv::Vec2f>(j);
            for (int i = 0; i < samples.cols; ++i) {
                const cv::Point2f second(row[i][0], row[i][1]);
                const cv::Point2f moved = second + at(samplePoint(i, j) + second);
                row[i] = cv::Vec2f(moved.x, moved.y);
            }
        }
        return spread(samples);
    }

private:
    // A displacement smooth over a few pixels is found every step pixels of the frame, at
    // step * i + (step - 1) / 2 (where the resize takes the samples to be), and spread
    // bilinearly over every pixel.
    static constexpr int step = 4;

    static cv::Point2f samplePoint(int i, int j)
    {
        return {step * i + (step - 1) / 2.0f, step * j + (step - 1) / 2.0f};
    }

    // The field at every sample, CV_32FC2. On the samples' grid each weight of the spline
    // is one across times one down, so a row of nodes is weighed once for a whole row of
    // samples: a tenth of the work of asking at() for every one.
    cv::Mat onSamples() const
    {
        const cv::Size coarse((FrameGeometry::width + step - 1) / step, (FrameGeometry::height + step - 1) / step);
        std::vector<std::array<double, 4>> across(size_t(coarse.width));
        std::vector<int> firstColumn(size_t(coarse.width));
        for (int i = 0; i < coarse.width; ++i)
            firstColumn[size_t(i)] = span(samplePoint(i, 0).x, columns_, &across[size_t(i)]);
        std::vector<double> rowX(static_cast<size_t>(columns_)), rowY(rowX);
        cv::Mat samples(coarse, CV_32FC2);
        for (int j = 0; j < coarse.height; ++j) {
            std::array<double, 4> down;
            const int firstRow = span(samplePoint(0, j).y, rows_, &down);
            for (int c = 0; c < columns_; ++c) {
                double x = 0, y = 0;
                for (int b = 0; b < 4; ++b) {
                    const size_t node = size_t((firstRow + b) * columns_ + c);
                    x += down[size_t(b)] * x_[node];
                    y += down[size_t(b)] * y_[node];
                }
                rowX[size_t(c)] = x;
                rowY[size_t(c)] = y;
            }
            auto* row = samples.ptr<cv::Vec2f>(j);
            for (int i = 0; i < coarse.width; ++i) {
                const std::array<double, 4>& w = across[size_t(i)];
                const size_t c = size_t(firstColumn[size_t(i)]);
                double x = 0, y = 0;
                for (size_t a = 0; a < 4; ++a) {
                    x += w[a] * rowX[c + a];
                    y += w[a] * rowY[c + a];
                }
                row[i] = cv::Vec2f(float(x), float(y));
            }
        }
        return samples;
    }

    // The frame's part of the spread samples, left where the resize put it: a copy of its
    // 30 MB would cost more than the spreading.
    static cv::Mat spread(const cv::Mat& samples)
    {
        cv::Mat field;
        cv::resize(samples, field, cv::Size(samples.cols * step, samples.rows * step), 0, 0, cv::INTER_LINEAR);
        return field(cv::Rect(cv::Point(), FrameGeometry::size));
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

    // The normal equations hold a node only with the nodes within three columns and three
    // rows of it, so their matrix is a band 3 * columns + 3 wide each side of the diagonal:
    // kept and factored (Cholesky) as a band, some thirty times less work than whole.
    void fitComponent(const std::vector<Shift>& shifts, double stiffness, bool alongX, std::vector<double>& values)
    {
        const int n = columns_ * rows_, band = 3 * columns_ + 3, width = band + 1;
        // normal(row, column) for column <= row at lower[row * width + row - column].
        std::vector<double> lower(size_t(n * width), 0.0), right(size_t(n), 0.0);
        const auto add = [&lower, width](int row, int column, double value) {
            if (column <= row)
                lower[size_t(row * width + row - column)] += value;
        };
        for (const Shift& shift : shifts) {
            if (alongX ? !shift.acrossX : !shift.acrossY)
                continue;
            double w[16];
            int nodes[16];
            weights(shift.at, nodes, w);
            const double value = alongX ? shift.offset.x : shift.offset.y;
            for (int a = 0; a < 16; ++a) {
                right[size_t(nodes[a])] += w[a] * value;
                for (int b = 0; b < 16; ++b)
                    add(nodes[a], nodes[b], w[a] * w[b]);
            }
        }
        // Bending: second differences along each way and the twist, all kept small.
        const auto penalise = [&add, stiffness](std::initializer_list<std::pair<int, double>> terms) {
            for (const auto& a : terms)
                for (const auto& b : terms)
                    add(a.first, b.first, stiffness * a.second * b.second);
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
        for (int k = 0; k < n; ++k)
            lower[size_t(k * width)] += 1e-6;
        const auto at = [&lower, width](int row, int column) -> double& {
            return lower[size_t(row * width + row - column)];
        };
        // Factored in place, L L^T; a matrix that is not positive definite leaves the field flat.
        for (int row = 0; row < n; ++row)
            for (int column = std::max(0, row - band); column <= row; ++column) {
                double sum = at(row, column);
                for (int k = std::max(0, row - band); k < column; ++k)
                    sum -= at(row, k) * at(column, k);
                if (column < row) {
                    at(row, column) = sum / at(column, column);
                } else if (sum > 0) {
                    at(row, row) = std::sqrt(sum);
                } else {
                    std::fill(values.begin(), values.end(), 0.0);
                    return;
                }
            }
        // L y = right, then L^T values = y.
        for (int row = 0; row < n; ++row) {
            double sum = right[size_t(row)];
            for (int k = std::max(0, row - band); k < row; ++k)
                sum -= at(row, k) * right[size_t(k)];
            right[size_t(row)] = sum / at(row, row);
        }
        for (int row = n - 1; row >= 0; --row) {
            double sum = right[size_t(row)];
            for (int k = row + 1; k <= std::min(n - 1, row + band); ++k)
                sum -= at(k, row) * values[size_t(k)];
            values[size_t(row)] = sum / at(row, row);
        }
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
std::vector<Shift> printShifts(const cv::Mat& ink, const Field& field, int searched,
                               const PageBendParameters& parameters)
{
    using namespace SheetLayout;
    cv::Mat smoothed;
    cv::GaussianBlur(ink, smoothed, cv::Size(), 1.0);
    const cv::Size reach(searched, searched);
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
    // On a sheet the first pass straightened, the rows are within a few pixels.
    for (const Shift& shift :
         printShifts(ink, field, blocksFirst ? parameters.fineReach : parameters.fineReachAgain, parameters))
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
    cv::remap(grey, straighter, first.movedPoints(), cv::noArray(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    // Where the first field already puts every row in place, what is left is not worth
    // the second pass's search.
    const RingCheck rows = checkPrintedRings(straighter);
    if (rows.passed() && rows.worst <= parameters.closeEnough) {
        bend.displacement = first.dense();
        return bend;
    }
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
