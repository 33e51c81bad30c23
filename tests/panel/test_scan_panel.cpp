/*
 * Checks the panel's settings from both sides, through the setters and through the widgets, and
 * compares the stored fields, the shown values and the number of signals sent. Each test builds a
 * Form of its own and starts from its defaults. A change that leaves the stored value as it was
 * must send no signal. The grading key is built only when fillKeyFromTable is called, from the
 * table and the quiz range as they stand then, so edits have to come before that call.
 */
#include "panel/Form.h"
#include "panel/FormUi.h"
#include "vocabulary/SheetLayout.h"

#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace markvell;

class ScanPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void constructionDefaults()
    {
        Form form;
        // The values construction set are the panel's own: setting them again is no change.
        QSignalSpy code(&form, &Form::codeSensChanged);
        QSignalSpy version(&form, &Form::variantSensChanged);
        QSignalSpy answer(&form, &Form::answerSensChanged);
        QSignalSpy start(&form, &Form::testStartChanged);
        QSignalSpy end(&form, &Form::testEndChanged);
        form.setCodeSens(0.9);
        form.setVariantSens(0.85);
        form.setAnswerSens(0.8);
        form.setTestStart(1);
        form.setTestEnd(SheetLayout::questionCount);
        for (const QSignalSpy* spy : {&code, &version, &answer, &start, &end})
            QCOMPARE(spy->count(), 0);

        // QCOMPARE allows doubles a tiny relative difference, so these checks do not depend on the
        // last bits of 0.9 or 0.85.
        QCOMPARE(form.codeSens, 0.9);
        QCOMPARE(form.variantSens, 0.85);
        QCOMPARE(form.answerSens, 0.8);
        QCOMPARE(form.testStart, 1);
        QCOMPARE(form.testEnd, SheetLayout::questionCount);
        Ui_Form& ui = *form.ui;
        QCOMPARE(ui.doubleSpinBox_Code->value(), 0.9);
        QCOMPARE(ui.doubleSpinBox_Variant->value(), 0.85);
        QCOMPARE(ui.doubleSpinBox_Answer->value(), 0.8);
        QCOMPARE(ui.tableWidget->rowCount(), SheetLayout::questionCount);
        QCOMPARE(ui.tableWidget->columnCount(), 8);
        QCOMPARE(ui.tabWidget->currentWidget(), ui.tabWidgetPage4);
        QCOMPARE(ui.tabWidget->tabText(3), QString("Range"));
        QVERIFY(ui.groupBoxCreateReport->isChecked());
        for (QCheckBox* box :
             {ui.checkBoxScoreOnSheet, ui.checkBoxMarkCorrectAnswer, ui.checkBoxDateTime, ui.checkBox_Legend,
              ui.checkBox_A, ui.checkBox_B, ui.checkBox_C, ui.checkBox_D, ui.checkBox_E})
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        // F starts unchecked and also disabled, unlike A to E, so a click cannot switch it on.
        QVERIFY(!ui.checkBox_F->isChecked());
        QVERIFY(!ui.checkBox_F->isEnabled());
        QVERIFY(!ui.lineEdit_Subject->isEnabled());
        // Points are x, then y downwards. Corner 0 is at the top right and corner 2 diagonally
        // opposite at the bottom left, so the order does not begin at the top left; code that
        // pairs these with found corners must keep it.
        QCOMPARE(form.referenceCorners[0], cv::Point2f(1450, 200));
        QCOMPARE(form.referenceCorners[2], cv::Point2f(200, 2080));
        QCOMPARE(form.versionBoxTopLeft, cv::Point2f(380, 320));
        QCOMPARE(form.versionBoxBottomRight, cv::Point2f(670, 395));
        // The working directory lies beside the executable, and it must exist once a Form has been
        // built.
        QCOMPARE(form.workDir, QCoreApplication::applicationDirPath() + "/user");
        QVERIFY(QDir(form.workDir).exists());
    }

    // The Exit button is drawn in the weight and size of the other command buttons, its
    // text as plain to read as theirs: thin light text reads as a disabled button.
    void exitButtonDoesNotLookDisabled()
    {
        Form form;
        form.show();
        // Qt finishes a widget's style by the time it is first shown, so the fonts and colours are
        // read only after the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPushButton* exit = form.ui->pushButton_Exit;
        const QPushButton* scan = form.ui->pushButton_Scan;
        QVERIFY(exit->isEnabled());
        QCOMPARE(exit->font().weight(), scan->font().weight());
        QCOMPARE(exit->font().pointSizeF(), scan->font().pointSizeF());
        // The contrast of text and button, as readability guidelines measure it: at least
        // 4.5 to 1 for text of this size.
        const auto luminance = [](const QColor& color) {
            // Turns a gamma-coded sRGB channel between 0 and 1 into linear light, with a straight
            // line near black and a power curve above it.
            const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            // The weights add up to 1, so black gives 0 and white gives 1, with green counting
            // most.
            return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
        };
        const double text = luminance(exit->palette().color(QPalette::ButtonText));
        const double button = luminance(exit->palette().color(QPalette::Button));
        // The lighter colour goes on top whichever it is, so the ratio is never below 1. Black on
        // white gives 1.05 / 0.05 = 21, and two equal colours give 1.
        const double contrast = (std::max(text, button) + 0.05) / (std::min(text, button) + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    void defaultKeyTable()
    {
        Form form;
        QTableWidget* table = form.ui->tableWidget;
        // The first six columns are the answers of versions A to F, followed by the score and the
        // specific score. The answers run A to E and then start over, so version F has A.
        const QStringList expected = {"A", "B", "C", "D", "E", "A", "1", "0"};
        for (int row : {0, 43, 86})
            for (int column = 0; column < 8; ++column) {
                QCOMPARE(table->item(row, column)->text(), expected[column]);
                QCOMPARE(table->item(row, column)->textAlignment(), int(Qt::AlignCenter));
            }
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QString("Version F"));
        QCOMPARE(table->horizontalHeaderItem(7)->text(), QString("Specific"));
        QCOMPARE(table->horizontalHeaderItem(0)->font().pointSize(), 8);
    }

    void sensitivityChangesByHundredths()
    {
        Form form;
        QSignalSpy answer(&form, &Form::answerSensChanged);
        form.ui->doubleSpinBox_Answer->setValue(0.81);
        QCOMPARE(answer.count(), 1);
        // takeFirst also removes the signal from the spy, which is why the next change is expected
        // to bring the count to 1 again.
        QCOMPARE(answer.takeFirst().at(0).toDouble(), 0.81);

        form.ui->doubleSpinBox_Answer->setValue(0.56);
        QCOMPARE(answer.count(), 1);
        QCOMPARE(form.answerSens, 0.56);
        answer.clear();
        // 0.57 * 100 truncates to 56, the same step as 0.56: nothing is stored or sent.
        form.ui->doubleSpinBox_Answer->setValue(0.57);
        QCOMPARE(answer.count(), 0);
        QCOMPARE(form.answerSens, 0.56);
        // The box keeps showing 0.57 while the field stays at 0.56: an ignored step is not written
        // back to the widget.
        QCOMPARE(form.ui->doubleSpinBox_Answer->value(), 0.57);
        // 0.58 * 100 truncates to 57: a new step.
        form.ui->doubleSpinBox_Answer->setValue(0.58);
        QCOMPARE(answer.count(), 1);
        QCOMPARE(form.answerSens, 0.58);

        QSignalSpy code(&form, &Form::codeSensChanged);
        form.ui->doubleSpinBox_Code->setValue(0.9);
        QCOMPARE(code.count(), 0);
        // This is the other direction: a value set on the form has to show up in its box.
        form.setVariantSens(0.95);
        QCOMPARE(form.ui->doubleSpinBox_Variant->value(), 0.95);
    }

    void quizRangeSettersAndClamping()
    {
        Form form;
        QSignalSpy start(&form, &Form::testStartChanged);
        QSignalSpy end(&form, &Form::testEndChanged);
        form.ui->spinBox_testStart->setValue(5);
        form.ui->spinBox_testEnd->setValue(7);
        QCOMPARE(form.testStart, 5);
        QCOMPARE(form.testEnd, 7);
        QCOMPARE(start.count(), 1);
        QCOMPARE(end.count(), 1);
        form.setTestStart(5);
        QCOMPARE(start.count(), 1);

        // The start box is limited to 1 through 86, so 0 becomes 1 and 99 becomes 86. The end box
        // begins at 2 and stops at the question count.
        form.ui->spinBox_testStart->setValue(0);
        QCOMPARE(form.testStart, 1);
        form.ui->spinBox_testStart->setValue(99);
        QCOMPARE(form.testStart, 86);
        form.ui->spinBox_testEnd->setValue(1);
        QCOMPARE(form.testEnd, 2);
        form.ui->spinBox_testEnd->setValue(100);
        QCOMPARE(form.testEnd, SheetLayout::questionCount);
        // Nothing keeps the start below the end.
        QVERIFY(form.testStart > form.testEnd - 2);
    }

    void keyFromTableOverRanges()
    {
        Form form;
        form.fillKeyFromTable();
        for (const auto& key : form.versionKeys)
            QCOMPARE(key.size(), SheetLayout::questionCount);
        // The first index is the version and the second counts from the start of the range, so
        // with the full range entry 86 is question 87.
        QCOMPARE(form.versionKeys[1][86].answer, QString("B"));
        QCOMPARE(form.versionKeys[5][0].answer, QString("A"));

        QTableWidget* table = form.ui->tableWidget;
        // Table rows count from 0 and questions from 1, so row 10 is question 11. With the range
        // 10 to 12 set below, question 11 becomes entry 1 of the key and row 11 becomes entry 2.
        table->item(10, 2)->setText("E");
        table->item(10, 6)->setText("abc");
        table->item(11, 7)->setText("-1");
        form.ui->spinBox_testStart->setValue(10);
        form.ui->spinBox_testEnd->setValue(12);
        form.fillKeyFromTable();
        QCOMPARE(form.versionKeys[2].size(), 3);
        QCOMPARE(form.versionKeys[2][0].number, 10);
        QCOMPARE(form.versionKeys[2][1].answer, QString("E"));
        // A score that is not a number is read as 0 instead of stopping the fill.
        QCOMPARE(form.versionKeys[2][1].score, 0.0f);
        // A negative specific score is kept. Columns 6 and 7 belong to the question and not to a
        // version, so it can be read from version 0 as well.
        QCOMPARE(form.versionKeys[0][2].specificScore, -1.0f);

        // A start beyond the end gives empty keys for every version, and the three entries from
        // the previous call must be gone, too.
        form.ui->spinBox_testStart->setValue(50);
        form.ui->spinBox_testEnd->setValue(20);
        form.fillKeyFromTable();
        for (const auto& key : form.versionKeys)
            QVERIFY(key.isEmpty());
    }

    // One click sends wantExit once. The test carries on after it, so the click does not end the
    // process by itself.
    void exitButtonAsksToExit()
    {
        Form form;
        QSignalSpy exit(&form, &Form::wantExit);
        form.ui->pushButton_Exit->click();
        QCOMPARE(exit.count(), 1);
    }
};

QTEST_MAIN(ScanPanelTest)
#include "test_scan_panel.moc"
