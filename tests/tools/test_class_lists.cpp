// A class list through the window and through markvell-batch: the same names, the same
// doubtful codes with the same offers, the same grades file, and no name on standard
// error.

#include "classlist/ClassList.h"
#include "classlist/GradesFile.h"
#include "exam/Exam.h"
#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/PanelSettings.h"
#include "panel/Prompts.h"
#include "reports/CsvTable.h"
#include "reviewview/ReviewView.h"
#include "simulation/RandomTruth.h"
#include "tests/support/BatchProgram.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {

// The class: Bob's sheet carries one digit wrong, the stranger is on no list, Cara
// handed in two sheets, Dan and Eve none. Names with accents and a comma.
const QByteArray classListCsv = "\xEF\xBB\xBF"
                                "Student ID,First name,Last name,Email\r\n"
                                "11110000,\xC3\x85sa,\xC3\x96"
                                "berg,asa@school.example\r\n"
                                "20260013,Bob,\"Smith, Jr.\",bob@school.example\r\n"
                                "35791357,Cara,Lind,cara@school.example\r\n"
                                "48264826,Dan,Holm,dan@school.example\r\n"
                                "59375937,Eve,Berg,eve@school.example\r\n";

struct Scan
{
    const char* file;
    const char* code;
};
const Scan scans[] = {{"asa.png", "11110000"},
                      {"bob.png", "20260018"},
                      {"cara1.png", "35791357"},
                      {"cara2.png", "35791357"},
                      {"stranger.png", "99999999"}};

void makeClass(const QString& directory)
{
    quint32 seed = 40;
    for (const Scan& scan : scans) {
        SheetTruth truth = randomTruth(++seed);
        truth.version = QStringLiteral("A");
        truth.code = QString::fromLatin1(scan.code);
        QVERIFY(cv::imwrite((directory + QLatin1Char('/') + scan.file).toStdString(),
                            testing::filledSheet(truth, 150, seed)));
    }
}

using Run = testing::BatchRun;
using testing::runBatch;

using testing::csvRows;
} // namespace

class ClassListsTest : public QObject
{
    Q_OBJECT

private slots:
    void windowAndBatchMatchTheClass()
    {
        QTemporaryDir keep, gui, command;
        writeFileBytes(keep.filePath("class.csv"), classListCsv);
        writeFileBytes(keep.filePath("key.can"), "1 A A A A A A 1 0\n2 B B B B B B 1 0\n3 C C C C C C 1 0\n");
        makeClass(gui.path());
        makeClass(command.path());

        Form form;
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text() + QLatin1Char('\n') + box.detailedText());
            return int(QMessageBox::Ok);
        });
        QStringList answers = {keep.filePath("key.can"), keep.filePath("class.csv"), gui.path(),
                               keep.filePath("gui.csv"), keep.filePath("gui-grades.csv")};
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return answers.takeFirst(); });
        QSignalSpy students(&form, &Form::studentsDescribed);
        form.loadKeyFromFile();
        form.openClassList();
        form.ui->checkBoxDateTime->setChecked(false);
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        form.exportResponses();
        form.exportGrades();
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QVERIFY(answers.isEmpty());
        QCOMPARE(form.shortReportList.size(), 5);

        // The window names the students of the rows and the two with no sheet.
        QVERIFY(!students.isEmpty());
        const QStringList names = students.last().at(0).toStringList();
        QCOMPARE(names,
                 (QStringList{"\xC3\x85sa \xC3\x96"
                              "berg",
                              QString(), "Cara Lind", "Cara Lind", QString()}));
        // Bob is among them until his code is decided: no sheet carries his.
        QCOMPARE(students.last().at(1).toStringList(),
                 (QStringList{"Bob Smith, Jr. (20260013)", "Dan Holm (48264826)", "Eve Berg (59375937)"}));
        QVERIFY2(boxes.filter("3 students on the list have no sheet").size() == 1, qPrintable(boxes.join("|")));
        QVERIFY(boxes.filter("Dan Holm (48264826)").size() == 1);

        // The review: Bob's code offers his, the stranger's offers none, Cara's two are
        // named for each other, and Åsa's code, on the list and alone, is not named.
        QHash<QString, ReviewItem> codeItems;
        const Exam& exam = form.currentExam();
        for (const ReviewItem& item : exam.reviewItems())
            if (item.kind == ReviewItem::Kind::Code)
                codeItems.insert(exam.sheets()[item.sheet].scanName(), item);
        QVERIFY2(!codeItems.contains("asa.png"), qPrintable(codeItems.value("asa.png").why));
        QVERIFY(codeItems.value("bob.png").why.contains("code not on list"));
        QCOMPARE(codeItems.value("bob.png").offers.value(0), QStringLiteral("20260013"));
        QVERIFY(codeItems.value("stranger.png").why.contains("code not on list"));
        QVERIFY(codeItems.value("stranger.png").offers.isEmpty());
        QVERIFY(codeItems.value("cara1.png").why.contains("the same code as cara2.png"));
        QVERIFY(codeItems.value("cara2.png").why.contains("the same code as cara1.png"));

        // markvell-batch gives the same files; its standard error names codes, never names.
        const Run run = runBatch({command.path(), "--key", keep.filePath("key.can"), "--no-date", "--class-list",
                                  keep.filePath("class.csv"), "--csv", keep.filePath("batch.csv"), "--grades",
                                  keep.filePath("batch-grades.csv")});
        QCOMPARE_EXIT(run, 1); // two codes are no student's
        QVERIFY2(run.err.contains("markvell-batch: bob.png: code 20260018 is not on the class list\n"), run.err);
        QVERIFY2(run.err.contains("markvell-batch: stranger.png: code 99999999 is not on the class list\n"), run.err);
        QVERIFY2(
            run.err.contains("markvell-batch: 3 students on the list have no sheet: 20260013, 48264826, 59375937\n"),
            run.err);
        // Cara's two sheets are named by their scans and code.
        QVERIFY2(run.err.contains("markvell-batch: cara1.png, cara2.png: the same code 35791357\n"), run.err);
        for (const char* name : {"\xC3\x85sa", "berg", "Bob", "Smith", "Cara", "Lind", "Dan", "Holm", "Eve", "Berg"})
            QVERIFY2(!run.err.contains(name), name);
        QCOMPARE(readFileBytes(keep.filePath("batch.csv")), readFileBytes(keep.filePath("gui.csv")));
        QCOMPARE(readFileBytes(keep.filePath("batch-grades.csv")), readFileBytes(keep.filePath("gui-grades.csv")));
        for (const Scan& scan : scans) {
            const QString copy = QString::fromLatin1(scan.file).replace(".png", "_scanned.png");
            const QByteArray mine = readFileBytes(gui.filePath(copy));
            QVERIFY(!mine.isEmpty());
            QVERIFY2(readFileBytes(command.filePath(copy)) == mine, qPrintable(copy));
        }

        // The responses end in the name; Bob's review says why his code is doubtful.
        const QVector<QStringList> responses = csvRows(readFileBytes(keep.filePath("batch.csv")));
        QCOMPARE(responses.first().last(), QStringLiteral("name"));
        QCOMPARE(responses.value(1).value(0), QStringLiteral("asa.png"));
        QCOMPARE(responses.value(1).last(),
                 QString::fromUtf8("\xC3\x85sa \xC3\x96"
                                   "berg"));
        QCOMPARE(responses.value(2).value(0), QStringLiteral("bob.png"));
        QVERIFY(responses.value(2).value(responses.first().indexOf("review")).contains("code not on list"));
        QCOMPARE(responses.value(2).last(), QString());
        for (const int cara : {3, 4})
            QVERIFY2(responses.value(cara).value(responses.first().indexOf("review")).contains("same code"),
                     qPrintable(responses.value(cara).join(',')));

        // The grades read back: the list's columns, then the results; Dan and Eve empty,
        // Cara twice, the two sheets no student has at the end.
        // The list came with a byte-order mark, as a spreadsheet's UTF-8 CSV does: the
        // exports keep it, or that spreadsheet would garble the accents.
        const QByteArray gradesFile = readFileBytes(keep.filePath("batch-grades.csv"));
        QVERIFY(gradesFile.startsWith("\xEF\xBB\xBF"));
        QVERIFY(readFileBytes(keep.filePath("batch.csv")).startsWith("\xEF\xBB\xBF"));
        const QVector<QStringList> grades = csvRows(gradesFile.mid(3));
        QCOMPARE(grades.first(), QStringList({"Student ID", "First name", "Last name", "Email"}) + gradesColumns());
        QCOMPARE(grades.size(), 1 + 1 + 1 + 2 + 2 + 2);
        const auto row = [&](int r) { return grades.value(r); };
        const QStringList noResult = {"", "", "", "", "", ""};
        QCOMPARE(row(1).mid(0, 4),
                 QStringList({"11110000", "\xC3\x85sa",
                              "\xC3\x96"
                              "berg",
                              "asa@school.example"}));
        QCOMPARE(row(1).value(5), QStringLiteral("3")); // possible: three questions
        QCOMPARE(row(1).value(7), QStringLiteral("A"));
        QCOMPARE(row(1).value(8), QStringLiteral("asa.png"));
        QCOMPARE(row(2).mid(0, 3), QStringList({"20260013", "Bob", "Smith, Jr."}));
        QCOMPARE(row(2).mid(4), noResult); // his sheet carries another code
        QCOMPARE(row(3).value(8), QStringLiteral("cara1.png"));
        QCOMPARE(row(4).value(8), QStringLiteral("cara2.png"));
        QVERIFY(!row(3).value(9).isEmpty());
        QCOMPARE(row(5).mid(4), noResult);
        QCOMPARE(row(6).mid(4), noResult);
        QCOMPARE(row(7).value(0), QStringLiteral("20260018"));
        QCOMPARE(row(7).value(8), QStringLiteral("bob.png"));
        QCOMPARE(row(7).value(9), QStringLiteral("not on list"));
        QCOMPARE(row(8).value(0), QStringLiteral("99999999"));

        // The teacher takes the code offered for Bob's sheet with a key press: his sheet
        // carries his name, and he is no longer without a sheet.
        Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
        form.openReview();
        auto* review = form.findChild<ReviewView*>();
        QVERIFY(review);
        auto* entries = review->findChild<QListWidget*>("entryList");
        int bob = -1;
        for (int k = 0; k < review->entries().size(); ++k)
            if (review->entries()[k].fileName == "bob.png" && review->entries()[k].item.kind == ReviewItem::Kind::Code)
                bob = k;
        QVERIFY(bob >= 0);
        QCOMPARE(review->entries()[bob].offerNames.value(0), QStringLiteral("Bob Smith, Jr."));
        entries->setCurrentRow(bob);
        QTest::keyClick(review->findChild<QLineEdit*>("codeEdit"), Qt::Key_1, Qt::ControlModifier);
        review->reject(); // closing the review grades the decided sheets again
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        const QStringList after = students.last().at(0).toStringList();
        QCOMPARE(after.value(1), QStringLiteral("Bob Smith, Jr."));
        QCOMPARE(students.last().at(1).toStringList(), (QStringList{"Dan Holm (48264826)", "Eve Berg (59375937)"}));
        const QVector<QStringList> regraded = csvRows(exam.gradesCsv());
        QCOMPARE(regraded.value(2).mid(0, 2), QStringList({"20260013", "Bob"}));
        QCOMPARE(regraded.value(2).value(8), QStringLiteral("bob.png"));
        QCOMPARE(regraded.last().value(0), QStringLiteral("99999999")); // the one sheet of nobody's left
    }

    // The settings keep where the list is, never who is on it; the next start opens it
    // again, and a list that is gone by then is said in the status bar, not in a box.
    void settingsKeepThePathNotTheNames()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("class.csv"), classListCsv);
        const QString store = dir.filePath("settings.ini");
        {
            Form form;
            QVERIFY(form.openClassListFile(dir.filePath("class.csv")));
            QSettings settings(store, QSettings::IniFormat);
            writePanelSettings(settings, form.panelSettings());
        }
        const QByteArray written = readFileBytes(store);
        QVERIFY(written.contains("class.csv"));
        for (const char* name : {"Bob", "Smith", "Cara", "Lind", "school.example"})
            QVERIFY2(!written.contains(name), name);

        QSettings settings(store, QSettings::IniFormat);
        Form again;
        again.applyPanelSettings(readPanelSettings(settings));
        QVERIFY(again.currentExam().classList());
        QCOMPARE(again.currentExam().classList()->students.size(), 5);
        QFile::remove(dir.filePath("class.csv"));
        Form gone;
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        QSignalSpy goneStatus(&gone, &Form::fileNameChanged);
        gone.applyPanelSettings(readPanelSettings(settings));
        Prompts::setMessageAnswerer({});
        QVERIFY(boxes.isEmpty());
        QVERIFY(!gone.currentExam().classList());
        QVERIFY(!goneStatus.isEmpty() && goneStatus.last().at(0).toString().contains("was not opened"));
        // The path stays, for a list on a drive that is not there today.
        QCOMPARE(gone.panelSettings().classListFile, QFileInfo(dir.filePath("class.csv")).absoluteFilePath());
    }

    // A list refused, an empty file among them, leaves the list there was: in the window,
    // and in an exam markvell-batch records into.
    void refusedListsSayWhyAndChangeNothing()
    {
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("twice.csv"), "code,name\n11110000,A\n11110000,B\n");
        writeFileBytes(dir.filePath("empty.csv"), QByteArray());
        writeFileBytes(dir.filePath("good.csv"), "code,name\n11110000,Ann\n");
        Form form;
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        QVERIFY(form.openClassListFile(dir.filePath("good.csv")));
        QVERIFY(!form.openClassListFile(dir.filePath("twice.csv")));
        QVERIFY(!form.openClassListFile(dir.filePath("empty.csv")));
        Prompts::setMessageAnswerer({});
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes[0].contains("line 3"), qPrintable(boxes[0]));
        QVERIFY2(boxes[1].contains("empty"), qPrintable(boxes[1]));
        QVERIFY(form.currentExam().classList());
        QCOMPARE(form.currentExam().classList()->students.size(), 1);
        QCOMPARE(form.lastClassListFile, QFileInfo(dir.filePath("good.csv")).absoluteFilePath());

        // markvell-batch stops before it reads a sheet, and the exam keeps its list.
        makeClass(dir.path());
        const QString exam = dir.filePath("class.exam");
        const Run recorded = runBatch({dir.path(), "--exam", exam, "--class-list", dir.filePath("good.csv"),
                                       "--no-annotate", "--allow-sample-rows"});
        QCOMPARE_EXIT(recorded, 1); // codes not on the list
        for (const char* refused : {"twice.csv", "empty.csv"}) {
            const Run run = runBatch({dir.path(), "--exam", exam, "--class-list", dir.filePath(refused),
                                      "--no-annotate", "--allow-sample-rows"});
            QCOMPARE_EXIT(run, 2);
            QVERIFY2(run.err.contains("the class list " + dir.filePath(refused).toUtf8() + " was refused: "), run.err);
            QVERIFY(run.out.isEmpty());
        }
        const Run fromExam = runBatch({"--exam", exam, "--grades", dir.filePath("g.csv")});
        QCOMPARE_EXIT(fromExam, 1);
        QVERIFY(readFileBytes(dir.filePath("g.csv")).contains("\r\n11110000,Ann,"));
        QCOMPARE(runBatch({dir.path(), "--grades", dir.filePath("g.csv")}).exitCode, 2);
        QCOMPARE(runBatch({"--from-csv", dir.filePath("g.csv"), "--stats", dir.filePath("s.csv"), "--class-list",
                           dir.filePath("good.csv")})
                     .exitCode,
                 2);
    }
};

QTEST_MAIN(ClassListsTest)
#include "test_class_lists.moc"
