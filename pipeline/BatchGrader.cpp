#include "pipeline/BatchGrader.h"

#include "pipeline/OrderedParallel.h"

#include <utility>

namespace markvell {

void gradeInOrder(const QStringList& paths, const GradingSettings& settings, int jobs,
                  const std::function<void(int index, GradedSheet& sheet)>& consume, StageClock* clock)
{
    QVector<ScanItem> items;
    items.reserve(paths.size());
    for (const QString& path : paths)
        items.append({path, 0});
    gradeInOrder(items, settings, jobs, consume, clock);
}

void gradeInOrder(const QVector<ScanItem>& items, const GradingSettings& settings, int jobs,
                  const std::function<void(int index, GradedSheet& sheet)>& consume, StageClock* clock)
{
    // Each sheet keeps its own stage times until it is consumed, so workers share no clock.
    // A photo of several sheets gives them all, in their order, under its one index.
    using Timed = std::pair<QVector<GradedSheet>, StageClock>;
    orderedParallel(
        items.size(), jobs,
        [&](int index) {
            Timed timed;
            timed.first = gradeScanItemSheets(items[index], settings, clock ? &timed.second : nullptr);
            return timed;
        },
        [&](int index, Timed& timed) {
            if (clock)
                clock->merge(timed.second);
            for (GradedSheet& sheet : timed.first)
                consume(index, sheet);
        });
}

} // namespace markvell
