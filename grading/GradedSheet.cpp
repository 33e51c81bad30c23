/*
 * Takes one sheet from its image file to a graded result: it reads the answers, grades them
 * against the version keys, draws the grades onto the image and, if the settings ask for it,
 * writes the annotated copy. Grading and drawing happen only after a successful read, and
 * everything learnt on the way is gathered in one GradedSheet.
 */
#include "grading/GradedSheet.h"

#include "recognition/ScanDirectory.h"
#include "recognition/SheetImageFile.h"
#include "reports/ReportLines.h"

// Draws into the caller's image in place. The grade has to come first, since the points, both text
// lines and the drawings are taken from it.
GradedLines gradeAndAnnotate(cv::Mat& sheet, const QVector<CorrectAnswer>& answers, const QString& version,
                             const QString& code, const VersionKeys& keys, int testStart, int testEnd,
                             const FrameGeometry::Corners& referenceCorners, const AnnotationOptions& options)
{
    GradedLines lines;
    lines.grade = gradeSheet(answers, version, keys, testStart, testEnd);
    QVector<float> points;
    points.reserve(lines.grade.questions.size());
    for (const QuestionGrade& question : lines.grade.questions)
        points.append(question.points);
    lines.detailedLine = detailedLine(code, version, points);
    drawQuestionGrades(sheet, lines.grade, options.markCorrect);
    drawSheetTexts(sheet, referenceCorners, options, lines.grade.total, code, version);
    lines.shortLine = shortLine(code, version, lines.grade.total);
    return lines;
}

GradedSheet gradeSheetFile(const QString& path, const GradingSettings& settings, StageClock* clock)
{
    GradedSheet result;
    result.path = path;
    result.copyPath = annotatedCopyPath(path);

    SheetReadHooks hooks;
    // The hook writes straight into result, so warnings are kept even when the read fails.
    hooks.warn = [&result](const ReadWarning& warning) { result.warnings.append(warning); };
    hooks.clock = clock;
    cv::Mat sheet;
    result.read = readSheetFile(path, settings.reading, sheet, result.answers, result.version, result.code, hooks,
                                &result.details);
    if (result.read)
        result.lines = gradeAndAnnotate(sheet, result.answers, result.version, result.code, settings.keys,
                                        settings.reading.firstQuestion, settings.reading.lastQuestion,
                                        settings.reading.referenceCorners, settings.annotation);
    // Depends on the image and not on result.read: a failed read that still left an image gives a
    // copy without grades drawn on it.
    if (settings.writeCopy && !sheet.empty()) {
        StageTimer timer(clock, ReadStage::AnnotatedWrite);
        result.copyWritten = writeSheetImage(result.copyPath, sheet, &result.copyError);
    }
    return result;
}
