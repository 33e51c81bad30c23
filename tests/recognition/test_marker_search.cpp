// The printed text must never pass for the orientation marker: on blank and filled
// sheets, and on sheets whose title band carries the densest exam names and dates a
// teacher may print, scanned at 150, 200 and 300 dpi, blurred up to 1.3 px of the frame
// (2 px for the headings at 150 dpi),
// saved as JPEG 50 and fed in all four orientations, the marker search finds exactly one
// shape, and it sits where the marker is.
//
// Measured at 150 dpi with a blur of 2 px: eight wide capitals ("MWMWMWMW"),
// "Electricity" and a word of twelve wide capitals blur into one three-cornered blob of
// 1180 to 1570 px² of the frame, inside the marker's area bounds, but 4 to 7 times longer
// than high; the marker is 1.15. Shorter words stay under the lower area bound.

#include "printing/SheetRenderer.h"
#include "recognition/MarkerSearch.h"
#include "simulation/PageTurn.h"
#include "simulation/ScanSimulator.h"
#include "tests/support/SheetFixtures.h"

#include <QtTest>

#include <opencv2/imgproc.hpp>

#include <map>

using namespace markvell;

namespace {
// As many copies of word as a line takes, for the exam and for the date line.
SheetDrawing::SheetHeading packedHeading(const std::string& examWord, const std::string& dateWord)
{
    SheetDrawing::SheetHeading heading;
    for (auto [line, word] : {std::pair{&SheetDrawing::SheetHeading::exam, examWord},
                              std::pair{&SheetDrawing::SheetHeading::date, dateWord}}) {
        for (;;) {
            SheetDrawing::SheetHeading longer = heading;
            longer.*line += (longer.*line).empty() ? word : " " + word;
            if (!SheetDrawing::headingProblem(longer).empty())
                break;
            heading = longer;
        }
    }
    return heading;
}

// The longest word of wide capitals each line takes, one a line.
SheetDrawing::SheetHeading widestWords()
{
    SheetDrawing::SheetHeading heading;
    for (std::string SheetDrawing::SheetHeading::*line :
         {&SheetDrawing::SheetHeading::exam, &SheetDrawing::SheetHeading::date}) {
        for (;;) {
            SheetDrawing::SheetHeading longer = heading;
            longer.*line += "MW"[(longer.*line).size() % 2];
            if (!SheetDrawing::headingProblem(longer).empty())
                break;
            heading = longer;
        }
    }
    return heading;
}

// The headings printed on the "headed" sheets, by kind.
SheetDrawing::SheetHeading headingOf(const QString& kind)
{
    if (kind == "headed")
        return packedHeading("MWMWMWMW", "MWMWMWMW"); // the most marker-like blobs measured
    if (kind == "widest words")
        return widestWords();
    SheetDrawing::SheetHeading words = packedHeading("Electricity", "December"); // "long words"
    words.date = "16 December 2026";
    return words;
}

const cv::Mat& sheetAt(double dpi, const QString& kind)
{
    static std::map<std::pair<int, QString>, cv::Mat> cache;
    cv::Mat& sheet = cache[{int(dpi), kind}];
    if (sheet.empty())
        sheet = kind == "filled" ? testing::filledSheet(7, dpi)
            : kind == "blank"    ? testing::blankSheet(dpi)
                                 : renderBlankSheet(dpi, {}, headingOf(kind));
    return sheet;
}
} // namespace

class MarkerSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheMarkerQualifies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("blur");
        QTest::addColumn<int>("quarterTurns");
        for (const char* kind : {"blank", "filled", "headed", "widest words", "long words"})
            for (double dpi : {150.0, 200.0, 300.0})
                for (double blur : {0.6, 1.3, 2.0})
                    for (int turns = 0; turns < 4; ++turns) {
                        // Long words blur into one blob at the lowest resolution, the more
                        // the softer the scan.
                        const bool heading = QString(kind) != "blank" && QString(kind) != "filled";
                        if ((QString(kind).contains("words") && dpi > 150) || (blur > 1.3 && (!heading || dpi > 150)))
                            continue;
                        QTest::addRow("%s %d dpi blur %.1f turned %d", kind, int(dpi), blur, turns * 90)
                            << QString(kind) << dpi << blur << turns;
                    }
    }

    void onlyTheMarkerQualifies()
    {
        QFETCH(QString, kind);
        QFETCH(double, dpi);
        QFETCH(double, blur);
        QFETCH(int, quarterTurns);

        ScanOptions scan;
        scan.dpi = dpi;
        scan.blur = blur;
        scan.jpegQuality = 50;
        scan.quarterTurns = quarterTurns;
        scan.rotationDegrees = 1.0;
        scan.paperTone = 240;
        scan.noise = 3;
        scan.seed = quint32(dpi) + quarterTurns;
        const cv::Mat scanned = simulateScan(sheetAt(dpi, kind), dpi, scan);

        const std::vector<MarkerShape> shapes = findMarkerShapes(scanned);
        QString found;
        for (const MarkerShape& shape : shapes)
            found += QString(" (%1, %2) %3 px²;").arg(shape.centre.x).arg(shape.centre.y).arg(shape.area);
        QVERIFY2(shapes.size() == 1, qPrintable("qualifying shapes:" + found));

        const cv::Point2d expected = turnedPageFraction(markerPageFraction(), quarterTurns);
        const cv::Point2d actual(double(shapes[0].centre.x) / scanned.cols, double(shapes[0].centre.y) / scanned.rows);
        QVERIFY2(std::abs(actual.x - expected.x) < 0.03 && std::abs(actual.y - expected.y) < 0.03,
                 qPrintable(QString("marker found at %1, %2 of the page, expected %3, %4")
                                .arg(actual.x)
                                .arg(actual.y)
                                .arg(expected.x)
                                .arg(expected.y)));
    }

    // Specks and pinholes of every size up to about the least marker area hide no
    // triangle and make none: the marker, a light triangle in a dark square (a hollow's
    // contour), a triangle just above the least area and one cut by the picture's edge
    // are found as on the clean page, the same, in the same order.
    void specksChangeNoShape_data()
    {
        QTest::addColumn<int>("largest"); // px across, the least marker area 560 px²
        QTest::newRow("specks below the least area") << 24;
        QTest::newRow("specks about the least area") << 34;
    }
    void specksChangeNoShape()
    {
        QFETCH(int, largest);
        cv::Mat clean(2338, 1653, CV_8UC3, cv::Scalar::all(250));
        const std::vector<cv::Point> marker = {{796, 150}, {856, 150}, {826, 98}};
        cv::fillPoly(clean, std::vector<std::vector<cv::Point>>{marker}, cv::Scalar::all(10));
        cv::rectangle(clean, cv::Rect(780, 1500, 70, 70), cv::Scalar::all(10), cv::FILLED);
        const std::vector<cv::Point> hollow = {{790, 1560}, {840, 1560}, {815, 1515}};
        cv::fillPoly(clean, std::vector<std::vector<cv::Point>>{hollow}, cv::Scalar::all(250));
        // Just above the least area, in a box not much larger.
        const std::vector<cv::Point> small = {{300, 1000}, {338, 1000}, {300, 1038}};
        cv::fillPoly(clean, std::vector<std::vector<cv::Point>>{small}, cv::Scalar::all(10));
        // Cut by the picture's edge, with a notch of paper at the edge: no hollow.
        const std::vector<cv::Point> atTheEdge = {{1150, 0}, {1250, 0}, {1200, 80}};
        cv::fillPoly(clean, std::vector<std::vector<cv::Point>>{atTheEdge}, cv::Scalar::all(10));
        cv::rectangle(clean, cv::Rect(1190, 0, 12, 6), cv::Scalar::all(250), cv::FILLED);
        // The specks are cleared whatever their share, and the clean page is searched as
        // it is.
        LocationParameters cleared, asItIs;
        cleared.markerSpeckleShare = 0;
        asItIs.markerSpeckleShare = 1;
        const std::vector<MarkerShape> expected = findMarkerShapes(clean, asItIs);
        QCOMPARE(int(expected.size()), 4);

        // One speck a cell, apart from the others and from the two shapes, many with a
        // pinhole.
        cv::Mat speckled = clean.clone();
        cv::RNG random(3);
        const int cell = largest + 4;
        for (int y = 0; y + cell <= clean.rows; y += cell)
            for (int x = 0; x + cell <= clean.cols; x += cell) {
                const cv::Rect speck(x + 2, y + 2, random.uniform(1, largest + 1), random.uniform(1, largest + 1));
                if ((speck & cv::Rect(740, 60, 160, 130)).area() > 0 ||
                    (speck & cv::Rect(740, 1460, 150, 150)).area() > 0 ||
                    (speck & cv::Rect(280, 980, 80, 80)).area() > 0 || (speck & cv::Rect(1130, 0, 140, 100)).area() > 0)
                    continue;
                cv::rectangle(speckled, speck, cv::Scalar::all(10), cv::FILLED);
                if (speck.width > 4 && speck.height > 4) {
                    const cv::Size pinhole(random.uniform(1, speck.width - 2), random.uniform(1, speck.height - 2));
                    cv::rectangle(speckled, cv::Rect(speck.tl() + cv::Point(1, 1), pinhole), cv::Scalar::all(250),
                                  cv::FILLED);
                }
            }
        const std::vector<MarkerShape> shapes = findMarkerShapes(speckled, cleared);
        QCOMPARE(shapes.size(), expected.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            QCOMPARE(shapes[i].bounds, expected[i].bounds);
            QCOMPARE(shapes[i].area, expected[i].area);
        }
    }

    // The headings used above may be printed, fill their lines, and are printed.
    void headingsFillTheirLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("wordText"); // empty: the whole exam line is one word
        QTest::newRow("headed") << "headed"
                                << "MWMWMWMW";
        QTest::newRow("widest words") << "widest words" << QString();
        QTest::newRow("long words") << "long words"
                                    << "Electricity";
    }
    void headingsFillTheirLines()
    {
        QFETCH(QString, kind);
        QFETCH(QString, wordText);
        const SheetDrawing::SheetHeading heading = headingOf(kind);
        std::string word = wordText.toStdString();
        QVERIFY2(SheetDrawing::headingProblem(heading).empty(), SheetDrawing::headingProblem(heading).c_str());
        if (word.empty())
            word = heading.exam;
        QVERIFY(word.size() >= 8);
        SheetDrawing::SheetHeading longer = heading;
        longer.exam += kind == "widest words" ? "M" : " " + word;
        QVERIFY(!SheetDrawing::headingProblem(longer).empty());
        int texts = 0;
        for (const SheetDrawing::Item& item : SheetDrawing::blankSheet({}, heading))
            if (const auto* text = std::get_if<SheetDrawing::Text>(&item.shape))
                texts += text->text == word ? 1 : 0;
        QVERIFY(texts >= 1);
    }

    void searchOrderDecidesBetweenTwoTriangles()
    {
        // The last shape in search order wins; the search returns shapes from the
        // bottom of the image upwards, so a second triangle above the marker wins.
        cv::Mat image(2338, 1653, CV_8UC3, cv::Scalar(255, 255, 255));
        const std::vector<cv::Point> low = {{796, 2200}, {856, 2200}, {826, 2148}};
        const std::vector<cv::Point> high = {{796, 150}, {856, 150}, {826, 98}};
        cv::fillPoly(image, std::vector<std::vector<cv::Point>>{low, high}, cv::Scalar(0, 0, 0));
        const std::vector<MarkerShape> shapes = findMarkerShapes(image);
        QCOMPARE(int(shapes.size()), 2);
        QCOMPARE(markerCentre(shapes), cv::Point(826, 124));
    }

    void sizeAndCornersDecide_data()
    {
        QTest::addColumn<QVector<QPoint>>("polygon");
        QTest::addColumn<bool>("qualifies");
        QTest::newRow("marker") << QVector<QPoint>{{796, 150}, {856, 150}, {826, 98}} << true;
        QTest::newRow("too small") << QVector<QPoint>{{800, 150}, {830, 150}, {815, 124}} << false;
        // Large enough that the hollow the threshold leaves inside it is too large as well.
        QTest::newRow("too large") << QVector<QPoint>{{600, 700}, {1000, 700}, {800, 400}} << false;
        QTest::newRow("four-sided") << QVector<QPoint>{{796, 150}, {840, 150}, {840, 110}, {796, 110}} << false;
        // A blurred word's blob: three corners and the marker's area, but long and flat.
        QTest::newRow("long and flat") << QVector<QPoint>{{740, 150}, {860, 150}, {800, 125}} << false;
        QTest::newRow("marker turned a quarter") << QVector<QPoint>{{796, 98}, {796, 158}, {848, 128}} << true;
    }

    void sizeAndCornersDecide()
    {
        QFETCH(QVector<QPoint>, polygon);
        QFETCH(bool, qualifies);
        cv::Mat image(2338, 1653, CV_8UC3, cv::Scalar(255, 255, 255));
        std::vector<cv::Point> points;
        for (const QPoint& p : polygon)
            points.emplace_back(p.x(), p.y());
        cv::fillPoly(image, std::vector<std::vector<cv::Point>>{points}, cv::Scalar(0, 0, 0));
        QCOMPARE(!findMarkerShapes(image).empty(), qualifies);
    }

    void noMarkerGivesTheOrigin()
    {
        const cv::Mat blank(800, 600, CV_8UC3, cv::Scalar(255, 255, 255));
        QVERIFY(findMarkerShapes(blank).empty());
        QCOMPARE(markerCentre(findMarkerShapes(blank)), cv::Point(0, 0));
        QVERIFY(findMarkerShapes(cv::Mat()).empty());
    }
};

QTEST_APPLESS_MAIN(MarkerSearchTest)
#include "test_marker_search.moc"
