#include "pipeline/ReviewPictures.h"

#include "pipeline/GradedSheet.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ReviewNotes.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace markvell {

namespace {
QByteArray jpeg(const cv::Mat& picture)
{
    std::vector<uchar> bytes;
    cv::imencode(".jpg", picture, bytes, {cv::IMWRITE_JPEG_QUALITY, 90});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}
} // namespace

ReviewPictures cutReviewPictures(const GradedSheet& sheet, const cv::Mat& straightened, const cv::Mat& decoded,
                                 const Sensitivities& sensitivities)
{
    ReviewPictures pictures;
    const auto cut = [&](const ReviewItem& item) {
        const cv::Rect area = reviewArea(item) & cv::Rect(0, 0, straightened.cols, straightened.rows);
        return area.empty() ? QByteArray() : jpeg(straightened(area));
    };
    if (sheet.read && !straightened.empty()) {
        pictures.version = cut({0, ReviewItem::Kind::Version, 0, QString(), QString(), {}});
        pictures.code = cut({0, ReviewItem::Kind::Code, 0, QString(), QString(), {}});
        // The close calls, and the answers decided, which the review keeps listing.
        SheetItems rows = reviewNotes(sheet, sensitivities);
        rows += sheet.decided;
        for (const SheetItem& row : rows)
            if (row.kind == SheetItem::Kind::Answer && !pictures.rows.contains(row.index))
                pictures.rows.insert(row.index,
                                     cut({0, ReviewItem::Kind::Answer, row.index, QString(), QString(), {}}));
    } else if (!sheet.read && !decoded.empty()) {
        // Enough to see what the page is, not to read it.
        cv::Mat small;
        const double scale = std::min(1.0, 700.0 / std::max(decoded.cols, decoded.rows));
        cv::resize(decoded, small, cv::Size(), scale, scale, cv::INTER_AREA);
        pictures.scan = jpeg(small);
    }
    return pictures;
}

} // namespace markvell
