/*
 * Turns a reading stage into the fixed English label that names its time in the benchmark.
 */
#include "recognition/ReadStages.h"

namespace markvell {

const char* readStageName(ReadStage stage)
{
    switch (stage) {
    case ReadStage::Decode:
        return "decode";
    case ReadStage::MarkerSearch:
        return "marker search";
    case ReadStage::OutlineSearch:
        return "outline search";
    case ReadStage::ResizeAndWarp:
        return "turn, resize and warp";
    case ReadStage::StraightenedCheck:
        return "straightened check";
    case ReadStage::PhotoLocation:
        return "photo location";
    case ReadStage::BubbleInk:
        return "bubble ink";
    case ReadStage::Version:
        return "version";
    case ReadStage::Code:
        return "student code";
    case ReadStage::Answers:
        return "answers";
    case ReadStage::AnnotatedWrite:
        return "annotated write";
    // Count only sizes StageClock's totals, so it gets no label; with no default here, a
    // compiler's switch warnings can point out a stage added without one.
    case ReadStage::Count:
        break;
    }
    // Count and values outside the enum end here, with an empty string, not null.
    return "";
}

} // namespace markvell
