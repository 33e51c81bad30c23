#pragma once

// A run of the exam's in passes, whoever reads it: readHere on the exam's thread, for
// markvell-batch, or ExamRunner on worker threads, for the window. Either asks for a
// pass, reads its items, and hands each finished sheet to the pass in the items' order
// on the exam's thread, where the exam takes it in; the next pass is asked for only once
// one was taken in whole.

#include "pipeline/GradedSheet.h"

#include <QVector>

#include <functional>
#include <memory>

namespace markvell {

class StageClock;

struct ExamPass
{
    QVector<ScanItem> items;
    GradingSettings settings;
    // Each sheet of items[index] (a photo of several gives each), on the exam's thread;
    // false ends the run: the exam did not keep the sheet.
    std::function<bool(int index, GradedSheet& sheet)> take;
};

class ExamReading
{
public:
    virtual ~ExamReading() = default;
    // The next pass; false when there is none left.
    virtual bool nextPass(ExamPass* pass) = 0;
    // Called once, after the last pass, or when a stop or a sheet not kept ended the run.
    virtual void end(bool stopped) = 0;
};

// Two readings, the second asked of then once the first ended whole (null for none);
// finish is told how the two ended.
std::unique_ptr<ExamReading> chainReadings(std::unique_ptr<ExamReading> first,
                                           std::function<std::unique_ptr<ExamReading>()> then,
                                           std::function<void(bool stopped)> finish = {});

// Reads on jobs threads and takes each sheet in on this one; stop, asked before each sheet
// is taken in, ends the run. Whether it ran whole. What a worker or a pass throws
// reaches the caller once every thread has stopped, and the reading is not ended.
bool readHere(ExamReading& reading, int jobs, const std::function<bool()>& stop, StageClock* clock = nullptr);

} // namespace markvell
