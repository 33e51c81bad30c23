#pragma once

// A one-page PDF written out by hand: catalog, page tree, the page, its content stream
// (deflated) and the base font Helvetica as /F1, with a cross-reference table of exact
// offsets.

#include <QByteArray>
#include <QString>

namespace markvell {

struct PdfPage
{
    double widthPt;
    double heightPt;
    QByteArray content; // the page's drawing operators
};

QByteArray singlePagePdf(const PdfPage& page, const QString& title);

// A number as PDF writes it: fixed point, no exponent, no trailing zeros.
QByteArray pdfNumber(double value);

} // namespace markvell
