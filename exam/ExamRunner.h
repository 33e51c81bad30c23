#pragma once

// A run of the exam's read on worker threads while the thread that owns the exam goes on
// with its events: the workers read the sheets and encode their copies, and post each
// finished sheet back, in the order of the items, where the reading's pass takes it in
// (the exam's file belongs to that thread). The window's scans go through here; a
// program without events reads through readHere instead, on the same readings.

#include "exam/ExamReading.h"

#include <QObject>
#include <QString>

#include <memory>

namespace markvell {

class ExamRunner : public QObject
{
    Q_OBJECT

public:
    explicit ExamRunner(QObject* parent = nullptr);
    // Stops a run still going and waits for its workers (at most the sheets they are
    // reading), so that nothing is posted to an exam or a window gone; the reading is
    // ended as stopped, without finished.
    ~ExamRunner() override;
    ExamRunner(const ExamRunner&) = delete;
    ExamRunner& operator=(const ExamRunner&) = delete;

    // Starts reading on jobs worker threads (one at least; never this thread) and
    // returns; the passes are asked for and their sheets taken in here, from the event
    // loop. The workers run at most a few sheets a job ahead of what is taken in. False,
    // with nothing started, while another run goes on.
    bool start(std::unique_ptr<ExamReading> reading, int jobs);
    // Ends the run: no sheet is taken in after this, those read ahead are let go with
    // their prepared copies, and finished follows from the event loop. The workers stop
    // before their next sheet.
    void stop();
    bool isRunning() const { return reading != nullptr; }
    // What made the last run end early besides a stop or a sheet not kept: an error a
    // worker threw; empty for none.
    QString failure() const { return failed; }

signals:
    // The run has ended, whole or not: the reading's end has run.
    void finished(bool stopped);

private:
    struct Shared;
    void startPass();
    void takeNext();
    void endRun(bool stopped);
    void joinWorkers();

    std::unique_ptr<ExamReading> reading;
    int jobs = 1;
    bool stopping = false;
    QString failed;
    std::shared_ptr<Shared> shared;
};

} // namespace markvell
