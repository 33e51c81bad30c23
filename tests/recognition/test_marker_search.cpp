// The printed text must never pass for the orientation marker: on blank and filled
// sheets, and on sheets whose title band carries the longest exam name and date a
// teacher may print, scanned at 150, 200 and 300 dpi, blurred up to 1.3 px of the frame,
// saved as JPEG 50 and fed in all four orientations, the marker search finds exactly one
// shape, and it sits where the marker is.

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
// The densest word allowed: as many wide capitals as a word may have.
std::string densestWord()
{
    std::string word = "MWMWMWMW";
    while (!word.empty() && !SheetDrawing::headingProblem({word, {}}).empty())
        word.pop_back();
    return word;
}

// As many of the densest allowed words as each line takes.
SheetDrawing::SheetHeading longestHeading()
{
    const std::string word = densestWord();
    SheetDrawing::SheetHeading heading;
    for (std::string SheetDrawing::SheetHeading::*line :
         {&SheetDrawing::SheetHeading::exam, &SheetDrawing::SheetHeading::date}) {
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

const cv::Mat& sheetAt(double dpi, const QString& kind)
{
    static std::map<std::pair<int, QString>, cv::Mat> cache;
    cv::Mat& sheet = cache[{int(dpi), kind}];
    if (sheet.empty())
        sheet = kind == "filled" ? testing::filledSheet(7, dpi)
            : kind == "headed"   ? renderBlankSheet(dpi, {}, longestHeading())
                                 : testing::blankSheet(dpi);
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
        for (const char* kind : {"blank", "filled", "headed"})
            for (double dpi : {150.0, 200.0, 300.0})
                for (double blur : {0.6, 1.3})
                    for (int turns = 0; turns < 4; ++turns)
                        QTest::addRow("%s %d dpi blur %.1f turned %d", kind, int(dpi), blur, turns * 90)
                            << QString(kind) << dpi << blur << turns;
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

    // The heading used above is the longest a teacher can print, and it is printed.
    void longestHeadingFillsItsLines()
    {
        const SheetDrawing::SheetHeading heading = longestHeading();
        QVERIFY(!heading.exam.empty() && !heading.date.empty());
        QVERIFY(densestWord().size() >= 4);
        QVERIFY(SheetDrawing::headingProblem(heading).empty());
        SheetDrawing::SheetHeading longer = heading;
        longer.exam += " " + densestWord();
        QVERIFY(!SheetDrawing::headingProblem(longer).empty());
        int texts = 0;
        for (const SheetDrawing::Item& item : SheetDrawing::blankSheet({}, heading))
            if (const auto* text = std::get_if<SheetDrawing::Text>(&item.shape))
                texts += text->text == densestWord() ? 1 : 0;
        QVERIFY(texts >= 2);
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
