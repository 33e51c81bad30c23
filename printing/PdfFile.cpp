/*
 * Builds a PDF in memory: numbered objects, then the table of their offsets and the trailer.
 * scannedPagesPdf works out object numbers beforehand and writes them into references, while
 * ObjectWriter numbers objects by the order of the add calls, so the two must agree. finish comes
 * last, since its table covers only what has been added by then.
 */
#include "printing/PdfFile.h"

#include <vector>

namespace markvell {

namespace {
// Literal strings escape their delimiters; anything outside printable ASCII is dropped.
QByteArray pdfString(const QString& text)
{
    QByteArray out("(");
    for (const char c : text.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        if (c >= 32 && c < 127)
            out += c;
    }
    return out + ')';
}

class ObjectWriter
{
public:
    ObjectWriter() { file_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    void add(const QByteArray& body)
    {
        // Taken before the object is appended, so the offset is that of its first byte; the
        // vector's new size is the object's number, starting at 1.
        offsets_.push_back(file_.size());
        file_ += QByteArray::number(int(offsets_.size())) + " 0 obj\n" + body + "\nendobj\n";
    }

    QByteArray finish(int root, int info)
    {
        const int xref = file_.size();
        // One more than the objects added, for the free entry 0 that heads the table.
        const int count = int(offsets_.size()) + 1;
        file_ += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
        // Readers find an entry by its index, so each must be exactly 20 bytes long, the space
        // before the newline included.
        for (const int offset : offsets_)
            file_ += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        file_ += "trailer\n<< /Size " + QByteArray::number(count) + " /Root " + QByteArray::number(root) +
            " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return file_;
    }

private:
    QByteArray file_;
    std::vector<int> offsets_;
};
} // namespace

QByteArray pdfNumber(double value)
{
    // 612.000 is trimmed to 612, where the missing point stops the loop, so 100.000 keeps the
    // zeros of 100. A tiny negative such as -0.0001 ends as -0 and is returned as 0.
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text == "-0" ? "0" : text;
}

QByteArray scannedPagesPdf(const QVector<ScannedPage>& pages, const QString& title)
{
    // Objects: 1 catalog, 2 page tree, 3 information, then per page its page, picture
    // and content: 4 + 3i, 5 + 3i, 6 + 3i.
    ObjectWriter writer;
    QByteArray kids;
    for (int i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(4 + 3 * i) + " 0 R ";
    writer.add("<< /Type /Catalog /Pages 2 0 R >>");
    writer.add("<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages.size()) + " >>");
    writer.add("<< /Title " + pdfString(title) + " /Producer (Markvell) >>");
    for (int i = 0; i < pages.size(); ++i) {
        const ScannedPage& page = pages[i];
        // Pixels to points, 72 to the inch: 2480 x 3508 at 300 dpi gives 595.2 x 841.92. dpi must
        // not be zero.
        const double width = page.widthPx * 72.0 / page.dpi, height = page.heightPx * 72.0 / page.dpi;
        const QByteArray picture = QByteArray::number(5 + 3 * i), content = QByteArray::number(6 + 3 * i);
        // Page, picture, content: this order of adding makes the numbers 4 + 3i to 6 + 3i come
        // true.
        writer.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdfNumber(width) + ' ' + pdfNumber(height) +
                   "] /Resources << /XObject << /Scan " + picture + " 0 R >> >> /Contents " + content + " 0 R >>");
        writer.add("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(page.widthPx) + " /Height " +
                   QByteArray::number(page.heightPx) +
                   " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                   QByteArray::number(page.jpeg.size()) + " >>\nstream\n" + page.jpeg + "\nendstream");
        // PDF draws an image into a unit square, so the matrix scales that square to the whole
        // page.
        const QByteArray draw = "q " + pdfNumber(width) + " 0 0 " + pdfNumber(height) + " 0 0 cm /Scan Do Q";
        writer.add("<< /Length " + QByteArray::number(draw.size()) + " >>\nstream\n" + draw + "\nendstream");
    }
    return writer.finish(1, 3);
}

} // namespace markvell
