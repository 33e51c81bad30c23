#pragma once

// Scanned pages as a copier stores them in a PDF, written out by hand: catalog, page
// tree, each page's JPEG picture passed through as it is, with a cross-reference table
// of exact offsets.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace markvell {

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
