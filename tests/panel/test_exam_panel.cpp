// The exam in the window: a batch made an exam, closed, and opened again in a new
// panel with its scans gone gives the same reports, export, statistics and review; a
// decision taken in a reopened exam is graded without the scan, kept over a restart,
// and the copies that could not be drawn again are named.

#include "exam/Exam.h"
#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "pipeline/Corrections.h"
#include "printing/PdfFile.h"
#include "reviewview/ReviewView.h"
#include "simulation/RandomTruth.h"
#include "simulation/StudentFill.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

using namespace markvell;
using testing::halfFilledSheet;
using testing::twoPagePdf;

namespace {
// Answers every box with its default and every file dialog with the next of answers;
// the boxes' texts are kept.
struct Answers
{
    QStringList files;
    QStringList boxes;
    Answers()
    {
        Prompts::setMessageAnswerer([this](QMessageBox& box) {
            boxes.append(box.text());
            return box.defaultButton() ? int(box.standardButton(box.defaultButton())) : int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer(
            [this](const Prompts::FileRequest&) { return files.isEmpty() ? QString() : files.takeFirst(); });
    }
    ~Answers()
    {
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
    }
};

// What the panel shows and writes of its batch.
struct Shown
{
    QStringList report, shortReport, copies;
    QByteArray responses;
    int sheets = 0, reviewEntries = 0, pictures = 0;
    double mean = 0;
};

Shown shownBy(Form& form, const QString& exportPath, Answers& answers)
{
    Shown shown;
    shown.report = form.reportList;
    shown.shortReport = form.shortReportList;
    shown.copies = form.gradedCopyList;
    answers.files.append(exportPath);
    form.exportResponses();
    shown.responses = readFileBytes(exportPath);
    shown.sheets = form.batchClassStatistics().all.sheets;
    shown.mean = form.batchClassStatistics().all.mean;
    form.openReview();
    auto* view = form.findChild<ReviewView*>();
    if (view) {
        shown.reviewEntries = int(view->entries().size());
        for (const ReviewView::Entry& entry : view->entries())
            shown.pictures += entry.picture.isNull() ? 0 : 1;
        view->reject();
        if (!QTest::qWaitFor([&form] { return !form.isScanning(); }, 60000))
            QTest::qFail("the run did not end", __FILE__, __LINE__);
    }
    return shown;
}

// The first answer of the review not decided yet.
int answerEntry(const ReviewView& view)
{
    for (int i = 0; i < view.entries().size(); ++i)
        if (view.entries()[i].item.kind == ReviewItem::Kind::Answer && view.entries()[i].decision.isEmpty())
            return i;
    return -1;
}
} // namespace

class ExamPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void batchMadeAnExamComesBackWithoutItsScans()
    {
        QTemporaryDir dir, keep;
        QDir(dir.path()).mkdir("scans");
        const QString scans = dir.filePath("scans");
        QVERIFY(cv::imwrite((scans + "/first.png").toStdString(), testing::filledSheet(31)));
        QVERIFY(cv::imwrite((scans + "/second.png").toStdString(), halfFilledSheet(32)));
        writeFileBytes(dir.filePath("stack.pdf"), twoPagePdf());
        const QString examPath = keep.filePath("physics.exam");

        Shown first;
        {
            Answers answers;
            Form form;
            testing::useOwnKey(form);
            answers.files = QStringList{scans};
            form.startScan();
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
            answers.files = QStringList{dir.filePath("stack.pdf")};
            form.scanFiles(); // added to the batch on hand: the box's default
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
            QCOMPARE(form.batchSheets().size(), 4);
            QSignalSpy changed(&form, &Form::examChanged);
            form.ui->lineEdit_ExamName->setText("Physics 3b");
            answers.files = QStringList{examPath};
            form.newExam();
            QCOMPARE(changed.size(), 1);
            QCOMPARE(form.lastExamFile, QFileInfo(examPath).absoluteFilePath());
            first = shownBy(form, keep.filePath("first.csv"), answers);
            QVERIFY(first.reviewEntries > 0);
            QCOMPARE(first.pictures, first.reviewEntries);
        }
        QVERIFY(QDir(scans).removeRecursively());
        QVERIFY(QFile::remove(dir.filePath("stack.pdf")));

        Answers answers;
        Form form;
        QVERIFY(form.openExamFile(examPath));
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.batchSheets().size(), 4);
        QCOMPARE(form.examName(), QString("Physics 3b"));
        const Shown again = shownBy(form, keep.filePath("again.csv"), answers);
        QCOMPARE(again.report, first.report);
        QCOMPARE(again.shortReport, first.shortReport);
        QCOMPARE(again.copies, first.copies);
        QCOMPARE(again.responses, first.responses);
        QCOMPARE(again.sheets, first.sheets);
        QCOMPARE(again.mean, first.mean);
        QCOMPARE(again.reviewEntries, first.reviewEntries);
        QCOMPARE(again.pictures, first.pictures);
        // The exam's key is in the table, and Grade again grades the stored answers.
        QCOMPARE(form.ui->tableWidget->item(86, 5)->text(), QString("E"));
        for (int row = 0; row < SheetLayout::questionCount; ++row)
            form.ui->tableWidget->item(row, 6)->setText("2");
        form.regradeWithKey();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QVERIFY(form.shortReportList != first.shortReport);
        QCOMPARE(form.shortReportList.size(), first.shortReport.size());

        // The next scan adds to the exam, outside it the batch is on its own again.
        form.closeExam();
        QVERIFY(!form.currentExam().isStored());
        QVERIFY(form.batchSheets().isEmpty());
    }

    void decisionInAReopenedExamIsKept()
    {
        QTemporaryDir dir, keep;
        const QString scan = dir.filePath("second.png");
        QVERIFY(cv::imwrite(scan.toStdString(), halfFilledSheet(32)));
        const QString examPath = keep.filePath("class.exam");
        {
            Answers answers;
            Form form;
            testing::useOwnKey(form);
            answers.files = QStringList{examPath};
            form.newExam(); // empty: the scan goes into it
            answers.files = QStringList{dir.path()};
            form.startScan();
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
            QCOMPARE(form.batchSheets().size(), 1);
        }
        // Reopened, decided, and the scan's copy drawn again from the same bytes.
        int question = 0;
        {
            Answers answers;
            Form form;
            QVERIFY(form.openExamFile(examPath));
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
            form.openReview();
            auto* view = form.findChild<ReviewView*>();
            QVERIFY(view);
            const int entry = answerEntry(*view);
            QVERIFY(entry >= 0);
            question = view->entries()[entry].item.question;
            auto* list = view->findChild<QListWidget*>("entryList");
            list->setCurrentRow(entry);
            QTest::keyClick(list, Qt::Key_E);
            QTest::keyClick(list, Qt::Key_Return);
            view->reject();
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
            QCOMPARE(form.batchSheets()[0].answers[question - 1].answer, QString("E"));
            QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.boxes.join('\n')));
            Corrections beside;
            QString error;
            QVERIFY(readCorrectionsFile(correctionsFilePath(dir.path()), &beside, &error));
            QCOMPARE(beside.sheets.value(0).answers.value(question), QString("E"));
        }
        // Restarted with the scan gone: the decision is there, and a new one is graded
        // from what was read, its copy named as not drawn again.
        QVERIFY(QFile::remove(scan));
        Answers answers;
        Form form;
        QVERIFY(form.openExamFile(examPath));
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.batchSheets()[0].answers[question - 1].answer, QString("E"));
        form.openReview();
        auto* view = form.findChild<ReviewView*>();
        QVERIFY(view);
        const int entry = answerEntry(*view);
        QVERIFY(entry >= 0);
        const int next = view->entries()[entry].item.question;
        QVERIFY(next != question);
        auto* list = view->findChild<QListWidget*>("entryList");
        list->setCurrentRow(entry);
        QTest::keyClick(list, Qt::Key_W);
        QTest::keyClick(list, Qt::Key_Return);
        view->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.batchSheets()[0].answers[next - 1].answer, QString("W"));
        QVERIFY(form.batchSheets()[0].corrected.contains(SheetItem::answer(next)));
        QVERIFY2(answers.boxes.join('\n').contains("could not be drawn again"), qPrintable(answers.boxes.join('\n')));

        std::unique_ptr<Exam> reopened;
        {
            QString error;
            reopened = Exam::open(examPath, ExamFile::Mode::Open, &error);
        }
        QVERIFY(reopened);
        QVERIFY(reopened->isReadOnly()); // the panel holds it
        QCOMPARE(reopened->sheets()[0].answers[next - 1].answer, QString("W"));
    }

    // Grade again after a key fix: the totals change, and so do the annotated copies the
    // students get back, drawn again from their scans; a copy whose scan has gone is named.
    void gradeAgainRedrawsTheCopies()
    {
        QTemporaryDir dir;
        const QStringList names = {"first.png", "second.png"};
        QVERIFY(cv::imwrite(dir.filePath(names[0]).toStdString(), testing::filledSheet(61)));
        QVERIFY(cv::imwrite(dir.filePath(names[1]).toStdString(), testing::filledSheet(62)));
        Answers answers;
        Form form;
        form.ui->checkBoxDateTime->setChecked(false);
        testing::useOwnKey(form);
        answers.files = QStringList{dir.path()};
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.batchSheets().size(), 2);
        QStringList before;
        for (const QString& name : names) {
            const QString copy = dir.filePath(QFileInfo(name).baseName() + "_scanned.png");
            before.append(dir.filePath("before-" + name));
            QVERIFY(QFile::copy(copy, before.last()));
        }
        const QStringList totalsBefore = form.shortReportList;

        // Question 3 of each sheet's version turned right into wrong, or wrong into right,
        // for the first sheet, and question 4 for the second.
        for (int sheet = 0; sheet < 2; ++sheet) {
            const GradedSheet& graded = form.batchSheets()[sheet];
            const QString answer = graded.answers.at(2 + sheet).answer;
            QTableWidgetItem* key = form.ui->tableWidget->item(2 + sheet, int(graded.version.at(0).unicode() - 'A'));
            key->setText(key->text() == answer ? (answer == "E" ? "A" : "E") : answer);
        }
        QVERIFY(QFile::remove(dir.filePath(names[1]))); // its copy cannot follow
        answers.boxes.clear();
        form.regradeWithKey();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QVERIFY(form.shortReportList != totalsBefore);
        const cv::Mat now = cv::imread(dir.filePath("first_scanned.png").toStdString(), cv::IMREAD_GRAYSCALE);
        const cv::Mat then = cv::imread(before[0].toStdString(), cv::IMREAD_GRAYSCALE);
        QCOMPARE(now.size(), then.size());
        cv::Mat difference;
        cv::absdiff(now, then, difference);
        // The points of question 3 and the total are drawn anew; the rest is as it was.
        const int changed = cv::countNonZero(difference > 40);
        QVERIFY2(changed > 50 && changed < int(now.total() / 20), qPrintable(QString::number(changed)));
        QVERIFY2(answers.boxes.join('\n').contains("could not be drawn again"), qPrintable(answers.boxes.join('\n')));
        QVERIFY2(answers.boxes.join('\n').contains("second.png"), qPrintable(answers.boxes.join('\n')));
    }
};

QTEST_MAIN(ExamPanelTest)
#include "test_exam_panel.moc"
