/*
 * Runs a sheet through the stages of a scan: resampling, toning, turning, placing on the glass,
 * blurring, noise and JPEG. Each stage takes the image the previous one left, and several are
 * skipped when their option is neutral. The corner shifts and the noise share one generator, in
 * that order, so switching skew on also changes the noise pattern for the same seed.
 */
#include "simulation/ScanSimulator.h"

#include "simulation/SeededRandom.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace markvell {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double frameDpi = 200.0;

cv::Mat asColour(const cv::Mat& sheet)
{
    cv::Mat colour;
    if (sheet.channels() == 1)
        cv::cvtColor(sheet, colour, cv::COLOR_GRAY2BGR);
    else
        colour = sheet.clone();
    return colour;
}

cv::Mat resampled(const cv::Mat& page, double factor)
{
    if (std::abs(factor - 1.0) < 1e-9)
        return page;
    // Rounded to whole pixels and never below 1: a 1653 px width scanned at 300 dpi from 200 dpi
    // becomes 2480.
    const cv::Size size(std::max(1, static_cast<int>(std::lround(page.cols * factor))),
                        std::max(1, static_cast<int>(std::lround(page.rows * factor))));
    cv::Mat result;
    // Area averaging is what a scanner's sensor does when it reads coarser than the print.
    cv::resize(page, result, size, 0, 0, factor < 1.0 ? cv::INTER_AREA : cv::INTER_CUBIC);
    return result;
}

// Maps white to paperTone and black to inkTone, linearly in between.
void applyTone(cv::Mat& page, int paperTone, int inkTone)
{
    if (paperTone == 255 && inkTone == 0)
        return;
    cv::Mat table(1, 256, CV_8U);
    // With paperTone 235 and inkTone 25, a grey of 128 becomes 25 + 210 * 128 / 255, about 130.
    for (int v = 0; v < 256; ++v)
        table.at<uchar>(v) = cv::saturate_cast<uchar>(inkTone + (paperTone - inkTone) * v / 255.0);
    cv::LUT(page, table, page);
}

cv::Mat turned(const cv::Mat& page, int quarterTurns)
{
    cv::Mat result;
    // The second modulo brings negative counts into 0..3, so -1 is handled as 3.
    switch (((quarterTurns % 4) + 4) % 4) {
    case 1:
        cv::rotate(page, result, cv::ROTATE_90_COUNTERCLOCKWISE);
        return result;
    case 2:
        cv::rotate(page, result, cv::ROTATE_180);
        return result;
    case 3:
        cv::rotate(page, result, cv::ROTATE_90_CLOCKWISE);
        return result;
    default:
        return page;
    }
}

// Where the page's corners land on the glass: turned about its centre, each corner
// pushed a little by the perspective, and shifted by the lid margin.
std::array<cv::Point2f, 4> placedCorners(cv::Size page, double rotationDegrees, double perspective, int margin,
                                         SeededRandom& random)
{
    const double width = page.width;
    const double height = page.height;
    const cv::Point2d centre(width / 2.0, height / 2.0);
    const double angle = rotationDegrees * pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Clockwise from the top left. The source corners in placedOnGlass must keep this order, since
    // the transform pairs them by index.
    const std::array<cv::Point2d, 4> corners = {cv::Point2d(0, 0), cv::Point2d(width, 0), cv::Point2d(width, height),
                                                cv::Point2d(0, height)};
    std::array<cv::Point2f, 4> placed;
    for (size_t i = 0; i < corners.size(); ++i) {
        const cv::Point2d d = corners[i] - centre;
        // Counter-clockwise as seen on the image, whose y axis points down.
        cv::Point2d p(centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c);
        // Each corner gets its own x and y shift. At perspective 0.005 a 1653 px wide page moves
        // by at most about 8 px sideways. The draws are made even when perspective is 0.
        p.x += random.uniform(-perspective, perspective) * width + margin;
        p.y += random.uniform(-perspective, perspective) * height + margin;
        placed[i] = cv::Point2f(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    return placed;
}

cv::Mat placedOnGlass(const cv::Mat& page, const ScanOptions& options, int background, SeededRandom& random)
{
    const int margin = options.lidGrey >= 0 ? std::max(0, options.lidMargin) : 0;
    // Nothing to place, so the page is returned as it is and no random numbers are used.
    if (options.rotationDegrees == 0.0 && options.perspective == 0.0 && margin == 0)
        return page;
    const std::array<cv::Point2f, 4> source = {cv::Point2f(0, 0), cv::Point2f(page.cols, 0),
                                               cv::Point2f(page.cols, page.rows), cv::Point2f(0, page.rows)};
    const std::array<cv::Point2f, 4> target =
        placedCorners(page.size(), options.rotationDegrees, options.perspective, margin, random);
    const cv::Mat transform = cv::getPerspectiveTransform(source.data(), target.data());
    cv::Mat result;
    // The canvas grows only by the margins, so parts of a skewed page that reach beyond it are cut
    // off.
    cv::warpPerspective(page, result, transform, cv::Size(page.cols + 2 * margin, page.rows + 2 * margin),
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(background));
    return result;
}

// Sensor noise: the same Gaussian offset on all three channels of a pixel.
void addNoise(cv::Mat& image, double sigma, SeededRandom& random)
{
    if (sigma <= 0.0)
        return;
    // Each pair of uniforms yields two offsets. The second is kept for the next pixel, also across
    // the end of a row.
    std::vector<float> pair(2);
    bool havePair = false;
    for (int y = 0; y < image.rows; ++y) {
        uchar* pixel = image.ptr<uchar>(y);
        for (int x = 0; x < image.cols; ++x) {
            if (!havePair) {
                // Box-Muller on 24-bit uniforms: plenty for grey levels, and twice as fast.
                const double u1 = ((random.next() >> 8) + 0.5) / 16777216.0;
                const double u2 = (random.next() >> 8) / 16777216.0;
                const double radius = sigma * std::sqrt(-2.0 * std::log(u1));
                pair[0] = static_cast<float>(radius * std::cos(2 * pi * u2));
                pair[1] = static_cast<float>(radius * std::sin(2 * pi * u2));
            }
            const float offset = pair[havePair ? 1 : 0];
            havePair = !havePair;
            // Relies on three channels per pixel, which asColour provides at the start.
            for (int c = 0; c < 3; ++c)
                pixel[3 * x + c] = cv::saturate_cast<uchar>(pixel[3 * x + c] + offset);
        }
    }
}

cv::Mat jpegRoundTrip(const cv::Mat& image, int quality)
{
    std::vector<uchar> bytes;
    cv::imencode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, std::clamp(quality, 1, 100)});
    return cv::imdecode(bytes, cv::IMREAD_COLOR);
}

} // namespace

cv::Mat simulateScan(const cv::Mat& sheet, double sheetDpi, const ScanOptions& options)
{
    CV_Assert(!sheet.empty() && sheet.depth() == CV_8U && (sheet.channels() == 1 || sheet.channels() == 3));
    CV_Assert(sheetDpi > 0 && options.dpi > 0);
    SeededRandom random(options.seed);
    const int paperTone = std::clamp(options.paperTone, 0, 255);
    const int inkTone = std::clamp(options.inkTone, 0, 255);

    cv::Mat page = resampled(asColour(sheet), options.dpi / sheetDpi);
    applyTone(page, paperTone, inkTone);
    page = turned(page, options.quarterTurns);
    // The lid is filled in after toning, so lidGrey appears as given rather than being mapped
    // between inkTone and paperTone. Without a lid, the toned paper colour fills the gaps.
    const int background = options.lidGrey >= 0 ? std::min(options.lidGrey, 255) : paperTone;
    cv::Mat scan = placedOnGlass(page, options, background, random);

    if (options.blur > 0.0) {
        // Scales the sigma from the 200-dpi frame to the scan: a blur of 1.0 becomes 1.5 px at 300
        // dpi.
        const double sigma = options.blur * options.dpi / frameDpi;
        cv::GaussianBlur(scan, scan, cv::Size(), sigma, sigma, cv::BORDER_REPLICATE);
    }
    // Noise follows the blur, which would otherwise smooth it away, and precedes JPEG so that the
    // compression acts on it too.
    addNoise(scan, options.noise, random);
    if (options.jpegQuality > 0)
        scan = jpegRoundTrip(scan, options.jpegQuality);
    return scan;
}

} // namespace markvell
