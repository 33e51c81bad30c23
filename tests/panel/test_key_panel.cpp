// The key table's files and key sheets, driven through the scan panel as a user would:
// menu slots, answered dialogs, and the boxes they show.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/PanelSettings.h"
#include "panel/Prompts.h"
#include "simulation/RandomTruth.h"
#include "simulation/ScanSimulator.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/SpecialFiles.h"

#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <memory>

using namespace markvell;

namespace {
struct Box
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Answers every file dialog with the next queued path and every box with OK.
struct Answers
{
    QStringList paths;
    QList<Box> boxes;
    QList<Prompts::FileRequest> requests;

    Answers()
    {
        Prompts::setMessageAnswerer([this](QMessageBox& box) {
            boxes.append({box.icon(), box.windowTitle(), box.text()});
            return int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer([this](const Prompts::FileRequest& request) {
            requests.append(request);
            return paths.isEmpty() ? QString() : paths.takeFirst();
        });
    }
    ~Answers()
    {
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
    }
};

QString cell(Form& form, int row, int column)
{
    return form.ui->tableWidget->item(row, column)->text();
}

bool isGreen(Form& form, int row, int column)
{
    return form.ui->tableWidget->item(row, column)->background().color() == QColor(Qt::green);
}

// A filled sheet as a scanner delivers it, written as JPEG.
void writeScan(const QString& path, const SheetTruth& truth, quint32 seed)
{
    const cv::Mat sheet = testing::filledSheet(truth, 150, seed);
    ScanOptions scan;
    scan.dpi = 150;
    scan.rotationDegrees = 0.7;
    scan.paperTone = 245;
    scan.blur = 0.6;
    scan.noise = 2;
    scan.seed = seed;
    QVERIFY(cv::imwrite(path.toStdString(), simulateScan(sheet, 150, scan), {cv::IMWRITE_JPEG_QUALITY, 90}));
}

SheetTruth keySheetTruth(const QString& version, quint32 seed)
{
    SheetTruth truth = randomTruth(seed, 0, 0); // every question one letter
    truth.version = version;
    return truth;
}
} // namespace

class KeyPanelTest : public QObject
{
    Q_OBJECT

private slots:
    // Save key writes the range's rows the teacher filled in, never a row that still
    // holds the sample key: saved, the file would name it and the next scan would grade
    // against A B C D E A without a word. Leaving rows out is said.
    void saveWritesTheFilledRowsOfTheRange_data()
    {
        QTest::addColumn<QVector<int>>("filled");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("box");
        QTest::newRow("every row of the range") << QVector<int>{5, 6, 7}
                                                << QByteArray("5 B B C D E A 1 0\n6 B B C D E A 1 0\n"
                                                              "7 B B C D E A 1 0\n")
                                                << QString();
        QTest::newRow("a sample row in between")
            << QVector<int>{5, 7} << QByteArray("5 B B C D E A 1 0\n7 B B C D E A 1 0\n")
            << "The key was saved to %1 with questions 5, 7. Questions 6 of the range still hold the sample key "
               "and were not saved.";
        QTest::newRow("nothing filled in")
            << QVector<int>{} << QByteArray()
            << QString("The key was not saved: questions 5-7 still hold the sample key. Type the key in, open a key "
                       "file or scan a key sheet first.");
    }
    void saveWritesTheFilledRowsOfTheRange()
    {
        QFETCH(QVector<int>, filled);
        QFETCH(QByteArray, written);
        QFETCH(QString, box);
        QTemporaryDir dir;
        const QString path = dir.filePath("key.can");
        writeFileBytes(path, QByteArray(500, 'x')); // a longer file is replaced, not overwritten in part
        Form form;
        form.setTestEnd(7);
        form.setTestStart(5);
        for (const int question : filled)
            form.ui->tableWidget->item(question - 1, 0)->setText("B");
        Answers answers;
        answers.paths = QStringList{path};
        form.saveKeyToFile();
        QCOMPARE(answers.requests[0].caption, QString("Save the key"));
        QCOMPARE(answers.requests[0].filter, QString("Key (*.can)"));
        QCOMPARE(answers.requests[0].kind, Prompts::FileDialogKind::Save);
        QCOMPARE(readFileBytes(path), written.isEmpty() ? QByteArray(500, 'x') : written);
        QCOMPARE(answers.boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(answers.boxes[0].text, box.contains("%1") ? box.arg(path) : box);
    }

    // The short key a teacher opened stays short when saved under a new name: the
    // range still reaches 87, but its sample rows are not written, so a scan with the
    // saved file still says that the range is longer than the key.
    void savingAnOpenedShortKeyWritesItsQuestions()
    {
        QTemporaryDir dir;
        const QString opened = dir.filePath("forty.can");
        QByteArray forty;
        for (int question = 1; question <= 40; ++question)
            forty += QByteArray::number(question) + " C C C C C C 1 0\n";
        writeFileBytes(opened, forty);
        Form form;
        QVERIFY(form.loadKeyFile(opened));
        QCOMPARE(form.testEnd, SheetLayout::questionCount);
        Answers answers;
        answers.paths = QStringList{dir.filePath("saved.can")};
        form.saveKeyToFile();
        QCOMPARE(readFileBytes(dir.filePath("saved.can")), forty);
        QCOMPARE(answers.boxes.size(), 1);
        QVERIFY2(answers.boxes[0].text.contains("Questions 41-87 of the range still hold the sample key"),
                 qPrintable(answers.boxes[0].text));
    }

    // A name typed without an extension gets ".can", so that the Open dialog's filter
    // finds the key again; a name with one is kept as typed.
    void keyNameGetsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare name") << "exam"
                                   << "exam.can";
        QTest::newRow("with .can") << "exam.can"
                                   << "exam.can";
        QTest::newRow("another extension") << "exam.txt"
                                           << "exam.txt";
        QTest::newRow("dot in the folder") << "keys.d/exam"
                                           << "keys.d/exam.can";
    }
    void keyNameGetsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("keys.d"));
        Form form;
        form.ui->tableWidget->item(0, 0)->setText("C");
        Answers answers;
        answers.paths = QStringList{dir.filePath(typed)};
        form.saveKeyToFile();
        QCOMPARE(answers.requests[0].defaultSuffix, QString("can"));
        QVERIFY(QFile::exists(dir.filePath(written)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size() +
                     QDir(dir.filePath("keys.d")).entryList(QDir::Files).size(),
                 1);
    }

    // A typed answer that no sheet can give is shown red at once, as one from a key file
    // is; putting it right clears the mark.
    void typedImpossibleAnswersAreRed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("red");
        QTest::newRow("lowercase letter") << "c" << true;
        QTest::newRow("capital letter") << "C" << false;
        QTest::newRow("no answer") << "Z" << false;
        QTest::newRow("empty: version not in use") << "" << false;
        QTest::newRow("alternatives") << "A|C" << false;
        QTest::newRow("lowercase among alternatives") << "A|c" << true;
        QTest::newRow("two letters") << "AB" << true;
        QTest::newRow("blank before the letter") << " C" << true;
    }
    void typedImpossibleAnswersAreRed()
    {
        QFETCH(QString, typed);
        QFETCH(bool, red);
        Form form;
        QTableWidgetItem* item = form.ui->tableWidget->item(4, 2);
        item->setText(typed);
        QCOMPARE(item->background().color() == QColor(Qt::red), red);
        QCOMPARE(item->toolTip().isEmpty(), !red);
        item->setText("D");
        QVERIFY(item->background().color() != QColor(Qt::red));
        QVERIFY(item->toolTip().isEmpty());
        // The points columns take numbers, not answers: never marked.
        form.ui->tableWidget->item(4, 6)->setText(typed);
        QVERIFY(form.ui->tableWidget->item(4, 6)->background().color() != QColor(Qt::red));
    }

    // Saving the key when the window closes writes the key file the table came from in
    // this session; only a table with no file of its own asks for a name. The key file of
    // an earlier session is offered for opening, but not overwritten unopened.
    void savingWritesTheOpenedKeyFile_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("asks");
        QTest::newRow("opened") << "opened" << false;
        QTest::newRow("saved under a name") << "saved" << false;
        QTest::newRow("earlier session's, not opened") << "earlier" << true;
        QTest::newRow("no file") << "none" << true;
    }
    void savingWritesTheOpenedKeyFile()
    {
        QFETCH(QString, origin);
        QFETCH(bool, asks);
        QTemporaryDir dir;
        const QString key = dir.filePath("exam.can");
        const QByteArray before = "1 B B B B B B 1 0\n2 C C C C C C 1 0\n";
        writeFileBytes(key, before);
        Form form;
        form.setTestEnd(2);
        Answers answers;
        if (origin != "opened")
            form.ui->tableWidget->item(0, 0)->setText("C");
        if (origin == "opened") {
            QVERIFY(form.loadKeyFile(key));
        } else if (origin == "saved") {
            answers.paths = QStringList{key};
            form.saveKeyToFile();
            answers.requests.clear();
            answers.boxes.clear(); // question 2 still held the sample key, which the save said
        } else if (origin == "earlier") {
            PanelSettings settings = form.panelSettings();
            settings.keyFile = key;
            form.applyPanelSettings(settings);
        }
        form.ui->tableWidget->item(1, 0)->setText("D");
        QVERIFY(form.hasUnsavedKeyEdits());
        const QString chosen = dir.filePath("chosen.can");
        answers.paths = QStringList{chosen};

        form.saveKeyToOpenedFile();
        QCOMPARE(answers.requests.size(), asks ? 1 : 0);
        QVERIFY(!form.hasUnsavedKeyEdits());
        const QString written = asks ? chosen : key;
        // Question 1 as the table holds it: the opened file's, or the one typed in.
        QVERIFY2(readFileBytes(written).startsWith(origin == "opened" ? "1 B " : "1 C "),
                 readFileBytes(written).constData());
        QVERIFY(readFileBytes(written).contains("\n2 D "));
        if (asks)
            QCOMPARE(readFileBytes(key), before);
        QVERIFY(answers.boxes.isEmpty());
    }

    // Saved on quit, the opened file keeps its own questions whatever the quiz range: the
    // sample rows it never named are not added, and its questions outside the range stay.
    void savingKeepsTheOpenedFilesQuestions_data()
    {
        QTest::addColumn<int>("testStart");
        QTest::addColumn<int>("testEnd");
        QTest::addColumn<QByteArray>("after");
        const QByteArray edited = "1 B B B B B B 1 0\n2 D C C C C C 1 0\n3 D D D D D D 1 0\n";
        QTest::newRow("the whole sheet") << 1 << SheetLayout::questionCount << edited;
        QTest::newRow("range 1-2") << 1 << 2 << edited;
        QTest::newRow("range 2-2") << 2 << 2 << edited;
    }
    void savingKeepsTheOpenedFilesQuestions()
    {
        QFETCH(int, testStart);
        QFETCH(int, testEnd);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString key = dir.filePath("short.can");
        writeFileBytes(key, "1 B B B B B B 1 0\n2 C C C C C C 1 0\n3 D D D D D D 1 0\n");
        Form form;
        QVERIFY(form.loadKeyFile(key));
        form.setTestEnd(testEnd);
        form.setTestStart(testStart);
        form.ui->tableWidget->item(1, 0)->setText("D");
        Answers answers;
        form.saveKeyToOpenedFile();
        QVERIFY(answers.requests.isEmpty());
        QCOMPARE(readFileBytes(key), after);
    }

    void fractionalPointsRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("points.can");
        Form source;
        source.ui->tableWidget->item(0, 6)->setText("0.5");
        source.ui->tableWidget->item(0, 7)->setText("-0.25");
        source.ui->tableWidget->item(1, 0)->setText("A B");
        Answers answers;
        answers.paths = QStringList{path, path};
        source.saveKeyToFile();

        Form target;
        target.loadKeyFromFile();
        QCOMPARE(cell(target, 0, 6), QString("0.5"));
        QCOMPARE(cell(target, 0, 7), QString("-0.25"));
        QCOMPARE(cell(target, 1, 0), QString("AB"));
        QCOMPARE(cell(target, 1, 1), QString("B"));
        QCOMPARE(cell(target, 1, 7), QString("0"));
        target.fillKeyFromTable();
        QCOMPARE(target.versionKeys[0][0].score, 0.5f);
        QCOMPARE(target.versionKeys[0][0].specificScore, -0.25f);
    }

    // A dropped question and a cell of alternatives go through the key file and back;
    // the dropped row reads as dropped, and a file that counts it again undoes that.
    void droppedQuestionsAndAlternativesRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("fixed.can");
        Form source;
        source.ui->tableWidget->item(2, 0)->setText("A|C");
        source.setQuestionDropped(5, true);
        source.ui->tableWidget->item(6, 0)->setText("B");
        Answers answers;
        answers.paths = QStringList{path, path};
        source.saveKeyToFile();
        const QList<QByteArray> lines = readFileBytes(path).split('\n');
        QCOMPARE(lines[0], QByteArray("3 A|C B C D E A 1 0"));
        QCOMPARE(lines[1], QByteArray("5 A B C D E A 1 0 dropped"));

        Form target;
        target.setQuestionDropped(7, true); // the file counts question 7: no longer dropped
        target.loadKeyFromFile();
        QVERIFY(target.isQuestionDropped(5));
        QVERIFY(!target.isQuestionDropped(7));
        QCOMPARE(target.ui->tableWidget->verticalHeaderItem(4)->text(), QString("5 dropped"));
        QVERIFY(target.ui->tableWidget->item(4, 0)->font().strikeOut());
        QVERIFY(!target.ui->tableWidget->item(6, 0)->font().strikeOut());
        QCOMPARE(target.ui->tableWidget->item(2, 0)->background().color() == QColor(Qt::red), false);
        target.fillKeyFromTable();
        QVERIFY(target.versionKeys[3][4].dropped);
        QCOMPARE(target.versionKeys[0][2].answer, QString("A|C"));
        // Only the save spoke: the rest of the range still held the sample key.
        QCOMPARE(answers.boxes.size(), 1);
        QVERIFY(answers.boxes[0].text.contains("still hold the sample key and were not saved"));
    }

    // Ctrl+D in the key table drops the current row's question, and counts it again.
    void keyboardDropsTheCurrentQuestion()
    {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTableWidget* table = form.ui->tableWidget;
        table->setFocus();
        table->setCurrentCell(6, 2);
        QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(form.isQuestionDropped(7));
        QVERIFY(form.hasUnsavedKeyEdits());
        QTest::keyClick(table, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!form.isQuestionDropped(7));
    }

    void regradeWithoutABatchSaysSo()
    {
        Form form;
        Answers answers;
        form.regradeWithKey();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        form.saveClassReport();
        QCOMPARE(answers.boxes.size(), 2);
        QVERIFY(answers.boxes[0].text.contains("no graded batch"));
        QVERIFY(answers.boxes[1].text.contains("no graded sheet"));
        QVERIFY(answers.requests.isEmpty());
    }

    void loadPlacesRowsMarksOddAnswersAndSaysHowMany()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("key.can");
        writeFileBytes(path,
                       "40 B C D E A B 2 -1\r\n0 E E E E E E 9 9\r\n88 E E E E E E 9 9\r\n41 A b Z W E AB 1 0\r\n");
        Form form;
        form.ui->tableWidget->item(39, 0)->setBackground(QColor(Qt::green));
        form.ui->tableWidget->item(2, 0)->setBackground(QColor(Qt::green));
        QSignalSpy status(&form, &Form::fileNameChanged);
        Answers answers;
        answers.paths = QStringList{path};
        form.loadKeyFromFile();
        QCOMPARE(answers.requests[0].caption, QString("Open key"));
        QCOMPARE(answers.requests[0].filter, QString("Key files (*.can)"));
        QCOMPARE(cell(form, 39, 0), QString("B"));
        QCOMPARE(cell(form, 39, 6), QString("2"));
        QCOMPARE(cell(form, 39, 7), QString("-1"));
        QVERIFY(!isGreen(form, 39, 0)); // a new item
        QVERIFY(isGreen(form, 2, 0));   // a row the file does not name keeps its cell
        QCOMPARE(cell(form, 86, 0), QString("A"));
        QVERIFY(answers.boxes.isEmpty()); // numbers outside the sheet are skipped quietly
        QCOMPARE(form.ui->tableWidget->item(50, 3)->textAlignment(), int(Qt::AlignCenter));
        // Answers no sheet can give are marked; Z and W are answers a sheet gives.
        for (int column = 0; column < 6; ++column) {
            const bool odd = column == 1 || column == 5;
            QTableWidgetItem* item = form.ui->tableWidget->item(40, column);
            QCOMPARE(item->background().color() == QColor(Qt::red), odd);
            QCOMPARE(item->toolTip().isEmpty(), !odd);
        }
        QCOMPARE(status.count(), 1);
        QCOMPARE(status.first().at(0).toString(), "Key: questions 40-41 loaded from " + QFileInfo(path).fileName());
    }

    // A file with corrupted lines is refused whole, after its warnings.
    void corruptedFileLeavesTheTableAsItWas()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("key.can");
        writeFileBytes(path, "40 B C D E A B 2 -1\r\n1 A B\r\n\r\n");
        Form form;
        form.ui->tableWidget->item(39, 0)->setBackground(QColor(Qt::green));
        QSignalSpy status(&form, &Form::fileNameChanged);
        Answers answers;
        answers.paths = QStringList{path};
        form.loadKeyFromFile();
        QCOMPARE(answers.boxes.size(), 2); // "1 A B" and the empty line
        for (const Box& box : answers.boxes) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QString("Warning"));
            QCOMPARE(box.text, QString("Key file is corrupted."));
        }
        QCOMPARE(cell(form, 39, 0), QString("A"));
        QCOMPARE(cell(form, 39, 6), QString("1"));
        QVERIFY(isGreen(form, 39, 0));
        QCOMPARE(status.count(), 0);
    }

    void junkAndFailuresAreTold_data()
    {
        QTest::addColumn<QByteArray>("content"); // "-" for no file at all, "|" for a FIFO
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("lastBox");
        QByteArray junk;
        for (int i = 0; i < 500; ++i)
            junk += "\x01\xfe junk\n";
        QTest::newRow("many bad lines") << junk << 11
                                        << "Key file is corrupted. 490 more corrupted lines were skipped.";
        QTest::newRow("too large") << QByteArray(2 * 1024 * 1024, '1') << 1
                                   << "This file is too large to be a key file: @";
        QTest::newRow("missing file") << QByteArray("-") << 1
                                      << "The key file could not be opened: @ (No such file or directory)";
        // Opened as a file, it would freeze the window until something wrote to it.
        QTest::newRow("a FIFO") << QByteArray("|") << 1
                                << "The key file could not be opened: @ (it is a FIFO, not a regular file)";
        QTest::newRow("empty file") << QByteArray() << 0 << "";
        // Points no question can be worth refuse the whole file, the line named.
        QTest::newRow("huge points") << QByteArray("1 E E E E E E 5 0\n2 A B C D E A 3e38 0\n") << 1
                                     << "The key file was not loaded: @\nline 2: the points \"3e38\" are not a number "
                                        "from -1000 to 1000";
        QTest::newRow("points no number") << QByteArray("1 E E E E E E inf 0\n") << 1
                                          << "The key file was not loaded: @\nline 1: the points \"inf\" are not a "
                                             "number from -1000 to 1000";
    }

    void junkAndFailuresAreTold()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, boxes);
        QFETCH(QString, lastBox);
        QTemporaryDir dir;
        const QString path = dir.filePath("junk.can");
        std::unique_ptr<testing::ScratchFifo> fifo;
        if (content == "|")
            fifo = std::make_unique<testing::ScratchFifo>(path);
        else if (content != "-")
            writeFileBytes(path, content);
        Form form;
        Answers answers;
        answers.paths = QStringList{path};
        form.loadKeyFromFile();
        QCOMPARE(answers.boxes.size(), boxes);
        if (boxes)
            QCOMPARE(answers.boxes.last().text, QString(lastBox).replace("@", path));
        QCOMPARE(cell(form, 0, 0), QString("A"));
        QCOMPARE(cell(form, 0, 6), QString("1"));
        if (fifo)
            QVERIFY2(!fifo->waitedOn(), "the window waited on the FIFO");
    }

    // A question named twice is loaded as the file is read, the later line over the
    // earlier, and the teacher is told which question and lines.
    void questionNamedTwiceIsLoadedAndTold()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("key.can");
        writeFileBytes(path, "1 B B B B B B 1 0\n2 D D D D D D 1 0\n1 C C C C C C 2 0\n");
        Form form;
        QSignalSpy status(&form, &Form::fileNameChanged);
        Answers answers;
        answers.paths = QStringList{path};
        form.loadKeyFromFile();
        QCOMPARE(cell(form, 0, 0), QString("C"));
        QCOMPARE(cell(form, 0, 6), QString("2"));
        QCOMPARE(cell(form, 1, 0), QString("D"));
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.boxes[0].text,
                 QString("The key file names a question more than once; the later line was "
                         "loaded:\nquestion 1 is given twice, on lines 1 and 3"));
        QCOMPARE(status.count(), 1);
    }

    // Points typed into the table that no question can be worth: no scan starts and no
    // key file is written with them, and the cell is named.
    void typedPointsOutOfRangeAreRefused()
    {
        QTemporaryDir dir;
        Form form;
        testing::useOwnKey(form);
        form.ui->tableWidget->item(4, 6)->setText("3e38");
        Answers answers;
        answers.paths = QStringList{dir.path()};
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QVERIFY(answers.requests.isEmpty()); // not even asked for a directory
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].text,
                 QString("The scan was not started.\nPoints must be numbers from -1000 to 1000:\n"
                         "question 5: Score \"3e38\""));

        answers.boxes.clear();
        answers.paths = QStringList{dir.filePath("key.can")};
        form.saveKeyToFile();
        QVERIFY(!QFile::exists(dir.filePath("key.can")));
        QCOMPARE(answers.boxes.size(), 1);
        QVERIFY2(answers.boxes[0].text.startsWith("The key was not saved.\n"), qPrintable(answers.boxes[0].text));

        // Outside the quiz range the cell is not graded, so nothing stops the save.
        answers.boxes.clear();
        answers.paths = QStringList{dir.filePath("key.can")};
        form.setTestStart(6);
        form.setTestEnd(6);
        form.ui->tableWidget->item(5, 0)->setText("C");
        form.saveKeyToFile();
        QVERIFY(answers.boxes.isEmpty());
        QVERIFY(QFile::exists(dir.filePath("key.can")));
    }

    void unwritableKeyFileIsTold()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing-folder/key.can");
        Form form;
        form.ui->tableWidget->item(0, 0)->setText("C");
        Answers answers;
        answers.paths = QStringList{path};
        form.saveKeyToFile();
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
        const QString text = answers.boxes[0].text;
        const QString prefix = "The key could not be saved to " + path + ": ";
        QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size() && !text.contains("Unknown error"),
                 qPrintable(text));

        answers.boxes.clear();
        form.saveKeyToFile(); // cancelled: nothing at all
        QVERIFY(answers.boxes.isEmpty());
    }

    // A save dialog that names a FIFO or a device: it stays, and the box says why.
    void keyIsNotSavedOverSpecialFiles_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("why");
        QTest::newRow("a FIFO") << "FIFO"
                                << "it is a FIFO, not a regular file";
        QTest::newRow("a device node") << "device"
                                       << "it is a device, not a regular file";
    }
    void keyIsNotSavedOverSpecialFiles()
    {
        QFETCH(QString, target);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath("key.can");
        std::unique_ptr<testing::ScratchFifo> fifo;
        if (target == "FIFO")
            fifo = std::make_unique<testing::ScratchFifo>(path);
        else if (!testing::makeDeviceNode(path))
            QSKIP("only root may make a device node");
        Form form;
        form.ui->tableWidget->item(0, 0)->setText("C");
        Answers answers;
        answers.paths = QStringList{path};
        form.saveKeyToFile();
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].text, "The key could not be saved to " + path + ": " + why);
        QVERIFY(fifo ? fifo->isStillThere() : testing::isDeviceNode(path));
    }

    void keySheetFillsItsVersionColumn()
    {
        QTemporaryDir dir;
        const SheetTruth keyC = keySheetTruth("C", 21);
        const SheetTruth keyA = keySheetTruth("A", 22);
        SheetTruth noVersion = keySheetTruth("", 23);
        SheetTruth twoVersions = keySheetTruth("BD", 24);
        writeScan(dir.filePath("key-c.jpg"), keyC, 1);
        writeScan(dir.filePath("key-a.jpg"), keyA, 2);
        writeScan(dir.filePath("none.jpg"), noVersion, 3);
        writeScan(dir.filePath("two.jpg"), twoVersions, 4);

        Form form;
        form.setTestEnd(40);
        Answers answers;
        answers.paths = QStringList{dir.filePath("key-c.jpg")};
        form.fillCorrectAnswerFromPage();
        QCOMPARE(answers.requests[0].caption, QString("Open key answer"));
        QCOMPARE(answers.requests[0].filter, QString("Image (*.jpg *.png)"));
        QVERIFY(answers.boxes.isEmpty());
        for (int row = 0; row < 40; ++row) {
            QCOMPARE(cell(form, row, 2), keyC.answers[row]);
            QVERIFY(isGreen(form, row, 2));
        }
        QCOMPARE(cell(form, 40, 2), QString("C"));
        QVERIFY(!isGreen(form, 40, 2));
        for (int column : {0, 1, 3, 4, 5, 6, 7})
            QVERIFY(!isGreen(form, 0, column));
        QCOMPARE(cell(form, 0, 6), QString("1"));

        // Another version fills its own column; the first stays as it was.
        answers.paths = QStringList{dir.filePath("key-a.jpg")};
        form.fillCorrectAnswerFromPage();
        QCOMPARE(cell(form, 5, 0), keyA.answers[5]);
        QVERIFY(isGreen(form, 5, 0));
        QVERIFY(isGreen(form, 5, 2));
        QCOMPARE(cell(form, 5, 2), keyC.answers[5]);

        // No version or two versions: the table stays, the user is told.
        for (const char* name : {"none.jpg", "two.jpg"}) {
            answers.boxes.clear();
            answers.paths = QStringList{dir.filePath(name)};
            form.fillCorrectAnswerFromPage();
            QCOMPARE(answers.boxes.size(), 1);
            QCOMPARE(answers.boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(answers.boxes[0].text,
                     QString("Unable to set the version. \n Key sheet should have filled Version section. "));
            QCOMPARE(cell(form, 5, 2), keyC.answers[5]);
        }
    }

    // A key file shorter than the quiz range: the status bar names the questions it
    // loaded, and Start scan asks once whether the rows it left with the sample key are
    // to be graded. The default sets the range to the key's questions.
    void shortKeyFileAsksBeforeTheScan_data()
    {
        QTest::addColumn<QString>("keyQuestions"); // runs of questions the file names
        QTest::addColumn<int>("rangeEnd");         // before Start scan
        QTest::addColumn<bool>("typedRow41");      // question 41 typed in by hand
        QTest::addColumn<QString>("button");       // clicked in the box; empty: no click, OK
        QTest::addColumn<QString>("unnamedText");  // what the box names; empty: no box
        QTest::addColumn<int>("gradedEnd");        // the range graded; 0: nothing scanned
        const int last = SheetLayout::questionCount;
        const QString rest = QString("41-%1").arg(last);
        QTest::newRow("the key's questions") << "1-40" << last << false << "Grade questions 1-40" << rest << 40;
        QTest::newRow("grade anyway") << "1-40" << last << false << "Grade anyway" << rest << last;
        QTest::newRow("cancel") << "1-40" << last << false << "Cancel" << rest << 0;
        QTest::newRow("answered without a click: the default") << "1-40" << last << false << "" << rest << 40;
        QTest::newRow("a gap in the key") << "1-20, 31-40" << last << false << "Grade questions 1-40"
                                          << "21-30, " + rest << 40;
        QTest::newRow("range within the key: no box") << "1-40" << 40 << false << ""
                                                      << "" << 40;
        QTest::newRow("a row typed after loading: no box") << "1-40" << 41 << true << ""
                                                           << "" << 41;
    }

    void shortKeyFileAsksBeforeTheScan()
    {
        QFETCH(QString, keyQuestions);
        QFETCH(int, rangeEnd);
        QFETCH(bool, typedRow41);
        QFETCH(QString, button);
        QFETCH(QString, unnamedText);
        QFETCH(int, gradedEnd);
        QTemporaryDir dir, scans;
        const QString path = dir.filePath("exam.can");
        QByteArray key;
        for (const QString& run : keyQuestions.split(", ")) {
            const QStringList ends = run.split('-');
            for (int q = ends.first().toInt(); q <= ends.last().toInt(); ++q)
                key += QByteArray::number(q) + " B B B B B B 1 0\n";
        }
        writeFileBytes(path, key);
        Form form;
        QSignalSpy status(&form, &Form::fileNameChanged);
        QVERIFY(form.loadKeyFile(path));
        QCOMPARE(status.last().at(0).toString(),
                 "Key: questions " + keyQuestions + " loaded from " + QFileInfo(path).fileName());
        form.setTestEnd(rangeEnd);
        if (typedRow41)
            form.ui->tableWidget->item(40, 0)->setText("C");

        QStringList boxes, directoriesAsked;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            for (QAbstractButton* choice : box.buttons())
                if (!button.isEmpty() && choice->text() == button)
                    choice->click();
            return int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest& request) {
            directoriesAsked.append(request.caption);
            return scans.path();
        });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});

        if (unnamedText.isEmpty()) {
            QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
        } else {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes[0].contains("names only questions " + keyQuestions), qPrintable(boxes[0]));
            QVERIFY2(boxes[0].contains("Questions " + unnamedText + " still hold the sample key"),
                     qPrintable(boxes[0]));
        }
        QCOMPARE(directoriesAsked.size(), gradedEnd > 0 ? 1 : 0);
        QCOMPARE(form.testEnd, gradedEnd > 0 ? gradedEnd : rangeEnd);
        QCOMPARE(form.ui->spinBox_testEnd->value(), form.testEnd);
        if (gradedEnd > 0)
            QVERIFY(form.reportList.first().endsWith(QString::number(gradedEnd)));
    }

    // The whole road: a key read from a scanned key sheet grades scanned students.
    void keySheetGradesABatch()
    {
        QTemporaryDir keyDir, batchDir;
        const SheetTruth key = keySheetTruth("B", 31);
        writeScan(keyDir.filePath("key.jpg"), key, 5);
        QList<SheetTruth> students;
        for (quint32 seed : {41u, 42u}) {
            students.append(studentTruth(seed, "B", key.answers, 0.7));
            writeScan(batchDir.filePath(QString("student-%1.jpg").arg(seed)), students.last(), seed);
        }

        Form form;
        Answers answers;
        answers.paths = QStringList{keyDir.filePath("key.jpg"), batchDir.path()};
        form.fillCorrectAnswerFromPage();
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.boxes.value(0).text));

        QStringList expected;
        for (const SheetTruth& student : students) {
            int right = 0;
            for (int q = 0; q < SheetLayout::questionCount; ++q)
                right += student.answers[q] == key.answers[q];
            expected.append(student.code + " B " + QString::number(right));
        }
        QCOMPARE(form.shortReportList, expected);
    }
};

QTEST_MAIN(KeyPanelTest)
#include "test_key_panel.moc"
