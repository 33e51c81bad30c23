#include "classlist/ClassList.h"

#include "files/RegularFile.h"
#include "reports/CsvTable.h"

#include <QCoreApplication>
#include <QTextCodec>

namespace markvell {

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The offset of the first byte that is not well-formed UTF-8 (overlong forms and
// surrogates included), or -1. QString::fromUtf8 would put U+FFFD in silently, and a
// list saved in a legacy code page would then give names with holes in them.
int firstInvalidUtf8(const QByteArray& bytes)
{
    const int size = int(bytes.size());
    const auto byte = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
    for (int i = 0; i < size;) {
        const unsigned char lead = byte(i);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (i + length > size || byte(i + 1) < low || byte(i + 1) > high)
            return i;
        for (int k = 2; k < length; ++k)
            if (!isContinuation(byte(i + k)))
                return i;
        i += length;
    }
    return -1;
}

// The offset of the first character that is no text, or -1: a control character other
// than the tab and the line ends (a NUL first of all, which would end the text early
// where Qt reads it as a C string), DEL, or a C1 control, which no keyboard types and
// which a list saved in a legacy code page and read as Latin-1 is full of.
int firstControl(const QByteArray& bytes)
{
    const int size = int(bytes.size());
    for (int i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return i;
        if (c == 0xC2 && i + 1 < size && static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(bytes[i + 1]) <= 0x9F)
            return i;
    }
    return -1;
}

// A lone CR, as older Mac spreadsheets end their lines, becomes a line feed; CR LF stays.
// A CR is never part of a multi-byte UTF-8 character, so the bytes can be changed as bytes.
QByteArray withLineFeeds(QByteArray bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            bytes[i] = '\n';
    return bytes;
}

int lineAt(const QByteArray& bytes, int offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

enum class Utf16 { No, LittleEndian, BigEndian };

// UTF-16 saved without a byte-order mark: its first characters, a header in a Latin
// script, put a NUL in every other byte. Half of the first 32 characters so, and none the
// other way round, is enough; a NUL in an 8-bit list puts one NUL among many.
Utf16 utf16WithoutMark(const QByteArray& bytes)
{
    const int pairs = int(qMin<qint64>(bytes.size(), 64) / 2);
    int little = 0, big = 0;
    for (int k = 0; k < pairs; ++k) {
        const bool lowNul = bytes[2 * k] == '\0', highNul = bytes[2 * k + 1] == '\0';
        if (lowNul && highNul)
            return Utf16::No;
        little += highNul ? 1 : 0;
        big += lowNul ? 1 : 0;
    }
    if (pairs < 2 || (little > 0) == (big > 0))
        return Utf16::No;
    if (2 * qMax(little, big) < pairs)
        return Utf16::No;
    return little > 0 ? Utf16::LittleEndian : Utf16::BigEndian;
}

// The UTF-16 text as UTF-8; false when it is cut short or holds a lone surrogate.
bool utf16ToUtf8(const QByteArray& bytes, const char* codec, QByteArray* utf8)
{
    if (bytes.size() % 2 != 0)
        return false;
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName(codec)->toUnicode(bytes.constData(), int(bytes.size()), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return false;
    *utf8 = text.toUtf8();
    return true;
}

// A header as it is compared: without letter case, blanks round it, or the difference
// between "Student_ID" and "student  id".
QString headerKey(const QString& text)
{
    QString key;
    bool gap = false;
    for (const QChar c : text.trimmed().toCaseFolded()) {
        if (c.isSpace() || c == QLatin1Char('_')) {
            gap = true;
            continue;
        }
        if (gap && !key.isEmpty())
            key += QLatin1Char(' ');
        gap = false;
        key += c;
    }
    return key;
}

// The first column headed by any of names, or -1.
int columnOf(const QStringList& keys, const QStringList& names, int except = -1)
{
    for (int column = 0; column < keys.size(); ++column)
        if (column != except && names.contains(keys[column]))
            return column;
    return -1;
}

bool isBlank(const QStringList& fields)
{
    for (const QString& field : fields)
        if (!classListCode(field).isEmpty())
            return false;
    return true;
}

bool isCode(const QString& code)
{
    if (code.isEmpty() || code.size() > 8)
        return false;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// What is wrong with a code that is not 1 to 8 digits, without quoting it: the column
// may hold a login or a name, and a message may reach standard error.
QString codeFault(const QString& code)
{
    if (code.isEmpty())
        return QCoreApplication::translate("markvell", "it is empty");
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QCoreApplication::translate("markvell", "it holds characters other than the digits 0 to 9");
    return QCoreApplication::translate("markvell", "it has %1 digits").arg(code.size());
}

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    return quoted.join(QStringLiteral(", "));
}
} // namespace

const Student* ClassList::find(const QString& code) const
{
    const int index = indexOf(code);
    return index < 0 ? nullptr : &students[index];
}

int ClassList::indexOf(const QString& code) const
{
    return byCode.value(classListCode(code), -1);
}

QString classListCode(const QString& text)
{
    QString code;
    code.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace()) // a non-breaking space too, as spreadsheets paste it
            code += c;
    return code;
}

namespace {
// The bytes as UTF-8 text with LF or CR LF line ends, or false with the reason; the
// encoding and the byte-order mark go into dialect.
bool textOf(const QByteArray& bytes, QByteArray* text, CsvDialect* dialect, QString* error)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) {
        body.remove(0, 3);
        dialect->byteOrderMark = true;
    }
    // A spreadsheet's "Unicode text" is UTF-16 behind its byte-order mark: read as such.
    if ((body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF")) && body.size() % 2 == 0) {
        dialect->byteOrderMark = true;
        dialect->encoding = body.startsWith("\xFF\xFE") ? CsvDialect::Encoding::Utf16LittleEndian
                                                        : CsvDialect::Encoding::Utf16BigEndian;
        if (!utf16ToUtf8(body, "UTF-16", &body))
            return fail(error, QCoreApplication::translate("markvell", "the text is not valid UTF-16"));
    } else if (const Utf16 order =
                   body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF") ? Utf16::No : utf16WithoutMark(body);
               order != Utf16::No) {
        dialect->encoding = order == Utf16::LittleEndian ? CsvDialect::Encoding::Utf16LittleEndian
                                                         : CsvDialect::Encoding::Utf16BigEndian;
        if (!utf16ToUtf8(body, order == Utf16::LittleEndian ? "UTF-16LE" : "UTF-16BE", &body))
            return fail(error,
                        QCoreApplication::translate("markvell",
                                                    "the text is UTF-16 without a byte-order mark, and it is "
                                                    "not valid UTF-16; save the class list as UTF-8 CSV"));
    }
    body = withLineFeeds(body);
    const int invalid = firstInvalidUtf8(body);
    if (invalid >= 0)
        return fail(
            error,
            QCoreApplication::translate("markvell", "line %1: the text is not UTF-8; save the class list as UTF-8 CSV")
                .arg(lineAt(body, invalid)));
    const int control = firstControl(body);
    if (control >= 0) {
        const int line = lineAt(body, control);
        if (body[control] == '\0')
            return fail(
                error,
                QCoreApplication::translate("markvell",
                                            "line %1: the text holds a NUL byte, which is no text; save the class "
                                            "list as UTF-8 CSV")
                    .arg(line));
        const uint code = static_cast<unsigned char>(body[control]) == 0xC2
            ? static_cast<unsigned char>(body[control + 1])
            : static_cast<unsigned char>(body[control]);
        return fail(error,
                    QCoreApplication::translate("markvell",
                                                "line %1: the text holds the control character U+%2, which is no text; "
                                                "save the class list as UTF-8 CSV")
                        .arg(line)
                        .arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
    *text = body;
    return true;
}

QString columnNumbers(const QVector<int>& columns)
{
    QStringList numbers;
    for (const int column : columns)
        numbers.append(QString::number(column + 1));
    return numbers.join(QStringLiteral(", "));
}

// The column a user chose: by its name as the header writes it, else by its name in any
// letter case when one column has it, else by its number from 1 ("3" or "#3"). -1, with
// the reason, for none or for a name several columns share.
int chosenColumn(const QStringList& header, const QStringList& keys, const QString& chosen, int line, QString* error)
{
    const QString name = chosen.trimmed();
    const QString key = headerKey(name);
    QVector<int> exact, folded;
    for (int column = 0; column < header.size(); ++column) {
        if (header[column].trimmed() == name)
            exact.append(column);
        if (keys[column] == key)
            folded.append(column);
    }
    const QVector<int>& matches = exact.isEmpty() ? folded : exact;
    if (matches.size() == 1)
        return matches[0];
    if (matches.size() > 1) {
        fail(error,
             QCoreApplication::translate("markvell",
                                         "line %1: the columns %2 are each headed \"%3\"; choose "
                                         "one by its number (as \"#%4\") or rename the others")
                 .arg(line)
                 .arg(columnNumbers(matches), name)
                 .arg(matches[0] + 1));
        return -1;
    }
    bool number = false;
    const int position = QString(name.startsWith(QLatin1Char('#')) ? name.mid(1) : name).toInt(&number);
    if (number && position >= 1 && position <= header.size())
        return position - 1;
    if (number)
        fail(error,
             QCoreApplication::translate("markvell", "line %1: no column %2: the header has %3 columns")
                 .arg(line)
                 .arg(position)
                 .arg(header.size()));
    else
        fail(error,
             QCoreApplication::translate("markvell", "line %1: no column \"%2\" in the header").arg(line).arg(name));
    return -1;
}

// A name longer than this is no name: the copy could not show it, and a list that holds
// one is broken. Any other field gets what a spreadsheet's cell holds at most.
constexpr int nameFieldLimit = 1000;
constexpr int fieldLimit = 32767;
} // namespace

bool parseClassList(const QByteArray& bytes, const QString& codeColumnName, ClassList* list, QString* error)
{
    if (bytes.size() > classListFileLimit)
        return fail(error, QCoreApplication::translate("markvell", "it is larger than 10 MB: no class list"));
    QByteArray body;
    CsvDialect dialect;
    if (!textOf(bytes, &body, &dialect, error))
        return false;
    // Lone CRs are line feeds by now, and no NUL can cut the text short.
    const QString text = QString::fromUtf8(body.constData(), int(body.size()));

    dialect.separator = csvSeparatorOf(text);
    QVector<CsvRecord> rows;
    if (!parseCsvRecords(text, dialect.separator, &rows, error))
        return false;
    int first = 0;
    while (first < rows.size() && isBlank(rows[first].fields))
        ++first;
    if (first == rows.size())
        return fail(error, QCoreApplication::translate("markvell", "the class list is empty: it has no header row"));

    ClassList read;
    read.dialect = dialect;
    const CsvRecord& headerRow = rows[first];
    read.header = headerRow.fields;
    QStringList keys;
    for (const QString& name : read.header)
        keys.append(headerKey(name));
    const QStringList codeNames = {QStringLiteral("code"), QStringLiteral("student code"), QStringLiteral("id"),
                                   QStringLiteral("student id")};
    if (!codeColumnName.trimmed().isEmpty()) {
        read.codeColumn = chosenColumn(read.header, keys, codeColumnName, headerRow.line, error);
        if (read.codeColumn < 0)
            return false;
    } else {
        // A column headed as the code outranks one headed as an ID (a school's own number
        // often stands beside the code on the sheet); two of one rank are ambiguous.
        QVector<int> candidates;
        for (const int rank : {0, 2})
            if (candidates.isEmpty())
                for (int column = 0; column < keys.size(); ++column)
                    if (keys[column] == codeNames[rank] || keys[column] == codeNames[rank + 1])
                        candidates.append(column);
        if (candidates.isEmpty())
            return fail(
                error,
                QCoreApplication::translate(
                    "markvell", "line %1: no code column: the header has none of %2; head the column of the codes so")
                    .arg(headerRow.line)
                    .arg(quotedList(codeNames)));
        // Taking the first would grade by whatever the other holds without a word.
        if (candidates.size() > 1)
            return fail(
                error,
                QCoreApplication::translate("markvell",
                                            "line %1: the columns %2 could each hold the codes; choose one by its "
                                            "exact name or its number (as \"#%3\"), or rename the others")
                    .arg(headerRow.line)
                    .arg(columnNumbers(candidates))
                    .arg(candidates[1] + 1));
        read.codeColumn = candidates[0];
    }

    const int whole = columnOf(
        keys, {QStringLiteral("name"), QStringLiteral("full name"), QStringLiteral("student name")}, read.codeColumn);
    if (whole >= 0) {
        read.nameColumns = {whole};
    } else {
        // As schools' systems head them, in English and in a few languages of their own.
        const QStringList givenNames = {"first name", "given name", "forename", "first", "vorname",
                                        "prénom",     "prenom",     "voornaam", "nombre"};
        const QStringList familyNames = {"last name", "surname",   "family name", "last",      "nachname",
                                         "nom",       "apellidos", "apellido",    "achternaam"};
        const int given = columnOf(keys, givenNames, read.codeColumn);
        const int family = columnOf(keys, familyNames, read.codeColumn);
        for (const int column : {given, family})
            if (column >= 0)
                read.nameColumns.append(column);
    }

    const int width = int(read.header.size());
    for (int r = first + 1; r < rows.size(); ++r) {
        const CsvRecord& row = rows[r];
        if (isBlank(row.fields))
            continue;
        QStringList fields = row.fields;
        if (fields.size() > width) {
            // Spreadsheets often save trailing empty cells; only data past the header is wrong.
            if (!isBlank(fields.mid(width)))
                return fail(error,
                            QCoreApplication::translate("markvell", "line %1 has %2 fields, the header %3")
                                .arg(row.line)
                                .arg(fields.size())
                                .arg(width));
            fields.erase(fields.begin() + width, fields.end());
        }
        while (fields.size() < width)
            fields.append(QString());
        for (int column = 0; column < width; ++column) {
            const bool named = column == read.codeColumn || read.nameColumns.contains(column);
            const int limit = named ? nameFieldLimit : fieldLimit;
            if (fields[column].size() > limit)
                return fail(error,
                            QCoreApplication::translate("markvell",
                                                        "line %1: column %2 holds %3 characters, "
                                                        "more than the %4 a class list takes")
                                .arg(row.line)
                                .arg(column + 1)
                                .arg(fields[column].size())
                                .arg(limit));
        }

        Student student;
        student.code = classListCode(fields[read.codeColumn]);
        if (!isCode(student.code))
            return fail(error,
                        QCoreApplication::translate("markvell", "line %1: the code is not 1 to 8 digits (%2)")
                            .arg(row.line)
                            .arg(codeFault(student.code)));
        const auto taken = read.byCode.constFind(student.code);
        if (taken != read.byCode.constEnd())
            return fail(error,
                        QCoreApplication::translate("markvell", "line %1: the code %2 is on line %3 already")
                            .arg(row.line)
                            .arg(student.code)
                            .arg(read.students[*taken].line));
        QStringList parts;
        for (const int column : read.nameColumns) {
            const QString part = fields[column].trimmed();
            if (!part.isEmpty())
                parts.append(part);
        }
        student.name = parts.join(QLatin1Char(' '));
        student.fields = fields;
        student.line = row.line;
        read.byCode.insert(student.code, int(read.students.size()));
        read.students.append(student);
    }
    // A list whose lines were not told apart looks like this too: say so rather than
    // match every sheet against nobody.
    if (read.students.isEmpty())
        return fail(error,
                    QCoreApplication::translate("markvell",
                                                "line %1 is the header and no student follows it: "
                                                "the class list has no students")
                        .arg(headerRow.line));
    *list = read;
    return true;
}

bool readClassListBytes(const QString& path, QByteArray* bytes, QString* error)
{
    const FileRead file = readRegularFile(path, classListFileLimit);
    if (file.status == FileRead::Status::TooLarge)
        return fail(error, QCoreApplication::translate("markvell", "%1 is larger than 10 MB: no class list").arg(path));
    if (!file.isRead())
        return fail(
            error, QCoreApplication::translate("markvell", "cannot read the class list %1: %2").arg(path, file.reason));
    *bytes = file.bytes;
    return true;
}

bool readClassListFile(const QString& path, const QString& codeColumnName, ClassList* list, QString* error)
{
    QByteArray bytes;
    if (!readClassListBytes(path, &bytes, error))
        return false;
    ClassList read;
    QString why;
    if (!parseClassList(bytes, codeColumnName, &read, &why))
        return fail(error, QStringLiteral("%1: %2").arg(path, why));
    read.path = path;
    *list = read;
    return true;
}

} // namespace markvell
