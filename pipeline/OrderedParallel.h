#pragma once

// An ordered parallel map: work runs on several threads, its results are handed to the
// caller's thread in index order, as one thread would hand them, so that everything
// written from them comes out the same whatever the number of threads.

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace markvell {

namespace detail {
// Sets OpenCV's own thread count for a scope and puts the earlier one back.
class OpenCvThreads
{
public:
    explicit OpenCvThreads(int threads)
        : earlier(cv::getNumThreads())
    {
        cv::setNumThreads(threads);
    }
    ~OpenCvThreads() { cv::setNumThreads(earlier); }
    OpenCvThreads(const OpenCvThreads&) = delete;
    OpenCvThreads& operator=(const OpenCvThreads&) = delete;

private:
    int earlier;
};
} // namespace detail

// Calls work(index) for every index 0..count-1 on up to jobs threads (jobs < 1 means
// one) and consume(index, result) on the calling thread, index 0 first. Workers never
// run more than 2 * jobs indices ahead of the consumer, so results cannot pile up
// behind one slow item and memory stays flat however large count is. OpenCV runs
// single-threaded meanwhile: the items are the parallelism.
//
// work returns a default-constructible, movable result.
//
// The first exception thrown by work or by consume stops the run: no further index is
// started, every thread is joined, and the exception is rethrown here.
template <typename Work, typename Consume>
void orderedParallel(int count, int jobs, Work work, Consume consume)
{
    using Result = std::invoke_result_t<Work&, int>;
    const detail::OpenCvThreads openCvThreads(1);
    jobs = std::max(1, std::min(jobs, count));
    if (jobs == 1) {
        for (int index = 0; index < count; ++index) {
            Result result = work(index);
            consume(index, result);
        }
        return;
    }

    const int window = 2 * jobs;
    std::mutex mutex;
    std::condition_variable changed;
    int nextToTake = 0;
    int nextToConsume = 0;
    bool stopping = false;
    std::exception_ptr failure;
    std::map<int, Result> finished;

    const auto fail = [&](std::exception_ptr exception) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!failure)
                failure = exception;
            stopping = true;
        }
        changed.notify_all();
    };
    const auto worker = [&] {
        for (;;) {
            int index;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock,
                             [&] { return stopping || nextToTake >= count || nextToTake < nextToConsume + window; });
                if (stopping || nextToTake >= count)
                    return;
                index = nextToTake++;
            }
            try {
                Result result = work(index);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    finished.emplace(index, std::move(result));
                }
                changed.notify_all();
            } catch (...) {
                fail(std::current_exception()); // carried to the caller below
                return;
            }
        }
    };

    // Everything that can throw on this thread is caught, so the threads are always
    // joined below before the first failure is passed on.
    std::vector<std::thread> threads;
    try {
        for (int i = 0; i < jobs; ++i)
            threads.emplace_back(worker);
        while (nextToConsume < count) {
            Result result;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return failure || finished.count(nextToConsume) > 0; });
                if (failure)
                    break;
                auto found = finished.find(nextToConsume);
                result = std::move(found->second);
                finished.erase(found);
            }
            consume(nextToConsume, result);
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++nextToConsume;
            }
            changed.notify_all();
        }
    } catch (...) {
        fail(std::current_exception());
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

// orderedParallel on a thread of its own, for a caller whose thread must stay free (a
// window's): work runs on jobs threads as above (on that thread itself for one job),
// consume on that thread, and then ended(failure), there too, with the exception that
// stopped the run or null. The caller joins the thread it gets.
template <typename Work, typename Consume, typename Ended>
std::thread orderedParallelThread(int count, int jobs, Work work, Consume consume, Ended ended)
{
    return std::thread(
        [count, jobs, work = std::move(work), consume = std::move(consume), ended = std::move(ended)]() mutable {
            std::exception_ptr failure;
            try {
                orderedParallel(count, jobs, std::move(work), std::move(consume));
            } catch (...) {
                failure = std::current_exception();
            }
            ended(failure);
        });
}

} // namespace markvell
