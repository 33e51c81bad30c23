#include "bench/ClassListReview.h"

#include "bench/Output.h"
#include "classlist/ClassList.h"
#include "pipeline/ReviewItems.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>

namespace markvell::bench {

void reportClassListReview(const Tally& t, bool targets)
{
    QTextStream& out = benchOut();
    // The class: every code written, once, and a tenth more of absent students.
    QSet<QString> codes;
    QByteArray csv = "code,name\n";
    for (const QString& code : t.writtenCodes)
        if (code.size() == 8 && !codes.contains(code)) {
            codes.insert(code);
            csv += code.toLatin1() + ",student\n";
        }
    QRandomGenerator random(20270102);
    const int absent = (int(codes.size()) + 9) / 10;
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
    if (!parseClassList(csv, QString(), &list, &problem)) {
        out << "  class list review: the list was refused: " << problem << "\n";
        return;
    }
    QHash<int, ReviewItem> codeItems;
    for (const ReviewItem& item : reviewItems(t.reviewed, t.sensitivities, &list))
        if (item.kind == ReviewItem::Kind::Code)
            codeItems.insert(item.sheet, item);

    int right = 0, rightNamed = 0, wrong = 0, wrongNamed = 0, firstOfferRight = 0, wrongSilent = 0;
    QStringList silent;
    for (int index = 0; index < t.reviewed.size(); ++index) {
        const GradedSheet& sheet = t.reviewed[index];
        if (!sheet.read)
            continue;
        const bool named = codeItems.contains(index);
        if (sheet.code == t.writtenCodes[index]) {
            ++right;
            rightNamed += named ? 1 : 0;
            continue;
        }
        ++wrong;
        wrongNamed += named ? 1 : 0;
        const bool offered = named && codeItems[index].offers.value(0) == t.writtenCodes[index];
        firstOfferRight += offered ? 1 : 0;
        if (!named) {
            ++wrongSilent;
            if (silent.size() < 10)
                silent.append(QStringLiteral("%1 read %2").arg(t.writtenCodes[index], sheet.code));
        }
    }
    const auto share = [](int part, int total) {
        return total ? QString::number(100.0 * part / total, 'f', 2) + QLatin1Char('%') : QStringLiteral("n/a");
    };
    out << "  with a class list (" << list.students.size() << " students, " << absent << " absent): " << wrongNamed
        << " of " << wrong << " misread codes named, the right student offered first for " << firstOfferRight
        << "; misread and not named " << wrongSilent
        << (targets ? (wrongSilent == 0 ? " ok (none)" : " ABOVE none") : "") << "; codes read right named "
        << rightNamed << " of " << right << " (" << share(rightNamed, right) << ")"
        << (targets && right ? (100.0 * rightNamed / right <= 1.0 ? " ok (<= 1%)" : " ABOVE 1%") : "") << "\n";
    if (!silent.isEmpty())
        out << "    misread and not named: " << silent.join(QStringLiteral(", ")) << "\n";
}

} // namespace markvell::bench
