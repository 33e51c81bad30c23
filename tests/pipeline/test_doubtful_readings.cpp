// Careless students on real-looking scans: fills that stop short of the ring, wander
// across it or have a bite out of them must read as marks; half fills and erasures must
// not; and what the review column names must be what a teacher needs to look at. Every
// sheet is rendered, filled by the simulated student, scanned by the simulator, written
// as a JPEG and read back through the program's own grading path.

#include "pipeline/GradedSheet.h"
#include "pipeline/ReviewNotes.h"
#include "recognition/BubbleInk.h"
#include "recognition/CodeStrokes.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "simulation/StudentFill.h"
#include "tests/support/SheetFixtures.h"
#include "vocabulary/SheetLayout.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <functional>

using namespace markvell;

namespace {

using testing::Scanner;

// Draws on the filled page before it is scanned, in frame coordinates.
using PageExtra = std::function<void(cv::Mat& page, double scale)>;

// The sheet of truth filled by the student (whose seed becomes seed), scanned, stored as a JPEG in dir and graded.
GradedSheet gradedScan(const QTemporaryDir& dir, const SheetTruth& truth, FillOptions student, const Scanner& scanner,
                       quint32 seed, const PageExtra& extra = {})
{
    cv::Mat page = testing::blankSheet(scanner.pageDpi).clone();
    student.seed = seed;
    fillSheet(page, scanner.pageDpi, truth, student);
    if (extra)
        extra(page, scanner.pageDpi / SheetLayout::frameDpi);

    const QString path = dir.filePath(QStringLiteral("sheet-%1.jpg").arg(seed));
    std::vector<uchar> bytes;
    cv::imencode(".jpg", testing::scannedPage(page, scanner, seed), bytes, {cv::IMWRITE_JPEG_QUALITY, 75});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return GradedSheet();

    GradingSettings settings;
    settings.reading.applicationDir = testing::installedDir();
    settings.writeCopy = false;
    return gradeSheetFile(path, settings);
}

// The review column as the responses export writes it: why the sheet is no grade, then
// its close calls.
QStringList reviewColumn(const GradedSheet& sheet)
{
    return sheet.ungradedReasons() + sheetItemTexts(reviewNotes(sheet, defaultSensitivities));
}

QStringList answerNotes(const SheetItems& notes)
{
    QStringList questions;
    for (const SheetItem& note : notes)
        if (note.kind == SheetItem::Kind::Answer)
            questions.append(sheetItemText(note));
    return questions;
}

// The questions whose answer differs from what the student marked, as the reader read
// them (a sheet without a version has rows but no answers to grade).
QStringList misread(const GradedSheet& sheet, const SheetTruth& truth)
{
    QStringList wrong;
    for (const AnswerRow& row : sheet.details.rows) {
        const QString expected = readerAnswer(truth.answers.at(row.question - 1));
        if (row.answer != expected)
            wrong.append(QStringLiteral("q%1 %2 read %3").arg(row.question).arg(expected, row.answer));
    }
    return wrong;
}

// A graded sheet put together by hand: version B and questions first..last each read
// as one mark on option question % 5, scored score; the ink agrees with every reading.
GradedSheet handMadeSheet(const QString& version, int first, int last, float score, bool inkMeasured)
{
    GradedSheet sheet;
    sheet.read = true;
    sheet.version = version;
    sheet.code = QStringLiteral("12345678");
    for (CodeDigitScores& digit : sheet.details.codeScores)
        digit = {0.7f, 0.3f};
    BubbleInk& ink = sheet.details.ink;
    ink.measured = inkMeasured;
    ink.printContrast = 200;
    ink.answers.resize(SheetLayout::questionCount);
    ink.version[1] = 150; // B is filled, whatever the template found
    sheet.details.versionSearch.strongestRejected = 0.5f;
    if (version == "B") {
        sheet.details.versionSearch.marks = {cv::Point(68, 20)};
        sheet.details.versionSearch.scores = {0.95f};
    }
    for (int q = first; q <= last; ++q) {
        AnswerRow row;
        row.question = q;
        const int option = q % 5;
        row.answer = QString(QChar('A' + option));
        row.search.marks = {cv::Point(127 + 51 * option, 26)};
        row.search.scores = {score};
        row.search.strongestRejected = 0.4f;
        sheet.details.rows.append(row);
        ink.answers[q - 1][size_t(option)] = 150;
    }
    return sheet;
}

} // namespace

Q_DECLARE_METATYPE(FillOptions)

class DoubtfulReadingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Fills a person calls filled, on the resolutions and blurs where they were lost: each
    // answer reads as its mark.
    void carelessFillsReadAsMarks_data()
    {
        QTest::addColumn<FillOptions>("student");
        QTest::addColumn<Scanner>("scanner");
        // A solid fill over the whole version ring can still score under the version's
        // 0.85 at 150 dpi; the sheet then has no version and is named for it.
        QTest::addColumn<bool>("versionMayBeNamed");
        FillOptions shortPen;
        shortPen.shortFills = 1.0;
        FillOptions shortPencil = shortPen;
        shortPencil.instrument = Instrument::Pencil;
        FillOptions wandering;
        wandering.wanderingFills = 1.0;
        FillOptions notchedLight;
        notchedLight.instrument = Instrument::Pencil;
        notchedLight.lightPencil = true;
        notchedLight.notchedFills = 1.0;
        QTest::newRow("short pen, 150 dpi of a 600-dpi page, blur 1") << shortPen << Scanner{600, 150, 0, 1.0} << false;
        QTest::newRow("short pencil, 400 dpi, blur 0.9") << shortPencil << Scanner{400, 400, 1, 0.9} << false;
        QTest::newRow("wandering pen, 150 dpi, blur 1") << wandering << Scanner{150, 150, 3, 1.0} << false;
        QTest::newRow("notched light pencil, 200 dpi, blur 0.8") << notchedLight << Scanner{200, 200, 0, 0.8} << false;
        // Solid pen fills over the whole ring: fill and ring binarise to one blob wider
        // than the ring. The scanner's blur is given at its own resolution.
        FillOptions brimming;
        brimming.brimmingFills = 1.0;
        const double frameBlur150 = SheetLayout::frameDpi / 150;
        QTest::newRow("brimming pen, 150 dpi, blur 0.8")
            << brimming << Scanner{150, 150, 0, 0.8 * frameBlur150} << true;
        QTest::newRow("brimming pen, 150 dpi of a 600-dpi page, blur 1")
            << brimming << Scanner{600, 150, 2, 1.0 * frameBlur150} << true;
        QTest::newRow("brimming pen, 300 dpi, blur 1.5") << brimming << Scanner{300, 300, 1, 1.5 * 200 / 300} << false;
    }
    void carelessFillsReadAsMarks()
    {
        QFETCH(FillOptions, student);
        QFETCH(Scanner, scanner);
        QTemporaryDir dir;
        const quint32 seed = 31;
        const SheetTruth truth = randomTruth(seed);
        QFETCH(bool, versionMayBeNamed);
        GradedSheet sheet = gradedScan(dir, truth, student, scanner, seed);
        QVERIFY(sheet.read);
        if (!versionMayBeNamed || sheet.version != QLatin1String("Z")) {
            QCOMPARE(sheet.version, truth.version);
        } else {
            QVERIFY(sheet.ungradedReasons().contains(QStringLiteral("no version")));
            // The answers as the teacher's version would have them read.
            SheetReadSettings reading;
            reading.applicationDir = testing::installedDir();
            reading.answersWithoutVersion = true;
            sheet.details = readSheetFile(dir.filePath(QStringLiteral("sheet-%1.jpg").arg(seed)), reading).details;
        }
        QCOMPARE(sheet.details.rows.size(), SheetLayout::questionCount);
        const QStringList wrong = misread(sheet, truth);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    }

    // Marks that are not marks: a half fill (35 to 55 per cent of the disc) reads as no
    // answer, and an erasure, even a dark one, reads as none or is named for review.
    void halfFillsAndSmudges_data()
    {
        QTest::addColumn<FillOptions>("student");
        QTest::addColumn<Scanner>("scanner");
        FillOptions pen;
        pen.halfFilled = {3, 30, 61};
        pen.erased = {8, 40, 77};
        pen.darkSmudges = true;
        FillOptions lightPencil = pen;
        lightPencil.instrument = Instrument::Pencil;
        lightPencil.lightPencil = true;
        QTest::newRow("pen, 150 dpi, blur 1") << pen << Scanner{150, 150, 2, 1.0};
        QTest::newRow("light pencil, 300 dpi") << lightPencil << Scanner{300, 300, 0, 0.7};
    }
    void halfFillsAndSmudges()
    {
        QFETCH(FillOptions, student);
        QFETCH(Scanner, scanner);
        QTemporaryDir dir;
        const quint32 seed = 47;
        SheetTruth truth = randomTruth(seed);
        for (const int q : student.halfFilled + student.erased)
            truth.answers[q - 1].clear();
        const GradedSheet sheet = gradedScan(dir, truth, student, scanner, seed);
        QVERIFY(sheet.read);
        QCOMPARE(sheet.version, truth.version);
        const SheetItems notes = reviewNotes(sheet, defaultSensitivities);
        for (const int q : student.halfFilled)
            QVERIFY2(sheet.answers.at(q - 1).answer == "Z", qPrintable(QString("half fill of q%1").arg(q)));
        for (const int q : student.erased)
            QVERIFY2(sheet.answers.at(q - 1).answer == "Z" || notes.contains(SheetItem::answer(q)),
                     qPrintable(QString("smudge of q%1 read %2").arg(q).arg(sheet.answers.at(q - 1).answer)));
    }

    // The version is worth the whole sheet: a pencil fill with a bite out of it, on a
    // sheet fed upside down, still names its version, and is not sent for review.
    void notchedVersionOnUpsideDownSheet_data()
    {
        QTest::addColumn<bool>("light");
        QTest::addColumn<QString>("version");
        QTest::newRow("pencil D") << false << "D";
        QTest::newRow("light pencil A") << true << "A";
    }
    void notchedVersionOnUpsideDownSheet()
    {
        QFETCH(bool, light);
        QFETCH(QString, version);
        QTemporaryDir dir;
        const quint32 seed = 52;
        SheetTruth truth = randomTruth(seed);
        truth.version = version;
        FillOptions student;
        student.instrument = Instrument::Pencil;
        student.lightPencil = light;
        student.notchedFills = 1.0;
        const GradedSheet sheet = gradedScan(dir, truth, student, Scanner{200, 200, 2, 0.9}, seed);
        QVERIFY(sheet.read);
        QCOMPARE(sheet.version, version);
        QVERIFY(!reviewNotes(sheet, defaultSensitivities).contains(SheetItem::version()));
    }

    // An ordinary sheet, carefully filled and cleanly scanned, gives a teacher nothing to
    // check.
    void cleanSheetNamesNothing()
    {
        QTemporaryDir dir;
        const quint32 seed = 5;
        SheetTruth truth = randomTruth(seed);
        truth.code = QStringLiteral("24242424");
        const GradedSheet sheet = gradedScan(dir, truth, FillOptions(), Scanner{300, 300, 0, 0.5}, seed);
        QVERIFY(sheet.read);
        const QStringList notes = reviewColumn(sheet);
        QString scores;
        for (const CodeDigitScores& digit : sheet.details.codeScores)
            scores += QString(" %1/%2").arg(digit.best).arg(digit.runnerUp);
        QVERIFY2(notes.isEmpty(), qPrintable(notes.join(' ') + scores));
        QVERIFY(misread(sheet, truth).isEmpty());
    }

    // The code's second opinion is the strokes written between the guide dots. A code
    // read right is not named, even where its digits' templates lie close by design (8 is
    // one stroke from 0, 6 and 9). A digit a stray stroke changed is named, and so is a
    // box left empty, which shows as no digit.
    void codeReview_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("lightPencil");
        QTest::addColumn<Scanner>("scanner");
        QTest::addColumn<int>("strayBox"); // -1: none
        QTest::addColumn<int>("straySegment");
        QTest::addColumn<double>("strayFrom");
        QTest::addColumn<double>("strayTo");
        QTest::addColumn<QString>("read"); // "" when the stray stroke makes its box read otherwise
        QTest::addColumn<bool>("named");
        QTest::newRow("8, 0, 6 and 9 in pen, 150 dpi")
            << "80698069" << false << Scanner{150, 150, 0, 1.0} << -1 << 0 << 0.0 << 0.0 << "80698069" << false;
        QTest::newRow("8, 0, 6 and 9 in light pencil, 300 dpi of a 600-dpi page")
            << "98068096" << true << Scanner{600, 300, 3, 1.0} << -1 << 0 << 0.0 << 0.0 << "98068096" << false;
        // Each of these strokes turns the box's reading into another digit.
        QTest::newRow("a slip of the pen across the middle of a 0")
            << "01598370" << false << Scanner{200, 200, 1, 0.8} << 0 << 6 << 0.3 << 0.65 << "" << true;
        QTest::newRow("a slip of the pen down the lower left of a 5")
            << "01598370" << false << Scanner{200, 200, 1, 0.8} << 2 << 4 << 0.3 << 0.7 << "" << true;
        QTest::newRow("last box left empty")
            << "8069806" << false << Scanner{200, 200, 0, 0.8} << -1 << 0 << 0.0 << 0.0 << "8069806_" << true;
    }
    void codeReview()
    {
        QFETCH(QString, written);
        QFETCH(bool, lightPencil);
        QFETCH(Scanner, scanner);
        QFETCH(int, strayBox);
        QFETCH(QString, read);
        QFETCH(bool, named);
        QTemporaryDir dir;
        const quint32 seed = 61;
        SheetTruth truth = randomTruth(seed);
        truth.code = written;
        FillOptions student;
        student.instrument = lightPencil ? Instrument::Pencil : Instrument::Pen;
        student.lightPencil = lightPencil;
        QFETCH(int, straySegment);
        QFETCH(double, strayFrom);
        QFETCH(double, strayTo);
        // A short stroke along part of a segment, as a slip of the pen leaves.
        const PageExtra stray = [=](cv::Mat& page, double scale) {
            const SheetLayout::Segment& segment = SheetLayout::digitSegments[size_t(straySegment)];
            const cv::Point2d a(SheetLayout::codeDot(strayBox, segment.fromColumn, segment.fromRow));
            const cv::Point2d b(SheetLayout::codeDot(strayBox, segment.toColumn, segment.toRow));
            cv::line(page, (a + (b - a) * strayFrom) * scale, (a + (b - a) * strayTo) * scale, cv::Scalar(120, 45, 25),
                     std::max(1, int(std::lround(4 * scale))), cv::LINE_AA);
        };
        const GradedSheet sheet = gradedScan(dir, truth, student, scanner, seed, strayBox >= 0 ? stray : PageExtra());
        QVERIFY(sheet.read);
        if (read.isEmpty()) {
            QCOMPARE(sheet.code.size(), 8);
            QVERIFY2(sheet.code.at(strayBox) != written.at(strayBox), qPrintable(sheet.code));
        } else {
            QCOMPARE(sheet.code, read);
        }
        const QStringList notes = reviewColumn(sheet);
        bool codeNamed = sheet.ungradedReasons().contains(QStringLiteral("code"));
        for (const SheetItem& note : reviewNotes(sheet, defaultSensitivities))
            codeNamed = codeNamed || note.kind == SheetItem::Kind::Code;
        QString scores;
        for (const CodeDigitScores& digit : sheet.details.codeScores)
            scores += QString(" %1/%2").arg(digit.best).arg(digit.runnerUp);
        QVERIFY2(codeNamed == named, qPrintable(sheet.code + ": " + notes.join(' ') + scores));
        QVERIFY(misread(sheet, truth).isEmpty());
    }

    // A code a class list confirms (on the list, on no other sheet) needs both opinions
    // against a digit; alone, either a stroke that says another digit or two close calls
    // name it, as before.
    void codeConfirmedByAClassList_data()
    {
        QTest::addColumn<bool>("templatesClose");
        QTest::addColumn<QString>("strokes"); // of box 4: "agree", "unsure", "disagree", "unmeasured"
        QTest::addColumn<bool>("namedAlone");
        QTest::addColumn<bool>("namedOnList");
        QTest::newRow("clear templates, strokes agree") << false << "agree" << false << false;
        QTest::newRow("close templates, strokes agree") << true << "agree" << false << false;
        QTest::newRow("clear templates, strokes say another digit") << false << "disagree" << true << false;
        QTest::newRow("close templates, strokes say another digit") << true << "disagree" << true << true;
        QTest::newRow("close templates, strokes unsure") << true << "unsure" << true << true;
        QTest::newRow("clear templates, strokes unsure") << false << "unsure" << false << false;
        QTest::newRow("close templates, no strokes measured") << true << "unmeasured" << true << false;
    }

    void codeConfirmedByAClassList()
    {
        QFETCH(bool, templatesClose);
        QFETCH(QString, strokes);
        QFETCH(bool, namedAlone);
        QFETCH(bool, namedOnList);
        GradedSheet sheet = handMadeSheet("B", 1, 3, 0.95f, true);
        for (CodeDigitScores& digit : sheet.details.codeScores)
            digit = {0.99f, 0.3f};
        if (templatesClose)
            sheet.details.codeScores[4] = {0.93f, 0.91f};
        CodeStrokes& measured = sheet.details.codeStrokes;
        measured.measured = strokes != "unmeasured";
        for (int box = 0; box < 8; ++box) {
            const unsigned mask = SheetLayout::digitSegmentMasks[size_t(sheet.code.at(box).digitValue())];
            for (int segment = 0; segment < 7; ++segment)
                measured.boxes[size_t(box)][size_t(segment)] = (mask & (1u << segment)) ? 1.0f : 0.0f;
        }
        // Box 4 reads "5"; its segment b (upper right) is not one of a 5's.
        if (strokes == "disagree")
            measured.boxes[4][1] = 1.0f;
        else if (strokes == "unsure")
            measured.boxes[4][1] = 0.5f;
        const auto codeNamed = [&](CodeCheck check) {
            for (const SheetItem& note : reviewNotes(sheet, defaultSensitivities, check))
                if (note == SheetItem::codeDigit(5))
                    return true;
            return false;
        };
        QCOMPARE(codeNamed(CodeCheck::Alone), namedAlone);
        QCOMPARE(codeNamed(CodeCheck::OnClassList), namedOnList);
    }

    // The review of sheets without all their rows, without a version or without the ink:
    // a bubble whose ink backs its reading is held to a band of 0.03 round the
    // sensitivity, one without that second opinion to 0.05; a version the template missed
    // while the ink shows it filled is named.
    void reviewOfPartialSheets_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<float>("score");
        QTest::addColumn<bool>("inkMeasured");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("questions 10 to 12, clear") << "B" << 10 << 12 << 0.95f << true << QStringList();
        QTest::newRow("0.04 over, the ink agrees") << "B" << 10 << 12 << 0.84f << true << QStringList();
        QTest::newRow("0.02 over, the ink agrees")
            << "B" << 10 << 12 << 0.82f << true << QStringList{"q10", "q11", "q12"};
        QTest::newRow("0.04 over, no ink") << "B" << 10 << 12 << 0.84f << false << QStringList{"q10", "q11", "q12"};
        QTest::newRow("no version, no rows, ink on B")
            << "Z" << 1 << 0 << 0.95f << true << QStringList{"no version", "version"};
        QTest::newRow("no version, no rows, no ink") << "Z" << 1 << 0 << 0.95f << false << QStringList{"no version"};
    }
    void reviewOfPartialSheets()
    {
        QFETCH(QString, version);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(float, score);
        QFETCH(bool, inkMeasured);
        QFETCH(QStringList, notes);
        QCOMPARE(reviewColumn(handMadeSheet(version, first, last, score, inkMeasured)), notes);
    }

    // What the template reads and what the ink says are two opinions: where they part,
    // the bubble is named even though its score was far from the sensitivity.
    void inkAgainstTemplate_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("mark the ink calls empty") << "mark";
        QTest::newRow("empty bubble the ink calls filled") << "empty";
        QTest::newRow("ink between the bands") << "between";
    }
    void inkAgainstTemplate()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        const quint32 seed = 5;
        const SheetTruth truth = randomTruth(seed);
        GradedSheet sheet = gradedScan(dir, truth, FillOptions(), Scanner{300, 300, 0, 0.5}, seed);
        QVERIFY(sheet.read);
        const InkScale scale = inkScale(sheet.details.ink, sheet.details.rows);
        // Question 20's row, whose first empty option gets the ink of another opinion.
        const int q = 20;
        const AnswerRow& row = sheet.details.rows.at(q - 1);
        QCOMPARE(row.search.marks.size(), 1);
        const int marked = row.answer.at(0).unicode() - 'A';
        const int empty = marked == 0 ? 1 : 0;
        auto& darkness = sheet.details.ink.answers[q - 1];
        if (change == "mark")
            darkness[size_t(marked)] = scale.empty;
        else if (change == "empty")
            darkness[size_t(empty)] = scale.filled;
        else
            darkness[size_t(empty)] = (scale.empty + scale.filled) / 2;
        QCOMPARE(answerNotes(reviewNotes(sheet, defaultSensitivities)), QStringList{"q20"});
    }
};

QTEST_GUILESS_MAIN(DoubtfulReadingsTest)
#include "test_doubtful_readings.moc"
