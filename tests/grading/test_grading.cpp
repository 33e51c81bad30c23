// Grading a read sheet, its report lines and what it draws on the sheet.

#include "grading/AnswerKey.h"
#include "grading/SheetAnnotation.h"
#include "grading/SheetGrading.h"
#include "reports/ReportLines.h"
#include "vocabulary/NumberFormat.h"
#include "vocabulary/SheetLayout.h"

#include <QtTest>

#include <opencv2/imgproc.hpp>

using namespace markvell;

// A column type passed to QTest::addColumn must be known to Qt's meta-type system. The correction
// test has a SheetItems column made of these items, and the macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(markvell::SheetItem)

namespace {
QVector<CorrectAnswer> records(const QStringList& letters, int first = 1)
{
    QVector<CorrectAnswer> list;
    for (const QString& letter : letters) {
        CorrectAnswer record;
        // The list's size is read before the append, so the first record gets number first and the
        // rest follow without gaps: three letters with first = 1 are numbered 1, 2, 3.
        record.number = first + list.size();
        record.answer = letter;
        list.append(record);
    }
    return list;
}

// Every version gets the same answers and points.
VersionKeys keyOf(const QStringList& letters, float score, float specific)
{
    VersionKeys keys;
    for (QVector<CorrectAnswer>& key : keys) {
        key = records(letters);
        // The key is changed in place through references, so points are set on the copies held in
        // keys. Tests that need one version to differ alter that version's entry afterwards.
        for (CorrectAnswer& record : key) {
            record.score = score;
            // This is what a wrong answer earns, usually zero or negative here. An unanswered
            // question is expected to give 0 whatever stands in this field.
            record.specificScore = specific;
        }
    }
    return keys;
}

// Collects the points in question order, so that a whole range can be compared at once, its length
// included.
QVector<float> pointsOf(const SheetGrade& grade)
{
    QVector<float> points;
    for (const QuestionGrade& question : grade.questions)
        points.append(question.points);
    return points;
}

// cv::Mat takes rows before columns: the sheet is 2338 pixels high and 1653 wide. The pixel
// positions in the tests below hold for this size only. It has three 8-bit channels because the
// helpers read pixels as cv::Vec3b.
cv::Mat whiteSheet()
{
    return cv::Mat(2338, 1653, CV_8UC3, cv::Scalar(255, 255, 255));
}

// Compares channel by channel and lets each be off by up to and including the tolerance, which
// leaves room for smoothed edges. The subtraction is done in int, so a channel darker than the
// wanted one gives a negative difference and does not wrap round.
bool near(const cv::Vec3b& found, const cv::Scalar& colour, int tolerance = 40)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(found[c] - int(colour[c])) > tolerance)
            return false;
    return true;
}

// Whether any pixel of a small square window shows the colour.
bool colourAround(const cv::Mat& sheet, cv::Point centre, const cv::Scalar& colour, int half = 2)
{
    // The window is 2 * half + 1 pixels a side, so 5 x 5 by default and 3 x 3 with half = 1. It is
    // not clipped, so the centre must lie at least half pixels inside the sheet.
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x)
            if (near(sheet.at<cv::Vec3b>(y, x), colour))
                return true;
    return false;
}

// Ink here means a grey value under 200. Cyan comes to about 179 and green to about 150, so both
// count; yellow comes to about 226 and does not, which is why squares are looked for with
// colourAround. The area must lie within the sheet.
bool anyInk(const cv::Mat& sheet, cv::Rect area)
{
    cv::Mat grey;
    // minMaxLoc wants a single channel, hence the conversion. sheet(area) is a view on the sheet's
    // pixels, not a copy.
    cv::cvtColor(sheet(area), grey, cv::COLOR_BGR2GRAY);
    double darkest = 255;
    cv::minMaxLoc(grey, &darkest);
    return darkest < 200;
}

// Scalars are in OpenCV's blue, green, red order, so this is cyan, the square's colour yellow and
// that of the points green.
const cv::Scalar keyColour(255, 255, 0);
const cv::Scalar squareColour(0, 255, 255);
const cv::Scalar pointsColour(0, 255, 0);
const cv::Scalar grey(200, 200, 200);
} // namespace

// Qt Test runs the private slots as tests. A slot with a partner named like it plus _data is run
// once for each row the partner adds, and QFETCH reads the row's columns by name and type, so both
// must match addColumn. The tests share no state: each builds its own keys, grades and sheets.
class GradingTest : public QObject
{
    Q_OBJECT

private slots:
    // The test gives 2 points for a right answer and -0.25 for a wrong one, so the points column
    // follows from the class. The class is kept as an int, which needs no meta-type of its own.
    void questionsAreClassedInOrder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("points");
        QTest::newRow("correct") << "B"
                                 << "B" << int(QuestionClass::Correct) << 2.0f;
        QTest::newRow("wrong letter") << "B"
                                      << "C" << int(QuestionClass::Wrong) << -0.25f;
        // W stands for a question with more than one mark. It costs as much as a wrong letter, and
        // more marks do not help when one of them is the key.
        QTest::newRow("double mark is wrong") << "B"
                                              << "W" << int(QuestionClass::Wrong) << -0.25f;
        QTest::newRow("unanswered") << "B"
                                    << "Z" << int(QuestionClass::Unanswered) << 0.0f;
        // The match with the key has to be tried before the test for an empty answer. The other
        // way round, Z against Z would come out as Unanswered with 0 points instead of Correct
        // with 2.
        QTest::newRow("key Z makes empty correct") << "Z"
                                                   << "Z" << int(QuestionClass::Correct) << 2.0f;
        QTest::newRow("case-sensitive key") << "a"
                                            << "A" << int(QuestionClass::Wrong) << -0.25f;
        // An empty key matches no letter, so any mark is wrong, while a question left empty is
        // still only unanswered.
        QTest::newRow("empty key, answered") << ""
                                             << "A" << int(QuestionClass::Wrong) << -0.25f;
        QTest::newRow("empty key, unanswered") << ""
                                               << "Z" << int(QuestionClass::Unanswered) << 0.0f;
        // Alternatives: two or more sheet answers separated by "|", any of them right.
        QTest::newRow("alternatives, first") << "A|C"
                                             << "A" << int(QuestionClass::Correct) << 2.0f;
        QTest::newRow("alternatives, second") << "A|C"
                                              << "C" << int(QuestionClass::Correct) << 2.0f;
        QTest::newRow("alternatives, another") << "A|C"
                                               << "B" << int(QuestionClass::Wrong) << -0.25f;
        QTest::newRow("alternatives, several marked") << "A|C"
                                                      << "W" << int(QuestionClass::Wrong) << -0.25f;
        QTest::newRow("alternatives, empty") << "A|C"
                                             << "Z" << int(QuestionClass::Unanswered) << 0.0f;
        QTest::newRow("alternatives accepting none") << "B|Z"
                                                     << "Z" << int(QuestionClass::Correct) << 2.0f;
        // One part that is not a sheet answer spoils the whole key: "A|F" is not taken as
        // alternatives, so even A, which stands in it, is wrong. The next two rows expect the same
        // for lower case and for an empty part.
        QTest::newRow("F is no alternative") << "A|F"
                                             << "A" << int(QuestionClass::Wrong) << -0.25f;
        QTest::newRow("lower case is no alternative") << "a|c"
                                                      << "A" << int(QuestionClass::Wrong) << -0.25f;
        QTest::newRow("empty part is no alternative") << "A||C"
                                                      << "A" << int(QuestionClass::Wrong) << -0.25f;
    }

    void questionsAreClassedInOrder()
    {
        QFETCH(QString, key);
        QFETCH(QString, answer);
        QFETCH(int, kind);
        QFETCH(float, points);
        // One question, range 1 to 1, so the sheet's total must equal that question's points.
        // QCOMPARE on floats allows a small relative difference, but an expected 0 has to be
        // exactly 0.
        const SheetGrade grade = gradeSheet(records({answer}), "A", keyOf({key}, 2.0f, -0.25f), 1, 1);
        QCOMPARE(int(grade.questions[0].kind), kind);
        QCOMPARE(grade.questions[0].points, points);
        QCOMPARE(grade.total, points);
    }

    void versionSelectsItsKey()
    {
        VersionKeys keys = keyOf({"A"}, 1, 0);
        keys[5][0].answer = "E"; // only version F's key says E
        const QVector<CorrectAnswer> answers = records({"E"});
        // The same answer E is right under F's key and gives 1. Under A's key it is wrong, and a
        // wrong answer gives 0 here.
        QCOMPARE(gradeSheet(answers, "F", keys, 1, 1).total, 1.0f);
        QCOMPARE(gradeSheet(answers, "A", keys, 1, 1).total, 0.0f);

        // Version Z has no key. The grade still holds one entry per question of the range, all at
        // 0 points, and keyed tells this apart from a sheet that merely scored nothing. The list
        // of answers may be empty.
        const SheetGrade none = gradeSheet({}, "Z", keys, 1, 3);
        QVERIFY(!none.keyed);
        QCOMPARE(pointsOf(none), (QVector<float>{0, 0, 0}));
        QCOMPARE(none.total, 0.0f);
    }

    // A dropped question is classed as any other but gives no points, right or wrong,
    // and is left out of the points possible.
    void droppedQuestionCountsForNoOne()
    {
        // Index 0 is version A and index 1 its question 2. With 2 points a question, dropping one
        // leaves 2 + 2 = 4 possible.
        VersionKeys keys = keyOf({"A", "B", "C"}, 2.0f, -1.0f);
        keys[0][1].dropped = true;
        const SheetGrade right = gradeSheet(records({"A", "B", "C"}), "A", keys, 1, 3);
        QCOMPARE(right.possible, 4.0f);
        QCOMPARE(right.total, 4.0f);
        QVERIFY(right.questions[1].dropped);
        QCOMPARE(int(right.questions[1].kind), int(QuestionClass::Correct));
        QCOMPARE(right.questions[1].points, 0.0f);
        // The wrong E would cost a point, giving 2 - 1 + 2 = 3, but the drop keeps A's total at 4.
        // Version B still counts the question and does get 3.
        const SheetGrade wrong = gradeSheet(records({"A", "E", "C"}), "A", keys, 1, 3);
        QCOMPARE(wrong.total, 4.0f);
        QCOMPARE(int(wrong.questions[1].kind), int(QuestionClass::Wrong));
        QCOMPARE(wrong.questions[1].points, 0.0f);
        // Only the version whose key drops it.
        QCOMPARE(gradeSheet(records({"A", "E", "C"}), "B", keys, 1, 3).total, 3.0f);
    }

    // Every accepted option gets the key's circle; the square goes round the one given.
    // A dropped question carries no marks at all.
    void alternativesAndDroppedQuestionsOnTheSheet()
    {
        VersionKeys keys = keyOf({"A|C", "B"}, 1.0f, 0.0f);
        keys[0][1].dropped = true;
        cv::Mat sheet = whiteSheet();
        drawQuestionGrades(sheet, gradeSheet(records({"C", "B"}), "A", keys, 1, 2), true);
        const QPoint a(349, 459), c(449, 459);
        // The options of a question lie 50 pixels apart, so A is at x 349 and C at x 449. Their
        // rings have a radius of 7, so a point 7 to the right of a centre lies on the ring.
        QVERIFY(colourAround(sheet, {a.x() + 7, a.y()}, keyColour, 1));
        QVERIFY(colourAround(sheet, {c.x() + 7, c.y()}, keyColour, 1));
        // The square's corner lies about 15 pixels left of and above the centre. C was given and
        // has the square; A is accepted too but was not given, so it gets the ring alone.
        QVERIFY(colourAround(sheet, {c.x() - 15, c.y() - 15}, squareColour, 4));
        QVERIFY(!colourAround(sheet, {a.x() - 15, a.y() - 15}, squareColour, 4));
        // Question 2 lies one row below question 1: nothing drawn on that row.
        const int rowTop = 459 - 30 + 57;
        // The strip covers y 486 to 535. It starts below the square of question 1, which ends near
        // 459 + 15 = 474, and takes in the row of question 2 at about y 515.
        QVERIFY(!anyInk(sheet, cv::Rect(300, rowTop, 400, 50)));
    }

    // The value 0.1 has no exact float form, so a sum of many depends on the precision and on the
    // order of adding. The expected sums are therefore built the same way, in float and one
    // question at a time.
    void sumsAreSinglePrecisionInQuestionOrder()
    {
        QStringList key, answers;
        for (int i = 0; i < SheetLayout::questionCount; ++i) {
            key << "C";
            // Counting from 0, each third answer is wrong, so questions 1, 4, 7 and so on lose
            // points and the two sums grow in turn.
            answers << (i % 3 == 0 ? "A" : "C");
        }
        const SheetGrade grade =
            gradeSheet(records(answers), "B", keyOf(key, 0.1f, -0.25f), 1, SheetLayout::questionCount);
        // Right and wrong points are kept in two sums and added only at the end. One running total
        // could round differently.
        float correct = 0, wrong = 0;
        for (int i = 0; i < SheetLayout::questionCount; ++i) {
            if (i % 3 == 0)
                wrong += -0.25f;
            else
                correct += 0.1f;
        }
        QCOMPARE(grade.correctSum, correct);
        QCOMPARE(grade.wrongSum, wrong);
        QCOMPARE(grade.total, correct + wrong);
        QCOMPARE(gradeSheet(records(key), "A", keyOf(key, 1, 0), 1, SheetLayout::questionCount).total,
                 float(SheetLayout::questionCount));
    }

    // Six significant digits, not six decimals: 1e6 needs seven digits and so turns to exponent
    // form, while 0.1f, which is slightly more than 0.1, still prints as 0.1.
    void numbersKeepSixDigits_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1.0f << "1";
        QTest::newRow("half") << 0.5f << "0.5";
        QTest::newRow("negative") << -0.25f << "-0.25";
        QTest::newRow("million") << 1e6f << "1e+06";
        QTest::newRow("third") << 1.0f / 3 << "0.333333";
        QTest::newRow("tenth") << 0.1f << "0.1";
    }

    void numbersKeepSixDigits()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(formatPoints(value), text);
    }

    // Each question takes four characters, right-aligned, so header and values stand under each
    // other: "   9" is followed by "  10". A range whose last question is before its first gives
    // no columns.
    void reportLines_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QVector<float>>("points");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("detailed");
        QTest::newRow("1-3") << 1 << 3 << QVector<float>{1, 0, 0.5f} << "StudentID Ver   1   2   3"
                             << " 12345678   A   1   0 0.5";
        QTest::newRow("5-7") << 5 << 7 << QVector<float>{1, 1, 1} << "StudentID Ver   5   6   7"
                             << " 12345678   A   1   1   1";
        QTest::newRow("8-12") << 8 << 12 << QVector<float>{0, 0, 0, 0, 0} << "StudentID Ver   8   9  10  11  12"
                              << " 12345678   A   0   0   0   0   0";
        QTest::newRow("empty range") << 5 << 4 << QVector<float>{} << "StudentID Ver"
                                     << " 12345678   A";
        // Wide values keep a blank before them, so no two values ever run together.
        QTest::newRow("wide values") << 1 << 3 << QVector<float>{1, -0.25f, 1.0f / 3} << "StudentID Ver   1   2   3"
                                     << " 12345678   A   1 -0.25 0.333333";
        QTest::newRow("million") << 1 << 2 << QVector<float>{1e6f, 1} << "StudentID Ver   1   2"
                                 << " 12345678   A 1e+06   1";
    }

    void reportLines()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QVector<float>, points);
        QFETCH(QString, header);
        QFETCH(QString, detailed);
        QCOMPARE(reportHeaderLine(first, last), header);
        // Code and version are padded to the widths of "StudentID" and " Ver", nine and four
        // characters, which is why the line starts with a blank.
        const QString line = detailedLine("12345678", "A", points);
        QCOMPARE(line, detailed);
        // Split at blanks, every value comes back on its own.
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        // The first two fields are the code and the version, so question values start at index 2.
        // Two values run together would make the count too small.
        QCOMPARE(fields.size(), 2 + points.size());
        for (int i = 0; i < points.size(); ++i)
            QCOMPARE(fields[2 + i], formatPoints(points[i]));
        QCOMPARE(shortLine("12345678", "A", 0.75f), QString("12345678 A 0.75"));
    }

    void keyOptionPlacesTheCircle_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPoint>("centre");
        // The centres follow a grid: options 50 pixels apart, columns of questions 398 apart.
        // Question 30 starts the second column, so its C is at 449 + 398 = 847, and the last
        // question's E is at 549 + 2 * 398 = 1345 in the third.
        QTest::newRow("A") << 1 << "A" << QPoint(349, 459);
        // A key that names no option on the sheet still gets a circle, placed on A. The next row
        // expects the same of F.
        QTest::newRow("empty sits on A") << 1 << "" << QPoint(349, 459);
        QTest::newRow("F sits on A") << 1 << "F" << QPoint(349, 459);
        QTest::newRow("question 30 C") << 30 << "C" << QPoint(847, 459);
        QTest::newRow("last question E") << SheetLayout::questionCount << "E" << QPoint(1345, 2046);
    }

    void keyOptionPlacesTheCircle()
    {
        QFETCH(int, question);
        QFETCH(QString, key);
        QFETCH(QPoint, centre);
        cv::Mat sheet = whiteSheet();
        markKeyAnswer(sheet, question, key);
        // A ring of radius 7: ink on the ring, paper at its centre.
        QVERIFY(colourAround(sheet, {centre.x() + 7, centre.y()}, keyColour, 1));
        QVERIFY(colourAround(sheet, {centre.x(), centre.y() - 7}, keyColour, 1));
        // The centre must be exactly white, so the circle is an outline and does not cover the
        // student's mark.
        QCOMPARE(sheet.at<cv::Vec3b>(centre.y(), centre.x()), cv::Vec3b(255, 255, 255));
    }

    // Which drawings the panel's options switch on, checked on the pixels.
    void optionsDecideTheDrawings_data()
    {
        QTest::addColumn<bool>("markCorrect");
        QTest::addColumn<bool>("dateTime");
        QTest::addColumn<bool>("score");
        QTest::addColumn<bool>("legend");
        QTest::newRow("all on") << true << true << true << true;
        QTest::newRow("all off") << false << false << false << false;
        QTest::newRow("only the legend") << false << false << false << true;
        QTest::newRow("only squares and total") << true << false << true << false;
    }

    void optionsDecideTheDrawings()
    {
        QFETCH(bool, markCorrect);
        QFETCH(bool, dateTime);
        QFETCH(bool, score);
        QFETCH(bool, legend);
        // Question 1 correct (B), 2 wrong, 3 unanswered.
        const SheetGrade grade = gradeSheet(records({"B", "C", "Z"}), "A", keyOf({"B", "B", "B"}, 1, -1), 1, 3);
        cv::Mat sheet = whiteSheet();
        drawQuestionGrades(sheet, grade, markCorrect);
        AnnotationOptions options;
        options.markCorrect = markCorrect;
        options.dateTime = dateTime;
        options.scoreOnSheet = score;
        options.legend = legend;
        // The text is set in all rows, also where dateTime is off, so that the switch alone
        // decides whether it is drawn.
        options.dateTimeText = "Tue Dec 15 10:00:00 2026";
        drawSheetTexts(sheet, FrameGeometry::referenceCorners, options, grade.total, grade.possible, "12345678", "A");

        // Always: key circles, points of answered questions, margins, code and version.
        for (int row = 0; row < 3; ++row) {
            // The row pitch is not a whole number, so it is multiplied first and cut to int
            // afterwards: the rows lie 0, 56 and 113 pixels down. Cutting the pitch first would
            // give 112 for the third.
            const int t = int(float(row) * SheetLayout::answerRowPitch);
            QVERIFY(colourAround(sheet, {399 + 7, 459 + t}, keyColour, 1));
        }
        QVERIFY(colourAround(sheet, {575, 462}, pointsColour, 6));      // "1" of question 1
        QVERIFY(colourAround(sheet, {580, 462 + 56}, pointsColour, 6)); // "-1" of question 2
        QVERIFY(!anyInk(sheet, cv::Rect(569, 459 + 113 - 14, 40, 16))); // nothing for question 3
        // Samples of the left, right, top and bottom margins, which are painted grey, then one
        // inside the frame that must stay white. at() takes the row first, so these read (y, x),
        // unlike cv::Point.
        QCOMPARE(sheet.at<cv::Vec3b>(1000, 100), cv::Vec3b(200, 200, 200));
        QCOMPARE(sheet.at<cv::Vec3b>(1000, 1500), cv::Vec3b(200, 200, 200));
        QCOMPARE(sheet.at<cv::Vec3b>(20, 700), cv::Vec3b(200, 200, 200));
        QCOMPARE(sheet.at<cv::Vec3b>(2300, 1000), cv::Vec3b(200, 200, 200));
        QCOMPARE(sheet.at<cv::Vec3b>(1000, 1000), cv::Vec3b(255, 255, 255));
        // The boxes reach from 24 pixels above a text's baseline to 4 below it. The grey margin
        // itself has value 200, which anyInk does not count, so only the text can make this true.
        QVERIFY(anyInk(sheet, cv::Rect(165, 2292 - 24, 300, 28)));  // student code
        QVERIFY(anyInk(sheet, cv::Rect(1239, 2292 - 24, 150, 28))); // version

        // Switched: the square of the correct question, date, total, legend.
        QCOMPARE(colourAround(sheet, {384, 459}, squareColour, 1), markCorrect);
        QCOMPARE(anyInk(sheet, cv::Rect(165, 97 - 24, 300, 28)), dateTime);
        QCOMPARE(anyInk(sheet, cv::Rect(165, 2186 - 24, 300, 28)), score);
        QCOMPARE(anyInk(sheet, cv::Rect(1190, 85, 40, 10)), legend);
    }

    // The class list's name goes after the code and stops short of the version however
    // long it is; without the outline font, in what the raster font can draw.
    void studentNameBesideTheCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("plain") << "Ann Lee"
                               << "Ann Lee";
        QTest::newRow("accents dropped") << QString::fromUtf8("Åsa Öberg-Núñez") << "Asa Oberg-Nunez";
        QTest::newRow("letters spelt out") << QString::fromUtf8("Łukasz Strauß Ærø") << "Lukasz Strauss AEro";
        // Letters without a Latin form are left out, and the blanks around them go too, so the
        // name starts right at "Lee".
        QTest::newRow("no script of its own") << QString::fromUtf8("Юля 李 Lee") << "Lee";
        QTest::newRow("blanks and controls") << QString::fromUtf8("  Ann\tLee\u00a0 ") << "Ann Lee";
        // rasterFontText does not shorten a name; the cut to the free width comes when it is
        // drawn. So the expected text is the full 80 letters though far fewer fit on the sheet.
        QTest::newRow("very long") << QString(80, QLatin1Char('W')) << QString(80, QLatin1Char('W'));
        // Cut a character at a time, measuring the rest each time, this took minutes.
        QTest::newRow("200,000 characters") << QString(200000, QLatin1Char('W')) << QString(200000, QLatin1Char('W'));
    }

    void studentNameBesideTheCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, drawn);
        QCOMPARE(rasterFontText(name), drawn);
        cv::Mat sheet = whiteSheet();
        AnnotationOptions options;
        // The name is handed over as written, since drawSheetTexts prepares and cuts it itself.
        // rasterFontText is checked above on its own, whichever font is in use.
        options.studentName = name;
        drawSheetTexts(sheet, FrameGeometry::referenceCorners, options, 0, 0, "12345678", "A");
        // "Recognized student code: 12345678" ends near x 800; the version starts at 1239.
        const cv::Rect nameBand(850, 2292 - 24, 1239 - 30 - 850, 28);
        QCOMPARE(anyInk(sheet, nameBand), !drawn.isEmpty());
        // A strip just left of the version, x 1211 to 1236, must stay empty even for the longest
        // name, so that name and version can be told apart.
        QVERIFY(!anyInk(sheet, cv::Rect(1239 - 28, 2292 - 24, 26, 28)));
        QVERIFY(anyInk(sheet, cv::Rect(1239, 2292 - 24, 150, 28))); // the version stays
    }

    // With the outline font, a name is drawn as written: whatever the font has, in any
    // script, and only what it lacks is left out.
    void copyTextKeepsWhatTheFontHas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("umlaut") << QString::fromUtf8("Müller") << QString::fromUtf8("Müller");
        QTest::newRow("accents") << QString::fromUtf8("Åsa Öberg-Núñez") << QString::fromUtf8("Åsa Öberg-Núñez");
        QTest::newRow("letters of their own")
            << QString::fromUtf8("Łukasz Strauß Ærø") << QString::fromUtf8("Łukasz Strauß Ærø");
        // The Cyrillic word is kept because the font has it. The Chinese character is dropped
        // together with one of its blanks, leaving a single blank between the words.
        QTest::newRow("a script the font lacks") << QString::fromUtf8("Юля 李 Lee") << QString::fromUtf8("Юля Lee");
        QTest::newRow("blanks and controls") << QString::fromUtf8("  Ann\tLee\u00a0 ") << "Ann Lee";
    }

    void copyTextKeepsWhatTheFontHas()
    {
        // QSKIP leaves the function at once and marks the row as skipped, not failed, so a build
        // without the outline font still passes.
        if (!copyFontAvailable())
            QSKIP("built without OpenCV's freetype module (libopencv-contrib-dev), or DejaVu Sans is missing");
        QFETCH(QString, name);
        QFETCH(QString, drawn);
        QCOMPARE(copyText(name), drawn);
    }

    // "Müller" and "Muller" differ in the umlaut's two dots above the u, and nowhere else:
    // the name is drawn as written, not spelt without its accent.
    void accentedNameIsDrawnAsWritten()
    {
        // The raster font spells names without their accents, so there both copies would be the
        // same and the difference empty. The test has a meaning only with the outline font.
        if (!copyFontAvailable())
            QSKIP("built without OpenCV's freetype module (libopencv-contrib-dev), or DejaVu Sans is missing");
        // Both sheets are made with the same code, version and options, so the name is the only
        // thing that can make them differ.
        const auto copyOf = [](const QString& name) {
            cv::Mat sheet = whiteSheet();
            AnnotationOptions options;
            options.studentName = name;
            drawSheetTexts(sheet, FrameGeometry::referenceCorners, options, 0, 0, "12345678", "A");
            return sheet;
        };
        const cv::Mat accented = copyOf(QString::fromUtf8("Müller")), plain = copyOf("Muller");
        cv::Mat difference, grey;
        cv::absdiff(accented, plain, difference);
        cv::cvtColor(difference, grey, cv::COLOR_BGR2GRAY);
        // The threshold of 60 leaves out faint differences at smoothed edges. What remains is
        // reduced to the smallest box round it, which is empty if the copies are alike.
        const cv::Rect changed = cv::boundingRect(grey > 60);
        // The name's band, right of the code; its capitals stand about 24 px above the
        // baseline at y 2292.
        const cv::Rect nameBand(800, 2292 - 30, 1239 - 30 - 800, 36);
        QVERIFY(anyInk(plain, nameBand));
        // A box lies inside another when their intersection equals the box itself. The test for an
        // empty box comes first, as two equal copies must fail here. On failure the message gives
        // the box found.
        QVERIFY2(!changed.empty() && (changed & nameBand) == changed,
                 qPrintable(QString("changed %1 x %2 at (%3, %4)")
                                .arg(changed.width)
                                .arg(changed.height)
                                .arg(changed.x)
                                .arg(changed.y)));
        // Two dots: narrower than a letter, above the lower-case letters' tops.
        QVERIFY2(
            changed.width < 20 && changed.br().y < 2292 - 14,
            qPrintable(QString("%1 x %2 ending at y %3").arg(changed.width).arg(changed.height).arg(changed.br().y)));
    }

    // A name cut to its room: the longest beginning that fits with "..", however long the
    // name; blanks are not left before the "..".
    void cutsANameToItsRoom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QString words;
        // The phrase has 14 characters, so the loop stops at 14286 repeats, or 200004 characters.
        while (words.size() < 200000)
            words += QStringLiteral("Ann Lee-Smith ");
        QTest::newRow("fits whole") << "Ann Lee" << 400;
        // The room is measured with the same function the cut relies on, so the row holds with
        // either font. An exact fit must stay whole, and one pixel less must force a cut.
        QTest::newRow("fits exactly") << "Ann Lee" << identityTextWidth("Ann Lee");
        QTest::newRow("a pixel short") << "Ann Lee" << identityTextWidth("Ann Lee") - 1;
        QTest::newRow("200,000 characters") << words << 380;
        QTest::newRow("200,000 narrow characters") << QString(200000, QLatin1Char('i')) << 380;
        // "Ann .." would just fit this room, but the blank may not stay, so "Ann.." is expected.
        QTest::newRow("a blank at the cut") << "Ann Lee" << identityTextWidth("Ann ..");
        QTest::newRow("no room") << "Ann Lee" << 0;
    }
    void cutsANameToItsRoom()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        const QString cut = cutToWidth(text, room);
        // A text that fits has to come back unchanged, without dots. The checks below hold only
        // for one that was cut.
        if (identityTextWidth(text) <= room) {
            QCOMPARE(cut, text);
            return;
        }
        QVERIFY(cut.endsWith(".."));
        const QString kept = cut.chopped(2);
        QVERIFY(text.startsWith(kept));
        QCOMPARE(kept, kept.trimmed());
        // With no room for even one letter, just ".." comes back, and that may itself be wider
        // than the room, as with room 0. So the check is that the first letter would not have
        // fitted, not that the result does.
        if (kept.isEmpty())
            QVERIFY(identityTextWidth(text.left(1) + "..") > room);
        else
            QVERIFY(identityTextWidth(cut) <= room);
        // One character more, with the blanks before it, would not fit.
        int next = int(kept.size()) + 1;
        // Blanks are stepped over because a cut right after them would be trimmed back to the same
        // result. With "Ann Lee" cut to "Ann", next goes from 4 past the blank to 5, and "Ann L.."
        // must be too wide.
        while (next < text.size() && text[next - 1].isSpace())
            ++next;
        QVERIFY(identityTextWidth(text.left(next) + "..") > room);
    }

    void versionZDrawsNoQuestion()
    {
        const SheetGrade grade = gradeSheet({}, "Z", keyOf({"B", "B"}, 1, 0), 1, 2);
        cv::Mat sheet = whiteSheet();
        drawQuestionGrades(sheet, grade, true);
        // The area takes in the answer rows of all columns. Without a key there is no right option
        // to circle, so nothing is drawn even though marking correct answers is on.
        QVERIFY(!anyInk(sheet, cv::Rect(200, 400, 1250, 1600)));
        QCOMPARE(totalScoreText(grade.total, grade.possible), QString("Total score: 0"));
    }

    // The copy's total says what it is out of, and the share.
    void totalOutOfPossible_data()
    {
        QTest::addColumn<float>("total");
        QTest::addColumn<float>("possible");
        QTest::addColumn<QString>("text");
        QTest::newRow("29 of 40") << 29.0f << 40.0f << "Total score: 29 / 40 (72.5 %)";
        QTest::newRow("full marks") << 40.0f << 40.0f << "Total score: 40 / 40 (100 %)";
        // A total below zero gives a negative share and is not raised to 0. Shares have at most
        // one decimal, and a trailing zero is left off: 72.5, 33.3, but 100.
        QTest::newRow("fractional, below zero") << -1.5f << 3.0f << "Total score: -1.5 / 3 (-50 %)";
        QTest::newRow("a third") << 1.0f << 3.0f << "Total score: 1 / 3 (33.3 %)";
        // With nothing possible there is no share to work out, since it would mean dividing by 0,
        // so the text ends after the total.
        QTest::newRow("nothing possible: the total alone") << 0.0f << 0.0f << "Total score: 0";
    }

    void totalOutOfPossible()
    {
        QFETCH(float, total);
        QFETCH(float, possible);
        QFETCH(QString, text);
        QCOMPARE(totalScoreText(total, possible), text);
        // The same share as the reports' Percent column.
        if (possible > 0)
            QVERIFY(text.endsWith("(" + percentageText(total, possible) + " %)"));
    }

    // The magenta dot by a corrected question is explained in the legend, when the legend
    // is shown and a question was corrected; a corrected code or version has no dot.
    void correctionDotIsInTheLegend_data()
    {
        QTest::addColumn<SheetItems>("corrected");
        QTest::addColumn<bool>("legend");
        QTest::addColumn<bool>("explained");
        QTest::newRow("a question, legend on") << SheetItems{SheetItem::code(), SheetItem::answer(5)} << true << true;
        QTest::newRow("a question, legend off") << SheetItems{SheetItem::answer(5)} << false << false;
        QTest::newRow("only the code") << SheetItems{SheetItem::code()} << true << false;
        QTest::newRow("nothing corrected") << SheetItems{} << true << false;
    }

    void correctionDotIsInTheLegend()
    {
        QFETCH(SheetItems, corrected);
        QFETCH(bool, legend);
        QFETCH(bool, explained);
        const cv::Scalar magenta(200, 0, 200);
        cv::Mat sheet = whiteSheet();
        drawCorrections(sheet, corrected, FrameGeometry::referenceCorners, legend);
        // The legend's entry is a sample dot with its explanation to the right, looked for
        // separately. Both need the legend switched on and at least one corrected question.
        QCOMPARE(colourAround(sheet, {1210, 185}, magenta, 3), explained);
        QCOMPARE(anyInk(sheet, cv::Rect(1250, 172, 200, 26)), explained);
        // Question 5 is the fifth row, so four pitches below the first, and its dot is at x 260,
        // left of option A at 349. It depends on the correction alone, not on the legend.
        QCOMPARE(colourAround(sheet, {260, 459 + int(4 * SheetLayout::answerRowPitch)}, magenta, 3),
                 corrected.contains(SheetItem::answer(5)));
        // "Corrected: ..." under the total, clear of its longer text.
        QCOMPARE(anyInk(sheet, cv::Rect(165, 2186 + 8, 500, 40)), !corrected.isEmpty());
        // Only the corrections are drawn on this sheet, so the band of the total score must be
        // blank; ink here would mean that the line of corrections runs into it.
        QVERIFY(!anyInk(sheet, cv::Rect(165, 2186 - 24, 800, 30)));
    }
};

// Makes a main() without an application object, so tests added here must not need an event loop.
// The .moc file is included below because a class with Q_OBJECT is defined in this source file,
// not in a header.
QTEST_APPLESS_MAIN(GradingTest)
#include "test_grading.moc"
