#pragma once

// The frame that markvell-sheet's scan and photo commands share: --in, --out,
// --sheet-dpi and --help; the sheet image read, made into the scan or photo, written
// with its JPEG compression done once, and the sheet's truth file carried beside it.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>

#include <functional>

namespace markvell {

struct SheetImageCommand
{
    QString name; // "scan", "photo"
    const char* helpText = nullptr;
    int defaultJpegQuality = 95; // of a .jpg output when none is asked for
    // Declares the command's own options, then reads them; false with the reason.
    std::function<void(QCommandLineParser&)> addOptions;
    std::function<bool(const QCommandLineParser&, QString*)> readOptions;
    // The JPEG quality the options ask for, 0 for none; and what is made of the sheet,
    // with a JPEG round trip in memory at jpegQuality (0: none).
    std::function<int()> jpegQuality;
    std::function<cv::Mat(const cv::Mat& sheet, double sheetDpi, int jpegQuality)> make;
};

int runSheetImageCommand(const SheetImageCommand& command, const QStringList& arguments);

} // namespace markvell
