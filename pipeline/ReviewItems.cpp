/*
 * Turns a graded batch into the list of doubts a person has to settle. What makes a code doubtful
 * may lie on another sheet or in the class list, so shared codes, the class match and the notes
 * are worked out for the whole batch first, and only then is each sheet turned into entries: one
 * for an unread sheet, otherwise version, code and answers in that order. These results are held
 * in vectors indexed like the sheets, so they must all come from the same batch in the same order.
 */
#include "pipeline/ReviewItems.h"

#include "classlist/NearestCodes.h"
#include "pipeline/ClassMatch.h"
#include "pipeline/ReviewNotes.h"
#include "recognition/DigitClassifier.h"
#include "recognition/StudentCodeReader.h"
#include "recognition/VersionReader.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace markvell {

namespace {

QString score(float value)
{
    return QString::number(double(value), 'f', 2);
}

// The strongest peak of a search, or the best left below the sensitivity.
float strongest(const BubbleSearch& search)
{
    return search.scores.isEmpty() ? search.strongestRejected : search.scores.first();
}

// Reports the strongest peak even where a weaker second peak or the ink raised the doubt, so the
// two numbers can lie far apart.
QString closeness(const BubbleSearch& search, float sensitivity)
{
    return QStringLiteral("score %1 against %2").arg(score(strongest(search)), score(sensitivity));
}

const AnswerRow* rowOf(const GradedSheet& sheet, int question)
{
    for (const AnswerRow& row : sheet.details.rows)
        if (row.question == question)
            return &row;
    return nullptr;
}

QString answerOf(const GradedSheet& sheet, int question)
{
    for (const CorrectAnswer& answer : sheet.answers)
        if (answer.number == question)
            return answer.answer;
    return QString();
}

// As many codes as the review has keys for.
constexpr int mostOffers = 5;

// The codes the classifier's doubts make likely: its likeliest digit in each named box,
// then each box's second in turn.
QStringList classifierOffers(const QString& code, const QVector<QPair<int, LikeliestDigits>>& boxes)
{
    // With code 12345, box 1 read as 2 or 7 and box 3 as 4 or 9, counted from 0, the offers are
    // 12345, 17345 and 12395. Just one box differs from the likeliest code at a time, so 17395 is
    // not offered.
    QStringList offers;
    QString likeliest = code;
    for (const auto& [box, digits] : boxes)
        if (box < likeliest.size())
            likeliest[box] = QChar(QLatin1Char(char('0' + digits.first)));
    if (boxes.isEmpty())
        return offers;
    offers.append(likeliest);
    for (const auto& [box, digits] : boxes) {
        if (offers.size() >= mostOffers || box >= likeliest.size())
            break;
        QString second = likeliest;
        second[box] = QChar(QLatin1Char(char('0' + digits.second)));
        if (!offers.contains(second))
            offers.append(second);
    }
    return offers;
}

} // namespace

std::optional<SheetItem> ReviewItem::sheetItem() const
{
    switch (kind) {
    case Kind::Unread:
        break;
    case Kind::Version:
        return SheetItem::version();
    case Kind::Code:
        return SheetItem::code();
    case Kind::Answer:
        return SheetItem::answer(question);
    }
    return std::nullopt;
}

// The first pass gathers the sheets under each code, the second gives each sheet its group without
// itself. If sheets 0, 2 and 5 carry one code, sheet 2 gets 0 and 5; once the code of sheet 2 is
// decided it gets none, while sheet 0 still gets 2 and 5.
QVector<QVector<int>> sameCodeSheets(const QVector<GradedSheet>& sheets)
{
    QHash<QString, QVector<int>> holders;
    // The reason "code" marks a code with an unread box; two such codes could look equal without
    // being the same, so they are left out.
    for (int index = 0; index < sheets.size(); ++index)
        if (sheets[index].read && !sheets[index].ungradedReasons().contains(QStringLiteral("code")))
            holders[sheets[index].code].append(index);
    QVector<QVector<int>> others(sheets.size());
    for (int index = 0; index < sheets.size(); ++index) {
        const GradedSheet& sheet = sheets[index];
        if (!sheet.read || sheet.decided.contains(SheetItem::code()))
            continue;
        const auto found = holders.constFind(sheet.code);
        // A sheet left out of the first pass may still find its code text among the holders; it is
        // then no member of that group and gets no list.
        if (found == holders.cend() || !found->contains(index))
            continue;
        others[index] = *found;
        others[index].removeAll(index);
    }
    return others;
}

QVector<SheetItems> sheetsReviewNotes(const QVector<GradedSheet>& sheets, const Sensitivities& sensitivities,
                                      const ClassMatch& match)
{
    const QVector<QVector<int>> sharing = sameCodeSheets(sheets);
    QVector<SheetItems> notes;
    notes.reserve(sheets.size());
    for (int index = 0; index < sheets.size(); ++index) {
        // Both must hold: with a code on the list but shared, the list does not show whose sheet
        // it is, so its digits are checked as strictly as without a list.
        const bool confirmed = match.student[index] >= 0 && match.codeAlone[index];
        SheetItems sheetNotes =
            reviewNotes(sheets[index], sensitivities, confirmed ? CodeCheck::OnClassList : CodeCheck::Alone);
        if (!sharing[index].isEmpty()) {
            // In reading order: after the version, before the code's digits.
            const bool version = !sheetNotes.isEmpty() && sheetNotes.first() == SheetItem::version();
            sheetNotes.insert(version ? 1 : 0, SheetItem::code());
        }
        notes.append(sheetNotes);
    }
    return notes;
}

QVector<ReviewItem> reviewItems(const QVector<GradedSheet>& sheets, const Sensitivities& sensitivities,
                                const ClassList* classList)
{
    // Codes that more than one sheet carries: one of them is somebody else's.
    const QVector<QVector<int>> sharing = sameCodeSheets(sheets);
    // match is read below for each sheet even when classList is null, so it needs an entry for
    // each one either way.
    const ClassMatch match = matchClassList(sheets, classList);
    const QVector<SheetItems> notes = sheetsReviewNotes(sheets, sensitivities, match);

    QVector<ReviewItem> items;
    for (int index = 0; index < sheets.size(); ++index) {
        const GradedSheet& sheet = sheets[index];
        if (!sheet.read) {
            QStringList reasons;
            const QString label = scanItemLabel(sheet.item());
            for (const ReadWarning& warning : sheet.warnings)
                reasons.append(warning.text.endsWith(label) ? warning.text.chopped(label.size()).trimmed()
                                                            : warning.text);
            items.append({index, ReviewItem::Kind::Unread, 0, QString(), reasons.join(QLatin1Char('\n')), {}});
            continue;
        }
        const QStringList reasons = sheet.ungradedReasons();
        const SheetItems& closeCalls = notes[index];
        // A missing version goes before a close call, so a sheet gets at most one version entry.
        if (reasons.contains(QStringLiteral("no version")))
            items.append(
                {index, ReviewItem::Kind::Version, 0, sheet.version, QStringLiteral("no version bubble read"), {}});
        else if (closeCalls.contains(SheetItem::version()))
            items.append({index,
                          ReviewItem::Kind::Version,
                          0,
                          sheet.version,
                          closeness(sheet.details.versionSearch, float(sensitivities.version)),
                          {}});

        // For a decided code reviewNotes names no digits and sameCodeSheets gives no others; this
        // flag also holds back the offers and the remark about the class list.
        const bool codeDecided = sheet.decided.contains(SheetItem::code());
        QStringList codeDoubts;
        // A code is not taken as read for an empty box, or for one that holds more than
        // one digit: the crowded box is told below, by itself.
        const auto& boxes = sheet.details.codeScores;
        const bool emptyBox = std::any_of(boxes.begin(), boxes.end(), [](const CodeDigitScores& box) {
            return !codeDigitWasRead(box) && !box.crowded;
        });
        if (reasons.contains(QStringLiteral("code")) && emptyBox)
            codeDoubts.append(QStringLiteral("a box holds no digit"));
        // The named boxes the handwriting classifier read, with its two likeliest digits.
        QVector<QPair<int, LikeliestDigits>> classified;
        // The note for the whole code is skipped here, since the sheets that share it are named
        // further down.
        for (const SheetItem& item : closeCalls) {
            if (item.kind != SheetItem::Kind::Code || item == SheetItem::code())
                continue;
            // Notes count boxes from 1, the scores from 0: digit 3 is entry 2. The range is
            // checked before the pointer is taken, and null is handled like a box the classifier
            // did not read.
            const int box = item.index - 1;
            const CodeDigitScores* scores = box >= 0 && box < int(sheet.details.codeScores.size())
                ? &sheet.details.codeScores[size_t(box)]
                : nullptr;
            if (!scores || !scores->classified || scores->empty) {
                codeDoubts.append(QStringLiteral("digit %1 is a close call").arg(item.index));
                continue;
            }
            const LikeliestDigits two = likeliestDigits(scores->likelihood);
            classified.append({box, two});
            codeDoubts.append((scores->crowded ? QStringLiteral("box %1 holds more than one digit: %2 or %3?")
                                               : QStringLiteral("box %1: %2 or %3?"))
                                  .arg(item.index)
                                  .arg(two.first)
                                  .arg(two.second));
        }
        QStringList others;
        for (const int other : sharing[index])
            others.append(sheets[other].scanName());
        if (!others.isEmpty())
            codeDoubts.append(QStringLiteral("the same code as ") + others.join(QStringLiteral(", ")));
        // A code the list does not hold is no student's: the nearest ones are offered,
        // also for a code with an empty box.
        // One of two sheets with the same code may be another student's, misread: the
        // nearest codes are offered there too.
        const bool offered = classList && !codeDecided &&
            (match.notOnList[index] || reasons.contains(QStringLiteral("code")) || !others.isEmpty());
        if (classList && !codeDecided && match.notOnList[index])
            codeDoubts.append(QStringLiteral("code not on list"));
        // All doubts about the code share one entry; a code without doubts gets none.
        if (!codeDoubts.isEmpty()) {
            ReviewItem item{index, ReviewItem::Kind::Code, 0, sheet.code, codeDoubts.join(QStringLiteral("; ")), {}};
            if (offered)
                for (const CodeCandidate& candidate :
                     nearestCodes(sheet.code, sheet.details.codeScores, sheet.details.codeStrokes, *classList)) {
                    item.offers.append(candidate.code);
                    item.offersTied.append(candidate.tiedWithPrevious);
                }
            else if (!classList && !codeDecided)
                item.offers = classifierOffers(sheet.code, classified);
            // Only nearestCodes brings ties; after classifierOffers this fills offersTied with
            // false, so that both lists have the same length and one index serves both.
            item.offersTied.resize(item.offers.size());
            items.append(item);
        }

        for (const SheetItem& item : closeCalls) {
            if (item.kind != SheetItem::Kind::Answer)
                continue;
            const int question = item.index;
            const AnswerRow* row = rowOf(sheet, question);
            QString why = row ? closeness(row->search, float(sensitivities.answer)) : QString();
            items.append({index, ReviewItem::Kind::Answer, question, answerOf(sheet, question), why, {}});
        }
    }
    return items;
}

cv::Rect reviewArea(const ReviewItem& item)
{
    switch (item.kind) {
    case ReviewItem::Kind::Unread:
        return cv::Rect();
    case ReviewItem::Kind::Version: {
        const cv::Rect box = versionBox(FrameGeometry::versionBoxTopLeft, FrameGeometry::versionBoxBottomRight);
        // The left edge moves out by 60 and the width grows by the same 60, so the right edge
        // stays; the 10 is added below.
        return {box.x - 60, box.y, box.width + 60, box.height + 10};
    }
    case ReviewItem::Kind::Code: {
        // The boxes and the name written on the line below them, for a person to read both.
        const cv::Rect boxes = FrameGeometry::codeWindow(0) | FrameGeometry::codeWindow(FrameGeometry::codeDigits - 1);
        const cv::Rect& name = SheetLayout::nameField;
        // The | of two cv::Rect is the smallest rectangle around both, so anything between the
        // code boxes and the name field is shown too. The field is widened by 10 on each side and
        // by 4 below.
        return boxes | cv::Rect(name.x - 10, name.y, name.width + 20, name.height + 4);
    }
    case ReviewItem::Kind::Answer: {
        const cv::Rect row = FrameGeometry::questionRegion(item.question);
        // Cuts 80 from the left, 40 from the right and 10 each from top and bottom: a region 500
        // wide and 60 high gives 380 by 40.
        return {row.x + 80, row.y + 10, row.width - 120, row.height - 20};
    }
    }
    return cv::Rect();
}

} // namespace markvell
