#include "exam/ExamRunner.h"

#include "pipeline/OrderedParallel.h"
#include "recognition/ImageMemory.h"

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" {
void AnnotateIgnoreReadsBegin(const char* file, int line);
void AnnotateIgnoreReadsEnd(const char* file, int line);
void AnnotateIgnoreWritesBegin(const char* file, int line);
void AnnotateIgnoreWritesEnd(const char* file, int line);
}
#endif

namespace markvell {

namespace {
// Asks the runner's thread to take the next sheet in, from a worker. Qt's queue of
// posted events is guarded by its futex-based QMutex, which ThreadSanitizer cannot see:
// it is told to look away while Qt files the call, inside Qt and with none of our data.
void postTakeNext(ExamRunner* runner, void (ExamRunner::*takeNext)())
{
#if defined(__SANITIZE_THREAD__)
    AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
    QMetaObject::invokeMethod(runner, takeNext, Qt::QueuedConnection);
#if defined(__SANITIZE_THREAD__)
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
    AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
}
} // namespace

// What the pass's thread and the owner's share: the pass, the sheets read and not taken
// in yet, and the stop.
struct ExamRunner::Shared
{
    ExamPass pass;
    int bound = 1;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<int, QVector<GradedSheet>>> ready; // items read, in order
    bool passEnded = false;
    QString failure;
    std::atomic<bool> stop{false};
    std::thread thread;
};

ExamRunner::ExamRunner(QObject* parent)
    : QObject(parent)
{}

ExamRunner::~ExamRunner()
{
    joinWorkers();
    if (reading)
        reading->end(true);
}

bool ExamRunner::start(std::unique_ptr<ExamReading> next, int jobCount)
{
    if (reading || !next)
        return false;
    reading = std::move(next);
    jobs = std::max(1, jobCount);
    stopping = false;
    failed.clear();
    startPass();
    return true;
}

void ExamRunner::startPass()
{
    // The workers of the last pass, or of a run stopped, end before others begin.
    if (shared && shared->thread.joinable())
        shared->thread.join();
    auto next = std::make_shared<Shared>();
    while (reading->nextPass(&next->pass)) {
        if (!next->pass.items.isEmpty())
            break;
        next->pass = ExamPass();
    }
    if (next->pass.items.isEmpty()) {
        shared = next;
        endRun(false);
        return;
    }
    shared = next;
    // A few sheets a job wait to be taken in, besides those orderedParallel reads ahead.
    shared->bound = jobs;
    Shared* state = shared.get();
    const auto post = [this] { postTakeNext(this, &ExamRunner::takeNext); };
    state->thread = orderedParallelThread(
        int(state->pass.items.size()), jobs,
        [state](int index) {
            // Checked before each sheet: a stopped run reads no further.
            if (state->stop.load())
                return QVector<GradedSheet>();
            // Only read here: at(), since operator[] would detach the shared vector.
            return gradeScanItemSheets(state->pass.items.at(index), state->pass.settings);
        },
        [state, post](int index, QVector<GradedSheet>& sheets) {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->changed.wait(lock,
                                [state] { return state->stop.load() || int(state->ready.size()) < state->bound; });
            // A sheet read after the stop goes with its prepared copy.
            if (state->stop.load())
                return;
            state->ready.emplace_back(index, std::move(sheets));
            lock.unlock();
            post();
        },
        [state, post](std::exception_ptr failure) {
            QString reason;
            try {
                if (failure)
                    std::rethrow_exception(failure);
            } catch (const std::exception& thrown) {
                reason = QString::fromLocal8Bit(thrown.what());
            } catch (...) {
                reason = QStringLiteral("unknown error");
            }
            {
                const std::lock_guard<std::mutex> lock(state->mutex);
                state->failure = reason;
                state->passEnded = true;
            }
            post();
        });
}

void ExamRunner::takeNext()
{
    if (!reading || stopping)
        return;
    std::pair<int, QVector<GradedSheet>> item;
    bool ended = false;
    QString failure;
    {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->ready.empty()) {
            ended = shared->passEnded;
            failure = shared->failure;
        } else {
            item = std::move(shared->ready.front());
            shared->ready.pop_front();
        }
    }
    if (ended) {
        if (!failure.isEmpty()) {
            failed = failure;
            joinWorkers();
            endRun(true);
        } else {
            startPass();
        }
        return;
    }
    shared->changed.notify_all();
    for (GradedSheet& sheet : item.second) {
        if (!shared->pass.take(item.first, sheet)) {
            stop();
            return;
        }
        // A take may have stopped the run (a window closing from its progress).
        if (stopping)
            return;
    }
}

void ExamRunner::stop()
{
    if (!reading || stopping)
        return;
    stopping = true;
    if (shared) {
        std::deque<std::pair<int, QVector<GradedSheet>>> dropped;
        {
            // Under the lock, so that a worker about to wait sees it.
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->stop = true;
            dropped.swap(shared->ready);
        }
        shared->changed.notify_all();
    }
    // Ended from the event loop, not from inside a take that may have asked for it.
    QMetaObject::invokeMethod(
        this, [this] { endRun(true); }, Qt::QueuedConnection);
}

void ExamRunner::joinWorkers()
{
    if (!shared)
        return;
    {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->stop = true;
        shared->ready.clear();
    }
    shared->changed.notify_all();
    if (shared->thread.joinable())
        shared->thread.join();
}

void ExamRunner::endRun(bool stopped)
{
    if (!reading)
        return;
    // The workers of a stopped run end their sheets on their own; the next start, or the
    // destructor, waits for them.
    std::unique_ptr<ExamReading> ended = std::move(reading);
    ended->end(stopped);
    // The window goes on without reading: what the workers' pictures held goes back.
    releaseImageMemory();
    emit finished(stopped);
}

} // namespace markvell
