// The code's handwriting classifier, trained from the handwritten digits of Debian's
// opencv-doc package and the simulator's students, each grown by distortions. Every
// sample is drawn from a generator seeded by its index and the training runs on one
// thread, so that the same data always gives the same model.

#include "digitmodel.h"

#include "printing/SheetRenderer.h"
#include "recognition/CodeDigitInk.h"
#include "recognition/DigitClassifier.h"
#include "recognition/DigitShape.h"
#include "recognition/SheetReader.h"
#include "simulation/ScanSimulator.h"
#include "simulation/SeededRandom.h"
#include "simulation/StudentFill.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QDir>
#include <QElapsedTimer>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace makeimages {

namespace {

using markvell::digitFeatureCount;

// Pixels along one side of a digit's cell, so the whole grid must measure 2000 x 1000.
constexpr int cellSide = 20;
constexpr int perDigit = 500;
constexpr int heldOutFrom = 400; // of each digit's 500: the last hundred are never trained on

// Copying a Sample copies only the cv::Mat header, and the copies share one pixel buffer. Treat
// ink as read-only: distorted() draws into matrices of its own for this reason.
struct Sample
{
    cv::Mat1b ink; // bright ink on black, any size
    int digit = 0;
};

// The grid of 100 x 50 digits, five rows of each digit 0..9.
bool loadDigitGrid(const QString& path, std::vector<Sample>& training, std::vector<Sample>& heldOut)
{
    // imread gives an empty matrix for a file it cannot read, so a missing file is caught by the
    // size check below as well.
    const cv::Mat1b grid = cv::imread(QDir::toNativeSeparators(path).toStdString(), cv::IMREAD_GRAYSCALE);
    if (grid.cols != 100 * cellSide || grid.rows != 50 * cellSide) {
        std::fprintf(stderr, "%s is not the grid of 5000 handwritten digits\n", qPrintable(path));
        return false;
    }
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 100; ++column) {
            // Row 7, column 30 is digit 7 / 5 = 1 with index 2 * 100 + 30 = 230, a training digit.
            // Index 400 starts a digit's fifth row, so that whole row is held out.
            const int digit = row / 5;
            const int index = (row % 5) * 100 + column;
            // The clone gives each sample its own pixels; a bare sub-rectangle would stay a view
            // that keeps the whole grid in memory.
            Sample sample{grid(cv::Rect(column * cellSide, row * cellSide, cellSide, cellSide)).clone(), digit};
            (index < heldOutFrom ? training : heldOut).push_back(sample);
        }
    return true;
}

// The code boxes of simulated students' sheets, scanned as an office scanner does
// (askew, fed turned, 150 to 300 dpi, JPEG), straightened by the reader itself and found
// as the reader finds them: one sample a box. Only the code is written.
std::vector<Sample> simulatedCodeDigits(int sheets, quint32 firstSeed, markvell::CodeWriting writing,
                                        const QString& applicationDir)
{
    // One slot a sheet: each worker writes only to the slots of its own range, so no lock is
    // needed, and the order of the samples does not depend on how the threads were scheduled.
    std::vector<std::vector<Sample>> perSheet(static_cast<size_t>(sheets));
    const cv::Mat blank = markvell::renderBlankSheet(markvell::SheetLayout::frameDpi);
    cv::parallel_for_(cv::Range(0, sheets), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            const quint32 seed = firstSeed + quint32(i);
            // The code, the instrument and the choice of scanner come from this one generator in a
            // fixed order. An extra draw anywhere in between changes everything drawn after it,
            // and so the model.
            markvell::SeededRandom random(seed * 7919u + 17u);
            markvell::SheetTruth truth;
            for (int c = 0; c < markvell::SheetLayout::codeDigits; ++c)
                truth.code.append(QChar('0' + random.uniformInt(0, 9)));
            for (int q = 0; q < markvell::SheetLayout::questionCount; ++q)
                truth.answers.append(QString());
            markvell::FillOptions fill;
            fill.seed = seed;
            fill.codeWriting = writing;
            fill.instrument = random.chance(0.5) ? markvell::Instrument::Pen : markvell::Instrument::Pencil;
            fill.lightPencil = fill.instrument == markvell::Instrument::Pencil && random.chance(0.3);
            // The blank sheet is shared by all workers, so each student writes on a copy.
            cv::Mat sheet = blank.clone();
            markvell::fillSheet(sheet, markvell::SheetLayout::frameDpi, truth, fill);
            const markvell::ScanOptions scan =
                random.chance(0.3) ? markvell::hardScanOptions(seed) : markvell::realisticScanOptions(seed);
            const cv::Mat scanned = markvell::simulateScan(sheet, markvell::SheetLayout::frameDpi, scan);
            cv::Mat straightened;
            markvell::SheetReadSettings settings;
            settings.applicationDir = applicationDir;
            settings.lastQuestion = 1;
            markvell::SheetReadHooks hooks;
            // Cloned because the frame is needed after the reader has returned.
            hooks.straightened = [&straightened](const cv::Mat& frame) { straightened = frame.clone(); };
            // Hands over the scan from memory whatever item is asked for, so the item's name below
            // is only a label and this loader opens no file.
            const auto load = [&scanned](const markvell::ScanItem&, bool) {
                markvell::SheetImageLoad loaded;
                loaded.image = scanned;
                return loaded;
            };
            // The reader's own result is dropped; what counts is the straightened frame the hook
            // has kept. If the hook never ran, the sheet adds no samples.
            markvell::readScanItem({QStringLiteral("simulated"), 0}, load, settings, hooks);
            if (straightened.empty())
                continue;
            for (int c = 0; c < markvell::SheetLayout::codeDigits; ++c) {
                const markvell::CodeDigitInk ink = markvell::findCodeDigit(straightened, c);
                // The label is the digit the student was told to write, not one that was read.
                // Boxes found empty or crowded are left out, so a sheet can give fewer samples
                // than it has boxes.
                if (!ink.empty && !ink.crowded)
                    perSheet[size_t(i)].push_back({ink.ink, truth.code.at(c).digitValue()});
            }
        }
    });
    std::vector<Sample> samples;
    // Joined in sheet order, which fixes each sample's row in featuresOf() and with it the seed of
    // its distortions.
    for (const std::vector<Sample>& sheet : perSheet)
        samples.insert(samples.end(), sheet.begin(), sheet.end());
    return samples;
}

// A distortion as another hand would write the digit: slant, turn, squeeze, a bend of
// the strokes and a change of their width.
cv::Mat1b distorted(const cv::Mat1b& ink, cv::RNG& random)
{
    // Working at four times the size lets bends and stroke widths change by fractions of an
    // original pixel. A 20 px digit becomes 80 px, and 128 px with the border, which leaves room
    // for strokes that slant or turn outwards.
    constexpr int scale = 4;
    cv::Mat1b large;
    cv::resize(ink, large, cv::Size(), scale, scale, cv::INTER_CUBIC);
    cv::copyMakeBorder(large, large, 24, 24, 24, 24, cv::BORDER_CONSTANT, 0);
    const cv::Point2f centre(large.cols / 2.0f, large.rows / 2.0f);
    const double turn = random.uniform(-0.2, 0.2);
    const double shear = random.uniform(-0.35, 0.35);
    const double squeeze = random.uniform(0.75, 1.25);
    // The right-hand matrix acts first: squeeze and slant, then the turn.
    const cv::Matx22d linear = cv::Matx22d(std::cos(turn), -std::sin(turn), std::sin(turn), std::cos(turn)) *
        cv::Matx22d(squeeze, shear, 0, 1);
    // The shift that keeps the centre in place: centre minus where the linear part alone would
    // send it.
    const cv::Point2d moved = linear * cv::Point2d(centre);
    const cv::Matx23d affine(linear(0, 0), linear(0, 1), centre.x - moved.x, linear(1, 0), linear(1, 1),
                             centre.y - moved.y);
    // A smooth random field bends the strokes.
    cv::Mat1f dx(large.size()), dy(large.size());
    random.fill(dx, cv::RNG::UNIFORM, -1, 1);
    random.fill(dy, cv::RNG::UNIFORM, -1, 1);
    // Blurred noise, brought back to unit size: displacements up to 2 px of the digit's 20.
    cv::GaussianBlur(dx, dx, cv::Size(0, 0), 20);
    cv::GaussianBlur(dy, dy, cv::Size(0, 0), 20);
    double reachX = 0, reachY = 0;
    cv::minMaxLoc(cv::abs(dx), nullptr, &reachX);
    cv::minMaxLoc(cv::abs(dy), nullptr, &reachY);
    // In enlarged pixels: at most 8, which is 2 of the original digit's.
    const double strength = random.uniform(0.0, 2.0 * scale);
    // Dividing by the largest displacement makes the peak exactly 1; a field that is zero
    // throughout stays zero instead of dividing by zero.
    dx *= reachX > 0 ? 1.0 / reachX : 0.0;
    dy *= reachY > 0 ? 1.0 / reachY : 0.0;
    cv::Mat1f mapX(large.size()), mapY(large.size());
    cv::Matx23d inverse;
    // remap asks of each target pixel where in the source it comes from, so the map needs the
    // inverse. The bend is added to the target position first and the inverse applied to the sum.
    cv::invertAffineTransform(affine, inverse);
    for (int y = 0; y < large.rows; ++y)
        for (int x = 0; x < large.cols; ++x) {
            const double bx = x + dx(y, x) * strength;
            const double by = y + dy(y, x) * strength;
            mapX(y, x) = float(inverse(0, 0) * bx + inverse(0, 1) * by + inverse(0, 2));
            mapY(y, x) = float(inverse(1, 0) * bx + inverse(1, 1) * by + inverse(1, 2));
        }
    cv::Mat1b bent;
    cv::remap(large, bent, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
    // The upper bound of an integer uniform() is exclusive, so this is -1, 0, 1 or 2. A width of 2
    // dilates with a 5 x 5 disc, adding 2 enlarged pixels, half an original one, to each side of a
    // stroke; -1 erodes with a 3 x 3 disc.
    const int width = random.uniform(-1, 3);
    if (width != 0) {
        const cv::Mat disc =
            cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * std::abs(width) + 1, 2 * std::abs(width) + 1));
        if (width > 0)
            cv::dilate(bent, bent, disc);
        else
            cv::erode(bent, bent, disc);
    }
    return bent;
}

// Row i of labels belongs to row i of features, so whoever appends to one must append to the
// other.
struct FeatureSet
{
    cv::Mat1f features;
    cv::Mat1i labels;
};

// Each sample takes 1 + copies consecutive rows, the first undistorted. With 10 copies, row 25 is
// sample 25 / 11 = 2, copy 3.
FeatureSet featuresOf(const std::vector<Sample>& samples, int copies, quint32 seed)
{
    const int rows = int(samples.size()) * (1 + copies);
    // Allocated in full beforehand, so that the workers can fill separate rows without growing the
    // matrices.
    FeatureSet set{cv::Mat1f::zeros(rows, digitFeatureCount), cv::Mat1i::zeros(rows, 1)};
    cv::parallel_for_(cv::Range(0, rows), [&](const cv::Range& range) {
        for (int row = range.start; row < range.end; ++row) {
            const Sample& sample = samples[size_t(row / (1 + copies))];
            const int copy = row % (1 + copies);
            // Seeded by the row and not by the thread, so a row's distortion is the same however
            // the range is split. Sets with different seeds draw from different states as long as
            // they stay below 1000003 rows.
            cv::RNG random(quint64(seed) * 1000003u + quint64(row));
            const cv::Mat1b ink = copy == 0 ? sample.ink : distorted(sample.ink, random);
            // Copies into the set's own memory through a row header, so digitFeatures() must yield
            // a single row of digitFeatureCount values.
            markvell::digitFeatures(markvell::normalisedDigit(ink)).copyTo(set.features.row(row));
            set.labels(row, 0) = sample.digit;
        }
    });
    return set;
}

// The share of rows whose largest likelihood stands in the column of the true digit; 0 for an
// empty set.
double accuracy(const cv::Mat1f& likelihood, const cv::Mat1i& labels)
{
    int right = 0;
    for (int i = 0; i < likelihood.rows; ++i) {
        cv::Point best;
        cv::minMaxLoc(likelihood.row(i), nullptr, nullptr, nullptr, &best);
        right += best.x == labels(i, 0);
    }
    return likelihood.rows ? double(right) / likelihood.rows : 0.0;
}

// Besides the share read right, counts the digits at or above the model's confident cut and how
// many of those are wrong. The cut must therefore be set before this is called.
void report(const char* name, const markvell::DigitClassifier& model, const FeatureSet& set)
{
    const cv::Mat1f likelihood = model.classifyFeatures(set.features);
    int confident = 0, confidentWrong = 0;
    for (int i = 0; i < likelihood.rows; ++i) {
        cv::Point best;
        double value = 0;
        cv::minMaxLoc(likelihood.row(i), nullptr, &value, nullptr, &best);
        if (value >= model.confidentFrom) {
            ++confident;
            confidentWrong += best.x != set.labels(i, 0);
        }
    }
    std::printf("%s: %d digits, %.2f %% right; %.1f %% confident, of which %d wrong\n", name, likelihood.rows,
                100 * accuracy(likelihood, set.labels), 100.0 * confident / std::max(1, likelihood.rows),
                confidentWrong);
}

} // namespace

// Returns false if the grid cannot be used or the model cannot be saved or read back. The
// read-back comes after saving, so a false result does not mean that no file was written.
bool writeDigitModel(const QString& dir, const DigitModelOptions& options)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<Sample> training, heldOut;
    if (!loadDigitGrid(options.digitGrid, training, heldOut))
        return false;
    using markvell::CodeWriting;
    // Students' seeds: the training's from 1, the held-out hands' from a million on.
    const std::vector<Sample> dotted =
        simulatedCodeDigits(options.simulatedSheets, 1, CodeWriting::AlongDots, options.applicationDir);
    // The same first seed as above: sheet for sheet the codes and instruments are the same, and
    // only the way of writing differs.
    const std::vector<Sample> free =
        simulatedCodeDigits(options.simulatedSheets, 1, CodeWriting::FreeForm, options.applicationDir);
    // With the default options, 4000 grid digits give 44000 rows. The seeds 1, 3 and 5 keep the
    // distortions of the three training sets apart.
    FeatureSet train = featuresOf(training, options.copies, 1);
    for (const FeatureSet& simulated :
         {featuresOf(dotted, options.simulatedCopies, 3), featuresOf(free, options.simulatedCopies, 5)}) {
        train.features.push_back(simulated.features);
        train.labels.push_back(simulated.labels);
    }
    // Without copies nothing is distorted, so the seeds 2, 4 and 6 of the held-out sets have no
    // effect on their features.
    const FeatureSet test = featuresOf(heldOut, 0, 2);
    const FeatureSet dottedTest = featuresOf(
        simulatedCodeDigits(options.simulatedSheets / 4, 1000001, CodeWriting::AlongDots, options.applicationDir), 0,
        4);
    const FeatureSet freeTest = featuresOf(
        simulatedCodeDigits(options.simulatedSheets / 4, 1000001, CodeWriting::FreeForm, options.applicationDir), 0, 6);
    std::printf("features: %d training, %d held out (%.1f s)\n", train.features.rows, test.features.rows,
                clock.elapsed() / 1000.0);
    // The held-out digits: one half sets the likelihoods' scale and the confident cut,
    // the other measures.
    FeatureSet calibration, measure;
    // Alternate rows, because the held-out digits lie in order of their value: each half gets 50
    // of every digit, where a cut in the middle would put 0 to 4 in one half and 5 to 9 in the
    // other.
    for (int i = 0; i < test.features.rows; ++i) {
        FeatureSet& half = i % 2 ? measure : calibration;
        half.features.push_back(test.features.row(i));
        half.labels.push_back(test.labels.row(i));
    }
    // Only training and calibration need the single thread; the features above may be built in
    // parallel because every row has its own generator.
    cv::setNumThreads(1);
    const auto model = markvell::DigitClassifier::train(train.features, train.labels, options.c, options.gamma);
    model->calibrate(calibration.features, calibration.labels, options.mostWrong);
    // A negative count gives OpenCV its default number of threads back.
    cv::setNumThreads(-1);
    std::printf("trained: %d support vectors, slope %.3f, confident from %.4f (%.1f s)\n", model->supportVectorCount(),
                model->slope, model->confidentFrom, clock.elapsed() / 1000.0);
    // Measured on the half that calibration has not seen, so the confident cut is not judged by
    // the digits that set it.
    report("held-out handwriting", *model, measure);
    report("held-out digits along the dots", *model, dottedTest);
    report("held-out free-form hands", *model, freeTest);
    const QString path = QDir(dir).filePath(QLatin1String(markvell::DigitClassifier::fileName));
    if (!model->save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // What is installed must read as what was trained.
    const auto written = markvell::DigitClassifier::load(path);
    if (!written) {
        std::fprintf(stderr, "%s does not read back\n", qPrintable(path));
        return false;
    }
    // The same digits as in the first report, so the two lines can be compared directly.
    report("held-out handwriting, as written", *written, measure);
    // This set includes the calibration half, so its confident figures are not an independent
    // measure.
    report("all held-out handwriting, as written", *written, test);
    return true;
}

} // namespace makeimages
