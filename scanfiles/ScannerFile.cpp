#include "scanfiles/ScannerFile.h"

#include <QCoreApplication>

#include "files/RegularFile.h"

#include <QFileInfo>
#include <QImage>

#include <poppler-qt5.h>

#include <algorithm>
#include <memory>

#include <opencv2/imgproc.hpp>

namespace markvell {

namespace {
// A page is drawn no larger than an A4 page at 1200 dpi on its longer side, whatever
// size the PDF says it is: a poster-sized page must not ask for gigabytes.
constexpr double longestSide = 14100;

// Poppler's own complaints about a damaged file would reach the terminal; the program
// says what is wrong in its own words.
void quietPoppler()
{
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        return true;
    }();
    (void)quiet;
}

// Why a file is not looked into, as a sentence: "It is a FIFO, not a regular file."
QString refusalSentence(const QString& reason)
{
    return reason.left(1).toUpper() + reason.mid(1) + QLatin1Char('.');
}

std::unique_ptr<Poppler::Document> openPdf(const QString& path, QString* problem)
{
    quietPoppler();
    // Poppler opens the file by its name, and would wait on a FIFO for ever.
    if (const QString refusal = regularFileRefusal(path); !refusal.isEmpty()) {
        *problem = refusalSentence(refusal);
        return nullptr;
    }
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    if (!document) {
        *problem = QFileInfo(path).isReadable()
            ? QCoreApplication::translate("markvell", "The PDF file is damaged or is no PDF.")
            : QCoreApplication::translate("markvell", "The PDF file cannot be read.");
        return nullptr;
    }
    if (document->isLocked()) {
        *problem = QCoreApplication::translate(
            "markvell", "The PDF file is protected by a password; save it from the scanner without one.");
        return nullptr;
    }
    return document;
}

QString suffixOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

SheetImageLoad loadPdfPage(const ScanItem& item, bool hash)
{
    SheetImageLoad load;
    const std::unique_ptr<Poppler::Document> document = openPdf(item.path, &load.problem);
    if (!document)
        return load;
    if (item.page < 1 || item.page > document->numPages()) {
        load.problem = QCoreApplication::translate("markvell", "The PDF file has no page %1.").arg(item.page);
        return load;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page(document->page(item.page - 1));
    if (!page) {
        load.problem = QCoreApplication::translate("markvell", "Page %1 of the PDF file is damaged.").arg(item.page);
        return load;
    }
    const QSizeF points = page->pageSizeF();
    const double largest = std::max(points.width(), points.height());
    const double dpi = largest > 0 ? std::min<double>(pdfPageDpi, longestSide * 72.0 / largest) : pdfPageDpi;
    QImage picture = page->renderToImage(dpi, dpi);
    if (picture.isNull()) {
        load.problem =
            QCoreApplication::translate("markvell", "Page %1 of the PDF file cannot be drawn.").arg(item.page);
        return load;
    }
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Poppler draws 32-bit pixels, blue, green, red and alpha in memory here: one
    // conversion gives the reader's three channels.
    if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    const cv::Mat bgra(picture.height(), picture.width(), CV_8UC4, picture.bits(), size_t(picture.bytesPerLine()));
    cv::cvtColor(bgra, load.image, cv::COLOR_BGRA2BGR);
#else
    picture = picture.convertToFormat(QImage::Format_RGB888);
    const cv::Mat rgb(picture.height(), picture.width(), CV_8UC3, picture.bits(), size_t(picture.bytesPerLine()));
    cv::cvtColor(rgb, load.image, cv::COLOR_RGB2BGR);
#endif
    if (hash)
        load.sha256 = pixelSha256(load.image);
    return load;
}
} // namespace

ScannerFile listScannerFile(const QString& path)
{
    ScannerFile file;
    if (const QString refusal = regularFileRefusal(path); !refusal.isEmpty()) {
        file.problem = refusalSentence(refusal);
        return file;
    }
    const QString suffix = suffixOf(path);
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png")) {
        file.sheets.append({path, 0});
    } else if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff")) {
        const int pages = tiffPageCount(path);
        for (int page = 1; page <= pages; ++page)
            file.sheets.append({path, page});
        if (pages == 0)
            file.problem = QCoreApplication::translate("markvell", "The TIFF file cannot be read or holds no page.");
    } else if (suffix == QLatin1String("pdf")) {
        if (const std::unique_ptr<Poppler::Document> document = openPdf(path, &file.problem)) {
            for (int page = 1; page <= document->numPages(); ++page)
                file.sheets.append({path, page});
            if (file.sheets.isEmpty())
                file.problem = QCoreApplication::translate("markvell", "The PDF file has no pages.");
        }
    } else {
        file.problem =
            QCoreApplication::translate("markvell", "Only PDF, TIFF, JPEG and PNG files hold scanned sheets.");
    }
    return file;
}

SheetImageLoad loadScannerSheet(const ScanItem& item, bool hash)
{
    if (item.isPage() && suffixOf(item.path) == QLatin1String("pdf"))
        return loadPdfPage(item, hash);
    return loadImageOrTiffPage(item, hash);
}

QStringList scannerFilePatterns()
{
    return {QStringLiteral("*.pdf"), QStringLiteral("*.tif"),  QStringLiteral("*.tiff"),
            QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")};
}

} // namespace markvell
