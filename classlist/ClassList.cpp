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

// The separator the header line uses, outside quotes: a tab, a semicolon (what a
// spreadsheet saves as "CSV" where the comma is the decimal mark) or a comma, whichever
// it holds most of; a comma when it holds none. Blank lines before it say nothing.
QChar separatorOf(const QString& text)
{
    int tabs = 0, semicolons = 0, commas = 0;
    bool quoted = false, content = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') && content)
            break;
        else if (c == QLatin1Char('\t'))
            ++tabs;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char(','))
            ++commas;
        content = content || c == QLatin1Char('"') || c == QLatin1Char('\t') || !c.isSpace();
    }
    if (tabs > commas && tabs >= semicolons)
        return QLatin1Char('\t');
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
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

bool parseClassList(const QByteArray& bytes, const QString& codeColumnName, ClassList* list, QString* error)
{
    if (bytes.size() > classListFileLimit)
        return fail(error, QCoreApplication::translate("markvell", "it is larger than 10 MB: no class list"));
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // A spreadsheet's "Unicode text" is UTF-16 behind its byte-order mark: read as such.
    if ((body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF")) && body.size() % 2 == 0) {
        QTextCodec::ConverterState state;
        const QString text = QTextCodec::codecForName("UTF-16")->toUnicode(body.constData(), int(body.size()), &state);
        if (state.invalidChars > 0)
            return fail(error, QCoreApplication::translate("markvell", "the text is not valid UTF-16"));
        body = text.toUtf8();
    }
    const int invalid = firstInvalidUtf8(body);
    if (invalid >= 0) {
        const int line = int(body.left(invalid).count('\n')) + 1;
        return fail(
            error,
            QCoreApplication::translate("markvell", "line %1: the text is not UTF-8; save the class list as UTF-8 CSV")
                .arg(line));
    }
    const QString text = QString::fromUtf8(body);

    QVector<CsvRecord> rows;
    if (!parseCsvRecords(text, separatorOf(text), &rows, error))
        return false;
    int first = 0;
    while (first < rows.size() && isBlank(rows[first].fields))
        ++first;
    if (first == rows.size())
        return fail(error, QCoreApplication::translate("markvell", "the class list is empty: it has no header row"));

    ClassList read;
    const CsvRecord& headerRow = rows[first];
    read.header = headerRow.fields;
    QStringList keys;
    for (const QString& name : read.header)
        keys.append(headerKey(name));
    const QStringList codeNames = {QStringLiteral("code"), QStringLiteral("student code"), QStringLiteral("id"),
                                   QStringLiteral("student id")};
    if (!codeColumnName.trimmed().isEmpty()) {
        read.codeColumn = int(keys.indexOf(headerKey(codeColumnName)));
        if (read.codeColumn < 0)
            return fail(error,
                        QCoreApplication::translate("markvell", "line %1: no column \"%2\" in the header")
                            .arg(headerRow.line)
                            .arg(codeColumnName));
    } else {
        read.codeColumn = columnOf(keys, codeNames);
        if (read.codeColumn < 0)
            return fail(
                error,
                QCoreApplication::translate(
                    "markvell", "line %1: no code column: the header has none of %2; head the column of the codes so")
                    .arg(headerRow.line)
                    .arg(quotedList(codeNames)));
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
