// Writes the images that are installed beside the program: the reader's digit and
// bubble templates, the application icon and the splash. The output is committed, so
// every run must produce the same bytes.

#include "digitmodel.h"
#include "images.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

bool saveIcon(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("markvell-icon.png"));
    if (makeimages::drawIcon(256).save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Written through OpenCV so that no Qt image plugin has to be deployed with this tool.
bool saveSplash(const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("markvell-splash.jpg"));
    const QImage rgb =
        makeimages::drawSplash(QStringLiteral(MARKVELL_VERSION_TEXT)).convertToFormat(QImage::Format_RGB888);
    const cv::Mat view(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                       static_cast<size_t>(rgb.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(view, bgr, cv::COLOR_RGB2BGR);
    bool ok = false;
    try {
        ok = cv::imwrite(QDir::toNativeSeparators(path).toStdString(), bgr, {cv::IMWRITE_JPEG_QUALITY, 92});
    } catch (const cv::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs no display; this lets the tool run on a build machine without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    // --bubble-template CANVAS,CENTRE,RADIUS DIR writes only a bubble template of that
    // shape, to be read by the benchmark's --app-dir; CANVAS is a side or WIDTHxHEIGHT.
    if (args.size() == 4 && args.at(1) == QLatin1String("--bubble-template")) {
        const QStringList parts = args.at(2).split(QLatin1Char(','));
        if (parts.size() == 3) {
            const QStringList sides = parts[0].split(QLatin1Char('x'));
            bool ok[4] = {false, false, false, false};
            const makeimages::BubbleTemplateShape shape{sides[0].toInt(&ok[0]), sides.last().toInt(&ok[1]),
                                                        parts[1].toDouble(&ok[2]), parts[2].toDouble(&ok[3])};
            const auto fits = [](int side) { return side > 0 && side < 75; };
            if (sides.size() <= 2 && ok[0] && ok[1] && ok[2] && ok[3] && fits(shape.width) && fits(shape.height) &&
                QDir().mkpath(args.at(3)))
                return makeimages::writeBubbleTemplate(args.at(3), shape) ? 0 : 1;
        }
        std::fprintf(stderr, "--bubble-template takes CANVAS,CENTRE,RADIUS, e.g. 36,17,15 or 40x36,17,15\n");
        return 2;
    }
    // --digit-model DIR [DIGITS.png] trains the code's handwriting classifier.
    if ((args.size() == 3 || args.size() == 4) && args.at(1) == QLatin1String("--digit-model")) {
        makeimages::DigitModelOptions options;
        options.applicationDir = QCoreApplication::applicationDirPath();
        if (args.size() == 4)
            options.digitGrid = args.at(3);
        if (!QDir().mkpath(args.at(2))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(args.at(2)));
            return 1;
        }
        return makeimages::writeDigitModel(args.at(2), options) ? 0 : 1;
    }
    if (args.size() != 2) {
        std::fprintf(stderr,
                     "usage: markvell-make-images <output-dir>\n"
                     "       markvell-make-images --bubble-template CANVAS,CENTRE,RADIUS <output-dir>\n"
                     "       markvell-make-images --digit-model <output-dir> [digits.png]\n");
        return 2;
    }
    const QString dir = args.at(1);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        return 1;
    }

    bool ok = makeimages::writeDigitTemplates(dir);
    ok = makeimages::writeBubbleTemplate(dir) && ok;
    ok = saveIcon(dir) && ok;
    ok = saveSplash(dir) && ok;
    return ok ? 0 : 1;
}
