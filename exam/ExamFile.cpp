#include "exam/ExamFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace markvell {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("markvell", text);
}

QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("markvell-exam-%1").arg(counter.fetchAndAddRelaxed(1));
}

const char* const schema[] = {
    "CREATE TABLE exam (id INTEGER PRIMARY KEY CHECK (id = 1), settings BLOB, key BLOB, classlist BLOB)",
    "INSERT INTO exam (id) VALUES (1)",
    "CREATE TABLE sheets (position INTEGER PRIMARY KEY, reading BLOB NOT NULL, pictures BLOB)",
    "CREATE TABLE decisions (directory TEXT NOT NULL, file TEXT NOT NULL, correction BLOB NOT NULL, "
    "PRIMARY KEY (directory, file))",
};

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

QString sqlProblem(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.isEmpty() ? tr("the database refused the change") : text;
}

bool createExamFile(const QString& path, QString* error)
{
    const QString fresh = path + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(fresh);
    bool made = false;
    QString problem;
    {
        const QString name = newConnectionName();
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(fresh);
            if (database.open()) {
                QSqlQuery query(database);
                made = query.exec(QStringLiteral("PRAGMA application_id = %1").arg(ExamFile::applicationId)) &&
                    query.exec(QStringLiteral("PRAGMA user_version = %1").arg(ExamFile::schemaVersion)) &&
                    database.transaction();
                for (const char* statement : schema)
                    made = made && query.exec(QString::fromLatin1(statement));
                made = made && database.commit();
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

    // One program writes an exam at a time; a lock left by a program that was killed
    // names a process that is gone and is taken over.
    file->lock = std::make_unique<QLockFile>(file->filePath + QStringLiteral(".lock"));
    file->lock->setStaleLockTime(0);
    if (!file->lock->tryLock(0)) {
        qint64 pid = 0;
        QString host, application;
        if (file->lock->error() == QLockFile::LockFailedError && file->lock->getLockInfo(&pid, &host, &application))
            file->whyReadOnly = tr("%1 is open in another program (%2, process %3 on %4): it is shown read-only, "
                                   "and nothing can be changed here until that program closes it.")
                                    .arg(path, application)
                                    .arg(pid)
                                    .arg(host);
        else
            file->whyReadOnly = tr("%1 cannot be locked for writing (its folder is not writable?): it is shown "
                                   "read-only.")
                                    .arg(path);
        file->readOnly = true;
    }

    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), file->connection);
    database.setDatabaseName(file->filePath);
    // A reader waits while the writer commits, instead of failing.
    database.setConnectOptions(file->readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                              : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!database.open()) {
        *error = tr("%1 cannot be opened: %2").arg(path, sqlProblem(database.lastError()));
        return nullptr;
    }
    QSqlQuery query(database);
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
}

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
    // An exam of format 1 gains the class list's column in one step; read-only, it is
    // read without one.
    if (readOnly || format >= schemaVersion)
        return true;
    QSqlDatabase database = QSqlDatabase::database(connection, false);
    Transaction transaction(database, changeOpen);
    QSqlQuery query(database);
    if (!transaction.begun() || !query.exec(QStringLiteral("ALTER TABLE exam ADD COLUMN classlist BLOB")) ||
        !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)) || !transaction.commit()) {
        *error = tr("%1 could not be brought to this version's exam format: %2")
                     .arg(filePath, sqlProblem(query.lastError()));
        return false;
    }
    format = schemaVersion;
    return true;
}

QByteArray ExamFile::classList() const
{
    return examColumn("classlist");
}

bool ExamFile::setClassList(const QByteArray& json, QString* error)
{
    return setExamColumn("classlist", json, error);
}

QVector<StoredSheet> ExamFile::sheets() const
{
    QVector<StoredSheet> sheets;
    QSqlQuery query(QSqlDatabase::database(connection, false));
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
