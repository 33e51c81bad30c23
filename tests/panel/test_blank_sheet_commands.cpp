// The blank sheet from the program: File > Save blank sheet as PDF and File > Print blank
// sheet, with the exam's name and date in the title band. The printed page is read back
// as a scan would be; a word that could pass for the marker is refused in the dialog.
// "Get Sheet >>" offers the same two and the web page, and the two again when no browser
// opens the page.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "panel/SheetHeadingDialog.h"
#include "printing/SheetPdf.h"
#include "product/ProductInfo.h"
#include "recognition/SheetReader.h"
#include "scanfiles/ScannerFile.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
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

// The texts of the box's buttons, sorted: the box lays them out by role and platform.
QStringList buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// A PDF without its creation time, the one part of it that differs from one second to
// the next.
QByteArray timeless(const QByteArray& pdf)
{
    const QByteArray key("/CreationDate (");
    const int start = int(pdf.indexOf(key));
    if (start < 0)
        return pdf;
    return QByteArray(pdf).remove(start, pdf.indexOf(')', start) + 1 - start);
}

// Presses the box's button labelled text; false when it has none.
bool press(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text) {
            button->click();
            return true;
        }
    return false;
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
        // Accents and a dash are printed as typed.
        const QString exam = QString::fromUtf8("Prüfung Physik – 3b");
        Prompts::setDialogAnswerer([&](QDialog& dialog) { return answerHeading(dialog, exam, "16 Dec 2026"); });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath("sheet"); });
        form.saveBlankSheet();
        QCOMPARE(timeless(readFileBytes(dir.filePath("sheet.pdf"))),
                 timeless(renderBlankSheetPdf({exam.toStdString(), "16 Dec 2026"})));
        QVERIFY(timeless(renderBlankSheetPdf({exam.toStdString(), "16 Dec 2026"})) != timeless(renderBlankSheetPdf()));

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
        QCOMPARE(timeless(readFileBytes(dir.filePath("sheet.pdf"))),
                 timeless(renderBlankSheetPdf({"Electricity", "16 December 2026"})));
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

    // "Get Sheet >>" offers the program's own sheet and the web page; when no browser opens
    // the page, a box says so, with the address, and offers the sheet again.
    void getSheetOffersTheSheetAndThePage_data()
    {
        using Opener = testing::FakeDesktop::Opener;
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("opener");
        QTest::addColumn<QString>("instead"); // pressed in the box that says no browser opened
        QTest::addColumn<QString>("outcome");
        QTest::newRow("print") << "Print blank sheet..." << int(Opener::None) << ""
                               << "printed";
        QTest::newRow("save") << "Save blank sheet as PDF..." << int(Opener::None) << ""
                              << "saved";
        QTest::newRow("page opens") << "Open web page" << int(Opener::OpensPage) << ""
                                    << "page";
        QTest::newRow("no xdg-open, then save") << "Open web page" << int(Opener::None) << "Save blank sheet as PDF..."
                                                << "saved";
        QTest::newRow("xdg-open finds no browser, then print")
            << "Open web page" << int(Opener::FindsNoBrowser) << "Print blank sheet..."
            << "printed";
        QTest::newRow("xdg-open finds no browser, closed") << "Open web page" << int(Opener::FindsNoBrowser) << "Close"
                                                           << "";
    }
    void getSheetOffersTheSheetAndThePage()
    {
        QFETCH(QString, choice);
        QFETCH(int, opener);
        QFETCH(QString, instead);
        QFETCH(QString, outcome);
        testing::FakeDesktop desktop{testing::FakeDesktop::Opener(opener)};
        QVERIFY(desktop.isReady());
        QTemporaryDir dir;
        Form form;
        QList<QStringList> boxes; // each box's text, then its buttons
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(QStringList{box.text()} + buttonTexts(box));
            press(box, boxes.size() == 1 ? choice : instead);
            return 0;
        });
        bool printDialog = false;
        Prompts::setDialogAnswerer([&](QDialog& dialog) {
            if (qobject_cast<QPrintDialog*>(&dialog)) {
                printDialog = true;
                return int(QDialog::Rejected);
            }
            return answerHeading(dialog, "Chemistry", "2 Feb 2027");
        });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.filePath("sheet.pdf"); });
        QTest::mouseClick(form.ui->pushButton_Lumenfold, Qt::LeftButton);
        // The page is opened without waiting for xdg-open; the box, if any, comes once it
        // has ended.
        QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
        QCoreApplication::processEvents();
        Prompts::setMessageAnswerer({});
        Prompts::setDialogAnswerer({});
        Prompts::setFileAnswerer({});

        QVERIFY(boxes.size() >= 1);
        QCOMPARE(boxes[0].mid(1),
                 QStringList({"Cancel", "Open web page", "Print blank sheet...", "Save blank sheet as PDF..."}));
        QVERIFY2(boxes[0][0].contains(productPageUrl()), qPrintable(boxes[0][0]));
        QCOMPARE(boxes.size(), instead.isEmpty() ? 1 : 2);
        if (!instead.isEmpty()) {
            QVERIFY2(boxes[1][0].contains("No web browser could be opened for Markvell's web page."),
                     qPrintable(boxes[1][0]));
            QVERIFY2(boxes[1][0].contains(productPageUrl()), qPrintable(boxes[1][0]));
            QCOMPARE(boxes[1].mid(1),
                     QStringList({"Close", "Copy address", "Print blank sheet...", "Save blank sheet as PDF..."}));
        }
        QCOMPARE(printDialog, outcome == "printed");
        QCOMPARE(QFile::exists(dir.filePath("sheet.pdf")), outcome == "saved");
        if (outcome == "saved")
            QCOMPARE(timeless(readFileBytes(dir.filePath("sheet.pdf"))),
                     timeless(renderBlankSheetPdf({"Chemistry", "2 Feb 2027"})));
        QCOMPARE(readFileBytes(desktop.openedFile()),
                 outcome == "page" ? (productPageUrl() + "\n").toUtf8() : QByteArray());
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
