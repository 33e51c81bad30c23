/*
 * Describes the set of free-hand sheets and prints how a tally of their readings came out. The
 * corpus function makes descriptions through freeHandSheet and writes no scan. The report takes a
 * Tally that is already filled, turns its counts into rates, tabulates the digits from its paired
 * written and read codes, and hands it to classListReview for the matching figures.
 */
#include "bench/Handwriting.h"

#include "bench/ClassListReview.h"
#include "bench/Output.h"

#include <QTextStream>

#include <array>

namespace markvell::bench {

namespace {

// A total of zero gives "n/a" instead of a division by zero; 3 of 8 prints as "37.50% (3 of 8)".
QString rateOf(int part, int total)
{
    return total ? QStringLiteral("%1% (%2 of %3)").arg(100.0 * part / total, 0, 'f', 2).arg(part).arg(total)
                 : QStringLiteral("n/a");
}

// Every read digit by its truth: columns 0..9, then 10 for a box read as empty.
void printDigitTable(const Tally& t)
{
    QTextStream& out = benchOut();
    std::array<std::array<int, 11>, 10> table{};
    // The two lists run in parallel: writtenCodes must hold an entry for each reviewed sheet, in
    // the same order.
    for (int index = 0; index < t.reviewed.size(); ++index) {
        const QString& written = t.writtenCodes[index];
        const QString read = t.reviewed[index].code;
        for (int c = 0; c < written.size(); ++c) {
            const int truth = written.at(c).digitValue();
            if (truth < 0)
                continue;
            // Digits are paired by position. A code read too short, or a character that is no
            // digit, gives -1 and lands in column 10.
            const int digit = c < read.size() ? read.at(c).digitValue() : -1;
            ++table[size_t(truth)][size_t(digit < 0 ? 10 : digit)];
        }
    }
    out << "  digits, truth (rows) by read (columns), '_' read as empty:\n      ";
    for (int d = 0; d <= 10; ++d)
        out << QString(d < 10 ? QString::number(d) : QStringLiteral("_")).rightJustified(6);
    out << "\n";
    for (int truth = 0; truth < 10; ++truth) {
        out << "    " << truth << " ";
        for (int d = 0; d <= 10; ++d)
            out << QString::number(table[size_t(truth)][size_t(d)]).rightJustified(6);
        out << "\n";
    }
}

} // namespace

std::vector<CorpusSheet> handwritingCorpus(const QString& dir, int count, quint32 seed,
                                           const SheetDrawing::BubblePrint& print)
{
    std::vector<CorpusSheet> corpus;
    // With seed 1 and count 3 the sheets get seeds 400001 to 400003 and indices 0 to 2; the index
    // drives the cycling of properties.
    for (int i = 0; i < count; ++i)
        corpus.push_back(freeHandSheet(dir, seed + 400000 + quint32(i), i, print));
    return corpus;
}

void reportHandwriting(const char* title, const Tally& t)
{
    QTextStream& out = benchOut();
    const int read = t.rightCodes + t.wrongCodes;
    out << title << ": " << t.sheets << " sheets, " << t.unread << " not read\n";
    out << "  codes read fully right " << rateOf(t.codeRight, t.sheets) << "\n";
    out << "  digits right           " << rateOf(t.digitsRight, t.digits) << "\n";
    printDigitTable(t);
    out << "  codes named for review " << rateOf(t.rightCodesNamed + t.wrongCodesNamed, read) << "\n";
    out << "  correct codes named    " << rateOf(t.rightCodesNamed, t.rightCodes) << "\n";
    const int silent = t.wrongCodes - t.wrongCodesNamed;
    out << "  wrong codes not named  " << silent << " of " << t.wrongCodes << (silent == 0 ? " ok" : " ABOVE none")
        << "\n";
    for (const QString& line : t.unnamedErrors)
        if (line.contains(QLatin1String("code")))
            out << "    " << line << "\n";
    const ClassListOutcome list = classListReview(t);
    if (list.listRefused) {
        out << "  class list review: the list was refused: " << list.problem << "\n";
    } else {
        // Both kinds of match count: 90 read right and 6 of 10 misread offered first give 96 of
        // 100.
        out << "  with a class list (" << list.students << " students, " << list.absent
            << " absent): matched to the right student without typing "
            << rateOf(list.right + list.firstOfferRight, list.right + list.wrong) << " (read right " << list.right
            << ", misread with the right student offered first " << list.firstOfferRight << " of " << list.wrong
            << "; misread and not named " << list.wrongSilent << ")\n";
    }
    out << "  readings digest " << t.digest.hex() << " (readings alone " << t.digest.readingsHex() << ")\n";
    out.flush();
}

} // namespace markvell::bench
