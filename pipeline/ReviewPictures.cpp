#include "pipeline/ReviewPictures.h"

#include "pipeline/GradedSheet.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ReviewNotes.h"
#include "recognition/CodeDigitInk.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace markvell {

namespace {
// Darker than the paper by this much in the blue channel is ink: a blue pen lies some
// 120 grey levels under it, a light pencil's stroke 60 or more, while the guide print
// stays within the noise of the scan and its JPEG (a grey scan shows it some 20 under).
constexpr int inkUnderPaper = 40;
// What of the paper pixels' darkness is left: the guide's frame and dots stay faintly
// visible, to show where the boxes were.
constexpr double fadedDarkness = 0.25;

QByteArray jpeg(const cv::Mat& picture)
{
    std::vector<uchar> bytes;
    cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_QUALITY, 90});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}
} // namespace

cv::Mat fadeGuidePrint(const cv::Mat& picture)
{
    if (picture.empty() || picture.depth() != CV_8U || (picture.channels() != 1 && picture.channels() != 3))
        return picture.clone();
    cv::Mat ink = guidelessDarkness(picture) >= inkUnderPaper;
    // A stroke's soft edge is lighter than its middle: a pixel round it stays too.
    cv::dilate(ink, ink, cv::Mat());
    cv::Mat faded;
    // 255 - (255 - v) * fadedDarkness, for every channel.
    picture.convertTo(faded, -1, fadedDarkness, 255.0 * (1.0 - fadedDarkness));
    picture.copyTo(faded, ink);
    return faded;
}

ReviewPictures cutReviewPictures(const GradedSheet& sheet, const cv::Mat& picture, const Sensitivities& sensitivities)
{
    ReviewPictures pictures;
    const auto cut = [&](const ReviewItem& item) {
        const cv::Rect area = reviewArea(item) & cv::Rect(0, 0, picture.cols, picture.rows);
        return area.empty() ? QByteArray() : jpeg(picture(area));
    };
    if (sheet.read && !picture.empty()) {
        pictures.version = cut({0, ReviewItem::Kind::Version, 0, QString(), QString(), {}});
        const cv::Rect code = reviewArea({0, ReviewItem::Kind::Code, 0, QString(), QString(), {}}) &
            cv::Rect(0, 0, picture.cols, picture.rows);
        if (!code.empty())
            pictures.code = jpeg(fadeGuidePrint(picture(code)));
        // The close calls, and the answers decided, which the review keeps listing.
        SheetItems rows = reviewNotes(sheet, sensitivities);
        rows += sheet.decided;
        for (const SheetItem& row : rows)
            if (row.kind == SheetItem::Kind::Answer && !pictures.rows.contains(row.index))
                pictures.rows.insert(row.index,
                                     cut({0, ReviewItem::Kind::Answer, row.index, QString(), QString(), {}}));
    } else if (!sheet.read && !picture.empty()) {
        // Enough to see what the page is, not to read it.
        cv::Mat small;
        const double scale = std::min(1.0, 700.0 / std::max(picture.cols, picture.rows));
        cv::resize(picture, small, cv::Size(), scale, scale, cv::INTER_AREA);
        pictures.scan = jpeg(small);
    }
    return pictures;
}

} // namespace markvell
