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
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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
        // What the program never makes would run, or be read, as if it were ours.
        QTest::newRow("a trigger planted")
            << "CREATE TRIGGER wipe AFTER UPDATE ON exam BEGIN DELETE FROM decisions; END"
            << "trigger wipe";
        QTest::newRow("a view planted") << "CREATE VIEW totals AS SELECT position FROM sheets"
                                        << "view totals";
        QTest::newRow("another table") << "CREATE TABLE notes (text TEXT)"
                                       << "table notes";
        QTest::newRow("another index") << "CREATE INDEX byreading ON sheets (reading)"
                                       << "index byreading";
        // Claims past what an exam may hold are refused before anything is allocated.
        QTest::newRow("too many sheets") << "WITH RECURSIVE n(k) AS (SELECT 2 UNION ALL SELECT k + 1 FROM n WHERE k "
                                            "< 100000) INSERT INTO sheets SELECT k, X'00', NULL FROM n"
                                         << "100001 sheets, more than the 100000";
        QTest::newRow("a reading too long") << "UPDATE sheets SET reading = zeroblob(2000000) WHERE position = 1"
                                            << "reading of 2000000 bytes";
        QTest::newRow("a key too long") << "UPDATE exam SET key = zeroblob(2000000)"
                                        << "settings or key of more than 1048576 bytes";
        QTest::newRow("a class list too long") << "UPDATE exam SET classlist = zeroblob(20000000)"
                                               << "a class list of more than";
        QTest::newRow("pictures too large") << "UPDATE sheets SET pictures = zeroblob(40000000) WHERE position = 0"
                                            << "pictures of 40000000 bytes";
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
            } else if (kind.contains(' ')) {
                withDatabase([&kind](QSqlQuery& query) { QVERIFY2(query.exec(kind), qPrintable(kind)); });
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

    // One byte changed in a stored answer is caught by the record's checksum: the exam
    // opens with the sheet named and not graded, and the sheet is read again from its
    // scan when the scan is there with the bytes it was read from.
    void damagedRecordIsNamedAndReadAgain_data()
    {
        QTest::addColumn<bool>("scanKept");
        QTest::newRow("its scan is there") << true;
        QTest::newRow("its scan was changed") << false;
    }
    void damagedRecordIsNamedAndReadAgain()
    {
        QFETCH(bool, scanKept);
        QTemporaryDir dir;
        makeScans(dir.path(), 2);
        const QString path = dir.filePath("class.exam");
        QStringList before;
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QVERIFY(exam);
            QString error;
            QVERIFY(exam->startBatch(ExamSettings(), &error));
            QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 2);
            before = exam->shortReport();
        }
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "damage");
            database.setDatabaseName(path);
            QVERIFY(database.open());
            QSqlQuery query(database);
            QVERIFY(query.exec("SELECT reading FROM sheets WHERE position = 1") && query.next());
            QByteArray record = query.value(0).toByteArray();
            // The one byte that makes an answer another letter.
            GradedSheet sheet;
            QVERIFY(readSheetRecord(record, &sheet));
            const auto letter = std::find_if(sheet.answers.begin(), sheet.answers.end(), [](const CorrectAnswer& a) {
                return a.answer.size() == 1 && a.answer >= "A" && a.answer <= "D";
            });
            QVERIFY(letter != sheet.answers.end());
            letter->answer = QChar(letter->answer[0].unicode() + 1);
            const QByteArray changed = sheetRecord(sheet);
            QCOMPARE(changed.size(), record.size());
            int differing = 0;
            for (int k = 0; k < record.size() - 32; ++k)
                if (record[k] != changed[k]) {
                    record[k] = changed[k];
                    ++differing;
                }
            QCOMPARE(differing, 1);
            query.prepare("UPDATE sheets SET reading = ? WHERE position = 1");
            query.addBindValue(record);
            QVERIFY(query.exec());
            database.close();
        }
        QSqlDatabase::removeDatabase("damage");
        if (!scanKept)
            QVERIFY(QFile::remove(dir.filePath("sheet-02.png")) &&
                    QFile::copy(dir.filePath("sheet-01.png"), dir.filePath("sheet-02.png")));

        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QCOMPARE(exam->damagedSheets(), QVector<int>{1});
        QVERIFY2(exam->damagedSheetsNote().contains("sheet-02.png"), qPrintable(exam->damagedSheetsNote()));
        QVERIFY(!exam->sheets()[1].read); // no total from what cannot be trusted
        QCOMPARE(exam->shortReport()[0], before[0]);
        QVector<int> notReadable;
        QString error;
        QCOMPARE(exam->readDamagedAgain(plainRun(), &notReadable, &error), scanKept ? QVector<int>{1} : QVector<int>());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(notReadable, scanKept ? QVector<int>() : QVector<int>{1});
        exam.reset();
        exam = openExam(path);
        QVERIFY(exam);
        QCOMPARE(exam->damagedSheets(), scanKept ? QVector<int>() : QVector<int>{1});
        if (scanKept)
            QCOMPARE(exam->shortReport(), before);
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
                if (std::unique_ptr<Exam> watched = Exam::open(path, ExamFile::Mode::Open, &error)) {
                    seen = int(watched->sheets().size());
                    // A run under way in another program is no run cut short.
                    QVERIFY(watched->interruptedRunNote().isEmpty());
                }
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
            // The run that was cut short is told, with what it left.
            const int left = int(exam->sheets().size());
            if (left > 1)
                QVERIFY2(exam->interruptedRunNote().contains(
                             QStringLiteral("did not end: it holds %1 sheets, the last sheet-%2.png")
                                 .arg(left)
                                 .arg(left, 2, 10, QLatin1Char('0'))),
                         qPrintable(exam->interruptedRunNote()));
            else if (afterSheets > 0)
                QVERIFY2(exam->interruptedRunNote().contains("did not end"), qPrintable(exam->interruptedRunNote()));
        }
        // And it goes on: the next run fills it.
        QProcess again;
        again.start(batchProgram, {dir.path(), "--exam", path, "--jobs", "2", "--no-annotate", "--allow-sample-rows"});
        QVERIFY(again.waitForFinished(300000));
        QCOMPARE(again.exitCode(), 0);
        // The run that goes on first says that the last one was cut short.
        const QByteArray said = again.readAllStandardError();
        QVERIFY2(said.contains("did not end"), said.constData());
        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QCOMPARE(exam->sheets().size(), 8);
        QVERIFY2(exam->interruptedRunNote().isEmpty(), qPrintable(exam->interruptedRunNote()));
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
        QVector<CodeScores> scores;
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QVERIFY(exam);
            QVERIFY(exam->startBatch(ExamSettings(), &error));
            QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 3);
            for (const GradedSheet& sheet : exam->sheets())
                scores.append(sheet.details.codeScores);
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
        // The classifier's opinion came back as it was read.
        for (int sheet = 0; sheet < reopened->sheets().size(); ++sheet)
            for (size_t box = 0; box < 8; ++box) {
                const CodeDigitScores& kept = reopened->sheets()[sheet].details.codeScores[box];
                QVERIFY(kept.classified);
                QCOMPARE(kept.likelihood, scores[sheet][box].likelihood);
            }
        reopened.reset();

        QProcess batch;
        batch.start(batchProgram, {"--exam", path, "--grades", dir.filePath("grades.csv")});
        QVERIFY(batch.waitForFinished(120000));
        QCOMPARE(readFileBytes(dir.filePath("grades.csv")), grades);
        QVERIFY(!batch.readAllStandardError().contains("Lee"));
    }

    // An exam of an earlier format opens: a sheet record without every digit's score reads
    // as one whose offers count digits, and the file gains the columns of the later formats
    // (the class list's, the run's mark) once it is opened for writing.
    void earlierFormatsStillOpen_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("format 1") << 1;
        QTest::newRow("format 2") << 2;
    }
    void earlierFormatsStillOpen()
    {
        QFETCH(int, format);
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
        // Records before format 3 end without the checksum and the classifier's opinion
        // (three flags and ten floats a box), those of 1 before the digits' scores too: a
        // flag and ten floats a box.
        record.chop(32 + 8 * (3 + 10 * 4) + (format < 2 ? 8 * (1 + 10 * 4) : 0));
        record[3] = char(format);
        GradedSheet read;
        QCOMPARE(checkSheetRecord(record, &read), RecordState::Sound);
        QCOMPARE(read.code, sheet.code);
        QCOMPARE(read.details.codeScores[0].digitsScored, format >= 2);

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
            QVERIFY(query.exec("ALTER TABLE exam DROP COLUMN run"));
            if (format < 2)
                QVERIFY(query.exec("ALTER TABLE exam DROP COLUMN classlist"));
            QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(format)));
            database.close();
        }
        QSqlDatabase::removeDatabase("format-1");
        const auto fileFormat = [&path] {
            int version = 0;
            {
                QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "format");
                database.setDatabaseName(path);
                database.open();
                QSqlQuery query("PRAGMA user_version", database);
                version = query.next() ? query.value(0).toInt() : -1;
                database.close();
            }
            QSqlDatabase::removeDatabase("format");
            return version;
        };
        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QCOMPARE(exam->sheets().size(), 1);
        QString error;
        QVERIFY2(exam->setClassList("code,name\n00000001,Ann\n", "class.csv", QString(), &error), qPrintable(error));
        // The run's mark of the newest format works in the upgraded file.
        QCOMPARE(exam->read(scansOf(dir.path()), plainRun(), &error), 1);
        QVERIFY(exam->interruptedRunNote().isEmpty());
        exam.reset();
        QCOMPARE(fileFormat(), ExamFile::schemaVersion);
        exam = openExam(path);
        QVERIFY(exam && exam->classList());
        QVERIFY(exam->interruptedRunNote().isEmpty());
        QCOMPARE(exam->sheets().size(), 2);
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

    // The lock belongs to the file: while this program writes the exam, another that
    // reaches the same file by another name gets it read-only and records nothing.
    void oneFileUnderTwoNamesHasOneWriter_data()
    {
        QTest::addColumn<bool>("hardLink");
        QTest::newRow("a symbolic link") << false;
        QTest::newRow("a hard link in another folder") << true;
    }
    void oneFileUnderTwoNamesHasOneWriter()
    {
        QFETCH(bool, hardLink);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("scans") && QDir(dir.path()).mkpath("elsewhere"));
        const QString scans = dir.filePath("scans");
        makeScans(scans, 1);
        const QString path = dir.filePath("class.exam");
        const QString other = dir.filePath("elsewhere/same.exam");
        std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
        QVERIFY(exam && !exam->isReadOnly());
        QString error;
        QVERIFY(exam->startBatch(ExamSettings(), &error));
        QCOMPARE(exam->read(scansOf(scans), plainRun(), &error), 1);
        if (hardLink)
            QCOMPARE(::link(qPrintable(path), qPrintable(other)), 0);
        else
            QVERIFY(QFile::link(path, other));

        QProcess writer;
        writer.start(batchProgram, {scans, "--exam", other, "--no-annotate", "--allow-sample-rows"});
        QVERIFY(writer.waitForFinished(120000));
        const QByteArray said = writer.readAllStandardError();
        QCOMPARE(writer.exitCode(), 2);
        QVERIFY2(said.contains("is open in another program"), said.constData());

        std::unique_ptr<Exam> second = openExam(other);
        QVERIFY(second);
        QVERIFY(second->isReadOnly());
        QVERIFY(second->readOnlyReason().contains("is open in another program"));
        second.reset();
        exam.reset();
        exam = openExam(path);
        QVERIFY(exam && !exam->isReadOnly());
        QCOMPARE(exam->sheets().size(), 1); // nothing of the second run
        // Once the first closes, the other name writes.
        exam.reset();
        second = openExam(other);
        QVERIFY(second && !second->isReadOnly());
    }

    // A lock file whose content names no program: taken over when no live program holds
    // it, and otherwise the exam is read-only with what to do.
    void lockFileThatNamesNoOne_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("left behind") << false;
        QTest::newRow("held by a live program") << true;
    }
    void lockFileThatNamesNoOne()
    {
        QFETCH(bool, held);
        QTemporaryDir dir;
        const QString path = dir.filePath("class.exam");
        QVERIFY(openExam(path, ExamFile::Mode::Create));
        const QString lockPath = path + ".lock";
        writeFileBytes(lockPath, "\x01\xff garbled");
        const int holder = ::open(qPrintable(lockPath), O_RDWR);
        QVERIFY(holder >= 0);
        if (held)
            QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0); // as a live QLockFile holds its file
        std::unique_ptr<Exam> exam = openExam(path);
        ::close(holder);
        QVERIFY(exam);
        QCOMPARE(exam->isReadOnly(), held);
        if (held) {
            QVERIFY2(exam->readOnlyReason().contains(lockPath) && exam->readOnlyReason().contains("delete"),
                     qPrintable(exam->readOnlyReason()));
        } else {
            QString error;
            QVERIFY2(exam->setName("Physics", &error), qPrintable(error));
        }
    }

    // An exam file this user may not write is read-only, and says so, naming the exam;
    // a class list given to it is kept in memory, not blamed.
    void examFileTheUserMayNotWriteIsReadOnly()
    {
        if (::geteuid() != 0)
            QSKIP("needs root, to become a user who may not write the file");
        QTemporaryDir dir;
        const QString path = dir.filePath("class.exam");
        QVERIFY(openExam(path, ExamFile::Mode::Create));
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther));
        const QByteArray before = sha256Of(path);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // As nobody, who may write the folder but not the file.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                _exit(10);
            QString error;
            std::unique_ptr<Exam> exam = Exam::open(path, ExamFile::Mode::Open, &error);
            if (!exam)
                _exit(11);
            if (!exam->isReadOnly())
                _exit(12);
            if (!exam->readOnlyReason().contains(path + " is read-only"))
                _exit(13);
            if (!exam->setClassList("code,name\n00000001,Ann\n", "class.csv", QString(), &error))
                _exit(14);
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(sha256Of(path), before);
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

    // A class list an earlier version kept, which this one no longer takes (two columns
    // that could each hold the codes), leaves the exam opening without it, and says why.
    void classListNoLongerTakenLeavesTheExamOpening()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("class.exam");
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QVERIFY(exam);
        }
        {
            const QByteArray list = "code,name,Code\r\n11112222,Ann,7\r\n";
            const QByteArray record = QJsonDocument(QJsonObject{{"file", "/old/roster.csv"},
                                                                {"codeColumn", ""},
                                                                {"bytes", QString::fromLatin1(list.toBase64())}})
                                          .toJson(QJsonDocument::Compact);
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "plant-list");
            database.setDatabaseName(path);
            QVERIFY(database.open());
            QSqlQuery query(database);
            query.prepare("UPDATE exam SET classlist = ? WHERE id = 1");
            query.addBindValue(record);
            QVERIFY(query.exec());
            database.close();
        }
        QSqlDatabase::removeDatabase("plant-list");
        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QVERIFY(!exam->classList());
        QVERIFY2(exam->classListNote().contains("was not taken"), qPrintable(exam->classListNote()));
        QVERIFY(exam->openingNotes().contains(exam->classListNote()));
    }

    // A class list as large as a school's kept whole: what the exam writes, it opens again.
    void largeClassListIsKeptAndOpens()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("class.exam");
        QByteArray list = "code,name\r\n";
        for (int student = 0; student < 40000; ++student)
            list += QByteArray::number(10000000 + student) + ",Student number " + QByteArray::number(student) + "\r\n";
        QVERIFY(list.size() > 1000000);
        {
            std::unique_ptr<Exam> exam = openExam(path, ExamFile::Mode::Create);
            QString error;
            QVERIFY2(exam->setClassList(list, dir.filePath("school.csv"), QString(), &error), qPrintable(error));
        }
        std::unique_ptr<Exam> exam = openExam(path);
        QVERIFY(exam);
        QVERIFY(exam->classList());
        QCOMPARE(exam->classList()->students.size(), 40000);
    }

    // Sheets of two folders of one name are told apart by as much of their paths as it
    // takes, in the reports' names and in the exam's description alike.
    void sameNamedFoldersAreToldApart()
    {
        Exam exam;
        QString error;
        for (const char* path :
             {"/term/2026/scans/sheet.jpg", "/term/2027/scans/sheet.jpg", "/term/2027/scans/b.jpg"}) {
            GradedSheet sheet;
            sheet.path = QString::fromLatin1(path);
            QVERIFY(exam.addSheet(sheet, &error));
        }
        QCOMPARE(exam.sheetNames(), (QStringList{"2026/scans/sheet.jpg", "2027/scans/sheet.jpg", "b.jpg"}));
        QCOMPARE(exam.sheetName(1), QString("2027/scans/sheet.jpg"));
        QVERIFY2(exam.description().startsWith("2026/scans, 2027/scans, scanned"), qPrintable(exam.description()));
    }
};

QTEST_GUILESS_MAIN(ExamTest)
#include "test_exam.moc"
