#pragma once

// One sheet from its file to its report lines and annotated copy: read it, grade it
// against the key of its version and draw the result. The program's batch and the
// command-line grader both go through here, so they write the same lines and copies.

#include "classlist/ClassList.h"
#include "grading/SheetAnnotation.h"
#include "grading/SheetGrading.h"
#include "pipeline/AnnotatedCopy.h"
#include "pipeline/Corrections.h"
#include "pipeline/ReviewPictures.h"
#include "recognition/SheetReader.h"
#include "vocabulary/SheetItem.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace markvell {

struct GradedLines
{
    SheetGrade grade;
    QString detailedLine;
    QString shortLine;
};

// Grades a read sheet: its grade and its two report lines, nothing drawn.
GradedLines gradeLines(const QVector<CorrectAnswer>& answers, const QString& version, const QString& code,
                       const VersionKeys& keys, int testStart, int testEnd);

// Grades a read sheet and draws the grade on it: per-question marks, then margins and
// texts, then what the teacher's correction changed (corrected). markCorrect applies
// the squares round correct answers.
GradedLines gradeAndAnnotate(cv::Mat& sheet, const QVector<CorrectAnswer>& answers, const QString& version,
                             const QString& code, const VersionKeys& keys, int testStart, int testEnd,
                             const FrameGeometry::Corners& referenceCorners, const AnnotationOptions& options,
                             const SheetItems& corrected = {});

// What keeps a reading from being a grade to hand out: "no version" for version "Z",
// "code" for a code made up from empty boxes or a page that is no sheet, unless the
// teacher decided the code (decided holds SheetItem::code()). Texts for a person.
QStringList ungradedReasons(const QString& version, const CodeScores& codeScores, const SheetItems& decided = {});

struct GradingSettings
{
    SheetReadSettings reading;
    FolderCorrections corrections; // the teacher's, each folder's applied to its own scans
    VersionKeys keys;
    AnnotationOptions annotation;
    bool writeCopy = true; // the annotated copy beside the scan
    // The copy is not written in its place but prepared (GradedSheet::preparedCopy), for a
    // caller that puts it there only once it takes the sheet in: a scan stopped meanwhile
    // leaves no copy of a sheet it did not take.
    bool keepCopy = false;
    // Decodes each sheet; the default reads images and TIFF pages, a caller that can
    // render PDF pages gives its own.
    SheetLoader load = loadImageOrTiffPage;
    // Cuts the review's pictures of each sheet, with rows for the answers that are close
    // calls at these sensitivities.
    bool reviewPictures = false;
    Sensitivities review;
    // The class list, when one is open: the copy names the student of the code beside it.
    std::shared_ptr<const ClassList> classList;
    // A whole picture that holds several sheets gives each as a page of it; without, its
    // first is read as the whole picture, as an exam that holds it so reads it again.
    bool sheetsOfPictures = true;
};

struct GradedSheet
{
    QString path;
    int page = 0;      // of a file that holds several; 0 for a whole image
    QString copyPath;  // where the annotated copy goes
    bool read = false; // normalised and read; false after a warning
    QString version;
    QString code;
    QVector<CorrectAnswer> answers;
    // The version and code as the reader read them, before the teacher's correction; the
    // answers as read are those of details.rows.
    QString readVersion;
    QString readCode;
    GradedLines lines;        // set when read
    SheetReadDetails details; // the scores behind the reading
    QVector<ReadWarning> warnings;
    QByteArray sha256;               // of the scan's bytes as read, when asked for or corrected
    SheetItems decided;              // items the teacher's correction settles
    SheetItems corrected;            // those of them whose reading it changed
    bool correctionOutdated = false; // a correction names the scan, but was decided on other bytes
    bool copyWritten = false;
    QString copyError;         // why the copy was not written, when it was due
    ReviewPictures pictures;   // when the settings ask for them
    PreparedCopy preparedCopy; // the copy encoded, to put in place, when the settings keep it
    // How many sheets its picture holds, when the photo's path found several: the first
    // is then read as page 1 of the picture, the others as its further pages.
    int sheetsInPicture = 0;

    // What keeps a read sheet from being graded: "no version", "code"; empty otherwise.
    QStringList ungradedReasons() const;
    // The sheet's name in reports, corrections and the review: "first.png", "stack p3".
    QString scanName() const;
    // The file and page it was read from.
    ScanItem item() const { return {path, page}; }
};

// Reads, grades and (when due) writes the annotated copy of the scan at path. Warnings
// are collected, not shown. A sheet that fails inside the image library, or while it is
// graded, comes back unread with the reason among its warnings. Safe to run for
// different files on several threads at once.
GradedSheet gradeSheetFile(const QString& path, const GradingSettings& settings, StageClock* clock = nullptr);
// The same for a whole image or a page. A whole picture that holds several sheets (a
// photo of two side by side) comes back as its first, page 1, with sheetsInPicture set.
GradedSheet gradeScanItem(const ScanItem& item, const GradingSettings& settings, StageClock* clock = nullptr);
// Every sheet of a whole image or a page: a picture of several gives each as a page.
QVector<GradedSheet> gradeScanItemSheets(const ScanItem& item, const GradingSettings& settings,
                                         StageClock* clock = nullptr);

} // namespace markvell
