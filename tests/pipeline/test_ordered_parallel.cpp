/*
 * Exercises an ordered parallel map, which computes items on several threads yet hands the results
 * on one at a time by index. Most tests pass a work callback and a consumer callback, let both
 * write into locals captured by reference, and check those locals once the map has returned or
 * thrown. Uneven sleeps and deliberate exceptions provoke the hard cases: late first items, a
 * failure on either side, and a map running on its own thread. The last test drives the same
 * behaviour through the batch grader.
 */
#include "pipeline/BatchGrader.h"
#include "pipeline/OrderedParallel.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace markvell;

namespace {
void pause(int microseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}
} // namespace

// Locals written by the work callbacks are atomic because several items may run at once. Those
// written only by the consumer, such as the vector of indices, can be plain, since results arrive
// one after another.
class OrderedParallelTest : public QObject
{
    Q_OBJECT

private slots:
    void resultsComeInIndexOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("jobs");
        QTest::newRow("nothing") << 0 << 2;
        QTest::newRow("one item, one job") << 1 << 1;
        QTest::newRow("one job") << 9 << 1;
        QTest::newRow("two jobs") << 9 << 2;
        QTest::newRow("many items, four jobs") << 60 << 4;
        QTest::newRow("more jobs than items") << 3 << 8;
        // Zero jobs must still process all five items instead of waiting for a worker that does
        // not exist.
        QTest::newRow("no jobs means one") << 5 << 0;
    }
    void resultsComeInIndexOrder()
    {
        QFETCH(int, count);
        QFETCH(int, jobs);
        std::vector<int> consumed;
        orderedParallel(
            count, jobs,
            [count](int index) {
                // With nine items, index 0 sleeps 1800 microseconds and index 8 only 200, so
                // handing results on in order of completion would fail the comparison below.
                pause((count - index) * 200); // later items finish first
                return index * index;
            },
            [&](int index, int& square) {
                // A failed QCOMPARE returns from this lambda only, so the index is not recorded
                // and the final comparison fails too.
                QCOMPARE(square, index * index);
                consumed.push_back(index);
            });
        std::vector<int> expected(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            expected[size_t(i)] = i;
        QCOMPARE(consumed, expected);
    }

    // A slow first item holds the consumer; the others may run ahead of it by the window
    // of twice the jobs, and no further.
    void itemsInFlightAreBounded_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::newRow("two jobs") << 2;
        QTest::newRow("three jobs") << 3;
    }
    void itemsInFlightAreBounded()
    {
        QFETCH(int, jobs);
        std::atomic<int> started{0};
        std::atomic<int> consumed{0};
        std::atomic<int> mostInFlight{0};
        orderedParallel(
            40, jobs,
            [&](int index) {
                // The count includes this item itself, and an item stays in flight until the
                // consumer callback has counted it, not merely until its work is done.
                const int inFlight = ++started - consumed;
                int seen = mostInFlight;
                // Raises the shared maximum without a lock: a failed exchange reloads seen, and
                // the loop ends once this value is stored or another thread has recorded one at
                // least as large.
                while (inFlight > seen && !mostInFlight.compare_exchange_weak(seen, inFlight)) {}
                if (index == 0) {
                    // Hold the consumer until the others have filled the window, then a
                    // little longer, so that running past it would show.
                    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    // With two jobs this waits for four started items, item 0 included. The
                    // deadline turns a window that is too narrow into a failed comparison below
                    // instead of a hang.
                    while (started < 2 * jobs && std::chrono::steady_clock::now() < giveUp)
                        pause(1000);
                    pause(20000);
                } else {
                    pause(500);
                }
                return index;
            },
            [&](int, int&) { ++consumed; });
        QCOMPARE(consumed.load(), 40);
        // Equality checks both sides: a larger peak means the window was overrun, a smaller one
        // that it was never filled. Three jobs must give exactly 6.
        QCOMPARE(mostInFlight.load(), 2 * jobs);
    }

    void workerExceptionReachesTheCaller_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::newRow("one job") << 1;
        QTest::newRow("two jobs") << 2;
        QTest::newRow("four jobs") << 4;
    }
    void workerExceptionReachesTheCaller()
    {
        QFETCH(int, jobs);
        std::vector<int> consumed;
        QString caught;
        try {
            orderedParallel(
                50, jobs,
                [](int index) {
                    if (index == 6)
                        throw std::runtime_error("sheet 6 failed");
                    return index;
                },
                [&](int index, int&) { consumed.push_back(index); });
        } catch (const std::runtime_error& failure) {
            caught = QString::fromUtf8(failure.what());
        }
        // Without an exception the string stays empty, so this also catches a failure that was
        // swallowed.
        QCOMPARE(caught, QStringLiteral("sheet 6 failed"));
        // Only results before the failed item were handed on, in order.
        QVERIFY(consumed.size() <= 6);
        // At most indices 0 to 5 can be here. Fewer are accepted, but they must start at 0 and
        // leave no gap.
        for (size_t i = 0; i < consumed.size(); ++i)
            QCOMPARE(consumed[i], int(i));
    }

    void consumerExceptionStopsTheWork()
    {
        std::atomic<int> started{0};
        bool thrown = false;
        try {
            orderedParallel(
                1000, 2,
                [&](int index) {
                    ++started;
                    return index;
                },
                [](int index, int&) {
                    if (index == 3)
                        throw std::logic_error("report full");
                });
        } catch (const std::logic_error&) {
            thrown = true;
        }
        // Checked first, because a low start count means little unless the consumer's exception
        // came through.
        QVERIFY(thrown);
        // No item was started beyond the window of the item that failed: 3 + 2 * jobs.
        QVERIFY2(started <= 3 + 4, qPrintable(QString::number(started.load())));
    }

    // On a thread of its own the caller's thread stays out of it: the work and the
    // results are that thread's, in order, and the end, with any failure, comes last there.
    void ownThreadLeavesTheCallerFree_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("failing");
        QTest::newRow("one job") << 1 << -1;
        QTest::newRow("three jobs") << 3 << -1;
        QTest::newRow("a failure") << 3 << 7;
    }
    void ownThreadLeavesTheCallerFree()
    {
        QFETCH(int, jobs);
        QFETCH(int, failing);
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> onCaller{false};
        std::vector<int> consumed;
        std::thread::id consumer;
        bool endedLast = false;
        QString failure;
        std::thread thread = orderedParallelThread(
            40, jobs,
            [&](int index) {
                onCaller = onCaller || std::this_thread::get_id() == caller;
                // Rows with -1 never match an index, so they run to the end without a failure.
                if (index == failing)
                    throw std::runtime_error("sheet failed");
                return index;
            },
            [&](int index, int&) {
                consumer = std::this_thread::get_id();
                consumed.push_back(index);
            },
            [&](std::exception_ptr thrown) {
                // The end callback must run on the thread that consumed. If the failure came
                // before any result was handed on, consumer still holds its default id, hence the
                // second condition.
                endedLast = consumer == std::this_thread::get_id() || consumed.empty();
                try {
                    // A null pointer means success, and rethrowing one is undefined behaviour.
                    if (thrown)
                        std::rethrow_exception(thrown);
                } catch (const std::runtime_error& error) {
                    failure = QString::fromUtf8(error.what());
                }
            });
        // The callbacks write to this function's locals, so they may be read, or go out of scope,
        // only after the join.
        thread.join();
        QVERIFY(!onCaller);
        QVERIFY(consumer != caller);
        QVERIFY(endedLast);
        QCOMPARE(failure, failing < 0 ? QString() : QStringLiteral("sheet failed"));
        QCOMPARE(int(consumed.size()), failing < 0 ? 40 : int(consumed.size()));
        // With item 7 failing, at most the seven results 0 to 6 can have been consumed.
        QVERIFY(failing < 0 || int(consumed.size()) <= failing);
        for (size_t i = 0; i < consumed.size(); ++i)
            QCOMPARE(consumed[i], int(i));
    }

    void openCvRunsSingleThreadedInside()
    {
        const int before = cv::getNumThreads();
        cv::setNumThreads(2); // a count the map must change and then put back
        std::atomic<int> largest{0};
        // Assigning to the atomic yields the stored int, which also serves as the item's result.
        orderedParallel(
            4, 2, [&](int) { return largest = std::max(largest.load(), cv::getNumThreads()); }, [](int, int&) {});
        QCOMPARE(largest.load(), 1);
        QCOMPARE(cv::getNumThreads(), 2);
        cv::setNumThreads(before);
    }

    // The batch: a failing report step ends the run with its exception, not the process.
    void batchPassesConsumerFailureOn()
    {
        GradingSettings settings;
        settings.writeCopy = false;
        const QStringList paths = {QStringLiteral("/nonexistent/a.png"), QStringLiteral("/nonexistent/b.png"),
                                   QStringLiteral("/nonexistent/c.png")};
        QStringList seen;
        bool thrown = false;
        try {
            // None of the paths can be read, yet each sheet still reaches the consumer, marked as
            // not read.
            gradeInOrder(paths, settings, 2, [&](int index, GradedSheet& sheet) {
                QVERIFY(!sheet.read);
                seen.append(sheet.path);
                if (index == 1)
                    throw std::bad_alloc();
            });
        } catch (const std::bad_alloc&) {
            thrown = true;
        }
        QVERIFY(thrown);
        // The second path is recorded before the throw, so exactly a.png and b.png are seen and
        // c.png is never handed on.
        QCOMPARE(seen, paths.mid(0, 2));
    }
};

QTEST_APPLESS_MAIN(OrderedParallelTest)
#include "test_ordered_parallel.moc"
