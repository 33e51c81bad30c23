/*
 * Takes a scanned answer sheet through reading, correction, grading and drawing, and gathers the
 * outcome in one GradedSheet. gradeScanItem carries the whole path: the teacher's corrections are
 * applied as part of the reading, so the grade, the report lines and the copy rest on the
 * corrected values. The order matters because all drawing goes onto the one image the reader
 * returned: review pictures are cut first, marks and grade follow, and the copy is encoded last. A
 * picture holding several sheets sends gradeScanItem back into itself for page 1, and
 * gradeScanItemSheets adds the further pages.
 */
#include "pipeline/GradedSheet.h"

#include <QCoreApplication>

#include "pipeline/AnnotatedCopy.h"

#include "vocabulary/AnswerCodes.h"

#include <exception>
#include <utility>

#include "pipeline/ScanDirectory.h"
#include "recognition/ReaderMarks.h"
#include "recognition/SheetImageFile.h"
#include "reports/ReportLines.h"

namespace markvell {

GradedLines gradeLines(const QVector<CorrectAnswer>& answers, const QString& version, const QString& code,
                       const VersionKeys& keys, int testStart, int testEnd)
{
    GradedLines lines;
    lines.grade = gradeSheet(answers, version, keys, testStart, testEnd);
    QVector<float> points;
    points.reserve(lines.grade.questions.size());
    // One entry per graded question, in the grade's order: the detailed line lists these points,
    // while the short line carries only the total.
    for (const QuestionGrade& question : lines.grade.questions)
        points.append(question.points);
    lines.detailedLine = detailedLine(code, version, points);
    lines.shortLine = shortLine(code, version, lines.grade.total);
    return lines;
}

GradedLines gradeAndAnnotate(cv::Mat& sheet, const QVector<CorrectAnswer>& answers, const QString& version,
                             const QString& code, const VersionKeys& keys, int testStart, int testEnd,
                             const FrameGeometry::Corners& referenceCorners, const AnnotationOptions& options,
                             const SheetItems& corrected)
{
    // Graded before anything is drawn, from the answers alone, so the lines match what gradeLines
    // gives a caller that draws nothing.
    const GradedLines lines = gradeLines(answers, version, code, keys, testStart, testEnd);
    drawQuestionGrades(sheet, lines.grade, options.markCorrect);
    drawSheetTexts(sheet, referenceCorners, options, lines.grade.total, lines.grade.possible, code, version);
    drawCorrections(sheet, corrected, referenceCorners, options.legend);
    return lines;
}

// Both reasons can apply at once: version "Z" with an unread code gives "no version" and "code";
// once the teacher has decided the code, only "no version" is left.
QStringList ungradedReasons(const QString& version, const CodeScores& codeScores, const SheetItems& decided)
{
    QStringList reasons;
    if (version == noVersionCode)
        reasons.append(QStringLiteral("no version"));
    // A correction replaces the code but not the scores behind it, so a code the teacher typed in
    // would still look unread here; decided is what clears it. The version needs no such test,
    // since a corrected one is no longer "Z".
    if (!codeWasRead(codeScores) && !decided.contains(SheetItem::code()))
        reasons.append(QStringLiteral("code"));
    return reasons;
}

QString GradedSheet::scanName() const
{
    return scanItemName(item());
}

QStringList GradedSheet::ungradedReasons() const
{
    // The qualifier is needed: inside the member, its own name hides the free function. An unread
    // sheet gives an empty list, so callers must check read before taking empty as gradable.
    return read ? markvell::ungradedReasons(version, details.codeScores, decided) : QStringList();
}

GradedSheet gradeSheetFile(const QString& path, const GradingSettings& settings, StageClock* clock)
{
    return gradeScanItem({path, 0}, settings, clock);
}

GradedSheet gradeScanItem(const ScanItem& item, const GradingSettings& settings, StageClock* clock)
{
    const QString path = scanItemLabel(item);
    GradedSheet result;
    result.path = item.path;
    result.page = item.page;
    result.copyPath = annotatedCopyPath(item);

    SheetReadHooks hooks;
    // The hook holds a reference to result, so warnings raised during the reading land there
    // directly, ahead of those added below.
    hooks.warn = [&result](const ReadWarning& warning) { result.warnings.append(warning); };
    hooks.clock = clock;
    CorrectedReading corrected =
        readCorrectedSheet(item, settings.load, settings.reading, hooks, settings.corrections.forItem(item));
    SheetReading& reading = corrected.reading;
    // The page test ends the recursion, as the inner call gets page 1. What result has gathered so
    // far, warnings included, is dropped in favour of the inner call's.
    if (!item.isPage() && reading.sheetsInPicture > 1 && settings.sheetsOfPictures) {
        // Several sheets in one photo: each is named as a page of it, the first too, so
        // that its copy, its corrections and its reports are its own.
        GradedSheet first = gradeScanItem({item.path, 1}, settings, clock);
        // Carries over the count found in the whole picture, which gradeScanItemSheets needs to
        // know how many pages to ask for.
        first.sheetsInPicture = reading.sheetsInPicture;
        return first;
    }
    result.sheetsInPicture = reading.sheetsInPicture;
    // Sheets beyond the one read are never dropped without a word.
    if (reading.sheetsInPicture > 1 && (isPagedFile(item.path) || !settings.sheetsOfPictures))
        result.warnings.append(
            {ReadWarning::Icon::Warning,
             QCoreApplication::translate("markvell",
                                         "%1 sheets in one picture: only the first was read; give each "
                                         "sheet a photo or a page of its own. ")
                     .arg(reading.sheetsInPicture) +
                 path});
    result.read = reading.read;
    result.version = reading.version;
    result.code = reading.code;
    result.answers = reading.answers;
    result.readVersion = corrected.readVersion;
    result.readCode = corrected.readCode;
    // Moved out, so reading.details must not be used from here on; the marks below take their rows
    // from result.details.
    result.details = std::move(reading.details);
    result.sha256 = reading.fileSha256;
    result.decided = corrected.decided;
    result.corrected = corrected.corrected;
    result.correctionOutdated = corrected.outdated;
    cv::Mat& sheet = reading.sheet;
    // The readers leave the sheet as straightened: the review's pictures are cut from it
    // before the copy's marks are drawn.
    if (settings.reviewPictures)
        result.pictures = cutReviewPictures(result, sheet, settings.review);
    try {
        drawReaderMarks(sheet, reading.outline, result.details.rows, changedAnswers(result.answers, result.corrected));
        AnnotationOptions annotation = settings.annotation;
        // Looked up by the corrected code. With no class list or no match, the name stays as the
        // settings' annotation has it.
        if (const Student* student = settings.classList ? settings.classList->find(result.code) : nullptr)
            annotation.studentName = student->name;
        // The reader's marks above are drawn even on an unread sheet; a grade is drawn only on a
        // read one.
        if (result.read)
            result.lines = gradeAndAnnotate(sheet, result.answers, result.version, result.code, settings.keys,
                                            settings.reading.firstQuestion, settings.reading.lastQuestion,
                                            settings.reading.referenceCorners, annotation, result.corrected);
    } catch (const std::exception& failure) {
        // Out of memory while drawing, say: this sheet fails, the batch goes on, and a
        // sheet that failed carries no reading, as one the reader refused.
        result.read = false;
        // The lines need no clearing: they are assigned only once gradeAndAnnotate has returned,
        // and nothing after that in the try block can throw.
        result.version.clear();
        result.code.clear();
        result.answers.clear();
        result.warnings.append({ReadWarning::Icon::Warning,
                                QCoreApplication::translate("markvell", "The sheet could not be graded (%1). ")
                                        .arg(QString::fromLocal8Bit(failure.what())) +
                                    path});
    }
    // A copy is either prepared or written, never both: with keepCopy set, copyWritten stays false
    // and preparedCopy holds the result.
    if (settings.writeCopy && settings.keepCopy && !sheet.empty()) {
        StageTimer timer(clock, ReadStage::AnnotatedWrite);
        result.preparedCopy = prepareAnnotatedCopy(result.copyPath, sheet, &result.copyError);
    } else if (settings.writeCopy && !sheet.empty()) {
        StageTimer timer(clock, ReadStage::AnnotatedWrite);
        result.copyWritten = writeAnnotatedCopy(result.copyPath, sheet, &result.copyError);
    }
    return result;
}

QVector<GradedSheet> gradeScanItemSheets(const ScanItem& item, const GradingSettings& settings, StageClock* clock)
{
    QVector<GradedSheet> sheets{gradeScanItem(item, settings, clock)};
    // A count of 3 adds pages 2 and 3 to the page 1 already there; 0 or 1 adds nothing. A page
    // asked for by itself stays a single result, whatever count its reading gave.
    if (!item.isPage() && settings.sheetsOfPictures)
        for (int page = 2; page <= sheets.first().sheetsInPicture; ++page)
            sheets.append(gradeScanItem({item.path, page}, settings, clock));
    return sheets;
}

} // namespace markvell
