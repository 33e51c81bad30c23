#include "bench/Corpus.h"

#include "bench/Output.h"
#include "printing/SheetRenderer.h"
#include "simulation/RandomTruth.h"
#include "simulation/SeededRandom.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

namespace markvell::bench {

QString describe(const CorpusSheet& s)
{
    return QStringLiteral("%1 dpi%7, %2 deg, turned %3, %4%5, JPEG %6")
        .arg(s.scan.dpi)
        .arg(s.scan.rotationDegrees, 0, 'f', 2)
        .arg(s.scan.quarterTurns * 90)
        .arg(s.fill.instrument == Instrument::Pen ? "pen" : "pencil")
        .arg(s.fill.lightPencil ? " (light)" : "")
        .arg(s.scan.jpegQuality)
        .arg(s.pageDpi > 0 ? QStringLiteral(" from a %1-dpi page").arg(s.pageDpi) : QString());
}

bool ensureScan(const CorpusSheet& s)
{
    if (QFileInfo::exists(s.path))
        return true;
    const double pageDpi = s.pageDpi > 0 ? s.pageDpi : s.scan.dpi;
    cv::Mat page = renderBlankSheet(pageDpi, s.print);
    fillSheet(page, pageDpi, s.truth, s.fill);
    ScanOptions options = s.scan;
    options.jpegQuality = 0; // the file's own encoding is the only JPEG pass
    const cv::Mat scan = simulateScan(page, pageDpi, options);
    std::vector<uchar> bytes;
    cv::imencode(".jpg", scan, bytes, {cv::IMWRITE_JPEG_QUALITY, s.scan.jpegQuality});
    QFile file(s.path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        benchOut() << "cannot write " << s.path << "\n";
        return false;
    }
    return true;
}

namespace {
// The print's strokes in a kept corpus's file names, so that scans of another print
// are never read as this one's.
QString printTag(const SheetDrawing::BubblePrint& print)
{
    const SheetDrawing::BubblePrint standard;
    if (print.answerStroke == standard.answerStroke && print.versionStroke == standard.versionStroke &&
        print.answerRadius == standard.answerRadius && print.versionRadius == standard.versionRadius)
        return QString();
    return QStringLiteral("-ring%1-%2-%3-%4")
        .arg(print.answerRadius)
        .arg(print.answerStroke)
        .arg(print.versionRadius)
        .arg(print.versionStroke);
}
} // namespace

// Cycling the properties on different strides makes every combination of turn,
// instrument and resolution occur.
CorpusSheet accuracySheet(const QString& dir, quint32 seed, int index, const SheetDrawing::BubblePrint& print)
{
    static const double dpis[] = {150, 200, 240, 300, 400, 600};
    CorpusSheet s;
    s.truth = randomTruth(seed);
    s.print = print;
    s.scan = realisticScanOptions(seed);
    SeededRandom random(seed ^ 0x5bd1e995u);
    s.scan.dpi = dpis[(index / 8) % 6];
    s.scan.rotationDegrees = random.uniform(-3.0, 3.0);
    s.scan.quarterTurns = index % 4;
    s.fill.seed = seed;
    s.fill.instrument = (index / 4) % 2 ? Instrument::Pencil : Instrument::Pen;
    QString name = QStringLiteral("sheet-%1").arg(seed);
    // Careless students, as real ones are, at every resolution and in pen and pencil: a
    // quarter fill with edges that wander across the ring band, a quarter now and then
    // stop short of the ring, a quarter leave a bite out of a fill's edge.
    switch ((index / 2) % 4) {
    case 1:
        s.fill.wanderingFills = 0.5;
        name += QStringLiteral("-wandering");
        break;
    case 2:
        s.fill.shortFills = 0.3;
        name += QStringLiteral("-short");
        break;
    case 3:
        s.fill.notchedFills = 0.3;
        name += QStringLiteral("-notched");
        break;
    default:
        break;
    }
    // A third of the pencil sheets pressed lightly.
    if (s.fill.instrument == Instrument::Pencil && random.chance(1.0 / 3)) {
        s.fill.lightPencil = true;
        name += QStringLiteral("-light");
    }
    // Half the pages drawn at 600 dpi and resampled by the scan, whose edges fall between
    // the scan's pixels as paper's do.
    if (random.chance(0.5)) {
        s.pageDpi = 600;
        name += QStringLiteral("-page600");
    }
    // One sheet in five is a careful pen hand whose fills cover the whole ring, scanned
    // fairly sharp at 150 dpi or soft at 300: fill and ring binarise to one blob wider
    // than the ring. Drawn from a stream of their own, so the other sheets stay as they were.
    if (index % 5 == 2) {
        SeededRandom scanner(seed ^ 0x68e31da4u);
        s.fill = FillOptions();
        s.fill.seed = seed;
        s.fill.instrument = Instrument::Pen;
        s.fill.brimmingFills = 0.7;
        s.scan.dpi = (index / 5) % 2 ? 300 : 150;
        // Blur at the scan's own resolution, 0.7 to 1.0 px at 150 dpi and 1.5 px at 300.
        const double scanBlur = s.scan.dpi == 150 ? scanner.uniform(0.7, 1.0) : 1.5;
        s.scan.blur = scanBlur * SheetLayout::frameDpi / s.scan.dpi;
        s.scan.jpegQuality = scanner.uniformInt(85, 95);
        s.scan.paperTone = scanner.uniformInt(230, 245);
        name = QStringLiteral("sheet-%1-brimming-%2dpi").arg(seed).arg(s.scan.dpi);
        if (s.pageDpi > 0)
            name += QStringLiteral("-page600");
    }
    s.path = QDir(dir).filePath(name + printTag(print) + QStringLiteral(".jpg"));
    return s;
}

CorpusSheet freeHandSheet(const QString& dir, quint32 seed, int index, const SheetDrawing::BubblePrint& print)
{
    CorpusSheet s = accuracySheet(dir, seed, index, print);
    s.fill.codeWriting = CodeWriting::FreeForm;
    s.path.insert(s.path.size() - QStringLiteral(".jpg").size(), QStringLiteral("-freehand"));
    return s;
}

// Every third sheet is in light pencil, whose half fills are the faintest touches of all.
CorpusSheet hardSheet(const QString& dir, quint32 seed, int index, const SheetDrawing::BubblePrint& print)
{
    CorpusSheet s;
    QString name = QStringLiteral("hard-%1").arg(seed);
    s.truth = randomTruth(seed);
    s.print = print;
    s.scan = hardScanOptions(seed);
    s.scan.quarterTurns = index % 4;
    s.fill.seed = seed;
    s.fill.instrument = index % 3 == 0 ? Instrument::Pen : Instrument::Pencil;
    s.fill.lightPencil = index % 3 == 2;
    // Every other sheet's erasures are darker, up to 40 grey levels under the paper.
    if (index % 2 == 1) {
        s.fill.darkSmudges = true;
        name += QStringLiteral("-dark");
    }
    // Careless fills and 600-dpi pages here too: a hard scan of a careless hand is where
    // filled bubbles are lost.
    s.fill.wanderingFills = 0.2;
    s.fill.shortFills = 0.15;
    s.fill.notchedFills = 0.15;
    if (index % 4 >= 2) {
        s.pageDpi = 600;
        name += QStringLiteral("-page600");
    }
    s.path = QDir(dir).filePath(name + QStringLiteral("-careless") + printTag(print) + QStringLiteral(".jpg"));
    SeededRandom random(seed ^ 0x27d4eb2fu);
    QVector<int> chosen;
    while (chosen.size() < 6) {
        const int q = random.uniformInt(1, FrameGeometry::questionCount);
        if (!chosen.contains(q))
            chosen.append(q);
    }
    for (int i = 0; i < chosen.size(); ++i) {
        const int q = chosen[i];
        s.truth.answers[q - 1].clear();
        if (i < 3) {
            s.fill.halfFilled.append(q);
            s.faults.push_back({q, s.fill.lightPencil ? FaultKind::LightHalfFill : FaultKind::HalfFill});
        } else {
            s.fill.erased.append(q);
            s.faults.push_back({q, FaultKind::Smudge});
        }
    }
    return s;
}

CorpusSheet speedSheet(const QString& dir, quint32 seed)
{
    CorpusSheet s;
    s.path = QDir(dir).filePath(QStringLiteral("speed-%1.jpg").arg(seed));
    s.truth = randomTruth(seed);
    s.scan = realisticScanOptions(seed);
    s.scan.dpi = 300;
    s.fill.seed = seed;
    s.fill.instrument = seed % 2 ? Instrument::Pencil : Instrument::Pen;
    return s;
}

} // namespace markvell::bench
