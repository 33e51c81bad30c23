/*
 * Turns a sheet's version box into one letter: the box is clipped to the sheet, searched for
 * filled bubbles, and the marks found are judged by their x alone. Those positions count from the
 * left edge of the clipped box.
 */
#include "recognition/VersionReader.h"

#include "recognition/BubbleDetector.h"
#include "vocabulary/AnswerCodes.h"

#include <cmath>
#include <cstdlib>

namespace markvell {

cv::Rect versionBox(const cv::Point2f& topLeft, const cv::Point2f& bottomRight)
{
    const int x0 = int(std::lround(topLeft.x)), y0 = int(std::lround(topLeft.y));
    const int x1 = int(std::lround(bottomRight.x)), y1 = int(std::lround(bottomRight.y));
    // The two corners may come in either order: min picks the origin and abs keeps width and
    // height from going negative.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

QString versionFromMarks(const QVector<cv::Point>& marks, const VersionFilter& accepted)
{
    static const char* const letters[] = {"A", "B", "C", "D", "E"};
    QString version = QString(noVersionCode);
    if (marks.size() != 1)
        return version;
    // The windows are 36 px apart at their nearest centres' edges less 14, so they never overlap:
    // k = 1 takes x from 54 to 82, and a mark at 45 falls between two bubbles and leaves "Z".
    for (int k = 0; k < 5; ++k)
        if (std::abs(marks.first().x - (18 + 50 * k)) <= 14 && accepted[k])
            version = QLatin1String(letters[k]);
    return version;
}

VersionReading readVersionBox(const cv::Mat& sheet, const cv::Rect& box, const cv::Mat& binaryTemplate,
                              float sensitivity, const VersionFilter& accepted)
{
    // OpenCV throws when a region reaches outside its matrix, so the box is cut to the sheet
    // first.
    const cv::Rect inside = box & cv::Rect(0, 0, sheet.cols, sheet.rows);
    VersionReading reading;
    reading.search = searchFilledBubbles(sheet(inside), binaryTemplate, sensitivity);
    reading.version = versionFromMarks(reading.search.marks, accepted);
    return reading;
}

} // namespace markvell
