#pragma once

// The command line of markvell-batch.

#include "pipeline/GradedSheet.h"
#include "pipeline/ReviewNotes.h"
#include "vocabulary/SheetLayout.h"

#include <QString>
#include <QStringList>

namespace markvell {

struct BatchOptions
{
    // Directories of scans and scanner files (PDF, TIFF, JPEG, PNG), in the order given.
    QStringList inputs;
    // In a directory, list .tif, .tiff and .pdf files too, not only .jpg, .jpeg, .png, .heic and .heif.
    bool allFormats = false;
    // Statistics from responses exports (shards of a larger batch) instead of scans.
    QStringList responsesFiles;
    QString keyFile; // empty: the default key of the key table
    // The teacher's corrections: the directory's markvell-corrections.json when empty.
    QString correctionsFile;
    bool useCorrections = true;
    int firstQuestion = 1;
    int lastQuestion = SheetLayout::questionCount;
    bool rangeGiven = false; // --range; otherwise the range follows the key file
    // Those of --range, --answer-sens, --version-sens, --code-sens, --versions and the
    // copies' options that were given: sheets added to an exam do not use them.
    QStringList readingOptionsGiven;
    // Grade the questions of the range that the key file does not name against the
    // sample key, instead of refusing the run.
    bool allowSampleRows = false;
    double answerSensitivity = defaultSensitivities.answer;
    double versionSensitivity = defaultSensitivities.version;
    double codeSensitivity = defaultSensitivities.code;
    VersionFilter versions = allVersions;
    QString reportFile;
    QString csvFile;
    QString statsFile;       // the class statistics as CSV
    QString classReportFile; // the class statistics as a PDF to print
    bool annotate = true;
    int jobs = 1;
    AnnotationOptions annotation;
    // The exam the run is recorded into (created when there is none); without inputs,
    // the outputs are written from what it holds, no image read.
    QString examFile;
    // With examFile: its sheets are dropped and the scans read anew, instead of added.
    bool replace = false;
    // The class list the sheets are matched against, and the column of its codes when
    // it is not headed as one; with --exam and none given, the exam's own list.
    QString classListFile;
    QString codeColumn;
    QString gradesFile; // the class list with each student's result
};

enum class ParseResult { Run, Help, Version, Error };

// Fills options from the arguments (program name first); on Error, *message says what
// is wrong, on Help and Version it holds the text for standard output.
ParseResult parseBatchArguments(const QStringList& arguments, BatchOptions* options, QString* message);

} // namespace markvell
