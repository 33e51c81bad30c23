#pragma once

// Reading one scanned sheet from its file: decode, turn upright by the marker, scale to
// the frame, find the border and warp it onto the reference rectangle, then read the
// version, the student code and, for a known version, the answers.

#include "recognition/AnswerReader.h"
#include "recognition/BubbleInk.h"
#include "recognition/CodeStrokes.h"
#include "recognition/PhotoLocation.h"
#include "recognition/ReadStages.h"
#include "recognition/ReadWarning.h"
#include "recognition/ReaderParameters.h"
#include "recognition/ScanItem.h"
#include "recognition/StudentCodeReader.h"
#include "recognition/VersionReader.h"
#include "vocabulary/CorrectAnswer.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <QString>
#include <QVector>

#include <functional>

namespace markvell {

struct SheetReadSettings
{
    QString applicationDir; // the installed templates lie in its "images"
    float versionSensitivity = static_cast<float>(defaultSensitivities.version);
    float answerSensitivity = static_cast<float>(defaultSensitivities.answer);
    int firstQuestion = 1;
    int lastQuestion = SheetLayout::questionCount;
    VersionFilter versions = allVersions;
    // Reads the answers even of a sheet whose version reads "Z": a teacher's correction
    // gives it one.
    bool answersWithoutVersion = false;
    bool fileHash = false; // gives the SHA-256 of the file's bytes with the reading
    FrameGeometry::Corners referenceCorners = FrameGeometry::referenceCorners;
    cv::Point2f versionBoxTopLeft = FrameGeometry::versionBoxTopLeft;
    cv::Point2f versionBoxBottomRight = FrameGeometry::versionBoxBottomRight;
    // A sheet that straightens without its marker and border in place (a photo) is
    // looked for by the photo's path; only on the frame's own reference corners.
    bool photoLocation = true;
};

struct SheetReadHooks
{
    WarningSink warn;                     // every warning, as it arises
    std::function<void()> beforeQuestion; // runs before each answer row is read
    // Sees the straightened sheet once, after its ink is measured and before the other
    // readers read it.
    std::function<void(const cv::Mat&)> straightened;
    // Sees what the photo's path found, when the scan's path did not place the sheet.
    std::function<void(const PhotoLocation&)> photoLocated;
    StageClock* clock = nullptr; // time per stage, when set
};

// What lies behind a reading, for a person who reviews close calls.
struct SheetReadDetails
{
    BubbleSearch versionSearch;
    CodeScores codeScores;
    CodeStrokes codeStrokes; // which strokes of each code box hold ink
    QVector<AnswerRow> rows;
    BubbleInk ink; // every bubble's darkness
};

// Everything one sheet gives.
struct SheetReading
{
    bool read = false; // normalised and read; false after a warning
    cv::Mat sheet;     // as decoded, then normalised; the readers do not draw on it
    // The border the scan's path found, in frame pixels, for the annotated copy; empty
    // when the sheet was not straightened by it.
    std::vector<cv::Point> outline;
    QString version; // "Z" for none
    QString code;
    QVector<CorrectAnswer> answers; // one per question, unless the version is "Z"
    SheetReadDetails details;       // the scores behind the reading
    QByteArray fileSha256;          // when asked for and the file could be read
    // How many sheets the photo's path found in the picture: 0 when it was not needed.
    int sheetsInPicture = 0;
};

// Reads the sheet at path. It is read when it could be normalised: then it has a
// version, a code and, unless the version is "Z", one answer record per question. It is
// not read, after the warnings, when the file cannot be decoded, is smaller than 600 px
// either way, shows no border to straighten or fails inside the image library; version,
// code and answers are then empty and sheet holds what was decoded, if anything.
SheetReading readSheetFile(const QString& path, const SheetReadSettings& settings, const SheetReadHooks& hooks = {});
// The same for a whole image or a page, decoded by load; warnings name it by its label.
SheetReading readScanItem(const ScanItem& item, const SheetLoader& load, const SheetReadSettings& settings,
                          const SheetReadHooks& hooks = {});

// The steps of the normalisation, for callers that hold a decoded image.
// Turns the image upright by its marker and scales it to the frame.
void turnAndScaleToFrame(cv::Mat& sheet, StageClock* clock = nullptr);

} // namespace markvell
