// markvell-sheet stack: scans put into one file as an office scanner or copier stores a
// stack of sheets: a PDF of one picture a page, or a multi-page TIFF.

#include "tools/sheet/Commands.h"

#include "files/WholeFile.h"
#include "printing/PdfFile.h"
#include "tools/sheet/ImageFiles.h"
#include "tools/sheet/OptionValues.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <opencv2/imgcodecs.hpp>

#include <vector>

namespace markvell {

namespace {

// The default of 200 and the accepted suffixes are repeated by hand in runStackCommand; change
// them together.
const char* const helpText = "usage: markvell-sheet stack --out stack.pdf|stack.tif [--dpi N] PAGE...\n"
                             "Puts the scans PAGE... into one file, a page each, in the order given: a PDF\n"
                             "(each page one JPEG picture, as a copier stores it) or a multi-page TIFF.\n"
                             "\n"
                             "  --out FILE   the stack to write, .pdf, .tif or .tiff\n"
                             "  --dpi N      resolution the pages were scanned at, for the PDF's page size;\n"
                             "               default 200\n"
                             "  --help       this text\n"
                             "Exit status: 0 written, 1 failure, 2 wrong usage.\n";

// Returns the given status so that runStackCommand can report and leave in one statement: 2 for
// wrong usage, 1 when reading or writing fails.
int fail(const QString& message, int status)
{
    QTextStream(stderr) << "markvell-sheet stack: " << message << '\n';
    return status;
}

// Compresses each page by itself and passes it on with its pixel size and the one dpi shared by
// the stack. The two together give the paper size: 1654 pixels at 200 dpi are 8.27 inches.
QByteArray pdfOf(const std::vector<cv::Mat>& pages, double dpi)
{
    QVector<ScannedPage> scanned;
    for (const cv::Mat& page : pages) {
        std::vector<uchar> jpeg;
        cv::imencode(".jpg", page, jpeg, {cv::IMWRITE_JPEG_QUALITY, 92});
        // This QByteArray constructor copies the bytes, so the jpeg buffer may end with each turn
        // of the loop.
        scanned.append(
            {QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())), page.cols, page.rows, dpi});
    }
    return scannedPagesPdf(scanned, QStringLiteral("Scanned sheets"));
}

// OpenCV writes a TIFF by name only; it is written beside the target and moved into
// place whole, so that a failed write leaves no half file.
bool writeTiff(const QString& path, const std::vector<cv::Mat>& pages, QString* error)
{
    // A directory beside the target is on the same file system, so the final move can be a plain
    // rename. The X's become random characters, and the destructor removes the directory on every
    // return path.
    QTemporaryDir scratch(QFileInfo(path).absolutePath() + QStringLiteral("/.stack-XXXXXX"));
    // OpenCV chooses the format by the suffix, so the working name is fixed whether the target
    // ends in .tif or .tiff.
    const QString temporary = scratch.filePath(QStringLiteral("stack.tif"));
    bool written = false;
    try {
        // isValid() comes first: without a scratch directory nothing is written. encodeName turns
        // the path into the file system's own byte encoding, since OpenCV takes a byte string.
        written = scratch.isValid() && cv::imwritemulti(QFile::encodeName(temporary).toStdString(), pages);
    } catch (const cv::Exception&) {
        written = false;
    }
    if (!written) {
        *error = QStringLiteral("the TIFF file could not be written");
        return false;
    }
    // QFile::rename does not replace an existing file, so the target name has to be free. The
    // result of remove is not checked because the target often does not exist yet.
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        *error = QStringLiteral("the TIFF file could not be moved into place");
        return false;
    }
    return true;
}
} // namespace

// Parses on its own instead of through parseCommandLine, which refuses positional arguments; here
// they are the pages.
int runStackCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("out"), QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("dpi"), QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("help")));
    if (!parser.parse(QStringList{QStringLiteral("stack")} + arguments))
        return fail(parser.errorText(), 2);
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << helpText;
        return 0;
    }
    const QString out = parser.value(QStringLiteral("out"));
    // In lower case, so STACK.PDF is accepted; the same suffix later chooses between PDF and TIFF.
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (out.isEmpty() ||
        (suffix != QLatin1String("pdf") && suffix != QLatin1String("tif") && suffix != QLatin1String("tiff")))
        return fail(QStringLiteral("--out takes a .pdf, .tif or .tiff file"), 2);
    double dpi = 200;
    if (parser.isSet(QStringLiteral("dpi"))) {
        bool ok = false;
        dpi = parser.value(QStringLiteral("dpi")).toDouble(&ok);
        // Written as "not inside the range" because "nan" converts successfully and fails every
        // comparison; this form refuses it too.
        if (!ok || !(dpi >= 50 && dpi <= 1200))
            return fail(QStringLiteral("--dpi takes a number from 50 to 1200"), 2);
    }
    if (parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("no pages given"), 2);

    // All pages are decoded and held in memory before the output is begun, so one unreadable page
    // ends the command without touching an existing stack. Memory use grows with the number of
    // pages.
    std::vector<cv::Mat> pages;
    for (const QString& path : parser.positionalArguments()) {
        cv::Mat page;
        QString error;
        if (!readImageFile(path, &page, &error))
            return fail(QStringLiteral("%1: %2").arg(path, error), 1);
        pages.push_back(page);
    }
    QString error;
    // The resolution goes into the PDF only; writeTiff does not receive it, so --dpi has no effect
    // on a TIFF.
    const bool written =
        suffix == QLatin1String("pdf") ? writeWholeFile(out, pdfOf(pages, dpi), &error) : writeTiff(out, pages, &error);
    if (!written)
        return fail(QStringLiteral("%1: %2").arg(out, error), 1);
    return 0;
}

} // namespace markvell
