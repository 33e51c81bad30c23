/*
 * Keeps an exam's settings, key, sheets, review decisions and class list in memory and, when an
 * ExamFile is attached, in that file too. Edits to settings, key, class list and decisions go to
 * the file first and reach memory once the write succeeded; edits of several steps run inside a
 * Change, which commits both sides or takes both back. Sheets come in through ExamReading passes,
 * whose take callback puts a graded sheet into examSheets and stores it; the blocking calls drive
 * the same passes through readHere. Grade lines are worked out from the answers and the current
 * key, and the reports, review items and statistics are built from the sheets.
 */
#include "exam/Exam.h"

#include "classlist/GradesFile.h"
#include "pipeline/AnnotatedCopy.h"
#include "pipeline/BatchStatistics.h"
#include "pipeline/ResponsesTable.h"
#include "reports/ReportLines.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace markvell {

// A class list file as large as one may be is kept whole, base64 in JSON.
static_assert(ExamFile::classListLimit >= classListFileLimit * 4 / 3 + 1024);

namespace {

// Looks the text up in the "markvell" context; a text with no translation there comes back as
// written, so a message shows either way. Placeholders such as %1 are filled by the caller after
// the lookup.
QString tr(const char* text)
{
    return QCoreApplication::translate("markvell", text);
}

// The class list as the exam keeps it: the file's bytes, where they came from and the
// code column chosen, so that a list that moved or changed reads as it did.
QByteArray classListRecord(const QByteArray& bytes, const QString& path, const QString& codeColumn)
{
    // Base64 lets any bytes sit in a JSON string and is plain ASCII, so fromLatin1 loses nothing.
    // It grows the list by a third, 3000 bytes becoming 4000 characters, which is what the
    // assertion above allows for, with 1024 more for the other fields.
    return QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                     {QStringLiteral("codeColumn"), codeColumn},
                                     {QStringLiteral("bytes"), QString::fromLatin1(bytes.toBase64())}})
        .toJson(QJsonDocument::Compact);
}

// Parses the kept bytes anew with the kept code column, so a list is judged by today's rules and
// can be refused though it was once taken. *list is set only on success.
bool parseClassListRecord(const QByteArray& record, std::shared_ptr<const ClassList>* list, QString* error)
{
    const QJsonObject object = QJsonDocument::fromJson(record).object();
    const QByteArray bytes = QByteArray::fromBase64(object.value(QStringLiteral("bytes")).toString().toLatin1());
    auto read = std::make_shared<ClassList>();
    if (!parseClassList(bytes, object.value(QStringLiteral("codeColumn")).toString(), read.get(), error))
        return false;
    // The parser sees bytes and a column but no file name, so the path is put back by hand, as
    // setClassList does.
    read->path = object.value(QStringLiteral("file")).toString();
    *list = std::move(read);
    return true;
}

// Identifies a scan by absolute path and page, so a relative and an absolute spelling of one file
// agree. Page 2 of /scans/a.pdf gives "/scans/a.pdf#2"; page 0 is the file taken whole.
QString itemKey(const ScanItem& item)
{
    return QFileInfo(item.path).absoluteFilePath() + QLatin1Char('#') + QString::number(item.page);
}

} // namespace

// A new exam starts from the default key. sampleQuestions compares against the same default rows
// to tell which questions still have them.
Exam::Exam()
    : keyRows(defaultKeyRows())
{}

Exam::~Exam() = default;

// Finds the shortest tail of path parts that tells the folders apart, the same number of parts for
// all, and returns the labels in the order of the folders. For /2023/scans and /2024/scans, one
// part gives "scans" twice, one label for two folders, so it goes on to two parts: "2023/scans"
// and "2024/scans".
QStringList distinctFolderNames(const QStringList& folders)
{
    QVector<QStringList> parts;
    int longest = 0;
    for (const QString& folder : folders) {
        // Skipping empty parts drops the one before a leading slash, so a label made of a whole
        // path has no slash in front.
        parts.append(QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts));
        longest = std::max(longest, int(parts.last().size()));
    }
    QStringList labels;
    // The loop runs at least once even when no folder has any parts, as with "/" or an empty list,
    // so that labels gets an entry for each folder.
    for (int kept = 1; kept <= std::max(longest, 1); ++kept) {
        labels.clear();
        // A path shorter than the number of parts kept gives all it has; the max keeps the start
        // of the slice from going below zero.
        for (const QStringList& split : parts)
            labels.append(split.mid(std::max(0, int(split.size()) - kept)).join(QLatin1Char('/')));
        // The same folder twice keeps one name; different ones must differ.
        QSet<QString> distinctFolders(folders.begin(), folders.end());
        QSet<QString> distinctLabels(labels.begin(), labels.end());
        // Equal counts mean that no two different folders share a label. If no length achieves
        // that, the loop ends with the whole paths as labels.
        if (distinctLabels.size() == distinctFolders.size())
            break;
    }
    return labels;
}

// Loads everything into a fresh Exam that is handed the file only at the very end, so an early
// return drops both and the exam's own methods work on memory alone meanwhile. Settings and key
// must come before the sheets, whose grade lines are worked out from them as they are loaded.
std::unique_ptr<Exam> Exam::open(const QString& path, ExamFile::Mode mode, QString* error)
{
    std::unique_ptr<ExamFile> file = ExamFile::open(path, mode, error);
    if (!file)
        return nullptr;
    std::unique_ptr<Exam> exam(new Exam);
    const QByteArray settings = file->settings();
    const QByteArray key = file->key();
    // Empty settings or an empty key are no damage: the exam then keeps its defaults. Only bytes
    // that are there and do not parse refuse the file.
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
        // A decision is stored as a corrections document of exactly one sheet, as importDecisions
        // and decide write it; none or several counts as damage just as unreadable text does.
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
    // Two failures are told apart here. A record that is no JSON object is damage and refuses the
    // file; one that is an object but whose list does not parse only leaves the exam without a
    // list.
    if (!students.isEmpty() && !QJsonDocument::fromJson(students).isObject()) {
        *error = tr("%1 is damaged and was not opened (its class list cannot be read). Nothing was written to it.")
                     .arg(path);
        return nullptr;
    }
    // A list an earlier version took, which this one refuses, is no damage: the exam
    // opens without it and says why.
    if (!students.isEmpty() && !parseClassListRecord(students, &exam->students, &listProblem))
        exam->refusedList = tr("The class list kept in %1 was not taken: %2. Open the class list again once it is "
                               "fixed.")
                                .arg(path, listProblem);
    else
        exam->studentsRecord = students;
    const QVector<StoredSheet> stored = file->sheets();
    exam->examSheets.reserve(stored.size());
    for (const StoredSheet& row : stored) {
        GradedSheet sheet;
        const RecordState state = checkSheetRecord(row.reading, &sheet);
        // Rows must come as positions 0, 1, 2 and so on, because a sheet's index in examSheets is
        // also its position in the file when it is stored again. Rows 0 and 2 without 1 are
        // refused at the second, where 2 meets a size of 1.
        if (row.position != exam->examSheets.size() || state == RecordState::Unreadable) {
            *error = tr("%1 is damaged and was not opened (sheet %2 cannot be read). Nothing was written to it.")
                         .arg(path)
                         .arg(row.position + 1);
            return nullptr;
        }
        if (state == RecordState::Damaged) {
            // Only its scan and the bytes it was read from are kept, to read it again by;
            // a reading not to be trusted gives no grade.
            GradedSheet kept;
            kept.path = sheet.path;
            kept.page = sheet.page;
            kept.copyPath = sheet.copyPath;
            kept.sha256 = sheet.sha256;
            kept.copyWritten = sheet.copyWritten;
            kept.warnings.append({ReadWarning::Icon::Warning,
                                  tr("Its record in the exam was changed outside this program; read it again "
                                     "from its scan.")});
            sheet = kept;
            // damaged holds indexes into examSheets; the position is the index this sheet gets
            // from the append below, since the two were just found equal.
            exam->damaged.append(row.position);
        }
        // Leaves a sheet that was not read without lines. The lines are worked out afresh at each
        // opening, which is why a change of key need not rewrite the stored sheets.
        exam->gradeLinesOf(sheet);
        exam->examSheets.append(sheet);
    }
    // While the file is open elsewhere, the mark may belong to a run still going on, so it is not
    // reported as cut short.
    const QString began = file->isOpenElsewhere() ? QString() : file->unfinishedRun();
    if (!began.isEmpty()) {
        // The mark is written in UTC and shown in local time; one that does not parse as a date is
        // shown as it stands.
        const QDateTime when = QDateTime::fromString(began, Qt::ISODate);
        const int count = int(exam->examSheets.size());
        const QString held = count == 0 ? tr("it holds no sheet")
            : count == 1                ? tr("it holds one sheet, %1").arg(exam->sheetName(0))
                         : tr("it holds %1 sheets, the last %2").arg(count).arg(exam->sheetName(count - 1));
        exam->interruptedRun = tr("The last run recording into %1 (begun %2) did not end: %3. Read its scans "
                                  "again to complete it.")
                                   .arg(path, when.isValid() ? when.toLocalTime().toString(Qt::ISODate) : began, held);
    }
    // Only an exam read whole is brought to this version's format.
    if (!file->upgrade(error))
        return nullptr;
    exam->file = std::move(file);
    return exam;
}

// Built from keyRows at each call, so there is no kept copy to go stale after a change of key. A
// loop over many sheets should build it once, as regradeSheets does.
VersionKeys Exam::versionKeys() const
{
    return buildVersionKeys(examSettings.firstQuestion, examSettings.lastQuestion,
                            [this](int row) { return keyRows[size_t(row)]; });
}

// Replaces the key and regrades the sheets in memory, giving in *changed the indexes of those
// whose detailed line came out different. The same key again writes nothing and leaves *changed
// empty.
bool Exam::setKey(const KeyRows& rows, QString* error, QVector<int>* changed)
{
    if (changed)
        changed->clear();
    if (rows == keyRows)
        return true;
    // The file goes first: if it refuses, the key and the grades in memory are still the old ones
    // and agree with it.
    if (file && !file->setKey(keyJson(rows), error))
        return false;
    keyRows = rows;
    const QVector<int> regraded = regradeSheets();
    if (changed)
        *changed = regraded;
    return true;
}

// Lists the questions from first to last whose key row still equals the default. The range is cut
// to what the key holds, so 0 to 10 looks at 1 to 10, and a range wholly outside gives an empty
// list. Questions count from 1 and rows from 0.
QVector<int> Exam::sampleQuestions(int first, int last) const
{
    QVector<int> questions;
    for (int question = std::max(first, 1); question <= std::min(last, keyQuestionCount); ++question)
        if (keyRows[size_t(question - 1)] == defaultKeyRow())
            questions.append(question);
    return questions;
}

// What a Change puts back when it is not committed. A field added here must also be filled in the
// constructor, in this order, and restored in the destructor. The Qt containers share their data
// until one side is written to, so taking the copy costs little by itself.
struct Exam::Change::Saved
{
    ExamSettings settings;
    KeyRows key;
    QVector<GradedSheet> sheets;
    QMap<QString, Corrections> decisions;
    std::shared_ptr<const ClassList> students;
    QByteArray studentsRecord;
    QVector<int> damaged;
};

// Begins a change on the file and remembers the memory beside it. A constructor cannot return
// failure, so it is kept in problem, and the caller must ask begun() before altering anything.
Exam::Change::Change(Exam& exam)
    : exam(exam)
{
    // Within another change, this one is part of it: the outer one commits or takes back.
    if (exam.changeOpen) {
        // A nested change saves nothing and begins nothing on the file; it counts as open so that
        // begun() lets its owner go on.
        nested = true;
        open = true;
        return;
    }
    saved.reset(new Saved{exam.examSettings, exam.keyRows, exam.examSheets, exam.examDecisions, exam.students,
                          exam.studentsRecord, exam.damaged});
    // Without a file there is nothing to begin, so the change opens at once and guards the memory
    // alone.
    open = !exam.file || exam.file->beginChange(&problem);
    exam.changeOpen = open;
}

// Takes back a change that was not committed, which makes a plain return the way to give up. A
// nested change undoes nothing here, so when a step inside it fails, the code holding the outer
// change must return without committing, as adopt does when importDecisions fails.
Exam::Change::~Change()
{
    if (nested || !open)
        return;
    if (exam.file)
        exam.file->rollBackChange();
    exam.changeOpen = false;
    exam.examSettings = saved->settings;
    exam.keyRows = saved->key;
    exam.examSheets = saved->sheets;
    exam.damaged = saved->damaged;
    exam.examDecisions = saved->decisions;
    exam.students = saved->students;
    exam.studentsRecord = saved->studentsRecord;
}

bool Exam::Change::begun(QString* error) const
{
    if (!open && error)
        *error = problem;
    return open;
}

// Ends the change for good. For a nested one, true means only that its part is done: nothing is
// final until the outer change commits.
bool Exam::Change::commit(QString* error)
{
    if (nested)
        return true;
    if (!open) {
        if (error)
            *error = problem;
        return false;
    }
    if (exam.file && !exam.file->commitChange(error))
        return false; // still open: the memory goes back with the file when the change ends
    // Clearing open is what keeps the destructor from rolling back what was just committed.
    open = false;
    exam.changeOpen = false;
    return true;
}

// Takes over the settings, key and sheets of another exam in place of its own, all or nothing. Two
// things are kept: this exam's class list when the other has none, and this exam's own decisions,
// to which the other's are added.
bool Exam::adopt(Exam& other, QString* error)
{
    Change change(*this);
    if (!change.begun(error))
        return false;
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
    // importDecisions opens a Change of its own, which nests in this one, so the decisions are
    // committed or taken back together with the sheets. A scan already decided on here keeps its
    // decision.
    for (auto directory = other.examDecisions.cbegin(); directory != other.examDecisions.cend(); ++directory)
        if (!importDecisions(directory.key(), directory.value(), error))
            return false;
    examSheets.clear();
    damaged = other.damaged; // still to be read again from their scans
    // examSheets was just emptied, so each append lands at the same index it had in the other
    // exam. That keeps the indexes copied into damaged valid.
    for (int index = 0; index < other.examSheets.size(); ++index) {
        // The other exam may have moved its pictures out of memory into its own file. They are
        // fetched through pictures() before store, which would otherwise record this sheet with
        // none.
        examSheets.append(other.examSheets[index]);
        if (examSheets.last().pictures.isEmpty())
            examSheets.last().pictures = other.pictures(index);
        if (!store(index, error))
            return false;
    }
    return change.commit(error);
}

// Works on a copy of the settings, so a refused write leaves the name in memory as it was.
bool Exam::setName(const QString& name, QString* error)
{
    ExamSettings settings = examSettings;
    settings.name = name;
    if (file && !file->setSettings(settingsJson(settings), error))
        return false;
    examSettings = settings;
    return true;
}

// Parses the list before anything is touched, so a list that is refused leaves the earlier one in
// place, in memory and in the file.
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
    // The record is kept also when it could not go to a read-only file, since classListBytes reads
    // from it and adopt carries it into another exam.
    studentsRecord = record;
    return true;
}

// An empty record stands for no list: open passes over it, and adopt leaves the list of the exam
// that takes over.
bool Exam::clearClassList(QString* error)
{
    if (file && !file->setClassList(QByteArray(), error))
        return false;
    students.reset();
    studentsRecord.clear();
    return true;
}

// Gives back the class list file's bytes as they were taken. Without a list the record is empty,
// every step yields an empty value and so does the result.
QByteArray Exam::classListBytes() const
{
    const QJsonObject object = QJsonDocument::fromJson(studentsRecord).object();
    return QByteArray::fromBase64(object.value(QStringLiteral("bytes")).toString().toLatin1());
}

// Empties the exam of sheets and gives it new settings in one change. The key, the class list and
// the decisions in memory stay, so the next sheets are graded with them.
bool Exam::startBatch(const ExamSettings& settings, QString* error)
{
    Change change(*this);
    if (!change.begun(error) ||
        (file && (!file->clearSheets(error) || !file->setSettings(settingsJson(settings), error))))
        return false;
    examSettings = settings;
    examSheets.clear();
    damaged.clear();
    return change.commit(error);
}

namespace {
// The scan names of sheets, each with as many of its folder's last parts as tell it from
// the sheets of the same name in other folders.
QStringList distinctSheetNames(const QVector<ScanItem>& items)
{
    QStringList names;
    // Groups the indexes by bare name, so that folders are compared only among sheets that would
    // otherwise be called the same.
    QHash<QString, QVector<int>> byName;
    for (int index = 0; index < items.size(); ++index) {
        names.append(scanItemName(items[index]));
        byName[names.last()].append(index);
    }
    for (auto same = byName.cbegin(); same != byName.cend(); ++same) {
        const QVector<int>& group = same.value();
        QStringList folders;
        for (const int index : group)
            folders.append(QFileInfo(items[index].path).absolutePath());
        // A name used once, or more than once but in a single folder, stays bare: a folder in
        // front would tell nothing apart.
        if (folders.size() < 2 || folders.count(folders.first()) == folders.size())
            continue;
        const QStringList labels = distinctFolderNames(folders);
        // The labels come in the order of the folders, so labels[k] belongs to group[k]. Two
        // sheets named a, in /2023/scans and /2024/scans, become 2023/scans/a and 2024/scans/a.
        for (int k = 0; k < group.size(); ++k)
            names[group[k]] = labels[k] + QLatin1Char('/') + same.key();
    }
    return names;
}

QStringList distinctSheetNames(const QVector<GradedSheet>& sheets)
{
    QVector<ScanItem> items;
    items.reserve(sheets.size());
    for (const GradedSheet& sheet : sheets)
        items.append(sheet.item());
    return distinctSheetNames(items);
}
} // namespace

// Names one sheet by running the naming over a small set of candidates instead of all sheets. An
// index out of range gives an empty name.
QString Exam::sheetName(int index) const
{
    if (index < 0 || index >= examSheets.size())
        return QString();
    // Only the sheets whose files share the name's stem can share the name: one cheap
    // look at each, since a run names each sheet as it is taken in.
    const ScanItem item = examSheets[index].item();
    const QString stem = QFileInfo(item.path).completeBaseName();
    QVector<ScanItem> same;
    int at = 0;
    for (int k = 0; k < examSheets.size(); ++k) {
        const GradedSheet& sheet = examSheets[k];
        // This test may let in too many, for instance when the stem occurs in a folder's name.
        // That does no harm, because distinctSheetNames groups the candidates by their full names
        // again.
        if (sheet.page != item.page || !sheet.path.contains(stem))
            continue;
        // Remembers where the wanted sheet falls among the candidates. With sheets 2, 5 and 9
        // passing and 5 asked for, at is 1.
        if (k == index)
            at = int(same.size());
        same.append(sheet.item());
    }
    return distinctSheetNames(same).value(at);
}

// The names depend on the whole set: a bare name can gain folder parts once a sheet of the same
// name from another folder is added, so a kept name may go out of date.
QStringList Exam::sheetNames() const
{
    return distinctSheetNames(examSheets);
}

// Pictures still in memory come first; store drops them once they are in the file, and then they
// are read from there. Without a file, memory is the only place to look.
ReviewPictures Exam::pictures(int sheet) const
{
    if (sheet < 0 || sheet >= examSheets.size())
        return ReviewPictures();
    if (!examSheets[sheet].pictures.isEmpty() || !file)
        return examSheets[sheet].pictures;
    return readPicturesRecord(file->pictures(sheet));
}

// Answers for each item, in the order given, whether the exam has it already. The keys go into a
// set first, so an item costs one lookup rather than a walk through the sheets.
QVector<bool> Exam::holds(const QVector<ScanItem>& items) const
{
    QSet<QString> held;
    for (const GradedSheet& sheet : examSheets) {
        held.insert(itemKey(sheet.item()));
        // A sheet of a photo of several stands for the photo a folder lists whole.
        if (sheet.item().isPage() && !isPagedFile(sheet.path))
            held.insert(itemKey({sheet.path, 0}));
    }
    QVector<bool> answers;
    answers.reserve(items.size());
    for (const ScanItem& item : items)
        answers.append(held.contains(itemKey(item)));
    return answers;
}

// Starts from the caller's settings and overwrites what belongs to the exam: question range,
// sensitivities, versions, keys, class list and decisions. Anything not set here goes through from
// base.
GradingSettings Exam::gradingSettings(const GradingSettings& base) const
{
    GradingSettings settings = base;
    // A reference, so that what is set below lands in the settings returned.
    SheetReadSettings& reading = settings.reading;
    reading.firstQuestion = examSettings.firstQuestion;
    reading.lastQuestion = examSettings.lastQuestion;
    reading.versionSensitivity = static_cast<float>(examSettings.sensitivities.version);
    reading.answerSensitivity = static_cast<float>(examSettings.sensitivities.answer);
    reading.versions = examSettings.versions;
    // A decision in the review is checked against the bytes the sheet was read from.
    reading.fileHash = true;
    settings.keys = versionKeys();
    // With an exam file the pictures are asked for even when the caller does not want them,
    // because store records them and the review reads them from there later.
    settings.reviewPictures = base.reviewPictures || file != nullptr;
    settings.review = examSettings.sensitivities;
    settings.classList = students;
    settings.corrections = allDecisions();
    return settings;
}

// Must be called again whenever the version, code or answers of a sheet change, since the lines
// are a result kept beside them. A sheet that was not read is left alone.
void Exam::gradeLinesOf(GradedSheet& sheet) const
{
    if (sheet.read)
        sheet.lines = gradeLines(sheet.answers, sheet.version, sheet.code, versionKeys(), examSettings.firstQuestion,
                                 examSettings.lastQuestion);
}

// Writes the sheet at its index as the file's row of that position. On false the memory still
// holds the new sheet, so the caller has to undo it: reading and addSheet remove it, readingAgain
// puts the earlier one back.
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
// A copy prepared as its sheet was read, put in its place now that the sheet is taken in.
void putPreparedCopy(GradedSheet& sheet)
{
    // An empty path means no copy was prepared for this sheet, and what it says about its copy
    // stays as it is.
    if (sheet.preparedCopy.isEmpty())
        return;
    sheet.copyWritten = takeAnnotatedCopy(sheet.preparedCopy, sheet.copyPath, &sheet.copyError);
}

// A reading of one pass; begin runs as the pass is asked for, finish as a reading that
// began ends. A pass of no items is none.
class OnePass : public ExamReading
{
public:
    ExamPass pass;
    std::function<void()> begin;
    std::function<void(bool stopped)> finish;

    // Hands out its pass once and answers false after that. An empty pass is refused before given
    // is set, so neither begin nor finish runs for it and a run of nothing leaves the run mark
    // alone.
    bool nextPass(ExamPass* next) override
    {
        if (given || pass.items.isEmpty())
            return false;
        given = true;
        if (begin)
            begin();
        *next = pass;
        return true;
    }
    // Does nothing unless the pass was handed out, which keeps finish paired with begin.
    void end(bool stopped) override
    {
        if (given && finish)
            finish(stopped);
    }

private:
    bool given = false;
};
} // namespace

// Settings for one run: the run's own grading options with the exam's laid over them.
// gradingSettings puts in the decisions each time, so a run that does not want them has them
// emptied here.
GradingSettings Exam::settingsOf(const Run& run) const
{
    GradingSettings settings = gradingSettings(run.grading);
    settings.keepCopy = run.copiesWhenTaken;
    if (!run.applyDecisions)
        settings.corrections = FolderCorrections();
    return settings;
}

// Writes the time a run began into the file, or an empty mark when it ended; open reports a mark
// it finds as a run cut short.
void Exam::markRun(bool begun)
{
    if (!file || file->isReadOnly())
        return;
    // The mark is a note for the next opening; a run goes on without it. Only a run
    // that ended clears the note of one cut short before.
    QString ignored;
    // The note on an earlier interrupted run goes only when a run has ended and its mark was in
    // fact cleared, so that memory does not claim more than the file does.
    if (file->setRunMark(begun ? QDateTime::currentDateTimeUtc().toString(Qt::ISODate) : QString(), &ignored) && !begun)
        interruptedRun.clear();
}

// Builds the pass that adds the items' sheets to the end of the exam. Its callbacks hold a bare
// pointer to this exam, which must outlive the reading; result is shared, so the caller can look
// at it after the pass is gone.
std::unique_ptr<ExamReading> Exam::reading(const QVector<ScanItem>& items, const Run& run,
                                           std::shared_ptr<ReadResult> result)
{
    auto one = std::make_unique<OnePass>();
    one->pass.items = items;
    one->pass.settings = settingsOf(run);
    // Copied out because run is a reference and may no longer exist when the callbacks are called.
    const auto sheetDone = run.sheetDone;
    one->pass.take = [this, result, sheetDone](int index, GradedSheet& sheet) {
        // Comes before store, because whether the copy was written is part of the sheet's record.
        putPreparedCopy(sheet);
        examSheets.append(std::move(sheet));
        const int position = int(examSheets.size()) - 1;
        // A sheet the file did not take is removed again, so memory holds no sheet that would be
        // missing at the next opening. The reason is left in storeError.
        if (!store(position, &result->storeError)) {
            examSheets.removeLast();
            return false;
        }
        ++result->taken;
        // Counts items, while taken counts sheets: a picture showing several sheets is one item,
        // so the two can differ. It tells how far into the list the run came.
        result->itemsDone = index + 1;
        if (sheetDone)
            sheetDone(index, examSheets[position]);
        return true;
    };
    // A run that throws ends cut short too, and leaves its mark; a run of nothing is none.
    one->begin = [this] { markRun(true); };
    // A run that was stopped but came to its end clears the mark as well, since the flag is
    // ignored; the mark stays only when the end is not reached.
    one->finish = [this](bool) { markRun(false); };
    return one;
}

// Blocking form of reading: runs the pass here and returns how many sheets were taken. *storeError
// is written only when a store failed, so a caller must start with it empty; *itemsDone is set in
// either case.
int Exam::read(const QVector<ScanItem>& items, const Run& run, QString* storeError, int* itemsDone)
{
    const auto result = std::make_shared<ReadResult>();
    const std::unique_ptr<ExamReading> pass = reading(items, run, result);
    readHere(*pass, run.jobs, run.stop, run.clock);
    if (storeError && !result->storeError.isEmpty())
        *storeError = result->storeError;
    if (itemsDone)
        *itemsDone = result->itemsDone;
    return result->taken;
}

// Adds a sheet already graded elsewhere, but works out its lines again with this exam's key and
// question range. If the file refuses it, the exam is as before.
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

QStringList Exam::openingNotes() const
{
    QStringList notes;
    // The note on damaged sheets is made at each call from those still damaged, so it shrinks as
    // they are read again and goes away with the last one.
    for (const QString& note : {interruptedRun, damagedSheetsNote(), refusedList})
        if (!note.isEmpty())
            notes.append(note);
    return notes;
}

QString Exam::damagedSheetsNote() const
{
    if (damaged.isEmpty())
        return QString();
    QStringList names;
    for (const int index : damaged)
        names.append(sheetName(index));
    return tr("%1: the records of %2 were changed outside this program (they fail their checksum). Those sheets "
              "are not graded until they are read again from their scans.")
        .arg(path(), names.join(QStringLiteral(", ")));
}

namespace {
// The run of sheets read again to draw their copies as they were first drawn.
Exam::Run drawnAsFirst(Exam::Run run, const AnnotationOptions& annotation, bool withCopy)
{
    // The run came by value, so these changes stay with the copy. The annotation passed in
    // replaces the run's own.
    run.grading.annotation = annotation;
    run.applyDecisions = true;
    run.grading.writeCopy = withCopy;
    return run;
}
} // namespace

// Sorts the damaged sheets into those with a copy, those without one and those whose scan no
// longer has the recorded bytes; the last go to notReadable at once, before anything is read.
// Hashing opens each scan, so building this reading already takes time.
std::unique_ptr<ExamReading> Exam::damagedReading(const Run& run, std::shared_ptr<ReadResult> result)
{
    QVector<int> withCopy, withoutCopy;
    for (const int index : damaged) {
        const GradedSheet& sheet = examSheets[index];
        // The scan must be the one read: a record changed where it names the scan names
        // no scan with its bytes.
        if (!sheet.sha256.isEmpty() && scanItemSha256(sheet.item(), run.grading.load) == sheet.sha256)
            (sheet.copyWritten ? withCopy : withoutCopy).append(index);
        else
            result->notReadable.append(index);
    }
    // Copies drawn again as they were first drawn, as redrawCopies draws them.
    return readingAsFirstDrawn(withCopy, withoutCopy, run, result, [this, result] {
        // Only sheets read and stored leave the damaged list, so after a stopped run the rest can
        // be tried again.
        for (const int index : result->done)
            damaged.removeOne(index);
    });
}

// Reads two groups of sheets again, one pass after the other, because whether a copy is written is
// a setting of a whole pass and not of a sheet.
std::unique_ptr<ExamReading> Exam::readingAsFirstDrawn(const QVector<int>& withCopy, const QVector<int>& withoutCopy,
                                                       const Run& run, std::shared_ptr<ReadResult> result,
                                                       std::function<void()> whenDone)
{
    const auto first = std::make_shared<ReadResult>();
    const auto second = std::make_shared<ReadResult>();
    const Run without = drawnAsFirst(run, examSettings.annotation, false);
    // The second pass is built by a callback, so it takes its own copies of the indexes and of the
    // run, which was passed by reference.
    return chainReadings(
        readingAgain(withCopy, drawnAsFirst(run, examSettings.annotation, true), first),
        [this, withoutCopy, without, second] { return readingAgain(withoutCopy, without, second); },
        [result, first, second, whenDone](bool) {
            // Each pass fills a result of its own, and the caller's gets its sheets and any store
            // error only here, at the end. The first pass's error is the one kept when both have
            // one.
            result->done = first->done + second->done;
            result->storeError = first->storeError.isEmpty() ? second->storeError : first->storeError;
            result->taken = int(result->done.size());
            if (whenDone)
                whenDone();
        });
}

// Blocking form of damagedReading, returning the indexes read again. *notReadable is added to and
// not cleared, so a caller can gather several calls in one list.
QVector<int> Exam::readDamagedAgain(const Run& run, QVector<int>* notReadable, QString* storeError)
{
    const auto result = std::make_shared<ReadResult>();
    const std::unique_ptr<ExamReading> again = damagedReading(run, result);
    readHere(*again, run.jobs, run.stop, run.clock);
    if (notReadable)
        *notReadable += result->notReadable;
    if (storeError && !result->storeError.isEmpty())
        *storeError = result->storeError;
    return result->done;
}

// Builds a pass that replaces sheets in place, so positions, names and the order of the reports
// stay. No begin or finish is set, so it leaves the run mark as it is.
std::unique_ptr<ExamReading> Exam::readingAgain(const QVector<int>& indexes, const Run& run,
                                                std::shared_ptr<ReadResult> result)
{
    auto one = std::make_unique<OnePass>();
    // Each sheet takes the decisions of its own directory (gradingSettings).
    for (const int index : indexes)
        one->pass.items.append(examSheets[index].item());
    // A sheet read again takes its own place: a whole picture that now shows several
    // sheets is read as it was held, its first, with a word of the others.
    one->pass.settings = settingsOf(run);
    one->pass.settings.sheetsOfPictures = false;
    const auto sheetDone = run.sheetDone;
    // The k-th item belongs to indexes[k]: with indexes 4 and 7, the sheet for k = 1 replaces
    // sheet 7. This holds because an item gives one sheet here, which is what turning
    // sheetsOfPictures off above ensures.
    one->pass.take = [this, indexes, result, sheetDone](int k, GradedSheet& sheet) {
        putPreparedCopy(sheet);
        const int index = indexes[k];
        // Kept until the file has taken the new sheet; if it refuses, the earlier reading goes
        // back and memory and file still agree.
        GradedSheet earlier = examSheets[index];
        examSheets[index] = std::move(sheet);
        if (!store(index, &result->storeError)) {
            examSheets[index] = earlier;
            return false;
        }
        // Passes the number of sheets done before this one, counting from 0, and not the sheet's
        // index in the exam.
        if (sheetDone)
            sheetDone(result->taken, examSheets[index]);
        ++result->taken;
        result->done.append(index);
        return true;
    };
    return one;
}

int Exam::readAgain(const QVector<int>& indexes, const Run& run, QString* storeError)
{
    const auto result = std::make_shared<ReadResult>();
    const std::unique_ptr<ExamReading> again = readingAgain(indexes, run, result);
    readHere(*again, run.jobs, run.stop, run.clock);
    if (storeError && !result->storeError.isEmpty())
        *storeError = result->storeError;
    return result->taken;
}

// Picks the sheets whose copies can be drawn again, which needs a scan with the very bytes that
// were read. A sheet without a copy is passed over silently; one whose scan has changed or has no
// recorded hash goes to notRedrawable.
QVector<int> Exam::redrawable(const QVector<int>& indexes, const SheetLoader& load, QVector<int>* notRedrawable) const
{
    QVector<int> drawable;
    for (const int index : indexes) {
        const GradedSheet& sheet = examSheets[index];
        // A copy that was never written is no copy to follow the grade.
        if (!sheet.read || !sheet.copyWritten)
            continue;
        if (!sheet.sha256.isEmpty() && scanItemSha256(sheet.item(), load) == sheet.sha256)
            drawable.append(index);
        else if (notRedrawable)
            notRedrawable->append(index);
    }
    return drawable;
}

std::unique_ptr<ExamReading> Exam::redrawReading(const QVector<int>& indexes, const Run& run,
                                                 std::shared_ptr<ReadResult> result)
{
    const QVector<int> drawable = redrawable(indexes, run.grading.load, &result->notReadable);
    // A version decided on a sheet read without one: its answers are read now.
    QVector<int> unread;
    for (const int index : indexes) {
        const GradedSheet& sheet = examSheets[index];
        // Such sheets have no copy, so redrawable passed them over and no index is in both lists.
        // They go along as the group without copies: their answers are read, but no copy is made.
        if (sheet.read && !sheet.copyWritten && sheet.answers.isEmpty() && !sheet.sha256.isEmpty() &&
            scanItemSha256(sheet.item(), run.grading.load) == sheet.sha256)
            unread.append(index);
    }
    // Drawn as the sheets were first drawn, whatever the window's options are now, and
    // with the exam's decisions, which belong to these sheets whatever the run says.
    return readingAsFirstDrawn(drawable, unread, run, result, {});
}

// Blocking form of redrawReading. The indexes returned include sheets whose answers were only read
// now, beside those whose copies were drawn again; *notRedrawable is added to.
QVector<int> Exam::redrawCopies(const QVector<int>& indexes, const Run& run, QVector<int>* notRedrawable,
                                QString* storeError)
{
    const auto result = std::make_shared<ReadResult>();
    const std::unique_ptr<ExamReading> again = redrawReading(indexes, run, result);
    readHere(*again, run.jobs, run.stop, run.clock);
    if (notRedrawable)
        *notRedrawable += result->notReadable;
    if (storeError && !result->storeError.isEmpty())
        *storeError = result->storeError;
    return result->done;
}

int Exam::regrade()
{
    return int(regradeSheets().size());
}

// Works out the lines of each sheet read, from its answers as they stand, decisions included, and
// returns the indexes whose detailed line changed. Nothing is written to the file, since open
// works the lines out again.
QVector<int> Exam::regradeSheets()
{
    const VersionKeys keys = versionKeys();
    QVector<int> changed;
    for (int index = 0; index < examSheets.size(); ++index) {
        GradedSheet& sheet = examSheets[index];
        if (!sheet.read)
            continue;
        const QString before = sheet.lines.detailedLine;
        sheet.lines = gradeLines(sheet.answers, sheet.version, sheet.code, keys, examSettings.firstQuestion,
                                 examSettings.lastQuestion);
        if (sheet.lines.detailedLine != before)
            changed.append(index);
    }
    return changed;
}

// Decisions are filed under the directory's absolute path, so a relative path finds them too. A
// directory without any gives empty corrections.
Corrections Exam::decisions(const QString& directory) const
{
    return examDecisions.value(QFileInfo(directory).absoluteFilePath());
}

FolderCorrections Exam::allDecisions() const
{
    FolderCorrections all;
    for (auto directory = examDecisions.cbegin(); directory != examDecisions.cend(); ++directory)
        all.set(directory.key(), directory.value());
    return all;
}

// Finds a decision by directory, scan name and the hash of the bytes read, so one taken on other
// bytes under the same name does not count. The pointer leads into examDecisions and must not be
// kept across a change to it.
const SheetCorrection* Exam::decisionOf(const GradedSheet& sheet) const
{
    const auto directory = examDecisions.constFind(QFileInfo(sheet.path).absolutePath());
    if (directory == examDecisions.constEnd() || sheet.sha256.isEmpty())
        return nullptr;
    return directory.value().find(sheet.scanName(), sheet.sha256);
}

// Gives the value decided for just this item, empty when there is none: a sheet may have its code
// decided and its version not.
QString Exam::decisionOn(const ReviewItem& item) const
{
    if (item.sheet < 0 || item.sheet >= examSheets.size())
        return QString();
    const SheetCorrection* correction = decisionOf(examSheets[item.sheet]);
    if (!correction)
        return QString();
    switch (item.kind) {
    case ReviewItem::Kind::Unread:
        return QString();
    case ReviewItem::Kind::Version:
        return correction->version;
    case ReviewItem::Kind::Code:
        return correction->code;
    case ReviewItem::Kind::Answer:
        return correction->answers.value(item.question);
    }
    return QString();
}

// Checks the item, merges the value into what was already decided on the sheet, tests the result,
// then keeps it in the exam and in the corrections file beside the scans. kept turns true only at
// the end; each earlier return carries a refusal.
Exam::Decision Exam::decide(const ReviewItem& item, const QString& value, const SheetLoader& load)
{
    Decision result;
    if (item.kind == ReviewItem::Kind::Unread || item.sheet < 0 || item.sheet >= examSheets.size()) {
        result.refusal = tr("a sheet that was not read has nothing to decide on");
        return result;
    }
    const GradedSheet& sheet = examSheets[item.sheet];
    // The decision is taken on the picture of the scan as it was read. Outside an exam
    // file it lives only in the corrections file, and must fit the scan there now; an
    // exam applies it to what it read, and its copy is drawn again only from the same bytes.
    const QByteArray readHash = sheet.sha256;
    if (readHash.isEmpty() || (!file && scanItemSha256(sheet.item(), load) != readHash)) {
        result.refusal = tr("%1 has changed since it was read; scan the directory again.").arg(sheet.path);
        return result;
    }
    if (isReadOnly()) {
        result.refusal = readOnlyReason();
        return result;
    }
    const QString directory = QFileInfo(sheet.path).absolutePath();
    SheetCorrection correction;
    // Starting from the earlier decision lets the review settle one item at a time: deciding the
    // code does not lose a version or an answer decided before.
    if (const SheetCorrection* existing = decisionOf(sheet))
        correction = *existing;
    correction.file = sheet.scanName();
    correction.sha256 = readHash;
    switch (item.kind) {
    case ReviewItem::Kind::Version:
        correction.version = value;
        break;
    case ReviewItem::Kind::Code:
        correction.code = value;
        break;
    // An empty value takes the decision back. An answer is removed from the map rather than kept
    // empty, so the correction can become empty as a whole once nothing is left in it.
    case ReviewItem::Kind::Answer:
        if (value.isEmpty())
            correction.answers.remove(item.question);
        else
            correction.answers.insert(item.question, value);
        break;
    case ReviewItem::Kind::Unread:
        break;
    }
    QString reason;
    // Only what the file format takes is kept: a file that is refused later loses every
    // correction in it.
    if (!correction.isEmpty()) {
        // Writes the correction out and parses it again, so the same parser that reads the file
        // later decides whether the value is acceptable, and its message becomes the refusal.
        Corrections one;
        one.set(correction);
        Corrections checked;
        if (!parseCorrections(correctionsJson(one), &checked, &reason)) {
            result.refusal = reason;
            return result;
        }
    }
    // The corrections file beside the scans is kept in step; what else is in it stays.
    const QString path = correctionsFilePath(directory);
    Corrections beside;
    // Without an exam file, corrections that cannot be read end the attempt here, before they
    // could be overwritten. With one, the decision goes into the exam and the trouble is reported
    // at the end.
    const bool fileRead = readCorrectionsFile(path, &beside, &reason);
    if (!fileRead && !file) {
        result.refusal = reason;
        return result;
    }
    beside.set(correction);
    // A decision taken back can leave nothing to write. Then an existing file is still updated, so
    // that it drops the old decision, but no new one is created just to be empty.
    const bool writeBeside = fileRead && (!beside.sheets.isEmpty() || QFileInfo::exists(path));
    // Outside an exam file the corrections file is where the decision lives: written first.
    if (!file && writeBeside && !writeCorrectionsFile(path, beside, &reason)) {
        result.refusal = reason;
        return result;
    }
    if (!decide(directory, correction, item.sheet, &reason)) {
        result.refusal = reason;
        return result;
    }
    // The exam already holds the decision at this point, so trouble with the file beside the scans
    // is told as a fileProblem and not as a refusal.
    if (file && (!fileRead || (writeBeside && !writeCorrectionsFile(path, beside, &reason))))
        result.fileProblem = reason;
    result.kept = true;
    return result;
}

// Adds decisions for a directory without overruling any held: a scan whose name already has one
// keeps it, and empty corrections are skipped. It affects no grades of sheets already in the exam,
// only what later readings and lookups find.
bool Exam::importDecisions(const QString& directory, const Corrections& corrections, QString* error)
{
    const QString key = QFileInfo(directory).absoluteFilePath();
    Change change(*this);
    if (!change.begun(error))
        return false;
    Corrections& held = examDecisions[key];
    for (const SheetCorrection& correction : corrections.sheets) {
        if (held.names(correction.file) || correction.isEmpty())
            continue;
        // Each correction is stored by itself because open accepts only records of exactly one
        // sheet.
        Corrections one;
        one.set(correction);
        if (file && !file->putDecision({key, correction.file, correctionsJson(one)}, error))
            return false;
        held.set(correction);
    }
    return change.commit(error);
}

// Keeps a decision and, when index names a sheet that was read, applies it and grades the sheet
// again. It works on a copy of the sheet and touches memory only after the file took both, so a
// failure changes nothing.
bool Exam::decide(const QString& directory, const SheetCorrection& correction, int index, QString* error)
{
    const QString key = QFileInfo(directory).absoluteFilePath();
    Corrections one;
    one.set(correction);
    const StoredDecision stored{key, correction.file, correction.isEmpty() ? QByteArray() : correctionsJson(one)};
    // With no such sheet, or one that was not read, there is nothing to apply the decision to; it
    // is kept for a later reading of the scan.
    if (index < 0 || index >= examSheets.size() || !examSheets[index].read) {
        if (file && !file->putDecision(stored, error))
            return false;
        examDecisions[key].set(correction);
        return true;
    }
    // The decision applied to what was read, as a reading with it would give; kept with
    // the decision in one step.
    GradedSheet sheet = examSheets[index];
    // Goes back to what was read before applying the decision, or a value taken back would linger.
    // A version read as A and decided as B becomes A again once the decision is emptied.
    sheet.version = sheet.readVersion;
    sheet.code = sheet.readCode;
    // Answers and rows are matched by question number, not by place, so the two lists need not run
    // in step.
    for (CorrectAnswer& answer : sheet.answers)
        for (const AnswerRow& row : sheet.details.rows)
            if (row.question == answer.number)
                answer.answer = row.answer;
    sheet.decided = decidedItems(correction);
    sheet.corrected = applyCorrection(correction, &sheet.version, &sheet.code, &sheet.answers);
    sheet.correctionOutdated = false;
    // Has to follow applyCorrection, which may change all three of version, code and answers that
    // the lines are made from.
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

// Lists each folder once, in the order in which its first sheet appears, followed by the time
// scanned. An exam without sheets has no description.
QString Exam::description() const
{
    if (examSheets.isEmpty())
        return QString();
    QStringList folders;
    for (const GradedSheet& sheet : examSheets) {
        const QString folder = QFileInfo(sheet.path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    // Two folders of one name ("scans" of two years) are told apart as the reports tell them.
    return tr("%1, scanned %2")
        .arg(distinctFolderNames(folders).join(QStringLiteral(", ")),
             examSettings.scanned.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// One header line, then a line for each sheet read. shortReport, reportFiles and reportNames skip
// the same sheets but have no header, so their entry k belongs to line k + 1 here.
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
    // Names are made over all sheets, the unread too, and filtered afterwards, so that a sheet has
    // the same name here as in sheetNames.
    const QStringList names = distinctSheetNames(examSheets);
    QStringList files;
    for (int index = 0; index < examSheets.size(); ++index)
        if (examSheets[index].read)
            files.append(names[index]);
    return files;
}

// Writes a line for every sheet, read or not, unlike the reports above. The matches, notes and
// names are lists parallel to examSheets and are looked up by the same index.
QByteArray Exam::responsesCsv() const
{
    const ClassList* list = students.get();
    QByteArray csv = responsesCsvHeader(examSettings.firstQuestion, examSettings.lastQuestion, list != nullptr);
    const ClassMatch match = matchClassList(examSheets, list);
    const QVector<SheetItems> notes = sheetsReviewNotes(examSheets, examSettings.sensitivities, match);
    const QStringList names = distinctSheetNames(examSheets);
    for (int index = 0; index < examSheets.size(); ++index) {
        const GradedSheet& sheet = examSheets[index];
        ResponsesStudent student;
        student.listed = list != nullptr;
        student.notOnList = match.notOnList[index];
        // A negative entry means the sheet belongs to no student on the list, so the list is
        // looked into only for a match.
        if (match.student[index] >= 0)
            student.name = list->students[match.student[index]].name;
        csv += responsesCsvLine(names[index], sheet, examSettings.firstQuestion, examSettings.lastQuestion,
                                notes[index], student);
    }
    return csv;
}

QStringList Exam::reportNames() const
{
    const ClassMatch match = matchClassList(examSheets, students.get());
    QStringList names;
    // A sheet read but matched to nobody gives an empty name instead of being left out, which
    // keeps the names in step with the report lines.
    for (int index = 0; index < examSheets.size(); ++index)
        if (examSheets[index].read)
            names.append(match.student[index] >= 0 ? students->students[match.student[index]].name : QString());
    return names;
}

ClassMatch Exam::classMatch() const
{
    return matchClassList(examSheets, students.get());
}

// Joins the items still doubtful with those already decided, without doubles, in the order of the
// sheets.
QVector<ReviewItem> Exam::reviewItems() const
{
    // The member function of the same name hides the free one, so the namespace has to be spelled
    // out.
    QVector<ReviewItem> items = markvell::reviewItems(examSheets, examSettings.sensitivities, students.get());
    // Two items are the same when sheet, kind and question agree; the reason shown may differ. An
    // item that is doubtful as well as decided therefore keeps its first entry.
    const auto listed = [&items](const ReviewItem& item) {
        return std::any_of(items.cbegin(), items.cend(), [&item](const ReviewItem& other) {
            return other.sheet == item.sheet && other.kind == item.kind && other.question == item.question;
        });
    };
    // A decided item is no longer doubtful, but it stays where the teacher can see it,
    // change it or take it back.
    const QString why = tr("decided in the review");
    for (int index = 0; index < examSheets.size(); ++index) {
        const GradedSheet& sheet = examSheets[index];
        const SheetCorrection* correction = sheet.read ? decisionOf(sheet) : nullptr;
        if (!correction)
            continue;
        QVector<ReviewItem> decided;
        if (!correction->version.isEmpty())
            decided.append({index, ReviewItem::Kind::Version, 0, sheet.readVersion, why, {}});
        if (!correction->code.isEmpty())
            decided.append({index, ReviewItem::Kind::Code, 0, sheet.readCode, why, {}});
        for (auto answer = correction->answers.cbegin(); answer != correction->answers.cend(); ++answer) {
            // Shows what was read from the sheet and not what was decided, which decisionOn gives.
            // It stays empty when the reading has no row for the question.
            QString read;
            for (const AnswerRow& row : sheet.details.rows)
                if (row.question == answer.key())
                    read = row.answer;
            decided.append({index, ReviewItem::Kind::Answer, answer.key(), read, why, {}});
        }
        for (const ReviewItem& item : decided)
            if (!listed(item))
                items.append(item);
    }
    // Orders by sheet, then by the kinds in the order they are declared, then by question, so
    // reordering the kinds would reorder the review.
    std::stable_sort(items.begin(), items.end(), [](const ReviewItem& a, const ReviewItem& b) {
        return std::make_tuple(a.sheet, int(a.kind), a.question) < std::make_tuple(b.sheet, int(b.kind), b.question);
    });
    return items;
}

// Students of the list without a sheet, as "Name (code)", or the bare code when the list gives no
// name. Without a class list nobody can be called absent and the result is empty.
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
    const QStringList names = distinctSheetNames(examSheets);
    for (int index = 0; index < examSheets.size(); ++index) {
        const GradedSheet& sheet = examSheets[index];
        if (!sheet.read)
            continue;
        QStringList reasons = sheet.ungradedReasons();
        // The pattern is anchored at both ends, so only a reason that is exactly "code" is
        // reworded and one that merely contains the word stays.
        reasons.replaceInStrings(QRegularExpression(QStringLiteral("^code$")), QStringLiteral("code not read"));
        results.append({sheet.code, sheet.version, names[index], sheet.lines.grade.total, sheet.lines.grade.possible,
                        reasons.join(QStringLiteral(", "))});
    }
    return markvell::gradesCsv(*students, results);
}

ClassStatistics Exam::statistics() const
{
    return batchStatistics(examSheets, examSettings.firstQuestion);
}

} // namespace markvell
