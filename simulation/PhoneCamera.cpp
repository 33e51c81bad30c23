#include "simulation/PhoneCamera.h"

#include "simulation/SeededRandom.h"
#include "vocabulary/SheetLayout.h"

#include <QStringList>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace markvell {

namespace {

constexpr double pi = 3.14159265358979323846;
// The page: A4, in millimetres about its centre.
constexpr double pageWidthMm = 210.0;
constexpr double pageHeightMm = 297.0;

// A turn by angle about a unit axis (Rodrigues' formula).
cv::Matx33d turnAbout(const cv::Vec3d& axis, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double x = axis[0], y = axis[1], z = axis[2];
    return {t * x * x + c,     t * x * y - s * z, t * x * z + s * y, t * x * y + s * z, t * y * y + c,
            t * y * z - s * x, t * x * z - s * y, t * y * z + s * x, t * z * z + c};
}

// The pinhole camera above the page, as the options place it.
struct Camera
{
    double focal = 0;    // pixels
    double distance = 0; // millimetres from the lens to the page's centre
    cv::Matx33d tilt;    // turns page points about the page's centre
    double roll = 0;     // radians
    cv::Point2d centre;  // where the page's centre lands, pixels
    double curlMm = 0;
    bool curlAlongLength = false;

    explicit Camera(const PhotoOptions& options)
    {
        const double width = options.width, height = options.height;
        focal = options.focalOverWidth * width;
        const double fill = std::clamp(options.fill, 0.05, 1.0);
        distance = focal * std::sqrt(pageWidthMm * pageHeightMm / (fill * width * height));
        // Leaning towards the azimuth: a turn about the level axis across it.
        const double azimuth = options.tiltAzimuth * pi / 180.0;
        tilt = turnAbout(cv::Vec3d(-std::sin(azimuth), std::cos(azimuth), 0.0), options.tiltDegrees * pi / 180.0);
        roll = options.rollDegrees * pi / 180.0;
        centre = {width / 2 + options.offsetX * width, height / 2 + options.offsetY * height};
        curlMm = options.curlMm;
        curlAlongLength = options.curlAlongLength;
    }

    // The page's height above the desk: raised in the middle, across its width or along
    // its length.
    double lift(double x, double y) const
    {
        return curlAlongLength ? curlMm * std::cos(pi * y / pageHeightMm) : curlMm * std::cos(pi * x / pageWidthMm);
    }

    // Where a point of the page (millimetres about its centre) lands in the photo.
    cv::Point2d project(double x, double y) const
    {
        const cv::Vec3d point = tilt * cv::Vec3d(x, y, lift(x, y));
        const double depth = distance - point[2];
        const double u = focal * point[0] / depth, v = focal * point[1] / depth;
        // Counter-clockwise on the screen, whose y runs down.
        const double c = std::cos(roll), s = std::sin(roll);
        return {centre.x + c * u + s * v, centre.y - s * u + c * v};
    }
};

std::array<cv::Point2f, 4> flatCorners(const Camera& camera)
{
    const double w = pageWidthMm / 2, h = pageHeightMm / 2;
    std::array<cv::Point2f, 4> corners;
    const cv::Point2d page[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    for (int k = 0; k < 4; ++k) {
        const cv::Point2d p = camera.project(page[k].x, page[k].y);
        corners[size_t(k)] = cv::Point2f(float(p.x), float(p.y));
    }
    return corners;
}

// For every pixel of the photo, the page point (in pixels of the sheet image) that lands
// there, found on a coarse grid and spread: the flat page's homography, then a few steps
// that take the bend into account.
void pageMaps(const Camera& camera, cv::Size frame, double sheetDpi, cv::Mat& mapX, cv::Mat& mapY)
{
    const double w = pageWidthMm / 2, h = pageHeightMm / 2;
    std::vector<cv::Point2f> page = {
        {float(-w), float(-h)}, {float(w), float(-h)}, {float(w), float(h)}, {float(-w), float(h)}};
    const std::array<cv::Point2f, 4> corners = flatCorners(camera);
    const std::vector<cv::Point2f> image(corners.begin(), corners.end());
    const cv::Matx33d toPage(cv::getPerspectiveTransform(image, page));
    const auto back = [&toPage](const cv::Point2d& q) {
        const cv::Vec3d p = toPage * cv::Vec3d(q.x, q.y, 1.0);
        return cv::Point2d(p[0] / p[2], p[1] / p[2]);
    };
    constexpr int step = 8;
    const cv::Size coarse((frame.width + step - 1) / step + 1, (frame.height + step - 1) / step + 1);
    cv::Mat coarseX(coarse, CV_32F), coarseY(coarse, CV_32F);
    const double scale = sheetDpi / 25.4;
    for (int gy = 0; gy < coarse.height; ++gy)
        for (int gx = 0; gx < coarse.width; ++gx) {
            const cv::Point2d q(gx * step, gy * step);
            const cv::Point2d flat = back(q);
            cv::Point2d p = flat;
            for (int k = 0; k < 4 && camera.curlMm != 0; ++k)
                p += flat - back(camera.project(p.x, p.y));
            coarseX.at<float>(gy, gx) = float((p.x + w) * scale);
            coarseY.at<float>(gy, gx) = float((p.y + h) * scale);
        }
    // The coarse grid's nodes sit at multiples of step: spread to every pixel. The resize
    // puts node k's value at pixel k * step + (step - 1) / 2; moved back onto k * step.
    const cv::Size spread(coarse.width * step, coarse.height * step);
    cv::resize(coarseX, mapX, spread, 0, 0, cv::INTER_LINEAR);
    cv::resize(coarseY, mapY, spread, 0, 0, cv::INTER_LINEAR);
    const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, -(step - 1) / 2.0, 0, 1, -(step - 1) / 2.0);
    cv::warpAffine(mapX, mapX, shift, spread, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    cv::warpAffine(mapY, mapY, shift, spread, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    mapX = mapX(cv::Rect(cv::Point(), frame)).clone();
    mapY = mapY(cv::Rect(cv::Point(), frame)).clone();
}

// Smooth random field in [0, 1): a few octaves of interpolated noise.
cv::Mat smoothNoise(cv::Size size, int cells, SeededRandom& random)
{
    cv::Mat field = cv::Mat::zeros(size, CV_32F);
    double weight = 1.0, total = 0.0;
    for (int octave = 0; octave < 3; ++octave, cells *= 3, weight /= 2) {
        cv::Mat grid(cells + 1, cells + 1, CV_32F);
        for (int y = 0; y <= cells; ++y)
            for (int x = 0; x <= cells; ++x)
                grid.at<float>(y, x) = float(random.uniform());
        cv::Mat big;
        cv::resize(grid, big, size, 0, 0, cv::INTER_CUBIC);
        field += big * weight;
        total += weight;
    }
    return field / total;
}

cv::Mat deskBackground(const PhotoOptions& options, SeededRandom& random)
{
    const cv::Size size(options.width, options.height);
    cv::Mat desk(size, CV_32FC3);
    const cv::Mat variation = smoothNoise(size, 4, random);
    switch (options.desk) {
    case Desk::DarkWood: {
        // Grain: stripes along the boards, bent by the field.
        const double angle = random.uniform(0, pi), period = random.uniform(12, 30) * options.width / 4000.0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const double along = x * std::cos(angle) + y * std::sin(angle) + 60 * variation.at<float>(y, x);
                const double grain = 0.5 + 0.5 * std::sin(2 * pi * along / period);
                const double shade = 0.75 + 0.35 * variation.at<float>(y, x) + 0.15 * grain;
                desk.at<cv::Vec3f>(y, x) = cv::Vec3f(float(28 * shade), float(48 * shade), float(80 * shade));
            }
        break;
    }
    case Desk::LightDesk:
    case Desk::WhiteTable: {
        const cv::Vec3f base = options.desk == Desk::LightDesk ? cv::Vec3f(150, 180, 205) : cv::Vec3f(226, 230, 232);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                desk.at<cv::Vec3f>(y, x) = base * float(0.93 + 0.1 * variation.at<float>(y, x));
        break;
    }
    case Desk::Clutter: {
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                desk.at<cv::Vec3f>(y, x) = cv::Vec3f(95, 110, 125) * float(0.85 + 0.3 * variation.at<float>(y, x));
        const double unit = options.width / 40.0;
        // Books, a phone, papers, a mug, pens, and dark triangles that look like a marker.
        for (int k = 0; k < 14; ++k) {
            const cv::Point2f centre(float(random.uniform(0, size.width)), float(random.uniform(0, size.height)));
            const cv::Size2f extent(float(random.uniform(1, 8) * unit), float(random.uniform(1, 8) * unit));
            const cv::Scalar colour(random.uniform(20, 240), random.uniform(20, 240), random.uniform(20, 240));
            cv::Point2f points[4];
            cv::RotatedRect(centre, extent, float(random.uniform(0, 180))).points(points);
            std::vector<cv::Point> polygon(points, points + 4);
            cv::fillConvexPoly(desk, polygon, colour, cv::LINE_AA);
        }
        for (int k = 0; k < 4; ++k)
            cv::circle(desk, {random.uniformInt(0, size.width), random.uniformInt(0, size.height)},
                       int(random.uniform(1, 3) * unit), cv::Scalar(random.uniform(30, 200), 60, 160), cv::FILLED,
                       cv::LINE_AA);
        for (int k = 0; k < 12; ++k) {
            const cv::Point a(random.uniformInt(0, size.width), random.uniformInt(0, size.height));
            const cv::Point b = a + cv::Point(int(random.uniform(-6, 6) * unit), int(random.uniform(-6, 6) * unit));
            cv::line(desk, a, b, cv::Scalar(25, 25, 35), std::max(2, int(unit / 8)), cv::LINE_AA);
        }
        for (int k = 0; k < 3; ++k) {
            const cv::Point centre(random.uniformInt(0, size.width), random.uniformInt(0, size.height));
            const double side = random.uniform(0.3, 1.2) * unit, turn = random.uniform(0, 2 * pi);
            std::vector<cv::Point> triangle;
            for (int corner = 0; corner < 3; ++corner)
                triangle.push_back(centre +
                                   cv::Point(int(side * std::cos(turn + corner * 2 * pi / 3)),
                                             int(side * std::sin(turn + corner * 2 * pi / 3))));
            cv::fillConvexPoly(desk, triangle, cv::Scalar(20, 20, 20), cv::LINE_AA);
        }
        break;
    }
    }
    return desk;
}

// A thumb holding the page down, on its margin beside a random edge.
void drawThumb(cv::Mat& photo, const Camera& camera, SeededRandom& random)
{
    const int edge = random.uniformInt(0, 3);
    const double along = random.uniform(-0.35, 0.35);
    const double w = pageWidthMm / 2, h = pageHeightMm / 2;
    // Centred on the page's edge, reaching some 12 mm in: the margin, not the border.
    const cv::Point2d tip[4] = {{along * 2 * w, -h}, {w, along * 2 * h}, {along * 2 * w, h}, {-w, along * 2 * h}};
    const cv::Point2d centre = camera.project(tip[edge].x, tip[edge].y);
    const cv::Point2d inward = camera.project(tip[edge].x * 0.9, tip[edge].y * 0.93) - centre;
    const double scale = camera.focal / camera.distance;
    const double angle = std::atan2(inward.y, inward.x) * 180 / pi;
    cv::ellipse(photo,
                cv::RotatedRect(cv::Point2f(centre), cv::Size2f(float(34 * scale), float(22 * scale)), float(angle)),
                cv::Scalar(105, 140, 195), cv::FILLED, cv::LINE_AA);
}

cv::Mat lighting(const PhotoOptions& options, SeededRandom& random)
{
    const cv::Size size(options.width, options.height);
    cv::Mat light(size, CV_32F, cv::Scalar(options.exposure));
    if (options.lightGradient > 0) {
        const double angle = random.uniform(0, 2 * pi);
        const double c = std::cos(angle), s = std::sin(angle);
        const double reach = std::abs(c) * size.width + std::abs(s) * size.height;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const double t = ((x - size.width / 2.0) * c + (y - size.height / 2.0) * s) / reach + 0.5;
                light.at<float>(y, x) *= float(1.0 - options.lightGradient * std::clamp(t, 0.0, 1.0));
            }
    }
    if (options.shadowBand) {
        cv::Mat band = cv::Mat::zeros(size, CV_32F);
        const cv::Point a(random.uniformInt(0, size.width), 0), b(random.uniformInt(0, size.width), size.height);
        cv::line(band, a, b, cv::Scalar(1.0), int(size.width * random.uniform(0.08, 0.2)));
        cv::GaussianBlur(band, band, cv::Size(), size.width * 0.02);
        light = light.mul(1.0 - band * random.uniform(0.3, 0.5));
    }
    return light;
}

// A page's placement as the camera of a photo of several pages sees it: its own roll,
// fill, offset and bend; the frame, lens and tilt of the camera's options.
PhotoOptions onCamera(const PhotoOptions& page, const PhotoOptions& camera)
{
    PhotoOptions placed = page;
    placed.width = camera.width;
    placed.height = camera.height;
    placed.focalOverWidth = camera.focalOverWidth;
    placed.tiltDegrees = camera.tiltDegrees;
    placed.tiltAzimuth = camera.tiltAzimuth;
    return placed;
}

// The sheet seen by the camera, laid over what photo shows (floating point, three
// channels).
void layPage(cv::Mat& photo, const cv::Mat& sheet, double sheetDpi, const Camera& camera)
{
    cv::Mat page;
    if (sheet.channels() == 1)
        cv::cvtColor(sheet, page, cv::COLOR_GRAY2BGR);
    else
        page = sheet;
    cv::Mat mapX, mapY;
    pageMaps(camera, photo.size(), sheetDpi, mapX, mapY);
    // The page seen through a lens is softer than its print: a little blur before it is
    // sampled at the photo's scale keeps the lines from aliasing.
    cv::Mat seen;
    const double shrink = camera.focal / camera.distance / (sheetDpi / 25.4);
    if (shrink < 0.8)
        cv::GaussianBlur(page, seen, cv::Size(), 0.45 / shrink);
    else
        seen = page;
    cv::Mat projected, inside;
    cv::remap(seen, projected, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0));
    cv::remap(cv::Mat(page.size(), CV_8U, cv::Scalar(255)), inside, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar(0));
    cv::Mat projectedF;
    projected.convertTo(projectedF, CV_32FC3);
    cv::Mat alpha;
    inside.convertTo(alpha, CV_32F, 1.0 / 255);
    cv::Mat alpha3;
    cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
    // Paper in a photo is never white: it shows the room's light.
    photo = photo.mul(cv::Scalar::all(1.0) - alpha3) + projectedF.mul(alpha3) * 0.92;
}

// The flash's glare on the page: a spot with a flat bright core and a soft edge, placed
// on the page (so the perspective shapes it) by a stream of its own, so that the rest of
// the photo is that of the same options without glare.
void addGlare(cv::Mat& photo, const Camera& camera, const PhotoOptions& options)
{
    SeededRandom random(options.seed ^ 0x6a09e667u);
    const cv::Point2d centre(random.uniform(0.15, 0.85) * pageWidthMm, random.uniform(0.1, 0.9) * pageHeightMm);
    const double radius = random.uniform(0.05, 0.125) * pageWidthMm;
    // The page's millimetres under every pixel: the page's maps at 25.4 dpi.
    cv::Mat pageX, pageY;
    pageMaps(camera, photo.size(), 25.4, pageX, pageY);
    cv::Mat dx = (pageX - centre.x) / radius, dy = (pageY - centre.y) / radius;
    cv::Mat r2 = dx.mul(dx) + dy.mul(dy);
    cv::Mat r6 = r2.mul(r2).mul(r2);
    // Half the light at the radius, nine tenths within 0.7 of it, a tenth beyond 1.45.
    cv::Mat spot = 1.0 / (1.0 + r6);
    cv::Mat spot3;
    cv::merge(std::vector<cv::Mat>{spot, spot, spot}, spot3);
    // Bright enough at full strength to wash out the print at its core.
    photo += spot3 * (320.0 * std::clamp(options.glare, 0.0, 1.0));
}

} // namespace

QString deskName(Desk desk)
{
    switch (desk) {
    case Desk::DarkWood:
        return QStringLiteral("dark wood");
    case Desk::LightDesk:
        return QStringLiteral("light desk");
    case Desk::WhiteTable:
        return QStringLiteral("white table");
    case Desk::Clutter:
        return QStringLiteral("clutter");
    }
    return QString();
}

std::array<cv::Point2f, 4> photoPageCorners(const PhotoOptions& options)
{
    return flatCorners(Camera(options));
}

cv::Point2f photoPointOfPage(const PhotoOptions& options, cv::Point2d pageMm)
{
    const cv::Point2d p = Camera(options).project(pageMm.x - pageWidthMm / 2, pageMm.y - pageHeightMm / 2);
    return {float(p.x), float(p.y)};
}

cv::Mat simulatePhoto(const cv::Mat& sheet, double sheetDpi, const PhotoOptions& options)
{
    return simulatePhotoOfPages({sheet}, sheetDpi, {options});
}

cv::Mat simulatePhotoOfPages(const std::vector<cv::Mat>& sheets, double sheetDpi,
                             const std::vector<PhotoOptions>& pages)
{
    CV_Assert(!pages.empty() && sheets.size() == pages.size());
    const PhotoOptions& options = pages.front();
    SeededRandom random(options.seed);
    const cv::Size frame(options.width, options.height);

    cv::Mat photo = deskBackground(options, random);
    std::vector<Camera> cameras;
    for (size_t k = 0; k < pages.size(); ++k) {
        cameras.emplace_back(onCamera(pages[k], options));
        layPage(photo, sheets[k], sheetDpi, cameras.back());
    }
    for (size_t k = 0; k < pages.size(); ++k)
        if (pages[k].thumb)
            drawThumb(photo, cameras[k], random);

    const cv::Mat light = lighting(options, random);
    cv::Mat light3;
    cv::merge(std::vector<cv::Mat>{light, light, light}, light3);
    photo = photo.mul(light3);
    if (options.warmCast > 0) {
        std::vector<cv::Mat> channels;
        cv::split(photo, channels);
        channels[0] *= 1.0 - 0.35 * options.warmCast;
        channels[1] *= 1.0 - 0.15 * options.warmCast;
        cv::merge(channels, photo);
    }
    // The flash's own white light, after the room's: neither dimmed nor warmed by it.
    if (options.glare > 0)
        addGlare(photo, cameras.front(), options);
    if (options.defocus > 0)
        cv::GaussianBlur(photo, photo, cv::Size(), options.defocus);
    if (options.motionBlur >= 1) {
        const int length = int(std::lround(options.motionBlur)) | 1;
        cv::Mat kernel = cv::Mat::zeros(length, length, CV_32F);
        const double angle = random.uniform(0, pi);
        const cv::Point2d half(length / 2.0 * std::cos(angle), length / 2.0 * std::sin(angle));
        const cv::Point2d middle(length / 2, length / 2);
        cv::line(kernel, middle - half, middle + half, cv::Scalar(1.0), 1, cv::LINE_AA);
        kernel /= cv::sum(kernel)[0];
        cv::filter2D(photo, photo, -1, kernel);
    }
    if (options.noise > 0) {
        cv::Mat noise(frame, CV_32FC3);
        cv::RNG rng(random.next());
        rng.fill(noise, cv::RNG::NORMAL, 0.0, options.noise);
        photo += noise;
    }
    cv::Mat result;
    photo.convertTo(result, CV_8UC3);
    if (options.jpegQuality > 0) {
        std::vector<uchar> bytes;
        cv::imencode(".jpg", result, bytes, {cv::IMWRITE_JPEG_QUALITY, options.jpegQuality});
        result = cv::imdecode(bytes, cv::IMREAD_COLOR);
    }
    return result;
}

PhotoOptions realisticPhotoOptions(quint32 seed)
{
    SeededRandom random(seed);
    PhotoOptions options;
    // Phones photograph a page upright: the frame stands as the page does.
    const bool small = random.chance(0.3);
    options.width = small ? 1500 : 3000;
    options.height = small ? 2000 : 4000;
    options.rollDegrees =
        random.chance(0.5) ? random.uniform(-180, 180) : random.uniformInt(0, 3) * 90.0 + random.uniform(-8, 8);
    options.tiltDegrees = random.uniform(0, 25);
    options.tiltAzimuth = random.uniform(0, 360);
    options.fill = random.uniform(0.5, 0.95);
    options.curlMm = random.chance(0.5) ? random.uniform(0, 12) : 0;
    options.desk = Desk(random.uniformInt(0, 3));
    options.thumb = random.chance(0.2);
    options.lightGradient = random.uniform(0, 0.4);
    options.shadowBand = random.chance(0.2);
    options.warmCast = random.chance(0.3) ? random.uniform(0.3, 1.0) : 0;
    options.exposure = random.uniform(0.75, 1.05);
    options.defocus = random.chance(0.3) ? random.uniform(0.5, 2.0) * options.width / 3000.0 : 0;
    options.motionBlur = random.chance(0.2) ? random.uniform(1, 6) * options.width / 3000.0 : 0;
    options.noise = random.uniform(1.5, 5);
    options.jpegQuality = random.uniformInt(85, 95);
    options.seed = random.next();
    // Drawn last, so that the settings above are those of the photos made before it.
    options.curlAlongLength = options.curlMm > 0 && random.chance(0.4);
    // However it is turned, the whole page stays in the frame, with a margin: the fill
    // shrinks until it does.
    for (int k = 0; k < 40; ++k) {
        bool fits = true;
        for (const cv::Point2f& corner : photoPageCorners(options))
            fits = fits && corner.x > 0.02 * options.width && corner.x < 0.98 * options.width &&
                corner.y > 0.02 * options.height && corner.y < 0.98 * options.height;
        if (fits)
            break;
        options.fill *= 0.95;
    }
    return options;
}

namespace {

// The printed border's outer edges on the page, millimetres from its top left corner.
struct BorderMm
{
    double left = SheetLayout::borderLeft * 25.4 / SheetLayout::frameDpi;
    double top = SheetLayout::borderTop * 25.4 / SheetLayout::frameDpi;
    double right = SheetLayout::borderRight * 25.4 / SheetLayout::frameDpi;
    double bottom = SheetLayout::borderBottom * 25.4 / SheetLayout::frameDpi;
};

// A side's border as a stretch of the page, from its start along its length.
void borderSide(PageSide side, cv::Point2d* start, cv::Point2d* end)
{
    const BorderMm b;
    switch (side) {
    case PageSide::Top:
        *start = {b.left, b.top}, *end = {b.right, b.top};
        return;
    case PageSide::Right:
        *start = {b.right, b.top}, *end = {b.right, b.bottom};
        return;
    case PageSide::Bottom:
        *start = {b.right, b.bottom}, *end = {b.left, b.bottom};
        return;
    case PageSide::Left:
        *start = {b.left, b.bottom}, *end = {b.left, b.top};
        return;
    }
}

constexpr PageSide allSides[4] = {PageSide::Top, PageSide::Right, PageSide::Bottom, PageSide::Left};

// Moves the page's centre in the frame so that the page point pageMm lands on the frame's
// x (when x is set) and y.
void landOn(PhotoOptions& options, cv::Point2d pageMm, std::optional<double> x, std::optional<double> y)
{
    const cv::Point2f now = photoPointOfPage(options, pageMm);
    if (x)
        options.offsetX += (*x - now.x) / options.width;
    if (y)
        options.offsetY += (*y - now.y) / options.height;
}

} // namespace

QString pageSideName(PageSide side)
{
    switch (side) {
    case PageSide::Top:
        return QStringLiteral("top");
    case PageSide::Right:
        return QStringLiteral("right");
    case PageSide::Bottom:
        return QStringLiteral("bottom");
    case PageSide::Left:
        return QStringLiteral("left");
    }
    return QString();
}

std::vector<PageSide> photoEdgesCrossed(const PhotoOptions& options)
{
    const Camera camera(options);
    std::array<bool, 4> crossed{};
    for (const PageSide side : allSides) {
        cv::Point2d start, end;
        borderSide(side, &start, &end);
        const double length = cv::norm(end - start);
        for (double t = 0; t <= length; t += 0.5) {
            const cv::Point2d mm = start + (end - start) * (t / length);
            const cv::Point2d p = camera.project(mm.x - pageWidthMm / 2, mm.y - pageHeightMm / 2);
            crossed[0] = crossed[0] || p.y < 0;
            crossed[1] = crossed[1] || p.x > options.width;
            crossed[2] = crossed[2] || p.y > options.height;
            crossed[3] = crossed[3] || p.x < 0;
        }
    }
    std::vector<PageSide> edges;
    for (int edge = 0; edge < 4; ++edge)
        if (crossed[size_t(edge)])
            edges.push_back(PageSide(edge));
    return edges;
}

std::vector<PageSide> cutSidesOf(const PhotoOptions& options)
{
    const Camera camera(options);
    // Half-millimetre steps along each side's border: outside the frame or not.
    std::array<std::vector<bool>, 4> outside;
    std::array<bool, 4> whollyOutside{};
    for (int s = 0; s < 4; ++s) {
        cv::Point2d start, end;
        borderSide(allSides[s], &start, &end);
        const double length = cv::norm(end - start);
        for (double t = 0; t <= length; t += 0.5) {
            const cv::Point2d mm = start + (end - start) * (t / length);
            const cv::Point2d p = camera.project(mm.x - pageWidthMm / 2, mm.y - pageHeightMm / 2);
            outside[size_t(s)].push_back(p.x < 0 || p.x > options.width || p.y < 0 || p.y > options.height);
        }
        whollyOutside[size_t(s)] =
            std::all_of(outside[size_t(s)].begin(), outside[size_t(s)].end(), [](bool out) { return out; });
    }
    std::vector<PageSide> cut;
    for (int s = 0; s < 4; ++s) {
        const std::vector<bool>& out = outside[size_t(s)];
        const int n = int(out.size());
        bool isCut = whollyOutside[size_t(s)];
        // A stretch of up to 30 mm at an end of the side, where the side it meets is gone
        // entirely, goes with that side; any other stretch of two steps or more is a cut
        // of this one.
        for (int i = 0; i < n && !isCut;) {
            if (!out[size_t(i)]) {
                ++i;
                continue;
            }
            int j = i;
            while (j < n && out[size_t(j)])
                ++j;
            // No deeper than a cut goes, with a tilt's slack: a longer stretch is a cut.
            const bool stubLength = j - i <= 60;
            const bool startStub = stubLength && i == 0 && whollyOutside[size_t((s + 3) % 4)];
            const bool endStub = stubLength && j == n && whollyOutside[size_t((s + 1) % 4)];
            isCut = j - i >= 2 && !startStub && !endStub;
            i = j;
        }
        if (isCut)
            cut.push_back(allSides[s]);
    }
    return cut;
}

QString cutName(const std::vector<PageSide>& sides)
{
    if (sides.size() == 1)
        return pageSideName(sides.front());
    const auto has = [&sides](PageSide side) { return std::find(sides.begin(), sides.end(), side) != sides.end(); };
    if (sides.size() == 2) {
        const bool top = has(PageSide::Top), bottom = has(PageSide::Bottom);
        const bool left = has(PageSide::Left), right = has(PageSide::Right);
        if ((top || bottom) && (left || right))
            return QStringLiteral("%1 %2 corner")
                .arg(top ? QStringLiteral("upper") : QStringLiteral("lower"),
                     left ? QStringLiteral("left") : QStringLiteral("right"));
    }
    QStringList names;
    for (const PageSide side : sides)
        names << pageSideName(side);
    return names.join(QStringLiteral(" and "));
}

PhotoOptions hardPhotoOptions(quint32 seed)
{
    PhotoOptions options = realisticPhotoOptions(seed);
    // A stream of its own: the realistic settings are those of the same seed.
    SeededRandom random(seed ^ 0xbb67ae85u);
    const double scale = options.width / 3000.0;
    const double kind = random.uniform();
    const bool shake = kind < 0.65, defocus = kind >= 0.4;
    options.motionBlur = shake ? random.uniform(8, 30) * scale : 0;
    options.defocus = defocus ? random.uniform(3, 10) * scale : 0;
    if (random.chance(0.3)) {
        options.exposure = random.uniform(0.5, 0.7);
        options.noise = random.uniform(6, 12);
    }
    if (random.chance(0.25))
        options.glare = random.uniform(0.4, 1.0);
    return options;
}

PhotoOptions noisyDarkSharpPhotoOptions(quint32 seed)
{
    PhotoOptions options = realisticPhotoOptions(seed);
    SeededRandom random(seed ^ 0x3c6ef372u);
    options.shadowBand = true;
    options.exposure = random.uniform(0.5, 0.6);
    options.noise = random.uniform(8, 12);
    options.defocus = 0;
    options.motionBlur = random.chance(0.5) ? random.uniform(1, 2) * options.width / 3000.0 : 0;
    return options;
}

PhotoOptions cutPhotoOptions(quint32 seed)
{
    const PhotoOptions realistic = realisticPhotoOptions(seed);
    SeededRandom random(seed ^ 0xa54ff53au);
    const int place = int(seed % 8);
    std::vector<PageSide> target = {allSides[place / 2]};
    if (place % 2 == 1)
        target.push_back(allSides[(place / 2 + 1) % 4]);
    std::sort(target.begin(), target.end());
    PhotoOptions options = realistic;
    const bool corner = place % 2 == 1;
    // A side is cut by the frame's edge along it, the page nearly upright; a corner by an
    // edge that crosses it, the page turned further.
    const double quarterTurns = random.uniformInt(0, 3) * 90.0;
    const double roll = corner ? (random.chance(0.5) ? 1 : -1) * random.uniform(15, 40) : random.uniform(-5, 5);
    // Moved, or enlarged too: a teacher filling the frame with the page.
    options.fill = random.chance(0.5) ? realistic.fill : random.uniform(realistic.fill, 1.0);
    const double depth = random.uniform(4, 20);
    const BorderMm b;
    const cv::Point2d middle((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    const cv::Point2d borderCorners[4] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
    // The page point that lands on the frame's edge: the cut side's middle, or the cut
    // corner, moved inward by the depth of the cut.
    cv::Point2d point;
    if (corner) {
        const cv::Point2d c = borderCorners[(place / 2 + 1) % 4];
        point = c + (middle - c) * (depth / cv::norm(middle - c));
    } else {
        const cv::Point2d start = borderCorners[place / 2], end = borderCorners[(place / 2 + 1) % 4];
        const cv::Point2d half = (start + end) / 2;
        point = half + (middle - half) * (depth / cv::norm(middle - half));
    }
    // The border's corners that stay in the frame: all but those of the cut side, or
    // all but the cut corner.
    std::vector<cv::Point2d> kept;
    for (int k = 0; k < 4; ++k)
        if (corner ? k != (place / 2 + 1) % 4 : k != place / 2 && k != (place / 2 + 1) % 4)
            kept.push_back(borderCorners[k]);
    // A steep view or a turn can take more of the border out than the cut: each try turns
    // and tilts less, and fills a little less.
    for (int attempt = 0; attempt < 60; ++attempt) {
        const double ease = std::pow(0.9, attempt);
        options.rollDegrees = quarterTurns + roll * (corner ? 1.0 : ease);
        options.tiltDegrees = realistic.tiltDegrees * ease;
        options.offsetX = options.offsetY = 0;
        // Onto the frame's edge the cut part faces most.
        const cv::Point2f towards = photoPointOfPage(options, point) - photoPointOfPage(options, middle);
        if (std::abs(towards.y) > std::abs(towards.x))
            landOn(options, point, std::nullopt, towards.y > 0 ? options.height : 0);
        else
            landOn(options, point, towards.x > 0 ? options.width : 0, std::nullopt);
        bool keptInside = true;
        for (const cv::Point2d& c : kept) {
            const cv::Point2f p = photoPointOfPage(options, c);
            keptInside = keptInside && p.x > 0 && p.x < options.width && p.y > 0 && p.y < options.height;
        }
        if (keptInside && cutSidesOf(options) == target)
            break;
        options.fill *= 0.97;
    }
    return options;
}

std::vector<PhotoOptions> twoSheetPhotoOptions(quint32 seed)
{
    PhotoOptions camera = realisticPhotoOptions(seed);
    SeededRandom random(seed ^ 0x510e527fu);
    camera.width = 4000;
    camera.height = 3000;
    camera.tiltDegrees = random.uniform(0, 15);
    camera.thumb = false;
    // The page's long side over a share of the frame's height, level: fill is an area's share.
    const auto fillFor = [&camera](double share) {
        return share * share * camera.height * pageWidthMm / (camera.width * pageHeightMm);
    };
    std::vector<PhotoOptions> pages(2, camera);
    for (size_t k = 0; k < 2; ++k) {
        PhotoOptions& page = pages[k];
        page.rollDegrees = random.uniform(-5, 5);
        page.fill = fillFor(random.uniform(0.7, 0.85));
        page.offsetX = (k == 0 ? -1 : 1) * random.uniform(0.22, 0.26);
        page.offsetY = random.uniform(-0.03, 0.03);
        page.curlMm = random.chance(0.5) ? random.uniform(0, 8) : 0;
        page.curlAlongLength = page.curlMm > 0 && random.chance(0.4);
    }
    pages[1].seed = random.next();
    // Each wholly in the frame with a margin and clear of the other: smaller until they are.
    for (int attempt = 0; attempt < 40; ++attempt) {
        bool fits = true;
        float leftEnd = 0, rightStart = float(camera.width);
        for (size_t k = 0; k < 2; ++k)
            for (const cv::Point2f& corner : photoPageCorners(pages[k])) {
                fits = fits && corner.x > 0.01 * camera.width && corner.x < 0.99 * camera.width &&
                    corner.y > 0.01 * camera.height && corner.y < 0.99 * camera.height;
                if (k == 0)
                    leftEnd = std::max(leftEnd, corner.x);
                else
                    rightStart = std::min(rightStart, corner.x);
            }
        if (fits && rightStart - leftEnd > 0.01 * camera.width)
            break;
        for (PhotoOptions& page : pages)
            page.fill *= 0.97;
    }
    return pages;
}

} // namespace markvell
