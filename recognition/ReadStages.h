#pragma once

// Time spent in each stage of reading sheets, for the benchmark. Reading works the
// same whether or not a clock is attached.

#include <array>
#include <chrono>

namespace markvell {

enum class ReadStage {
    Decode,
    MarkerSearch,
    OutlineSearch,
    ResizeAndWarp,
    StraightenedCheck,
    PhotoLocation,
    BubbleInk,
    Version,
    Code,
    Answers,
    AnnotatedWrite,
    Count
};

const char* readStageName(ReadStage stage);

class StageClock
{
public:
    void add(ReadStage stage, std::chrono::steady_clock::duration spent) { totals[static_cast<int>(stage)] += spent; }
    double milliseconds(ReadStage stage) const
    {
        return std::chrono::duration<double, std::milli>(totals[static_cast<int>(stage)]).count();
    }
    void merge(const StageClock& other)
    {
        for (int i = 0; i < int(totals.size()); ++i)
            totals[i] += other.totals[i];
    }

private:
    std::array<std::chrono::steady_clock::duration, static_cast<int>(ReadStage::Count)> totals{};
};

// Charges the time from construction to destruction to one stage of a clock, if any.
class StageTimer
{
public:
    StageTimer(StageClock* clock, ReadStage stage)
        : clock(clock)
        , stage(stage)
        , start(clock ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point())
    {}
    ~StageTimer()
    {
        if (clock)
            clock->add(stage, std::chrono::steady_clock::now() - start);
    }
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    StageClock* clock;
    ReadStage stage;
    std::chrono::steady_clock::time_point start;
};

} // namespace markvell
