// markvell-sheet photo: a sheet image as a phone's camera makes it, the sheet lying on a
// desk, with the sheet's truth file carried along.

#include "tools/sheet/Commands.h"

#include "simulation/PhoneCamera.h"
#include "tools/sheet/ImageFiles.h"
#include "tools/sheet/OptionValues.h"
#include "tools/sheet/SheetImageCommand.h"
#include "vocabulary/SheetLayout.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace markvell {

namespace {

const QString command = QStringLiteral("photo");

// The ranges and names given here are repeated in the readers below, and the JPEG default of 92 in
// runPhotoCommand; a change to one needs the other.
const char* const helpText =
    "usage: markvell-sheet photo --in sheet.png --out photo.jpg [options]\n"
    "Makes of a sheet image what a phone's camera would, the sheet lying on a desk. The\n"
    "truth file beside the input (sheet.truth) is copied beside the output.\n"
    "\n"
    "  --in FILE          sheet image (the whole A4 page)\n"
    "  --out FILE         photo to write (.jpg, .png ...)\n"
    "  --sheet-dpi N      resolution of the input, default 200\n"
    "  --realistic SEED   random settings of a teacher's photo (the options below override them)\n"
    "  --size WxH         the frame, default 4000x3000 (12 MP); 1500x2000 is 3 MP, upright\n"
    "  --roll DEG         the page turned in the picture, counter-clockwise\n"
    "  --tilt DEG         the camera's axis away from straight down, 0..60\n"
    "  --azimuth DEG      the direction the camera leans\n"
    "  --fill F           share of the frame the level page covers, 0.05..1\n"
    "  --curl MM          the page's middle raised by this much, across its width\n"
    "  --curl-along-length  the page bent along its length instead\n"
    "  --desk NAME        dark-wood, light-desk, white-table or clutter\n"
    "  --thumb            a thumb on the margin\n"
    "  --gradient G       the light falls off by this share across the frame, 0..1\n"
    "  --shadow           a band of shadow across the page\n"
    "  --warm W           a warm cast, 0..1\n"
    "  --exposure E       0.3..1.5, default 1\n"
    "  --defocus S        blur sigma in pixels of the frame\n"
    "  --motion L         length of the shake in pixels\n"
    "  --noise S          noise sigma in grey levels\n"
    "  --jpeg Q           JPEG quality 1..100; default for .jpg: 92\n"
    "  --seed N           seed of the desk, the thumb and the noise\n"
    "  --help             this text\n"
    "Exit status: 0 written, 1 failure, 2 wrong usage.\n";

// Handed to runSheetImageCommand through the addOptions field. It declares the options particular
// to a photo; --in, --out, --sheet-dpi and --help are in the help text but not in these lists.
void addOptions(QCommandLineParser& parser)
{
    for (const char* name : {"realistic", "size", "roll", "tilt", "azimuth", "fill", "curl", "desk", "gradient", "warm",
                             "exposure", "defocus", "motion", "noise", "jpeg", "seed"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : {"thumb", "shadow", "curl-along-length"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
}

// Without --size the frame keeps the value it had, from the defaults or from --realistic.
bool readFrame(const QCommandLineParser& parser, PhotoOptions* options, QString* error)
{
    if (!parser.isSet(QStringLiteral("size")))
        return true;
    // "1500x2000" splits into 1500 and 2000. The separator is a small x only: "1500X2000" stays
    // one piece and is refused.
    const QStringList sides = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    bool wide = false, high = false;
    // value() yields an empty string for a missing piece, so "4000" makes the second toInt fail
    // instead of reading past the list. A third piece, as in "1500x2000x3", is caught by the size
    // test below.
    const int width = sides.value(0).toInt(&wide), height = sides.value(1).toInt(&high);
    if (sides.size() != 2 || !wide || !high || width < 320 || height < 320 || width > 12000 || height > 12000) {
        *error = QStringLiteral("--size takes WIDTHxHEIGHT, each 320 to 12000 pixels");
        return false;
    }
    // Both sides are stored together after all checks, so a refused size changes neither.
    options->width = width;
    options->height = height;
    return true;
}

// Finds the desk by comparing the option with each desk's own name, blanks turned into hyphens,
// since a name with a blank would need quoting in a shell. The comparison is case-sensitive.
bool readDesk(const QCommandLineParser& parser, PhotoOptions* options, QString* error)
{
    if (!parser.isSet(QStringLiteral("desk")))
        return true;
    const QString name = parser.value(QStringLiteral("desk"));
    // A new Desk value is accepted only once it is in this list; the message below and helpText
    // spell the names out too.
    for (const Desk desk : {Desk::DarkWood, Desk::LightDesk, Desk::WhiteTable, Desk::Clutter})
        if (deskName(desk).replace(QLatin1Char(' '), QLatin1Char('-')) == name) {
            options->desk = desk;
            return true;
        }
    *error = QStringLiteral("--desk takes dark-wood, light-desk, white-table or clutter, not \"%1\"").arg(name);
    return false;
}

// Fills *options in layers: the preset first, then the flags, then the single values. "--realistic
// 7 --tilt 20" keeps everything drawn from seed 7 except the tilt. In the other order the preset
// would wipe out the explicit options, because it assigns the whole structure.
bool photoOptionsFromOptions(const QCommandLineParser& parser, PhotoOptions* options, QString* error)
{
    if (parser.isSet(QStringLiteral("realistic"))) {
        quint32 seed = 0;
        if (!readSeedOption(parser, QStringLiteral("realistic"), &seed, error))
            return false;
        *options = realisticPhotoOptions(seed);
    }
    // The flags only switch an effect on. Leaving one out keeps the preset's choice, so
    // --realistic may still bring a thumb or a shadow.
    if (parser.isSet(QStringLiteral("thumb")))
        options->thumb = true;
    if (parser.isSet(QStringLiteral("shadow")))
        options->shadowBand = true;
    if (parser.isSet(QStringLiteral("curl-along-length")))
        options->curlAlongLength = true;
    // Each reader leaves its field alone when the option is absent, which is what lets preset
    // values survive. The chain stops at the first bad value, whose message is then the one
    // reported. --seed replaces only options->seed and does not redraw the preset made above.
    return readFrame(parser, options, error) && readDesk(parser, options, error) &&
        readDoubleOption(parser, QStringLiteral("roll"), -360, 360, &options->rollDegrees, error) &&
        readDoubleOption(parser, QStringLiteral("tilt"), 0, 60, &options->tiltDegrees, error) &&
        readDoubleOption(parser, QStringLiteral("azimuth"), -360, 360, &options->tiltAzimuth, error) &&
        readDoubleOption(parser, QStringLiteral("fill"), 0.05, 1, &options->fill, error) &&
        readDoubleOption(parser, QStringLiteral("curl"), 0, 60, &options->curlMm, error) &&
        readDoubleOption(parser, QStringLiteral("gradient"), 0, 1, &options->lightGradient, error) &&
        readDoubleOption(parser, QStringLiteral("warm"), 0, 1, &options->warmCast, error) &&
        readDoubleOption(parser, QStringLiteral("exposure"), 0.3, 1.5, &options->exposure, error) &&
        readDoubleOption(parser, QStringLiteral("defocus"), 0, 50, &options->defocus, error) &&
        readDoubleOption(parser, QStringLiteral("motion"), 0, 200, &options->motionBlur, error) &&
        readDoubleOption(parser, QStringLiteral("noise"), 0, 100, &options->noise, error) &&
        readIntOption(parser, QStringLiteral("jpeg"), 1, 100, &options->jpegQuality, error) &&
        readSeedOption(parser, QStringLiteral("seed"), &options->seed, error);
}

} // namespace

// Describes the photo command to runSheetImageCommand as a name, texts and callbacks. The
// callbacks share options by reference: readOptions fills it, and jpegQuality and make read it, so
// they give the user's settings only after readOptions has run.
int runPhotoCommand(const QStringList& arguments)
{
    // Must outlive the call at the end of this function, since the callbacks refer to it.
    PhotoOptions options;
    SheetImageCommand photo;
    photo.name = command;
    photo.helpText = helpText;
    photo.defaultJpegQuality = 92;
    photo.addOptions = addOptions;
    photo.readOptions = [&options](const QCommandLineParser& parser, QString* error) {
        return photoOptionsFromOptions(parser, &options, error);
    };
    // A function rather than a plain number, because the command line has not been read yet when
    // this is set up.
    photo.jpegQuality = [&options] { return options.jpegQuality; };
    // The quality comes in as an argument and takes precedence over the one in options. It goes
    // into a copy, so options keeps what the command line asked for.
    photo.make = [&options](const cv::Mat& sheet, double sheetDpi, int jpegQuality) {
        PhotoOptions made = options;
        made.jpegQuality = jpegQuality;
        return simulatePhoto(sheet, sheetDpi, made);
    };
    return runSheetImageCommand(photo, arguments);
}

} // namespace markvell
