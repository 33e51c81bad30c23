/*
 * Measures how well the review catches misread student codes when it has a class list.
 * classListReview builds a CSV from the tally's written codes and some invented absent students,
 * has it parsed, and compares the review's code items with what was written on each sheet.
 * reportClassListReview runs that and prints the counts, with verdicts if targets are asked for.
 */
#include "bench/ClassListReview.h"

#include "bench/Output.h"
#include "classlist/ClassList.h"
#include "pipeline/ReviewItems.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>

namespace markvell::bench {

// One index ties everything together: t.reviewed[i], t.writtenCodes[i] and an item's sheet number
// must mean the same sheet.
ClassListOutcome classListReview(const Tally& t)
{
    ClassListOutcome outcome;
    // The class: every code written, once, and a tenth more of absent students.
    QSet<QString> codes;
    QByteArray csv = "code,name\n";
    // A written code that is not 8 characters long stays off the list, yet its sheet is still
    // counted below if it was read.
    for (const QString& code : t.writtenCodes)
        if (code.size() == 8 && !codes.contains(code)) {
            codes.insert(code);
            csv += code.toLatin1() + ",student\n";
        }
    // The fixed seed gives the same absent students for the same written codes, so runs can be
    // compared.
    QRandomGenerator random(20270102);
    // A tenth, rounded up: 40 codes give 4 absent students, 41 give 5, none give 0.
    const int absent = (int(codes.size()) + 9) / 10;
    // k advances just when a new code is added, so a draw already in the class is repeated rather
    // than lost.
    for (int k = 0; k < absent;) {
        const QString code = QString::number(random.bounded(100000000)).rightJustified(8, QLatin1Char('0'));
        if (codes.contains(code))
            continue;
        codes.insert(code);
        csv += code.toLatin1() + ",absent\n";
        ++k;
    }
    ClassList list;
    QString problem;
    // On refusal the counts stay 0 and the parser's message goes to the caller.
    if (!parseClassList(csv, QString(), &list, &problem)) {
        outcome.listRefused = true;
        outcome.problem = problem;
        return outcome;
    }
    outcome.students = list.students.size();
    outcome.absent = absent;
    // Keyed by sheet index; a second code item for the same sheet would replace the first.
    QHash<int, ReviewItem> codeItems;
    for (const ReviewItem& item : reviewItems(t.reviewed, t.sensitivities, &list))
        if (item.kind == ReviewItem::Kind::Code)
            codeItems.insert(item.sheet, item);

    for (int index = 0; index < t.reviewed.size(); ++index) {
        const GradedSheet& sheet = t.reviewed[index];
        if (!sheet.read)
            continue;
        const bool named = codeItems.contains(index);
        if (sheet.code == t.writtenCodes[index]) {
            ++outcome.right;
            // A code read right but named all the same is a false alarm.
            outcome.rightNamed += named ? 1 : 0;
            continue;
        }
        ++outcome.wrong;
        outcome.wrongNamed += named ? 1 : 0;
        // Testing named first keeps operator[] from inserting an empty item for an absent index.
        // value(0) gives a default value when there are no offers.
        const bool offered = named && codeItems[index].offers.value(0) == t.writtenCodes[index];
        outcome.firstOfferRight += offered ? 1 : 0;
        if (!named) {
            ++outcome.wrongSilent;
            // Only the examples stop at 10; wrongSilent goes on counting.
            if (outcome.silent.size() < 10)
                outcome.silent.append(QStringLiteral("%1 read %2").arg(t.writtenCodes[index], sheet.code));
        }
    }
    return outcome;
}

void reportClassListReview(const Tally& t, bool targets)
{
    QTextStream& out = benchOut();
    const ClassListOutcome outcome = classListReview(t);
    if (outcome.listRefused) {
        out << "  class list review: the list was refused: " << outcome.problem << "\n";
        return;
    }
    const int right = outcome.right, rightNamed = outcome.rightNamed, wrong = outcome.wrong,
              wrongNamed = outcome.wrongNamed, firstOfferRight = outcome.firstOfferRight,
              wrongSilent = outcome.wrongSilent, absent = outcome.absent;
    const QStringList& silent = outcome.silent;
    const auto share = [](int part, int total) {
        // A total of 0 prints "n/a" instead of dividing by zero.
        return total ? QString::number(100.0 * part / total, 'f', 2) + QLatin1Char('%') : QStringLiteral("n/a");
    };
    // Two goals are judged: no misread code left unnamed, and at most 1% of right codes named. 3
    // of 400 is 0.75% and passes, 5 of 400 is 1.25% and does not. Without right codes the second
    // verdict is left out.
    out << "  with a class list (" << outcome.students << " students, " << absent << " absent): " << wrongNamed
        << " of " << wrong << " misread codes named, the right student offered first for " << firstOfferRight
        << "; misread and not named " << wrongSilent
        << (targets ? (wrongSilent == 0 ? " ok (none)" : " ABOVE none") : "") << "; codes read right named "
        << rightNamed << " of " << right << " (" << share(rightNamed, right) << ")"
        << (targets && right ? (100.0 * rightNamed / right <= 1.0 ? " ok (<= 1%)" : " ABOVE 1%") : "") << "\n";
    if (!silent.isEmpty())
        out << "    misread and not named: " << silent.join(QStringLiteral(", ")) << "\n";
}

} // namespace markvell::bench
