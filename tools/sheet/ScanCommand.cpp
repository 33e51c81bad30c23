// markvell-sheet scan: a sheet image as a scanner or copier makes it, with the
// sheet's truth file carried along.

#include "tools/sheet/Commands.h"

#include "simulation/ScanSimulator.h"
#include "simulation/SheetTruth.h"
#include "tools/sheet/ImageFiles.h"
#include "tools/sheet/OptionValues.h"
#include "tools/sheet/SheetImageCommand.h"
#include "vocabulary/SheetLayout.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace markvell {

namespace {

// Used as the name of this command in the description given to runSheetImageCommand.
const QString command = QStringLiteral("scan");

// A JPEG written without --jpeg still has to be compressed once.
constexpr int defaultJpegQuality = 95;

// Limits and defaults are repeated by hand from the code, among them the 95 of defaultJpegQuality,
// so both places have to change together.
const char* const helpText = "usage: markvell-sheet scan --in sheet.png --out scan.jpg [options]\n"
                             "Makes of a sheet image what a scanner would. The truth file beside the input\n"
                             "(sheet.truth) is copied beside the output.\n"
                             "\n"
                             "  --in FILE          sheet image\n"
                             "  --out FILE         scan to write (.jpg, .png ...)\n"
                             "  --sheet-dpi N      resolution of the input, default 200\n"
                             "  --realistic SEED   random settings of an ordinary office scan\n"
                             "  --hard SEED        random settings of a poor scan\n"
                             "                     (the options below override either)\n"
                             "  --dpi N            resolution of the scan, default 200\n"
                             "  --turn Q           page fed turned: content turned counter-clockwise by Q x 90\n"
                             "                     degrees, 0..3\n"
                             "  --rotate DEG       page askew, degrees counter-clockwise\n"
                             "  --perspective F    largest corner shift as a fraction of the page, e.g. 0.003\n"
                             "  --tone G           grey level of the paper, e.g. 240\n"
                             "  --ink-tone G       grey level of black ink, e.g. 25\n"
                             "  --blur S           blur sigma in pixels of a 200-dpi page\n"
                             "  --noise S          noise sigma in grey levels\n"
                             "  --jpeg Q           JPEG quality 1..100 (for a .jpg output, the file's quality;\n"
                             "                     otherwise an in-memory round trip); default for .jpg: 95\n"
                             "  --lid G            dark scanner lid of grey G around the page\n"
                             "  --lid-margin PX    lid on each side in pixels of the scan, default 60\n"
                             "  --seed N           seed of skew direction and noise\n"
                             "  --help             this text\n"
                             "Exit status: 0 written, 1 failure, 2 wrong usage.\n";

// All of these take a value; the scan has no plain flags of its own. --in, --out, --sheet-dpi and
// --help appear in the help text but are not declared here.
void addOptions(QCommandLineParser& parser)
{
    for (const char* name : {"realistic", "hard", "dpi", "turn", "rotate", "perspective", "tone", "ink-tone", "blur",
                             "noise", "jpeg", "lid", "lid-margin", "seed"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
}

// Applies at most one preset and then the single options over it. With "--hard 3 --dpi 300"
// everything comes from the poor scan of seed 3 except the resolution.
bool scanOptionsFromOptions(const QCommandLineParser& parser, ScanOptions* options, QString* error)
{
    // Each preset assigns the whole structure, so with both given the second would silently
    // discard the first; the pair is refused before either seed is read.
    if (parser.isSet(QStringLiteral("realistic")) && parser.isSet(QStringLiteral("hard"))) {
        *error = QStringLiteral("--realistic and --hard exclude each other");
        return false;
    }
    // One variable serves both presets, as only one of them can get this far.
    quint32 presetSeed = 0;
    if (parser.isSet(QStringLiteral("realistic"))) {
        // A seed that cannot be read ends the function before *options is touched.
        if (!readSeedOption(parser, QStringLiteral("realistic"), &presetSeed, error))
            return false;
        *options = realisticScanOptions(presetSeed);
    }
    if (parser.isSet(QStringLiteral("hard"))) {
        if (!readSeedOption(parser, QStringLiteral("hard"), &presetSeed, error))
            return false;
        *options = hardScanOptions(presetSeed);
    }
    // An absent option leaves its field at the preset's or default value, so this chain has to
    // come after the presets. It ends at the first value out of range, with that option's message
    // in *error. --rotate covers only 45 degrees either way; larger turns go through --turn in
    // steps of 90, so a page 100 degrees round is --turn 1 with --rotate 10. --seed changes
    // options->seed alone and leaves the preset's other values as drawn.
    return readDoubleOption(parser, QStringLiteral("dpi"), 50, 1200, &options->dpi, error) &&
        readIntOption(parser, QStringLiteral("turn"), 0, 3, &options->quarterTurns, error) &&
        readDoubleOption(parser, QStringLiteral("rotate"), -45, 45, &options->rotationDegrees, error) &&
        readDoubleOption(parser, QStringLiteral("perspective"), 0, 0.1, &options->perspective, error) &&
        readIntOption(parser, QStringLiteral("tone"), 0, 255, &options->paperTone, error) &&
        readIntOption(parser, QStringLiteral("ink-tone"), 0, 255, &options->inkTone, error) &&
        readDoubleOption(parser, QStringLiteral("blur"), 0, 20, &options->blur, error) &&
        readDoubleOption(parser, QStringLiteral("noise"), 0, 100, &options->noise, error) &&
        readIntOption(parser, QStringLiteral("jpeg"), 1, 100, &options->jpegQuality, error) &&
        readIntOption(parser, QStringLiteral("lid"), 0, 255, &options->lidGrey, error) &&
        readIntOption(parser, QStringLiteral("lid-margin"), 0, 2000, &options->lidMargin, error) &&
        readSeedOption(parser, QStringLiteral("seed"), &options->seed, error);
}

} // namespace

// Hands the scan's texts and callbacks to runSheetImageCommand and returns its result as the exit
// status. The three lambdas work on one ScanOptions: readOptions writes it, the other two read it,
// so reading has to come first.
int runScanCommand(const QStringList& arguments)
{
    // Lives in this function because the lambdas hold references to it; it must exist until
    // runSheetImageCommand returns.
    ScanOptions options;
    SheetImageCommand scan;
    scan.name = command;
    scan.helpText = helpText;
    // Kept apart from options.jpegQuality, so the default for JPEG files does not overwrite what
    // the options say.
    scan.defaultJpegQuality = defaultJpegQuality;
    scan.addOptions = addOptions;
    scan.readOptions = [&options](const QCommandLineParser& parser, QString* error) {
        return scanOptionsFromOptions(parser, &options, error);
    };
    // Evaluated when called, so it reports the quality as it stands after a preset and --jpeg have
    // been applied.
    scan.jpegQuality = [&options] { return options.jpegQuality; };
    scan.make = [&options](const cv::Mat& sheet, double sheetDpi, int jpegQuality) {
        // Works on a copy: the quality passed in replaces the one from the options for this scan
        // only, and a later call would start from the same settings again.
        ScanOptions made = options;
        made.jpegQuality = jpegQuality;
        return simulateScan(sheet, sheetDpi, made);
    };
    return runSheetImageCommand(scan, arguments);
}

} // namespace markvell
