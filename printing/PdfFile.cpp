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
        offsets_.push_back(file_.size());
        file_ += QByteArray::number(int(offsets_.size())) + " 0 obj\n" + body + "\nendobj\n";
    }

    QByteArray finish(int root, int info)
    {
        const int xref = file_.size();
        const int count = int(offsets_.size()) + 1;
        file_ += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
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
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text == "-0" ? "0" : text;
}

QByteArray singlePagePdf(const PdfPage& page, const QString& title)
{
    ObjectWriter writer;
    writer.add("<< /Type /Catalog /Pages 2 0 R >>");
    writer.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    writer.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pdfNumber(page.widthPt) + ' ' +
               pdfNumber(page.heightPt) + "] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>");
    writer.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    // qCompress writes a zlib stream, as FlateDecode reads it, behind a four-byte length.
    const QByteArray compressed = qCompress(page.content, 9).mid(4);
    writer.add("<< /Length " + QByteArray::number(compressed.size()) + " /Filter /FlateDecode >>\nstream\n" +
               compressed + "\nendstream");
    writer.add("<< /Title " + pdfString(title) + " /Producer (Markvell) >>");
    return writer.finish(1, 6);
}

} // namespace markvell
