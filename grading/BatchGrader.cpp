/*
 * Grades a list of sheet files on several threads while the caller's consume gets the results in
 * the order of the paths. Workers draw indexes from a shared counter, grade without holding the
 * lock and put each result in a map, from which the calling thread takes them by index. One mutex
 * guards both counters and the map. One condition variable carries two kinds of news: a result has
 * arrived, or the window has moved on.
 */
#include "grading/BatchGrader.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

void gradeInOrder(const QStringList& paths, const GradingSettings& settings, int jobs,
                  const std::function<void(int index, GradedSheet& sheet)>& consume, StageClock* clock)
{
    const int count = paths.size();
    jobs = std::max(1, std::min(jobs, count));
    if (jobs == 1) {
        for (int index = 0; index < count; ++index) {
            GradedSheet sheet = gradeSheetFile(paths[index], settings, clock);
            consume(index, sheet);
        }
        return;
    }

    // Workers take the next index, but never run further ahead of the consumer than the
    // window, so finished results cannot pile up behind one slow sheet.
    const int window = 2 * jobs;
    std::mutex mutex;
    std::condition_variable changed;
    int nextToTake = 0;
    int nextToConsume = 0;
    std::map<int, GradedSheet> finished;
    std::vector<StageClock> clocks(jobs);

    auto work = [&](int worker) {
        for (;;) {
            int index;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // With 4 jobs the window is 8: while sheet 0 is still being graded, indexes 0 to 7
                // can be taken and index 8 waits until nextToConsume reaches 1.
                changed.wait(lock, [&] { return nextToTake >= count || nextToTake < nextToConsume + window; });
                if (nextToTake >= count)
                    return;
                index = nextToTake++;
            }
            // Each worker times into a clock of its own, so the clocks need no lock; they are
            // merged only after the threads have been joined.
            GradedSheet sheet = gradeSheetFile(paths[index], settings, clock ? &clocks[worker] : nullptr);
            {
                std::lock_guard<std::mutex> lock(mutex);
                finished.emplace(index, std::move(sheet));
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (int worker = 0; worker < jobs; ++worker)
        workers.emplace_back(work, worker);

    while (nextToConsume < count) {
        GradedSheet sheet;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return finished.count(nextToConsume) > 0; });
            auto found = finished.find(nextToConsume);
            sheet = std::move(found->second);
            finished.erase(found);
        }
        // Runs on the calling thread with the mutex free, so workers can go on storing results
        // during a slow consume.
        consume(nextToConsume, sheet);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++nextToConsume;
        }
        changed.notify_all();
    }
    for (std::thread& worker : workers)
        worker.join();
    if (clock)
        for (const StageClock& workerClock : clocks)
            clock->merge(workerClock);
}
