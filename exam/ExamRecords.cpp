/*
 * Turns graded sheets, review pictures, settings and the key into bytes and back. The binary
 * records run through pairs of put and take overloads on a QDataStream; the bytes carry no field
 * names, so both halves of a pair must name the same fields in the same order and widths. A sheet
 * record opens with its layout number, which tells the reader which later fields to expect and
 * whether a checksum closes it. The readers that fill a caller's object build a local one first
 * and hand it over at the end, so input they cannot read leaves the caller's object as it was.
 */
#include "exam/ExamRecords.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace markvell {

namespace {

// The layout of a sheet record; a record of another is not read.
// 2 added every digit's score of each code box, at the end; a record of 1 reads without them.
// 3 added the checksum after the record: the SHA-256 of all before it.
// 4 added the handwriting classifier's opinion of each code box, before the checksum.
constexpr qint32 sheetRecordVersion = 4;
// SHA-256 gives 32 raw bytes, not hex text. The reader cuts exactly this many off the end, so the
// size and the hash in checksumOf must change together.
constexpr int checksumSize = 32;

QByteArray checksumOf(const QByteArray& body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256);
}
constexpr qint32 picturesRecordVersion = 1;

// Plain overloads rather than stream operators: the stream's own templates would look
// for operators of cv:: and of our types where these cannot be found. Declared first,
// so that the templates below see every one of them.
void put(QDataStream& out, const cv::Point& point);
void take(QDataStream& in, cv::Point& point);
void put(QDataStream& out, const CodeDigitScores& scores);
void take(QDataStream& in, CodeDigitScores& scores);
void put(QDataStream& out, const BubbleSearch& search);
void take(QDataStream& in, BubbleSearch& search);
void put(QDataStream& out, const AnswerRow& row);
void take(QDataStream& in, AnswerRow& row);
void put(QDataStream& out, const CorrectAnswer& answer);
void take(QDataStream& in, CorrectAnswer& answer);
void put(QDataStream& out, const ReadWarning& warning);
void take(QDataStream& in, ReadWarning& warning);
void put(QDataStream& out, const SheetItem& item);
void take(QDataStream& in, SheetItem& item);

// The fallback for types the stream can write itself, such as bool, float or QString. The plain
// overloads and the narrower array and QVector templates win over it where they fit.
template <typename T>
void put(QDataStream& out, const T& value)
{
    out << value;
}

template <typename T>
void take(QDataStream& in, T& value)
{
    in >> value;
}

void put(QDataStream& out, const cv::Point& point)
{
    // The casts fix the width in the record at 32 bits, whatever integer type the field has.
    out << qint32(point.x) << qint32(point.y);
}

void take(QDataStream& in, cv::Point& point)
{
    qint32 x = 0, y = 0;
    in >> x >> y;
    point = {x, y};
}

// Only the fields of layout 1 belong here. The later ones are written by sheetRecord after all the
// others; adding them here would shift every byte behind the first box and make older records
// unreadable.
void put(QDataStream& out, const CodeDigitScores& scores)
{
    out << scores.best << scores.runnerUp << scores.empty;
}

void take(QDataStream& in, CodeDigitScores& scores)
{
    in >> scores.best >> scores.runnerUp >> scores.empty;
}

// No length is written, since N is part of the type on both sides. Changing the size of a stored
// array therefore changes the layout and needs a new version.
template <typename T, size_t N>
void put(QDataStream& out, const std::array<T, N>& values)
{
    for (const T& value : values)
        put(out, value);
}

template <typename T, size_t N>
void take(QDataStream& in, std::array<T, N>& values)
{
    for (T& value : values)
        take(in, value);
}

// The count goes first, as 32 bits, then the elements: three points take 4 + 3 * 8 = 28 bytes.
template <typename T>
void put(QDataStream& out, const QVector<T>& values)
{
    out << qint32(values.size());
    for (const T& value : values)
        put(out, value);
}

// A count no record can hold stops the read instead of allocating it.
constexpr qint32 recordListLimit = 1 << 16;

template <typename T>
void take(QDataStream& in, QVector<T>& values)
{
    // A stream already at its end gives a count of 0, hence an empty list; the stream's status
    // keeps the failure.
    qint32 count = 0;
    in >> count;
    values.clear();
    // 65536 elements still pass, 65537 or -1 do not. The list stays empty and the status stays
    // set, since later reads do not clear it; checkSheetRecord looks at it once, after the last
    // field.
    if (count < 0 || count > recordListLimit) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    values.resize(count);
    for (T& value : values)
        take(in, value);
}

void put(QDataStream& out, const BubbleSearch& search)
{
    put(out, search.marks);
    put(out, search.scores);
    out << search.strongestRejected;
}

void take(QDataStream& in, BubbleSearch& search)
{
    take(in, search.marks);
    take(in, search.scores);
    in >> search.strongestRejected;
}

void put(QDataStream& out, const AnswerRow& row)
{
    out << qint32(row.question) << row.answer;
    put(out, row.search);
}

void take(QDataStream& in, AnswerRow& row)
{
    qint32 question = 0;
    in >> question >> row.answer;
    // Read through a qint32 of its own, so that the bytes taken match those put wrote whatever the
    // field's type is.
    row.question = question;
    take(in, row.search);
}

void put(QDataStream& out, const CorrectAnswer& answer)
{
    out << answer.number << answer.answer << answer.score << answer.specificScore << answer.dropped;
}

void take(QDataStream& in, CorrectAnswer& answer)
{
    in >> answer.number >> answer.answer >> answer.score >> answer.specificScore >> answer.dropped;
}

void put(QDataStream& out, const ReadWarning& warning)
{
    out << qint32(warning.icon) << warning.text;
}

void take(QDataStream& in, ReadWarning& warning)
{
    qint32 icon = 0;
    in >> icon >> warning.text;
    // Any number other than None's becomes Warning, so an unknown icon does not cost the whole
    // record, unlike an unknown item kind below.
    warning.icon = icon == qint32(ReadWarning::Icon::None) ? ReadWarning::Icon::None : ReadWarning::Icon::Warning;
}

void put(QDataStream& out, const SheetItem& item)
{
    out << qint32(item.kind) << qint32(item.index);
}

void take(QDataStream& in, SheetItem& item)
{
    qint32 kind = 0, index = 0;
    in >> kind >> index;
    // Version and Answer must stay the first and last kinds for this range to cover them all; a
    // kind added outside them would make its records unreadable. The numbers themselves are
    // stored, so reordering the kinds would change what old records mean.
    if (kind < qint32(SheetItem::Kind::Version) || kind > qint32(SheetItem::Kind::Answer))
        in.setStatus(QDataStream::ReadCorruptData);
    item = {SheetItem::Kind(kind), index};
}

// Called on every stream here before its first field, writing or reading. The pinned version keeps
// the encoding of Qt's own types the same when the program is built with a newer Qt.
void prepare(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    // Scores are floats: written as such, they come back bit for bit.
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

} // namespace

KeyRows defaultKeyRows()
{
    KeyRows rows;
    rows.fill(defaultKeyRow());
    return rows;
}

QByteArray sheetRecord(const GradedSheet& sheet)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    // The layout number must stay first and keep its width: the reader needs it before it can tell
    // how the rest is laid out.
    out << sheetRecordVersion << sheet.path << qint32(sheet.page) << sheet.copyPath << sheet.read << sheet.version
        << sheet.code;
    put(out, sheet.answers);
    out << sheet.readVersion << sheet.readCode;
    const SheetReadDetails& details = sheet.details;
    put(out, details.versionSearch);
    put(out, details.codeScores);
    out << details.codeStrokes.measured;
    put(out, details.codeStrokes.boxes);
    put(out, details.rows);
    out << details.ink.measured;
    put(out, details.ink.version);
    put(out, details.ink.answers);
    out << details.ink.printContrast;
    put(out, sheet.warnings);
    out << sheet.sha256;
    put(out, sheet.decided);
    put(out, sheet.corrected);
    out << sheet.correctionOutdated << sheet.copyWritten << sheet.copyError;
    // These fields stand behind everything of layout 1, so a reader can stop before them. No count
    // is written: the reader walks the boxes it has already filled from codeScores.
    for (const CodeDigitScores& box : details.codeScores) {
        out << box.digitsScored;
        put(out, box.digits);
    }
    // A loop of its own, not joined with the one above: joined, the fields of layout 4 would lie
    // between those of layout 2, and records of 2 and 3 would no longer read.
    for (const CodeDigitScores& box : details.codeScores) {
        out << box.classified << box.confident << box.crowded;
        put(out, box.likelihood);
    }
    // The hash covers the layout number too. It is appended as bare bytes, outside the stream, so
    // no length stands before it.
    return bytes + checksumOf(bytes);
}

// False for a Damaged record as well, although sheet has been overwritten by then; go by the
// result, not by whether sheet changed.
bool readSheetRecord(const QByteArray& record, GradedSheet* sheet)
{
    return checkSheetRecord(record, sheet) == RecordState::Sound;
}

RecordState checkSheetRecord(const QByteArray& record, GradedSheet* sheet)
{
    qint32 version = 0, page = 0;
    {
        // The number is read ahead through a stream of its own, because it decides whether the
        // last 32 bytes are a checksum to cut off before the real read. An empty record leaves it
        // at 0, which the range test turns away.
        QDataStream in(record);
        prepare(in);
        in >> version;
    }
    if (version < 1 || version > sheetRecordVersion)
        return RecordState::Unreadable;
    QByteArray body = record;
    // Stays true for layouts 1 and 2, which have no checksum to fail.
    bool sound = true;
    if (version >= 3) {
        if (record.size() < checksumSize)
            return RecordState::Unreadable;
        // Of a 500-byte record, 468 bytes are the body and 32 the checksum. A mismatch is only
        // noted here and the read goes on, so that a damaged record can still give up its path and
        // page.
        body.chop(checksumSize);
        sound = record.right(checksumSize) == checksumOf(body);
    }
    QDataStream in(body);
    prepare(in);
    in >> version;
    GradedSheet read;
    in >> read.path >> page >> read.copyPath >> read.read >> read.version >> read.code;
    take(in, read.answers);
    in >> read.readVersion >> read.readCode;
    read.page = page;
    SheetReadDetails& details = read.details;
    take(in, details.versionSearch);
    take(in, details.codeScores);
    in >> details.codeStrokes.measured;
    take(in, details.codeStrokes.boxes);
    take(in, details.rows);
    in >> details.ink.measured;
    take(in, details.ink.version);
    take(in, details.ink.answers);
    in >> details.ink.printContrast;
    take(in, read.warnings);
    in >> read.sha256;
    take(in, read.decided);
    take(in, read.corrected);
    in >> read.correctionOutdated >> read.copyWritten >> read.copyError;
    // A record of layout 1 ends before this; its boxes keep the values CodeDigitScores starts
    // with.
    if (version >= 2)
        for (CodeDigitScores& box : details.codeScores) {
            in >> box.digitsScored;
            take(in, box.digits);
        }
    if (version >= 4)
        for (CodeDigitScores& box : details.codeScores) {
            in >> box.classified >> box.confident >> box.crowded;
            take(in, box.likelihood);
        }
    // The status catches a record too short or with a bad count or kind; atEnd catches bytes left
    // over, which means the fields and the layout disagree. The second test works only because the
    // checksum was cut off the body.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return RecordState::Unreadable;
    *sheet = std::move(read);
    // Damaged means the fields still parsed though the hash differs. A change that breaks the
    // parsing itself has already returned Unreadable.
    return sound ? RecordState::Sound : RecordState::Damaged;
}

// These records have a layout number of their own, apart from the sheets', and no checksum.
QByteArray picturesRecord(const ReviewPictures& pictures)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    out << picturesRecordVersion << pictures.version << pictures.code << pictures.scan << pictures.rows;
    return bytes;
}

ReviewPictures readPicturesRecord(const QByteArray& record)
{
    QDataStream in(record);
    prepare(in);
    qint32 version = 0;
    in >> version;
    ReviewPictures pictures;
    // Only the one layout is read, not a range: raising the number makes every older pictures
    // record come back empty.
    if (version != picturesRecordVersion)
        return pictures;
    in >> pictures.version >> pictures.code >> pictures.scan >> pictures.rows;
    // A read that failed midway gives empty pictures rather than some filled and some not. The
    // result carries no error, so empty is all a caller sees.
    return in.status() == QDataStream::Ok ? pictures : ReviewPictures();
}

QByteArray settingsJson(const ExamSettings& settings)
{
    QJsonArray versions;
    for (const bool on : settings.versions)
        versions.append(on);
    const AnnotationOptions& a = settings.annotation;
    const QJsonObject object{
        {QStringLiteral("firstQuestion"), settings.firstQuestion},
        {QStringLiteral("lastQuestion"), settings.lastQuestion},
        {QStringLiteral("versionSensitivity"), settings.sensitivities.version},
        {QStringLiteral("answerSensitivity"), settings.sensitivities.answer},
        {QStringLiteral("codeSensitivity"), settings.sensitivities.code},
        {QStringLiteral("versions"), versions},
        {QStringLiteral("markCorrect"), a.markCorrect},
        {QStringLiteral("dateTime"), a.dateTime},
        {QStringLiteral("scoreOnSheet"), a.scoreOnSheet},
        {QStringLiteral("legend"), a.legend},
        {QStringLiteral("subject"), a.subject},
        {QStringLiteral("dateTimeText"), a.dateTimeText},
        {QStringLiteral("writeCopy"), settings.writeCopy},
        {QStringLiteral("scanned"), settings.scanned.toString(Qt::ISODateWithMs)},
        {QStringLiteral("name"), settings.name},
        {QStringLiteral("source"), settings.source},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A missing field, or one of the wrong type, falls back to a default, so settings written before a
// field existed still read. Only broken JSON, a top level that is no object, or an impossible
// question range is refused.
bool parseSettingsJson(const QByteArray& json, ExamSettings* settings)
{
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(json, &problem);
    if (problem.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    ExamSettings read;
    read.firstQuestion = object.value(QStringLiteral("firstQuestion")).toInt(read.firstQuestion);
    read.lastQuestion = object.value(QStringLiteral("lastQuestion")).toInt(read.lastQuestion);
    // Together the three tests keep both ends within 1 and questionCount. A range of 5 to 5 is one
    // question and passes; 10 to 5 is refused.
    if (read.firstQuestion < 1 || read.lastQuestion > SheetLayout::questionCount ||
        read.firstQuestion > read.lastQuestion)
        return false;
    read.sensitivities.version =
        object.value(QStringLiteral("versionSensitivity")).toDouble(read.sensitivities.version);
    read.sensitivities.answer = object.value(QStringLiteral("answerSensitivity")).toDouble(read.sensitivities.answer);
    read.sensitivities.code = object.value(QStringLiteral("codeSensitivity")).toDouble(read.sensitivities.code);
    const QJsonArray versions = object.value(QStringLiteral("versions")).toArray();
    // Stops at the shorter of the two: surplus entries are ignored and versions without an entry
    // keep their default. An entry that is no boolean counts as on.
    for (int k = 0; k < int(read.versions.size()) && k < versions.size(); ++k)
        read.versions[size_t(k)] = versions.at(k).toBool(true);
    AnnotationOptions& a = read.annotation;
    a.markCorrect = object.value(QStringLiteral("markCorrect")).toBool(a.markCorrect);
    a.dateTime = object.value(QStringLiteral("dateTime")).toBool(a.dateTime);
    a.scoreOnSheet = object.value(QStringLiteral("scoreOnSheet")).toBool(a.scoreOnSheet);
    a.legend = object.value(QStringLiteral("legend")).toBool(a.legend);
    a.subject = object.value(QStringLiteral("subject")).toString();
    a.dateTimeText = object.value(QStringLiteral("dateTimeText")).toString();
    read.writeCopy = object.value(QStringLiteral("writeCopy")).toBool(true);
    // A missing or malformed time gives an invalid QDateTime, which is also what an unset one
    // comes back as, since it is written as empty text.
    read.scanned = QDateTime::fromString(object.value(QStringLiteral("scanned")).toString(), Qt::ISODateWithMs);
    read.name = object.value(QStringLiteral("name")).toString();
    read.source = object.value(QStringLiteral("source")).toString();
    *settings = read;
    return true;
}

// Rows and fields are told apart by position alone, so their order is part of the format.
QByteArray keyJson(const KeyRows& rows)
{
    QJsonArray array;
    for (const KeyRowTexts& row : rows) {
        QJsonArray texts;
        for (const QString& text : row)
            texts.append(text);
        array.append(texts);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

bool parseKeyJson(const QByteArray& json, KeyRows* rows)
{
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(json, &problem);
    // Unlike the settings, the key has no defaults to fall back on: one row too few or too many
    // would leave rows unmatched, so the whole key is refused.
    if (problem.error != QJsonParseError::NoError || !document.isArray() ||
        document.array().size() != int(rows->size()))
        return false;
    KeyRows read;
    const QJsonArray array = document.array();
    for (int row = 0; row < array.size(); ++row) {
        // A row that is no array turns into an empty one here and fails the size test that
        // follows.
        const QJsonArray texts = array.at(row).toArray();
        if (texts.size() != keyRowFieldCount)
            return false;
        // A field that is no string, such as a bare number 5, is read as empty text.
        for (int field = 0; field < keyRowFieldCount; ++field)
            read[size_t(row)][size_t(field)] = texts.at(field).toString();
    }
    *rows = read;
    return true;
}

} // namespace markvell
