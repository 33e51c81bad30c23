#include "recognition/SheetReader.h"

#include <QCoreApplication>

#include "recognition/DigitClassifier.h"
#include "recognition/MarkerSearch.h"
#include "recognition/Orientation.h"
#include "recognition/OutlineSearch.h"
#include "recognition/PhotoPlacement.h"
#include "recognition/RecognitionTemplates.h"
#include "recognition/RingCheck.h"
#include "recognition/ScanStraightening.h"
#include "recognition/SheetImageFile.h"
#include "recognition/SheetWarp.h"
#include "recognition/StraightenedCheck.h"
#include "recognition/StudentCodeReader.h"
#include "vocabulary/AnswerCodes.h"

#include <opencv2/imgproc.hpp>

#include <exception>

namespace markvell {

namespace {
// The warn hook may be unset, and calling an empty std::function throws, so the text is dropped
// then.
void tell(const SheetReadHooks& hooks, const QString& text)
{
    if (hooks.warn)
        hooks.warn({ReadWarning::Icon::Warning, text});
}
} // namespace

// The turn comes before the resize because cv::resize stretches each axis on its own to
// FrameGeometry::size: a page lying on its side would have its length fitted to the frame's width.
void turnAndScaleToFrame(cv::Mat& sheet, StageClock* clock)
{
    cv::Point centre;
    {
        // The block ends the marker timer before the next stage's timer starts, so the two stages'
        // times do not overlap.
        StageTimer timer(clock, ReadStage::MarkerSearch);
        centre = markerCentre(findMarkerShapes(sheet));
    }
    StageTimer timer(clock, ReadStage::ResizeAndWarp);
    turnUpright(sheet, centre);
    cv::Mat scaled;
    cv::resize(sheet, scaled, FrameGeometry::size, 0, 0, cv::INTER_LINEAR);
    sheet = scaled;
}

namespace {
// The photo's path, for a picture the scan's path did not place: the straightened
// sheet in sheet, or false after saying why there is none.
bool placePhoto(const cv::Mat& photo, const ScanItem& item, const SheetReadHooks& hooks, SheetReading& reading)
{
    StageTimer timer(hooks.clock, ReadStage::PhotoLocation);
    PhotoPlacement placement = placePhotoSheet(photo, sheetOfPicture(item));
    reading.sheetsInPicture = placement.sheets;
    if (placement.shapesLeft && sheetOfPicture(item) == 0)
        tell(hooks,
             QCoreApplication::translate("markvell",
                                         "The photo may hold more sheets than were read: "
                                         "photograph a few at a time. ") +
                 scanItemLabel(item));
    if (hooks.photoLocated)
        hooks.photoLocated(placement.location);
    if (!placement.placed) {
        tell(hooks, placement.refusal + QLatin1Char(' ') + scanItemLabel(item));
        // What was photographed, not the scan's path's warp of it, is what the copy and
        // the review then show.
        reading.sheet = photo;
        return false;
    }
    reading.sheet = placement.sheet;
    return true;
}

// Decodes the sheet and straightens it into the frame: false, after the warnings, when
// there is nothing to read.
bool straightenSheet(const ScanItem& item, const SheetLoader& loader, const SheetReadSettings& settings,
                     const SheetReadHooks& hooks, SheetReading& reading)
{
    const QString path = scanItemLabel(item);
    cv::Mat& sheet = reading.sheet;
    SheetImageLoad load;
    {
        StageTimer timer(hooks.clock, ReadStage::Decode);
        load = loader(item, settings.fileHash);
        sheet = load.image;
        reading.fileSha256 = load.sha256;
    }
    if (!load.notice.isEmpty())
        tell(hooks, load.notice + QLatin1Char(' ') + path);
    if (sheet.empty() && load.problemAlone && !load.problem.isEmpty()) {
        tell(hooks, load.problem + QLatin1Char(' ') + path);
        return false;
    }
    if (sheet.empty())
        tell(hooks, QCoreApplication::translate("markvell", "Bubblesheet file is corrupted. ") + path);
    if (sheet.cols < FrameGeometry::minimumSide || sheet.rows < FrameGeometry::minimumSide) {
        tell(hooks, QCoreApplication::translate("markvell", "Too small picture ...") + path);
        // The fixed warnings first, then what the file itself says is wrong.
        if (!load.problem.isEmpty())
            tell(hooks, load.problem + QLatin1Char(' ') + path);
        return false;
    }

    // The picture as decoded, kept (not copied): the straightening makes a new image. The
    // photo's path reads every pixel of it, decoding it whole if it was decoded reduced.
    const cv::Mat decoded = sheet;
    const auto photoPath = [&] {
        StageTimer timer(hooks.clock, ReadStage::Decode);
        const cv::Mat whole = load.wholeImage ? load.wholeImage() : cv::Mat();
        return whole.empty() ? decoded : whole;
    };
    // A further sheet of a photo of several is the photo's path's to find.
    if (sheetOfPicture(item) > 0)
        return placePhoto(photoPath(), item, hooks, reading);
    ScanStraightening straightened = straightenScan(decoded, settings.referenceCorners, hooks.clock);
    sheet = straightened.sheet;
    // A scan straightens as above; a photo it could not place is looked for anew, and
    // taken only when its straightened sheet shows the marker and border in place.
    const bool checked = settings.photoLocation && settings.referenceCorners == FrameGeometry::referenceCorners;
    // A picture of two sheets is the photo's path's, which reads every one.
    bool placed = straightened.placed() && !(checked && straightened.moreSheets);
    if (checked && placed) {
        // The marker and border in place, and the printed rings where they are read: a
        // photo the scan's path warped by a border it found only in part fails here.
        StageTimer timer(hooks.clock, ReadStage::StraightenedCheck);
        placed = checkStraightenedSheet(sheet).passed && checkPrintedRings(sheet).passed();
    }
    if (checked && !placed)
        return placePhoto(photoPath(), item, hooks, reading);
    reading.outline = std::move(straightened.outline);
    if (!placed) {
        // A blank or washed-out page: nothing to straighten, so nothing can be read.
        tell(hooks, QCoreApplication::translate("markvell", "The sheet's border was not found. ") + path);
        return false;
    }
    return true;
}

// The readers on the straightened sheet: the ink, then version, code and answers.
void readStraightenedSheet(const SheetReadSettings& settings, const SheetReadHooks& hooks, SheetReading& reading)
{
    const cv::Mat& sheet = reading.sheet;
    // The grey the bubble readers weigh the channels by, made once for the ink, the
    // version box and the answer rows rather than once a region.
    cv::Mat grey;
    {
        StageTimer timer(hooks.clock, ReadStage::BubbleInk);
        if (sheet.channels() == 3)
            cv::cvtColor(sheet, grey, cv::COLOR_RGB2GRAY);
        else
            grey = sheet;
        reading.details.ink = measureBubbleInk(grey);
    }
    if (hooks.straightened)
        hooks.straightened(sheet);

    cv::Mat bubbleTemplate;
    {
        StageTimer timer(hooks.clock, ReadStage::Version);
        bubbleTemplate = loadBubbleTemplate(settings.applicationDir, hooks.warn);
        if (bubbleTemplate.empty()) {
            reading.version = QString(noVersionCode);
        } else {
            VersionReading box =
                readVersionBox(grey, versionBox(settings.versionBoxTopLeft, settings.versionBoxBottomRight),
                               bubbleTemplate, settings.versionSensitivity, settings.versions);
            reading.version = box.version;
            reading.details.versionSearch = std::move(box.search);
        }
    }
    {
        StageTimer timer(hooks.clock, ReadStage::Code);
        // The handwriting's ink is told by the blue channel: the code reader gets the
        // colours, the strokes' measure the grey.
        reading.details.codeStrokes = measureCodeStrokes(grey);
        const auto classifier = loadDigitClassifier(settings.applicationDir, hooks.warn);
        const CodeReading code =
            readStudentCodeDigits(sheet, loadDigitTemplates(settings.applicationDir, hooks.warn), classifier.get());
        reading.code = code.code;
        reading.details.codeScores = code.scores;
    }
    if (reading.version != noVersionCode || settings.answersWithoutVersion) {
        StageTimer timer(hooks.clock, ReadStage::Answers);
        reading.details.rows = readAnswerGrid(grey, settings.firstQuestion, settings.lastQuestion, bubbleTemplate,
                                              settings.answerSensitivity, hooks.beforeQuestion);
        appendAnswerRecords(reading.details.rows, reading.answers);
    }
}

} // namespace

SheetReading readSheetFile(const QString& path, const SheetReadSettings& settings, const SheetReadHooks& hooks)
{
    return readScanItem({path, 0}, loadImageOrTiffPage, settings, hooks);
}

SheetReading readScanItem(const ScanItem& item, const SheetLoader& load, const SheetReadSettings& settings,
                          const SheetReadHooks& hooks)
{
    SheetReading reading;
    try {
        reading.read = straightenSheet(item, load, settings, hooks, reading);
        if (reading.read)
            readStraightenedSheet(settings, hooks, reading);
    } catch (const std::exception& failure) {
        // A failure deep in the image library (memory, a shape no check foresaw) ends
        // this sheet, not the batch.
        tell(hooks,
             QCoreApplication::translate("markvell", "The sheet could not be read (%1). ")
                     .arg(QString::fromLocal8Bit(failure.what())) +
                 scanItemLabel(item));
        reading.read = false;
    }
    if (!reading.read) {
        reading.version.clear();
        reading.code.clear();
        reading.answers.clear();
    }
    return reading;
}

} // namespace markvell
