// The blank sheet from the program: File > Save blank sheet as PDF and File > Print blank
// sheet, with the exam's name and date in the title band. The printed page is read back
// as a scan would be; a word that could pass for the marker is refused in the dialog.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "panel/SheetHeadingDialog.h"
#include "printing/SheetPdf.h"
#include "recognition/SheetReader.h"
#include "scanfiles/ScannerFile.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace markvell;

namespace {
// Answers the heading dialog with exam and date, pressing OK if it can be pressed.
int answerHeading(QDialog& dialog, const QString& exam, const QString& date)
{
    dialog.findChild<QLineEdit*>("examEdit")->setText(exam);
    dialog.findChild<QLineEdit*>("dateEdit")->setText(date);
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    return ok->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
}
} // namespace

class BlankSheetCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void savedSheetCarriesTheHeading()
    {
        QTemporaryDir dir;
        Form form;
        Prompts::setDialogAnswerer([](QDialog& dialog) { return answerHeading(dialog, "Physics 3b", "16 Dec 2026"); });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath("sheet"); });
        form.saveBlankSheet();
        QCOMPARE(readFileBytes(dir.filePath("sheet.pdf")), renderBlankSheetPdf({"Physics 3b", "16 Dec 2026"}));
        QVERIFY(renderBlankSheetPdf({"Physics 3b", "16 Dec 2026"}) != renderBlankSheetPdf());

        // A word that could pass for the marker: OK waits, and nothing is written.
        QString problem;
        Prompts::setDialogAnswerer([&](QDialog& dialog) {
            const int answer = answerHeading(dialog, "Electricity and Magnetism, final exam", "");
            problem = dialog.findChild<QLabel*>("problemLabel")->text();
            return answer;
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath("long.pdf"); });
        form.saveBlankSheet();
        Prompts::setDialogAnswerer({});
        Prompts::setFileAnswerer({});
        QVERIFY2(problem.contains("The exam is 5 mm too long for its line"), qPrintable(problem));
        QVERIFY(!QFile::exists(dir.filePath("long.pdf")));
    }

    // Everyday words are printed; the dialog offers the panel's exam name, and a name
    // given there becomes the panel's, for the class report.
    void everydayWordsAndTheExamName()
    {
        QTemporaryDir dir;
        Form form;
        form.ui->lineEdit_ExamName->setText("Physics 3b");
        QString offered;
        Prompts::setDialogAnswerer([&](QDialog& dialog) {
            offered = dialog.findChild<QLineEdit*>("examEdit")->text();
            return answerHeading(dialog, "Electricity", "16 December 2026");
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath("sheet.pdf"); });
        form.saveBlankSheet();
        Prompts::setDialogAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(offered, QString("Physics 3b"));
        QCOMPARE(readFileBytes(dir.filePath("sheet.pdf")), renderBlankSheetPdf({"Electricity", "16 December 2026"}));
        QCOMPARE(form.examName(), QString("Electricity"));
    }

    // The dialog grows with the refusal, so that it is read whole.
    void refusalIsShownWhole()
    {
        SheetHeadingDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QLineEdit*>("examEdit")->setText("Electricity and Magnetism, final exam of the third year");
        QCoreApplication::processEvents();
        auto* label = dialog.findChild<QLabel*>("problemLabel");
        QVERIFY(label->isVisible());
        QVERIFY(!label->text().isEmpty());
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(
                     QString("%1 px high, needs %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        QVERIFY(dialog.rect().contains(label->geometry()));
    }

    // Printed at actual size on A4, the page reads back as a sheet; on other paper the
    // teacher is warned first.
    void printedSheetIsReadBack_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("warned");
        QTest::newRow("A4") << int(QPageSize::A4) << false;
        QTest::newRow("Letter") << int(QPageSize::Letter) << true;
    }
    void printedSheetIsReadBack()
    {
        QFETCH(int, paper);
        QFETCH(bool, warned);
        QTemporaryDir dir;
        const QString printed = dir.filePath("printed.pdf");
        Form form;
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        Prompts::setDialogAnswerer([&](QDialog& dialog) {
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(printed);
                print->printer()->setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
                return int(QDialog::Accepted);
            }
            return answerHeading(dialog, "Biology", "1 Mar 2027");
        });
        form.printBlankSheet();
        Prompts::setDialogAnswerer({});
        Prompts::setMessageAnswerer({});
        QCOMPARE(boxes.size(), warned ? 1 : 0);
        if (warned)
            QVERIFY2(boxes[0].contains("not A4"), qPrintable(boxes[0]));

        const ScannerFile file = listScannerFile(printed);
        QCOMPARE(file.sheets.size(), 1);
        if (warned)
            return;
        SheetReadSettings settings;
        settings.applicationDir = testing::installedDir();
        const SheetReading reading = readScanItem(file.sheets[0], loadScannerSheet, settings);
        QVERIFY(reading.read);
        QCOMPARE(reading.version, QString("Z")); // a blank sheet: no version marked
    }
};

QTEST_MAIN(BlankSheetCommandsTest)
#include "test_blank_sheet_commands.moc"
