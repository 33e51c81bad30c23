#include "recognition/DigitShape.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

// The digit is brought to one stroke width at this height, well above the classifier's
// scale, so that widening or thinning a stroke by a pixel is a small step.
constexpr int workHeight = 64;
constexpr int workMargin = 16;
// The stroke width of the training digits at the working height: about 2 px of 20.
constexpr double workStroke = 9.0;
// Steeper slants than this are a digit's shape (a 1 written as a slash), not a hand's lean.
constexpr double mostSkew = 0.8;

cv::Mat1b inkCrop(const cv::Mat1b& ink)
{
    std::vector<cv::Point> points;
    cv::findNonZero(ink, points);
    if (points.empty())
        return cv::Mat1b();
    return ink(cv::boundingRect(points)).clone();
}

// The image scaled, its proportions kept, so that its longer side is side.
cv::Mat1b scaledToLongerSide(const cv::Mat1b& image, int side)
{
    const double scale = double(side) / std::max(image.cols, image.rows);
    cv::Mat1b scaled;
    cv::resize(
        image, scaled,
        cv::Size(std::max(1, int(std::lround(image.cols * scale))), std::max(1, int(std::lround(image.rows * scale)))),
        0, 0, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    return scaled;
}

// The digit scaled so that its longer side is workHeight, binarised, on a margin.
cv::Mat1b workingDigit(const cv::Mat1b& crop)
{
    cv::Mat1b scaled = scaledToLongerSide(crop, workHeight);
    double strongest = 0;
    cv::minMaxLoc(scaled, nullptr, &strongest);
    cv::threshold(scaled, scaled, strongest * 0.35, 255, cv::THRESH_BINARY);
    cv::Mat1b canvas;
    cv::copyMakeBorder(scaled, canvas, workMargin, workMargin, workMargin, workMargin, cv::BORDER_CONSTANT, 0);
    return canvas;
}

// The hand's lean taken out: rows are shifted so that the digit's principal axis stands upright.
cv::Mat1b deskewed(const cv::Mat1b& digit)
{
    const cv::Moments m = cv::moments(digit, true);
    if (std::abs(m.mu02) < 1e-2)
        return digit;
    const double skew = std::clamp(m.mu11 / m.mu02, -mostSkew, mostSkew);
    const double cy = m.m01 / m.m00;
    const double offset = std::abs(skew) * digit.rows;
    const int widened = digit.cols + int(std::ceil(2 * offset));
    // Each destination point (x, y) takes the source point (x + skew (y - cy) - offset, y).
    const cv::Matx23d inverse(1, skew, -skew * cy - offset, 0, 1, 0);
    cv::Mat1b straight;
    cv::warpAffine(digit, straight, inverse, cv::Size(widened, digit.rows), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_CONSTANT, 0);
    cv::threshold(straight, straight, 127, 255, cv::THRESH_BINARY);
    return straight;
}

// Stroke width as area over half the outline: a long stroke of width w and length l has
// area w l and an outline of about 2 l.
double strokeWidth(const cv::Mat1b& digit)
{
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(digit.clone(), contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    double outline = 0;
    for (const std::vector<cv::Point>& contour : contours)
        outline += cv::arcLength(contour, true);
    return outline > 0 ? 2.0 * cv::countNonZero(digit) / outline : 0.0;
}

cv::Mat1b evenStroke(const cv::Mat1b& digit)
{
    const double width = strokeWidth(digit);
    if (width <= 0)
        return digit;
    const int radius = int(std::lround(std::abs(workStroke - width) / 2));
    if (radius == 0)
        return digit;
    const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1));
    cv::Mat1b even;
    if (width < workStroke) {
        cv::dilate(digit, even, disc);
        return even;
    }
    cv::erode(digit, even, disc);
    // Thinning must not take parts of the digit away.
    return cv::countNonZero(even) * 3 >= cv::countNonZero(digit) ? even : digit;
}

} // namespace

cv::Mat1b normalisedDigit(const cv::Mat1b& ink)
{
    const cv::Mat1b crop = inkCrop(ink);
    if (crop.empty())
        return cv::Mat1b();
    const cv::Mat1b even = inkCrop(evenStroke(deskewed(workingDigit(crop))));
    if (even.empty())
        return cv::Mat1b();
    const cv::Mat1b small = scaledToLongerSide(even, digitHeight);
    // The centre of mass goes to the middle, as far as the digit stays inside.
    const cv::Moments m = cv::moments(small, false);
    const double cx = m.m00 > 0 ? m.m10 / m.m00 : small.cols / 2.0;
    const double cy = m.m00 > 0 ? m.m01 / m.m00 : small.rows / 2.0;
    const int x = std::clamp(int(std::lround(digitSide / 2.0 - cx)), 0, digitSide - small.cols);
    const int y = std::clamp(int(std::lround(digitSide / 2.0 - cy)), 0, digitSide - small.rows);
    cv::Mat1b digit = cv::Mat1b::zeros(digitSide, digitSide);
    small.copyTo(digit(cv::Rect(x, y, small.cols, small.rows)));
    return digit;
}

cv::Mat1f digitFeatures(const cv::Mat1b& normalised)
{
    cv::Mat1f features = cv::Mat1f::zeros(1, digitFeatureCount);
    if (normalised.size() != cv::Size(digitSide, digitSide))
        return features;
    cv::Mat1f grey;
    normalised.convertTo(grey, CV_32F, 1.0 / 255);
    cv::Mat1f gx, gy, magnitude, angle;
    cv::Sobel(grey, gx, CV_32F, 1, 0);
    cv::Sobel(grey, gy, CV_32F, 0, 1);
    cv::cartToPolar(gx, gy, magnitude, angle);
    // Stroke directions: 12 bins of the full turn in each of 4 x 4 cells, each vote
    // shared between its two nearest bins.
    constexpr int cells = 4, bins = 12;
    constexpr int cell = digitSide / cells;
    float* out = features.ptr<float>(0);
    for (int y = 0; y < digitSide; ++y)
        for (int x = 0; x < digitSide; ++x) {
            const float weight = magnitude(y, x);
            if (weight <= 0)
                continue;
            const float position = angle(y, x) / float(2 * CV_PI) * bins;
            const int low = int(std::floor(position));
            const float share = position - float(low);
            float* histogram = out + ((y / cell) * cells + x / cell) * bins;
            histogram[(low % bins + bins) % bins] += weight * (1 - share);
            histogram[((low + 1) % bins + bins) % bins] += weight * share;
        }
    constexpr int directionCount = cells * cells * bins;
    // Square roots, then one length for all: strong edges do not drown the rest.
    double length = 0;
    for (int i = 0; i < directionCount; ++i) {
        out[i] = std::sqrt(out[i]);
        length += double(out[i]) * out[i];
    }
    length = std::sqrt(length);
    for (int i = 0; i < directionCount && length > 0; ++i)
        out[i] = float(out[i] / length);
    cv::Mat1f coarse;
    cv::resize(grey, coarse, cv::Size(10, 10), 0, 0, cv::INTER_AREA);
    for (int i = 0; i < 100; ++i)
        out[directionCount + i] = coarse(i / 10, i % 10);
    return features;
}

} // namespace markvell
