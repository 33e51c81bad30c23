// markvell-bench: how well and how fast the reader reads scanned sheets.
//
// Accuracy: simulated sheets (random truth, filled by hand, scanned, JPEG-encoded and
// written to disk) are read with readSheetFile and scored against their truth; a
// quarter of the students write the code free-hand, and --handwriting reads a set where
// all do. A second set carries the faults a reader must not take for marks: half fills,
// light pencil half fills and erased smudges. Speed: 300-dpi scans are read and their
// annotated copy written, stage by stage, next to the same sequence of OpenCV calls
// made directly, which is as fast as this reading can be.
//
// Run by hand on a release build; nothing here is a test.

#include "bench/ClassListTiming.h"
#include "bench/Corpus.h"
#include "bench/ExamTiming.h"
#include "bench/Handwriting.h"
#include "bench/Output.h"
#include "bench/PhotoSets.h"
#include "bench/PhotoTiming.h"
#include "bench/Scoring.h"
#include "bench/StackTiming.h"
#include "bench/StatisticsTiming.h"
#include "bench/TemplateTrial.h"
#include "bench/Timing.h"
#include "bench/WindowScanTiming.h"
#include "recognition/ImageMemory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <opencv2/core.hpp>

#include <algorithm>
#include <memory>
#include <vector>

// Control runs straight down: the application is created, the options parsed, then each mode
// marked alone is tried in turn and returns when done. What passes them is checked (sheet count,
// templates, rings, sensitivity, bubble table) before a sheet list is built. Handwriting and the
// template trial then return alone, or the accuracy, hard and speed runs follow in that order. The
// exit status is 2 when a check here refuses the command line and 0 after a run, whatever the
// scores were.
int main(int argc, char* argv[])
{
    using namespace markvell::bench;
    markvell::keepImageMemory();
    QTextStream& out = benchOut();
    // The window's scan needs widgets; they are drawn on no screen.
    bool windowScan = false;
    // The raw arguments are searched because the parser needs an application object, and the kind
    // of application has to be known before that. Matching the start of the argument finds
    // --window-scan=dir as well as --window-scan dir.
    for (int i = 1; i < argc; ++i)
        windowScan = windowScan || QString::fromLocal8Bit(argv[i]).startsWith(QLatin1String("--window-scan"));
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. It replaces a platform the caller's environment may name.
    if (windowScan)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Other runs take QCoreApplication, which loads no platform plugin, so they also start on a
    // machine without a display. Declared ahead of the parser and the temporary directory, the
    // application is destroyed after them.
    std::unique_ptr<QCoreApplication> application(windowScan ? new QApplication(argc, argv)
                                                             : new QCoreApplication(argc, argv));
    QCommandLineParser parser;
    parser.setApplicationDescription("Reads simulated scans and reports reading accuracy and speed.\n"
                                     "Without --accuracy, --hard or --speed all three run.");
    parser.addHelpOption();
    // Defaults are text, as typed values are. For an option left out, value() returns its default
    // while isSet() stays false, so --sheets, --seed and --runs can be read without asking isSet()
    // first.
    parser.addOption({"sheets",
                      "Sheets of the accuracy set written along the dots (default 300), and a third as many "
                      "written free-hand; the fault set has a third as many, the speed set a tenth.",
                      "n", "300"});
    parser.addOption({"seed", "First seed (default 1).", "s", "1"});
    parser.addOption({"accuracy", "Score the readings of the ordinary corpus."});
    parser.addOption({"hard", "Count half fills, light pencil touches and smudges read as marks."});
    parser.addOption({"speed", "Time the reading of 300-dpi scans against the floor of its OpenCV calls."});
    parser.addOption({"before",
                      "With --speed: an earlier build's markvell-bench, which times the same scans first; its "
                      "stages are printed beside these, with the CPU ratio.",
                      "bench"});
    parser.addOption({"exam",
                      "Time an exam of n sheets in its file: opening it with its statistics, and a "
                      "decision committed (alone; for example --exam 1000).",
                      "n"});
    parser.addOption({"statistics", "Time the class statistics of n random sheets (alone; default 1000).", "n"});
    parser.addOption(
        {"photos",
         "Photograph n filled sheets as a teacher's phone would and read them as scans are read: how "
         "many are read fully right, by factor; then the hard sets: n/4 heavily blurred, dark or glared, n/8 "
         "cut by the frame, n/10 of two sheets in one photo (alone; for example --photos 300; kept in "
         "--corpus).",
         "n"});
    // The calls below pass the negation of this flag: giving it hands false to the photo runs,
    // leaving it out hands true.
    parser.addOption({"scan-path-only",
                      "With --photos or --photo-time: read them by the scan's path alone, as the program did "
                      "before it read photos."});
    parser.addOption({"photo-time",
                      "Read the photo in file on one core and print the median time of each stage (alone; "
                      "--runs times, default 5).",
                      "file"});
    parser.addOption({"runs", "Readings timed by --photo-time (default 5).", "n", "5"});
    parser.addOption({"photo-steps", "With --photo-time: time the photo path's own steps too."});
    parser.addOption({"class-list",
                      "Time a class list of n students matched against n sheets: read, matched, reviewed with "
                      "the nearest codes, names and grades written (alone; for example --class-list 5000).",
                      "n"});
    parser.addOption({"handwriting",
                      "Read n sheets whose students write the code free-hand, pen and pencil, ordinary scans: codes "
                      "and digits read right, the digit table, the review and a class list (alone; for example "
                      "--handwriting 300; kept in --corpus).",
                      "n"});
    parser.addOption({"corpus", "Keep the scans in dir, and reuse those already there.", "dir"});
    parser.addOption({"app-dir", "Directory holding the images/ to read with (default: this program's).", "dir"});
    parser.addOption({"template-trial",
                      "Search the version box and answer rows of the accuracy and fault sets with the bubble "
                      "template of each dir (comma-separated, each holding images/), and compare them (alone).",
                      "dirs"});
    parser.addOption({"bubbles",
                      "Write every bubble of the accuracy and fault sets to file (CSV): what it holds, "
                      "its darkness and what was read.",
                      "file"});
    parser.addOption({"version-sensitivity",
                      "Read and review the version box at this sensitivity (default: the "
                      "program's).",
                      "s"});
    parser.addOption(
        {"answer-ring", "Print the answer rings at radius r with stroke s (frame px), to measure a print.", "r,s"});
    parser.addOption({"version-ring", "Print the version rings at radius r with stroke s (frame px).", "r,s"});
    parser.addOption(
        {"window-scan", "Time the window's Start scan of dir against the batch reading of it (alone).", "dir"});
    // No default is set here because it depends on the machine; the thread count is asked for
    // where the option is used.
    parser.addOption({"jobs", "Sheets read at once by --window-scan and the batch (default: every core).", "n"});
    parser.addOption({"stacks",
                      "Time listing and decoding every page of a 20-page and an n-page PDF and TIFF stack, and "
                      "print the page-time ratio (alone; for example --stacks 2000).",
                      "n"});
    // On --help, an unknown option or a missing value, process() prints its text and ends the
    // program itself. Numbers are still unchecked text after it, so each mode tests its own.
    parser.process(*application);

    // The order of these blocks decides when several are given: --stacks 2000 --speed times the
    // stacks and nothing else. The modes down to --statistics return before --sheets and the
    // template directory are looked at.
    if (parser.isSet("stacks")) {
        const int pages = parser.value("stacks").toInt();
        // Twenty pages is the short stack that the long one is compared with, hence the lower
        // bound. Text that is no number converts to 0 and is refused here too.
        if (pages < 20) {
            out << "--stacks takes a number of pages of at least 20\n";
            return 2;
        }
        runStackTiming(20, pages);
        return 0;
    }

    if (parser.isSet("window-scan")) {
        const int jobs = parser.isSet("jobs") ? parser.value("jobs").toInt() : QThread::idealThreadCount();
        // The lower bound of 1 catches --jobs 0, a negative number and text that toInt() turns
        // into 0. The window and the batch get the same number of jobs, or their ratio would mean
        // nothing. The last argument is the number of passes.
        runWindowScanTiming(parser.value("window-scan"), std::max(1, jobs), 3);
        return 0;
    }

    if (parser.isSet("exam")) {
        const int count = parser.value("exam").toInt();
        // toInt() gives 0 for text that is no number, so this one test refuses --exam abc, --exam
        // 0 and --exam -5 alike. The other counts below are tested the same way.
        if (count <= 0) {
            out << "nothing to do: --exam must be positive\n";
            return 2;
        }
        // A relative --app-dir is resolved against the working directory; the default is the
        // directory of the executable, wherever the program was started from.
        const QString directory = parser.isSet("app-dir") ? QDir(parser.value("app-dir")).absolutePath()
                                                          : QCoreApplication::applicationDirPath();
        runExamTiming(count, directory, parser.value("seed").toUInt());
        return 0;
    }

    if (parser.isSet("photos")) {
        const int count = parser.value("photos").toInt();
        if (count <= 0) {
            out << "nothing to do: --photos must be positive\n";
            return 2;
        }
        const QString directory = parser.isSet("app-dir") ? QDir(parser.value("app-dir")).absolutePath()
                                                          : QCoreApplication::applicationDirPath();
        // Without --corpus this is a fixed directory, which outlives the run, unlike the
        // QTemporaryDir the scan sets use further down.
        const QString corpus = parser.isSet("corpus") ? parser.value("corpus") : QDir::tempPath() + "/markvell-photos";
        // Kept by the camera's version: photos of an older simulated camera are made again.
        runPhotoCorpus(count, parser.value("seed").toUInt(), corpus + "/photos-camera-2", directory,
                       !parser.isSet("scan-path-only"));
        // The whole count is passed on; the shares the help text names, such as n/4, are not taken
        // here. The hard sets get the corpus root, while the ordinary photos have a subdirectory
        // of their own, and both are read by the same path.
        runHardPhotoSets(count, parser.value("seed").toUInt(), corpus, directory, !parser.isSet("scan-path-only"));
        return 0;
    }

    if (parser.isSet("photo-time")) {
        const QString directory = parser.isSet("app-dir") ? QDir(parser.value("app-dir")).absolutePath()
                                                          : QCoreApplication::applicationDirPath();
        runPhotoFileTiming(parser.value("photo-time"), directory, !parser.isSet("scan-path-only"),
                           parser.value("runs").toInt(), parser.isSet("photo-steps"));
        return 0;
    }

    if (parser.isSet("class-list")) {
        const int count = parser.value("class-list").toInt();
        if (count <= 0) {
            out << "nothing to do: --class-list must be positive\n";
            return 2;
        }
        // Only the count and the seed are passed: this mode uses neither --app-dir nor --corpus.
        runClassListTiming(count, parser.value("seed").toUInt());
        return 0;
    }

    if (parser.isSet("statistics")) {
        const int count = parser.value("statistics").toInt();
        if (count <= 0) {
            out << "nothing to do: --statistics must be positive\n";
            return 2;
        }
        runStatisticsTiming(count, parser.value("seed").toUInt());
        return 0;
    }
    const int sheets = parser.value("sheets").toInt();
    // Text that is no number gives seed 0. The sets add their offsets in unsigned 32-bit
    // arithmetic, so a very large seed wraps round.
    const quint32 seed = parser.value("seed").toUInt();
    // This also runs ahead of --handwriting, which has a count of its own; there the default of
    // 300 lets it pass.
    if (sheets <= 0) {
        out << "nothing to do: --sheets must be positive\n";
        return 2;
    }
    bool accuracy = parser.isSet("accuracy"), hard = parser.isSet("hard"), speed = parser.isSet("speed");
    // Naming one of the three switches the other two off; naming none runs them all.
    if (!accuracy && !hard && !speed)
        accuracy = hard = speed = true;
    const QString applicationDir =
        parser.isSet("app-dir") ? QDir(parser.value("app-dir")).absolutePath() : QCoreApplication::applicationDirPath();
    // One template stands for the whole directory. Testing it here ends a run with a wrong
    // --app-dir before any sheet is simulated.
    if (!QFileInfo::exists(applicationDir + "/images/variant_filled.png")) {
        out << "no templates in " << applicationDir << "/images\n";
        return 2;
    }

    // Fields no option sets keep the type's own defaults. The accuracy, free-hand, fault and
    // handwriting sheets and the template trial share this print; the speed run is not given it.
    markvell::SheetDrawing::BubblePrint print;
    // An option left out counts as valid and leaves its two fields alone. A refused one may
    // already have written them, which does no harm because the caller then ends the program.
    const auto ring = [&](const char* option, double* radius, double* stroke) {
        if (!parser.isSet(option))
            return true;
        const QStringList parts = parser.value(option).split(',');
        bool radiusOk = false, strokeOk = false;
        // With one part or three, as in "14" or "14,2,3", both flags stay false and the option is
        // refused below.
        if (parts.size() == 2) {
            *radius = parts[0].toDouble(&radiusOk);
            *stroke = parts[1].toDouble(&strokeOk);
        }
        // The radius must exceed half the stroke, so that the ring keeps a hole: 14,2 passes since
        // 14 > 1, while 1,2 fails since 1 is not greater than 1.
        if (radiusOk && strokeOk && *stroke > 0 && *radius > *stroke / 2)
            return true;
        out << "--" << option << " takes a radius and a stroke, e.g. 14,2\n";
        return false;
    };
    if (!ring("answer-ring", &print.answerRadius, &print.answerStroke) ||
        !ring("version-ring", &print.versionRadius, &print.versionStroke))
        return 2;

    // A copy, of which only the version box's value can change. It reaches the accuracy, fault and
    // handwriting readings; the template trial and the speed run are called without it.
    markvell::Sensitivities sensitivities = markvell::defaultSensitivities;
    if (parser.isSet("version-sensitivity")) {
        bool ok = false;
        sensitivities.version = parser.value("version-sensitivity").toDouble(&ok);
        // Both ends are allowed: 0.5 and 1 pass, 0.49 and 1.01 do not.
        if (!ok || sensitivities.version < 0.5 || sensitivities.version > 1.0) {
            out << "--version-sensitivity takes a number from 0.5 to 1\n";
            return 2;
        }
    }
    // The stream is declared after the file so that it is destroyed first and flushes its last
    // rows while the file is still open. Both must live as long as main, since the runs write
    // through the pointer; a null pointer means no table was asked for.
    QFile bubbleFile;
    QTextStream bubbleStream;
    QTextStream* bubbleTable = nullptr;
    if (parser.isSet("bubbles")) {
        bubbleFile.setFileName(parser.value("bubbles"));
        // Opened before the long reading starts, so a path that cannot be written is reported at
        // once. An existing file is emptied.
        if (!bubbleFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out << "cannot write " << bubbleFile.fileName() << "\n";
            return 2;
        }
        bubbleStream.setDevice(&bubbleFile);
        // The header is written once, here, because the accuracy and fault sets share the table
        // and add their rows one after the other.
        bubbleStream << "file,row,option,kind,darkness,relative,read,score\n";
        bubbleTable = &bubbleStream;
    }

    // Removed with everything in it when main returns, so scans made without --corpus last for one
    // run. It has to stay in scope until the last set has been read.
    QTemporaryDir temporary;
    const QString root = parser.isSet("corpus") ? parser.value("corpus") : temporary.path();
    // mkpath() accepts a directory that is already there, which a kept corpus relies on when it is
    // used again.
    const auto subdir = [&](const char* name) {
        const QString path = QDir(root).filePath(name);
        QDir().mkpath(path);
        return path;
    };
    // One core, as the speed target is stated, and fair to whoever else uses the machine.
    cv::setNumThreads(1);
    out << "templates from " << applicationDir << "/images; scans in " << root << "\n";

    if (parser.isSet("handwriting")) {
        const int count = parser.value("handwriting").toInt();
        if (count <= 0) {
            out << "nothing to do: --handwriting must be positive\n";
            return 2;
        }
        // The bubble table is null here: --bubbles covers the accuracy and fault sets.
        const Tally t = runCorpus(handwritingCorpus(subdir("handwriting"), count, seed, print), applicationDir, nullptr,
                                  sensitivities);
        reportHandwriting("handwriting (free-hand codes, 150-600 dpi, skew up to 3 deg, four feeds, pen, pencil and "
                          "light pencil, JPEG 60-95)",
                          t);
        return 0;
    }
    if (parser.isSet("template-trial")) {
        // These lists use the same directories, seeds and indices as the accuracy and hard runs
        // below, so the trial compares templates on the sheets those runs score. An offset changed
        // in one place has to change in the other. The free-hand sheets are not part of the trial.
        std::vector<CorpusSheet> ordinary, faults;
        for (int i = 0; i < sheets; ++i)
            ordinary.push_back(accuracySheet(subdir("accuracy"), seed + quint32(i), i, print));
        for (int i = 0; i < std::max(1, sheets / 3); ++i)
            faults.push_back(hardSheet(subdir("hard"), seed + 50000 + quint32(i), i, print));
        runTemplateTrial(ordinary, faults, applicationDir, parser.value("template-trial").split(','));
        return 0;
    }
    if (accuracy) {
        const QString dir = subdir("accuracy");
        std::vector<CorpusSheet> corpus;
        // Sheet i takes seed + i, so a larger --sheets begins with the same sheets as a smaller
        // one. With the defaults the seeds are 1 to 300 here and 300001 to 300100 for the
        // free-hand sheets; the wide offsets keep the sets from sharing seeds.
        for (int i = 0; i < sheets; ++i)
            corpus.push_back(accuracySheet(dir, seed + quint32(i), i, print));
        // A quarter of the set writes the code free-hand: students added after the others,
        // so that those sheets, and their digest, stay as they were.
        for (int i = 0; i < sheets / 3; ++i)
            corpus.push_back(freeHandSheet(dir, seed + 300000 + quint32(i), i, print));
        // Started once the list of sheets is built; the time printed covers runCorpus and the
        // report.
        QElapsedTimer timer;
        timer.start();
        const Tally t = runCorpus(corpus, applicationDir, bubbleTable, sensitivities);
        report("accuracy (150-600 dpi, skew up to 3 deg, four feeds, pen, pencil and light pencil, careless fills, "
               "half the pages drawn at 600 dpi, JPEG 60-95, a quarter of the codes free-hand)",
               t, true);
        out << "  (" << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s with simulation)\n";
    }
    if (hard) {
        const QString dir = subdir("hard");
        std::vector<CorpusSheet> corpus;
        // At least one fault sheet is made even for --sheets 1 or 2, where the division gives 0;
        // the default of 300 gives 100, with seeds from 50001 to 50100. The free-hand loop above
        // has no such minimum and adds none for those counts.
        const int count = std::max(1, sheets / 3);
        for (int i = 0; i < count; ++i)
            corpus.push_back(hardSheet(dir, seed + 50000 + quint32(i), i, print));
        const Tally t = runCorpus(corpus, applicationDir, bubbleTable, sensitivities);
        report("hard faults (hard scans, careless fills, 3 half fills and 3 smudges per sheet, half of them dark, a "
               "third in light pencil)",
               t, false);
    }
    // A tenth of the count and at least one: 300 gives 30 sheets, 5 gives 1. The seeds start
    // 100000 above the first, clear of the fault set's.
    if (speed)
        runSpeed(std::max(1, sheets / 10), seed + 100000, subdir("speed"), applicationDir, parser.value("before"));
    return 0;
}
