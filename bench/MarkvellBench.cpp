// markvell-bench: makes simulated scans and runs the reading stages on them, printing
// sheets per second, the time of every stage and how often a stage went wrong.
// Run by hand on a release build; nothing here is a test.

#include "printing/SheetRenderer.h"
#include "recognition/MarkerSearch.h"
#include "simulation/PageTurn.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/StudentFill.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cmath>
#include <map>

namespace {
struct StageClock
{
    std::map<QString, qint64> nanoseconds;
    QStringList order;

    template <typename Work>
    auto time(const QString& stage, Work work)
    {
        if (!nanoseconds.count(stage))
            order << stage;
        QElapsedTimer timer;
        timer.start();
        auto result = work();
        nanoseconds[stage] += timer.nsecsElapsed();
        return result;
    }
};

struct Profile
{
    QString name;
    ScanOptions (*options)(quint32 seed);
};

// A marker search is right when it finds one shape and that shape is the marker.
bool markerFoundAlone(const std::vector<MarkerShape>& shapes, const cv::Mat& scan, int quarterTurns)
{
    if (shapes.size() != 1)
        return false;
    const cv::Point2d expected = turnedPageFraction(markerPageFraction(), quarterTurns);
    return std::abs(double(shapes[0].centre.x) / scan.cols - expected.x) < 0.03
           && std::abs(double(shapes[0].centre.y) / scan.rows - expected.y) < 0.03;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Simulated scans through the reading stages, timed.");
    parser.addHelpOption();
    parser.addOption({"sheets", "Number of sheets (default 100).", "n", "100"});
    parser.addOption({"seed", "First seed (default 1).", "n", "1"});
    parser.addOption({"profile", "realistic or hard scans (default realistic).", "name", "realistic"});
    parser.process(application);

    const int sheets = parser.value("sheets").toInt();
    const quint32 firstSeed = parser.value("seed").toUInt();
    const Profile profile = parser.value("profile") == "hard" ? Profile{"hard", &hardScanOptions}
                                                              : Profile{"realistic", &realisticScanOptions};
    QTextStream out(stdout);
    if (sheets <= 0) {
        out << "nothing to do: --sheets must be positive\n";
        return 2;
    }

    StageClock clock;
    int wrongMarker = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < sheets; ++i) {
        const quint32 seed = firstSeed + quint32(i);
        const ScanOptions scanOptions = profile.options(seed);
        cv::Mat sheet = clock.time("render blank", [&] { return renderBlankSheet(scanOptions.dpi); });
        clock.time("fill", [&] {
            FillOptions fill;
            fill.seed = seed;
            fill.instrument = seed % 3 == 0 ? Instrument::Pencil : Instrument::Pen;
            fillSheet(sheet, scanOptions.dpi, randomTruth(seed), fill);
            return 0;
        });
        const cv::Mat scan = clock.time("scan", [&] { return simulateScan(sheet, scanOptions.dpi, scanOptions); });
        const auto shapes = clock.time("marker search", [&] { return findMarkerShapes(scan); });
        if (!markerFoundAlone(shapes, scan, scanOptions.quarterTurns)) {
            ++wrongMarker;
            out << "seed " << seed << ": " << shapes.size() << " qualifying shapes at " << scanOptions.dpi
                << " dpi, turned " << scanOptions.quarterTurns * 90 << "\n";
        }
    }
    const double seconds = total.nsecsElapsed() / 1e9;

    out << profile.name << " scans: " << sheets << " sheets in " << QString::number(seconds, 'f', 2) << " s, "
        << QString::number(sheets / seconds, 'f', 2) << " sheets/s (simulation included)\n";
    for (const QString& stage : clock.order)
        out << "  " << stage.leftJustified(16) << QString::number(clock.nanoseconds[stage] / 1e6 / sheets, 'f', 2)
            << " ms/sheet\n";
    out << "marker search wrong on " << wrongMarker << " of " << sheets << " sheets\n";
    return 0;
}
