#pragma once

#include <QString>

namespace makeimages {

struct DigitModelOptions
{
    QString digitGrid = QStringLiteral("/usr/share/doc/opencv-doc/examples/data/digits.png");
    int copies = 10; // distorted copies of every training digit
    // The program's directory: the reader straightens the simulated scans with its templates.
    QString applicationDir;
    int simulatedSheets = 1000; // simulated students' sheets, eight digits each
    int simulatedCopies = 1;
    double c = 50;            // the machine's penalty for a training digit on the wrong side
    double gamma = 0.05;      // the RBF kernel's width, on features in 0..1
    double mostWrong = 0.002; // of the digits read confidently, at most this share wrong
};

// Trains the handwriting classifier and writes it into dir; prints its figures.
bool writeDigitModel(const QString& dir, const DigitModelOptions& options);

} // namespace makeimages
