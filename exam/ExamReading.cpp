/*
 * Drives a reading pass by pass: each pass's items are graded and its sheets handed to take, until
 * no pass is left or a sheet is not taken in. chainReadings wraps two readings as one, so the same
 * loop in readHere runs both. A stop leaves the grading as an exception and reaches the reading as
 * end(true).
 */
#include "exam/ExamReading.h"

#include "pipeline/BatchGrader.h"

#include <utility>

namespace markvell {

namespace {
// A type of its own, so that the catch in readHere takes only a stop and lets every other
// exception through.
struct Stopped
{};

class Chain : public ExamReading
{
public:
    Chain(std::unique_ptr<ExamReading> first, std::function<std::unique_ptr<ExamReading>()> then,
          std::function<void(bool)> finish)
        : current(std::move(first))
        , then(std::move(then))
        , finish(std::move(finish))
    {}

    bool nextPass(ExamPass* pass) override
    {
        while (current) {
            if (current->nextPass(pass))
                return true;
            // Ended before then is called, so the second reading is made only after the first has
            // finished its work.
            current->end(false);
            current = then ? then() : nullptr;
            then = nullptr; // one reading follows the first, at most
        }
        return false;
    }

    void end(bool stopped) override
    {
        // Null once nextPass has run out, since it ended each reading itself; only a reading cut
        // short is ended here, so none is ended twice.
        if (current)
            current->end(stopped);
        current.reset();
        if (finish)
            finish(stopped);
    }

private:
    std::unique_ptr<ExamReading> current;
    std::function<std::unique_ptr<ExamReading>()> then;
    std::function<void(bool)> finish;
};
} // namespace

std::unique_ptr<ExamReading> chainReadings(std::unique_ptr<ExamReading> first,
                                           std::function<std::unique_ptr<ExamReading>()> then,
                                           std::function<void(bool stopped)> finish)
{
    return std::make_unique<Chain>(std::move(first), std::move(then), std::move(finish));
}

bool readHere(ExamReading& reading, int jobs, const std::function<bool()>& stop, StageClock* clock)
{
    bool whole = true;
    ExamPass pass;
    while (whole && reading.nextPass(&pass)) {
        try {
            gradeInOrder(
                pass.items, pass.settings, jobs,
                [&](int index, GradedSheet& sheet) {
                    // stop is asked first, so once it says yes the sheet in hand is not given to
                    // take.
                    if ((stop && stop()) || !pass.take(index, sheet))
                        throw Stopped();
                },
                clock);
        } catch (const Stopped&) {
            // The sheets read ahead are let go, their prepared copies with them.
            whole = false;
        }
        // Lets go of the old items and take before the reading fills in the next pass.
        pass = ExamPass();
    }
    reading.end(!whole);
    return whole;
}

} // namespace markvell
