// The panel's reading and drawing operations: each is a thin member over the core, so
// on a rendered sheet it must give what the core gives, and the reading ones what the
// student marked. Most of them the program itself does not call.

#include "panel/Form.h"
#include "panel/Prompts.h"
#include "tests/support/SheetFixtures.h"

#include "grading/SheetAnnotation.h"
#include "recognition/BubbleDetector.h"
#include "recognition/VersionReader.h"
#include "simulation/RandomTruth.h"
#include "vocabulary/FrameGeometry.h"
#include "vocabulary/SheetLayout.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {
// Used for the random truth and again for rendering the sheet from it, so each run compares
// against the same picture.
constexpr quint32 seed = 17;

// Built on the first call and then shared by the rows. Version and code are set by hand over the
// random ones, so a read of C and 31415926 can be checked exactly.
const SheetTruth& truth()
{
    static const SheetTruth sheetTruth = [] {
        SheetTruth t = randomTruth(seed);
        t.version = QStringLiteral("C");
        t.code = QStringLiteral("31415926");
        return t;
    }();
    return sheetTruth;
}

// Filled at the frame's own 200 dpi, so it is already straight and frame-sized.
const cv::Mat& frame()
{
    // One rendering serves the whole program. Copying a cv::Mat shares its pixels, so a test that
    // draws must clone this first, or later rows would start from a marked sheet.
    static const cv::Mat sheet = testing::filledSheet(truth(), 200, seed);
    return sheet;
}

// Size and type are compared first because cv::norm throws on images that differ in them. NORM_INF
// is the largest single difference, so 0 means that no pixel differs.
bool samePixels(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}
} // namespace

// Qt Test runs each slot once per row of its _data function, and each run builds its own Form, so
// nothing drawn or read carries over from one row to the next.
class FormOperationsTest : public QObject
{
    Q_OBJECT

private slots:
    void operationsOnARenderedSheet_data()
    {
        QTest::addColumn<QString>("operation");
        // The text picks the branch in the test below, so a name and its branch must change
        // together: with no matching branch both images would stay untouched and compare equal.
        for (const char* name :
             {"readSheet", "readSheet of a file that is no sheet", "readVersion", "readStudentCode", "readAnswers",
              "findFilledBubbles", "markKeyAnswer", "markCorrectAnswer", "printQuestionScore", "maskMargins"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void operationsOnARenderedSheet()
    {
        QFETCH(QString, operation);
        Form form;
        form.sheetImage = frame().clone();
        // Takes the core's drawing while the form draws on its own clone. Rows that only read
        // leave it alone, so the comparison at the end also shows that reading did not draw.
        cv::Mat expected = frame().clone();

        if (operation.startsWith("readSheet")) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("sheet.png"));
            const bool isSheet = operation == "readSheet";
            QVERIFY(isSheet ? cv::imwrite(path.toStdString(), frame())
                            : QFile(path).open(QIODevice::WriteOnly)); // an empty file
            QString shown;
            // The answerer holds a reference to a local. It is cleared straight after the call,
            // before the checks, because a failing check returns from the test at once.
            Prompts::setMessageAnswerer([&shown](QMessageBox& box) {
                shown += box.text();
                return int(QMessageBox::Ok);
            });
            // Answers are appended to what is there; version and code are replaced.
            QVector<CorrectAnswer> answers(1);
            // Placeholders that tell the outcomes apart: a sheet that is read replaces them, a
            // refused file must leave them as they are.
            QString version = QStringLiteral("earlier");
            QString code = QStringLiteral("earlier");
            const bool read = form.readSheet(path, answers, version, code);
            Prompts::setMessageAnswerer({});
            QCOMPARE(read, isSheet);
            if (isSheet) {
                QCOMPARE(version, truth().version);
                QCOMPARE(code, truth().code);
                QCOMPARE(answers.size(), 1 + FrameGeometry::questionCount);
                QStringList letters;
                // Starts at 1 to pass over the record that was there before the read.
                for (int i = 1; i < answers.size(); ++i)
                    letters.append(answers.at(i).answer);
                QCOMPARE(letters, readerAnswers(truth()));
                QCOMPARE(form.sheetImage.size(), FrameGeometry::size);
                QVERIFY(shown.isEmpty());
            } else {
                QCOMPARE(version, QStringLiteral("earlier"));
                QCOMPARE(code, QStringLiteral("earlier"));
                QCOMPARE(answers.size(), 1);
                // The form held a clone of the frame before the call, so a refused file must also
                // drop the earlier picture.
                QVERIFY(form.sheetImage.empty());
                QVERIFY2(shown.contains(path), qPrintable(shown));
            }
            return;
        } else if (operation == "readVersion") {
            QCOMPARE(form.readVersion(), truth().version);
        } else if (operation == "readStudentCode") {
            QCOMPARE(form.readStudentCode(), truth().code);
        } else if (operation == "readAnswers") {
            form.setTestStart(3);
            form.setTestEnd(40);
            QVector<CorrectAnswer> answers(1); // a record from an earlier sheet stays
            const QString text = form.readAnswers(answers);
            // Questions 3 to 40, both included, are 40 - 3 + 1 = 38 answers. Question 3 has index
            // 2, hence mid(2, 38); with the earlier record in front, the vector ends at 39.
            const QStringList read = readerAnswers(truth()).mid(2, 38);
            QCOMPARE(text, read.join(QString()));
            QCOMPARE(answers.size(), 39);
            QCOMPARE(answers.at(1).number, 3);
            QCOMPARE(answers.last().answer, read.last());
            QVERIFY(!samePixels(form.sheetImage, frame())); // the rows' results are drawn
            return;
        } else if (operation == "findFilledBubbles") {
            const cv::Mat bubble = cv::imread(
                QString(testing::installedDir() + "/images/variant_filled.png").toStdString(), cv::IMREAD_COLOR);
            // A view into the shared frame, not a copy, so nothing may draw on it.
            const cv::Mat box =
                frame()(versionBox(FrameGeometry::versionBoxTopLeft, FrameGeometry::versionBoxBottomRight));
            // A mark put in beforehand shows that the member appends: one bubble found makes two
            // marks, and mid(1) leaves the found one for the comparison with the core.
            QVector<cv::Point> marks = {cv::Point(-1, -1)};
            form.findFilledBubbles(box, bubble, 0.9f, marks);
            QCOMPARE(marks.size(), 2);
            QCOMPARE(marks.mid(1), findFilledBubbles(box, bubble, 0.9f));
            QCOMPARE(versionFromMarks(marks.mid(1), allVersions), truth().version);
        } else if (operation == "markKeyAnswer") {
            form.markKeyAnswer(12, QStringLiteral("D"));
            markvell::markKeyAnswer(expected, 12, QStringLiteral("D"));
        } else if (operation == "markCorrectAnswer") {
            form.markCorrectAnswer(50, QStringLiteral("B"));
            markvell::markCorrectAnswer(expected, 50, QStringLiteral("B"));
        } else if (operation == "printQuestionScore") {
            // Questions count from 1, so questionCount is the last one, and the score is a
            // negative fraction.
            form.printQuestionScore(SheetLayout::questionCount, -0.25f);
            markvell::printQuestionScore(expected, SheetLayout::questionCount, -0.25f);
        } else if (operation == "maskMargins") {
            form.maskMargins();
            markvell::maskMargins(expected, FrameGeometry::referenceCorners);
        }
        QVERIFY(samePixels(form.sheetImage, expected));
        // Equal images alone would also pass if neither side had drawn anything. maskMargins
        // begins with "mask", not "mark", so it is not asked to change the frame.
        if (operation.startsWith("mark") || operation.startsWith("print"))
            QVERIFY(!samePixels(form.sheetImage, frame()));
    }

    // Export responses says in the status bar where the file went; a failure says so in
    // a box instead.
    void exportResponsesSaysWhere_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written"); // empty: not written
        // The name is chosen without an extension, and the file must appear with .csv added.
        QTest::newRow("written") << "responses"
                                 << "responses.csv";
        // The folder "none" is never made in the temporary directory, so the file cannot be
        // created there.
        QTest::newRow("folder missing") << "none/responses.csv" << QString();
    }
    void exportResponsesSaysWhere()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir dir;
        Form form;
        QSignalSpy status(&form, &Form::fileNameChanged);
        QStringList boxes;
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath(chosen); });
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        // Nothing has been scanned into this form, and the export still has to write its file.
        form.exportResponses();
        Prompts::setFileAnswerer({});
        Prompts::setMessageAnswerer({});
        if (written.isEmpty()) {
            // A failure gives exactly one box and no status text; a success, below, the reverse.
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(status.count(), 0);
            return;
        }
        QVERIFY(QFile::exists(dir.filePath(written)));
        QVERIFY(boxes.isEmpty());
        QCOMPARE(status.count(), 1);
        // The message gives the file name alone, as in "Responses exported to responses.csv",
        // without its folder.
        QCOMPARE(status.at(0).at(0).toString(), QString("Responses exported to %1").arg(written));
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it, as the
// last line does.
QTEST_MAIN(FormOperationsTest)
#include "test_form_operations.moc"
