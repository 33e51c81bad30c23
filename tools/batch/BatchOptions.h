#pragma once

// The command line of markvell-batch.

#include "grading/GradedSheet.h"
#include "grading/ReviewNotes.h"

#include <QString>
#include <QStringList>

struct BatchOptions
{
    QString directory;
    QString keyFile; // empty: the default key of the key table
    int firstQuestion = 1;
    int lastQuestion = 87;
    double answerSensitivity = 0.8;
    double versionSensitivity = 0.9;
    double codeSensitivity = 0.9;
    VersionFilter versions = allVersions;
    QString reportFile;
    QString csvFile;
    bool annotate = true;
    int jobs = 1;
    AnnotationOptions annotation;
};

enum class ParseResult { Run, Help, Error };

// Fills options from the arguments (program name first); on Error, *message says what
// is wrong, on Help it holds the help text.
ParseResult parseBatchArguments(const QStringList& arguments, BatchOptions* options, QString* message);
