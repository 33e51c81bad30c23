// The review of a code the class list does not hold, on rendered sheets: the list's
// codes are offered as likely as the reading makes them, those it makes equally likely
// are said to be so, and the code's picture shows the name the student wrote beside it.

#include "classlist/NearestCodes.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/ResponsesTable.h"
#include "pipeline/ReviewItems.h"
#include "recognition/DigitClassifier.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/StudentFill.h"
#include "tests/support/ClassListFixtures.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/SheetLayout.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace markvell;

namespace {

using testing::Scanner;

// The written name, in frame coordinates: on the name line, after its label.
const cv::Point nameAt(SheetLayout::nameLabelLeft + 70, SheetLayout::titleFirstBaseline - 4);

// A sheet with code written by a student in pen or pencil, with a slip of the pen along
// most of segment slip of box 0 (none for -1) and "Ann Lee" on the name line; scanned,
// stored as a JPEG in dir and graded with the review's pictures. Boxes crossedOut hold a
// digit crossed out and written again, the code written free-hand.
GradedSheet scannedSheet(const QTemporaryDir& dir, const QString& code, int slip, bool pencil, const Scanner& scanner,
                         quint32 seed, const QVector<int>& crossedOut = {})
{
    SheetTruth truth = randomTruth(seed);
    truth.code = code;
    FillOptions student;
    student.seed = seed;
    student.instrument = pencil ? Instrument::Pencil : Instrument::Pen;
    student.crossedOutBoxes = crossedOut;
    if (!crossedOut.isEmpty())
        student.codeWriting = CodeWriting::FreeForm;
    cv::Mat page = testing::blankSheet(scanner.pageDpi).clone();
    fillSheet(page, scanner.pageDpi, truth, student);
    const double scale = scanner.pageDpi / SheetLayout::frameDpi;
    const int pen = std::max(1, int(std::lround(4 * scale)));
    if (slip >= 0) {
        const SheetLayout::Segment& segment = SheetLayout::digitSegments[size_t(slip)];
        const cv::Point2d a(SheetLayout::codeDot(0, segment.fromColumn, segment.fromRow));
        const cv::Point2d b(SheetLayout::codeDot(0, segment.toColumn, segment.toRow));
        cv::line(page, (a + (b - a) * 0.1) * scale, (a + (b - a) * 0.9) * scale, cv::Scalar(120, 45, 25), pen,
                 cv::LINE_AA);
    }
    cv::putText(page, "Ann Lee", cv::Point2d(nameAt) * scale, cv::FONT_HERSHEY_SCRIPT_SIMPLEX, 1.0 * scale,
                cv::Scalar(120, 45, 25), pen, cv::LINE_AA);

    const QString path = dir.filePath(QStringLiteral("sheet-%1.jpg").arg(seed));
    if (!cv::imwrite(path.toStdString(), testing::scannedPage(page, scanner, seed), {cv::IMWRITE_JPEG_QUALITY, 75}))
        return GradedSheet();
    GradingSettings settings;
    settings.reading.applicationDir = testing::installedDir();
    settings.reading.lastQuestion = 3; // the code is what counts here
    settings.writeCopy = false;
    settings.reviewPictures = true;
    settings.review = defaultSensitivities;
    return gradeSheetFile(path, settings);
}

// The offers as the review shows them, a tied one marked "=".
QString offersText(const ReviewItem& item)
{
    QStringList shown;
    for (int k = 0; k < item.offers.size(); ++k)
        shown.append((item.offersTied.value(k) ? QStringLiteral("=") : QString()) + item.offers[k]);
    return shown.join(QLatin1Char(' '));
}

// What each offer costs, for a failure to show why.
QString costsText(const GradedSheet& sheet, const ClassList& list)
{
    QString text;
    for (const CodeCandidate& candidate :
         nearestCodes(sheet.code, sheet.details.codeScores, sheet.details.codeStrokes, list))
        text += QStringLiteral(" %1: classifier %4, strokes %2, templates %3;")
                    .arg(candidate.code)
                    .arg(double(candidate.strokes), 0, 'f', 2)
                    .arg(double(candidate.cost), 0, 'f', 3)
                    .arg(double(candidate.unlikelihood), 0, 'f', 2);
    return text;
}

} // namespace

class CodeOffersTest : public QObject
{
    Q_OBJECT

private slots:
    // The student wrote 12345678; the list holds three codes near what was read.
    // - A slip of the pen across the middle of the 1 makes it read as a 4. Its strokes fit
    //   a 1 as well as a 4, while the 0 of 42345670 lacks a stroke box 7 clearly holds and
    //   the 3 of 42335678 is three strokes off: the student's own code first. The
    //   templates alone put 42345670 first: on a clean 8 a 0 always scores close, while
    //   a 1 scores far less on what reads as a 4.
    // - Written cleanly, 12345678 is nobody's code: the 7 of 72345678 has a stroke the box
    //   lacks as the 0 of 12345670 lacks one the box holds, so the two are equally likely,
    //   and 12335678, three strokes off, comes after them.
    void offersInOrderOfLikelihood_data()
    {
        QTest::addColumn<int>("slip"); // the segment of box 0, -1 for none
        QTest::addColumn<bool>("pencil");
        QTest::addColumn<Scanner>("scanner");
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("offered"); // in order; "=" marks a tie with the one before
        const QList<QPair<const char*, Scanner>> scanners = {{"pen, 200 dpi", {200, 200, 0, 0.6}},
                                                             {"pencil, 150 dpi, turned", {150, 150, 1, 1.0}},
                                                             {"pen, 300 dpi of a 600-dpi page", {600, 300, 3, 0.8}},
                                                             {"pencil, 200 dpi, blurred", {200, 200, 2, 1.3}}};
        int seed = 31;
        for (const auto& scanner : scanners) {
            const bool pencil = QByteArray(scanner.first).startsWith("pencil");
            QTest::addRow("%s, a slip across the 1", scanner.first)
                << 6 << pencil << scanner.second << seed++ << "42345678"
                << QStringList{"42345670", "87654321", "42335678", "12345678"}
                << QStringList{"12345678", "42345670", "42335678"};
            QTest::addRow("%s, nobody's code", scanner.first)
                << -1 << pencil << scanner.second << seed++ << "12345678"
                << QStringList{"12345670", "87654321", "12335678", "72345678"}
                << QStringList{"72345678", "=12345670", "12335678"};
        }
    }

    void offersInOrderOfLikelihood()
    {
        QFETCH(int, slip);
        QFETCH(bool, pencil);
        QFETCH(Scanner, scanner);
        QFETCH(int, seed);
        QFETCH(QString, read);
        QFETCH(QStringList, list);
        QFETCH(QStringList, offered);
        QTemporaryDir dir;
        const GradedSheet sheet = scannedSheet(dir, "12345678", slip, pencil, scanner, quint32(seed));
        QVERIFY(sheet.read);
        const ClassList students = testing::classListOf(list);
        if (slip >= 0 && sheet.code == "12345678") {
            // The handwriting classifier may see through the slip: then the student's own
            // code is read, and it is on the list, so nothing is offered.
            for (const ReviewItem& item : reviewItems({sheet}, defaultSensitivities, &students))
                QVERIFY(!item.why.contains("code not on list"));
            return;
        }
        QCOMPARE(sheet.code, read);
        const QVector<ReviewItem> items = reviewItems({sheet}, defaultSensitivities, &students);
        const auto code = std::find_if(items.begin(), items.end(),
                                       [](const ReviewItem& item) { return item.kind == ReviewItem::Kind::Code; });
        QVERIFY(code != items.end());
        QVERIFY(code->why.contains("code not on list"));
        // Tied offers come in either order.
        const QString shown = offersText(*code);
        QStringList expected = offered;
        if (expected.value(1).startsWith('=') && !shown.startsWith(expected[0])) {
            expected[0] = "=" + expected[0];
            expected[1].remove(0, 1);
            expected.swapItemsAt(0, 1);
        }
        QVERIFY2(shown == expected.join(' '),
                 qPrintable(shown + " instead of " + expected.join(' ') + ";" + costsText(sheet, students)));
    }

    // Boxes the handwriting classifier read but doubts (here a digit crossed out and
    // written again) are named with its two likeliest digits; without a class list the
    // code with the likeliest of each is offered, then with each box's second in turn.
    // A class list offers its own codes instead.
    void doubtedBoxesOfferTheirLikeliestDigits()
    {
        QTemporaryDir dir;
        const GradedSheet sheet = scannedSheet(dir, "20261033", -1, false, Scanner(), 71, {2, 5});
        QVERIFY(sheet.read);
        QString expectedWhy;
        QStringList expectedOffers{sheet.code};
        for (const int box : {2, 5}) {
            const CodeDigitScores& scores = sheet.details.codeScores[size_t(box)];
            QVERIFY2(scores.classified && scores.crowded, qPrintable(QString::number(box)));
            const LikeliestDigits two = likeliestDigits(scores.likelihood);
            QCOMPARE(sheet.code.at(box).digitValue(), two.first);
            expectedWhy += QStringLiteral("box %1 holds more than one digit: %2 or %3?")
                               .arg(box + 1)
                               .arg(two.first)
                               .arg(two.second);
            expectedOffers.append(QString(sheet.code).replace(box, 1, QChar('0' + two.second)));
        }
        const auto codeItem = [](const QVector<ReviewItem>& items) {
            for (const ReviewItem& item : items)
                if (item.kind == ReviewItem::Kind::Code)
                    return item;
            return ReviewItem();
        };
        const ReviewItem alone = codeItem(reviewItems({sheet}, defaultSensitivities));
        QCOMPARE(alone.kind, ReviewItem::Kind::Code);
        QVERIFY2(alone.why.contains(expectedWhy.left(expectedWhy.indexOf('?') + 1)), qPrintable(alone.why));
        QVERIFY2(alone.why.contains(expectedWhy.mid(expectedWhy.indexOf('?') + 1)), qPrintable(alone.why));
        // Every box holds ink: none is said to hold no digit.
        QVERIFY2(!alone.why.contains("holds no digit"), qPrintable(alone.why));
        QCOMPARE(alone.offers, expectedOffers);
        QCOMPARE(alone.offersTied.size(), alone.offers.size());

        const QString near = QString(sheet.code).replace(7, 1, sheet.code.at(7) == '9' ? "8" : "9");
        const ClassList students = testing::classListOf({near, "87654321"});
        const ReviewItem listed = codeItem(reviewItems({sheet}, defaultSensitivities, &students));
        QVERIFY2(listed.why.contains("code not on list"), qPrintable(listed.why));
        QCOMPARE(listed.offers, QStringList{near});
    }

    // The code's picture reaches down to the name line, so that the teacher reads the
    // name the student wrote beside the code; the picture is the area the layout gives.
    void codePictureShowsTheName()
    {
        const ReviewItem code{0, ReviewItem::Kind::Code, 0, QString(), QString(), {}};
        const cv::Rect area = reviewArea(code);
        for (int box = 0; box < SheetLayout::codeDigits; ++box)
            QVERIFY((area & SheetLayout::codeBox(box)) == SheetLayout::codeBox(box));
        QVERIFY((area & SheetLayout::nameField) == SheetLayout::nameField);

        QTemporaryDir dir;
        const GradedSheet sheet = scannedSheet(dir, "12345678", -1, false, Scanner(), 5);
        QVERIFY(sheet.read);
        const QByteArray& bytes = sheet.pictures.code;
        cv::Mat picture =
            cv::imdecode(cv::Mat(1, int(bytes.size()), CV_8U, const_cast<char*>(bytes.data())), cv::IMREAD_GRAYSCALE);
        QCOMPARE(picture.cols, area.width);
        QCOMPARE(picture.rows, area.height);
        // The name's ink, between the label and the line, where nothing is printed.
        const cv::Rect written =
            cv::Rect(nameAt.x, SheetLayout::codeBoxBottom + 5, 100, nameAt.y - SheetLayout::codeBoxBottom - 5) -
            area.tl();
        cv::Mat ink;
        cv::threshold(picture(written), ink, 128, 255, cv::THRESH_BINARY_INV);
        QVERIFY2(cv::countNonZero(ink) > 200, qPrintable(QString::number(cv::countNonZero(ink))));
    }

    // Sheets that carry one code, one of them misread: each is named for the others in
    // the review and in the responses' review column, by index, so that two scans of one
    // name in two folders are named too. A code the teacher decided is named no longer,
    // yet still names its sheet for the others.
    void sheetsWithOneCodeNameEachOther()
    {
        QTemporaryDir dir, otherFolder;
        const Scanner scanner;
        QVector<GradedSheet> sheets = {scannedSheet(dir, "35791357", -1, false, scanner, 61),
                                       scannedSheet(dir, "35791357", -1, false, scanner, 62),
                                       scannedSheet(dir, "20260013", -1, false, scanner, 63),
                                       scannedSheet(otherFolder, "35791357", -1, false, scanner, 61)};
        for (const GradedSheet& sheet : sheets) {
            QVERIFY(sheet.read);
            QVERIFY2(sheet.ungradedReasons().isEmpty(), qPrintable(sheet.ungradedReasons().join(' ')));
        }
        QCOMPARE(sheets[0].scanName(), sheets[3].scanName());
        QCOMPARE(sameCodeSheets(sheets), (QVector<QVector<int>>{{1, 3}, {0, 3}, {}, {0, 1}}));

        const int review = responsesHeader(1, 3).indexOf("review");
        const auto reviewColumns = [&] {
            const QVector<SheetItems> notes =
                sheetsReviewNotes(sheets, defaultSensitivities, matchClassList(sheets, nullptr));
            QStringList columns;
            for (int index = 0; index < sheets.size(); ++index)
                columns.append(responsesRow(sheets[index].scanName(), sheets[index], 1, 3, notes[index]).value(review));
            return columns;
        };
        const auto codeWhy = [&](int sheet) {
            for (const ReviewItem& item : reviewItems(sheets, defaultSensitivities))
                if (item.sheet == sheet && item.kind == ReviewItem::Kind::Code)
                    return item.why;
            return QString();
        };
        QStringList columns = reviewColumns();
        for (const int index : {0, 1, 3})
            QVERIFY2(columns[index].startsWith("same code"), qPrintable(columns[index]));
        QVERIFY2(!columns[2].contains("code"), qPrintable(columns[2]));
        QVERIFY2(codeWhy(0).contains("the same code as sheet-62.jpg, sheet-61.jpg"), qPrintable(codeWhy(0)));
        QVERIFY2(codeWhy(3).contains("the same code as sheet-61.jpg, sheet-62.jpg"), qPrintable(codeWhy(3)));
        QVERIFY(!codeWhy(0).contains("digit 0"));

        sheets[1].decided.append(SheetItem::code());
        QCOMPARE(sameCodeSheets(sheets), (QVector<QVector<int>>{{1, 3}, {}, {}, {0, 1}}));
        columns = reviewColumns();
        QVERIFY2(!columns[1].contains("same code"), qPrintable(columns[1]));
        QVERIFY(columns[0].startsWith("same code"));
        QVERIFY(codeWhy(1).isEmpty());
        QVERIFY(codeWhy(0).contains("the same code as sheet-62.jpg, sheet-61.jpg"));
    }
};

QTEST_GUILESS_MAIN(CodeOffersTest)
#include "test_code_offers.moc"
