// What the scan panel keeps between runs: read back into the ranges its controls take,
// whatever the store holds, and put into the controls and out again unchanged.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/PanelSettings.h"
#include "panel/Prompts.h"
#include "vocabulary/SheetLayout.h"

#include <QMessageBox>

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Checks that panel settings come back from a store within range, pass through a form unchanged,
// and decide where file dialogs open. Two of the tests take their cases from a slot of the same
// name ending in _data, which Qt Test calls first, running the test once for each row. Stores are
// ini files in temporary directories, so the user's own settings stay untouched. The dialog test
// drives a Form while answerers installed in Prompts reply for the person at the screen.
class PanelSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void storedValuesAreRestoredIntoRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("restored");
        QTest::newRow("sensitivity kept") << "Answer sensitivity" << QVariant(0.66) << "answer" << QVariant(0.66);
        // A number outside the range goes to the nearer end, not to a default: 7 becomes 1.0, and
        // -1 in the next row becomes 0.5.
        QTest::newRow("sensitivity too high") << "Answer sensitivity" << QVariant(7) << "answer" << QVariant(1.0);
        QTest::newRow("sensitivity too low") << "Code sensitivity" << QVariant(-1) << "code" << QVariant(0.5);
        // NaN compares false with both ends, so a clamp made of comparisons alone could let it
        // through. It has to end at 0.85, as the text "high" does in the next row.
        QTest::newRow("sensitivity nan") << "Version sensitivity" << QVariant("nan") << "version" << QVariant(0.85);
        QTest::newRow("sensitivity text") << "Version sensitivity" << QVariant("high") << "version" << QVariant(0.85);
        QTest::newRow("first question 0") << "First question" << QVariant(0) << "start" << QVariant(1);
        // A row stores a single key, so here the first question is missing from the store and the
        // reader has to supply it.
        QTest::newRow("last question 200")
            << "Last question" << QVariant(200) << "end" << QVariant(markvell::SheetLayout::questionCount);
        QTest::newRow("flag garbage") << "Legend" << QVariant("perhaps") << "legend" << QVariant(true);
        QTest::newRow("flag false") << "Legend" << QVariant("false") << "legend" << QVariant(false);
        // X is no version letter and a small e does not count as E, but they do not cost the valid
        // letters beside them: A and C remain.
        QTest::newRow("versions") << "Versions" << QVariant("AXCe") << "versions" << QVariant("AC");
        QTest::newRow("no versions") << "Versions" << QVariant("") << "versions" << QVariant("");
    }
    void storedValuesAreRestoredIntoRange()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, field);
        QFETCH(QVariant, restored);
        QTemporaryDir dir;
        // Declared after dir and so destroyed before it: QSettings can still write its file while
        // the directory exists.
        QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
        store.setValue("Panel/" + key, stored);
        const PanelSettings read = readPanelSettings(store);
        QString versions;
        // Index 0 to 4 stands for A to E, so {true, false, true, false, false} becomes "AC", the
        // form the rows use.
        for (int v = 0; v < 5; ++v)
            if (read.versions[size_t(v)])
                versions += QChar('A' + v);
        const QMap<QString, QVariant> fields = {{"answer", read.sensitivities.answer},
                                                {"code", read.sensitivities.code},
                                                {"version", read.sensitivities.version},
                                                {"start", read.testStart},
                                                {"end", read.testEnd},
                                                {"legend", read.legend},
                                                {"versions", versions}};
        // Compared as text because the fields mix double, int, bool and QString: 1.0 reads "1" on
        // both sides. A field name missing from the map would give an empty text.
        QCOMPARE(fields.value(field).toString(), restored.toString());
    }

    // A range that ends before it starts is the whole sheet again.
    void crossedRangeIsTheWholeSheet()
    {
        QTemporaryDir dir;
        QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
        // 60 and 20 are each valid alone, so only comparing them shows the fault. Both ends are
        // then reset; they are not swapped into 20 to 60.
        store.setValue("Panel/First question", 60);
        store.setValue("Panel/Last question", 20);
        const PanelSettings read = readPanelSettings(store);
        QCOMPARE(read.testStart, 1);
        QCOMPARE(read.testEnd, markvell::SheetLayout::questionCount);
    }

    // Into the panel's controls and out again, through a store, unchanged; applying a
    // narrower range works whichever end moves first.
    void panelRoundTrip()
    {
        PanelSettings chosen;
        // Three different values, so that a mix-up shows: the checks below find 0.9 in
        // variantSens, 0.7 in answer and 0.95 in code.
        chosen.sensitivities = {0.9, 0.7, 0.95};
        chosen.testStart = 50;
        chosen.testEnd = 60;
        // Two flags are switched off and legend is left at its default, which must still be true
        // at the end.
        chosen.createReport = false;
        chosen.dateTime = false;
        chosen.subject = "Chemistry, mock exam";
        chosen.versions = {true, false, true, false, true};
        chosen.keyFile = "/keys/exam.can";
        chosen.scanDirectory = "/scans/3b";
        chosen.lastFolder = "/home/teacher/sheets";
        chosen.examName = "Physics 3b, mock exam";
        Form form;
        form.applyPanelSettings(chosen);
        QCOMPARE(form.testStart, 50);
        QCOMPARE(form.testEnd, 60);
        QCOMPARE(form.variantSens, 0.9);

        QTemporaryDir dir;
        QSettings store(dir.filePath("settings.ini"), QSettings::IniFormat);
        writePanelSettings(store, form.panelSettings());
        const PanelSettings read = readPanelSettings(store);
        // A second form, so that nothing left in the first one's controls can make the values
        // match.
        Form again;
        again.applyPanelSettings(read);
        const PanelSettings shown = again.panelSettings();
        // QCOMPARE allows doubles a tiny relative difference, so rounding in the last digits does
        // not fail the test.
        QCOMPARE(shown.sensitivities.answer, 0.7);
        QCOMPARE(shown.sensitivities.code, 0.95);
        QCOMPARE(shown.testStart, 50);
        QCOMPARE(shown.testEnd, 60);
        QVERIFY(!shown.createReport && !shown.dateTime && shown.legend);
        QCOMPARE(shown.subject, chosen.subject);
        QCOMPARE(shown.versions, chosen.versions);
        QCOMPARE(shown.keyFile, chosen.keyFile);
        QCOMPARE(shown.scanDirectory, chosen.scanDirectory);
        QCOMPARE(shown.lastFolder, chosen.lastFolder);
        QCOMPARE(shown.examName, chosen.examName);
        QCOMPARE(again.examName(), chosen.examName);

        // The form still holds 50 to 60, and 2 to 10 lies wholly below it: an end of 10 set while
        // the start is 50 must not be refused or pulled up.
        PanelSettings early;
        early.testStart = 2;
        early.testEnd = 10;
        again.applyPanelSettings(early);
        QCOMPARE(again.testStart, 2);
        QCOMPARE(again.testEnd, 10);
    }

    // Save blank sheet, Open key and View > Scanned pages start in the folder a dialog was
    // left in last, else the directory scanned last, else the home directory: never in
    // the program's own folder, and never in a folder that is gone.
    void fileDialogsStartWhereTheTeacherWas_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("lastFolder"); // "last", "scans", "gone" or empty
        QTest::addColumn<QString>("scanDirectory");
        QTest::addColumn<QString>("expected");
        // Three dialogs with four cases each; the dialog's name in the row's tag keeps the twelve
        // tags distinct.
        for (const char* dialog : {"blank sheet", "open key", "scanned pages"}) {
            QTest::addRow("%s: last folder", dialog) << dialog << "last"
                                                     << "scans"
                                                     << "last";
            QTest::addRow("%s: scan directory", dialog) << dialog << ""
                                                        << "scans"
                                                        << "scans";
            QTest::addRow("%s: last folder gone", dialog) << dialog << "gone"
                                                          << "scans"
                                                          << "scans";
            QTest::addRow("%s: home", dialog) << dialog << ""
                                              << "gone"
                                              << "home";
        }
    }
    void fileDialogsStartWhereTheTeacherWas()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, lastFolder);
        QFETCH(QString, scanDirectory);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // "gone" is not created, so its path points into the temporary directory at a folder that
        // does not exist.
        QVERIFY(QDir(dir.path()).mkpath("last") && QDir(dir.path()).mkpath("scans"));
        const auto folder = [&](const QString& name) {
            return name.isEmpty() ? QString() : name == "home" ? QDir::homePath() : dir.filePath(name);
        };
        Form form;
        // Starts from the form's own settings, so the two folders are all that changes.
        PanelSettings settings = form.panelSettings();
        settings.lastFolder = folder(lastFolder);
        settings.scanDirectory = folder(scanDirectory);
        form.applyPanelSettings(settings);

        QStringList starts;
        Prompts::setDialogAnswerer([](QDialog&) { return int(QDialog::Accepted); });
        // A Save request carries a file name after the folder, which absolutePath() cuts off; the
        // other dialogs pass the folder itself. The empty reply is what a cancelled file dialog
        // gives.
        Prompts::setFileAnswerer([&](const Prompts::FileRequest& request) {
            const QFileInfo start(request.directory);
            starts.append(request.kind == Prompts::FileDialogKind::Save ? start.absolutePath() : request.directory);
            return QString();
        });
        const auto open = [&] {
            if (dialog == "blank sheet")
                form.saveBlankSheet();
            else if (dialog == "open key")
                form.loadKeyFromFile();
            else
                form.openScannedPicture();
        };
        open();
        // value(0) gives an empty string if no file dialog was opened, where at(0) would stop the
        // program.
        QCOMPARE(starts.value(0), folder(expected));

        // A file chosen elsewhere moves the next dialog there, and the settings keep it.
        QVERIFY(QDir(dir.path()).mkpath("elsewhere"));
        // Only the blank sheet gets a name to write to. The other two get "elsewhere/none", which
        // is never created, so the folder must be remembered even though there is no such file.
        Prompts::setFileAnswerer([&](const Prompts::FileRequest& request) {
            starts.append(request.directory);
            return dialog == "blank sheet" ? dir.filePath("elsewhere/sheet.pdf") : dir.filePath("elsewhere/none");
        });
        // Replies to message boxes the chosen file may bring up, so the run does not wait for a
        // click.
        Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
        open();
        Prompts::setFileAnswerer([&](const Prompts::FileRequest& request) {
            const QFileInfo start(request.directory);
            starts.append(request.kind == Prompts::FileDialogKind::Save ? start.absolutePath() : request.directory);
            return QString();
        });
        // Opens the scanned pages dialog whatever the row's dialog was: the remembered folder is
        // shared between them.
        form.openScannedPicture();
        // The answerers refer to locals of this function, so they are removed before it ends, and
        // before the last checks, because a failed QCOMPARE returns at once.
        Prompts::setFileAnswerer({});
        Prompts::setDialogAnswerer({});
        Prompts::setMessageAnswerer({});
        QCOMPARE(starts.last(), dir.filePath("elsewhere"));
        QCOMPARE(form.panelSettings().lastFolder, dir.filePath("elsewhere"));
    }
};

QTEST_MAIN(PanelSettingsTest)
#include "test_panel_settings.moc"
