/*
 * Keeps a teacher's decisions about scans in a JSON file and lays them over what the reader found.
 * Each correction is tied to a scan by file name and SHA-256, so it is applied only to the very
 * bytes it was made for; a scan of the same name with other bytes is reported as outdated instead.
 * Parsing is strict and hands over a complete set or none. Reading a sheet looks its correction up
 * by name, compares the hash, and then replaces the version, code and answers that differ.
 * Corrections that found no scan to apply to are listed afterwards with the reason.
 */
#include "pipeline/Corrections.h"

#include <QCoreApplication>

#include "files/RegularFile.h"
#include "files/WholeFile.h"
#include "pipeline/JsonDuplicateNames.h"
#include "pipeline/ScanDirectory.h"
#include "recognition/SheetImageFile.h"
#include "vocabulary/CorrectAnswer.h"
#include "vocabulary/SheetLayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace markvell {

namespace {

// The root member of this name holds the format version, so one member both marks the file as a
// corrections file and tells which form it has.
const QString formatKey = QStringLiteral("markvell-corrections");
constexpr int formatVersion = 1;

// The fields' forms, each a whole-text pattern.
const QRegularExpression answerForm(QStringLiteral("^[A-EZW]$"));
const QRegularExpression versionForm(QStringLiteral("^[A-E]$"));
const QRegularExpression codeForm(QStringLiteral("^[0-9]{1,8}$"));
const QRegularExpression sha256Form(QStringLiteral("^[0-9a-f]{64}$"));

bool matches(const QRegularExpression& form, const QString& text)
{
    return form.match(text).hasMatch();
}

// A plain file name: no directory, nothing that leads out of the scan directory.
bool isFileName(const QString& name)
{
    return !name.isEmpty() && name.size() <= 255 && !name.contains(QLatin1Char('/')) &&
        !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") && name != QLatin1String("..") &&
        !name.contains(QChar(0));
}

// Returns false in every case, so that a check can give its reason and leave in one statement. A
// null error drops the reason.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Fills sheet field by field as the checks pass, so after a failure it may be half filled;
// parseCorrections then drops it. Only "file" and "sha256" are required.
bool parseSheet(const QJsonValue& value, int index, SheetCorrection* sheet, QString* error)
{
    // The index counts from 0 but people count from 1: the first element of the list is reported
    // as "entry 1".
    const QString where = QCoreApplication::translate("markvell", "entry %1: ").arg(index + 1);
    if (!value.isObject())
        return fail(error, where + QCoreApplication::translate("markvell", "not an object"));
    const QJsonObject object = value.toObject();
    static const QStringList known = {QStringLiteral("file"), QStringLiteral("sha256"), QStringLiteral("version"),
                                      QStringLiteral("code"), QStringLiteral("answers")};
    // A misspelt field is refused rather than skipped, or a decision of the teacher would be lost
    // without a word.
    for (const QString& key : object.keys())
        if (!known.contains(key))
            return fail(error,
                        where + QCoreApplication::translate("markvell", "unknown field \"%1\"").arg(key.left(40)));
    const QJsonValue file = object.value(QStringLiteral("file"));
    if (!file.isString() || !isFileName(file.toString()))
        return fail(error, where + QCoreApplication::translate("markvell", "\"file\" must be the name of a scan"));
    sheet->file = file.toString();
    const QJsonValue hash = object.value(QStringLiteral("sha256"));
    if (!hash.isString() || !matches(sha256Form, hash.toString()))
        return fail(error,
                    where + QCoreApplication::translate("markvell", "\"sha256\" must be 64 lower-case hex digits"));
    // Kept as the lower-case hex text that fileSha256 also gives, so the two can be compared byte
    // for byte.
    sheet->sha256 = hash.toString().toLatin1();
    // Asks whether the member is there, not whether it has a value: a version of null is refused,
    // while a missing one leaves the field empty, which means undecided. The code and the answers
    // are handled likewise.
    if (object.contains(QStringLiteral("version"))) {
        const QJsonValue version = object.value(QStringLiteral("version"));
        if (!version.isString() || !matches(versionForm, version.toString()))
            return fail(error, where + QCoreApplication::translate("markvell", "\"version\" must be one of A to E"));
        sheet->version = version.toString();
    }
    if (object.contains(QStringLiteral("code"))) {
        const QJsonValue code = object.value(QStringLiteral("code"));
        if (!code.isString() || !matches(codeForm, code.toString()))
            return fail(error, where + QCoreApplication::translate("markvell", "\"code\" must be 1 to 8 digits"));
        sheet->code = code.toString();
    }
    if (object.contains(QStringLiteral("answers"))) {
        const QJsonValue answers = object.value(QStringLiteral("answers"));
        if (!answers.isObject())
            return fail(error, where + QStringLiteral("\"answers\" must map questions to answers"));
        const QJsonObject map = answers.toObject();
        for (auto it = map.begin(); it != map.end(); ++it) {
            bool number = false;
            const int question = it.key().toInt(&number);
            // toInt also accepts spellings such as "07" or "+7". Writing the number back gives
            // "7", which differs from the name, so these are refused and one question cannot be
            // given twice under two spellings.
            if (!number || question < 1 || question > SheetLayout::questionCount ||
                it.key() != QString::number(question))
                return fail(error,
                            where +
                                QCoreApplication::translate("markvell", "question \"%1\" is not 1 to %2")
                                    .arg(it.key().left(20))
                                    .arg(SheetLayout::questionCount));
            if (!it.value().isString() || !matches(answerForm, it.value().toString()))
                return fail(
                    error,
                    where +
                        QCoreApplication::translate("markvell", "the answer of question %1 must be A to E, Z or W")
                            .arg(question));
            sheet->answers.insert(question, it.value().toString());
        }
    }
    return true;
}

} // namespace

// Both name and hash must agree. The result points into sheets, so it must not be used after set,
// which erases, appends and sorts there.
const SheetCorrection* Corrections::find(const QString& file, const QByteArray& sha256) const
{
    for (const SheetCorrection& sheet : sheets)
        if (sheet.file == file && sheet.sha256 == sha256)
            return &sheet;
    return nullptr;
}

// Ignores the hash, which lets a caller tell a scan that has changed since its correction from one
// that was never corrected.
const SheetCorrection* Corrections::named(const QString& file) const
{
    for (const SheetCorrection& sheet : sheets)
        if (sheet.file == file)
            return &sheet;
    return nullptr;
}

const SheetCorrection* Corrections::forScan(const QString& path) const
{
    const QString file = QFileInfo(path).fileName();
    // The name is looked up first, so a scan without a correction is not read through just to be
    // hashed.
    return names(file) ? find(file, fileSha256(path)) : nullptr;
}

// Holds one correction per file name: the new one replaces the old whatever its hash. An empty
// correction only removes the old one, which is how a decision is taken back.
void Corrections::set(const SheetCorrection& correction)
{
    sheets.erase(std::remove_if(sheets.begin(), sheets.end(),
                                [&](const SheetCorrection& s) { return s.file == correction.file; }),
                 sheets.end());
    if (!correction.isEmpty())
        sheets.append(correction);
    // Sorted by name, so the written file lists the scans in the same order whatever the order
    // they were corrected in.
    std::sort(sheets.begin(), sheets.end(),
              [](const SheetCorrection& a, const SheetCorrection& b) { return a.file < b.file; });
}

// Returns a reference even for an unknown folder, hence the static empty object. The key is made
// absolute by the same call as in set; changing one of them alone would make lookups miss.
const Corrections& FolderCorrections::of(const QString& folder) const
{
    static const Corrections none;
    const auto found = byFolder.constFind(QFileInfo(folder).absoluteFilePath());
    return found == byFolder.constEnd() ? none : found.value();
}

// Looks in the folder the scan itself lies in, so items from several folders in one batch each
// meet their own corrections.
const Corrections& FolderCorrections::forItem(const ScanItem& item) const
{
    return of(QFileInfo(item.path).absolutePath());
}

void FolderCorrections::set(const QString& folder, const Corrections& corrections)
{
    byFolder.insert(QFileInfo(folder).absoluteFilePath(), corrections);
}

QString correctionsFilePath(const QString& scanDirectory)
{
    return QDir(scanDirectory).filePath(QStringLiteral("markvell-corrections.json"));
}

// The checks run from the outside in: size, repeated names, syntax, format version, fields,
// entries. *corrections is assigned only after the last of them, so a refused file leaves the
// caller's object as it was.
bool parseCorrections(const QByteArray& bytes, Corrections* corrections, QString* error)
{
    if (bytes.size() > correctionsFileLimit)
        return fail(error, QCoreApplication::translate("markvell", "larger than %1 bytes").arg(correctionsFileLimit));
    // Qt's reader keeps one of two members of the same name: which one the teacher meant
    // cannot be told, so the file is refused like any other fault. Checked first: Qt 5
    // also leaks memory on such a member that holds a list or an object.
    const JsonDuplicateName duplicate = findDuplicateJsonName(bytes);
    if (duplicate.offset >= 0)
        return fail(error,
                    QCoreApplication::translate("markvell", "the name \"%1\" is given twice in one object (byte %2)")
                        .arg(duplicate.name.left(40))
                        .arg(duplicate.offset));
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(error,
                    QCoreApplication::translate("markvell", "not JSON (%1 at byte %2)")
                        .arg(parse.errorString())
                        .arg(parse.offset));
    if (!document.isObject())
        return fail(error, QCoreApplication::translate("markvell", "not a JSON object"));
    const QJsonObject root = document.object();
    // toInt(-1) gives -1 for a missing member or a number with a fraction, so neither passes as
    // version 1. This comes before the check for unknown fields, so a file of another format
    // version is reported as such and not for a field it may add.
    if (root.value(formatKey).toInt(-1) != formatVersion || !root.value(formatKey).isDouble())
        return fail(error,
                    QCoreApplication::translate("markvell", "\"%1\" must be %2").arg(formatKey).arg(formatVersion));
    for (const QString& key : root.keys())
        if (key != formatKey && key != QLatin1String("scans"))
            return fail(error, QCoreApplication::translate("markvell", "unknown field \"%1\"").arg(key.left(40)));
    // A file without "scans" is valid and holds no corrections, since toArray gives an empty list
    // for it. A "scans" of null is not undefined and is refused.
    const QJsonValue scans = root.value(QStringLiteral("scans"));
    if (!scans.isUndefined() && !scans.isArray())
        return fail(error, QCoreApplication::translate("markvell", "\"scans\" must be a list"));
    Corrections read;
    const QJsonArray list = scans.toArray();
    for (int i = 0; i < list.size(); ++i) {
        SheetCorrection sheet;
        if (!parseSheet(list.at(i), i, &sheet, error))
            return false;
        // Refused even when the two hashes differ, because named finds a correction by file name
        // alone and would see just the first.
        if (read.names(sheet.file))
            return fail(error,
                        QCoreApplication::translate("markvell", "entry %1: \"%2\" is corrected twice")
                            .arg(i + 1)
                            .arg(sheet.file));
        read.sheets.append(sheet);
    }
    *corrections = read;
    return true;
}

// Writes the form parseCorrections reads. Undecided fields are left out rather than written empty,
// since parseSheet refuses an empty version or code.
QByteArray correctionsJson(const Corrections& corrections)
{
    QJsonArray scans;
    for (const SheetCorrection& sheet : corrections.sheets) {
        QJsonObject object;
        object.insert(QStringLiteral("file"), sheet.file);
        object.insert(QStringLiteral("sha256"), QString::fromLatin1(sheet.sha256));
        if (!sheet.version.isEmpty())
            object.insert(QStringLiteral("version"), sheet.version);
        if (!sheet.code.isEmpty())
            object.insert(QStringLiteral("code"), sheet.code);
        if (!sheet.answers.isEmpty()) {
            QJsonObject answers;
            for (auto it = sheet.answers.begin(); it != sheet.answers.end(); ++it)
                answers.insert(QString::number(it.key()), it.value());
            object.insert(QStringLiteral("answers"), answers);
        }
        scans.append(object);
    }
    QJsonObject root;
    root.insert(formatKey, formatVersion);
    root.insert(QStringLiteral("scans"), scans);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// A missing file is the usual state of a folder nobody has corrected, so it succeeds with no
// corrections. On failure *corrections is left unchanged and the reason starts with the path.
bool readCorrectionsFile(const QString& path, Corrections* corrections, QString* error)
{
    QFile file(path);
    if (!file.exists()) {
        *corrections = Corrections();
        return true;
    }
    const FileRead read = readRegularFile(path, correctionsFileLimit);
    if (read.status == FileRead::Status::TooLarge)
        return fail(
            error,
            QCoreApplication::translate("markvell", "%1: larger than %2 bytes").arg(path).arg(correctionsFileLimit));
    if (!read.isRead())
        return fail(error, QStringLiteral("%1: %2").arg(path, read.reason));
    QString why;
    if (!parseCorrections(read.bytes, corrections, &why))
        return fail(error, QStringLiteral("%1: %2").arg(path, why));
    return true;
}

bool writeCorrectionsFile(const QString& path, const Corrections& corrections, QString* error)
{
    return writeWholeFile(path, correctionsJson(corrections), error);
}

CorrectedReading readCorrectedSheet(const QString& path, SheetReadSettings settings, const SheetReadHooks& hooks,
                                    const Corrections& corrections)
{
    return readCorrectedSheet({path, 0}, loadImageOrTiffPage, settings, hooks, corrections);
}

// settings is taken by value, so what is switched on here for one sheet does not reach the next.
// The result tells whether a correction was applied, was outdated, or did not exist.
CorrectedReading readCorrectedSheet(const ScanItem& item, const SheetLoader& load, SheetReadSettings settings,
                                    const SheetReadHooks& hooks, const Corrections& corrections)
{
    const SheetCorrection* named = corrections.named(scanItemName(item));
    // A version from the teacher decides before reading whether the answers of a sheet
    // whose bubble reads none are read at all, so its bytes are checked first; otherwise
    // the reader's own read of the file gives the hash.
    CorrectedReading result;
    // Only a corrected version costs this extra hashing. If the bytes differ, the correction is
    // dropped before reading, and the sheet is read as though it had none.
    if (named && !named->version.isEmpty() && scanItemSha256(item, load) != named->sha256) {
        named = nullptr;
        result.outdated = true;
    }
    settings.answersWithoutVersion = named && !named->version.isEmpty();
    // A correction needs the hash of the bytes that were read for the comparison below, even if
    // the caller did not ask for one.
    settings.fileHash = settings.fileHash || named;

    result.reading = readScanItem(item, load, settings, hooks);
    SheetReading& reading = result.reading;
    // Taken before the correction overwrites them in reading, so the caller can still show what
    // the sheet itself said.
    result.readVersion = reading.version;
    result.readCode = reading.code;
    // Compared again even after the check above, since the file may have been replaced in between.
    // Where the reader gives no hash, nothing shows that the scan changed, and this step does not
    // call it outdated.
    if (named && reading.read && reading.fileSha256 == named->sha256) {
        // decided holds everything the teacher settled, corrected only what differed from the
        // reading: a B confirmed where the reader also saw B is decided but not corrected.
        result.decided = decidedItems(*named);
        result.corrected = applyCorrection(*named, &reading.version, &reading.code, &reading.answers);
    } else if (named && !reading.fileSha256.isEmpty() && reading.fileSha256 != named->sha256) {
        result.outdated = true;
    }
    return result;
}

QVector<CorrectAnswer> changedAnswers(const QVector<CorrectAnswer>& answers, const SheetItems& corrected)
{
    QVector<CorrectAnswer> changed;
    for (const CorrectAnswer& answer : answers)
        if (corrected.contains(SheetItem::answer(answer.number)))
            changed.append(answer);
    return changed;
}

QVector<UnappliedCorrection> unappliedCorrections(const Corrections& corrections, const QString& directory,
                                                  const QStringList& outdated)
{
    // "stack p3" gives the stem "stack"; "stack p0" and "stack p03" are no page names. The first
    // group is greedy, so "a p2 p3" is a page of "a p2".
    static const QRegularExpression pageName(QStringLiteral("^(.+) p[1-9][0-9]*$"));
    const QDir dir(directory);
    // The stems of the directory's stacks, listed once: "stack p3" is a page of
    // stack.pdf or stack.tif, there while its file is; "photo p2" the second sheet of
    // photo.jpg.
    QSet<QString> stacks;
    // completeBaseName cuts off the last suffix only: "exam.final.pdf" is kept as "exam.final",
    // the stem its page names start with.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden))
        if (isScanFileName(file.fileName(), true))
            stacks.insert(file.completeBaseName());
    const auto there = [&](const QString& file) {
        if (QFileInfo(dir.filePath(file)).isFile())
            return true;
        const QRegularExpressionMatch page = pageName.match(file);
        return page.hasMatch() && stacks.contains(page.captured(1));
    };
    QVector<UnappliedCorrection> unapplied;
    for (const SheetCorrection& sheet : corrections.sheets) {
        // Asked first, so a correction is listed once, as changed, whatever the folder holds by
        // now. One whose scan is there and not outdated is left out.
        if (outdated.contains(sheet.file))
            unapplied.append({sheet.file, UnappliedCorrection::Why::ScanChanged});
        else if (!there(sheet.file))
            unapplied.append({sheet.file, UnappliedCorrection::Why::ScanMissing});
    }
    return unapplied;
}

QString unappliedCorrectionText(const UnappliedCorrection& correction)
{
    switch (correction.why) {
    case UnappliedCorrection::Why::ScanChanged:
        return QCoreApplication::translate("markvell", "%1: the scan has changed since it was corrected")
            .arg(correction.file);
    case UnappliedCorrection::Why::ScanMissing:
        break;
    }
    return QCoreApplication::translate("markvell", "%1: there is no such scan").arg(correction.file);
}

// A page takes the hash its loader reports, anything else that of the file's bytes.
// readCorrectedSheet gives the reader the same loader, so the hashes from before and after reading
// can be compared.
QByteArray scanItemSha256(const ScanItem& item, const SheetLoader& load)
{
    return item.isPage() ? load(item, true).sha256 : fileSha256(item.path);
}

// Empty when the file cannot be opened, is too large or fails while being read; a hash from a
// corrections file has 64 digits and so never equals that. Otherwise the 32-byte digest as 64
// lower-case hex digits.
QByteArray fileSha256(const QString& path)
{
    QFile file;
    // A file too large to be read as a scan has no reading to correct.
    if (!openRegularFile(&file, path, nullptr) || file.size() > sheetImageFileLimit)
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

// Changes the reading in place and returns just the items whose value became another. With 3 = A
// and 4 = C read, and 3 = A and 4 = B decided, only question 4 is changed and listed.
SheetItems applyCorrection(const SheetCorrection& correction, QString* version, QString* code,
                           QVector<CorrectAnswer>* answers)
{
    SheetItems changed;
    if (!correction.version.isEmpty() && correction.version != *version) {
        *version = correction.version;
        changed.append(SheetItem::version());
    }
    if (!correction.code.isEmpty() && correction.code != *code) {
        *code = correction.code;
        changed.append(SheetItem::code());
    }
    // Goes through the answers that were read, so a decision about a question not among them adds
    // nothing.
    for (CorrectAnswer& answer : *answers) {
        const auto decided = correction.answers.find(answer.number);
        if (decided == correction.answers.end() || answer.answer == decided.value())
            continue;
        answer.answer = decided.value();
        changed.append(SheetItem::answer(answer.number));
    }
    return changed;
}

} // namespace markvell

namespace markvell {

// Lists what the correction settles without looking at any reading, so unlike applyCorrection it
// includes values the reader had found as well.
SheetItems decidedItems(const SheetCorrection& correction)
{
    SheetItems items;
    if (!correction.version.isEmpty())
        items.append(SheetItem::version());
    if (!correction.code.isEmpty())
        items.append(SheetItem::code());
    for (auto it = correction.answers.begin(); it != correction.answers.end(); ++it)
        items.append(SheetItem::answer(it.key()));
    return items;
}

} // namespace markvell
