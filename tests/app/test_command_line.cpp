/*
 * Follows a command line from its arguments to an open document. parseStartupArguments yields an
 * action and a list of files, openableKind sorts a file by its name, and openStartupFile hands one
 * file to a MainWindow. Message boxes are answered by a handler that keeps their texts in
 * shownBoxes, so a test can tell a quiet opening from a refusal. The last two tests start the
 * built program as a process of its own and judge it by exit code and output.
 */
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "exam/Exam.h"
#include "exam/OpenableFile.h"
#include "panel/Form.h"
#include "panel/Prompts.h"
#include "product/ProductInfo.h"
#include "tests/support/PrivateSettings.h"
#include "tests/support/TestFiles.h"

#include <QtTest>
#include <QtWidgets>

using namespace markvell;

// addColumn and QFETCH carry the enums of the data tables as Qt metatypes, so they are declared
// here, at global scope and ahead of their first use.
Q_DECLARE_METATYPE(StartupArguments::Action)
Q_DECLARE_METATYPE(OpenableKind)

// markvell FILE: what the command line asks, what kind of file each is, and the window
// opening it as the File menu would.
class CommandLineTest : public QObject
{
    Q_OBJECT

    testing::PrivateSettings privateSettings;
    // One folder for the whole run, removed with the test object. Tests share it, so each fixture
    // needs a file name of its own: QFile::copy does not overwrite.
    QTemporaryDir directory;
    // Texts of the boxes shown since the current test or data row began, oldest first.
    QStringList shownBoxes;

    QString fixture(const QString& name) const { return directory.filePath(name); }

    // The installed program, run as from a terminal with no screen at all.
    static QProcess* runWithoutScreen(const QStringList& arguments)
    {
        // The process has no parent, so the caller owns it. It is returned while still starting;
        // the caller has to wait for it.
        auto* process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test itself may run under QT_QPA_PLATFORM=offscreen. Inherited, that would give the
        // program a platform to start on and hide that it had asked for one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(MARKVELL_BUILD_BIN_DIR "/markvell"), arguments);
        return process;
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase keeps the tests from running at all, so none goes on
        // without the private settings or the folder.
        QVERIFY(privateSettings.use());
        QVERIFY(directory.isValid());
        // Installed once for all tests. Without an answerer a box would wait for somebody to press
        // a button.
        Prompts::setMessageAnswerer([this](QMessageBox& box) {
            shownBoxes.append(box.text());
            return int(QMessageBox::Ok);
        });
    }

    // Runs before each test function and each data row, so a box of one test is not counted in the
    // next.
    void init() { shownBoxes.clear(); }

    void argumentsAreRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartupArguments::Action>("action");
        QTest::addColumn<QStringList>("files");
        using Action = StartupArguments::Action;
        QTest::newRow("nothing") << QStringList{} << Action::Run << QStringList{};
        // Deliberately not alphabetical: b.exam has to stay ahead of a.can, as the order decides
        // which exam a later file goes into.
        QTest::newRow("files in order") << QStringList{"b.exam", "a.can"} << Action::Run
                                        << QStringList{"b.exam", "a.can"};
        QTest::newRow("help") << QStringList{"--help"} << Action::Help << QStringList{};
        QTest::newRow("short help") << QStringList{"-h"} << Action::Help << QStringList{};
        QTest::newRow("version") << QStringList{"--version"} << Action::Version << QStringList{};
        // Help wins over a file named before it, and the file is dropped from the list.
        QTest::newRow("help after a file") << QStringList{"x.exam", "--help"} << Action::Help << QStringList{};
        // Qt's own options are still there before QApplication takes them out.
        QTest::newRow("version after Qt's options")
            << QStringList{"-platform", "offscreen", "--version"} << Action::Version << QStringList{};
        // An error leaves no files either: x.exam is not opened when another argument was not
        // understood.
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "x.exam"} << Action::Error << QStringList{};
        QTest::newRow("a name like an option, after --")
            << QStringList{"--", "-list.csv", "--help"} << Action::Run << QStringList{"-list.csv", "--help"};
    }

    void argumentsAreRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(StartupArguments::Action, action);
        QFETCH(QStringList, files);
        // The parser expects the program's name first, as argv has it, so the row's arguments are
        // put after one.
        const StartupArguments parsed = parseStartupArguments(QStringList{"markvell"} + arguments);
        QCOMPARE(parsed.action, action);
        QCOMPARE(parsed.files, files);
        if (action == StartupArguments::Action::Error)
            QVERIFY2(parsed.message.contains("--frobnicate") && parsed.message.contains("markvell --help"),
                     qPrintable(parsed.message));
        if (action == StartupArguments::Action::Version)
            QCOMPARE(parsed.message, "markvell " + productVersion() + "\n");
    }

    void fileKindsByName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<OpenableKind>("kind");
        QTest::newRow("exam") << "/home/t/Physik 3b.exam" << OpenableKind::Exam;
        // The suffix is compared without regard to case.
        QTest::newRow("exam, capitals") << "PHYSICS.EXAM" << OpenableKind::Exam;
        QTest::newRow("key") << "key.can" << OpenableKind::Key;
        QTest::newRow("class list") << "3b.csv" << OpenableKind::ClassList;
        QTest::newRow("tab-separated list") << "3b.tsv" << OpenableKind::ClassList;
        QTest::newRow("list as text") << "3b.txt" << OpenableKind::ClassList;
        QTest::newRow("a scan") << "sheet.jpg" << OpenableKind::Other;
        // Only the last suffix counts: this name ends in .bak, so the .exam before it does not
        // make it an exam.
        QTest::newRow("a copy kept of an exam") << "physics.exam.bak" << OpenableKind::Other;
        QTest::newRow("a name without suffix") << "exam" << OpenableKind::Other;
        // The trailing slash leaves no file name after it, so the folder's .exam is not taken for
        // a suffix.
        QTest::newRow("a folder named like an exam's suffix") << "scans.exam/" << OpenableKind::Other;
    }

    void fileKindsByName()
    {
        QFETCH(QString, path);
        QFETCH(OpenableKind, kind);
        QCOMPARE(openableKind(path), kind);
    }

    void examKeyAndClassListAreOpened()
    {
        // The umlaut also takes a name beyond ASCII through creating, opening and comparing.
        const QString examPath = fixture("Prüfung.exam");
        {
            // The exam that open returns is dropped at the end of the statement, which lets go of
            // the file before the window opens it.
            QString error;
            QVERIFY2(Exam::open(examPath, ExamFile::Mode::Create, &error), qPrintable(error));
        }
        const QString keyPath = fixture("key.can");
        QVERIFY(QFile::copy(QString(MARKVELL_SOURCE_DIR) + "/examples/key.can", keyPath));
        const QString listPath = fixture("3b.csv");
        // The first line is the heading; the two after it are the students counted below.
        writeFileBytes(listPath, "code,name\n1234567,Müller\n7654321,Dupont\n");

        // One window takes all three files in turn. The exam goes first because the class list is
        // put into whichever exam is open.
        MainWindow window;
        QVERIFY(openStartupFile(window, examPath));
        QCOMPARE(window.form->currentExam().path(), examPath);
        QVERIFY(openStartupFile(window, keyPath));
        QCOMPARE(window.form->lastKeyFile, keyPath);
        QVERIFY(openStartupFile(window, listPath));
        // Checked before the next line reads through it: a failed QVERIFY leaves the test.
        QVERIFY(window.form->currentExam().classList());
        QCOMPARE(window.form->currentExam().classList()->students.size(), 2);
        // The list went into the exam given before it, not into one of its own.
        QCOMPARE(window.form->currentExam().path(), examPath);
        QVERIFY2(shownBoxes.isEmpty(), qPrintable(shownBoxes.join('\n')));
    }

    void otherFilesAreRefusedWithABox()
    {
        const QString scan = fixture("sheet.jpg");
        writeFileBytes(scan, "not looked at");
        MainWindow window;
        QVERIFY(!openStartupFile(window, scan));
        // Exactly one box, and the check also guards the index 0 used next.
        QCOMPARE(shownBoxes.size(), 1);
        QVERIFY2(shownBoxes[0].contains(QDir::toNativeSeparators(scan)) && shownBoxes[0].contains(".exam") &&
                     shownBoxes[0].contains(".can") && shownBoxes[0].contains(".csv"),
                 qPrintable(shownBoxes[0]));
        // The window goes on as it was, with no exam of a file.
        QVERIFY(window.form->currentExam().path().isEmpty());
    }

    void aKeyThatIsNoKeyIsRefusedByTheKeyReader()
    {
        // The suffix .can gets the file past the sorting by name, so the refusal has to come from
        // reading its contents.
        const QString broken = fixture("broken.can");
        writeFileBytes(broken, "this is not a key\n");
        MainWindow window;
        QVERIFY(!openStartupFile(window, broken));
        QVERIFY(!shownBoxes.isEmpty());
        // A refused key must not become the one remembered as used last.
        QVERIFY(window.form->lastKeyFile != broken);
    }

    void helpAndVersionNeedNoScreen()
    {
        for (const QString& option : {QStringLiteral("--version"), QStringLiteral("--help")}) {
            // The pointer takes over the process, so it is also deleted when a check below leaves
            // the test early.
            std::unique_ptr<QProcess> process(runWithoutScreen({option}));
            QVERIFY(process->waitForFinished(60000));
            const QString output = QString::fromUtf8(process->readAllStandardOutput());
            // An exit code means something only after a normal exit, so both are checked; the
            // program's error output is shown on failure.
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                     qPrintable(option + ": " + process->readAllStandardError()));
            if (option == "--version")
                QCOMPARE(output, "markvell " + productVersion() + "\n");
            else
                QVERIFY2(output.startsWith("Usage: markvell [FILE]...") && output.contains("--version"),
                         qPrintable(output));
        }
    }

    void unknownOptionStopsTheProgram()
    {
        QProcess process;
        // Qt's own option comes first, so the refusal has to be for --frobnicate and not for
        // -platform.
        process.start(QStringLiteral(MARKVELL_BUILD_BIN_DIR "/markvell"), {"-platform", "offscreen", "--frobnicate"});
        QVERIFY(process.waitForFinished(60000));
        // Distinct from the 0 that --help and --version end with, so a script can tell the two
        // apart.
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("unknown option --frobnicate"));
    }
};

QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
