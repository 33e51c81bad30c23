// The exam's runs read on worker threads by ExamRunner: the sheets come back in order to
// the exam's thread, which takes them in as readHere does; a stop, or the runner going
// while it reads, leaves exactly the sheets taken, in the exam, its file and the folder.

#include "exam/Exam.h"
#include "exam/ExamRunner.h"
#include "pipeline/ScanDirectory.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

using namespace markvell;

namespace {
QVector<ScanItem> makeScans(const QString& directory, int count)
{
    QVector<ScanItem> items;
    for (int k = 0; k < count; ++k) {
        const QString path = QStringLiteral("%1/sheet-%2.png").arg(directory).arg(k + 1, 2, 10, QLatin1Char('0'));
        if (!cv::imwrite(path.toStdString(), testing::filledSheet(quint32(21 + k % 3))))
            return {};
        items.append({path, 0});
    }
    return items;
}

Exam::Run copiesRun(int jobs)
{
    Exam::Run run;
    run.grading.reading.applicationDir = testing::installedDir();
    run.grading.annotation.dateTime = false;
    run.jobs = jobs;
    run.copiesWhenTaken = true;
    return run;
}

std::unique_ptr<Exam> createExam(const QString& path)
{
    QString error;
    std::unique_ptr<Exam> exam = Exam::open(path, ExamFile::Mode::Create, &error);
    if (!exam)
        qWarning("%s", qPrintable(error));
    return exam;
}

// The annotated copies and temporary files of ours in the folder, by name.
QStringList ourFiles(const QString& directory)
{
    QStringList names = QDir(directory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names.filter(QRegularExpression(QStringLiteral("_scanned|\\.part$")));
}

QStringList copyNames(const Exam& exam)
{
    QStringList names;
    for (const GradedSheet& sheet : exam.sheets())
        if (sheet.copyWritten)
            names.append(QFileInfo(sheet.copyPath).fileName());
    names.sort();
    return names;
}
} // namespace

class ExamRunnerTest : public QObject
{
    Q_OBJECT

private slots:
    // On one worker or several, what the runner takes in is what readHere takes in:
    // the same sheets in the same order, the same copies byte for byte, each copy in
    // its place only once its sheet is taken in, on the exam's thread.
    void readsAsReadHereDoes_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::newRow("one job") << 1;
        QTest::newRow("three jobs") << 3;
    }
    void readsAsReadHereDoes()
    {
        QFETCH(int, jobs);
        QTemporaryDir here, there;
        const QVector<ScanItem> itemsHere = makeScans(here.path(), 5);
        const QVector<ScanItem> itemsThere = makeScans(there.path(), 5);
        QCOMPARE(itemsThere.size(), 5);

        Exam inMemory;
        QCOMPARE(inMemory.read(itemsHere, copiesRun(jobs), nullptr), 5);

        std::unique_ptr<Exam> exam = createExam(there.filePath("run.exam"));
        QVERIFY(exam);
        Exam::Run run = copiesRun(jobs);
        QStringList order;
        bool onExamThread = true, laterCopyEarly = false;
        run.sheetDone = [&](int index, const GradedSheet& sheet) {
            order.append(sheet.scanName());
            onExamThread = onExamThread && QThread::currentThread() == thread();
            for (int later = index + 1; later < itemsThere.size(); ++later)
                laterCopyEarly = laterCopyEarly || QFileInfo::exists(annotatedCopyPath(itemsThere[later]));
        };
        const auto result = std::make_shared<Exam::ReadResult>();
        ExamRunner runner;
        QSignalSpy finished(&runner, &ExamRunner::finished);
        QVERIFY(runner.start(exam->reading(itemsThere, run, result), jobs));
        QVERIFY(runner.isRunning());
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toBool(), false);
        QVERIFY(!runner.isRunning());

        QCOMPARE(result->taken, 5);
        QCOMPARE(result->itemsDone, 5);
        QCOMPARE(order, (QStringList{"sheet-01.png", "sheet-02.png", "sheet-03.png", "sheet-04.png", "sheet-05.png"}));
        QVERIFY(onExamThread);
        QVERIFY(!laterCopyEarly);
        QCOMPARE(exam->shortReport(), inMemory.shortReport());
        QCOMPARE(exam->detailedReport(), inMemory.detailedReport());
        for (int k = 0; k < 5; ++k)
            QCOMPARE(readFileBytes(exam->sheets()[k].copyPath), readFileBytes(inMemory.sheets()[k].copyPath));
        QCOMPARE(ourFiles(there.path()), copyNames(*exam));
        QVERIFY(exam->interruptedRunNote().isEmpty());
    }

    // Stopped while it reads ahead, or gone while it reads: the exam, its file and the
    // folder hold the sheets taken in and nothing of those read ahead.
    void stopLeavesOnlyWhatWasTaken_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("stopped") << false;
        QTest::newRow("runner destroyed") << true;
    }
    void stopLeavesOnlyWhatWasTaken()
    {
        QFETCH(bool, destroyed);
        QTemporaryDir dir;
        const QVector<ScanItem> items = makeScans(dir.path(), 8);
        QCOMPARE(items.size(), 8);
        const QString path = dir.filePath("run.exam");
        int sheets = 0;
        {
            std::unique_ptr<Exam> exam = createExam(path);
            QVERIFY(exam);
            auto runner = std::make_unique<ExamRunner>();
            QSignalSpy finished(runner.get(), &ExamRunner::finished);
            Exam::Run run = copiesRun(3);
            int takes = 0;
            // Stopped from inside the second sheet's taking in, as a window closing does.
            run.sheetDone = [&](int index, const GradedSheet&) {
                ++takes;
                if (index == 1 && !destroyed)
                    runner->stop();
            };
            const auto result = std::make_shared<Exam::ReadResult>();
            QVERIFY(runner->start(exam->reading(items, run, result), 3));
            QTRY_VERIFY_WITH_TIMEOUT(takes >= 2, 60000);
            if (destroyed) {
                runner.reset(); // waits for its workers
                QVERIFY(takes < 8);
            } else {
                QVERIFY(finished.size() == 1 || finished.wait(5000));
                QCOMPARE(finished.size(), 1);
                QCOMPARE(finished.first().at(0).toBool(), true);
                QVERIFY(!runner->isRunning());
                QTest::qWait(200); // no sheet is taken in after the stop
                QCOMPARE(takes, 2);
                runner.reset();
            }
            QCOMPARE(result->taken, takes);
            QCOMPARE(exam->sheets().size(), takes);
            QStringList taken;
            for (int k = 0; k < takes; ++k)
                taken.append(QFileInfo(annotatedCopyPath(items[k])).fileName());
            QCOMPARE(copyNames(*exam), taken);
            QCOMPARE(ourFiles(dir.path()), taken);
            sheets = takes;
        }
        // The file holds those, and the run ended: it is no run cut short.
        QString error;
        std::unique_ptr<Exam> reopened = Exam::open(path, ExamFile::Mode::Open, &error);
        QVERIFY2(reopened, qPrintable(error));
        QCOMPARE(reopened->sheets().size(), sheets);
        QVERIFY2(reopened->interruptedRunNote().isEmpty(), qPrintable(reopened->interruptedRunNote()));
    }

    // A file that is not ours, put where a copy goes after its sheet was read, is left as
    // it is when the sheet is taken in; the copy prepared for it leaves no file.
    void fileThatAppearsBeforeTheSheetIsTakenStays()
    {
        QTemporaryDir dir;
        const QVector<ScanItem> items = makeScans(dir.path(), 4);
        QCOMPARE(items.size(), 4);
        const QString foreign = annotatedCopyPath(items[3]);
        Exam exam;
        Exam::Run run = copiesRun(3);
        run.sheetDone = [&](int index, const GradedSheet&) {
            if (index == 0)
                writeFileBytes(foreign, "the teacher's own file");
        };
        QString storeError;
        QCOMPARE(exam.read(items, run, &storeError), 4);
        QVERIFY(!exam.sheets()[3].copyWritten);
        QVERIFY2(exam.sheets()[3].copyError.contains("did not write"), qPrintable(exam.sheets()[3].copyError));
        QCOMPARE(readFileBytes(foreign), QByteArray("the teacher's own file"));
        QStringList expected = copyNames(exam);
        expected.append(QFileInfo(foreign).fileName());
        expected.sort();
        QCOMPARE(ourFiles(dir.path()), expected);
    }
};

QTEST_GUILESS_MAIN(ExamRunnerTest)
#include "test_exam_runner.moc"
