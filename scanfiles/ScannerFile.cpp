#include "scanfiles/ScannerFile.h"

#include "scanfiles/HeifImage.h"

#include "files/FileIdentity.h"
#include "files/RegularFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <poppler-qt5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace markvell {

namespace {
// A page is drawn with at most the pixels of an A4 page at 300 dpi, whatever size the
// PDF says it is: the reader needs no more, and a poster-sized page must not ask for
// gigabytes. Its longer side stays within that of A4 at 1200 dpi, so that a page as
// thin as a thread is no wider than a sheet could be either.
constexpr double a4Points[2] = {595.276, 841.89};
constexpr double longestSide = 14100;

// A sheet is printed on A4 or US Letter; a page much squarer or longer than these is
// none, and the user is told.
constexpr double squarestSheet = 1.2; // US Letter is 1.29
constexpr double longestSheet = 1.55; // A4 is 1.41

double pageDpi(const QSizeF& points)
{
    const double width = points.width(), height = points.height();
    if (!(width > 0) || !(height > 0) || !std::isfinite(width * height))
        return pdfPageDpi;
    const double byArea = pdfPageDpi * std::sqrt(a4Points[0] * a4Points[1] / (width * height));
    const double bySide = longestSide * 72.0 / std::max(width, height);
    return std::min({double(pdfPageDpi), byArea, bySide});
}

// Empty for a page shaped like a sheet; otherwise what the user is told.
QString shapeNotice(const QSizeF& points, double dpi)
{
    const double width = points.width(), height = points.height();
    if (!(width > 0) || !(height > 0))
        return QString();
    const double ratio = std::max(width, height) / std::min(width, height);
    if (ratio >= squarestSheet && ratio <= longestSheet)
        return QString();
    const auto millimetres = [](double points) { return QString::number(qRound(points * 25.4 / 72.0)); };
    return QCoreApplication::translate(
               "markvell", "The page is %1 x %2 mm, not shaped like an A4 or Letter sheet; it was drawn at %3 dpi.")
        .arg(millimetres(width), millimetres(height))
        .arg(qRound(dpi));
}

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
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return document;
}

// Opening a PDF reads its page tree, which takes longer the more pages it has, so an
// opened document is kept for the next page. Poppler draws with one thread per document
// at a time: a load borrows a document of its own and gives it back, so a stack is
// opened once per thread that draws it, not once per page. Only the documents of the
// file drawn last are kept, no more of them than threads draw at once.
class OpenPdfs
{
public:
    std::unique_ptr<Poppler::Document> borrow(const FileIdentity& file, QString* problem)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (file == kept && !idle.empty()) {
                std::unique_ptr<Poppler::Document> document = std::move(idle.back());
                idle.pop_back();
                return document;
            }
        }
        return openPdf(file.path, problem);
    }

    void giveBack(const FileIdentity& file, std::unique_ptr<Poppler::Document> document)
    {
        std::vector<std::unique_ptr<Poppler::Document>> dropped;
        const std::lock_guard<std::mutex> lock(mutex);
        if (!(file == kept)) {
            dropped.swap(idle);
            kept = file;
        }
        if (idle.size() < mostKept())
            idle.push_back(std::move(document));
    }

private:
    static size_t mostKept() { return size_t(std::max(2, QThread::idealThreadCount())); }

    std::mutex mutex;
    FileIdentity kept;
    std::vector<std::unique_ptr<Poppler::Document>> idle;
};

OpenPdfs& openPdfs()
{
    static OpenPdfs documents;
    return documents;
}

// A document borrowed for one listing or one page, given back at the end of the scope.
class BorrowedPdf
{
public:
    BorrowedPdf(const QString& path, QString* problem)
        : file(identityOf(path))
        , document(openPdfs().borrow(file, problem))
    {}
    ~BorrowedPdf()
    {
        if (document)
            openPdfs().giveBack(file, std::move(document));
    }
    BorrowedPdf(const BorrowedPdf&) = delete;
    BorrowedPdf& operator=(const BorrowedPdf&) = delete;

    explicit operator bool() const { return bool(document); }
    Poppler::Document* operator->() const { return document.get(); }

private:
    FileIdentity file;
    std::unique_ptr<Poppler::Document> document;
};

QString suffixOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

SheetImageLoad loadPdfPage(const ScanItem& item, bool hash)
{
    SheetImageLoad load;
    QImage picture;
    {
        const BorrowedPdf document(item.path, &load.problem);
        if (!document)
            return load;
        if (item.page < 1 || item.page > document->numPages()) {
            load.problem = QCoreApplication::translate("markvell", "The PDF file has no page %1.").arg(item.page);
            return load;
        }
        const std::unique_ptr<Poppler::Page> page(document->page(item.page - 1));
        if (!page) {
            load.problem =
                QCoreApplication::translate("markvell", "Page %1 of the PDF file is damaged.").arg(item.page);
            return load;
        }
        const QSizeF points = page->pageSizeF();
        const double dpi = pageDpi(points);
        load.notice = shapeNotice(points, dpi);
        picture = page->renderToImage(dpi, dpi);
    }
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
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png") ||
        isHeifPath(path)) {
        file.sheets.append({path, 0});
    } else if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff")) {
        const int pages = tiffPageCount(path);
        for (int page = 1; page <= pages; ++page)
            file.sheets.append({path, page});
        if (pages == 0)
            file.problem = QCoreApplication::translate("markvell", "The TIFF file cannot be read or holds no page.");
    } else if (suffix == QLatin1String("pdf")) {
        if (const BorrowedPdf document{path, &file.problem}) {
            for (int page = 1; page <= document->numPages(); ++page)
                file.sheets.append({path, page});
            if (file.sheets.isEmpty())
                file.problem = QCoreApplication::translate("markvell", "The PDF file has no pages.");
        }
    } else {
        file.problem =
            QCoreApplication::translate("markvell", "Only PDF, TIFF, JPEG, PNG and HEIC files hold scanned sheets.");
    }
    return file;
}

SheetImageLoad loadScannerSheet(const ScanItem& item, bool hash)
{
    if (item.isPage() && suffixOf(item.path) == QLatin1String("pdf"))
        return loadPdfPage(item, hash);
    if (isHeifPath(item.path))
        return loadHeifImage(item.path, hash);
    return loadImageOrTiffPage(item, hash);
}

QStringList scannerFilePatterns()
{
    return {QStringLiteral("*.pdf"),  QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.jpg"),
            QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.heic"), QStringLiteral("*.heif")};
}

} // namespace markvell
