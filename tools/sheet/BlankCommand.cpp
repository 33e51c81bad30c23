// markvell-sheet blank: the empty answer sheet to print, as a PNG at any resolution or
// as an A4 PDF.

#include "tools/sheet/Commands.h"

#include "files/WholeFile.h"

#include "printing/PngResolution.h"
#include "printing/SheetPdf.h"
#include "printing/SheetRenderer.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <opencv2/imgcodecs.hpp>

#include <vector>

namespace markvell {

namespace {
constexpr int exitOk = 0;
constexpr int exitWriteFailed = 1;
constexpr int exitBadUsage = 2;

// Beyond this a page no longer fits comfortably in memory.
constexpr double minimumDpi = 50;
// An A4 page at 1200 dpi is about 9921 x 14031 pixels, some 139 million. The help text and the
// --dpi error message repeat both limits as plain text, so change them together.
constexpr double maximumDpi = 1200;

// The default of 200 is also set on the --dpi option in runBlankCommand, and the exit statuses are
// the three constants above.
const char* const helpText =
    "usage: markvell-sheet blank [--dpi N] [--exam TEXT] [--date TEXT] --out FILE.png|FILE.pdf\n"
    "Writes an empty answer sheet to print at actual size on A4.\n"
    "  --out FILE  the file to write; its ending chooses the format:\n"
    "              .png  an image at the --dpi resolution\n"
    "              .pdf  a vector page, independent of --dpi\n"
    "  --dpi N     resolution of a PNG, 50 to 1200 dots per inch (default 200)\n"
    "  --exam TEXT the exam's name, printed on the sheet's Exam line\n"
    "  --date TEXT its date, printed on the Date line, as \"16 Dec 2026\";\n"
    "              each must fit its line\n"
    "  --help      shows this text\n"
    "Exit status: 0 written, 1 the file could not be written, 2 wrong arguments.\n";

// Returns the exit status, so that a failed check can report and leave in one statement.
int badUsage(const QString& message)
{
    QTextStream(stderr) << "markvell-sheet blank: " << message << "\n"
                        << "usage: markvell-sheet blank [--dpi N] --out FILE.png|FILE.pdf (see --help)\n";
    return exitBadUsage;
}

int writeFailed(const QString& path, const QString& reason)
{
    QTextStream(stderr) << "markvell-sheet blank: cannot write " << path << ": " << reason << "\n";
    return exitWriteFailed;
}

// The whole file or nothing: a failed write leaves any earlier file as it was.
int writeWhole(const QString& path, const QByteArray& bytes)
{
    QString reason;
    return writeWholeFile(path, bytes, &reason) ? exitOk : writeFailed(path, reason);
}

// The same dpi must go to the renderer and to pngWithResolution: the first fixes the pixel count,
// the second the resolution that turns it back into a size on paper.
QByteArray pngOf(double dpi, const SheetDrawing::SheetHeading& heading)
{
    std::vector<uchar> encoded;
    cv::imencode(".png", renderBlankSheet(dpi, {}, heading), encoded);
    // QByteArray copies the bytes here, so the result does not depend on `encoded`, which ends
    // with this function.
    return pngWithResolution(QByteArray(reinterpret_cast<const char*>(encoded.data()), int(encoded.size())), dpi);
}
} // namespace

// Arguments are checked first and the sheet is rendered last, so a wrong command line leaves no
// file behind.
int runBlankCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help("help");
    const QCommandLineOption dpiOption("dpi", QString(), "N", "200");
    const QCommandLineOption outOption("out", QString(), "FILE");
    const QCommandLineOption examOption("exam", QString(), "TEXT");
    const QCommandLineOption dateOption("date", QString(), "TEXT");
    parser.addOptions({help, dpiOption, outOption, examOption, dateOption});
    // parse() takes the first entry for the program's name, hence the one put in front. Unlike
    // process(), it returns on an error instead of ending the program, which lets badUsage choose
    // the status.
    if (!parser.parse(QStringList("markvell-sheet") + arguments))
        return badUsage(parser.errorText());
    // Comes before the check for --out, so that --help works alone.
    if (parser.isSet(help)) {
        QTextStream(stdout) << helpText;
        return exitOk;
    }
    if (!parser.positionalArguments().isEmpty())
        return badUsage("unexpected argument " + parser.positionalArguments().first());
    // Counts the occurrences: value() would quietly take the last of two --out options.
    if (parser.values(outOption).size() != 1)
        return badUsage("give the file to write once, with --out FILE.png or --out FILE.pdf");
    bool isNumber = false;
    // Fractions are accepted. The test runs before the format is known, so --dpi 20 is refused for
    // a PDF as well, although a PDF does not use it.
    const double dpi = parser.value(dpiOption).toDouble(&isNumber);
    if (!isNumber || dpi < minimumDpi || dpi > maximumDpi)
        return badUsage("--dpi takes a number from 50 to 1200, not " + parser.value(dpiOption));

    const SheetDrawing::SheetHeading heading{parser.value(examOption).toStdString(),
                                             parser.value(dateOption).toStdString()};
    const std::string problem = SheetDrawing::headingProblem(heading);
    if (!problem.empty())
        return badUsage(QString::fromStdString(problem));

    const QString path = parser.value(outOption);
    // The ending decides the format whatever its case, so SHEET.PDF is a PDF. Each branch renders
    // just its own format, and any other ending falls through to the usage error.
    if (path.endsWith(".pdf", Qt::CaseInsensitive))
        return writeWhole(path, renderBlankSheetPdf(heading));
    if (path.endsWith(".png", Qt::CaseInsensitive))
        return writeWhole(path, pngOf(dpi, heading));
    return badUsage("the file must end in .png or .pdf: " + path);
}

} // namespace markvell
