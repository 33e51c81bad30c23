// markvell-batch: grades a directory of scanned answer sheets without a window, as the
// program's "Start scan" does, on all cores.

#include "classlist/ClassList.h"
#include "classreport/ClassReport.h"
#include "exam/Exam.h"
#include "exam/ExamRun.h"
#include "files/RegularFile.h"
#include "files/WholeFile.h"
#include "grading/AnswerKey.h"
#include "grading/KeyFile.h"
#include "grading/KeyTable.h"
#include "images/InstallationDir.h"
#include "pipeline/BatchGrader.h"
#include "pipeline/BatchStatistics.h"
#include "pipeline/Corrections.h"
#include "pipeline/ResponsesTable.h"
#include "pipeline/ReviewItems.h"
#include "pipeline/ReviewNotes.h"
#include "pipeline/ScanDirectory.h"
#include "recognition/ImageMemory.h"
#include "reports/CsvTable.h"
#include "reports/ReportFile.h"
#include "reports/ReportLines.h"
#include "scanfiles/ScanInputs.h"
#include "scanfiles/ScannerFile.h"
#include "statistics/StatisticsTable.h"
#include "tools/batch/BatchOptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <memory>

#include <opencv2/core/utils/logger.hpp>

#include <unistd.h>

namespace markvell {

namespace {
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usageError(const QString& message)
{
    err() << "markvell-batch: " << message << "\nTry 'markvell-batch --help'.\n";
    err().flush();
    return 2;
}

void warn(const QString& message)
{
    err() << "markvell-batch: " << message << '\n';
    err().flush();
}

// "1 sheet", "3 sheets".
QString sheetsText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 sheet") : QStringLiteral("%1 sheets").arg(count);
}

QString where(const QString& path, const KeyFileProblem& problem)
{
    return problem.line > 0 ? QStringLiteral("%1, line %2").arg(path).arg(problem.line) : path;
}

// The key table as the panel starts, with the key file's rows over it. A key that
// cannot be right is refused, every fault named: false, after the warnings.
bool loadKeyTable(const QString& path, int first, int last, KeyTable* table, QVector<int>* named = nullptr)
{
    table->resetToSample();
    if (path.isEmpty()) {
        warn(QStringLiteral("no --key given: the sheets are graded against the sample key "
                            "(A B C D E A, Score 1, Specific 0)"));
        return true;
    }
    QByteArray bytes;
    QString reason;
    switch (readKeyFileBytes(path, &bytes, &reason)) {
    case KeyFileRead::CannotOpen:
        warn(QStringLiteral("cannot read the key file %1: %2").arg(path, reason));
        return false;
    case KeyFileRead::TooLarge:
        warn(QStringLiteral("%1 is too large to be a key file").arg(path));
        return false;
    case KeyFileRead::Read:
        break;
    }
    const KeyFileCheck check = checkKeyFile(bytes, first, last);
    for (const KeyFileProblem& problem : check.errors)
        warn(QStringLiteral("%1: %2").arg(where(path, problem), problem.what));
    if (!check.errors.isEmpty()) {
        warn(QStringLiteral("the key file %1 was refused; nothing was graded").arg(path));
        return false;
    }
    for (const KeyFileProblem& problem : check.warnings)
        warn(QStringLiteral("%1: %2").arg(where(path, problem), problem.what));
    table->fillFromKeyFile(check.rows);
    if (named)
        *named = table->namedQuestions();
    return true;
}

// The range follows the key file unless --range was given; questions of the range that
// the key file does not name and that hold the sample key stop the run, unless
// --allow-sample-rows. False, after saying why, when the run must stop.
bool fitRangeToKey(BatchOptions& options, const KeyTable& table, QVector<int> named)
{
    if (options.keyFile.isEmpty() || named.isEmpty())
        return true;
    std::sort(named.begin(), named.end());
    const auto rowTexts = [&table](int row) { return table.rowTexts(row); };
    if (!options.rangeGiven && (named.first() != options.firstQuestion || named.last() != options.lastQuestion)) {
        options.firstQuestion = named.first();
        options.lastQuestion = named.last();
        warn(QStringLiteral("%1 names questions %2: grading questions %3-%4 (give --range to choose)")
                 .arg(options.keyFile, questionRunsText(named))
                 .arg(options.firstQuestion)
                 .arg(options.lastQuestion));
    }
    const QVector<int> unnamed = unnamedSampleQuestions(options.firstQuestion, options.lastQuestion, named, rowTexts);
    if (unnamed.isEmpty())
        return true;
    const QString what = QStringLiteral("%1 does not name questions %2 of the range %3-%4: they would be graded "
                                        "against the sample key (A B C D E A, Score 1, Specific 0)")
                             .arg(options.keyFile, questionRunsText(unnamed))
                             .arg(options.firstQuestion)
                             .arg(options.lastQuestion);
    if (options.allowSampleRows) {
        warn(what + QStringLiteral("; graded so, as --allow-sample-rows asks"));
        return true;
    }
    warn(what +
         QStringLiteral(". Give a --range of the key's questions (%1), or --allow-sample-rows to grade "
                        "them so; nothing was graded")
             .arg(questionRunsText(named)));
    return false;
}

// "\r12/300 sheets, 3.4 a second, 1:25 left", only for a person watching.
class ProgressLine
{
public:
    explicit ProgressLine(int total)
        : total(total)
        , shown(isatty(STDERR_FILENO))
    {
        timer.start();
    }
    void update(int done)
    {
        if (!shown)
            return;
        const double seconds = timer.elapsed() / 1000.0;
        const double rate = seconds > 0 ? done / seconds : 0;
        const int left = rate > 0 ? int((total - done) / rate) : 0;
        err() << QStringLiteral("\r%1/%2 sheets, %3 a second, %4:%5 left ")
                     .arg(done)
                     .arg(total)
                     .arg(rate, 0, 'f', 1)
                     .arg(left / 60)
                     .arg(left % 60, 2, 10, QLatin1Char('0'));
        if (done == total)
            err() << '\n';
        err().flush();
    }

private:
    int total;
    bool shown;
    QElapsedTimer timer;
};
// The class statistics as the files asked for: false, after a warning for each file not written.
bool writeStatistics(const BatchOptions& options, const ClassStatistics& statistics, const QString& subtitle,
                     const QString& examName = QString(), const QStringList& absent = {})
{
    bool written = true;
    QString message;
    if (!options.statsFile.isEmpty() && !writeWholeFile(options.statsFile, statisticsCsv(statistics), &message)) {
        warn(QStringLiteral("cannot write %1: %2").arg(options.statsFile, message));
        written = false;
    }
    if (!options.classReportFile.isEmpty() &&
        !writeClassReport(options.classReportFile, statistics, subtitle, examName, &message, absent)) {
        warn(QStringLiteral("cannot write the class report %1: %2").arg(options.classReportFile, message));
        written = false;
    }
    return written;
}

// The sheets of the inputs in the order given: a directory's scans sorted by name (its
// .jpg, .jpeg, .png, .heic and .heif, and with --all-formats its other scanner files), a file's sheets in page
// order. What is not read is said; what cannot be read at all is counted.
struct SheetList
{
    QVector<ScanItem> items;
    int unreadable = 0;
};

SheetList listSheets(const BatchOptions& options)
{
    const ScanInputs inputs = listScanInputs(options.inputs, options.allFormats);
    SheetList list{inputs.items, 0};
    for (const ScanInputProblem& problem : inputs.problems) {
        const QString name = QFileInfo(problem.path).fileName();
        switch (problem.kind) {
        case ScanInputProblem::Kind::AnnotatedCopy:
            // Said, since a scan can carry such a name too and would otherwise vanish.
            warn(QStringLiteral("skipped %1: \"_scanned\" in a name marks an annotated copy").arg(name));
            continue;
        case ScanInputProblem::Kind::NoSheet:
        case ScanInputProblem::Kind::NotRegular:
            warn(QStringLiteral("cannot read %1: %2").arg(problem.path, problem.reason));
            break;
        case ScanInputProblem::Kind::NameNotUtf8:
            // It cannot be opened here; named, not passed over.
            warn(QStringLiteral("cannot read %1: its name is not UTF-8 text; rename it").arg(problem.path));
            break;
        }
        ++list.unreadable;
    }
    return list;
}

// The statistics of responses exports, without images: each row graded again with the
// key, the files merged in the order given.
int statisticsFromResponses(const BatchOptions& options)
{
    QVector<GradedResponses> counted;
    int first = 0, last = 0;
    KeyTable table;
    VersionKeys keys;
    for (const QString& path : options.responsesFiles) {
        const FileRead file = readRegularFile(path, responsesFileLimit);
        if (!file.isRead()) {
            warn(QStringLiteral("cannot read %1: %2").arg(path, file.reason));
            return 2;
        }
        QVector<ResponsesRecord> records;
        int fileFirst = 0, fileLast = 0;
        QString problem;
        if (!readResponsesCsv(file.bytes, &records, &fileFirst, &fileLast, &problem)) {
            warn(QStringLiteral("%1: %2").arg(path, problem));
            return 2;
        }
        if (first == 0) {
            first = fileFirst;
            last = fileLast;
            if (!loadKeyTable(options.keyFile, first, last, &table))
                return 2;
            keys = table.versionKeys(first, last);
        } else if (fileFirst != first || fileLast != last) {
            warn(QStringLiteral("%1: questions %2-%3, not %4-%5 as the first file")
                     .arg(path)
                     .arg(fileFirst)
                     .arg(fileLast)
                     .arg(first)
                     .arg(last));
            return 2;
        }
        for (const ResponsesRecord& record : records) {
            if (record.answers.isEmpty() || !QStringLiteral("ABCDE").contains(record.version) ||
                record.version.size() != 1)
                continue; // not read, or no version: no key to measure it against
            counted.append(gradedResponses(record.version, record.answers, keys, first, last));
        }
    }
    QStringList names; // the files' names, not where they lie on this machine
    for (const QString& path : options.responsesFiles)
        names.append(QFileInfo(path).fileName());
    const QString subtitle = QStringLiteral("Responses files: %1").arg(names.join(QStringLiteral(", ")));
    const bool written = writeStatistics(options, classStatistics(counted, first), subtitle);
    if (counted.isEmpty()) {
        // Statistics of nobody are written, but they are no result: said, and the run fails.
        warn(QStringLiteral("no sheet was graded: the responses hold no sheet read with a version"));
        return 1;
    }
    return written ? 0 : 1;
}

// A file the run reads or writes, named as the command line names it.
struct NamedFile
{
    QString what; // "--class-list roster.csv", "the scan a.png of scans"
    QString path;
};

// The file an option names, when it was given.
void addOptionFile(QVector<NamedFile>& files, const QString& option, const QString& path)
{
    if (!path.isEmpty())
        files.append({option + QLatin1Char(' ') + path, path});
}

// The files the run reads: the key, the class list, the exam, the corrections, the
// responses, the scans given and those of the folders given, the folders themselves,
// and the corrections file of each input's folder.
QVector<NamedFile> runInputs(const BatchOptions& options)
{
    QVector<NamedFile> inputs;
    const auto add = [&inputs](const QString& option, const QString& path) { addOptionFile(inputs, option, path); };
    add(QStringLiteral("--key"), options.keyFile);
    add(QStringLiteral("--class-list"), options.classListFile);
    add(QStringLiteral("--exam"), options.examFile);
    add(QStringLiteral("--corrections"), options.correctionsFile);
    for (const QString& path : options.responsesFiles)
        add(QStringLiteral("--from-csv"), path);
    for (const QString& input : options.inputs) {
        const QFileInfo info(input);
        // The teacher's decisions beside the scans, read or not, are never written over.
        const QString corrections = correctionsFilePath(info.isDir() ? input : info.path());
        if (QFileInfo::exists(corrections))
            inputs.append({QStringLiteral("the corrections file %1").arg(corrections), corrections});
        if (!info.isDir()) {
            inputs.append({QStringLiteral("the scan file %1").arg(input), input});
            continue;
        }
        inputs.append({QStringLiteral("the scan folder %1").arg(input), input});
        QStringList names = listSheetImages(input);
        if (options.allFormats)
            names += listOtherScannerFiles(input);
        const QDir folder(input);
        for (const QString& name : names)
            inputs.append({QStringLiteral("the scan %1 of %2").arg(name, input), folder.filePath(name)});
    }
    return inputs;
}

// Every output the run writes is a file of its own: none is an input (whatever links or
// spellings lead to it) or another output, or the run would destroy what it reads, or
// one output another. False, after naming each clash, before anything is read.
bool outputsStandApart(const BatchOptions& options)
{
    QVector<NamedFile> outputs;
    const auto add = [&outputs](const QString& option, const QString& path) { addOptionFile(outputs, option, path); };
    add(QStringLiteral("--report"), options.reportFile);
    add(QStringLiteral("--csv"), options.csvFile);
    add(QStringLiteral("--stats"), options.statsFile);
    add(QStringLiteral("--class-report"), options.classReportFile);
    add(QStringLiteral("--grades"), options.gradesFile);
    if (outputs.isEmpty())
        return true;
    const QVector<NamedFile> inputs = runInputs(options);
    bool apart = true;
    for (int index = 0; index < outputs.size(); ++index) {
        const NamedFile& output = outputs[index];
        for (const NamedFile& input : inputs)
            if (sameFilePlace(output.path, input.path)) {
                warn(QStringLiteral("%1 is %2: writing it would destroy what the run reads; name another file")
                         .arg(output.what, input.what));
                apart = false;
            }
        for (int earlier = 0; earlier < index; ++earlier)
            if (sameFilePlace(output.path, outputs[earlier].path)) {
                warn(QStringLiteral("%1 and %2 are one file: each output needs a file of its own")
                         .arg(outputs[earlier].what, output.what));
                apart = false;
            }
    }
    return apart;
}

QtMessageHandler qtHandler = nullptr;

// The Gui platform's notes (no runtime directory, say) are no business of the teacher's;
// every problem of ours goes through warn(). Qt's criticals still get through.
void quietQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qtHandler && (type == QtCriticalMsg || type == QtFatalMsg))
        qtHandler(type, context, message);
}

// Only the class report draws, and drawing needs the Gui application; the offscreen
// platform lets it run with no display. The arguments are not parsed yet: a plain
// look for the option decides.
bool asksForClassReport(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            break;
        if (argument == "--class-report" || argument == "-class-report" || argument.startsWith("--class-report=") ||
            argument.startsWith("-class-report="))
            return true;
    }
    return false;
}

// Whether any sheet of the exam was graded; said when none was.
bool graded(const Exam& exam)
{
    for (const GradedSheet& sheet : exam.sheets())
        if (countsInStatistics(sheet))
            return true;
    return false;
}

void tellClassListRefused(const BatchOptions& options, QString message)
{
    if (message.contains(QLatin1String("no code column")))
        message += QStringLiteral(", or give --code-column");
    else if (message.contains(QLatin1String("could each hold the codes")))
        message += QStringLiteral(" (--code-column NAME or --code-column #N)");
    warn(QStringLiteral("the class list %1 was refused: %2").arg(options.classListFile, message));
}

// The bytes of --class-list, read and parsed but kept nowhere yet, so that a list refused
// stops the run before the exam changes: false, after saying why.
bool checkClassList(const BatchOptions& options, QByteArray* bytes)
{
    if (options.classListFile.isEmpty())
        return true;
    QString message;
    if (!readClassListBytes(options.classListFile, bytes, &message)) {
        warn(message);
        return false;
    }
    ClassList list;
    if (!parseClassList(*bytes, options.codeColumn, &list, &message)) {
        tellClassListRefused(options, message);
        return false;
    }
    return true;
}

// The class list checkClassList read, into the exam: false, after saying why, when the
// exam did not take it.
bool takeClassList(const BatchOptions& options, const QByteArray& bytes, Exam& exam)
{
    if (options.classListFile.isEmpty())
        return true;
    QString message;
    if (!exam.setClassList(bytes, QFileInfo(options.classListFile).absoluteFilePath(), options.codeColumn, &message)) {
        tellClassListRefused(options, message);
        return false;
    }
    return true;
}

// Sheets that carry one code, by code: one of them is somebody else's, misread, and no
// grade to hand out until the code is decided. How many sheets are named for it.
int tellSameCodes(const Exam& exam)
{
    const QVector<QVector<int>> sharing = sameCodeSheets(exam.sheets());
    const QStringList names = exam.sheetNames();
    QSet<QString> told;
    int named = 0;
    for (int index = 0; index < sharing.size(); ++index) {
        if (sharing[index].isEmpty())
            continue;
        ++named;
        const QString& code = exam.sheets()[index].code;
        if (told.contains(code))
            continue;
        told.insert(code);
        QVector<int> holders = sharing[index];
        holders.append(index);
        std::sort(holders.begin(), holders.end());
        QStringList sheets;
        for (const int holder : holders)
            sheets.append(names[holder]);
        warn(QStringLiteral("%1: the same code %2").arg(sheets.join(QStringLiteral(", ")), code));
    }
    return named;
}

// Sheets whose code is not on the class list, and its students with no sheet, by code:
// names never reach standard error. How many sheets are not on the list.
int tellClassListMatch(const Exam& exam)
{
    const std::shared_ptr<const ClassList> list = exam.classList();
    if (!list)
        return 0;
    const ClassMatch match = exam.classMatch();
    int notOnList = 0;
    const QStringList names = exam.sheetNames();
    for (int index = 0; index < exam.sheets().size(); ++index)
        if (match.notOnList[index]) {
            ++notOnList;
            warn(QStringLiteral("%1: code %2 is not on the class list").arg(names[index], exam.sheets()[index].code));
        }
    if (!match.absent.isEmpty()) {
        QStringList codes;
        for (const int student : match.absent)
            codes.append(list->students[student].code);
        warn(QStringLiteral("%1: %2").arg(absentStudentsText(match.absent.size()), codes.join(QStringLiteral(", "))));
    }
    return notOnList;
}

// The files asked for and the short report on standard output, from what the exam
// holds: false, after a warning for each file not written.
bool writeExamOutputs(const BatchOptions& options, const Exam& exam)
{
    if (!graded(exam))
        warn(QStringLiteral("no sheet was graded"));
    bool written = true;
    QString message;
    if (!options.gradesFile.isEmpty()) {
        if (!exam.classList()) {
            warn(QStringLiteral("no grades written to %1: the exam holds no class list; give --class-list")
                     .arg(options.gradesFile));
            written = false;
        } else if (!writeWholeFile(options.gradesFile, exam.gradesCsv(), &message)) {
            warn(QStringLiteral("cannot write %1: %2").arg(options.gradesFile, message));
            written = false;
        }
    }
    if (!options.reportFile.isEmpty() &&
        !writeReportFile(options.reportFile, reportFileLines(exam.detailedReport(), exam.reportFiles()), &message)) {
        warn(QStringLiteral("cannot write the report %1: %2").arg(options.reportFile, message));
        written = false;
    }
    if (!options.statsFile.isEmpty() || !options.classReportFile.isEmpty()) {
        // Titled as the window titles it: the exam's name, its folders and when it was scanned.
        if (!writeStatistics(options, exam.statistics(), exam.description(), exam.settings().name,
                             exam.absentStudents()))
            written = false;
    }
    if (!options.csvFile.isEmpty() &&
        !writeWholeFile(options.csvFile, responsesCsvAs(exam.responsesCsv(), exam.classList().get()), &message)) {
        warn(QStringLiteral("cannot write %1: %2").arg(options.csvFile, message));
        written = false;
    }
    QTextStream out(stdout);
    for (const QString& line : exam.shortReport())
        out << line << '\n';
    out.flush();
    return written;
}

// How the copies a run draws again are read: the scans' loader and the installed templates.
Exam::Run redrawRun(const BatchOptions& options)
{
    Exam::Run run;
    run.grading.load = loadScannerSheet;
    run.grading.reading.applicationDir = installationDir();
    run.jobs = options.jobs;
    return run;
}

// A key given replaces the exam's: said, with what it changed on paper. False when a copy
// could not follow its new grade.
bool tellKeyReplaced(const BatchOptions& options, const Exam& exam, const QVector<int>& regraded,
                     const QVector<int>& redrawn, const QVector<int>& notRedrawn)
{
    if (regraded.isEmpty())
        return true;
    warn(QStringLiteral("the key of %1 replaces the exam's key: %2 graded again, %3 annotated copies drawn again")
             .arg(options.keyFile, sheetsText(regraded.size()))
             .arg(redrawn.size()));
    for (const int index : notRedrawn)
        warn(QStringLiteral("annotated copy not drawn again: %1: its scan is gone or has changed since it was read; "
                            "its copy shows the earlier grade")
                 .arg(exam.sheetName(index)));
    return notRedrawn.isEmpty();
}

// The key a run grades with: the key file's, or with --exam and none the exam's own.
// False, after saying why, when the run must stop.
bool chooseKey(BatchOptions& options, const Exam& exam, bool stored, bool adds, ExamRunRequest* request)
{
    if (options.keyFile.isEmpty() && stored) {
        const QString examPath = exam.isStored() ? exam.path() : options.examFile;
        // The exam's key grades its sheets, on its range unless another is given; a run
        // never puts the sample key into an exam unasked.
        const ExamSettings& held = exam.settings();
        if (!adds && !options.rangeGiven) {
            options.firstQuestion = held.firstQuestion;
            options.lastQuestion = held.lastQuestion;
        }
        const int first = adds ? held.firstQuestion : options.firstQuestion;
        const int last = adds ? held.lastQuestion : options.lastQuestion;
        // Sheets added are graded as the exam's are, with its key; a batch read anew must
        // not find sample rows in its range (a range longer than the exam's key, say).
        const QVector<int> sample = exam.sampleQuestions(first, last);
        const bool wholeKey = sample.size() == last - first + 1;
        if (sample.isEmpty() || (adds && !wholeKey))
            return true;
        if (!options.allowSampleRows) {
            warn(wholeKey ? QStringLiteral("the exam %1 holds no key of its own: give --key, or --allow-sample-rows to "
                                           "grade against the sample key (A B C D E A, Score 1, Specific 0); nothing "
                                           "was graded")
                                .arg(examPath)
                          : QStringLiteral("the exam %1's key does not cover questions %2 of the range %3-%4: they "
                                           "would be graded against the sample key. Give --key, a --range of the "
                                           "key's questions, or --allow-sample-rows; nothing was graded")
                                .arg(examPath, questionRunsText(sample))
                                .arg(first)
                                .arg(last));
            return false;
        }
        warn(QStringLiteral("questions %1 are graded against the sample key, as --allow-sample-rows asks")
                 .arg(questionRunsText(sample)));
        return true;
    }
    KeyTable table;
    QVector<int> keyQuestions;
    BatchOptions checked = options;
    if (adds) {
        // Added sheets are graded on the exam's range, which the key must cover.
        checked.firstQuestion = exam.settings().firstQuestion;
        checked.lastQuestion = exam.settings().lastQuestion;
        checked.rangeGiven = true;
    }
    if (!loadKeyTable(options.keyFile, checked.firstQuestion, checked.lastQuestion, &table, &keyQuestions) ||
        !fitRangeToKey(checked, table, keyQuestions))
        return false;
    if (!adds) {
        options.firstQuestion = checked.firstQuestion;
        options.lastQuestion = checked.lastQuestion;
    }
    request->key = table.rows();
    return true;
}

// --exam without scans: the outputs from the exam's readings and decisions, graded with
// the key given or the exam's own; only the scans whose copies a new key changes are read.
// The sheets whose records failed their checksum, read again from their scans once the
// run's inputs are checked: false, after saying why, when the exam did not keep one.
bool readDamagedSheets(const BatchOptions& options, Exam& exam)
{
    if (exam.damagedSheets().isEmpty() || exam.isReadOnly())
        return true;
    QVector<int> notReadable;
    QString storeProblem;
    const QVector<int> again = exam.readDamagedAgain(redrawRun(options), &notReadable, &storeProblem);
    if (!again.isEmpty())
        warn(QStringLiteral("%1 read again from their scans").arg(sheetsText(again.size())));
    for (const int index : notReadable)
        warn(QStringLiteral("%1: not read again: its scan is gone or has changed; it is not graded")
                 .arg(exam.sheetName(index)));
    if (storeProblem.isEmpty())
        return true;
    warn(QStringLiteral("the exam %1 did not keep a sheet read again: %2").arg(exam.path(), storeProblem));
    return false;
}

int writeFromExam(const BatchOptions& options, Exam& exam)
{
    QString message;
    bool copiesFollow = true;
    // Every input is checked before the exam changes: a run that stops leaves it as it was.
    // As for sheets added, the key must cover the exam's range, its sheets were read on.
    ExamRunRequest request;
    BatchOptions checked = options;
    QByteArray classList;
    if ((!options.keyFile.isEmpty() && !chooseKey(checked, exam, true, true, &request)) ||
        !checkClassList(options, &classList))
        return 2;
    if (!readDamagedSheets(options, exam))
        return 1;
    if (!options.keyFile.isEmpty()) {
        QVector<int> regraded;
        if (!exam.setKey(*request.key, &message, &regraded)) {
            warn(QStringLiteral("the exam %1 did not take the key: %2").arg(exam.path(), message));
            return 2;
        }
        QVector<int> notRedrawn;
        QString storeProblem;
        const QVector<int> redrawn = exam.redrawCopies(regraded, redrawRun(options), &notRedrawn, &storeProblem);
        if (!storeProblem.isEmpty()) {
            warn(QStringLiteral("the exam %1 did not keep a sheet drawn again: %2").arg(exam.path(), storeProblem));
            return 1;
        }
        copiesFollow = tellKeyReplaced(options, exam, regraded, redrawn, notRedrawn);
    }
    if (!takeClassList(options, classList, exam))
        return 2;
    if (exam.sheets().isEmpty()) {
        warn(QStringLiteral("the exam %1 holds no sheets").arg(exam.path()));
        return 1;
    }
    int ungraded = 0;
    const QStringList names = exam.sheetNames();
    for (int index = 0; index < exam.sheets().size(); ++index) {
        const GradedSheet& sheet = exam.sheets()[index];
        const QStringList reasons = sheet.ungradedReasons();
        if (!sheet.read || !reasons.isEmpty())
            ++ungraded;
        if (!reasons.isEmpty())
            warn(QStringLiteral("%1: not graded: %2").arg(names[index], reasons.join(QStringLiteral(", "))));
        else if (!sheet.read)
            warn(QStringLiteral("%1: not read").arg(names[index]));
    }
    ungraded += tellSameCodes(exam);
    ungraded += tellClassListMatch(exam);
    const bool written = writeExamOutputs(options, exam);
    return ungraded == 0 && written && copiesFollow && graded(exam) ? 0 : 1;
}

// The settings a new batch is read with, from the options.
ExamSettings batchSettings(const BatchOptions& options, const Exam& exam)
{
    ExamSettings settings;
    settings.firstQuestion = options.firstQuestion;
    settings.lastQuestion = options.lastQuestion;
    settings.sensitivities = {options.versionSensitivity, options.answerSensitivity, options.codeSensitivity};
    settings.versions = options.versions;
    settings.annotation = options.annotation;
    settings.writeCopy = options.annotate;
    settings.scanned = QDateTime::currentDateTime();
    settings.name = exam.settings().name;
    settings.source = QFileInfo(options.inputs.first()).absoluteFilePath();
    return settings;
}

// Added sheets are read as the exam's were: options that say otherwise are said to be unused.
void tellReadAsTheExam(const BatchOptions& options, const Exam& exam)
{
    if (options.readingOptionsGiven.isEmpty())
        return;
    const ExamSettings& held = exam.settings();
    warn(QStringLiteral("%1 not used: the sheets added to %2 are read as its %3 were (questions %4-%5, its "
                        "sensitivities, versions and copies); give --replace to read them all anew with the options")
             .arg(options.readingOptionsGiven.join(QStringLiteral(", ")), exam.path(), sheetsText(exam.sheets().size()))
             .arg(held.firstQuestion)
             .arg(held.lastQuestion));
}

// Reads, grades and records the scans of the inputs. examToCreate, when given, is the
// exam file to create: examHeld, empty and in memory, stands for it until every input is
// checked, so that a run that stops leaves no new exam behind.
int gradeScans(BatchOptions& options, std::unique_ptr<Exam> examHeld, const QString& examToCreate = QString())
{
    ExamRunRequest request;
    request.mode = options.replace ? ExamRunRequest::Mode::Replace : ExamRunRequest::Mode::Add;
    request.useCorrections = options.useCorrections;
    request.correctionsFile = options.correctionsFile;
    const bool stored = examHeld->isStored() || !examToCreate.isEmpty();
    // Outside an exam file every run is a batch of its own.
    const bool adds = stored && !options.replace && !examHeld->sheets().isEmpty();
    if (!chooseKey(options, *examHeld, stored, adds, &request))
        return 2;

    const SheetList list = listSheets(options);
    if (list.items.isEmpty()) {
        warn(QStringLiteral("no scans in %1").arg(options.inputs.join(QStringLiteral(", "))));
        return 1;
    }
    if (!options.correctionsFile.isEmpty() && !QFileInfo::exists(options.correctionsFile)) {
        warn(QStringLiteral("no corrections file %1").arg(options.correctionsFile));
        return 2;
    }
    request.items = list.items;
    request.settings = batchSettings(options, *examHeld);
    if (adds)
        tellReadAsTheExam(options, *examHeld);

    ExamRunPlan plan = planExamRun(*examHeld, request);
    for (const RefusedCorrections& refused : plan.refused) {
        // Grading without them would hand out grades the teacher already corrected.
        warn(QStringLiteral("corrections refused: %1; fix or remove the file, or give --no-corrections")
                 .arg(refused.reason));
    }
    QByteArray classList;
    if (!plan.refused.isEmpty() || !checkClassList(options, &classList))
        return 2;
    if (!examToCreate.isEmpty()) {
        // The run goes on: now the exam file is made, and the run planned on it.
        QString message;
        examHeld = Exam::open(examToCreate, ExamFile::Mode::Create, &message);
        if (!examHeld) {
            warn(message);
            return 2;
        }
        if (examHeld->isReadOnly()) {
            warn(examHeld->readOnlyReason());
            return 2;
        }
        plan = planExamRun(*examHeld, request);
    }
    Exam& exam = *examHeld;
    if (!takeClassList(options, classList, exam))
        return 2;
    if (!readDamagedSheets(options, exam))
        return 1;

    Exam::Run run = redrawRun(options);
    run.grading.annotation = options.annotation;
    run.grading.writeCopy = options.annotate;
    int unread = 0;
    ProgressLine progress(plan.toRead.size());
    run.sheetDone = [&](int index, const GradedSheet& sheet) {
        for (const ReadWarning& warning : sheet.warnings)
            warn(warning.text);
        if (!sheet.read)
            ++unread;
        // Read, but no grade to hand out: said, and the run fails.
        const QStringList ungraded = sheet.ungradedReasons();
        if (!ungraded.isEmpty()) {
            ++unread;
            warn(QStringLiteral("%1: not graded: %2")
                     .arg(exam.sheetName(int(exam.sheets().size()) - 1), ungraded.join(QStringLiteral(", "))));
        }
        progress.update(index + 1);
    };
    // A sheet that fails comes back unread; a failure in putting the results together
    // (out of memory, say) ends the run here, with every thread stopped, and says why.
    ExamRunOutcome outcome;
    try {
        outcome = runExam(exam, request, plan, run);
    } catch (const std::exception& failure) {
        warn(QStringLiteral("the batch stopped: %1").arg(QString::fromLocal8Bit(failure.what())));
        return 1;
    }
    if (!outcome.setupError.isEmpty()) {
        const QString path = exam.path();
        warn(QStringLiteral("cannot record the run into the exam %1: %2").arg(path, outcome.setupError));
        // An exam made for this run, which took nothing, goes again.
        if (!examToCreate.isEmpty() && exam.sheets().isEmpty()) {
            examHeld.reset();
            QFile::remove(path);
        }
        return 2;
    }
    if (!outcome.storeError.isEmpty()) {
        warn(QStringLiteral("the batch stopped: the exam %1 did not take a sheet: %2")
                 .arg(exam.path(), outcome.storeError));
        return 1;
    }
    if (exam.isStored()) {
        if (plan.adds)
            warn(QStringLiteral("added %1 to the exam %2, which holds %3 now")
                     .arg(sheetsText(outcome.taken.size()), exam.path(), sheetsText(exam.sheets().size())));
        else if (plan.dropped > 0)
            warn(QStringLiteral("--replace: the %1 the exam %2 held were dropped; it holds the %3 read now")
                     .arg(sheetsText(plan.dropped), exam.path(), sheetsText(exam.sheets().size())));
        if (!plan.passedOver.isEmpty())
            warn(QStringLiteral("passed over %1 the exam holds already: %2")
                     .arg(sheetsText(plan.passedOver.size()), plan.passedOver.join(QStringLiteral(", "))));
    }
    const bool copiesFollow = tellKeyReplaced(options, exam, outcome.regraded, outcome.redrawn, outcome.notRedrawn);
    const QStringList unwritten = options.annotate ? outcome.unwrittenCopies(exam) : QStringList();
    for (const QString& copy : unwritten)
        warn(QStringLiteral("annotated copy not written: %1").arg(copy));
    // A teacher's decision that no longer applies is named, not dropped unseen.
    for (const FolderUnapplied& folder : outcome.unapplied)
        for (const UnappliedCorrection& correction : folder.corrections)
            warn(QStringLiteral("correction not applied: %1%2").arg(folder.label, unappliedCorrectionText(correction)));
    // A sheet whose code is another's, or no student's, is no grade to hand out yet.
    unread += tellSameCodes(exam);
    unread += tellClassListMatch(exam);
    const bool written = writeExamOutputs(options, exam);
    return unread == 0 && list.unreadable == 0 && written && unwritten.isEmpty() && copiesFollow && graded(exam) ? 0
                                                                                                                 : 1;
}

} // namespace

} // namespace markvell

int main(int argc, char* argv[])
{
    using namespace markvell;
    keepImageMemory();
    std::unique_ptr<QCoreApplication> application;
    if (asksForClassReport(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtHandler = qInstallMessageHandler(quietQtNotes);
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Every problem is said in our own words; OpenCV's log lines would only confuse.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    BatchOptions options;
    QString message;
    switch (parseBatchArguments(QCoreApplication::arguments(), &options, &message)) {
    case ParseResult::Help:
    case ParseResult::Version:
        QTextStream(stdout) << message;
        return 0;
    case ParseResult::Error:
        return usageError(message);
    case ParseResult::Run:
        break;
    }

    for (const QString& input : options.inputs)
        if (!QFileInfo::exists(input))
            return usageError(QStringLiteral("no such directory or file: %1").arg(input));
    if (!outputsStandApart(options))
        return 2;
    if (!options.responsesFiles.isEmpty())
        return statisticsFromResponses(options);

    // Without --exam the run goes through an exam all the same, kept in memory only; so
    // does a run into an exam file not made yet, until its inputs are checked.
    std::unique_ptr<Exam> exam = std::make_unique<Exam>();
    if (!options.examFile.isEmpty() && !options.inputs.isEmpty() && !QFileInfo::exists(options.examFile))
        return gradeScans(options, std::move(exam), options.examFile);
    if (!options.examFile.isEmpty()) {
        exam = Exam::open(options.examFile, options.inputs.isEmpty() ? ExamFile::Mode::Open : ExamFile::Mode::Create,
                          &message);
        if (!exam) {
            warn(message);
            return 2;
        }
        if (exam->isReadOnly()) {
            warn(exam->readOnlyReason());
            if (!options.inputs.isEmpty())
                return 2;
        }
        // A run cut short, records changed outside the program, a list no longer taken:
        // said before anything else.
        for (const QString& note : exam->openingNotes())
            warn(note);
    }
    return options.inputs.isEmpty() ? writeFromExam(options, *exam) : gradeScans(options, std::move(exam));
}
