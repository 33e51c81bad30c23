// The class list as schools export it, and the grades written back in its columns:
// what is read from the odd files spreadsheets save, what is refused with the line to
// look at, and what a gradebook gets back.

#include "classlist/ClassList.h"
#include "classlist/GradesFile.h"
#include "reports/CsvTable.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace markvell;

namespace {
QStringList codesOf(const ClassList& list)
{
    QStringList codes;
    for (const Student& student : list.students)
        codes.append(student.code);
    return codes;
}

QStringList namesOf(const ClassList& list)
{
    QStringList names;
    for (const Student& student : list.students)
        names.append(student.name);
    return names;
}

QVector<int> linesOf(const ClassList& list)
{
    QVector<int> lines;
    for (const Student& student : list.students)
        lines.append(student.line);
    return lines;
}

// A list every refusal must leave as it was.
ClassList goodList()
{
    ClassList list;
    QString error;
    if (!parseClassList("code,name\n1,Ann\n2,Bo\n", QString(), &list, &error))
        qFatal("the good list was refused");
    return list;
}

void verifyGoodList(const ClassList& list)
{
    QCOMPARE(list.header, QStringList({"code", "name"}));
    QCOMPARE(codesOf(list), QStringList({"1", "2"}));
    QCOMPARE(namesOf(list), QStringList({"Ann", "Bo"}));
    QVERIFY(list.find("2"));
    QCOMPARE(list.find("2")->name, QString("Bo"));
}

// The text in an encoding a spreadsheet saves, behind a byte-order mark or not.
QByteArray encodedAs(const QString& text, CsvDialect::Encoding encoding, bool mark)
{
    switch (encoding) {
    case CsvDialect::Encoding::Utf8:
        return (mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case CsvDialect::Encoding::Utf16LittleEndian: {
        QByteArray bytes = mark ? QByteArray("\xFF\xFE") : QByteArray();
        for (const QChar c : text)
            bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
        return bytes;
    }
    case CsvDialect::Encoding::Utf16BigEndian: {
        QByteArray bytes = mark ? QByteArray("\xFE\xFF") : QByteArray();
        for (const QChar c : text)
            bytes += char(c.unicode() >> 8), bytes += char(c.unicode() & 0xFF);
        return bytes;
    }
    }
    return QByteArray();
}

// The bytes as text, without the mark they start with.
QString decodedFrom(const QByteArray& bytes, CsvDialect::Encoding encoding)
{
    QString text;
    if (encoding == CsvDialect::Encoding::Utf8) {
        text = QString::fromUtf8(bytes);
    } else {
        const bool little = encoding == CsvDialect::Encoding::Utf16LittleEndian;
        for (int i = 0; i + 1 < bytes.size(); i += 2) {
            const uchar a = uchar(bytes[i]), b = uchar(bytes[i + 1]);
            text += QChar(little ? ushort(a | (b << 8)) : ushort((a << 8) | b));
        }
    }
    return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
}

QVector<QStringList> rowsOf(const QByteArray& csv)
{
    QVector<QStringList> rows;
    QString error;
    if (!parseCsv(QString::fromUtf8(csv), &rows, &error))
        qWarning("the grades file is no CSV: %s", qPrintable(error));
    return rows;
}
} // namespace

class ClassListTest : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatSchoolsExport_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<int>("expectedCodeColumn");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVector<int>>("lines");
        QTest::addColumn<QStringList>("firstFields");

        QTest::newRow("code and name, leading zeros count")
            << QByteArray("code,name\n00123456,Ann Lee\n123456,Bo Ma\n") << QString() << 0
            << QStringList{"00123456", "123456"} << QStringList{"Ann Lee", "Bo Ma"} << QVector<int>{2, 3}
            << QStringList{"00123456", "Ann Lee"};
        QTest::newRow("Student_ID between last and first name")
            << QByteArray("Last Name,  Student_ID ,First  name\nLee,1,Ann\n") << QString() << 1 << QStringList{"1"}
            << QStringList{"Ann Lee"} << QVector<int>{2} << QStringList{"Lee", "1", "Ann"};
        QTest::newRow("ID and a surname only") << QByteArray("Surname,ID\nMa,7\n") << QString() << 1 << QStringList{"7"}
                                               << QStringList{"Ma"} << QVector<int>{2} << QStringList{"Ma", "7"};
        QTest::newRow("full name wins over first and last")
            << QByteArray("given name,family name,full name,student code\nA,L,Ann Lee,5\n") << QString() << 3
            << QStringList{"5"} << QStringList{"Ann Lee"} << QVector<int>{2} << QStringList{"A", "L", "Ann Lee", "5"};
        QTest::newRow("no name column") << QByteArray("code,class\n1,3b\n") << QString() << 0 << QStringList{"1"}
                                        << QStringList{""} << QVector<int>{2} << QStringList{"1", "3b"};
        QTest::newRow("an empty name part is skipped")
            << QByteArray("first name,last name,code\n,Lee,1\n Ann ,,2\n") << QString() << 2 << QStringList{"1", "2"}
            << QStringList{"Lee", "Ann"} << QVector<int>{2, 3} << QStringList{"", "Lee", "1"};
        // The column "Code" holds something else: the chosen one is read, however written.
        QTest::newRow("--code-column") << QByteArray("Code,Matrikel Nr,Name\nX1,42,Ann\n") << QString("matrikel_nr")
                                       << 1 << QStringList{"42"} << QStringList{"Ann"} << QVector<int>{2}
                                       << QStringList{"X1", "42", "Ann"};
        // A code column outranks an ID column, whichever comes first.
        QTest::newRow("a code column beside an id")
            << QByteArray("name,id,code\nAnn,7,42\n") << QString() << 2 << QStringList{"42"} << QStringList{"Ann"}
            << QVector<int>{2} << QStringList{"Ann", "7", "42"};
        // Two columns headed "code" in different letter cases: the one written so is taken,
        // and a number picks either.
        QTest::newRow("--code-column by its exact name")
            << QByteArray("code,name,Code\nX1,Ann,42\n") << QString(" Code ") << 2 << QStringList{"42"}
            << QStringList{"Ann"} << QVector<int>{2} << QStringList{"X1", "Ann", "42"};
        QTest::newRow("--code-column by number")
            << QByteArray("code,name,Code\nX1,Ann,42\n") << QString("3") << 2 << QStringList{"42"} << QStringList{"Ann"}
            << QVector<int>{2} << QStringList{"X1", "Ann", "42"};
        QTest::newRow("--code-column by #number")
            << QByteArray("Code,name,code\n42,Ann,X1\n") << QString("#1") << 0 << QStringList{"42"}
            << QStringList{"Ann"} << QVector<int>{2} << QStringList{"42", "Ann", "X1"};
        // A column headed by a number is taken by its name before any position.
        QTest::newRow("--code-column a number that heads a column")
            << QByteArray("name,1,2\nAnn,X1,42\n") << QString("2") << 2 << QStringList{"42"} << QStringList{"Ann"}
            << QVector<int>{2} << QStringList{"Ann", "X1", "42"};
        // What a spreadsheet saves as CSV where the comma is the decimal mark.
        QTest::newRow("semicolons") << QByteArray("Nachname;Vorname;id;Note\nM\xC3\xBCller;Jo;7;\"1,3\"\n") << QString()
                                    << 2 << QStringList{"7"} << QStringList{"Jo M\xC3\xBCller"} << QVector<int>{2}
                                    << QStringList{"M\xC3\xBCller", "Jo", "7", "1,3"};
        // A spreadsheet's "Unicode text": UTF-16 behind its byte-order mark, tab-separated.
        QTest::newRow("UTF-16 text") << QByteArray("\xFF\xFE"
                                                   "c\0o\0d\0e\0\t\0n\0a\0m\0e\0\n\0"
                                                   "1\0\t\0Z\0o\0\xEB\0\n\0",
                                                   34)
                                     << QString() << 0 << QStringList{"1"} << QStringList{"Zo\xC3\xAB"}
                                     << QVector<int>{2} << QStringList{"1", "Zo\xC3\xAB"};
        // The same without its byte-order mark, in either byte order.
        QTest::newRow("UTF-16 little-endian, no byte-order mark")
            << QByteArray("c\0o\0d\0e\0\t\0n\0a\0m\0e\0\r\0\n\0"
                          "1\0\t\0Z\0o\0\xEB\0\r\0\n\0",
                          36)
            << QString() << 0 << QStringList{"1"} << QStringList{"Zo\xC3\xAB"} << QVector<int>{2}
            << QStringList{"1", "Zo\xC3\xAB"};
        QTest::newRow("UTF-16 big-endian, no byte-order mark")
            << QByteArray("\0c\0o\0d\0e\0\t\0n\0a\0m\0e\0\n"
                          "\0001\0\t\0A\0n\0n\0\n",
                          32)
            << QString() << 0 << QStringList{"1"} << QStringList{"Ann"} << QVector<int>{2} << QStringList{"1", "Ann"};
        // Older Mac spreadsheets end lines with a CR alone.
        QTest::newRow("CR line ends") << QByteArray("code,name\r1,Ann\r\r2,\"Bo\rMa\"\r3,Cy") << QString() << 0
                                      << QStringList{"1", "2", "3"} << QStringList{"Ann", "Bo\nMa", "Cy"}
                                      << QVector<int>{2, 4, 6} << QStringList{"1", "Ann"};
        QTest::newRow("byte-order mark and CR LF")
            << QByteArray("\xEF\xBB\xBF"
                          "code,name\r\n1,Ann\r\n2,Bo\r\n")
            << QString() << 0 << QStringList{"1", "2"} << QStringList{"Ann", "Bo"} << QVector<int>{2, 3}
            << QStringList{"1", "Ann"};
        QTest::newRow("TSV with commas and quotes")
            << QByteArray("name\tcode\tnote\nLee, Ann\t1\t\"a\tb\"\n\"Ma, \"\"Bo\"\"\"\t2\t\n") << QString() << 1
            << QStringList{"1", "2"} << QStringList{"Lee, Ann", "Ma, \"Bo\""} << QVector<int>{2, 3}
            << QStringList{"Lee, Ann", "1", "a\tb"};
        QTest::newRow("quoted comma and line break")
            << QByteArray("code,name,note\n1,\"Lee, Ann\",\"two\nlines\"\n2,Bo,\n") << QString() << 0
            << QStringList{"1", "2"} << QStringList{"Lee, Ann", "Bo"} << QVector<int>{2, 4}
            << QStringList{"1", "Lee, Ann", "two\nlines"};
        QTest::newRow("blanks in codes, a non-breaking one too")
            << QByteArray("code,name\n\" 0012 3456\",Ann\n\xC2\xA0"
                          "7\t,Bo\n")
            << QString() << 0 << QStringList{"00123456", "7"} << QStringList{"Ann", "Bo"} << QVector<int>{2, 3}
            << QStringList{" 0012 3456", "Ann"};
        QTest::newRow("blank lines and rows of empty cells")
            << QByteArray("\r\n\ncode\tname\n\n1\tAnn\n \t \n\t\t\t\n2\tBo\n\n") << QString() << 0
            << QStringList{"1", "2"} << QStringList{"Ann", "Bo"} << QVector<int>{5, 8} << QStringList{"1", "Ann"};
        QTest::newRow("short rows padded, empty cells past the header dropped")
            << QByteArray("code,name,class\n1,Ann\n2,Bo,3b,, \n") << QString() << 0 << QStringList{"1", "2"}
            << QStringList{"Ann", "Bo"} << QVector<int>{2, 3} << QStringList{"1", "Ann", ""};
        QTest::newRow("no final line end") << QByteArray("code,name\n1,Ann") << QString() << 0 << QStringList{"1"}
                                           << QStringList{"Ann"} << QVector<int>{2} << QStringList{"1", "Ann"};
        const QString longest(1000, QLatin1Char('x'));
        QTest::newRow("a name of 1,000 characters")
            << QByteArray("code,name\n1,") + longest.toUtf8() << QString() << 0 << QStringList{"1"}
            << QStringList{longest} << QVector<int>{2} << QStringList{"1", longest};
    }
    void readsWhatSchoolsExport()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, codeColumn);
        QFETCH(int, expectedCodeColumn);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, names);
        QFETCH(QVector<int>, lines);
        QFETCH(QStringList, firstFields);
        ClassList list;
        QString error;
        QVERIFY2(parseClassList(bytes, codeColumn, &list, &error), qPrintable(error));
        QCOMPARE(list.codeColumn, expectedCodeColumn);
        QCOMPARE(codesOf(list), codes);
        QCOMPARE(namesOf(list), names);
        QCOMPARE(linesOf(list), lines);
        QVERIFY(list.path.isEmpty());
        if (!list.isEmpty())
            QCOMPARE(list.students[0].fields, firstFields);
        for (const Student& student : list.students) {
            QCOMPARE(student.fields.size(), list.header.size());
            QCOMPARE(list.find(student.code), &student);
        }
    }

    // Each refusal names the line to look at, never a student's name, and leaves the
    // list that was there before.
    void refusesWhatIsNoClassList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("message"); // a part of it

        QTest::newRow("no code column")
            << QByteArray("name,email\nAnn,a@b\n") << QString()
            << "line 1: no code column: the header has none of \"code\", \"student code\", \"id\", \"student id\"";
        QTest::newRow("no code column below blank lines")
            << QByteArray("\n\nName,Matrikel\nAnn,1\n") << QString() << "line 3: no code column";
        QTest::newRow("the code column chosen is not there") << QByteArray("code,name\n1,Ann\n") << QString("matrikel")
                                                             << "line 1: no column \"matrikel\" in the header";
        QTest::newRow("letters in a code")
            << QByteArray("code,name\n1,Ann\n12a4,Bo\n") << QString()
            << "line 3: the code is not 1 to 8 digits (it holds characters other than the digits 0 to 9)";
        QTest::newRow("nine digits") << QByteArray("code,name\n123456789,Ann\n") << QString()
                                     << "line 2: the code is not 1 to 8 digits (it has 9 digits)";
        QTest::newRow("digits of another script") << QByteArray("code,name\n\xEF\xBC\x91,Ann\n") << QString()
                                                  << "line 2: the code is not 1 to 8 digits (it holds characters";
        // A column of logins or names chosen as the codes: the message quotes none of them.
        QTest::newRow("a name in the code column")
            << QByteArray("id,email\n1,a@b\nAnn Lee,b@c\n") << QString() << "line 3: the code is not 1 to 8 digits";
        QTest::newRow("no code") << QByteArray("code,name\n1,Ann\n ,Bo\n") << QString()
                                 << "line 3: the code is not 1 to 8 digits (it is empty)";
        QTest::newRow("a code twice, written differently")
            << QByteArray("code,name\n00123456,Ann\n1,Bo\n0012 3456,Cy\n") << QString()
            << "line 4: the code 00123456 is on line 2 already";
        QTest::newRow("a code twice after a quoted line break")
            << QByteArray("code,name\n1,\"Ann\nLee\"\n1,Bo\n") << QString()
            << "line 4: the code 1 is on line 2 already";
        QTest::newRow("a quote never closed")
            << QByteArray("code,name\n1,Ann\n2,\"Bo\n3,Cy\n") << QString() << "line 3: a quote is never closed";
        QTest::newRow("text after a closing quote")
            << QByteArray("code,name\n1,\"Ann\" Lee\n") << QString() << "line 2: there is text after a closing quote";
        QTest::newRow("a field past the header")
            << QByteArray("code,name\n1,Ann\n2,Bo,,x\n") << QString() << "line 3 has 4 fields, the header 2";
        QTest::newRow("Latin-1") << QByteArray("code,name\n1,Ann\n2,Ren\xE9\n") << QString()
                                 << "line 3: the text is not UTF-8";
        QTest::newRow("UTF-8 cut short at the end")
            << QByteArray("code,name\n1,Ann\xE2\x82") << QString() << "line 2: the text is not UTF-8";
        QTest::newRow("overlong UTF-8") << QByteArray("code,name\n1,Ann\xC0\xAF\n") << QString()
                                        << "line 2: the text is not UTF-8";
        QTest::newRow("an encoded surrogate")
            << QByteArray("code,name\n1,Ann\xED\xA0\x80\n") << QString() << "line 2: the text is not UTF-8";
        QTest::newRow("UTF-16 cut short") << QByteArray("\xFF\xFE"
                                                        "c\0o\0d\0e",
                                                        9)
                                          << QString() << "line 1: the text is not UTF-8";
        // Read as a C string, the list would end at the NUL and the students after it
        // would be neither read nor absent.
        QTest::newRow("a NUL in a name")
            << QByteArray("code,name\n1,Ann\n2,B\0o\n3,Cy\n4,Di\n", 32) << QString()
            << "line 3: the text holds a NUL byte, which is no text; save the class list as UTF-8 CSV";
        QTest::newRow("a NUL in UTF-16 text") << QByteArray("\xFF\xFE"
                                                            "c\0o\0d\0e\0\n\0"
                                                            "1\0\0\0\n\0",
                                                            18)
                                              << QString() << "line 2: the text holds a NUL byte";
        QTest::newRow("a form feed") << QByteArray("code,name\n1,Ann\f\n") << QString()
                                     << "line 2: the text holds the control character U+000C, which is no text";
        QTest::newRow("DEL") << QByteArray("code,name\n1,Ann\n2,Bo\x7F\n") << QString()
                             << "line 3: the text holds the control character U+007F";
        QTest::newRow("a C1 control") << QByteArray("code,name\n1,Ann\xC2\x85\n") << QString()
                                      << "line 2: the text holds the control character U+0085";
        QTest::newRow("a control after CR line ends") << QByteArray("code,name\r1,Ann\r2,Bo\x01\r") << QString()
                                                      << "line 3: the text holds the control character U+0001";
        QTest::newRow("UTF-16 without a byte-order mark, cut short")
            << QByteArray("c\0o\0d\0e\0\n\0"
                          "1",
                          11)
            << QString() << "the text is UTF-16 without a byte-order mark, and it is not valid UTF-16";
        QTest::newRow("header only")
            << QByteArray("code,name\n") << QString()
            << "line 1 is the header and no student follows it: the class list has no students";
        QTest::newRow("header and blank lines")
            << QByteArray("\ncode,name\r\n\r\n,\n") << QString() << "line 2 is the header and no student follows it";
        // Taking the first would grade by whatever the other holds.
        QTest::newRow("two code columns alike")
            << QByteArray("code,name,Code\n1,Ann,2\n") << QString()
            << "line 1: the columns 1, 3 could each hold the codes; choose one by its exact name or its number "
               "(as \"#3\"), or rename the others";
        QTest::newRow("two id columns") << QByteArray("name,id,student id\nAnn,1,2\n") << QString()
                                        << "line 1: the columns 2, 3 could each hold the codes";
        QTest::newRow("the name chosen, in another letter case, heads two columns")
            << QByteArray("code,name,Code\n1,Ann,2\n") << QString("CODE")
            << "line 1: the columns 1, 3 are each headed \"CODE\"; choose one by its number (as \"#1\")";
        QTest::newRow("the exact name chosen heads two columns")
            << QByteArray("Code,name,Code\n1,Ann,2\n") << QString("Code") << "line 1: the columns 1, 3 are each headed";
        QTest::newRow("a column number past the header") << QByteArray("code,name,class\n1,Ann,3b\n") << QString("#4")
                                                         << "line 1: no column 4: the header has 3 columns";
        QTest::newRow("column 0") << QByteArray("code,name\n1,Ann\n") << QString("0") << "line 1: no column 0";
        // A name of 1 MB took a minute to cut on the copy.
        QTest::newRow("a name over 1,000 characters") << QByteArray("code,name\n1,Ann\n2,") + QByteArray(1001, 'x') +
                "\n" << QString() << "line 3: column 2 holds 1001 characters, more than the 1000 a class list takes";
        QTest::newRow("a name of 1 MB in a first-name column")
            << QByteArray("first name,last name,code\n") + QByteArray(1 << 20, 'x') + ",Lee,1\n"
            << QString() << "line 2: column 1 holds 1048576 characters";
        QTest::newRow("a code field of blanks") << QByteArray("code,name\n\"") + QByteArray(1001, ' ') + "1\",Ann\n"
                                                << QString() << "line 2: column 1 holds 1002 characters";
        QTest::newRow("a note over what a cell holds")
            << QByteArray("code,name,note\n1,Ann,") + QByteArray(32768, 'x') + "\n"
            << QString() << "line 2: column 3 holds 32768 characters, more than the 32767 a class list takes";
        QTest::newRow("empty") << QByteArray() << QString() << "empty";
        QByteArray huge = "code,name\n1,Ann\n";
        huge.append(int(classListFileLimit) + 1 - huge.size(), '\n');
        QTest::newRow("a byte over 10 MB") << huge << QString() << "larger than 10 MB: no class list";
    }
    void refusesWhatIsNoClassList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, codeColumn);
        QFETCH(QString, message);
        ClassList list = goodList();
        QString error;
        QVERIFY(!parseClassList(bytes, codeColumn, &list, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        for (const char* name : {"Ann", "Bo", "Cy", "Lee"})
            QVERIFY2(!error.contains(name), qPrintable(error));
        verifyGoodList(list);
    }

    // The limit is the file's size, not one byte less.
    void takesAListOfExactlyTenMegabytes()
    {
        QByteArray bytes = "code,name\n1,Ann\n";
        bytes.append(int(classListFileLimit) - bytes.size(), '\n');
        ClassList list;
        QString error;
        QVERIFY2(parseClassList(bytes, QString(), &list, &error), qPrintable(error));
        QCOMPARE(codesOf(list), QStringList({"1"}));
    }

    // Codes are looked up as sheets give them: blanks do not count, zeros do.
    void findsStudentsByCode()
    {
        ClassList list;
        QString error;
        QVERIFY(parseClassList("code,name\n00123456,Ann\n123456,Bo\n", QString(), &list, &error));
        QCOMPARE(list.indexOf(" 0012\xC2\xA0"
                              "3456 "),
                 0);
        QCOMPARE(list.indexOf("123456"), 1);
        QCOMPARE(list.indexOf("0123456"), -1);
        QCOMPARE(list.indexOf(""), -1);
        QCOMPARE(list.find("0012 3456"), &list.students[0]);
        QVERIFY(!list.find("99"));
        QVERIFY(!ClassList().find("1"));
        QCOMPARE(classListCode(" 12\t3\xC2\xA0"
                               "4\r\n"),
                 QString("1234"));
    }

    void readsAFileAndNamesItWhenRefusing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // a part of it, after the file's path; empty when read
        QTest::newRow("a list") << "list.csv" << QByteArray("code,name\n1,Ann\n") << QString();
        QTest::newRow("a bad list") << "list.csv" << QByteArray("code,name\n1,Ann\n1,Bo\n")
                                    << ": line 3: the code 1 is on line 2 already";
        QTest::newRow("nothing there") << "missing.csv" << QByteArray() << "No such file";
        QTest::newRow("a directory") << "folder" << QByteArray() << "it is a directory";
        QByteArray huge = "code,name\n1,Ann\n";
        huge.append(int(classListFileLimit) + 1 - huge.size(), '\n');
        QTest::newRow("over 10 MB") << "list.csv" << huge << " is larger than 10 MB: no class list";
    }
    void readsAFileAndNamesItWhenRefusing()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(target);
        if (target == "folder")
            QVERIFY(QDir(dir.path()).mkdir(target));
        else if (!bytes.isEmpty())
            writeFileBytes(path, bytes);

        ClassList list = goodList();
        QString error;
        const bool read = readClassListFile(path, QString(), &list, &error);
        if (message.isEmpty()) {
            QVERIFY2(read, qPrintable(error));
            QCOMPARE(list.path, path);
            QCOMPARE(codesOf(list), QStringList({"1"}));
            QCOMPARE(list.find("1")->name, QString("Ann"));
            QVERIFY(!list.find("2"));
            return;
        }
        QVERIFY(!read);
        QVERIFY2(error.contains(path) && error.contains(message), qPrintable(error));
        QVERIFY(list.path.isEmpty());
        verifyGoodList(list);
    }

    // The grades go back in the list's own columns and order; what does not fit the list
    // is marked rather than lost, and nothing in it runs as a formula.
    void gradesGoBackInTheListsColumns()
    {
        ClassList list;
        QString error;
        QVERIFY(parseClassList("Student ID,Name,Class\n"
                               "00000001,Ann,3b\n"
                               "2,\"=HYPERLINK(\"\"http://x\"\")\",3b\n"
                               "3,Zo\xC3\xAB,3c\n"
                               "4,Di\n",
                               QString(), &list, &error));
        const QVector<SheetResult> sheets = {
            {"4", "A", "stack p1", -2, 10, ""},         {" 0000 0001", "B", "first.png", 7.5, 10, ""},
            {"99", "A", "stack p2", 5, 10, ""},         {"2", "C", "@SUM(1)", 3, 0, ""},
            {"4", "B", "stack p3", 6.25f, 10, ""},      {"1", "A", "stack p4", 1, 3, ""},
            {"3", "Z", "stack p5", 0, 0, "no version"},
        };
        const QByteArray csv = gradesCsv(list, sheets);
        QVERIFY(!csv.startsWith("\xEF\xBB\xBF"));
        QVERIFY(csv.endsWith("\r\n"));
        QCOMPARE(csv.count("\r\n"), csv.count('\n'));
        // Numbers stay numbers, a negative one too; text that could run is shown.
        QVERIFY2(csv.contains("\r\n4,Di,,-2,10,-20,A,stack p1,2 sheets with this code\r\n"), csv.constData());
        QVERIFY2(csv.contains(",\"'=HYPERLINK(\"\"http://x\"\")\",3b,3,0,,C,'@SUM(1),\r\n"), csv.constData());

        const QVector<QStringList> rows = rowsOf(csv);
        const QVector<QStringList> expected = {
            {"Student ID", "Name", "Class", "points", "possible", "percent", "version", "scan", "note"},
            {"00000001", "Ann", "3b", "7.5", "10", "75", "B", "first.png", ""},
            {"2", "'=HYPERLINK(\"http://x\")", "3b", "3", "0", "", "C", "'@SUM(1)", ""},
            // Her sheet is no grade: the row says why instead of looking as if she sat nothing.
            {"3", "Zo\u00EB", "3c", "", "", "", "Z", "stack p5", "no version"},
            {"4", "Di", "", "-2", "10", "-20", "A", "stack p1", "2 sheets with this code"},
            {"4", "Di", "", "6.25", "10", "62.5", "B", "stack p3", "2 sheets with this code"},
            {"99", "", "", "5", "10", "50", "A", "stack p2", "not on list"},
            // The zeros of 00000001 count: this is not Ann's sheet.
            {"1", "", "", "1", "3", "33.3", "A", "stack p4", "not on list"},
        };
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(rows[r], expected[r]);
    }

    // The grades go back as the list came: its separator, its encoding, its byte-order
    // mark; a semicolon list, as a German or French spreadsheet saves it, gets decimal
    // commas and a mark always, since without one such a spreadsheet reads UTF-8 as its
    // own code page. Every field that holds the separator, a quote or a line break is
    // quoted, so that the file reads back as the same list with the results after it.
    void gradesKeepTheListsDialect_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("mark");       // the list has one
        QTest::addColumn<bool>("written");    // the grades file has one
        QTest::addColumn<QString>("decimal"); // of the points 7.5
        using E = CsvDialect::Encoding;
        QTest::newRow("comma") << "," << int(E::Utf8) << false << false << ".";
        QTest::newRow("comma, UTF-8 mark") << "," << int(E::Utf8) << true << true << ".";
        QTest::newRow("semicolon, UTF-8 mark") << ";" << int(E::Utf8) << true << true << ",";
        QTest::newRow("semicolon, no mark") << ";" << int(E::Utf8) << false << true << ",";
        QTest::newRow("tab") << "\t" << int(E::Utf8) << false << false << ".";
        QTest::newRow("tab, UTF-16 LE mark") << "\t" << int(E::Utf16LittleEndian) << true << true << ".";
        QTest::newRow("semicolon, UTF-16 BE, no mark") << ";" << int(E::Utf16BigEndian) << false << true << ",";
    }

    void gradesKeepTheListsDialect()
    {
        QFETCH(QString, separator);
        QFETCH(int, encoding);
        QFETCH(bool, mark);
        QFETCH(bool, written);
        QFETCH(QString, decimal);
        const auto dialectEncoding = CsvDialect::Encoding(encoding);
        const QChar sep = separator.at(0);
        // Every field quoted, as some spreadsheets save them: the reader must not take
        // a separator or a line break inside one for the end of a field.
        const QStringList header = {"code", "name", "class"};
        const QVector<QStringList> students = {
            {"1", QString::fromUtf8("M\xC3\xBCller, \"Anna\""), "3b"},
            {"2", "Bo\nLind", "3b" + separator + "3c"}, // quoted for its separator alone
            {"3", "=Zo", "3c"},
        };
        QString text;
        for (const QStringList& row : QVector<QStringList>{header} + students) {
            QStringList quoted;
            for (const QString& field : row)
                quoted.append('"' + QString(field).replace('"', "\"\"") + '"');
            text += quoted.join(sep) + "\r\n";
        }
        ClassList list;
        QString error;
        QVERIFY2(parseClassList(encodedAs(text, dialectEncoding, mark), QString(), &list, &error), qPrintable(error));
        QCOMPARE(list.dialect.separator, sep);
        QCOMPARE(int(list.dialect.encoding), encoding);
        QCOMPARE(list.dialect.byteOrderMark, mark);

        const QVector<SheetResult> sheets = {
            {"1", "B", "first.png", 7.5, 10, ""}, {"2", "A", "p2", -2.5, 10, ""}, {"99", "A", "p3", 1, 3, ""}};
        const QByteArray csv = gradesCsv(list, sheets);
        const QByteArray markBytes = encodedAs(QString(), dialectEncoding, true);
        QCOMPARE(csv.startsWith(markBytes), written);
        const QString grades = decodedFrom(csv, dialectEncoding);
        QVERIFY(!grades.startsWith(QChar(0xFEFF)));
        // The numbers unquoted, with the dialect's decimal mark; a negative one is no
        // formula and stays a number.
        const QString ann = QStringList({"7" + decimal + "5", "10", "75", "B", "first.png", ""}).join(sep);
        QVERIFY2(grades.contains(sep + ann + "\r\n"), qPrintable(grades));
        const QString bo = QStringList({"-2" + decimal + "5", "10", "-25", "A", "p2", ""}).join(sep);
        QVERIFY2(grades.contains(sep + bo + "\r\n"), qPrintable(grades));
        const QString stranger = QStringList({"33" + decimal + "3", "A", "p3", "not on list"}).join(sep);
        QVERIFY2(grades.contains(stranger + "\r\n"), qPrintable(grades));

        // Read back as a class list: the same columns and students, then the results.
        ClassList back;
        QVERIFY2(parseClassList(csv, QString(), &back, &error), qPrintable(error));
        QCOMPARE(back.dialect.separator, sep);
        QCOMPARE(int(back.dialect.encoding), encoding);
        QCOMPARE(back.dialect.byteOrderMark, written);
        QCOMPARE(back.header, header + gradesColumns());
        QCOMPARE(back.students.size(), 4);
        for (int s = 0; s < students.size(); ++s)
            QCOMPARE(back.students[s].fields.mid(0, 3),
                     s == 2 ? QStringList({"3", "'=Zo", "3c"}) : students[s]); // shown, never run
        QCOMPARE(back.students[0].fields.mid(3, 3), QStringList({"7" + decimal + "5", "10", "75"}));
        QCOMPARE(back.students[3].code, QStringLiteral("99"));
    }

    // The code column need not come first: a sheet not on the list fills that one.
    void sheetsNotOnTheListFillTheCodeColumn()
    {
        ClassList list;
        QString error;
        QVERIFY(parseClassList("name,code\nAnn,1\n", QString(), &list, &error));
        const QVector<QStringList> rows = rowsOf(gradesCsv(list, {{"7", "A", "s", 1, 2, ""}}));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1], QStringList({"Ann", "1", "", "", "", "", "", ""}));
        QCOMPARE(rows[2], QStringList({"", "7", "1", "2", "50", "A", "s", "not on list"}));
    }
};

QTEST_GUILESS_MAIN(ClassListTest)
#include "test_class_list.moc"
