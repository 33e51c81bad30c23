#include "exam/Exam.h"

#include "classlist/GradesFile.h"
#include "pipeline/AnnotatedCopy.h"
#include "pipeline/BatchGrader.h"
#include "pipeline/BatchStatistics.h"
#include "pipeline/ResponsesTable.h"
#include "reports/ReportLines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace markvell {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("markvell", text);
}

struct Stopped
{};

// The class list as the exam keeps it: the file's bytes, where they came from and the
// code column chosen, so that a list that moved or changed reads as it did.
QByteArray classListRecord(const QByteArray& bytes, const QString& path, const QString& codeColumn)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                     {QStringLiteral("codeColumn"), codeColumn},
                                     {QStringLiteral("bytes"), QString::fromLatin1(bytes.toBase64())}})
        .toJson(QJsonDocument::Compact);
}

bool parseClassListRecord(const QByteArray& record, std::shared_ptr<const ClassList>* list, QString* error)
{
    const QJsonObject object = QJsonDocument::fromJson(record).object();
    const QByteArray bytes = QByteArray::fromBase64(object.value(QStringLiteral("bytes")).toString().toLatin1());
    auto read = std::make_shared<ClassList>();
    if (!parseClassList(bytes, object.value(QStringLiteral("codeColumn")).toString(), read.get(), error))
        return false;
    read->path = object.value(QStringLiteral("file")).toString();
    *list = std::move(read);
    return true;
}

QString itemKey(const ScanItem& item)
{
    return QFileInfo(item.path).absoluteFilePath() + QLatin1Char('#') + QString::number(item.page);
}

} // namespace

Exam::Exam()
    : keyRows(defaultKeyRows())
{}

Exam::~Exam() = default;

std::unique_ptr<Exam> Exam::open(const QString& path, ExamFile::Mode mode, QString* error)
{
    std::unique_ptr<ExamFile> file = ExamFile::open(path, mode, error);
    if (!file)
        return nullptr;
    std::unique_ptr<Exam> exam(new Exam);
    const QByteArray settings = file->settings();
    const QByteArray key = file->key();
    if ((!settings.isEmpty() && !parseSettingsJson(settings, &exam->examSettings)) ||
        (!key.isEmpty() && !parseKeyJson(key, &exam->keyRows))) {
        *error = tr("%1 is damaged and was not opened (its settings or key cannot be read). Nothing was written "
                    "to it.")
                     .arg(path);
        return nullptr;
    }
    for (const StoredDecision& decision : file->decisions()) {
        Corrections one;
        QString problem;
        if (!parseCorrections(decision.correction, &one, &problem) || one.sheets.size() != 1) {
            *error = tr("%1 is damaged and was not opened (a decision on %2 cannot be read: %3). Nothing was "
                        "written to it.")
                         .arg(path, decision.file, problem);
            return nullptr;
        }
        exam->examDecisions[decision.directory].set(one.sheets.first());
    }
    const QByteArray students = file->classList();
    QString listProblem;
    if (!students.isEmpty() && !parseClassListRecord(students, &exam->students, &listProblem)) {
        *error = tr("%1 is damaged and was not opened (its class list cannot be read: %2). Nothing was written to "
                    "it.")
                     .arg(path, listProblem);
        return nullptr;
    }
    exam->studentsRecord = students;
    const QVector<StoredSheet> stored = file->sheets();
    exam->examSheets.reserve(stored.size());
    for (const StoredSheet& row : stored) {
        GradedSheet sheet;
        if (row.position != exam->examSheets.size() || !readSheetRecord(row.reading, &sheet)) {
            *error = tr("%1 is damaged and was not opened (sheet %2 cannot be read). Nothing was written to it.")
                         .arg(path)
                         .arg(row.position + 1);
            return nullptr;
        }
        exam->gradeLinesOf(sheet);
        exam->examSheets.append(sheet);
    }
    // Only an exam read whole is brought to this version's format.
    if (!file->upgrade(error))
        return nullptr;
    exam->file = std::move(file);
    return exam;
}

VersionKeys Exam::versionKeys() const
{
    return buildVersionKeys(examSettings.firstQuestion, examSettings.lastQuestion,
                            [this](int row) { return keyRows[size_t(row)]; });
}

bool Exam::setKey(const KeyRows& rows, QString* error, int* regraded)
{
    if (regraded)
        *regraded = 0;
    if (rows == keyRows)
        return true;
    if (file && !file->setKey(keyJson(rows), error))
        return false;
    keyRows = rows;
    const int changed = regrade();
    if (regraded)
        *regraded = changed;
    return true;
}

bool Exam::adopt(Exam& other, QString* error)
{
    if (file &&
        (!file->clearSheets(error) || !file->setSettings(settingsJson(other.examSettings), error) ||
         !file->setKey(keyJson(other.keyRows), error)))
        return false;
    if (file && !other.studentsRecord.isEmpty() && !file->setClassList(other.studentsRecord, error))
        return false;
    examSettings = other.examSettings;
    keyRows = other.keyRows;
    if (!other.studentsRecord.isEmpty()) {
        students = other.students;
        studentsRecord = other.studentsRecord;
    }
    for (auto directory = other.examDecisions.cbegin(); directory != other.examDecisions.cend(); ++directory)
        if (!importDecisions(directory.key(), directory.value(), error))
            return false;
    examSheets.clear();
    for (int index = 0; index < other.examSheets.size(); ++index) {
        examSheets.append(other.examSheets[index]);
        if (examSheets.last().pictures.isEmpty())
            examSheets.last().pictures = other.pictures(index);
        if (!store(index, error))
            return false;
    }
    return true;
}

bool Exam::setName(const QString& name, QString* error)
{
    ExamSettings settings = examSettings;
    settings.name = name;
    if (file && !file->setSettings(settingsJson(settings), error))
        return false;
    examSettings = settings;
    return true;
}

bool Exam::setClassList(const QByteArray& bytes, const QString& path, const QString& codeColumn, QString* error)
{
    auto read = std::make_shared<ClassList>();
    if (!parseClassList(bytes, codeColumn, read.get(), error))
        return false;
    read->path = path;
    const QByteArray record = classListRecord(bytes, path, codeColumn);
    // Read-only, the names still show here; the file is another program's to change.
    if (file && !file->isReadOnly() && !file->setClassList(record, error))
        return false;
    students = std::move(read);
    studentsRecord = record;
    return true;
}

bool Exam::clearClassList(QString* error)
{
    if (file && !file->setClassList(QByteArray(), error))
        return false;
    students.reset();
    studentsRecord.clear();
    return true;
}

QByteArray Exam::classListBytes() const
{
    const QJsonObject object = QJsonDocument::fromJson(studentsRecord).object();
    return QByteArray::fromBase64(object.value(QStringLiteral("bytes")).toString().toLatin1());
}

bool Exam::startBatch(const ExamSettings& settings, QString* error)
{
    if (file && (!file->clearSheets(error) || !file->setSettings(settingsJson(settings), error)))
        return false;
    examSettings = settings;
    examSheets.clear();
    return true;
}

ReviewPictures Exam::pictures(int sheet) const
{
    if (sheet < 0 || sheet >= examSheets.size())
        return ReviewPictures();
    if (!examSheets[sheet].pictures.isEmpty() || !file)
        return examSheets[sheet].pictures;
    return readPicturesRecord(file->pictures(sheet));
}

QVector<bool> Exam::holds(const QVector<ScanItem>& items) const
{
    QSet<QString> held;
    for (const GradedSheet& sheet : examSheets)
        held.insert(itemKey(sheet.item()));
    QVector<bool> answers;
    answers.reserve(items.size());
    for (const ScanItem& item : items)
        answers.append(held.contains(itemKey(item)));
    return answers;
}

GradingSettings Exam::gradingSettings(const GradingSettings& base) const
{
    GradingSettings settings = base;
    SheetReadSettings& reading = settings.reading;
    reading.firstQuestion = examSettings.firstQuestion;
    reading.lastQuestion = examSettings.lastQuestion;
    reading.versionSensitivity = static_cast<float>(examSettings.sensitivities.version);
    reading.answerSensitivity = static_cast<float>(examSettings.sensitivities.answer);
    reading.versions = examSettings.versions;
    // A decision in the review is checked against the bytes the sheet was read from.
    reading.fileHash = true;
    settings.keys = versionKeys();
    settings.reviewPictures = base.reviewPictures || file != nullptr;
    settings.review = examSettings.sensitivities;
    settings.classList = students;
    return settings;
}

void Exam::gradeLinesOf(GradedSheet& sheet) const
{
    if (sheet.read)
        sheet.lines = gradeLines(sheet.answers, sheet.version, sheet.code, versionKeys(), examSettings.firstQuestion,
                                 examSettings.lastQuestion);
}

bool Exam::store(int index, QString* error)
{
    if (!file)
        return true;
    GradedSheet& sheet = examSheets[index];
    if (!file->putSheet({index, sheetRecord(sheet), picturesRecord(sheet.pictures)}, error))
        return false;
    // Kept in the file, read from there when the review shows them.
    sheet.pictures = ReviewPictures();
    return true;
}

namespace {
// A copy kept back until its sheet is taken in, written now.
void writeKeptCopy(GradedSheet& sheet)
{
    if (sheet.annotated.empty())
        return;
    sheet.copyWritten = writeAnnotatedCopy(sheet.copyPath, sheet.annotated, &sheet.copyError);
    sheet.annotated.release();
}
} // namespace

int Exam::read(const QVector<ScanItem>& items, const Run& run, QString* storeError)
{
    GradingSettings settings = gradingSettings(run.grading);
    settings.keepCopy = run.copiesWhenTaken;
    int taken = 0;
    try {
        gradeInOrder(
            items, settings, run.jobs,
            [&](int index, GradedSheet& sheet) {
                if (run.stop && run.stop())
                    throw Stopped();
                writeKeptCopy(sheet);
                examSheets.append(std::move(sheet));
                const int position = int(examSheets.size()) - 1;
                if (!store(position, storeError)) {
                    examSheets.removeLast();
                    throw Stopped();
                }
                ++taken;
                if (run.sheetDone)
                    run.sheetDone(index, examSheets[position]);
            },
            run.clock);
    } catch (const Stopped&) {
        // The sheets read ahead are let go; those taken in stay.
    }
    return taken;
}

bool Exam::addSheet(const GradedSheet& sheet, QString* error)
{
    examSheets.append(sheet);
    gradeLinesOf(examSheets.last());
    if (!store(int(examSheets.size()) - 1, error)) {
        examSheets.removeLast();
        return false;
    }
    return true;
}

int Exam::readAgain(const QVector<int>& indexes, const Run& run, QString* storeError)
{
    // Each directory's sheets with that directory's decisions, in the order given.
    QMap<QString, QVector<int>> byDirectory;
    QStringList order;
    for (const int index : indexes) {
        const QString directory = QFileInfo(examSheets[index].path).absolutePath();
        if (!byDirectory.contains(directory))
            order.append(directory);
        byDirectory[directory].append(index);
    }
    int taken = 0;
    for (const QString& directory : order) {
        const QVector<int> group = byDirectory.value(directory);
        QVector<ScanItem> items;
        for (const int index : group)
            items.append(examSheets[index].item());
        GradingSettings settings = gradingSettings(run.grading);
        settings.corrections = decisions(directory);
        settings.keepCopy = run.copiesWhenTaken;
        bool stopped = false;
        try {
            gradeInOrder(
                items, settings, run.jobs,
                [&](int k, GradedSheet& sheet) {
                    if (run.stop && run.stop())
                        throw Stopped();
                    writeKeptCopy(sheet);
                    const int index = group[k];
                    GradedSheet earlier = examSheets[index];
                    examSheets[index] = std::move(sheet);
                    if (!store(index, storeError)) {
                        examSheets[index] = earlier;
                        throw Stopped();
                    }
                    if (run.sheetDone)
                        run.sheetDone(taken, examSheets[index]);
                    ++taken;
                },
                run.clock);
        } catch (const Stopped&) {
            stopped = true;
        }
        if (stopped)
            break;
    }
    return taken;
}

int Exam::regrade()
{
    const VersionKeys keys = versionKeys();
    int changed = 0;
    for (GradedSheet& sheet : examSheets) {
        if (!sheet.read)
            continue;
        const QString before = sheet.lines.detailedLine;
        sheet.lines = gradeLines(sheet.answers, sheet.version, sheet.code, keys, examSettings.firstQuestion,
                                 examSettings.lastQuestion);
        changed += sheet.lines.detailedLine != before ? 1 : 0;
    }
    return changed;
}

Corrections Exam::decisions(const QString& directory) const
{
    return examDecisions.value(QFileInfo(directory).absoluteFilePath());
}

bool Exam::importDecisions(const QString& directory, const Corrections& corrections, QString* error)
{
    const QString key = QFileInfo(directory).absoluteFilePath();
    Corrections& held = examDecisions[key];
    for (const SheetCorrection& correction : corrections.sheets) {
        if (held.names(correction.file) || correction.isEmpty())
            continue;
        Corrections one;
        one.set(correction);
        if (file && !file->putDecision({key, correction.file, correctionsJson(one)}, error))
            return false;
        held.set(correction);
    }
    return true;
}

bool Exam::decide(const QString& directory, const SheetCorrection& correction, int index, QString* error)
{
    const QString key = QFileInfo(directory).absoluteFilePath();
    Corrections one;
    one.set(correction);
    const StoredDecision stored{key, correction.file, correction.isEmpty() ? QByteArray() : correctionsJson(one)};
    if (index < 0 || index >= examSheets.size() || !examSheets[index].read) {
        if (file && !file->putDecision(stored, error))
            return false;
        examDecisions[key].set(correction);
        return true;
    }
    // The decision applied to what was read, as a reading with it would give; kept with
    // the decision in one step.
    GradedSheet sheet = examSheets[index];
    sheet.version = sheet.readVersion;
    sheet.code = sheet.readCode;
    for (CorrectAnswer& answer : sheet.answers)
        for (const AnswerRow& row : sheet.details.rows)
            if (row.question == answer.number)
                answer.answer = row.answer;
    sheet.decided = decidedItems(correction);
    sheet.corrected = applyCorrection(correction, &sheet.version, &sheet.code, &sheet.answers);
    sheet.correctionOutdated = false;
    gradeLinesOf(sheet);
    if (file) {
        const StoredSheet row{index, sheetRecord(sheet), QByteArray()};
        if (!file->putDecision(stored, error, &row))
            return false;
    }
    examDecisions[key].set(correction);
    examSheets[index] = sheet;
    return true;
}

QStringList Exam::detailedReport() const
{
    QStringList lines = {reportHeaderLine(examSettings.firstQuestion, examSettings.lastQuestion)};
    for (const GradedSheet& sheet : examSheets)
        if (sheet.read)
            lines.append(sheet.lines.detailedLine);
    return lines;
}

QStringList Exam::shortReport() const
{
    QStringList lines;
    for (const GradedSheet& sheet : examSheets)
        if (sheet.read)
            lines.append(sheet.lines.shortLine);
    return lines;
}

QStringList Exam::reportFiles() const
{
    QStringList files;
    for (const GradedSheet& sheet : examSheets)
        if (sheet.read)
            files.append(sheet.scanName());
    return files;
}

QByteArray Exam::responsesCsv() const
{
    const ClassList* list = students.get();
    QByteArray csv = responsesCsvHeader(examSettings.firstQuestion, examSettings.lastQuestion, list != nullptr);
    const ClassMatch match = matchClassList(examSheets, list);
    const QVector<SheetItems> notes = sheetsReviewNotes(examSheets, examSettings.sensitivities, match);
    for (int index = 0; index < examSheets.size(); ++index) {
        const GradedSheet& sheet = examSheets[index];
        ResponsesStudent student;
        student.listed = list != nullptr;
        student.notOnList = match.notOnList[index];
        if (match.student[index] >= 0)
            student.name = list->students[match.student[index]].name;
        csv += responsesCsvLine(sheet.scanName(), sheet, examSettings.firstQuestion, examSettings.lastQuestion,
                                notes[index], student);
    }
    return csv;
}

QStringList Exam::reportNames() const
{
    const ClassMatch match = matchClassList(examSheets, students.get());
    QStringList names;
    for (int index = 0; index < examSheets.size(); ++index)
        if (examSheets[index].read)
            names.append(match.student[index] >= 0 ? students->students[match.student[index]].name : QString());
    return names;
}

ClassMatch Exam::classMatch() const
{
    return matchClassList(examSheets, students.get());
}

QVector<ReviewItem> Exam::reviewItems() const
{
    return markvell::reviewItems(examSheets, examSettings.sensitivities, students.get());
}

QStringList Exam::absentStudents() const
{
    QStringList absent;
    if (!students)
        return absent;
    for (const int index : classMatch().absent) {
        const Student& student = students->students[index];
        absent.append(student.name.isEmpty() ? student.code
                                             : QStringLiteral("%1 (%2)").arg(student.name, student.code));
    }
    return absent;
}

QByteArray Exam::gradesCsv() const
{
    if (!students)
        return QByteArray();
    QVector<SheetResult> results;
    // Every sheet read, graded or not: a version missed is said on the student's row
    // rather than leaving it as if nothing was handed in, and a code not read follows
    // the list as a sheet of nobody's on it.
    for (const GradedSheet& sheet : examSheets) {
        if (!sheet.read)
            continue;
        QStringList reasons = sheet.ungradedReasons();
        reasons.replaceInStrings(QRegularExpression(QStringLiteral("^code$")), QStringLiteral("code not read"));
        results.append({sheet.code, sheet.version, sheet.scanName(), sheet.lines.grade.total,
                        sheet.lines.grade.possible, reasons.join(QStringLiteral(", "))});
    }
    return markvell::gradesCsv(*students, results);
}

ClassStatistics Exam::statistics() const
{
    return batchStatistics(examSheets, examSettings.firstQuestion);
}

} // namespace markvell
