/*
 * Prepares a small sheet-aligned patch for a mark, converts frame points into positions on it, and
 * blends the finished coverage into the sheet. The patch carries the scale and origin that the
 * point conversion and the blending rely on, so it must be made first, drawn on next and inked
 * last. Grainy ink also takes a random speckle that thins the coverage before blending.
 */
#include "simulation/InkPatch.h"

#include "simulation/SeededRandom.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace markvell {

namespace {

constexpr double patchMargin = 4.0; // frame px around the mark for overshoot and blending

// Paper tooth: speckle at the size of a few paper fibres, 0 (ink holds) .. 1 (ink skips).
cv::Mat1f toothTexture(cv::Size size, double scale, SeededRandom& random)
{
    // One number is drawn per pixel, so the patch size decides how far the shared generator
    // advances.
    cv::Mat1f texture(size);
    for (int y = 0; y < size.height; ++y) {
        float* row = texture.ptr<float>(y);
        for (int x = 0; x < size.width; ++x)
            row[x] = static_cast<float>(random.uniform());
    }
    const double sigma = 0.6 * std::max(scale, 0.5);
    cv::GaussianBlur(texture, texture, cv::Size(), sigma, sigma, cv::BORDER_REFLECT);
    // Blurring pulls the values towards 0.5; stretch them back so the speckle stays visible.
    cv::Scalar mean, deviation;
    cv::meanStdDev(texture, mean, deviation);
    // Centres the speckle on 0.5 with a spread of about 0.28 before clipping to 0..1. The floor on
    // the deviation avoids dividing by zero when the patch is a single pixel, which then comes out
    // at 0.5.
    texture = (texture - mean[0]) * (0.28 / std::max(deviation[0], 1e-6)) + 0.5;
    cv::max(texture, 0.0, texture);
    cv::min(texture, 1.0, texture);
    return texture;
}

} // namespace

InkPatch makeInkPatch(cv::Size sheetSize, double scale, const cv::Rect2d& frameArea)
{
    InkPatch patch;
    patch.scale = scale;
    const int left = static_cast<int>(std::floor((frameArea.x - patchMargin) * scale));
    const int top = static_cast<int>(std::floor((frameArea.y - patchMargin) * scale));
    const int right = static_cast<int>(std::ceil((frameArea.x + frameArea.width + patchMargin) * scale));
    const int bottom = static_cast<int>(std::ceil((frameArea.y + frameArea.height + patchMargin) * scale));
    patch.area = cv::Rect(cv::Point(left, top), cv::Point(right, bottom)) & cv::Rect(cv::Point(), sheetSize);
    // Taken from the clipped area, not from frameArea, so a mark that starts off the sheet still
    // lands in the right place.
    patch.frameOrigin = cv::Point2d(patch.area.x / scale, patch.area.y / scale);
    patch.coverage = cv::Mat1b::zeros(patch.area.size());
    return patch;
}

cv::Point toPatchPoint(const InkPatch& patch, const cv::Point2d& framePoint)
{
    // Frame pixel centres sit at integer coordinates, as do the sheet's.
    const double x = (framePoint.x - patch.frameOrigin.x) * patch.scale;
    const double y = (framePoint.y - patch.frameOrigin.y) * patch.scale;
    // Positions are in sixteenths of a sheet pixel: 2 frame px from the origin at scale 1.5 is 3
    // px, stored as 48. Drawing calls must be given patchShift to match.
    return {static_cast<int>(std::lround(x * (1 << patchShift))), static_cast<int>(std::lround(y * (1 << patchShift)))};
}

void applyInk(cv::Mat& sheet, const InkPatch& patch, const Ink& ink, SeededRandom& random)
{
    CV_Assert(sheet.depth() == CV_8U && (sheet.channels() == 1 || sheet.channels() == 3));
    if (patch.area.empty())
        return;
    cv::Mat1f alpha;
    patch.coverage.convertTo(alpha, CV_32F, ink.opacity / 255.0);
    if (ink.grain > 0.0) {
        const cv::Mat1f tooth = toothTexture(patch.area.size(), patch.scale, random);
        // With opacity 0.8, grain 0.5 and tooth 0.5, full coverage ends up as 0.8 * 0.75 = 0.6.
        alpha = alpha.mul(1.0 - ink.grain * tooth);
    }
    const double grey = 0.114 * ink.colour[0] + 0.587 * ink.colour[1] + 0.299 * ink.colour[2];
    // The region shares the sheet's pixels, so writing to it changes the caller's image.
    cv::Mat region = sheet(patch.area);
    const int channels = sheet.channels();
    for (int y = 0; y < region.rows; ++y) {
        uchar* pixel = region.ptr<uchar>(y);
        const float* a = alpha.ptr<float>(y);
        for (int x = 0; x < region.cols; ++x) {
            if (a[x] <= 0.0f)
                continue;
            for (int c = 0; c < channels; ++c) {
                const double colour = channels == 1 ? grey : ink.colour[c];
                const double value = pixel[x * channels + c] * (1.0 - a[x]) + colour * a[x];
                pixel[x * channels + c] = cv::saturate_cast<uchar>(value);
            }
        }
    }
}

} // namespace markvell
