#pragma once

// A class list: the students of a class as a school exports them, a CSV or TSV table
// with a header row. One column holds each student's code, one or more give the name,
// and every other column is kept as it stands, so that the grades can go back into the
// gradebook the list came from.

#include "classlist/CsvDialect.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace markvell {

struct Student
{
    QString code;       // blanks stripped; leading zeros count
    QString name;       // the name columns joined by a blank, in their order; may be empty
    QStringList fields; // the row as the file gives it, one field per header column
    int line = 0;       // of the file, from 1, where the row starts
};

class ClassList
{
public:
    bool isEmpty() const { return students.isEmpty(); }
    // The student whose code this is (compared with blanks stripped); null for none.
    const Student* find(const QString& code) const;
    // The student's index in students, or -1.
    int indexOf(const QString& code) const;

    QString path;        // the file it was read from; empty when read from bytes
    QStringList header;  // the header row as the file gives it
    int codeColumn = -1; // index in header
    QVector<int> nameColumns;
    QVector<Student> students; // in the file's order
    // How the file is written: the grades and the responses exported with the list are
    // written alike.
    CsvDialect dialect;

private:
    friend bool parseClassList(const QByteArray&, const QString&, ClassList*, QString*);
    QHash<QString, int> byCode;
};

// A class list of 10 MB is some 100,000 students: anything larger is no class list.
constexpr qint64 classListFileLimit = qint64(10) << 20;

// Codes are compared as written, without blanks: " 0012 3456" is "00123456".
QString classListCode(const QString& text);

// Reads a class list from the bytes of a file: UTF-8 with or without a byte-order mark,
// or UTF-16 behind one or without (told by the NUL in every other byte of its header),
// comma-, semicolon- or tab-separated (whichever the header row uses most), CR LF, LF or
// lone CR line ends, quoted fields. The code column is the one codeColumnName names when
// given: the column headed exactly so (letter case counting, blanks round it not), else
// the one column headed so in any letter case, else the column of that number from 1
// ("3" or "#3"). Otherwise it is the column headed "code", "student code", "id" or
// "student id" (letter case and blanks round the header ignored). The name is the column
// "name" (or "full name", "student name"), otherwise "first name" and "last name" (or
// "given name" and "surname" / "family name", and a few languages' headings) joined in
// that order. Blank lines are passed over.
// False, with the reason naming the line, and list untouched, when there is no code
// column, several columns could be it (two headed "code", or "id" and "code") and none
// was chosen, the name chosen heads several columns, a code is not 1 to 8 digits, a code
// comes twice, a line is not valid CSV, a row has more non-empty fields than the header,
// a code or name field is over 1,000 characters or another over 32,767, the text holds a
// NUL or another control character (a tab and the line ends aside) or is not UTF-8, no
// student follows the header, the file is empty, or the bytes are over the limit.
// The separator, the encoding and the byte-order mark read go into list->dialect.
bool parseClassList(const QByteArray& bytes, const QString& codeColumnName, ClassList* list, QString* error);

// The bytes of the class list at path, read as a regular file of at most
// classListFileLimit bytes; false, with the reason naming the file.
bool readClassListBytes(const QString& path, QByteArray* bytes, QString* error);

// The same read, then parsed; the reason then names the file as well.
bool readClassListFile(const QString& path, const QString& codeColumnName, ClassList* list, QString* error);

} // namespace markvell
