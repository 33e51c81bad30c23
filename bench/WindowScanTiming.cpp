/*
 * Grades one directory by two routes in every pass, first with gradeInOrder and then through a
 * fresh Form, and compares the median times. The form runs without a user: answerers set in
 * Prompts reply to its boxes and name the directory, and they have to be in place before
 * startScan. Date and time are switched off on both routes, so that the copies carry the same
 * annotation.
 */
#include "bench/WindowScanTiming.h"

#include "bench/Output.h"
#include "images/InstallationDir.h"
#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "pipeline/BatchGrader.h"
#include "pipeline/ScanDirectory.h"
#include "scanfiles/ScannerFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>

#include <algorithm>
#include <vector>

namespace markvell::bench {

namespace {
// Sorts its own copy, so the caller's order stays. There must be at least one value; an even count
// gives the upper of the two middle ones, so 4 values give the third.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double windowScanSeconds(const QString& directory, int jobs)
{
    Form form;
    form.scanJobs = jobs;
    form.ui->checkBoxDateTime->setChecked(false);
    Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
    // Holds directory by reference, so it must not outlive this call; both answerers are cleared
    // before the return.
    Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return directory; });
    QElapsedTimer timer;
    timer.start();
    form.startScan();
    const double seconds = timer.nsecsElapsed() / 1e9;
    Prompts::setMessageAnswerer({});
    Prompts::setFileAnswerer({});
    return seconds;
}

// What markvell-batch does with the directory: the same readings, grades and copies.
double batchSeconds(const QString& directory, int jobs)
{
    const QVector<ScanItem> items = sheetImageItems(directory, listSheetImages(directory));
    GradingSettings settings;
    settings.reading.applicationDir = installationDir();
    settings.load = loadScannerSheet;
    settings.annotation.dateTime = false;
    QElapsedTimer timer;
    timer.start();
    // The graded sheets are dropped as they arrive, since the time alone is wanted.
    gradeInOrder(items, settings, jobs, [](int, GradedSheet&) {});
    return timer.nsecsElapsed() / 1e9;
}
} // namespace

void runWindowScanTiming(const QString& directory, int jobs, int passes)
{
    QTextStream& out = benchOut();
    const int sheets = int(listSheetImages(directory).size());
    out << "window scan against the batch: " << sheets << " files in " << directory << ", " << jobs << " jobs, "
        << passes << " passes each (the annotated copies are written each time)\n";
    std::vector<double> window, batch;
    for (int pass = 0; pass < passes; ++pass) {
        batch.push_back(batchSeconds(directory, jobs));
        window.push_back(windowScanSeconds(directory, jobs));
    }
    const double w = median(window), b = median(batch);
    out << "  Start scan   median " << QString::number(w, 'f', 2) << " s (" << QString::number(sheets / w, 'f', 2)
        << " sheets/s)\n"
        << "  batch        median " << QString::number(b, 'f', 2) << " s (" << QString::number(sheets / b, 'f', 2)
        << " sheets/s)\n"
        << "  ratio window/batch " << QString::number(w / b, 'f', 3) << " (target at most 1.15)\n";
}

} // namespace markvell::bench
