// The exam and its file: what is read and decided comes back after a restart exactly
// as it was; a file that is not an exam of ours is refused and left as it was; a
// program killed while it reads leaves an exam that opens; a second program gets the
// exam read-only.

#include "exam/Exam.h"
#include "exam/ExamRun.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace markvell;

namespace {
const QString batchProgram = QStringLiteral(MARKVELL_BUILD_BIN_DIR "/markvell-batch");

// count rendered, filled sheets named sheet-01.png ...
void makeScans(const QString& directory, int count, quint32 firstSeed = 11)
{
    for (int k = 0; k < count; ++k)
        QVERIFY(cv::imwrite(
            QStringLiteral("%1/sheet-%2.png").arg(directory).arg(k + 1, 2, 10, QLatin1Char('0')).toStdString(),
            testing::filledSheet(firstSeed + quint32(k))));
}

QVector<ScanItem> scansOf(const QString& directory)
{
    QVector<ScanItem> items;
    for (const QString& name : QDir(directory).entryList({"sheet-*.png"}, QDir::Files, QDir::Name))
        if (!name.contains("_scanned"))
            items.append({directory + QLatin1Char('/') + name, 0});
    return items;
}

Exam::Run plainRun()
{
    Exam::Run run;
    run.grading.reading.applicationDir = testing::installedDir();
    run.jobs = 2;
    return run;
}

QByteArray sha256Of(const QString& path)
{
    return QCryptographicHash::hash(readFileBytes(path), QCryptographicHash::Sha256);
}

// Everything a teacher gets out of an exam.
struct Outputs
{
    QStringList detailed, shortReport, files;
    QByteArray csv;
    QString statisticsSummary;
    bool operator==(const Outputs& other) const
    {
        return detailed == other.detailed && shortReport == other.shortReport && files == other.files &&
            csv == other.csv && statisticsSummary == other.statisticsSummary;
    }
};

Outputs outputsOf(const Exam& exam)
{
    const ClassStatistics statistics = exam.statistics();
    return {exam.detailedReport(), exam.shortReport(), exam.reportFiles(), exam.responsesCsv(),
            QStringLiteral("%1 sheets, mean %2").arg(statistics.all.sheets).arg(statistics.all.mean)};
}

std::unique_ptr<Exam> openExam(const QString& path, ExamFile::Mode mode = ExamFile::Mode::Open)
{
    QString error;
    std::unique_ptr<Exam> exam = Exam::open(path, mode, &error);
    if (!exam)
        qWarning("%s", qPrintable(error));
    return exam;
}
} // namespace

class ExamTest : public QObject
{
    Q_OBJECT

private slots:
    // A batch read into an exam comes back whole from its file, with the scans gone:
    // the reports, the responses, the statistics and the review's pictures.
    void reopenedExamGivesTheSameOutputs()
    {
        QTemporaryDir dir;
        makeScans(dir.path(), 3);
        const QString path = dir.filePath("class.exam");
        Outputs first;
        int pictureBytes = 0;
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QVERIFY(exam);
            QString error;
            ExamSettings settings;
            settings.lastQuestion = 40;
            settings.annotation.dateTimeText = "Mon Dec 14 09:00:00 2026";
            QVERIFY(exam->startBatch(settings, &error));
            KeyRows key = exam->key();
            key[2][0] = "C|D";
            key[4][keyDroppedField] = droppedText;
            QVERIFY(exam->setKey(key, &error));
            QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 3);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            first = outputsOf(*exam);
            pictureBytes = exam->pictures(0).code.size();
            QVERIFY(pictureBytes > 0);
        }
        for (const ScanItem& item : scansOf(dir.path()))
            QVERIFY(QFile::remove(item.path));

        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QVERIFY(!exam->isReadOnly());
        QCOMPARE(exam->sheets().size(), 3);
        QCOMPARE(exam->settings().lastQuestion, 40);
        QCOMPARE(exam->key()[2][0], QStringLiteral("C|D"));
        QVERIFY(outputsOf(*exam) == first);
        QCOMPARE(exam->pictures(0).code.size(), pictureBytes);

        // A key change is kept, and grades from what was read.
        QString error;
        KeyRows key = exam->key();
        for (KeyRowTexts& row : key)
            row[keyScoreColumn] = "2";
        QVERIFY(exam->setKey(key, &error));
        const QStringList doubled = exam->shortReport();
        QVERIFY(doubled != first.shortReport);
        exam.reset();
        exam = openExam(path);
        QVERIFY(exam);
        QCOMPARE(exam->shortReport(), doubled);
    }

    // A teacher's decision is one commit: it is there after a restart, applied to what
    // was read without the scan.
    void decisionSurvivesARestart()
    {
        QTemporaryDir dir;
        makeScans(dir.path(), 1);
        const QString path = dir.filePath("class.exam");
        QString read;
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QVERIFY(exam);
            QString error;
            QVERIFY(exam->startBatch(ExamSettings(), &error));
            QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 1);
            const GradedSheet& sheet = exam->sheets().first();
            read = sheet.answers.at(6).answer;
            SheetCorrection correction;
            correction.file = sheet.scanName();
            correction.sha256 = sheet.sha256;
            correction.answers.insert(7, read == "B" ? "C" : "B");
            correction.code = "12345678";
            QVERIFY2(exam->decide(dir.path(), correction, 0, &error), qPrintable(error));
        }
        QFile::remove(scansOf(dir.path()).first().path);
        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        const GradedSheet& sheet = exam->sheets().first();
        QCOMPARE(sheet.answers.at(6).answer, QString(read == "B" ? "C" : "B"));
        QCOMPARE(sheet.code, QStringLiteral("12345678"));
        QCOMPARE(sheet.corrected, (SheetItems{SheetItem::code(), SheetItem::answer(7)}));
        QVERIFY(exam->shortReport().first().startsWith("12345678"));
        const Corrections decisions = exam->decisions(dir.path());
        QCOMPARE(decisions.sheets.size(), 1);
        QCOMPARE(decisions.sheets.first().code, QStringLiteral("12345678"));
    }

    // Each is refused with a reason, and no byte of it changes.
    void filesThatAreNoExamOfOursAreRefusedUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text file") << "text"
                                   << "not an exam file";
        QTest::newRow("empty file") << "empty"
                                    << "not an exam file";
        QTest::newRow("another program's database") << "foreign"
                                                    << "not an exam file of this program";
        QTest::newRow("newer schema") << "newer"
                                      << "newer version";
        QTest::newRow("cut short") << "truncated"
                                   << "damaged";
        QTest::newRow("a sheet's record garbled") << "garbled"
                                                  << "damaged";
    }

    void filesThatAreNoExamOfOursAreRefusedUntouched()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("class.exam");
        const auto withDatabase = [&path](const std::function<void(QSqlQuery&)>& change) {
            {
                QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "fixture");
                database.setDatabaseName(path);
                QVERIFY(database.open());
                QSqlQuery query(database);
                change(query);
                database.close();
            }
            QSqlDatabase::removeDatabase("fixture");
        };
        if (kind == "text") {
            writeFileBytes(path, "question,answer\n1,A\n");
        } else if (kind == "empty") {
            writeFileBytes(path, QByteArray());
        } else if (kind == "foreign") {
            withDatabase([](QSqlQuery& query) { QVERIFY(query.exec("CREATE TABLE notes (text TEXT)")); });
        } else {
            makeScans(dir.path(), 2);
            {
                std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
                QVERIFY(exam);
                QString error;
                QVERIFY(exam->startBatch(ExamSettings(), &error));
                QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 2);
            }
            if (kind == "newer") {
                withDatabase([](QSqlQuery& query) {
                    QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(ExamFile::schemaVersion + 1)));
                });
            } else if (kind == "garbled") {
                withDatabase([](QSqlQuery& query) {
                    QVERIFY(query.exec("UPDATE sheets SET reading = X'00000001FFFF' WHERE position = 1"));
                });
            } else {
                QFile file(path);
                QVERIFY(file.resize(file.size() / 2));
            }
        }
        const QByteArray before = sha256Of(path);
        QString error;
        QVERIFY(!Exam::open(path, ExamFile::Mode::Open, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(!Exam::open(path, ExamFile::Mode::Create, &error)); // never made anew over it
        QCOMPARE(sha256Of(path), before);
        QCOMPARE(QDir(dir.path()).entryList({"class.exam*"}, QDir::Files | QDir::Hidden), QStringList{"class.exam"});
    }

    // markvell-batch killed at any moment while it reads into an exam: the exam opens,
    // with every sheet committed before the kill and nothing half written.
    void killedWhileReadingLeavesAnExamThatOpens()
    {
        QTemporaryDir dir;
        makeScans(dir.path(), 8);
        const QString path = dir.filePath("class.exam");
        for (const int afterSheets : {0, 2, 5}) {
            QFile::remove(path);
            QProcess batch;
            batch.start(batchProgram,
                        {dir.path(), "--exam", path, "--jobs", "1", "--no-annotate", "--allow-sample-rows"});
            QVERIFY(batch.waitForStarted());
            // Watched read-only, as a second program sees it, until enough sheets are in.
            QElapsedTimer waited;
            waited.start();
            int seen = -1;
            while (seen < afterSheets && waited.elapsed() < 240000 && batch.state() == QProcess::Running) {
                QTest::qWait(afterSheets == 0 ? 50 : 200);
                QString error;
                if (afterSheets == 0 && QFile::exists(path))
                    break;
                if (std::unique_ptr<Exam> watched = Exam::open(path, ExamFile::Mode::Open, &error))
                    seen = int(watched->sheets().size());
            }
            QCOMPARE(batch.state(), QProcess::Running);
            ::kill(pid_t(batch.processId()), SIGKILL);
            QVERIFY(batch.waitForFinished());

            std::unique_ptr<Exam> exam = openExam(path);
            QVERIFY2(exam, qPrintable(QStringLiteral("killed after %1 sheets").arg(afterSheets)));
            QVERIFY(!exam->isReadOnly()); // the dead program's lock is taken over
            QVERIFY(exam->sheets().size() >= seen);
            for (const GradedSheet& sheet : exam->sheets())
                QVERIFY(sheet.read);
        }
        // And it goes on: the next run fills it.
        QProcess again;
        again.start(batchProgram, {dir.path(), "--exam", path, "--jobs", "2", "--no-annotate", "--allow-sample-rows"});
        QVERIFY(again.waitForFinished(300000));
        QCOMPARE(again.exitCode(), 0);
        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QCOMPARE(exam->sheets().size(), 8);
    }

    // The class list lives in the exam: reopened, with the list's file gone, it gives the
    // same names, grades and offers; markvell-batch writes the grades from it.
    void classListComesBackWithTheExam()
    {
        QTemporaryDir dir;
        makeScans(dir.path(), 3);
        const QString path = dir.filePath("class.exam");
        QString error;
        QStringList names;
        QByteArray grades;
        QVector<ReviewItem> review;
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QVERIFY(exam);
            QVERIFY(exam->startBatch(ExamSettings(), &error));
            QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 3);
            // Two of the three students, one off by a digit, and one who sat nothing.
            const QString first = exam->sheets()[0].code, second = exam->sheets()[1].code;
            QString offByOne = second;
            offByOne[7] = offByOne[7] == QLatin1Char('9') ? QLatin1Char('0') : QChar(offByOne[7].unicode() + 1);
            const QByteArray list =
                "id,name\n" + first.toLatin1() + ",Ann Lee\n" + offByOne.toLatin1() + ",Bo Berg\n00000001,Cy Holm\n";
            QVERIFY2(!exam->setClassList("id\n12x\n", "bad.csv", QString(), &error), "a bad list was taken");
            QVERIFY(!exam->classList());
            QVERIFY2(exam->setClassList(list, dir.filePath("class.csv"), QString(), &error), qPrintable(error));
            names = exam->reportNames();
            QCOMPARE(names, (QStringList{"Ann Lee", QString(), QString()}));
            QCOMPARE(exam->absentStudents(), (QStringList{"Bo Berg (" + offByOne + ")", "Cy Holm (00000001)"}));
            grades = exam->gradesCsv();
            review = exam->reviewItems();
        }
        std::unique_ptr<Exam> reopened = openExam(path);
        QVERIFY(reopened && reopened->classList());
        QCOMPARE(reopened->classList()->path, dir.filePath("class.csv"));
        QCOMPARE(reopened->reportNames(), names);
        QCOMPARE(reopened->gradesCsv(), grades);
        // Every digit's score came back, so the offers are the same.
        const QVector<ReviewItem> again = reopened->reviewItems();
        QCOMPARE(again.size(), review.size());
        for (int k = 0; k < review.size(); ++k)
            QCOMPARE(again[k].offers, review[k].offers);
        QVERIFY(reopened->sheets()[1].details.codeScores[7].digitsScored);
        reopened.reset();

        QProcess batch;
        batch.start(batchProgram, {"--exam", path, "--grades", dir.filePath("grades.csv")});
        QVERIFY(batch.waitForFinished(120000));
        QCOMPARE(readFileBytes(dir.filePath("grades.csv")), grades);
        QVERIFY(!batch.readAllStandardError().contains("Lee"));
    }

    // An exam of an earlier format opens: a sheet record without every digit's score reads
    // as one whose offers count digits, and the file gains the class list's column once it
    // is opened for writing.
    void earlierFormatsStillOpen()
    {
        GradedSheet sheet;
        sheet.path = "old.png";
        sheet.read = true;
        sheet.version = "A";
        sheet.code = "12345678";
        for (CodeDigitScores& box : sheet.details.codeScores) {
            box.best = 0.9f;
            box.digitsScored = true;
            box.digits.fill(0.5f);
        }
        QByteArray record = sheetRecord(sheet);
        // Format 1 ended before the digits' scores: a flag and ten floats a box.
        record.chop(8 * (1 + 10 * 4));
        record[3] = 1;
        GradedSheet read;
        QVERIFY(readSheetRecord(record, &read));
        QCOMPARE(read.code, sheet.code);
        QVERIFY(!read.details.codeScores[0].digitsScored);

        QTemporaryDir dir;
        makeScans(dir.path(), 1);
        const QString path = dir.filePath("old.exam");
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QVERIFY(exam);
            QString error;
            QVERIFY(exam->startBatch(ExamSettings(), &error));
            QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 1);
        }
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "format-1");
            database.setDatabaseName(path);
            QVERIFY(database.open());
            QSqlQuery query(database);
            QVERIFY(query.exec("ALTER TABLE exam DROP COLUMN classlist"));
            QVERIFY(query.exec("PRAGMA user_version = 1"));
            database.close();
        }
        QSqlDatabase::removeDatabase("format-1");
        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QCOMPARE(exam->sheets().size(), 1);
        QString error;
        QVERIFY2(exam->setClassList("code,name\n00000001,Ann\n", "class.csv", QString(), &error), qPrintable(error));
        exam.reset();
        exam = openExam(path);
        QVERIFY(exam && exam->classList());
    }

    // While one program has the exam open, another reads it and is told why it cannot
    // change it; a run that would record into it is refused.
    void secondProgramGetsItReadOnly()
    {
        QTemporaryDir dir;
        makeScans(dir.path(), 1);
        const QString path = dir.filePath("class.exam");
        std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
        QVERIFY(exam);
        QString error;
        QVERIFY(exam->startBatch(ExamSettings(), &error));
        QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 1);

        QProcess reader;
        reader.start(batchProgram, {"--exam", path, "--csv", dir.filePath("out.csv")});
        QVERIFY(reader.waitForFinished(120000));
        QCOMPARE(reader.exitCode(), 0);
        QVERIFY2(reader.readAllStandardError().contains("is open in another program"), "no word of the other program");
        QCOMPARE(readFileBytes(dir.filePath("out.csv")), exam->responsesCsv());

        QProcess writer;
        writer.start(batchProgram, {dir.path(), "--exam", path, "--no-annotate"});
        QVERIFY(writer.waitForFinished(120000));
        QCOMPARE(writer.exitCode(), 2);

        // In this program too, a second opening is read-only and refuses changes.
        std::unique_ptr<Exam> second = openExam(path);
        QVERIFY(second);
        QVERIFY(second->isReadOnly());
        KeyRows key = second->key();
        key[0][0] = "E";
        QVERIFY(!second->setKey(key, &error));
        QVERIFY(error.contains("read-only"));
        // A class list still shows its names here, kept in memory only.
        QVERIFY2(second->setClassList("code,name\n00000001,Ann\n", "class.csv", QString(), &error), qPrintable(error));
        QCOMPARE(second->classList()->students.size(), 1);

        // Once the first closes, the exam is writable again.
        exam.reset();
        second.reset();
        std::unique_ptr<Exam> third = openExam(path);
        QVERIFY(third && !third->isReadOnly());
        QVERIFY(!third->classList());
    }

    // A decision taken in the review is listed again after a restart, marked, and can be
    // changed or taken back there; the corrections file beside the scans follows.
    void decisionChangedAndTakenBackAfterARestart()
    {
        QTemporaryDir dir;
        makeScans(dir.path(), 1);
        const QString path = dir.filePath("class.exam");
        QString read;
        const ReviewItem question7 = [&] {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QString error;
            exam->startBatch(ExamSettings(), &error);
            exam->read(scansOf(dir.path()), plainRun(), &error);
            read = exam->sheets().first().answers.at(6).answer;
            const ReviewItem item{0, ReviewItem::Kind::Answer, 7, read, QString(), {}};
            const Exam::Decision decision = exam->decide(item, read == "B" ? "C" : "B", loadImageOrTiffPage);
            [&] { QVERIFY2(decision.kept, qPrintable(decision.refusal)); }();
            return item;
        }();
        const QString first = read == "B" ? "C" : "B";
        const QString second = read == "D" ? "E" : "D";
        const auto reopened = [&](const QString& expected) {
            std::unique_ptr<Exam> exam = openExam(path);
            const QVector<ReviewItem> items = exam->reviewItems();
            const auto listed = std::find_if(items.cbegin(), items.cend(), [](const ReviewItem& item) {
                return item.kind == ReviewItem::Kind::Answer && item.question == 7;
            });
            [&] {
                QCOMPARE(exam->sheets().first().answers.at(6).answer, expected.isEmpty() ? read : expected);
                QCOMPARE(exam->decisionOn(question7), expected);
                if (!expected.isEmpty()) {
                    QVERIFY(listed != items.cend());
                    QCOMPARE(listed->read, read); // what was read, beside what was decided
                }
                Corrections beside;
                QString error;
                QVERIFY(readCorrectionsFile(correctionsFilePath(dir.path()), &beside, &error));
                const SheetCorrection* kept = beside.named(exam->sheets().first().scanName());
                QCOMPARE(kept ? kept->answers.value(7) : QString(), expected);
            }();
            return exam;
        };
        std::unique_ptr<Exam> exam = reopened(first);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(exam->decide(question7, second, loadImageOrTiffPage).kept);
        exam.reset(); // closed, as by a restart
        exam = reopened(second);
        if (QTest::currentTestFailed())
            return;
        const Exam::Decision takenBack = exam->decide(question7, QString(), loadImageOrTiffPage);
        QVERIFY2(takenBack.kept, qPrintable(takenBack.refusal));
        exam.reset();
        exam = reopened(QString());
        QVERIFY(exam->decisions(dir.path()).sheets.isEmpty());
        QVERIFY(exam->sheets().first().corrected.isEmpty());
    }

    // A program killed between the steps of a new batch (its sheets dropped, its key,
    // its decisions) leaves the exam as it was before the batch, never between.
    void killedBetweenTheStepsOfANewBatch_data()
    {
        QTest::addColumn<int>("killedAfter"); // steps of the set-up; 0: not killed
        QTest::newRow("after the sheets were dropped") << 1;
        QTest::newRow("after the key") << 2;
        QTest::newRow("after the decisions") << 3;
        QTest::newRow("not killed") << 0;
    }
    void killedBetweenTheStepsOfANewBatch()
    {
        QFETCH(int, killedAfter);
        QTemporaryDir dir;
        makeScans(dir.path(), 2);
        const QString path = dir.filePath("class.exam");
        KeyRows before = defaultKeyRows();
        before[0][0] = "E";
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QString error;
            QVERIFY(exam->setKey(before, &error));
            QVERIFY(exam->startBatch(ExamSettings(), &error));
            QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 2);
        }
        // A corrections file, so that the set-up has decisions to take in.
        SheetCorrection correction;
        correction.file = "sheet-01.png";
        correction.sha256 = fileSha256(dir.filePath("sheet-01.png"));
        correction.code = "87654321";
        Corrections corrections;
        corrections.set(correction);
        QString error;
        QVERIFY(writeCorrectionsFile(correctionsFilePath(dir.path()), corrections, &error));

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child runs a new batch of the first sheet and dies where it is told.
            std::unique_ptr<Exam> exam = Exam::open(path, ExamFile::Mode::Open, &error);
            if (!exam)
                _exit(3);
            ExamRunRequest request;
            request.items = scansOf(dir.path()).mid(0, 1);
            request.mode = ExamRunRequest::Mode::Replace;
            request.settings.lastQuestion = 40;
            request.key = defaultKeyRows();
            int steps = 0;
            request.betweenSetupSteps = [&] {
                if (++steps == killedAfter)
                    _exit(0); // no destructor, no rollback: as a kill leaves it
            };
            const ExamRunOutcome outcome = runExam(*exam, request, planExamRun(*exam, request), plainRun());
            _exit(outcome.setupError.isEmpty() ? 0 : 4);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);

        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        const bool after = killedAfter == 0;
        QCOMPARE(exam->sheets().size(), after ? 1 : 2);
        QCOMPARE(exam->key() == before, !after);
        QCOMPARE(exam->settings().lastQuestion, after ? 40 : SheetLayout::questionCount);
        QCOMPARE(exam->decisions(dir.path()).sheets.size(), after ? 1 : 0);
    }

    // A change not committed is taken back whole, in memory and in the file; a change
    // inside another is part of it; a committed one stays.
    void changeNotCommittedIsTakenBack()
    {
        QTemporaryDir dir;
        makeScans(dir.path(), 2);
        const QString path = dir.filePath("class.exam");
        std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
        QString error;
        QVERIFY(exam->startBatch(ExamSettings(), &error));
        QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 2);
        const KeyRows before = exam->key();
        KeyRows other = before;
        other[0][0] = "E";
        ExamSettings shorter;
        shorter.lastQuestion = 20;
        {
            Exam::Change change(*exam);
            QVERIFY(change.begun(&error));
            QVERIFY(exam->startBatch(shorter, &error));
            {
                Exam::Change inner(*exam); // part of the outer one
                QVERIFY(exam->setKey(other, &error));
                QVERIFY(inner.commit(&error));
            }
            QCOMPARE(exam->sheets().size(), 0);
            QVERIFY(exam->key() == other);
        } // not committed
        QCOMPARE(exam->sheets().size(), 2);
        QVERIFY(exam->key() == before);
        QCOMPARE(exam->settings().lastQuestion, SheetLayout::questionCount);
        exam.reset();
        exam = openExam(path);
        QCOMPARE(exam->sheets().size(), 2);
        QVERIFY(exam->key() == before);
        {
            Exam::Change change(*exam);
            QVERIFY(exam->setKey(other, &error));
            QVERIFY(change.commit(&error));
        }
        exam.reset();
        exam = openExam(path);
        QVERIFY(exam->key() == other);
    }
};

QTEST_GUILESS_MAIN(ExamTest)
#include "test_exam.moc"
