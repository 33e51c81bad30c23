#include "exam/ExamFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace markvell {

namespace {

// The functions here and ExamFile have no tr() of their own from QObject, so their messages are
// looked up in one shared context.
QString tr(const char* text)
{
    return QCoreApplication::translate("markvell", text);
}

QString newConnectionName()
{
    // Qt keeps connections by name for the whole process, and adding a name twice would replace
    // the first connection. The counter keeps two open exams apart, and apart from a file being
    // created. Relaxed order is enough, because only the uniqueness of the number matters.
    static QAtomicInt counter;
    return QStringLiteral("markvell-exam-%1").arg(counter.fetchAndAddRelaxed(1));
}

const char* const schema[] = {
    "CREATE TABLE exam (id INTEGER PRIMARY KEY CHECK (id = 1), settings BLOB, key BLOB, classlist BLOB, run TEXT)",
    "INSERT INTO exam (id) VALUES (1)",
    "CREATE TABLE sheets (position INTEGER PRIMARY KEY, reading BLOB NOT NULL, pictures BLOB)",
    "CREATE TABLE decisions (directory TEXT NOT NULL, file TEXT NOT NULL, correction BLOB NOT NULL, "
    "PRIMARY KEY (directory, file))",
};

// Every object the schema of any format makes, as sqlite_master lists it ("type name"):
// the same in formats 1 to 3, whose changes were columns. Anything else in a file came
// from elsewhere (a trigger would run on our next change) and the file is refused.
const char* const schemaObjects[] = {
    "table exam", "table sheets", "table decisions",
    "index sqlite_autoindex_decisions_1", // the PRIMARY KEY of decisions
};

// A byte far past any that SQLite locks (its locks lie at 1 GiB): taken by whoever
// writes the exam, on the file itself, so that a second name of the same file (a hard
// link in another folder) finds it taken.
constexpr off_t fileLockByte = off_t(1) << 40;

// Takes the write lock on the exam file at path: 0 when taken, else the errno of the
// failure; *descriptor holds the file open while it is held.
int lockExamFile(const QString& path, int* descriptor)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = fileLockByte;
    range.l_len = 1;
    // An open file description's lock: it is let go when this descriptor closes, not
    // when SQLite closes its own descriptors of the same file.
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        const int problem = errno == EACCES ? EAGAIN : errno;
        ::close(fd);
        return problem;
    }
    *descriptor = fd;
    return 0;
}

// Whether descriptor and path are the same file now.
bool sameFile(int descriptor, const QString& path)
{
    struct stat held = {}, named = {};
    return ::fstat(descriptor, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// One change, all or nothing: what a killed program leaves is the file before it.
// Within a change of several steps (ExamFile::beginChange) each step is part of that
// one transaction, which the change commits.
class Transaction
{
public:
    Transaction(QSqlDatabase database, bool withinChange)
        : database(database)
        , nested(withinChange)
        , open(!withinChange && database.transaction())
    {}
    ~Transaction()
    {
        if (open)
            database.rollback();
    }
    bool begun() const { return nested || open; }
    bool commit()
    {
        if (nested)
            return true;
        open = false;
        return database.commit();
    }

private:
    QSqlDatabase database;
    bool nested;
    bool open;
};

// Prefers the database's own words to the longer text Qt puts together, and ends with a fixed
// sentence, so that a message for a person is not left without a reason.
QString sqlProblem(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? tr("the database refused the change") : text;
}

// Builds the exam under a temporary name in the same folder, then renames it: for exam.db and
// process 4711 that is exam.db.new-4711. Being in the same folder keeps the last step a plain
// rename.
bool createExamFile(const QString& path, QString* error)
{
    const QString fresh = path + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    // A killed program may have left a file of this name, and process numbers come round again.
    // Its tables would make the CREATE TABLE statements fail.
    QFile::remove(fresh);
    bool made = false;
    QString problem;
    {
        // The name is kept outside the inner block because removeDatabase() must run after the
        // QSqlDatabase and QSqlQuery objects using the connection are gone.
        const QString name = newConnectionName();
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(fresh);
            if (database.open()) {
                QSqlQuery query(database);
                made = query.exec(QStringLiteral("PRAGMA application_id = %1").arg(ExamFile::applicationId)) &&
                    query.exec(QStringLiteral("PRAGMA user_version = %1").arg(ExamFile::schemaVersion)) &&
                    database.transaction();
                // After the first failure the remaining statements are skipped, so the query still
                // holds the error of the one that failed. No rollback is needed then, since the
                // whole temporary file is deleted below.
                for (const char* statement : schema)
                    made = made && query.exec(QString::fromLatin1(statement));
                made = made && database.commit();
                // An error of the query comes first; when the query has none, beginning or
                // committing was what failed, and the connection holds the reason.
                if (!made)
                    problem = sqlProblem(query.lastError().isValid() ? query.lastError() : database.lastError());
                database.close();
            } else {
                problem = sqlProblem(database.lastError());
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    // rename() never replaces: a file that appeared at path meanwhile stays as it is.
    if (made && !QFile::rename(fresh, path)) {
        made = false;
        problem = tr("a file appeared there meanwhile, or the folder cannot be written");
    }
    if (!made) {
        QFile::remove(fresh);
        *error = tr("The exam %1 could not be created: %2").arg(path, problem);
    }
    return made;
}

} // namespace

std::unique_ptr<ExamFile> ExamFile::open(const QString& path, Mode mode, QString* error)
{
    const QFileInfo info(path);
    const bool exists = info.exists();
    if (exists && !info.isFile()) {
        *error = tr("%1 is not a file.").arg(path);
        return nullptr;
    }
    if (!exists && mode == Mode::Open) {
        *error = tr("There is no exam %1.").arg(path);
        return nullptr;
    }
    // Made whole beside the path and then moved there, so that a program killed while it
    // creates an exam leaves no file that is not one.
    if (!exists && !createExamFile(info.absoluteFilePath(), error))
        return nullptr;
    std::unique_ptr<ExamFile> file(new ExamFile);
    file->filePath = info.absoluteFilePath();
    file->connection = newConnectionName();
    // The lock belongs to the file, not to the name that led to it: the lock file lies
    // beside the file a link points to, and the file itself is locked too, which a hard
    // link in another folder shares.
    const QString canonical = QFileInfo(file->filePath).canonicalFilePath();
    if (canonical.isEmpty()) {
        *error = tr("There is no exam %1.").arg(path);
        return nullptr;
    }
    const QString lockPath = canonical + QStringLiteral(".lock");

    // One program writes an exam at a time; a lock left by a program that was killed
    // names a process that is gone and is taken over.
    file->lock = std::make_unique<QLockFile>(lockPath);
    file->lock->setStaleLockTime(0);
    bool locked = file->lock->tryLock(0);
    qint64 pid = 0;
    QString host, application;
    const bool lockNamed = !locked && file->lock->error() == QLockFile::LockFailedError &&
        file->lock->getLockInfo(&pid, &host, &application);
    // A lock file that names no one (cut short, garbled) is stale once no live program
    // holds it; removeStaleLockFile leaves it to a program that does.
    if (!locked && !lockNamed && file->lock->error() == QLockFile::LockFailedError && file->lock->removeStaleLockFile())
        locked = file->lock->tryLock(0);
    if (!locked) {
        if (lockNamed)
            file->whyReadOnly = tr("%1 is open in another program (%2, process %3 on %4): it is shown read-only, "
                                   "and nothing can be changed here until that program closes it.")
                                    .arg(path, application)
                                    .arg(pid)
                                    .arg(host);
        else if (file->lock->error() == QLockFile::LockFailedError)
            file->whyReadOnly = tr("%1 is shown read-only: its lock file %2 is held but names no program. Close "
                                   "any other program that has this exam open; if there is none, delete %2 and "
                                   "open the exam again.")
                                    .arg(path, lockPath);
        else
            file->whyReadOnly = tr("%1 is shown read-only: its lock file %2 cannot be made (is the folder "
                                   "writable?). To change the exam, copy it to a folder you may write.")
                                    .arg(path, lockPath);
        file->readOnly = true;
        file->elsewhere = file->lock->error() == QLockFile::LockFailedError;
    } else {
        const int problem = lockExamFile(canonical, &file->fileLock);
        // Only a file this user may not open for writing, or one another program holds, is
        // read-only here; a file system without such locks keeps the lock file alone.
        if (problem == EAGAIN || problem == EACCES || problem == EPERM || problem == EROFS) {
            file->lock->unlock();
            file->readOnly = true;
            file->elsewhere = problem == EAGAIN;
            file->whyReadOnly = problem == EAGAIN
                ? tr("%1 is open in another program under another name (a link to the same file): it is shown "
                     "read-only, and nothing can be changed here until that program closes it.")
                      .arg(path)
                : tr("%1 is read-only: this user may not write the file, so it is shown read-only and nothing "
                     "can be changed here. To change it, make the file writable, or copy it.")
                      .arg(path);
        }
    }

    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), file->connection);
    database.setDatabaseName(canonical);
    // A reader waits while the writer commits, instead of failing.
    database.setConnectOptions(file->readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                              : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!database.open()) {
        *error = tr("%1 cannot be opened: %2").arg(path, sqlProblem(database.lastError()));
        return nullptr;
    }
    // The file locked must be the file opened: one moved in under the name meanwhile is not.
    if (file->fileLock >= 0 && !sameFile(file->fileLock, canonical)) {
        *error = tr("%1 was replaced while it was being opened; open it again.").arg(path);
        return nullptr;
    }
    QSqlQuery query(database);
    // What the file's own schema holds runs no function with side effects.
    query.exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    QVariant version;
    {
        // Only read until the file is known to be an exam of ours: nothing else is ever
        // written to.
        const auto pragma = [&query](const char* name, QVariant* value) {
            if (!query.exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name))) || !query.next())
                return false;
            *value = query.value(0);
            return true;
        };
        QVariant id, check;
        if (!pragma("application_id", &id)) {
            // SQLITE_NOTADB: not a database at all; anything else is a database in trouble.
            *error = query.lastError().nativeErrorCode() == QLatin1String("26")
                ? tr("%1 is not an exam file (it is no database).").arg(path)
                : tr("%1 is damaged and was not opened (%2). Nothing was written to it.")
                      .arg(path, sqlProblem(query.lastError()));
            return nullptr;
        }
        if (id.toInt() != applicationId) {
            *error = tr("%1 is not an exam file of this program.").arg(path);
            return nullptr;
        }
        if (!pragma("user_version", &version) || version.toInt() < 1) {
            *error = tr("%1 is not an exam file of this program.").arg(path);
            return nullptr;
        }
        if (version.toInt() > schemaVersion) {
            *error = tr("%1 was written by a newer version of this program (exam format %2; this one reads up to "
                        "%3). Open it there, or update this program.")
                         .arg(path)
                         .arg(version.toInt())
                         .arg(schemaVersion);
            return nullptr;
        }
        if (!pragma("quick_check", &check) || check.toString() != QLatin1String("ok")) {
            *error = tr("%1 is damaged and was not opened (%2). Nothing was written to it.")
                         .arg(path, check.isNull() ? sqlProblem(query.lastError()) : check.toString());
            return nullptr;
        }
        if (!query.exec(QStringLiteral("SELECT count(*) FROM exam WHERE id = 1")) || !query.next() ||
            query.value(0).toInt() != 1 || !query.exec(QStringLiteral("SELECT position FROM sheets LIMIT 1")) ||
            !query.exec(QStringLiteral("SELECT file FROM decisions LIMIT 1"))) {
            *error = tr("%1 is damaged and was not opened (its tables are not those of an exam). Nothing was "
                        "written to it.")
                         .arg(path);
            return nullptr;
        }
        QStringList objects;
        if (query.exec(QStringLiteral("SELECT type, name FROM sqlite_master ORDER BY type, name")))
            while (query.next())
                objects.append(query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString());
        for (const char* expected : schemaObjects)
            objects.removeOne(QString::fromLatin1(expected));
        // What a database browser's PRAGMA optimize leaves is statistics, not schema.
        objects.erase(
            std::remove_if(objects.begin(), objects.end(),
                           [](const QString& object) { return object.startsWith(QLatin1String("table sqlite_stat")); }),
            objects.end());
        if (!objects.isEmpty()) {
            *error = tr("%1 is damaged and was not opened (it holds what no exam of this program holds: %2). "
                        "Nothing was written to it.")
                         .arg(path, objects.join(QStringLiteral(", ")));
            return nullptr;
        }
        // What the file claims is bounded before any of it is read.
        const bool classListColumn = version.toInt() >= 2;
        const QString claims =
            QStringLiteral("SELECT (SELECT count(*) FROM sheets), (SELECT max(length(reading)) FROM sheets), "
                           "(SELECT total(length(reading)) FROM sheets), (SELECT max(length(pictures)) FROM sheets), "
                           "(SELECT count(*) FROM decisions), (SELECT max(length(correction)) FROM decisions), "
                           "(SELECT max(coalesce(length(settings), 0), coalesce(length(key), 0)) FROM exam), "
                           "(SELECT %1 FROM exam)");
        if (!query.exec(
                claims.arg(classListColumn ? QStringLiteral("coalesce(length(classlist), 0)") : QStringLiteral("0"))) ||
            !query.next()) {
            *error = tr("%1 is damaged and was not opened (%2). Nothing was written to it.")
                         .arg(path, sqlProblem(query.lastError()));
            return nullptr;
        }
        const auto claim = [&query](int column) { return qint64(query.value(column).toDouble()); };
        QString past;
        if (claim(0) > sheetLimit)
            past = tr("%1 sheets, more than the %2 an exam may hold").arg(claim(0)).arg(sheetLimit);
        else if (claim(1) > readingLimit)
            past = tr("a sheet's reading of %1 bytes").arg(claim(1));
        else if (claim(2) > readingsLimit)
            past = tr("%1 bytes of readings in all").arg(claim(2));
        else if (claim(3) > picturesLimit)
            past = tr("a sheet's pictures of %1 bytes").arg(claim(3));
        else if (claim(4) > sheetLimit)
            past = tr("%1 decisions, more than the %2 an exam may hold").arg(claim(4)).arg(sheetLimit);
        else if (claim(5) > decisionLimit || claim(6) > decisionLimit)
            past = tr("a decision, settings or key of more than %1 bytes").arg(decisionLimit);
        else if (claim(7) > classListLimit)
            past = tr("a class list of more than %1 bytes").arg(classListLimit);
        if (!past.isEmpty()) {
            *error = tr("%1 is damaged and was not opened (it claims %2). Nothing was written to it.").arg(path, past);
            return nullptr;
        }
    }
    // Every commit reaches the disk before the program goes on.
    query.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    file->format = version.isValid() ? version.toInt() : schemaVersion;
    return file;
}

ExamFile::~ExamFile()
{
    {
        QSqlDatabase database = QSqlDatabase::database(connection, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Let go once the database is closed, so that the next writer starts after this one.
    if (fileLock >= 0)
        ::close(fileLock);
}

// SQL cannot bind a column name, so it goes into the statement's text; the callers here pass only
// the fixed names "settings" and "key". A column never written is NULL and comes back as an empty
// array.
QByteArray ExamFile::examColumn(const char* column) const
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("SELECT %1 FROM exam WHERE id = 1").arg(QLatin1String(column))) || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

bool ExamFile::setExamColumn(const char* column, const QByteArray& json, QString* error)
{
    if (readOnly) {
        *error = whyReadOnly;
        return false;
    }
    // What is written must open again: the same bounds as on opening.
    const qint64 limit = qstrcmp(column, "classlist") == 0 ? classListLimit : decisionLimit;
    if (json.size() > limit) {
        *error = tr("it is larger than an exam keeps (%1 bytes)").arg(limit);
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    Transaction transaction(database, changeOpen);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("UPDATE exam SET %1 = ? WHERE id = 1").arg(QLatin1String(column)));
    query.addBindValue(json);
    if (!transaction.begun() || !query.exec() || !transaction.commit()) {
        *error = sqlProblem(query.lastError().isValid() ? query.lastError() : database.lastError());
        return false;
    }
    return true;
}

QByteArray ExamFile::settings() const
{
    return examColumn("settings");
}

QByteArray ExamFile::key() const
{
    return examColumn("key");
}

bool ExamFile::setSettings(const QByteArray& json, QString* error)
{
    return setExamColumn("settings", json, error);
}

bool ExamFile::setKey(const QByteArray& json, QString* error)
{
    return setExamColumn("key", json, error);
}

bool ExamFile::upgrade(QString* error)
{
    // An exam of an earlier format gains the columns of the later ones in one step;
    // read-only, it is read without them.
    if (readOnly || format >= schemaVersion)
        return true;
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    Transaction transaction(database, changeOpen);
    QSqlQuery query(database);
    bool done = transaction.begun();
    if (done && format < 2)
        done = query.exec(QStringLiteral("ALTER TABLE exam ADD COLUMN classlist BLOB"));
    if (done && format < 3)
        done = query.exec(QStringLiteral("ALTER TABLE exam ADD COLUMN run TEXT"));
    if (!done || !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)) || !transaction.commit()) {
        *error = tr("%1 could not be brought to this version's exam format: %2")
                     .arg(filePath, sqlProblem(query.lastError()));
        return false;
    }
    format = schemaVersion;
    return true;
}

QString ExamFile::unfinishedRun() const
{
    return QString::fromUtf8(examColumn("run"));
}

bool ExamFile::setRunMark(const QString& began, QString* error)
{
    return setExamColumn("run", began.toUtf8(), error);
}

QByteArray ExamFile::classList() const
{
    return examColumn("classlist");
}

bool ExamFile::setClassList(const QByteArray& json, QString* error)
{
    return setExamColumn("classlist", json, error);
}

// Leaves the pictures of each StoredSheet empty, so that opening a large exam does not load them
// all. Such a sheet must not be handed to putSheet() as it is, which would overwrite the stored
// pictures with nothing.
QVector<StoredSheet> ExamFile::sheets() const
{
    QVector<StoredSheet> sheets;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    // Lets Qt drop each row after it was read instead of keeping the readings in a cache of its
    // own as well.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT position, reading FROM sheets ORDER BY position")))
        return sheets;
    while (query.next()) {
        StoredSheet sheet;
        sheet.position = query.value(0).toInt();
        sheet.reading = query.value(1).toByteArray();
        sheets.append(sheet);
    }
    return sheets;
}

// Empty both when there is no sheet at the position and when the sheet was stored without
// pictures.
QByteArray ExamFile::pictures(int position) const
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.prepare(QStringLiteral("SELECT pictures FROM sheets WHERE position = ?"));
    query.addBindValue(position);
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

bool ExamFile::putSheet(const StoredSheet& sheet, QString* error)
{
    if (readOnly) {
        *error = whyReadOnly;
        return false;
    }
    if (sheet.position >= sheetLimit || sheet.reading.size() > readingLimit || sheet.pictures.size() > picturesLimit) {
        *error = tr("the sheet is past what an exam keeps (%1 sheets, %2 bytes a reading)")
                     .arg(sheetLimit)
                     .arg(readingLimit);
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    Transaction transaction(database, changeOpen);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO sheets (position, reading, pictures) VALUES (?, ?, ?)"));
    query.addBindValue(sheet.position);
    query.addBindValue(sheet.reading);
    query.addBindValue(sheet.pictures);
    if (!transaction.begun() || !query.exec() || !transaction.commit()) {
        *error = sqlProblem(query.lastError().isValid() ? query.lastError() : database.lastError());
        return false;
    }
    return true;
}

bool ExamFile::clearSheets(QString* error)
{
    if (readOnly) {
        *error = whyReadOnly;
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    Transaction transaction(database, changeOpen);
    QSqlQuery query(database);
    if (!transaction.begun() || !query.exec(QStringLiteral("DELETE FROM sheets")) || !transaction.commit()) {
        *error = sqlProblem(query.lastError().isValid() ? query.lastError() : database.lastError());
        return false;
    }
    return true;
}

// Within a directory the order is that of storing. Replacing a decision gives it a new rowid, so
// it moves to the end: after a, b, c, a new decision on a gives b, c, a.
QVector<StoredDecision> ExamFile::decisions() const
{
    QVector<StoredDecision> decisions;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT directory, file, correction FROM decisions ORDER BY directory, rowid")))
        return decisions;
    while (query.next())
        decisions.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toByteArray()});
    return decisions;
}

bool ExamFile::putDecision(const StoredDecision& decision, QString* error, const StoredSheet* sheet)
{
    if (readOnly) {
        *error = whyReadOnly;
        return false;
    }
    if (decision.correction.size() > decisionLimit || (sheet && sheet->reading.size() > readingLimit)) {
        *error = tr("the decision is larger than an exam keeps (%1 bytes)").arg(decisionLimit);
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    Transaction transaction(database, changeOpen);
    QSqlQuery query(database);
    if (decision.correction.isEmpty()) {
        query.prepare(QStringLiteral("DELETE FROM decisions WHERE directory = ? AND file = ?"));
        query.addBindValue(decision.directory);
        query.addBindValue(decision.file);
    } else {
        query.prepare(
            QStringLiteral("INSERT OR REPLACE INTO decisions (directory, file, correction) VALUES (?, ?, ?)"));
        query.addBindValue(decision.directory);
        query.addBindValue(decision.file);
        query.addBindValue(decision.correction);
    }
    bool done = transaction.begun() && query.exec();
    if (done && sheet) {
        query.prepare(QStringLiteral("UPDATE sheets SET reading = ? WHERE position = ?"));
        query.addBindValue(sheet->reading);
        query.addBindValue(sheet->position);
        done = query.exec() && query.numRowsAffected() == 1;
    }
    if (!done || !transaction.commit()) {
        *error = sqlProblem(query.lastError().isValid() ? query.lastError() : database.lastError());
        return false;
    }
    return true;
}

bool ExamFile::beginChange(QString* error)
{
    if (readOnly) {
        *error = whyReadOnly;
        return false;
    }
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    if (changeOpen || !database.transaction()) {
        *error = changeOpen ? tr("a change of the exam is open already") : sqlProblem(database.lastError());
        return false;
    }
    changeOpen = true;
    return true;
}

bool ExamFile::commitChange(QString* error)
{
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    changeOpen = false;
    if (database.commit())
        return true;
    *error = sqlProblem(database.lastError());
    database.rollback();
    return false;
}

void ExamFile::rollBackChange()
{
    if (!changeOpen)
        return;
    changeOpen = false;
    QSqlDatabase::database(connection, false).rollback();
}

} // namespace markvell
