/*
 * Checks the printed blank answer sheet from the outside, by measuring ink in rendered images
 * rather than by asking the drawing code where it put things. Helpers turn a BGR image into an ink
 * map or a dark mask and reduce a window of it to a run, a centroid or a radius, which the tests
 * compare with figures in frame pixels, the pixels of the 200 dpi sheet. The PDF goes through
 * pdftoppm once and that picture is shared by the tests that need it, so the same measurements
 * serve both renderers. Other tests put headings through the acceptance rule, read the PDF's text
 * back with Poppler, and run the command-line program as a child process.
 */
#include "printing/SheetPdf.h"
#include "printing/SheetRenderer.h"
#include "printing/SheetText.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/SheetLayout.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler-qt5.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <map>

using namespace markvell;

// Every expected position below is read off the printed-sheet layout by hand, in frame
// pixels (an integer is a pixel's centre), and measured in the rendered images.

namespace {
// Ink per pixel: 0 on white paper, 1 on black.
cv::Mat inkOf(const cv::Mat& bgr)
{
    cv::Mat grey, ink;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    // Computes 1 - grey / 255, so grey 255 gives 0 and grey 0 gives 1. An edge pixel half covered
    // by black comes out near 0.5, which lets sums of ink measure areas and positions finer than a
    // pixel.
    grey.convertTo(ink, CV_64F, -1 / 255.0, 1.0);
    return ink;
}

const cv::Mat& blankAt(double dpi)
{
    return testing::blankSheet(dpi);
}

// The PDF rasterised at 200 dpi by pdftoppm; empty, with the reason, if that fails.
const cv::Mat& pdfAt200(QString* problem)
{
    // These three outlive the call, so the external program runs at most once per test process. A
    // failed attempt is remembered too: later callers get the same empty image and the same reason
    // without trying again.
    static cv::Mat render;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        QTemporaryDir dir;
        QFile pdf(dir.filePath("blank.pdf"));
        if (pdftoppm.isEmpty()) {
            failure = "pdftoppm (poppler-utils) is not installed; scripts/test.sh installs it";
        } else if (!pdf.open(QIODevice::WriteOnly) || pdf.write(renderBlankSheetPdf()) < 0) {
            failure = "cannot write " + pdf.fileName();
        } else {
            // Closing flushes QFile's buffer to disk; without it the child process could read a
            // truncated PDF.
            pdf.close();
            // With -singlefile the output is named page.png, with no page number added. The exit
            // code is not looked at: a run that failed shows up below as an image that cannot be
            // loaded, since imread returns an empty matrix then. The load has to happen in this
            // block, because the temporary folder is deleted at its end.
            QProcess::execute(pdftoppm, {"-r", "200", "-png", "-singlefile", pdf.fileName(), dir.filePath("page")});
            render = cv::imread(dir.filePath("page.png").toStdString(), cv::IMREAD_COLOR);
            if (render.empty())
                failure = "pdftoppm did not render the PDF";
        }
    }
    *problem = failure;
    return render;
}

// Does not skip by itself. QSKIP returns from the function it stands in, so it has to be written
// in the test; callers must check the returned image for empty and skip there. The reason goes out
// here as a warning.
const cv::Mat& pdfAt200OrSkip()
{
    QString problem;
    const cv::Mat& render = pdfAt200(&problem);
    if (render.empty())
        qWarning("%s", qPrintable(problem));
    return render;
}

// First and last dark pixel along a horizontal or vertical segment, -1 if none.
struct Run
{
    int first = -1;
    int last = -1;
};

// Scans both end points and everything between them, so from must be the left or upper end; the
// other way round the loop does not run and the result stays -1, -1. Gaps are not noticed: first
// and last are the outermost dark pixels, so a segment should cross a single printed line.
Run darkRun(const cv::Mat& ink, cv::Point from, cv::Point to)
{
    Run run;
    const bool horizontal = from.y == to.y;
    for (int i = horizontal ? from.x : from.y; i <= (horizontal ? to.x : to.y); ++i) {
        const double value = horizontal ? ink.at<double>(from.y, i) : ink.at<double>(i, from.x);
        if (value > 0.5) {
            if (run.first < 0)
                run.first = i;
            run.last = i;
        }
    }
    return run;
}

// A square with an odd side, so that the rounded centre is its middle pixel: a half of 18 around
// (415, 357) covers columns 397 to 433. It is not clipped to the image, so callers must keep it
// inside.
cv::Rect around(cv::Point2d centre, int half)
{
    return {int(std::lround(centre.x)) - half, int(std::lround(centre.y)) - half, 2 * half + 1, 2 * half + 1};
}

// The area is a sum of ink, in units of one fully black pixel. The centroid is in the coordinates
// of the whole image, or (-1, -1) with area 0 when the window holds no ink.
struct InkMoments
{
    double area;
    cv::Point2d centroid;
};

InkMoments inkMoments(const cv::Mat& ink, cv::Rect window)
{
    const cv::Moments m = cv::moments(ink(window));
    if (m.m00 <= 0)
        return {0, {-1, -1}};
    // OpenCV takes the moments of a submatrix from the submatrix's own corner, so the window's
    // origin is added back. Dividing by the total ink m00 turns the first moments into a mean
    // position.
    return {m.m00, {window.x + m.m10 / m.m00, window.y + m.m01 / m.m00}};
}

// The distance from the centre, averaged over pixels with their ink as the weight. Together with
// the area it tells a thin wide ring from a thick narrow one; a window without ink gives 0.
double meanInkRadius(const cv::Mat& ink, cv::Rect window, cv::Point2d centre)
{
    double weighted = 0, total = 0;
    for (int y = window.y; y < window.y + window.height; ++y)
        for (int x = window.x; x < window.x + window.width; ++x) {
            const double value = ink.at<double>(y, x);
            weighted += value * std::hypot(x - centre.x, y - centre.y);
            total += value;
        }
    return total > 0 ? weighted / total : 0;
}

// Where a guide-blue line crosses a row: the centroid of its missing red.
double blueLineAt(const cv::Mat& bgr, int y, int fromX, int toX)
{
    double weighted = 0, total = 0;
    for (int x = fromX; x <= toX; ++x) {
        // Channel 2 of a BGR pixel is red. Guide blue has red 214, so it weighs 41, while white
        // weighs nothing. A line on columns 455 and 456 therefore measures 455.5; a row without
        // colour gives -1.
        const double missingRed = 255 - bgr.at<cv::Vec3b>(y, x)[2];
        weighted += missingRed * x;
        total += missingRed;
    }
    return total > 0 ? weighted / total : -1;
}

cv::Point2d atDpi(cv::Point2d framePoint, double dpi)
{
    const double scale = dpi / 200;
    // An integer names a pixel's centre, so the scaling has to be done from the pixel's edge, half
    // a pixel further out. For x 826 at 300 dpi that is 826.5 * 1.5 - 0.5 = 1239.25; plain
    // multiplication would give 1239. At 200 dpi the point is unchanged.
    return (framePoint + cv::Point2d(0.5, 0.5)) * scale - cv::Point2d(0.5, 0.5);
}

cv::Mat darkMask(const cv::Mat& bgr)
{
    cv::Mat grey, mask;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    // Grey 127 and below becomes 255, the rest 0. Guide blue has a grey of about 232, so the code
    // boxes drop out of the mask and are not counted as shapes by the tests built on it.
    cv::threshold(grey, mask, 127, 255, cv::THRESH_BINARY_INV);
    return mask;
}

// The border's outer rectangle scaled to an image of the given width.
cv::Rect borderIn(const cv::Mat& image)
{
    // 1653 is the width of the 200 dpi frame. The near edges are rounded down and the far ones up,
    // so the rectangle also covers border pixels that are only partly inked at other resolutions;
    // otherwise a sliver of the border could count as a mark in the margin.
    const double scale = image.cols / 1653.0;
    using namespace SheetLayout;
    const int left = int(std::floor(borderLeft * scale)), top = int(std::floor(borderTop * scale));
    const int right = int(std::ceil(borderRight * scale)), bottom = int(std::ceil(borderBottom * scale));
    return {left, top, right - left, bottom - top};
}

const char* const markvellSheet = MARKVELL_BUILD_BIN_DIR "/markvell-sheet";
} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the test of the same name, which then runs once per row. The names and types given to QFETCH
// must match the columns added there.
class BlankSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void pageSizeFollowsDpi_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The other sizes are the frame's 1653 x 2338 scaled by dpi / 200 and rounded, not A4's
        // millimetres converted afresh. At 150 dpi, 1653 * 0.75 = 1239.75 gives 1240 and 2338 *
        // 0.75 = 1753.5 gives 1754. At 300 dpi the height is 3507, where 297 mm would round to
        // 3508.
        QTest::newRow("frame") << 200.0 << 1653 << 2338;
        QTest::newRow("300 dpi") << 300.0 << 2480 << 3507;
        QTest::newRow("150 dpi") << 150.0 << 1240 << 1754;
        QTest::newRow("72 dpi") << 72.0 << 595 << 842;
    }

    void pageSizeFollowsDpi()
    {
        QFETCH(double, dpi);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(sheetPixelSize(dpi), cv::Size(width, height));
    }

    void renderIsWhiteColourPaper()
    {
        const cv::Mat& sheet = blankAt(300);
        QCOMPARE(sheet.size(), cv::Size(2480, 3507));
        // The measuring helpers read pixels as three bytes in BGR order, so a grey or four-channel
        // render would be misread by them.
        QCOMPARE(sheet.type(), CV_8UC3);
        QCOMPARE(sheet.at<cv::Vec3b>(10, 10), cv::Vec3b(255, 255, 255));
    }

    void borderLandsOnItsPixels_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The layout's outer edges, the right and bottom ones exclusive ends, the stroke
        // drawn inward.
        using namespace SheetLayout;
        // Each segment starts on one side of the border line and ends on the other, at a place
        // where nothing else dark lies on it, because darkRun would stretch the run to include any
        // other mark.
        QTest::newRow("left") << QPoint(150, 1000) << QPoint(300, 1000) << borderLeft << borderLeft + borderStroke - 1;
        QTest::newRow("right") << QPoint(1350, 1000) << QPoint(1500, 1000) << borderRight - borderStroke
                               << borderRight - 1;
        QTest::newRow("top") << QPoint(700, 150) << QPoint(700, 300) << borderTop << borderTop + borderStroke - 1;
        QTest::newRow("bottom") << QPoint(620, 1990) << QPoint(620, 2200) << borderBottom - borderStroke
                                << borderBottom - 1;
    }

    void borderLandsOnItsPixels()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, first);
        QFETCH(int, last);
        const cv::Mat ink = inkOf(blankAt(200));
        const Run run = darkRun(ink, {from.x(), from.y()}, {to.x(), to.y()});
        QCOMPARE(run.first, first);
        QCOMPARE(run.last, last);
        // Whole pixels: solid black inside, clean paper either side.
        const bool horizontal = from.y() == to.y();
        const auto at = [&](int i) { return horizontal ? ink.at<double>(from.y(), i) : ink.at<double>(i, from.x()); };
        // darkRun counts a pixel from half ink upwards, so a stroke smeared over its neighbours
        // could still give the right ends. Checking for full ink inside and bare paper just
        // outside rules that out.
        for (int i = first; i <= last; ++i)
            QVERIFY2(at(i) > 0.99, qPrintable(QString("pixel %1 is not solid").arg(i)));
        QVERIFY(at(first - 1) < 0.01);
        QVERIFY(at(last + 1) < 0.01);
    }

    void markerIsTheLayoutTriangle()
    {
        const cv::Mat ink = inkOf(blankAt(200));
        const cv::Rect topMargin(0, 0, 1653, 199);
        const InkMoments marker = inkMoments(ink, topMargin);
        // The figures fit a triangle pointing up, with its tip at (826, 98) and its base from
        // (796, 150) to (856, 150): the area is 60 * 52 / 2 = 1560 and the centroid's y is (98 +
        // 150 + 150) / 3 = 398 / 3. The moments take in the whole strip, so other ink in the top
        // margin would fail these checks as well.
        QVERIFY2(std::abs(marker.area - 1560) < 2, qPrintable(QString::number(marker.area)));
        QVERIFY(std::abs(marker.centroid.x - 826) < 0.05);
        QVERIFY(std::abs(marker.centroid.y - 398 / 3.0) < 0.05);
        // Every pixel the triangle touches, however little.
        cv::Mat touched = ink(topMargin) > 0.002;
        // The limit lies below one grey step, 1 / 255 or about 0.004, so the faintest tint counts.
        // The corners sit on pixel centres, hence 61 columns, 796 to 856, and 53 rows, 98 to 150,
        // for a triangle of 60 by 52.
        const cv::Rect bounds = cv::boundingRect(touched);
        QVERIFY2(bounds == cv::Rect(796, 98, 61, 53),
                 qPrintable(QString("touched %1..%2 x %3..%4")
                                .arg(bounds.x)
                                .arg(bounds.br().x - 1)
                                .arg(bounds.y)
                                .arg(bounds.br().y - 1)));
    }

    void bubbleRingsAreCentred_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("inner"); // the ring's ink lies between these radii
        QTest::addColumn<double>("outer");
        // Answer rings: outer edge 15, stroke 3. Version rings: outer edge 14.5, stroke 4.
        const struct
        {
            const char* name;
            QPointF centre;
            double inner;
            double outer;
        } bubbles[] = {
            {"version A", {415, 357}, 10.5, 14.5},     {"version E", {615, 357}, 10.5, 14.5},
            {"question 1 A", {344, 459}, 12, 15},      {"question 29 E", {548, 2046}, 12, 15},
            {"question 30 C", {846, 459}, 12, 15},     {"question 45 B", {795, 1309}, 12, 15},
            {"last question E", {1348, 2046}, 12, 15},
        };
        // Pairs the seven bubbles with three resolutions, giving 21 rows. Centres and radii stay
        // in frame pixels here; the test scales them.
        for (const double dpi : {200.0, 150.0, 300.0})
            for (const auto& bubble : bubbles)
                QTest::addRow("%s at %g dpi", bubble.name, dpi) << dpi << bubble.centre << bubble.inner << bubble.outer;
    }

    void bubbleRingsAreCentred()
    {
        QFETCH(double, dpi);
        QFETCH(QPointF, centre);
        QFETCH(double, inner);
        QFETCH(double, outer);
        const double scale = dpi / 200;
        const cv::Point2d expected = atDpi({centre.x(), centre.y()}, dpi);
        const cv::Mat ink = inkOf(blankAt(dpi));
        // 18 frame pixels leave a margin of 3 around the largest ring, which has radius 15. The
        // window must hold nothing but the ring, since other ink would shift the centroid and add
        // to the area.
        const cv::Rect window = around(expected, int(std::ceil(18 * scale)));
        const InkMoments ring = inkMoments(ink, window);
        QVERIFY2(cv::norm(ring.centroid - expected) < 0.25,
                 qPrintable(QString("ring centre at (%1, %2)").arg(ring.centroid.x).arg(ring.centroid.y)));
        // For an answer ring at 200 dpi this is pi * (225 - 144), about 254.5 pixels, and the 2
        // percent allowed is about 5. An area grows with the square of the scale, hence the factor
        // twice.
        const double area = M_PI * (outer * outer - inner * inner) * scale * scale;
        QVERIFY2(std::abs(ring.area - area) < 0.02 * area, qPrintable(QString::number(ring.area)));
        // The area-weighted mean radius of a flat ring between the two radii.
        const double meanRadius = 2.0 / 3 * (std::pow(outer, 3) - std::pow(inner, 3)) / (outer * outer - inner * inner);
        QVERIFY2(std::abs(meanInkRadius(ink, window, expected) - meanRadius * scale) < 0.2,
                 qPrintable(QString::number(meanInkRadius(ink, window, expected) / scale)));
        // A dot of a pixel or two in the middle would pass within the tolerances above, so the
        // centre is checked by itself for bare paper.
        QCOMPARE(ink.at<double>(int(std::lround(expected.y)), int(std::lround(expected.x))), 0.0);
    }

    void codeBoxesAreGuideBlue()
    {
        const cv::Mat& sheet = blankAt(200);
        const cv::Vec3b guideBlue(255, 236, 214);
        const cv::Vec3b paper(255, 255, 255);
        for (int c = 0; c < 8; ++c) {
            // Boxes are 90 apart, so the first has its sides at 455 and 515 and the eighth at 1085
            // and 1145. Lines are two pixels thick and lie inward from these figures: columns left
            // and left + 1, then right - 1 and right.
            const int left = 455 + 90 * c;
            const int right = left + 60;
            // Across the sides between the dots, and across top and bottom mid-box.
            const int y = 250;
            const int x = left + 30;
            const struct
            {
                cv::Point pixel;
                cv::Vec3b colour;
            } probes[] = {
                {{left - 1, y}, paper},  {{left, y}, guideBlue},       {{left + 1, y}, guideBlue},
                {{left + 2, y}, paper},  {{right - 2, y}, paper},      {{right - 1, y}, guideBlue},
                {{right, y}, guideBlue}, {{right + 1, y}, paper},      {{x, 224}, paper},
                {{x, 225}, guideBlue},   {{x, 226}, guideBlue},        {{x, 227}, paper},
                {{x, 313}, paper},       {{x, 314}, guideBlue},        {{x, 315}, guideBlue},
                {{x, 316}, paper},       {{left + 5, 270}, guideBlue}, {{right - 5, 310}, guideBlue},
            };
            for (const auto& probe : probes) {
                const cv::Vec3b found = sheet.at<cv::Vec3b>(probe.pixel);
                // The largest difference in a single channel may be 1, which allows for rounding
                // of the colour but not for a blended edge pixel.
                QVERIFY2(cv::norm(found, probe.colour, cv::NORM_INF) <= 1,
                         qPrintable(QString("box %1, pixel (%2, %3)").arg(c).arg(probe.pixel.x).arg(probe.pixel.y)));
            }
        }
    }

    void marginsCarryOnlyTheMarker_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<bool>("fromPdf");
        QTest::newRow("150 dpi") << 150.0 << false;
        QTest::newRow("200 dpi") << 200.0 << false;
        QTest::newRow("300 dpi") << 300.0 << false;
        // The picture of the PDF exists at 200 dpi alone, so the row has to say 200: the test
        // scales the marker's expected place by this column.
        QTest::newRow("PDF at 200 dpi") << 200.0 << true;
    }

    void marginsCarryOnlyTheMarker()
    {
        QFETCH(double, dpi);
        QFETCH(bool, fromPdf);
        const cv::Mat& sheet = fromPdf ? pdfAt200OrSkip() : blankAt(dpi);
        if (sheet.empty())
            QSKIP("pdftoppm cannot render the PDF (see the warning)");
        cv::Mat dark = darkMask(sheet);
        // The submatrix shares its pixels with dark, so this erases the border and everything
        // within it from the mask and leaves the margins.
        dark(borderIn(sheet)).setTo(0);
        cv::Mat labels, stats, centroids;
        const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids);
        // OpenCV counts the background as component 0, so 2 means exactly one dark shape, whose
        // centroid is in row 1. A single stray dark pixel in a margin, unless it touches the
        // marker, makes it 3.
        QCOMPARE(count, 2); // the paper and the marker
        const cv::Point2d expected = atDpi({826, 398 / 3.0}, dpi);
        QVERIFY(cv::norm(cv::Point2d(centroids.at<double>(1, 0), centroids.at<double>(1, 1)) - expected) < 1.5);
    }

    // With the letters of a word joined up, every dark shape inside the border is a bubble,
    // a line to write on, or a word small enough that blur never turns it into a blob the
    // orientation step could take for the marker.
    void wordsStaySmall_data()
    {
        QTest::addColumn<bool>("fromPdf");
        QTest::newRow("raster") << false;
        QTest::newRow("PDF") << true;
    }

    void wordsStaySmall()
    {
        QFETCH(bool, fromPdf);
        const cv::Mat& sheet = fromPdf ? pdfAt200OrSkip() : blankAt(200);
        if (sheet.empty())
            QSKIP("pdftoppm cannot render the PDF (see the warning)");
        cv::Mat dark = darkMask(sheet);
        cv::Mat inside = cv::Mat::zeros(dark.size(), CV_8U);
        // Columns 210 to 1440 and rows 210 to 2070, which keeps the border itself out; joined to
        // nearby print, it would form one huge shape.
        inside(cv::Rect(210, 210, 1231, 1861)).setTo(255);
        dark &= inside;
        // Letters of one word lie closer than this; words lie at least 8 px apart.
        const int join = 3;
        cv::Mat joined;
        // The 7 x 7 square grows each shape by 3 pixels on every side. Two shapes with up to six
        // clear pixels between them merge, and seven keep them apart, so a word becomes one
        // component and its neighbours stay separate.
        cv::dilate(dark, joined, cv::getStructuringElement(cv::MORPH_RECT, {2 * join + 1, 2 * join + 1}));
        cv::Mat labels, stats, centroids;
        const int count = cv::connectedComponentsWithStats(joined, labels, stats, centroids);
        int words = 0;
        for (int label = 1; label < count; ++label) {
            // The labels come from the thickened picture, so they are cut back to the original
            // dark pixels first; the size measured is that of the ink, not of the ink plus 3
            // pixels all round.
            const cv::Rect ink = cv::boundingRect(dark & (labels == label));
            const bool hollow = dark.at<uchar>((ink.tl() + ink.br()) / 2) == 0;
            // Version rings are 29 frame pixels across and answer rings 30; the range leaves room
            // for partly inked edge pixels. The paper at the middle tells a ring from a solid blob
            // of the same size.
            const bool bubble = hollow && ink.width >= 29 && ink.width <= 32 && ink.height >= 29 && ink.height <= 32;
            const bool writeLine = ink.height <= 3 && ink.width >= 100;
            if (bubble || writeLine)
                continue;
            ++words;
            const QString where = QString("%1 x %2 at (%3, %4)").arg(ink.width).arg(ink.height).arg(ink.x).arg(ink.y);
            // The box area is limited beside the two sides, as 50 x 24 would already be 1200. A
            // word 50 wide may be 11 high, at 550, but not 12, at 600.
            QVERIFY2(ink.width <= 50 && ink.height <= 24 && ink.area() < 560, qPrintable(where));
        }
        // Without this a blank picture, or a mask that removed everything, would pass with nothing
        // checked.
        QVERIFY(words > 0);
    }

    // Everyday words are printed; what is refused is what does not fit its line, or
    // cannot be printed at all.
    void headingRule_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("problem"); // a part of the refusal; empty when printed
        QTest::newRow("long words") << "Electricity"
                                    << "16 December 2026" << QString();
        QTest::newRow("a long name") << "Thermodynamics of Electricity"
                                     << "Wednesday" << QString();
        QTest::newRow("name too long") << "Electricity and Magnetism, final exam"
                                       << ""
                                       << "The exam is 5 mm too long for its line";
        // One word of thirty wide capitals has no blank at which a line could be broken. Just the
        // start of the message is given, so the row does not depend on the length it reports.
        QTest::newRow("one word past the line") << QString(30, 'M') << ""
                                                << "The exam is";
        QTest::newRow("date too long") << ""
                                       << "Wednesday 16 December 2026"
                                       << "The date is";
        QTest::newRow("accents and a dash")
            << QString::fromUtf8("Prüfung Physik – 3b") << QString::fromUtf8("2 Jän 2027") << QString();
        QTest::newRow("a script the font has") << QString::fromUtf8("Физика 3б") << "" << QString();
        QTest::newRow("a character the font lacks")
            << QString::fromUtf8("物理 3b") << ""
            << QString::fromUtf8("The exam holds \u201c物\u201d (U+7269), which the sheet's font cannot print");
        QTest::newRow("a control") << "Physics\t3b"
                                   << ""
                                   << "The exam holds U+0009";
        QTest::newRow("a blank that does not break") << ""
                                                     << "2\u00a0Jan" << QString();
    }
    void headingRule()
    {
        QFETCH(QString, exam);
        QFETCH(QString, date);
        QFETCH(QString, problem);
        // headingProblem answers with an empty string when the heading can be printed and with the
        // refusal otherwise. The test looks for the expected text anywhere in it, so a row can
        // name only the part it cares about.
        const std::string found = SheetDrawing::headingProblem({exam.toStdString(), date.toStdString()});
        if (problem.isEmpty())
            QVERIFY2(found.empty(), found.c_str());
        else
            QVERIFY2(QString::fromStdString(found).contains(problem), found.c_str());
    }

    // The room allowed is the room there is: the longest word of wide capitals that is
    // allowed ends within a letter of its write line's end, and never past it.
    void headingUsesItsWholeLine()
    {
        for (const bool exam : {true, false}) {
            std::string word;
            for (;;) {
                // Adds M and W in turn, by the length so far: M, MW, MWM and so on. The loop ends
                // when a word is refused, so it relies on the rule refusing some length; word then
                // holds the longest one accepted.
                const std::string longer = word + "MW"[word.size() % 2];
                const SheetDrawing::SheetHeading heading =
                    exam ? SheetDrawing::SheetHeading{longer, ""} : SheetDrawing::SheetHeading{"", longer};
                if (!SheetDrawing::headingProblem(heading).empty())
                    break;
                word = longer;
            }
            // The pointers found below point into this vector, so it has to stay alive and
            // unchanged until the last check of the round.
            const std::vector<SheetDrawing::Item> items = SheetDrawing::blankSheet(
                {}, exam ? SheetDrawing::SheetHeading{word, ""} : SheetDrawing::SheetHeading{"", word});
            const SheetDrawing::Text* text = nullptr;
            for (const SheetDrawing::Item& item : items)
                if (const auto* t = std::get_if<SheetDrawing::Text>(&item.shape); t && t->text == word)
                    text = t;
            QVERIFY(text);
            // The write line under the word: a stroke just below its baseline.
            const SheetDrawing::Stroke* line = nullptr;
            for (const SheetDrawing::Item& item : items)
                if (const auto* stroke = std::get_if<SheetDrawing::Stroke>(&item.shape); stroke &&
                    stroke->from.y == stroke->to.y && std::abs(stroke->from.y - text->origin.y) < 8 &&
                    stroke->from.x <= text->origin.x && stroke->to.x > text->origin.x)
                    line = stroke;
            QVERIFY(line);
            const SheetText::InkSpan ink = SheetText::inkSpan(word, {text->capHeight, text->stroke});
            const double end = text->origin.x + ink.right;
            // inkSpan measures from the text's origin, so the origin is added to get a place on
            // the page. The word must not pass the line's end, and must stop less than 15 short of
            // it, so a rule stricter than the room available fails too.
            QVERIFY2(end <= line->to.x && end > line->to.x - 15,
                     qPrintable(QString("%1 ends at %2, its line at %3").arg(word.c_str()).arg(end).arg(line->to.x)));
        }
    }

    // One A4 page (Qt's writer gives the page in whole points, 595 x 842), its font
    // embedded so that any printer prints the words as drawn.
    void pdfIsOneA4Page()
    {
        const QScopedPointer<Poppler::Document> document(Poppler::Document::loadFromData(renderBlankSheetPdf()));
        QVERIFY(document);
        QCOMPARE(document->numPages(), 1);
        const QScopedPointer<Poppler::Page> page(document->page(0));
        QCOMPARE(page->pageSizeF(), QSizeF(595, 842));
        const QList<Poppler::FontInfo> fonts = document->fonts();
        QCOMPARE(fonts.size(), 1);
        // Looks for the name within the font's name, because a subset embedded in a PDF carries a
        // tag and a plus sign in front of it.
        QVERIFY2(fonts.first().name().contains("DejaVuSans"), qPrintable(fonts.first().name()));
        QVERIFY(fonts.first().isEmbedded());
    }

    // The exam's name and date come back out of the PDF as they were typed.
    void headingIsPrintedAsWritten_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("date");
        QTest::newRow("accents and a dash")
            << QString::fromUtf8("Prüfung Physik – 3b") << QString::fromUtf8("2 Jän 2027");
        QTest::newRow("French") << QString::fromUtf8("Chimie, 1re année") << QString::fromUtf8("déc. 2026");
        QTest::newRow("Cyrillic") << QString::fromUtf8("Физика 3б") << QString();
    }

    void headingIsPrintedAsWritten()
    {
        QFETCH(QString, exam);
        QFETCH(QString, date);
        const SheetDrawing::SheetHeading heading{exam.toStdString(), date.toStdString()};
        QVERIFY2(SheetDrawing::headingProblem(heading).empty(), SheetDrawing::headingProblem(heading).c_str());
        const QScopedPointer<Poppler::Document> document(Poppler::Document::loadFromData(renderBlankSheetPdf(heading)));
        QVERIFY(document);
        const QScopedPointer<Poppler::Page> page(document->page(0));
        // The words whose middle lies in an area of the page, in points from its top left.
        const auto wordsIn = [&](const QRectF& area) {
            QStringList words;
            // Poppler hands over the text boxes to the caller, so each is deleted after use,
            // whether or not it was in the area. Testing the middle of a box keeps a word that
            // sticks out slightly over the edge.
            for (Poppler::TextBox* box : page->textList()) {
                if (area.contains(box->boundingBox().center()))
                    words << box->text();
                delete box;
            }
            return words.join(' ');
        };
        // The title band's write lines: the exam's from x 700 frame pixels on the second
        // line, the date's from 1260 on the first (0.36 points a frame pixel).
        const QString examLine = wordsIn(QRectF(250, 125, 95, 20));
        const QString dateLine = wordsIn(QRectF(450, 115, 75, 20));
        // The printed label is read back with the value. For an empty field the trimming leaves
        // the bare label, as in the Cyrillic row, whose date line must read just "Date".
        QCOMPARE(examLine, ("Exam " + exam).trimmed());
        QCOMPARE(dateLine, ("Date " + date).trimmed());
    }

    // pdftoppm puts the page's top left corner at the image's, so at 200 dpi the PDF's
    // print lands on the raster renderer's pixels: the readers' figures are those of both.
    void pdfPrintsWhereTheRasterDoes_data()
    {
        QTest::addColumn<QPointF>("pdf");
        QTest::addColumn<QPointF>("raster");
        QString problem;
        const cv::Mat& page = pdfAt200(&problem);
        if (page.empty())
            QSKIP(qPrintable(problem));
        const cv::Mat& raster = blankAt(200);
        const auto measure = [](const cv::Mat& sheet, const std::function<QPointF(const cv::Mat&)>& what) {
            return what(sheet);
        };
        const auto add = [&](const QString& name, const std::function<QPointF(const cv::Mat&)>& what) {
            // Runs one measurement on both pictures and stores the pair as a row, so the work is
            // done while the table is built and the test itself only compares.
            QTest::newRow(qPrintable(name)) << measure(page, what) << measure(raster, what);
        };
        const auto runAcross = [](cv::Point from, cv::Point to) {
            // Captures the end points by value, because the returned function is called after
            // runAcross has returned.
            return [=](const cv::Mat& sheet) {
                const Run run = darkRun(inkOf(sheet), from, to);
                return QPointF(run.first, run.last);
            };
        };
        add("border left", runAcross({150, 1000}, {300, 1000}));
        add("border right", runAcross({1350, 1000}, {1500, 1000}));
        add("border top", runAcross({700, 150}, {700, 300}));
        add("border bottom", runAcross({620, 1990}, {620, 2200}));
        add("marker", [](const cv::Mat& sheet) {
            const cv::Point2d centre = inkMoments(inkOf(sheet), {0, 0, 1653, 199}).centroid;
            return QPointF(centre.x, centre.y);
        });
        add("marker's extent", [](const cv::Mat& sheet) {
            const cv::Rect bounds = cv::boundingRect(darkMask(sheet)(cv::Rect(0, 0, 1653, 199)));
            return QPointF(bounds.width, bounds.height);
        });
        for (const QPointF bubble : {QPointF(415, 357), QPointF(615, 357), QPointF(344, 459), QPointF(1348, 2046)}) {
            const auto centre = [=](const cv::Mat& sheet) {
                const cv::Point2d found = inkMoments(inkOf(sheet), around({bubble.x(), bubble.y()}, 18)).centroid;
                return QPointF(found.x, found.y);
            };
            const auto radius = [=](const cv::Mat& sheet) {
                const cv::Point2d c(bubble.x(), bubble.y());
                // A radius is a single number, so it goes in x and y stays 0 for both pictures,
                // which makes the comparison of y pass by itself.
                return QPointF(meanInkRadius(inkOf(sheet), around(c, 18), c), 0);
            };
            add(QString("ring at (%1, %2)").arg(bubble.x()).arg(bubble.y()), centre);
            add(QString("ring at (%1, %2), its radius").arg(bubble.x()).arg(bubble.y()), radius);
        }
        for (const int c : {0, 3, 7}) {
            const int left = 455 + 90 * c;
            add(QString("code box %1 sides").arg(c), [=](const cv::Mat& sheet) {
                // Nine columns around each side, enough to find a line that is a little off
                // without reaching other print. For box 0 the raster's sides lie at 455.5 and
                // 514.5.
                return QPointF(blueLineAt(sheet, 250, left - 4, left + 4),
                               blueLineAt(sheet, 250, left + 56, left + 64));
            });
            add(QString("code box %1 top and bottom").arg(c), [=](const cv::Mat& sheet) {
                cv::Mat column;
                // Turns a strip one pixel wide into a single row, so blueLineAt, which reads along
                // a row, can find level lines: its y is 0 and its x is the row in the sheet.
                cv::transpose(sheet(cv::Rect(left + 30, 0, 1, sheet.rows)), column);
                return QPointF(blueLineAt(column, 0, 221, 229), blueLineAt(column, 0, 310, 318));
            });
        }
    }

    void pdfPrintsWhereTheRasterDoes()
    {
        QFETCH(QPointF, pdf);
        QFETCH(QPointF, raster);
        const QPointF offset = pdf - raster;
        // One pixel at 200 dpi is 25.4 / 200 = 0.127 mm. The same limit applies to the rows that
        // hold a size or a radius instead of a position.
        QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                 qPrintable(QString("off by (%1, %2)").arg(offset.x()).arg(offset.y())));
    }

    void blankCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("written"); // "png", "pdf" or "" for no file
        // A leading @ stands for the test's temporary folder. The exit codes expected are 0 for
        // success, 2 for arguments that are refused, and 1 when the arguments are in order but the
        // file cannot be written, as with the missing folder.
        QTest::newRow("png at 150 dpi") << QStringList{"--dpi", "150", "--out", "@/sheet.png"} << 0 << "png";
        QTest::newRow("png at the default") << QStringList{"--out", "@/sheet.PNG"} << 0 << "png";
        QTest::newRow("pdf ignores dpi") << QStringList{"--out", "@/sheet.pdf", "--dpi", "300"} << 0 << "pdf";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "";
        QTest::newRow("no output") << QStringList{"--dpi", "300"} << 2 << "";
        QTest::newRow("unknown format") << QStringList{"--out", "@/sheet.jpg"} << 2 << "";
        QTest::newRow("dpi not a number") << QStringList{"--dpi", "high", "--out", "@/sheet.png"} << 2 << "";
        QTest::newRow("dpi too low") << QStringList{"--dpi", "0", "--out", "@/sheet.png"} << 2 << "";
        QTest::newRow("unknown option") << QStringList{"--colour", "--out", "@/sheet.png"} << 2 << "";
        QTest::newRow("stray argument") << QStringList{"--out", "@/sheet.png", "extra"} << 2 << "";
        QTest::newRow("missing folder") << QStringList{"--out", "@/none/sheet.png"} << 1 << "";
        // The same rule for the heading as in the program.
        QTest::newRow("long words") << QStringList{"--exam",           "Electricity", "--date",
                                                   "16 December 2026", "--out",       "@/sheet.png"}
                                    << 0 << "png";
        QTest::newRow("exam too long") << QStringList{"--exam", "Electricity and Magnetism, final exam", "--out",
                                                      "@/sheet.png"}
                                       << 2 << "";
        QTest::newRow("accented exam, PDF")
            << QStringList{"--exam", QString::fromUtf8("Prüfung Physik – 3b"), "--out", "@/sheet.pdf"} << 0 << "pdf";
        QTest::newRow("accented exam, PNG")
            << QStringList{"--exam", QString::fromUtf8("Prüfung Physik – 3b"), "--out", "@/sheet.png"} << 0 << "png";
        QTest::newRow("a character the font lacks")
            << QStringList{"--exam", QString::fromUtf8("物理"), "--out", "@/sheet.pdf"} << 2 << "";
    }

    void blankCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QString out;
        // Rewrites the argument in place and keeps the path for the checks below, so "@/sheet.png"
        // becomes sheet.png in the new folder. Rows without an @ leave out empty; they expect no
        // file, so it is not used.
        for (QString& argument : arguments)
            if (argument.startsWith('@'))
                out = argument = dir.path() + argument.mid(1);
        QProcess process;
        process.start(markvellSheet, QStringList("blank") + arguments);
        // Waits up to two minutes. The result is also false when the program could not be started,
        // so the exit code is read only after a real run.
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), exitCode);
        if (exitCode == 2)
            QVERIFY(process.readAllStandardError().contains("usage: markvell-sheet blank"));
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        // A refused or failed command must leave nothing behind, not even an empty file.
        QCOMPARE(files.isEmpty(), written.isEmpty());
        if (written == "pdf") {
            // Without --exam the index is -1 and the heading is empty; otherwise the value is the
            // next argument. The date is fixed as empty, so a PDF row that passes --date would
            // need it read here too.
            const int exam = int(arguments.indexOf("--exam"));
            const SheetDrawing::SheetHeading heading{exam < 0 ? "" : arguments.at(exam + 1).toStdString(), ""};
            // The same page; only the creation time may differ.
            QCOMPARE(QFile(out).size(), qint64(renderBlankSheetPdf(heading).size()));
        }
        if (written == "png") {
            // PNG rows either ask for 150 or leave the resolution to the default, 200. A row with
            // another value needs a case here and its own chunk below.
            const double dpi = arguments.contains("150") ? 150 : 200;
            QCOMPARE(cv::imread(out.toStdString()).size(), sheetPixelSize(dpi));
            QFile file(out);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The resolution chunk, checksum included, as zlib's crc32 computes it.
            const QByteArray chunk = QByteArray::fromHex(dpi == 150 ? "0000000970485973000017120000171201679fd252"
                                                                    : "000000097048597300001ec200001ec2016ed0753e");
            // A PNG starts with an 8-byte signature and a header chunk of 4 + 4 + 13 + 4 = 25
            // bytes, so offset 33 is the first byte after the header. The resolution must
            // therefore be the very next chunk. Both sides are compared as hex so that a mismatch
            // can be read in the log.
            QCOMPARE(file.readAll().mid(33, chunk.size()).toHex(), chunk.toHex());
        }
    }
};

// The Gui application: the PDF's font and the check of a heading's characters need it.
QTEST_MAIN(BlankSheetTest)
#include "test_blank_sheet.moc"
