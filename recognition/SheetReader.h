#pragma once

// Reading one scanned sheet from its file: decode, turn upright by the marker, scale to
// the frame, find the border and warp it onto the reference rectangle, then read the
// version, the student code and, for a known version, the answers.

#include "grading/CorrectAnswer.h"
#include "recognition/AnswerReader.h"
#include "recognition/FrameGeometry.h"
#include "recognition/ReadStages.h"
#include "recognition/ReadWarning.h"
#include "recognition/StudentCodeReader.h"
#include "recognition/VersionReader.h"

#include <QString>
#include <QVector>

#include <functional>

struct SheetReadSettings
{
    QString applicationDir; // the installed templates lie in its "images"
    float versionSensitivity = 0.9f;
    float answerSensitivity = 0.8f;
    int firstQuestion = 1;
    int lastQuestion = 87;
    VersionFilter versions = allVersions;
    FrameGeometry::Corners referenceCorners = FrameGeometry::referenceCorners;
    cv::Point2f versionBoxTopLeft = FrameGeometry::versionBoxTopLeft;
    cv::Point2f versionBoxBottomRight = FrameGeometry::versionBoxBottomRight;
};

struct SheetReadHooks
{
    WarningSink warn;                     // every warning, as it arises
    std::function<void()> beforeQuestion; // runs before each answer row is read
    StageClock* clock = nullptr;          // time per stage, when set
};

// What lies behind a reading, for a person who reviews close calls.
struct SheetReadDetails
{
    BubbleSearch versionSearch;
    CodeScores codeScores;
    QVector<AnswerRow> rows;
};

// Reads the sheet at path into sheet (decoded, then normalised and marked in place).
// True when the sheet was normalised and read: version ("Z" for none), code and, unless
// the version is "Z", one answer record per question appended to answers. False, after
// the warnings, when the file cannot be decoded, is smaller than 600 px either way, or
// shows no border to straighten; the outputs are then untouched and sheet holds what
// was decoded.
bool readSheetFile(const QString& path, const SheetReadSettings& settings, cv::Mat& sheet,
                   QVector<CorrectAnswer>& answers, QString& version, QString& code, const SheetReadHooks& hooks = {},
                   SheetReadDetails* details = nullptr);

// The steps of the normalisation, for callers that hold a decoded image.
// Turns the image upright by its marker and scales it to the frame.
void turnAndScaleToFrame(cv::Mat& sheet, StageClock* clock = nullptr);
