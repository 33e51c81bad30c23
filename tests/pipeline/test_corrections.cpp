// The teacher's corrections: the file beside the scans, refused whole when it is not
// what the program writes, and applied to the scan it belongs to and no other.

#include "grading/AnswerKey.h"
#include "pipeline/Corrections.h"
#include "pipeline/GradedSheet.h"
#include "pipeline/JsonDuplicateNames.h"
#include "pipeline/ResponsesTable.h"
#include "pipeline/ReviewNotes.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace markvell;

namespace {

const QByteArray someHash = QByteArray(64, 'a');

// A correction-file text with one scan entry whose fields are the given JSON text.
QByteArray fileWithEntry(const QByteArray& fields)
{
    return "{\"markvell-corrections\": 1, \"scans\": [{" + fields + "}]}";
}

const QByteArray validEntry = "\"file\": \"a.jpg\", \"sha256\": \"" + someHash + "\"";

Corrections oneCorrection()
{
    SheetCorrection sheet;
    sheet.file = QStringLiteral("earlier.jpg");
    sheet.sha256 = QByteArray(64, 'b');
    sheet.code = QStringLiteral("123");
    Corrections corrections;
    corrections.set(sheet);
    return corrections;
}

// A sheet of truth, filled and scanned at 200 dpi, written as a JPEG at path.
bool writeScan(const QString& path, const SheetTruth& truth, quint32 seed)
{
    const cv::Mat page = testing::filledSheet(truth, 200, seed);
    ScanOptions scan;
    scan.paperTone = 240;
    scan.inkTone = 20;
    scan.blur = 0.6;
    scan.noise = 2;
    scan.rotationDegrees = 0.7;
    scan.seed = seed;
    return cv::imwrite(path.toStdString(), simulateScan(page, 200, scan), {cv::IMWRITE_JPEG_QUALITY, 85});
}

// Pixels of area within 40 levels of colour on every channel.
int pixelsOfColour(const cv::Mat& sheet, cv::Rect area, const cv::Scalar& colour)
{
    cv::Mat mask;
    cv::inRange(sheet(area), colour - cv::Scalar::all(40), colour + cv::Scalar::all(40), mask);
    return cv::countNonZero(mask);
}

// The settings of a batch of the scans in folder, with its corrections.
GradingSettings settingsWith(const Corrections& corrections, const QString& folder)
{
    GradingSettings settings;
    settings.reading.applicationDir = testing::installedDir();
    settings.writeCopy = false;
    settings.corrections.set(folder, corrections);
    return settings;
}

} // namespace

class CorrectionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Anything but what the program writes is refused whole, with a reason, and the
    // corrections held before stay as they were.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("junk") << QByteArray("\x89PNG\r\n\x1a\n garbage");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a list") << QByteArray("[1, 2, 3]");
        QTest::newRow("no format") << QByteArray("{\"scans\": []}");
        QTest::newRow("format 2") << QByteArray("{\"markvell-corrections\": 2, \"scans\": []}");
        QTest::newRow("format as text") << QByteArray("{\"markvell-corrections\": \"1\", \"scans\": []}");
        QTest::newRow("unknown field") << QByteArray("{\"markvell-corrections\": 1, \"scans\": [], \"x\": 0}");
        QTest::newRow("scans not a list") << QByteArray("{\"markvell-corrections\": 1, \"scans\": {}}");
        QTest::newRow("entry not an object") << QByteArray("{\"markvell-corrections\": 1, \"scans\": [7]}");
        QTest::newRow("file a number") << fileWithEntry("\"file\": 7, \"sha256\": \"" + someHash + "\"");
        QTest::newRow("file in another directory")
            << fileWithEntry("\"file\": \"../a.jpg\", \"sha256\": \"" + someHash + "\"");
        QTest::newRow("no hash") << fileWithEntry("\"file\": \"a.jpg\"");
        QTest::newRow("short hash") << fileWithEntry("\"file\": \"a.jpg\", \"sha256\": \"abc\"");
        QTest::newRow("version F") << fileWithEntry(validEntry + ", \"version\": \"F\"");
        QTest::newRow("version a list") << fileWithEntry(validEntry + ", \"version\": [\"A\"]");
        QTest::newRow("code with a letter") << fileWithEntry(validEntry + ", \"code\": \"12a\"");
        QTest::newRow("code a number") << fileWithEntry(validEntry + ", \"code\": 123");
        QTest::newRow("question 0") << fileWithEntry(validEntry + ", \"answers\": {\"0\": \"A\"}");
        QTest::newRow("question 88") << fileWithEntry(validEntry + ", \"answers\": {\"88\": \"A\"}");
        QTest::newRow("question 07") << fileWithEntry(validEntry + ", \"answers\": {\"07\": \"A\"}");
        QTest::newRow("answer Q") << fileWithEntry(validEntry + ", \"answers\": {\"3\": \"Q\"}");
        QTest::newRow("answer a number") << fileWithEntry(validEntry + ", \"answers\": {\"3\": 1}");
        QTest::newRow("answers a list") << fileWithEntry(validEntry + ", \"answers\": [\"A\"]");
        QTest::newRow("the same scan twice")
            << QByteArray("{\"markvell-corrections\": 1, \"scans\": [{" + validEntry + "}, {" + validEntry + "}]}");
        // The JSON reader would keep one of two members of a name: refused at every level.
        QTest::newRow("a second, empty scans")
            << QByteArray("{\"markvell-corrections\": 1, \"scans\": [{" + validEntry + "}], \"scans\": []}");
        QTest::newRow("format twice") << QByteArray("{\"markvell-corrections\": 1, \"markvell-corrections\": 1}");
        QTest::newRow("code twice in an entry") << fileWithEntry(validEntry + ", \"code\": \"1\", \"code\": \"2\"");
        QTest::newRow("a question twice")
            << fileWithEntry(validEntry + ", \"answers\": {\"3\": \"A\", \"4\": \"B\", \"3\": \"C\"}");
        QTest::newRow("twice, once escaped") << fileWithEntry(validEntry + ", \"\\u0063ode\": \"1\", \"code\": \"2\"");
        QTest::newRow("huge") << QByteArray("{\"markvell-corrections\": 1, \"scans\": []}") +
                QByteArray(int(correctionsFileLimit), ' ');
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = correctionsFilePath(dir.path());
        writeFileBytes(path, bytes);
        Corrections corrections = oneCorrection();
        QString error;
        QVERIFY(!readCorrectionsFile(path, &corrections, &error));
        QVERIFY2(error.startsWith(path + ": "), qPrintable(error));
        QCOMPARE(correctionsJson(corrections), correctionsJson(oneCorrection()));
        QCOMPARE(readFileBytes(path), bytes);
    }

    // The scanner behind the refusal of duplicate names: names per object, whatever the
    // strings around them hold.
    void duplicateNamesInJsonText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::newRow("none") << QByteArray(R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})") << QString() << -1;
        QTest::newRow("top level") << QByteArray(R"({"a": 1, "a": 2})") << "a" << 9;
        QTest::newRow("nested object") << QByteArray(R"({"x": {"k": 1, "k": 2}})") << "k" << 15;
        QTest::newRow("object in a list") << QByteArray(R"([{"k": 1}, {"j": 1, "k": 2, "j": 3}])") << "j" << 28;
        QTest::newRow("values are no names")
            << QByteArray(R"({"a": "b", "b": "a", "l": ["a", "a"]})") << QString() << -1;
        QTest::newRow("quotes and braces in strings")
            << QByteArray(R"({"a\"}": "{\"a\": 1, ", "a": "\\", "b\\": 1, "b\\": 2})") << "b\\" << 45;
        QTest::newRow("escapes resolved") << QByteArray(R"({"\u00e9": 1, "é": 2})") << QString::fromUtf8("é") << 14;
        QTest::newRow("surrogate pair") << QByteArray(R"({"\ud83d\ude00": 1, "😀": 2})") << QString::fromUtf8("😀") << 20;
        QTest::newRow("names after a list") << QByteArray(R"({"a": [1, 2, {"a": 1}], "b": 1, "a": 3})") << "a" << 32;
        QTest::newRow("unfinished text") << QByteArray(R"({"a": 1, "a)") << QString() << -1;
        QTest::newRow("more closed than opened") << QByteArray("}}]]") << QString() << -1;
        QTest::newRow("nested past any reader") << QByteArray(100000, '[') + R"({"a": 1, "a": 2})" << QString() << -1;
    }
    void duplicateNamesInJsonText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(int, offset);
        const JsonDuplicateName found = findDuplicateJsonName(json);
        QCOMPARE(found.name, name);
        QCOMPARE(found.offset, offset);
    }

    // What is written is read back the same; a directory without the file has none.
    void writtenFileReadsBack()
    {
        QTemporaryDir dir;
        const QString path = correctionsFilePath(dir.path());
        Corrections none = oneCorrection();
        QString error;
        QVERIFY(readCorrectionsFile(path, &none, &error));
        QVERIFY(none.sheets.isEmpty());

        Corrections corrections = oneCorrection();
        SheetCorrection sheet;
        sheet.file = QStringLiteral("scan 7 (é).png");
        sheet.sha256 = someHash;
        sheet.version = QStringLiteral("C");
        sheet.answers = {
            {12, QStringLiteral("W")}, {3, QStringLiteral("Z")}, {SheetLayout::questionCount, QStringLiteral("E")}};
        corrections.set(sheet);
        QVERIFY2(writeCorrectionsFile(path, corrections, &error), qPrintable(error));
        Corrections read;
        QVERIFY2(readCorrectionsFile(path, &read, &error), qPrintable(error));
        QCOMPARE(correctionsJson(read), correctionsJson(corrections));
        QCOMPARE(read.sheets.size(), 2);
        QVERIFY(read.find(sheet.file, someHash));
        QCOMPARE(read.find(sheet.file, someHash)->answers, sheet.answers);

        // Setting a scan's correction replaces it; an empty one removes it.
        sheet.answers.clear();
        sheet.version.clear();
        read.set(sheet);
        QVERIFY(!read.names(sheet.file));
        QCOMPARE(read.sheets.size(), 1);
    }

    // A correction is applied to its scan: the answers, the version and the code graded
    // are the teacher's, the review no longer names what was decided, and the responses
    // row says what was changed. Once the scan is replaced by another image, nothing
    // of it applies any more.
    void appliedToItsScanOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.jpg"));
        const quint32 seed = 12;
        const SheetTruth truth = randomTruth(seed);
        QVERIFY(writeScan(path, truth, seed));

        const GradedSheet asRead = gradeSheetFile(path, settingsWith(Corrections(), dir.path()));
        QVERIFY(asRead.read);
        QCOMPARE(asRead.version, truth.version);
        const QString readFive = asRead.answers.at(4).answer;
        const QString otherFive = readFive == "A" ? "B" : "A";

        SheetCorrection correction;
        correction.file = QStringLiteral("sheet.jpg");
        correction.sha256 = fileSha256(path);
        correction.code = QStringLiteral("4711");
        correction.answers = {{5, otherFive}, {6, asRead.answers.at(5).answer}};
        Corrections corrections;
        corrections.set(correction);

        const GradedSheet corrected = gradeSheetFile(path, settingsWith(corrections, dir.path()));
        QCOMPARE(corrected.code, QString("4711"));
        QCOMPARE(corrected.answers.at(4).answer, otherFive);
        QCOMPARE(corrected.answers.at(5).answer, asRead.answers.at(5).answer);
        QCOMPARE(sheetItemTexts(corrected.corrected), (QStringList{"code", "q5"}));
        QCOMPARE(sheetItemTexts(corrected.decided), (QStringList{"code", "q5", "q6"}));
        const SheetItems notes = reviewNotes(corrected, defaultSensitivities);
        for (const SheetItem& item :
             {SheetItem::answer(5), SheetItem::answer(6), SheetItem::codeDigit(1), SheetItem::codeDigit(5)})
            QVERIFY2(!notes.contains(item), qPrintable(sheetItemTexts(notes).join(' ')));
        const QStringList row = responsesRow("sheet.jpg", corrected, 1, SheetLayout::questionCount, notes);
        QCOMPARE(row.at(1), QString("4711"));
        QCOMPARE(row.at(4 + 4), otherFive);
        QCOMPARE(row.last(), QString("code q5"));
        QCOMPARE(responsesHeader(1, SheetLayout::questionCount).last(), QString("corrected"));

        // The same name, another image: the correction is stale and ignored.
        QVERIFY(writeScan(path, randomTruth(seed + 1), seed + 1));
        const GradedSheet replaced = gradeSheetFile(path, settingsWith(corrections, dir.path()));
        QVERIFY(replaced.read);
        QVERIFY(replaced.decided.isEmpty());
        QVERIFY(replaced.corrected.isEmpty());
        QVERIFY(replaced.code != "4711");
        QVERIFY(!corrected.correctionOutdated);
        QVERIFY(!asRead.correctionOutdated);
        QVERIFY(replaced.correctionOutdated); // said, not dropped unseen
    }

    // The corrections a batch did not apply, named for the teacher: a scan read whose
    // bytes changed, a scan that is gone, a page of a stack that is gone. A correction of
    // a scan that is there but was not in this batch is nothing to tell.
    void unappliedCorrectionsAreNamed()
    {
        QTemporaryDir dir;
        for (const char* name : {"changed.jpg", "kept.jpg", "not in batch.png", "stack.PDF"})
            writeFileBytes(dir.filePath(name), "bytes");
        Corrections corrections;
        for (const char* name : {"changed.jpg", "gone.jpg", "kept.jpg", "not in batch.png", "stack p2", "lost p1"}) {
            SheetCorrection sheet;
            sheet.file = QString::fromUtf8(name);
            sheet.sha256 = someHash;
            sheet.code = QStringLiteral("1");
            corrections.set(sheet);
        }
        QStringList said;
        for (const UnappliedCorrection& unapplied :
             unappliedCorrections(corrections, dir.path(), QStringList{"changed.jpg"}))
            said.append(unappliedCorrectionText(unapplied));
        QCOMPARE(said,
                 (QStringList{"changed.jpg: the scan has changed since it was corrected",
                              "gone.jpg: there is no such scan", "lost p1: there is no such scan"}));
    }

    // Questions the student left empty and the teacher decided (5 to B, 18 to D) are
    // drawn as decided on the copy: the reader's red "Empty" line gives way to the mark
    // of the decided answer, graded against the key with its points, the magenta dot
    // beside the number explained in the legend. Rows around them stay as read.
    void correctedAnswersAreDrawnAsDecided()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.png"));
        const quint32 seed = 21;
        SheetTruth truth = randomTruth(seed);
        truth.answers[5 - 1].clear();
        truth.answers[18 - 1].clear();
        const cv::Mat page = testing::filledSheet(truth, 200, seed);
        QVERIFY(cv::imwrite(path.toStdString(), page));
        const QMap<int, QString> decided = {{5, "B"}, {18, "D"}};
        GradingSettings settings = settingsWith(Corrections(), dir.path());
        settings.writeCopy = true;
        settings.annotation.dateTime = false;
        settings.keys = buildVersionKeys(1, SheetLayout::questionCount, [&decided](int row) {
            KeyRowTexts texts = defaultKeyRow();
            if (decided.contains(row + 1))
                std::fill_n(texts.begin(), keyVersionColumns, decided[row + 1]);
            texts[keyScoreColumn] = QStringLiteral("2");
            return texts;
        });

        const cv::Scalar red(0, 0, 255), detected(255, 160, 0), points(0, 255, 0), magenta(200, 0, 200);
        const auto rowBand = [](int question) {
            const cv::Point a = SheetLayout::answerBubbleCentre(question, 0);
            return cv::Rect(a.x - 30, a.y - 25, 265, 50);
        };
        const GradedSheet asRead = gradeSheetFile(path, settings);
        QVERIFY(asRead.read);
        const cv::Mat readCopy = cv::imread(asRead.copyPath.toStdString());
        for (const int question : decided.keys()) {
            QCOMPARE(asRead.answers.at(question - 1).answer, QString("Z"));
            QVERIFY(pixelsOfColour(readCopy, rowBand(question), red) > 100);
        }

        SheetCorrection correction;
        correction.file = QStringLiteral("sheet.png");
        correction.sha256 = fileSha256(path);
        for (auto it = decided.begin(); it != decided.end(); ++it)
            correction.answers.insert(it.key(), it.value());
        Corrections corrections;
        corrections.set(correction);
        settings.corrections.set(dir.path(), corrections);
        const GradedSheet corrected = gradeSheetFile(path, settings);
        QVERIFY(corrected.copyWritten);
        QCOMPARE(corrected.lines.grade.total, asRead.lines.grade.total + 4);
        const cv::Mat copy = cv::imread(corrected.copyPath.toStdString());
        for (auto it = decided.begin(); it != decided.end(); ++it) {
            const int question = it.key();
            const int option = it.value().at(0).unicode() - 'A';
            QCOMPARE(corrected.lines.grade.questions.at(question - 1).points, 2.0f);
            const cv::Rect band = rowBand(question);
            QCOMPARE(pixelsOfColour(copy, band, red), 0);
            // The reader's circle round the decided bubble, and nothing round the others.
            const cv::Point centre = SheetLayout::answerBubbleCentre(question, option);
            QVERIFY(pixelsOfColour(copy, cv::Rect(centre.x - 20, centre.y - 20, 41, 41), detected) > 20);
            const cv::Point other = SheetLayout::answerBubbleCentre(question, option == 0 ? 4 : 0);
            QCOMPARE(pixelsOfColour(copy, cv::Rect(other.x - 20, other.y - 12, 41, 24), detected), 0);
            // Its points beside the row, and the dot by its number.
            const int column = (question - 1) / 29, t = SheetLayout::questionRowOffset(question);
            QVERIFY(pixelsOfColour(copy, cv::Rect(398 * column + 569, 471 + t - 16, 30, 18), points) > 10);
            QVERIFY(pixelsOfColour(copy, cv::Rect(400 * column + 250, 449 + t, 20, 20), magenta) > 40);
            // The rows above and below are drawn as on the copy of the reading.
            for (const int neighbour : {question - 1, question + 1}) {
                cv::Mat difference;
                cv::absdiff(copy(rowBand(neighbour)), readCopy(rowBand(neighbour)), difference);
                QCOMPARE(cv::countNonZero(difference.reshape(1)), 0);
            }
        }
        // The legend explains the dot.
        QVERIFY(pixelsOfColour(copy, cv::Rect(1200, 175, 20, 20), magenta) > 40);
        QVERIFY(pixelsOfColour(readCopy, cv::Rect(1200, 175, 20, 20), magenta) == 0);
    }

    // A sheet whose version bubble was left empty reads as no version and loses its
    // answers; the teacher's version brings them back and grades them.
    void versionGivenByTheTeacher()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no-version.jpg"));
        const quint32 seed = 14;
        SheetTruth truth = randomTruth(seed);
        truth.version.clear();
        QVERIFY(writeScan(path, truth, seed));
        const GradedSheet asRead = gradeSheetFile(path, settingsWith(Corrections(), dir.path()));
        QCOMPARE(asRead.version, QString("Z"));
        QVERIFY(asRead.answers.isEmpty());
        QCOMPARE(asRead.ungradedReasons(), QStringList{"no version"});

        SheetCorrection correction;
        correction.file = QStringLiteral("no-version.jpg");
        correction.sha256 = fileSha256(path);
        correction.version = QStringLiteral("D");
        Corrections corrections;
        corrections.set(correction);
        const GradedSheet corrected = gradeSheetFile(path, settingsWith(corrections, dir.path()));
        QCOMPARE(corrected.version, QString("D"));
        QCOMPARE(corrected.answers.size(), SheetLayout::questionCount);
        QVERIFY(corrected.ungradedReasons().isEmpty());
        QVERIFY(!reviewNotes(corrected, defaultSensitivities).contains(SheetItem::version()));

        // Another scan under the name: the version is not the teacher's, and that is said.
        QVERIFY(writeScan(path, truth, seed + 1));
        const GradedSheet replaced = gradeSheetFile(path, settingsWith(corrections, dir.path()));
        QCOMPARE(replaced.version, QString("Z"));
        QVERIFY(replaced.correctionOutdated);
    }
};

QTEST_GUILESS_MAIN(CorrectionsTest)
#include "test_corrections.moc"
