#include "bench/Corpus.h"

#include "bench/Output.h"
#include "printing/SheetRenderer.h"
#include "simulation/RandomTruth.h"
#include "simulation/SeededRandom.h"
#include "vocabulary/FrameGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

namespace markvell::bench {

QString describe(const CorpusSheet& s)
{
    return QStringLiteral("%1 dpi, %2 deg, turned %3, %4%5, JPEG %6")
        .arg(s.scan.dpi)
        .arg(s.scan.rotationDegrees, 0, 'f', 2)
        .arg(s.scan.quarterTurns * 90)
        .arg(s.fill.instrument == Instrument::Pen ? "pen" : "pencil")
        .arg(s.fill.lightPencil ? " (light)" : "")
        .arg(s.scan.jpegQuality);
}

bool ensureScan(const CorpusSheet& s)
{
    if (QFileInfo::exists(s.path))
        return true;
    cv::Mat page = renderBlankSheet(s.scan.dpi);
    fillSheet(page, s.scan.dpi, s.truth, s.fill);
    ScanOptions options = s.scan;
    options.jpegQuality = 0; // the file's own encoding is the only JPEG pass
    const cv::Mat scan = simulateScan(page, s.scan.dpi, options);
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

// Cycling the properties on different strides makes every combination of turn,
// instrument and resolution occur.
CorpusSheet accuracySheet(const QString& dir, quint32 seed, int index)
{
    static const double dpis[] = {150, 200, 240, 300, 400, 600};
    CorpusSheet s;
    s.path = QDir(dir).filePath(QStringLiteral("sheet-%1.jpg").arg(seed));
    s.truth = randomTruth(seed);
    s.scan = realisticScanOptions(seed);
    SeededRandom random(seed ^ 0x5bd1e995u);
    s.scan.dpi = dpis[(index / 8) % 6];
    s.scan.rotationDegrees = random.uniform(-3.0, 3.0);
    s.scan.quarterTurns = index % 4;
    s.fill.seed = seed;
    s.fill.instrument = (index / 4) % 2 ? Instrument::Pencil : Instrument::Pen;
    // Careless students, as real ones are, at every resolution and in pen and pencil: a
    // third fill with edges that wander across the ring band, a third now and then stop
    // short of the ring. Their files are named apart, so a kept corpus is never stale.
    switch ((index / 2) % 3) {
    case 1:
        s.fill.wanderingFills = 0.5;
        s.path = QDir(dir).filePath(QStringLiteral("sheet-%1-wandering.jpg").arg(seed));
        break;
    case 2:
        s.fill.shortFills = 0.3;
        s.path = QDir(dir).filePath(QStringLiteral("sheet-%1-short.jpg").arg(seed));
        break;
    default:
        break;
    }
    return s;
}

// Every third sheet is in light pencil, whose half fills are the faintest touches of all.
CorpusSheet hardSheet(const QString& dir, quint32 seed, int index)
{
    CorpusSheet s;
    s.path = QDir(dir).filePath(QStringLiteral("hard-%1.jpg").arg(seed));
    s.truth = randomTruth(seed);
    s.scan = hardScanOptions(seed);
    s.scan.quarterTurns = index % 4;
    s.fill.seed = seed;
    s.fill.instrument = index % 3 == 0 ? Instrument::Pen : Instrument::Pencil;
    s.fill.lightPencil = index % 3 == 2;
    // Every other sheet's erasures are darker, up to 40 grey levels under the paper.
    if (index % 2 == 1) {
        s.fill.darkSmudges = true;
        s.path = QDir(dir).filePath(QStringLiteral("hard-%1-dark.jpg").arg(seed));
    }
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
