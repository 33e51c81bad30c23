/*
 * Measures how long a large exam file takes to open and to take a decision, and how big it gets.
 * Four sheets are rendered, filled and really read; copies of those readings then bring the exam
 * up to the wanted size without reading more scans. The exam object is destroyed and the file
 * opened afresh five times, with ten decisions after each opening. A failing step prints its
 * reason and ends the run, and the temporary directory takes the pictures and the exam with it.
 */
#include "bench/ExamTiming.h"

#include "bench/Output.h"
#include "exam/Exam.h"
#include "printing/SheetRenderer.h"
#include "simulation/RandomTruth.h"
#include "simulation/StudentFill.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace markvell::bench {

namespace {
double millisecondsSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts its own copy and takes the element at half the size, so values must not be empty. With an
// even count this is the upper of the two middle ones: of 50 decisions, index 25, the 26th
// smallest.
QString median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return QString::number(values[values.size() / 2], 'f', 2);
}
} // namespace

void runExamTiming(int sheets, const QString& applicationDir, quint32 seed)
{
    QTextStream& out = benchOut();
    QTemporaryDir dir;
    // A few real readings, with their scores, ink and review pictures.
    constexpr int kinds = 4;
    // Drawn once and cloned for each kind, because fillSheet draws on the page it is given.
    const cv::Mat blank = renderBlankSheet(150);
    for (int k = 0; k < kinds; ++k) {
        cv::Mat page = blank.clone();
        FillOptions fill;
        fill.seed = seed + quint32(k);
        fill.halfFilled = {3, 9};
        fillSheet(page, 150, randomTruth(seed + quint32(k)), fill);
        cv::imwrite(dir.filePath(QStringLiteral("sheet-%1.png").arg(k)).toStdString(), page);
    }
    const QString path = dir.filePath("timing.exam");
    QString error;
    {
        // This exam lives only inside the block, so it is gone before the file's size is taken and
        // the file is opened again.
        std::unique_ptr<Exam> exam = Exam::open(path, ExamFile::Mode::Create, &error);
        if (!exam || !exam->startBatch(ExamSettings(), &error)) {
            out << "the exam could not be made: " << error << "\n";
            return;
        }
        QVector<ScanItem> items;
        for (int k = 0; k < kinds; ++k)
            items.append({dir.filePath(QStringLiteral("sheet-%1.png").arg(k)), 0});
        Exam::Run run;
        run.grading.reading.applicationDir = applicationDir;
        run.grading.writeCopy = false;
        run.jobs = kinds;
        exam->read(items, run, &error);
        // The number of sheets in the exam decides whether to go on; the loop below takes its
        // copies from indices 0 to 3.
        if (exam->sheets().size() != kinds) {
            out << "the sheets could not be read: " << error << "\n";
            return;
        }
        QElapsedTimer filling;
        filling.start();
        for (int i = kinds; i < sheets; ++i) {
            // Copies cycle through the four readings: sheet 10 repeats reading 2. Each gets a path
            // of its own, though no picture is written there.
            GradedSheet sheet = exam->sheets()[i % kinds];
            sheet.path = dir.filePath(QStringLiteral("copy-%1.png").arg(i));
            sheet.pictures = exam->pictures(i % kinds);
            if (!exam->addSheet(sheet, &error)) {
                out << "the exam did not take a sheet: " << error << "\n";
                return;
            }
        }
        out << "exam: " << sheets << " sheets put in one at a time, each its own commit, in "
            << QString::number(millisecondsSince(filling) / 1000, 'f', 2) << " s\n";
    }
    const qint64 bytes = QFileInfo(path).size();
    std::vector<double> opening, decisions;
    for (int pass = 0; pass < 5; ++pass) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<Exam> exam = Exam::open(path, ExamFile::Mode::Open, &error);
        if (!exam) {
            out << "the exam could not be opened: " << error << "\n";
            return;
        }
        const ClassStatistics statistics = exam->statistics();
        const QStringList report = exam->detailedReport();
        // The time covers opening, statistics and report together; the check on their results
        // comes after it.
        opening.push_back(millisecondsSince(timer));
        if (statistics.all.sheets == 0 || report.size() < 2)
            out << "  (no sheet graded)\n";
        // Decisions on sheets through the exam, each committed alone.
        for (int d = 0; d < 10; ++d) {
            // Moves on ten sheets with each pass, so pass 2 decides on sheets 20 to 29. An exam of
            // fewer than 50 sheets wraps round and meets some of them again.
            const int index = (pass * 10 + d) % int(exam->sheets().size());
            const GradedSheet& sheet = exam->sheets()[index];
            SheetCorrection correction;
            correction.file = sheet.scanName();
            correction.sha256 = sheet.sha256;
            correction.answers.insert(1 + d, QStringLiteral("C"));
            // Started once the correction is built, so that only decide is timed.
            QElapsedTimer decided;
            decided.start();
            if (!exam->decide(dir.path(), correction, index, &error)) {
                out << "a decision was not kept: " << error << "\n";
                return;
            }
            decisions.push_back(millisecondsSince(decided));
        }
    }
    out << "  open with class statistics and reports: median " << median(opening) << " ms of 5\n"
        << "  a decision committed: median " << median(decisions) << " ms of " << decisions.size() << ", slowest "
        << QString::number(*std::max_element(decisions.begin(), decisions.end()), 'f', 2) << " ms\n"
        << "  file " << QString::number(double(bytes) / 1e6, 'f', 1) << " MB, "
        << QString::number(double(bytes) / sheets / 1024, 'f', 1) << " KiB a sheet\n";
    out.flush();
}

} // namespace markvell::bench
