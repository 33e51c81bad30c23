#include "images.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace makeimages {

namespace {

const cv::Scalar kWhite(255, 255, 255);

// A stroke with round ends: every point within `radius` of the segment from a to b.
// A disc is a capsule whose ends coincide.
struct Capsule
{
    cv::Point2d a, b;
    double radius;

    bool contains(const cv::Point2d& p) const
    {
        const cv::Point2d ab = b - a;
        const double length2 = ab.dot(ab);
        double t = length2 > 0 ? (p - a).dot(ab) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const cv::Point2d d = p - (a + t * ab);
        return d.dot(d) <= radius * radius;
    }
};

// Black shapes on white, anti-aliased by the exact share of each pixel they cover.
// OpenCV's own anti-aliased thick lines and filled circles come out up to a pixel wider
// than asked and not quite symmetric; the reader's scores move by hundredths with half a
// pixel of disc radius, so the templates are rasterised here. Pixel centres sit on integer
// coordinates, and the sample grid is symmetric within the pixel, so a shape symmetric
// about a pixel centre gives a symmetric image.
cv::Mat render(int width, int height, const std::vector<Capsule>& shapes)
{
    constexpr int kSamples = 16;
    cv::Mat image(height, width, CV_8UC3, kWhite);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const cv::Point2d p(x + (sx + 0.5) / kSamples - 0.5, y + (sy + 0.5) / kSamples - 0.5);
                    for (const Capsule& shape : shapes) {
                        if (shape.contains(p)) {
                            ++inside;
                            break;
                        }
                    }
                }
            }
            const int grey = 255 - (255 * inside + kSamples * kSamples / 2) / (kSamples * kSamples);
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(grey, grey, grey);
        }
    }
    return image;
}

bool save(const QString& dir, const char* name, const cv::Mat& image)
{
    const QString path = QDir(dir).filePath(QString::fromLatin1(name));
    bool ok = false;
    try {
        ok = cv::imwrite(QDir::toNativeSeparators(path).toStdString(), image);
    } catch (const cv::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return ok;
}

// The six guide dots of a code box, in template coordinates. The template's corner
// sits on the box corner, so the dots are the sheet's dots shifted by (455, 225).
cv::Point2d dot(char column, char row)
{
    const double x = column == 'L' ? 5 : 55;
    const double y = row == 'T' ? 5 : row == 'M' ? 45 : 85;
    return {x, y};
}

struct Segment
{
    char name;
    const char* from;
    const char* to;
};

const Segment kSegments[] = {
    {'a', "LT", "RT"}, {'b', "RT", "RM"}, {'c', "RM", "RB"}, {'d', "LB", "RB"},
    {'e', "LM", "LB"}, {'f', "LT", "LM"}, {'g', "LM", "RM"},
};

struct Digit
{
    const char* file;
    const char* segments;
};

const Digit kDigits[] = {
    {"zero_new.png", "abcdef"},   {"one_new.png", "bc"},      {"two_new.png", "abged"},  {"three_new.png", "abgcd"},
    {"four_new.png", "fgbc"},     {"five_new.png", "afgcd"},  {"six_new.png", "afgedc"}, {"seven_new.png", "abc"},
    {"eight_new.png", "abcdefg"}, {"nine_new.png", "abcdfg"},
};

} // namespace

bool writeDigitTemplates(const QString& dir)
{
    // Stroke 8 px with round ends: wider than a written stroke, so that a stroke that
    // bows or lands a little off its dots still lies inside its segment; at 6 px such
    // digits lost to the digit one segment short (7 read as 1, 8 as 6).
    constexpr double kStrokeRadius = 4.0;
    // The one is drawn at 10 px: with only two segments, a thin one matches the right
    // side of a 7 (or of a 4 or 9) whose other strokes bowed off their dots better than
    // that digit's own template does; measured, 7 read as 1 on 2% of simulated sheets.
    constexpr double kOneStrokeRadius = 5.0;
    bool ok = true;
    for (const Digit& digit : kDigits) {
        const double radius = qstrcmp(digit.file, "one_new.png") == 0 ? kOneStrokeRadius : kStrokeRadius;
        std::vector<Capsule> strokes;
        for (const char* s = digit.segments; *s; ++s) {
            for (const Segment& segment : kSegments) {
                if (segment.name == *s)
                    strokes.push_back(
                        {dot(segment.from[0], segment.from[1]), dot(segment.to[0], segment.to[1]), radius});
            }
        }
        ok = save(dir, digit.file, render(60, 90, strokes)) && ok;
    }
    return ok;
}

bool writeBubbleTemplate(const QString& dir)
{
    // A disc of radius 14.5 centred on pixel (17, 17), with white reaching 26 px right of
    // the centre and 24 px below it; after the detector's blur and cut it is black over
    // 31 px. Measured with the benchmark's template trial (docs/reading.md): the white
    // surround decides how much a fill that binarises wider than the ring (a solid pen
    // fill over the whole ring, scanned at 150 dpi) loses, and more white on the far
    // sides lifted those fills over 0.8 without lifting half fills with them. A larger
    // disc lifts both; a canvas wider or taller than 44 reaches the neighbouring bubbles.
    return writeBubbleTemplate(dir, {44, 42, 17.0, 14.5});
}

bool writeBubbleTemplate(const QString& dir, const BubbleTemplateShape& shape)
{
    const cv::Point2d centre(shape.centre, shape.centre);
    return save(dir, "variant_filled.png", render(shape.width, shape.height, {{centre, centre, shape.radius}}));
}

} // namespace makeimages
