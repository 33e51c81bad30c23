#pragma once

// A one-page PDF written out by hand: catalog, page tree, the page, its content stream
// (deflated) and the base font Helvetica as /F1, with a cross-reference table of exact
// offsets.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace markvell {

struct PdfPage
{
    double widthPt;
    double heightPt;
    QByteArray content; // the page's drawing operators
};

QByteArray singlePagePdf(const PdfPage& page, const QString& title);

// A scanned page as a copier stores it in a PDF: the JPEG bytes of the scan, its size
// in pixels and the resolution it was scanned at, which make the page's size.
struct ScannedPage
{
    QByteArray jpeg;
    int widthPx = 0;
    int heightPx = 0;
    double dpi = 300;
};

// The pages as one PDF, each page one picture filling it, as a scanner writes a stack.
QByteArray scannedPagesPdf(const QVector<ScannedPage>& pages, const QString& title);

// A number as PDF writes it: fixed point, no exponent, no trailing zeros.
QByteArray pdfNumber(double value);

} // namespace markvell
