#pragma once

// The file an exam is kept in: one SQLite database, written through Qt's SQL module.
// Every change is one transaction, so a program killed at any moment leaves a file that
// opens with everything committed before it. The file says what it is (an application
// id) and which layout it has (a schema version): a file of a newer version, a damaged
// file or one that is no exam is refused and never written to. One program at a time
// writes an exam; another that opens it gets it read-only and is told why. The lock
// belongs to the file, whatever name (a link) led to it.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

class QLockFile;

namespace markvell {

// One row of the exam's sheets, as the file holds it: the reading and the pictures are
// blobs of ExamRecords.
struct StoredSheet
{
    int position = 0; // in the exam's order, from 0
    QByteArray reading;
    QByteArray pictures;
};

// A teacher's decision on the sheets of one directory, as the corrections file writes
// it (one sheet's correction).
struct StoredDecision
{
    QString directory;
    QString file;
    QByteArray correction;
};

class ExamFile
{
public:
    enum class Mode { Open, Create };
    // Opens the exam at path, or creates it when mode is Create and there is no file
    // there. Null, with a reason for a person, when it cannot be opened or is refused.
    static std::unique_ptr<ExamFile> open(const QString& path, Mode mode, QString* error);
    ~ExamFile();
    ExamFile(const ExamFile&) = delete;
    ExamFile& operator=(const ExamFile&) = delete;

    QString path() const { return filePath; }
    // Open in another program: readable, but every change is refused.
    bool isReadOnly() const { return readOnly; }
    // Why it is read-only, for a person; empty when it is not.
    QString readOnlyReason() const { return whyReadOnly; }
    // Open for writing in another program: what this one reads may be changing.
    bool isOpenElsewhere() const { return elsewhere; }

    // The exam's settings and key, each a JSON document; empty when never written.
    QByteArray settings() const;
    QByteArray key() const;
    bool setSettings(const QByteArray& json, QString* error);
    bool setKey(const QByteArray& json, QString* error);
    // Brings a file of an earlier format to this one, in one step, once everything in it
    // was read; a read-only file stays as it is. False, with the reason, when it failed.
    bool upgrade(QString* error);
    // The class list the sheets are matched against, a JSON document; empty for none.
    QByteArray classList() const;
    bool setClassList(const QByteArray& json, QString* error);

    // When the recording run still under way began (ISO 8601); empty when the last one
    // ended. A run killed halfway leaves it set. An empty began says the run ended.
    QString unfinishedRun() const;
    bool setRunMark(const QString& began, QString* error);

    // The sheets' readings in position order; the pictures are read one sheet at a time.
    QVector<StoredSheet> sheets() const;
    QByteArray pictures(int position) const;
    // Puts one sheet in, replacing the one at its position.
    bool putSheet(const StoredSheet& sheet, QString* error);
    // Takes every sheet out: a new batch in the same exam.
    bool clearSheets(QString* error);

    QVector<StoredDecision> decisions() const;
    // Puts one decision in, replacing that of the same file of the same directory; an
    // empty correction takes it out. With sheet, the reading it changed goes in with it,
    // in the same transaction; the sheet's pictures stay as they are.
    bool putDecision(const StoredDecision& decision, QString* error, const StoredSheet* sheet = nullptr);

    // Several changes that must land together (a new batch with its settings, key and
    // decisions, say): every change from beginChange to commitChange is one transaction,
    // and a program killed before the commit leaves the file as it was before them.
    // rollBackChange takes them all back. False, with the reason, when it failed.
    bool beginChange(QString* error);
    bool commitChange(QString* error);
    void rollBackChange();

    // The schema this program writes; a file of a later one is refused. 2 added the
    // class list, 3 the mark of a run under way; an earlier file is brought to 3 when it
    // is opened for writing.
    static constexpr int schemaVersion = 3;
    // What an exam may claim: a file past any of these is refused before it is read,
    // so that no file can make the program allocate without bound.
    static constexpr qint64 sheetLimit = 100000;
    static constexpr qint64 readingLimit = 1 << 20;    // bytes of one sheet's reading
    static constexpr qint64 readingsLimit = 1ll << 30; // of all readings together
    static constexpr qint64 picturesLimit = 32 << 20;  // of one sheet's pictures
    static constexpr qint64 decisionLimit = 1 << 20;   // bytes of one decision, or of the
                                                       // settings or key
    // The class list kept as JSON with its file's bytes in base64: a list file as large
    // as a class list may be, and room for the rest.
    static constexpr qint64 classListLimit = (qint64(10) << 20) * 4 / 3 + (64 << 10);
    // "MkVl": what marks an SQLite file as an exam.
    static constexpr qint32 applicationId = 0x4d6b566c;

private:
    ExamFile() = default;
    bool setExamColumn(const char* column, const QByteArray& json, QString* error);
    QByteArray examColumn(const char* column) const;
    QString connection;
    QString filePath;
    bool readOnly = false;
    QString whyReadOnly;
    int format = schemaVersion; // of the file as it was opened
    bool changeOpen = false;
    bool elsewhere = false;
    std::unique_ptr<QLockFile> lock;
    int fileLock = -1; // the exam file itself, locked whatever name it has
};

} // namespace markvell
