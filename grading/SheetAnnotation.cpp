#include "grading/SheetAnnotation.h"

#include "grading/AnswerKey.h"

#include "vocabulary/NumberFormat.h"

#include <QHash>
#include <QVector>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#ifdef MARKVELL_COPY_FONT
#include <opencv2/freetype.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#endif

namespace markvell {

namespace {
// Read in OpenCV's usual blue, green, red order: 255, 255, 0 is cyan and 0, 255, 255 is yellow.
const cv::Scalar keyColour(255, 255, 0);
const cv::Scalar correctColour(0, 255, 255);
const cv::Scalar pointsColour(0, 255, 0);
const cv::Scalar marginColour(200, 200, 200);
const cv::Scalar headerColour(77, 127, 42);
const cv::Scalar identityColour(193, 114, 65);
const cv::Scalar correctionColour(200, 0, 200);

// Top-left of the key circle's box for question q's option; the key uses its own pitches.
cv::Point keyAnchor(int question, const QString& keyAnswer)
{
    const int column = FrameGeometry::questionColumn(question);
    // Options lie 50 pixels apart: in column 0 the key "C" has index 2, so x is 334 + 100 = 434,
    // and in column 1 it is 832.
    return {398 * column + 334 + 50 * keyOptionIndex(keyAnswer), 444 + FrameGeometry::questionRowOffset(question)};
}

bool rasterFontDraws(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

#ifdef MARKVELL_COPY_FONT
// fonts-dejavu-core, which the package depends on.
constexpr const char* outlineFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// DejaVu Sans's capitals are this share of its em, which is the height FreeType is given.
constexpr double outlineCapShare = 0.729;

// The font's character map, read once for every thread.
class GlyphMap
{
public:
    GlyphMap()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
        else if (FT_New_Face(library, outlineFontFile, 0, &face) != 0)
            face = nullptr;
    }
    ~GlyphMap()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    GlyphMap(const GlyphMap&) = delete;
    GlyphMap& operator=(const GlyphMap&) = delete;

    bool loaded() const { return face != nullptr; }
    bool has(uint character) const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return face && FT_Get_Char_Index(face, character) != 0;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    mutable std::mutex mutex;
};

const GlyphMap& glyphMap()
{
    static const GlyphMap map;
    return map;
}

// A FreeType2 drawer keeps state while it draws, so each thread that draws copies has its
// own.
cv::freetype::FreeType2& outlineFont()
{
    thread_local const cv::Ptr<cv::freetype::FreeType2> font = [] {
        cv::Ptr<cv::freetype::FreeType2> loaded = cv::freetype::createFreeType2();
        loaded->loadFontData(outlineFontFile, 0);
        return loaded;
    }();
    return *font;
}

// The outline font's height whose capitals are as tall as the raster font's.
int outlineHeight(int font)
{
    int baseline = 0;
    // The ink of a capital: the pen's centre line plus half the pen above and below.
    const int capHeight = cv::getTextSize("H", font, 1.0, 2, &baseline).height;
    return int(std::lround(capHeight / outlineCapShare));
}
#endif

// The text as drawn: an ASCII text as it is, blanks included; any other as copyText
// makes it.
QString drawnText(const QString& text)
{
    return rasterFontDraws(text) ? text : copyText(text);
}

// Whether text is drawn in the outline font: a text beyond ASCII, or always, for
// what a person wrote, so that one class's names look alike.
bool inOutlineFont(const QString& text, bool written)
{
    return copyFontAvailable() && (written || !rasterFontDraws(text));
}

void putText(cv::Mat& sheet, const QString& text, cv::Point at, int font, const cv::Scalar& colour,
             bool written = false)
{
#ifdef MARKVELL_COPY_FONT
    if (inOutlineFont(text, written)) {
        outlineFont().putText(sheet, drawnText(text).toStdString(), at, outlineHeight(font), colour, cv::FILLED,
                              cv::LINE_AA, true);
        return;
    }
#endif
    cv::putText(sheet, drawnText(text).toStdString(), at, font, 1.0, colour, 2, cv::LINE_AA);
}

void header(cv::Mat& sheet, const QString& text, cv::Point at)
{
    putText(sheet, text, at, cv::FONT_HERSHEY_COMPLEX, headerColour);
}

constexpr int identityFont = cv::FONT_HERSHEY_COMPLEX;

int textWidth(const QString& text, int font, bool written = false)
{
    int baseline = 0;
#ifdef MARKVELL_COPY_FONT
    if (inOutlineFont(text, written))
        return outlineFont()
            .getTextSize(drawnText(text).toStdString(), outlineHeight(font), cv::FILLED, &baseline)
            .width;
#else
    Q_UNUSED(written);
#endif
    return cv::getTextSize(drawnText(text).toStdString(), font, 1.0, 2, &baseline).width;
}

// The student's name after the code, cut short with ".." where it would reach the version.
void drawStudentName(cv::Mat& sheet, const QString& name, const QString& codeText, cv::Point codeAt, int versionX)
{
    if (name.isEmpty())
        return;
    const cv::Point at(codeAt.x + textWidth(codeText, identityFont) + 30, codeAt.y);
    putText(sheet, cutToWidth(name, versionX - 30 - at.x), at, identityFont, identityColour, true);
}

// Placed at fixed pixels, unlike the texts of drawSheetTexts, which move with the sheet's size.
// The samples repeat the shapes of the real marks, so a changed mark has to be changed here too.
void drawLegend(cv::Mat& sheet)
{
    cv::circle(sheet, {755, 90}, 15, cv::Scalar(255, 160, 0), 2, cv::LINE_AA);
    header(sheet, QStringLiteral(" - Detected"), {800, 95});
    cv::rectangle(sheet, cv::Rect(740, 135, 30, 30), correctColour, 3, cv::LINE_AA);
    header(sheet, QStringLiteral(" - Correct"), {800, 160});
    cv::circle(sheet, {420, 153}, 7, keyColour, 3, cv::LINE_AA);
    header(sheet, QStringLiteral(" - Key"), {450, 160});
    cv::line(sheet, {1190, 90}, {1230, 90}, cv::Scalar(255, 0, 0), 3, cv::LINE_AA);
    header(sheet, QStringLiteral(" - Double "), {1250, 100});
    cv::line(sheet, {1190, 150}, {1230, 150}, cv::Scalar(0, 0, 255), 3, cv::LINE_AA);
    header(sheet, QStringLiteral(" - Empty"), {1250, 160});
}
} // namespace

// The match is exact and minds case, so "b" gives 0. A text of alternatives such as "B|C" gives 0
// too, which is why drawQuestionGrades splits the key before marking it.
int keyOptionIndex(const QString& keyAnswer)
{
    if (keyAnswer == QLatin1String("B"))
        return 1;
    if (keyAnswer == QLatin1String("C"))
        return 2;
    if (keyAnswer == QLatin1String("D"))
        return 3;
    if (keyAnswer == QLatin1String("E"))
        return 4;
    return 0;
}

void markKeyAnswer(cv::Mat& sheet, int question, const QString& keyAnswer)
{
    // Half of the 30 pixel box each way, so the ring sits in the middle of the square that
    // markCorrectAnswer draws.
    cv::circle(sheet, keyAnchor(question, keyAnswer) + cv::Point(15, 15), 7, keyColour, 3, cv::LINE_AA);
}

void markCorrectAnswer(cv::Mat& sheet, int question, const QString& keyAnswer)
{
    const cv::Point anchor = keyAnchor(question, keyAnswer);
    cv::rectangle(sheet, cv::Rect(anchor.x, anchor.y, 30, 30), correctColour, 3, cv::LINE_AA);
}

void printQuestionScore(cv::Mat& sheet, int question, float points)
{
    // Option E's box ends at 334 + 200 + 30 = 564, so the points begin 5 pixels to its right.
    const cv::Point at(398 * FrameGeometry::questionColumn(question) + 569,
                       471 + FrameGeometry::questionRowOffset(question));
    putText(sheet, formatPoints(points), at, cv::FONT_HERSHEY_COMPLEX_SMALL, pointsColour);
}

void maskMargins(cv::Mat& sheet, const FrameGeometry::Corners& corners)
{
    const int width = sheet.cols, height = sheet.rows;
    const cv::Point2f topRight = corners[0], topLeft = corners[1], bottomLeft = corners[2], bottomRight = corners[3];
    // Each entry is x, y, width, height, not two corners. Some reach past the sheet or into a
    // neighbouring strip, as the right one does with its full width; OpenCV clips the fill at the
    // image's edge.
    const cv::Rect margins[] = {
        {0, 0, int(bottomLeft.x), height},
        {int(topRight.x), 0, width, height},
        {int(topLeft.x), 0, int(topRight.x), int(topRight.y)},
        {int(bottomLeft.x), int(bottomLeft.y), int(bottomRight.x), height},
    };
    for (const cv::Rect& margin : margins)
        cv::rectangle(sheet, margin, marginColour, cv::FILLED, cv::LINE_AA);
}

// With the key "A|C" and the answer "C", rings go on A and C, the square on C alone, and the
// points follow. An unanswered question gets its rings but no points.
void drawQuestionGrades(cv::Mat& sheet, const SheetGrade& grade, bool markCorrect)
{
    if (!grade.keyed)
        return;
    for (const QuestionGrade& question : grade.questions) {
        // A dropped question counts for no one; the sheet shows nothing on it.
        if (question.dropped)
            continue;
        const QStringList accepted = keyAlternatives(question.keyAnswer);
        for (const QString& keyAnswer : accepted)
            markKeyAnswer(sheet, question.question, keyAnswer);
        if (question.kind == QuestionClass::Unanswered)
            continue;
        // With several alternatives keyAnswer is a joined text that would land on option A, so the
        // sheet's own answer places the square.
        if (question.kind == QuestionClass::Correct && markCorrect)
            markCorrectAnswer(sheet, question.question, accepted.size() > 1 ? question.answer : question.keyAnswer);
        printQuestionScore(sheet, question.question, question.points);
    }
}

void drawCorrections(cv::Mat& sheet, const SheetItems& corrected, const FrameGeometry::Corners& corners, bool legend)
{
    if (corrected.isEmpty())
        return;
    const cv::Scalar& magenta = correctionColour;
    bool questionCorrected = false;
    for (const SheetItem& item : corrected) {
        // Only an answer has a row to mark; other corrections appear in the footer line alone.
        if (item.kind != SheetItem::Kind::Answer)
            continue;
        const int question = item.index;
        if (question < 1 || question > FrameGeometry::questionCount)
            continue;
        const cv::Point at(310 + 400 * FrameGeometry::questionColumn(question) - 50,
                           459 + FrameGeometry::questionRowOffset(question));
        cv::circle(sheet, at, 7, magenta, cv::FILLED, cv::LINE_AA);
        questionCorrected = true;
    }
    // Under the legend's "Empty", in the same column, so the dot is never left unexplained.
    if (legend && questionCorrected) {
        cv::circle(sheet, {1210, 185}, 7, magenta, cv::FILLED, cv::LINE_AA);
        header(sheet, QStringLiteral(" - Corrected"), {1250, 195});
    }
    // On a sheet 2200 rows high the total sits 100 below the border, the corrections 142 and the
    // student code 200, so the three lines stay apart.
    const int footerY = int(corners[2].y);
    // A long list is cut short: the items are all in the export.
    constexpr int shownItems = 8;
    QString items = sheetItemTexts(corrected.mid(0, shownItems)).join(QStringLiteral(", "));
    if (corrected.size() > shownItems)
        items += QStringLiteral(" and %1 more").arg(corrected.size() - shownItems);
    // A line of its own under the total, which is as long as its points possible make it.
    putText(sheet, QStringLiteral("Corrected: ") + items, {sheet.cols / 10, footerY + sheet.rows / 22 + 42},
            cv::FONT_HERSHEY_COMPLEX_SMALL, magenta);
}

QString rasterFontText(const QString& text)
{
    // Letters that no decomposition takes apart, as they are written without their marks.
    static const QHash<QChar, QString> spelt = {{QChar(0x00df), "ss"}, {QChar(0x0141), "L"},  {QChar(0x0142), "l"},
                                                {QChar(0x00d8), "O"},  {QChar(0x00f8), "o"},  {QChar(0x00c6), "AE"},
                                                {QChar(0x00e6), "ae"}, {QChar(0x0152), "OE"}, {QChar(0x0153), "oe"},
                                                {QChar(0x0110), "D"},  {QChar(0x0111), "d"},  {QChar(0x00de), "Th"},
                                                {QChar(0x00fe), "th"}, {QChar(0x0131), "i"}};
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        const ushort unicode = c.unicode();
        if (unicode >= 0x20 && unicode < 0x7f)
            plain += c;
        else if (spelt.contains(c))
            plain += spelt.value(c);
        else if (c.isSpace())
            plain += QLatin1Char(' ');
    }
    return plain.simplified();
}

bool copyFontAvailable()
{
#ifdef MARKVELL_COPY_FONT
    return glyphMap().loaded();
#else
    return false;
#endif
}

QString copyText(const QString& text)
{
    if (!copyFontAvailable())
        return rasterFontText(text);
    QString drawn;
    for (const uint c : text.toUcs4()) {
        if (QChar::isSpace(c) || !QChar::isPrint(c))
            drawn += QLatin1Char(' ');
#ifdef MARKVELL_COPY_FONT
        else if (glyphMap().has(c))
            drawn += QString::fromUcs4(&c, 1);
#endif
    }
    return drawn.simplified();
}

int identityTextWidth(const QString& text)
{
    return textWidth(text, identityFont, true);
}

QString cutToWidth(const QString& text, int room)
{
    if (identityTextWidth(text) <= room)
        return text;
    // The width of a beginning grows with its length, so the longest that fits is found
    // by halving; every glyph is a pixel wide at least, so no more than room characters
    // can fit, however long the text.
    const auto fits = [&](int length) { return identityTextWidth(text.left(length) + QStringLiteral("..")) <= room; };
    int low = 0, high = int(qMin<qint64>(text.size(), qMax(room, 0) + 1));
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return text.left(low).trimmed() + QStringLiteral("..");
}

QString totalScoreText(float total, float possible)
{
    const QString text = QStringLiteral("Total score: ") + formatPoints(total);
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(possible > 0))
        return text;
    return text + QStringLiteral(" / %1 (%2 %)").arg(formatPoints(possible), formatPercentage(total, possible));
}

void drawSheetTexts(cv::Mat& sheet, const FrameGeometry::Corners& corners, const AnnotationOptions& options,
                    float total, float possible, const QString& code, const QString& version)
{
    const int width = sheet.cols, height = sheet.rows;
    const int footerY = int(corners[2].y);
    maskMargins(sheet, corners);
    if (options.dateTime)
        header(sheet, options.dateTimeText, {width / 10, height / 24});
    header(sheet, options.subject, {width / 2, height / 15});
    if (options.scoreOnSheet)
        header(sheet, totalScoreText(total, possible), {width / 10, footerY + height / 22});
    if (options.legend)
        drawLegend(sheet);
    const QString codeText = QStringLiteral("Recognized student code: ") + code;
    const cv::Point codeAt(width / 10, footerY + height / 11);
    const cv::Point versionAt(int(width * 0.75), footerY + height / 11);
    putText(sheet, codeText, codeAt, cv::FONT_HERSHEY_COMPLEX, identityColour);
    putText(sheet, QStringLiteral("Version: ") + version, versionAt, cv::FONT_HERSHEY_COMPLEX, identityColour);
    drawStudentName(sheet, copyText(options.studentName), codeText, codeAt, versionAt.x);
}

} // namespace markvell
