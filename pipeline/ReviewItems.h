#pragma once

// The doubtful items of a batch, one entry each, in sheet order: what a teacher goes
// through before the grades go out. Each names the scan, what was read and why it is
// doubtful; the decision becomes a correction of that scan.

#include "classlist/ClassList.h"
#include "pipeline/ClassMatch.h"
#include "pipeline/GradedSheet.h"
#include "recognition/ReaderParameters.h"
#include "vocabulary/SheetItem.h"

#include <QString>
#include <QVector>

#include <opencv2/core.hpp>

#include <optional>

namespace markvell {

struct ReviewItem
{
    enum class Kind { Unread, Version, Code, Answer };
    int sheet = 0; // index in the batch
    Kind kind = Kind::Answer;
    int question = 0; // for an answer
    QString read;     // what was read: "A".."E", "Z", "W"; a version; a code
    QString why;      // why it is doubtful, for a person
    // For a code a class list does not hold, or one another sheet carries too: the list's
    // nearest other codes, the likeliest first. Without a class list, for a code whose
    // boxes the handwriting classifier read and doubted: the code with its likeliest
    // digit in each doubted box, then with each box's second likeliest in turn.
    QStringList offers;
    // For each of offers: the reading makes it as likely as the one before it.
    QVector<bool> offersTied{};

    // The sheet item this entry is about; none for a sheet that was not read.
    std::optional<SheetItem> sheetItem() const;
};

// Every doubtful item of the sheets (read and graded at sensitivities): sheets that
// could not be read; a version that is missing or a close call; a code that is missing,
// a close call or the same as another sheet's; answers that are close calls. Items the
// teacher decided are not listed. With a class list, a code not on it is doubtful too and
// offers the list's nearest codes, while a code on it that no other sheet carries names
// a digit only when both opinions doubt it (CodeCheck::OnClassList). A doubted box the
// handwriting classifier read is named with its two likeliest digits ("box 3: 7 or 1?"),
// which, without a class list, are offered.
QVector<ReviewItem> reviewItems(const QVector<GradedSheet>& sheets, const Sensitivities& sensitivities,
                                const ClassList* classList = nullptr);

// For each sheet, the other sheets (by index) whose code it carries too: read sheets
// whose code was read whole. Empty for a sheet whose code the teacher decided, though it
// is still named for the others.
QVector<QVector<int>> sameCodeSheets(const QVector<GradedSheet>& sheets);

// The review notes of each sheet as the class list sees its code (matchClassList's match
// of the same sheets); the whole code (SheetItem::code()) is named on a sheet whose code
// another sheet carries too (sameCodeSheets).
QVector<SheetItems> sheetsReviewNotes(const QVector<GradedSheet>& sheets, const Sensitivities& sensitivities,
                                      const ClassMatch& match);

// Where on the straightened sheet an item is judged: the question's row of bubbles, the
// version box, the code boxes with the name line below them. Empty for an unread sheet.
cv::Rect reviewArea(const ReviewItem& item);

} // namespace markvell
