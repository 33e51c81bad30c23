#pragma once

// What a teacher decided on readings the reader was unsure of, kept beside the scans in
// one small JSON file per directory (docs/corrections.md). A correction belongs to one
// scan, named by its file name and the SHA-256 of its bytes: a scan replaced by another
// image no longer matches, and its corrections no longer apply.

#include "recognition/SheetReader.h"
#include "vocabulary/SheetItem.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

struct CorrectAnswer;

struct SheetCorrection
{
    QString file;               // the scan's file name, without its directory
    QByteArray sha256;          // of the scan's bytes, 64 lower-case hex digits
    QString version;            // "A".."E"; empty: as read
    QString code;               // 1 to 8 digits; empty: as read
    QMap<int, QString> answers; // question -> "A".."E", "Z" (none) or "W" (several)

    bool isEmpty() const { return version.isEmpty() && code.isEmpty() && answers.isEmpty(); }
};

struct Corrections
{
    QVector<SheetCorrection> sheets; // at most one per file name

    // The correction of the scan named file whose bytes hash to sha256; null if none.
    const SheetCorrection* find(const QString& file, const QByteArray& sha256) const;
    // The correction naming the file, whatever its hash; null if none.
    const SheetCorrection* named(const QString& file) const;
    bool names(const QString& file) const { return named(file) != nullptr; }
    // The correction of the scan at path, by its file name and bytes; null if none. The
    // scan is hashed only when a correction names it.
    const SheetCorrection* forScan(const QString& path) const;
    // Puts correction in place of any other for the same file (an empty one removes it).
    void set(const SheetCorrection& correction);
};

// The corrections of several scan folders. A scan takes those of its own folder only:
// two folders may each hold a "sheet.jpg", and a decision on one is no decision on the
// other.
class FolderCorrections
{
public:
    // The corrections of folder, however its path is spelt; none when it has none.
    const Corrections& of(const QString& folder) const;
    // Those of the folder the scan (or the file of a page) lies in.
    const Corrections& forItem(const ScanItem& item) const;
    void set(const QString& folder, const Corrections& corrections);
    // Absolute, sorted.
    QStringList folders() const { return byFolder.keys(); }

private:
    QMap<QString, Corrections> byFolder; // by absolute path
};

// The file a scan directory keeps its corrections in.
QString correctionsFilePath(const QString& scanDirectory);

// Larger files are refused unread: a directory's corrections take a few kilobytes.
constexpr qint64 correctionsFileLimit = 4 * 1024 * 1024;

// Parses the file's bytes strictly: any fault refuses the whole file, with the reason.
bool parseCorrections(const QByteArray& bytes, Corrections* corrections, QString* error);
QByteArray correctionsJson(const Corrections& corrections);

// A missing file is no corrections. False, with the reason, when the file cannot be
// read or is refused; corrections is then left as it was.
bool readCorrectionsFile(const QString& path, Corrections* corrections, QString* error);
// Written as a whole, so that a crash never leaves half a file behind.
bool writeCorrectionsFile(const QString& path, const Corrections& corrections, QString* error);

// A scan read with the teacher's correction of it applied, when the corrections hold one
// for its bytes: the reading as corrected, the items decided and those changed. The
// copy shows each changed answer as decided, not as it was read (changedAnswers).
struct CorrectedReading
{
    SheetReading reading;
    QString readVersion, readCode; // before the correction
    SheetItems decided;
    SheetItems corrected;
    bool outdated = false; // a correction names the scan, but its bytes are not those decided on
};
// The answers of answers that corrected changed, as decided.
QVector<CorrectAnswer> changedAnswers(const QVector<CorrectAnswer>& answers, const SheetItems& corrected);
// settings.fileHash asks for the scan's SHA-256 whatever the corrections hold.
CorrectedReading readCorrectedSheet(const QString& path, SheetReadSettings settings, const SheetReadHooks& hooks,
                                    const Corrections& corrections);
// The same for a whole image or a page, decoded by load; a page's correction is found
// by its name ("stack p3") and the SHA-256 of its pixels.
CorrectedReading readCorrectedSheet(const ScanItem& item, const SheetLoader& load, SheetReadSettings settings,
                                    const SheetReadHooks& hooks, const Corrections& corrections);

// A correction a batch did not apply, which the teacher must hear of: the decision was
// taken on another scan than the one there now, or on a scan that is gone.
struct UnappliedCorrection
{
    enum class Why { ScanChanged, ScanMissing };
    QString file;
    Why why = Why::ScanChanged;
};
// The corrections of a batch of directory that no scan took, in the corrections' order:
// those named in outdated (scans read whose bytes changed), and those whose scan (for a
// page "stack p3", its stack.pdf, .tif or .tiff) is not in directory.
QVector<UnappliedCorrection> unappliedCorrections(const Corrections& corrections, const QString& directory,
                                                  const QStringList& outdated);
// "sheet-07.jpg: the scan has changed since it was corrected", "...: there is no such scan".
QString unappliedCorrectionText(const UnappliedCorrection& correction);

// The SHA-256 of the file's bytes in hex; empty when it cannot be read.
QByteArray fileSha256(const QString& path);
// What a correction is checked against: the file's bytes for a whole image, the pixels
// of the page, decoded by load, for a page.
QByteArray scanItemSha256(const ScanItem& item, const SheetLoader& load);

// The reading with the correction applied to its version, code and answers (a
// question the reading has no record of is left out). Returns what was changed: the
// version, the code and the answers, in that order; an item the teacher set to what was
// read is decided but not changed.
SheetItems applyCorrection(const SheetCorrection& correction, QString* version, QString* code,
                           QVector<CorrectAnswer>* answers);

// Every item the teacher decided, changed or not, in the same order.
SheetItems decidedItems(const SheetCorrection& correction);

} // namespace markvell
