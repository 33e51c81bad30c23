/*
 * Runs one command from its arguments to its exit status, with the steps special to the command
 * supplied as callbacks. They are called in the order addOptions, readOptions, jpegQuality, make,
 * so the last two can use what readOptions stored. Option errors are reported before the input
 * image is read.
 */
#include "tools/sheet/SheetImageCommand.h"

#include "tools/sheet/ImageFiles.h"
#include "tools/sheet/OptionValues.h"
#include "vocabulary/SheetLayout.h"

#include <QTextStream>

namespace markvell {

int runSheetImageCommand(const SheetImageCommand& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    for (const char* name : {"in", "out", "sheet-dpi"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("help")));
    command.addOptions(parser);
    QString error;
    if (!parseCommandLine(parser, command.name, arguments, &error))
        return usageError(command.name, error);
    // Tested before the required options, so --help works without --in and --out.
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << command.helpText;
        return 0;
    }
    const QString in = parser.value(QStringLiteral("in"));
    const QString out = parser.value(QStringLiteral("out"));
    if (in.isEmpty() || out.isEmpty())
        return usageError(command.name, QStringLiteral("--in and --out are required"));
    double sheetDpi = SheetLayout::frameDpi;
    if (!readDoubleOption(parser, QStringLiteral("sheet-dpi"), 50, 1200, &sheetDpi, &error) ||
        !command.readOptions(parser, &error))
        return usageError(command.name, error);

    cv::Mat sheet;
    if (!readImageFile(in, &sheet, &error))
        return failure(command.name, error);
    // A JPEG output is the compression: encoding it once more in memory would do it twice.
    int inMemory = command.jpegQuality();
    int fileQuality = command.defaultJpegQuality;
    // With quality 60 asked for, a JPEG output gets make(..., 0) and is written at 60; another
    // format gets make(..., 60), and fileQuality stays at the default.
    if (isJpegPath(out)) {
        if (inMemory > 0)
            fileQuality = inMemory;
        inMemory = 0;
    }
    const cv::Mat made = command.make(sheet, sheetDpi, inMemory);
    // The truth file is carried only after the image was written.
    if (!writeImageFile(out, made, fileQuality, &error) || !carryTruthFile(in, out, &error))
        return failure(command.name, error);
    return 0;
}

} // namespace markvell
