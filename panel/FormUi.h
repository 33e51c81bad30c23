/*
 * Builds the scan panel's widgets inside a QWidget the caller supplies and leaves pointers to them
 * in public fields. setupUi creates the key table on the left, then a column holding the exam
 * name, the tabs and the button row; the private helpers create the widgets and fill the fields
 * for their part. Visible texts come last, from retranslateUi, which needs all of these widgets to
 * exist. Qt's parent-child tree owns what is built, so the fields are only references into it. No
 * signal is connected and no stored setting is read here.
 */
#pragma once

// The scan panel's widget tree, built the way a designer form would build it.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

// There is no constructor or destructor: the pointers hold nothing usable until setupUi has run,
// and they dangle once the form that owns the widgets is deleted. Do not delete through them.
class Ui_Form
{
public:
    QHBoxLayout* horizontalLayout_3;
    QTableWidget* tableWidget;
    QVBoxLayout* verticalLayout_2;
    QHBoxLayout* horizontalLayoutExamName;
    QLabel* label_ExamName;
    QLineEdit* lineEdit_ExamName;
    QTabWidget* tabWidget;
    QWidget* tabWidgetPage1;
    QVBoxLayout* verticalLayoutPage1;
    QGroupBox* groupBox_3;
    QGridLayout* gridLayout_3;
    // The numbers in the label names do not follow the rows: from the top, label_3 captions the
    // code box, label_5 the answer box and label_4 the version box.
    QLabel* label_3;
    QDoubleSpinBox* doubleSpinBox_Code;
    QLabel* label_5;
    QDoubleSpinBox* doubleSpinBox_Answer;
    QLabel* label_4;
    QDoubleSpinBox* doubleSpinBox_Variant;
    QWidget* tabWidgetPage2;
    QVBoxLayout* verticalLayoutPage2;
    QGroupBox* groupBoxCreateReport;
    QVBoxLayout* verticalLayoutReport;
    QCheckBox* checkBoxScoreOnSheet;
    QCheckBox* checkBoxMarkCorrectAnswer;
    QCheckBox* checkBoxDateTime;
    QCheckBox* checkBox_Legend;
    QHBoxLayout* horizontalLayoutSubject;
    QLabel* label_6;
    QLineEdit* lineEdit_Subject;
    QWidget* tabWidgetPage3;
    QVBoxLayout* verticalLayoutPage3;
    QGroupBox* groupBox;
    QGridLayout* gridLayout;
    QCheckBox* checkBox_A;
    QCheckBox* checkBox_B;
    QCheckBox* checkBox_C;
    QCheckBox* checkBox_D;
    QCheckBox* checkBox_E;
    // Created unchecked and disabled, unlike A to E; PanelSettings::versions has five entries and
    // so holds no state for it.
    QCheckBox* checkBox_F;
    QWidget* tabWidgetPage4;
    QVBoxLayout* verticalLayoutPage4;
    QGroupBox* groupBox_2;
    QHBoxLayout* horizontalLayout;
    QLabel* label;
    QSpinBox* spinBox_testStart;
    QLabel* label_2;
    QSpinBox* spinBox_testEnd;
    QFrame* frame_3;
    QHBoxLayout* horizontalLayout_2;
    QPushButton* pushButton_Scan;
    QPushButton* pushButton_Stop;
    QPushButton* pushButton_Lumenfold;
    QPushButton* pushButton_Exit;

    // Call once, before any field is used. The order of the helper calls matters twice: each part
    // must exist before it is added to a layout, and Qt's default Tab order follows the order in
    // which widgets are created.
    void setupUi(QWidget* Form)
    {
        // A name the caller has already given the form is kept, so style sheets or lookups that
        // rely on it go on working.
        if (Form->objectName().isEmpty())
            Form->setObjectName(QStringLiteral("Form"));
        Form->resize(939, 584);
        Form->setMinimumWidth(850);

        // Constructing the layout with Form as parent installs it as the form's own layout. Qt
        // refuses a second one, so Form must not have a layout yet.
        horizontalLayout_3 = new QHBoxLayout(Form);
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        setupKeyTable(Form);
        horizontalLayout_3->addWidget(tableWidget);

        // Built without a parent; the addLayout call at the end of the column hands it to
        // horizontalLayout_3, which then owns it.
        verticalLayout_2 = new QVBoxLayout();
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        verticalLayout_2->setSizeConstraint(QLayout::SetMinAndMaxSize);
        setupExamName(Form);
        verticalLayout_2->addLayout(horizontalLayoutExamName);
        setupTabs(Form);
        verticalLayout_2->addWidget(tabWidget);
        setupButtons(Form);
        verticalLayout_2->addWidget(frame_3);
        // Takes spare height below the buttons, so that the frame is not stretched to fill it. The
        // layout owns the spacer, which is why no field keeps it.
        verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        horizontalLayout_3->addLayout(verticalLayout_2);

        // Must follow all the helpers, because it dereferences the header items, labels, tab pages
        // and buttons they create.
        retranslateUi(Form);
        // Opens on the fourth page, the quiz range: indexes count from 0 in the order setupTabs
        // adds the pages. Adding or reordering pages changes what 3 selects.
        tabWidget->setCurrentIndex(3);
    }

    // Sets texts only and creates nothing, so it can be called again when the application's
    // language changes; values and check states stay as they are. It needs a finished setupUi.
    void retranslateUi(QWidget* Form)
    {
        Form->setWindowTitle(QCoreApplication::translate("Form", "Form"));
        // These captions bypass translate, so they read the same in every language. The order is
        // the column order: index 0 is "Version A", 5 is "Version F", 6 is "Score" and 7 is
        // "Specific".
        static const char* const headers[] = {"Version A", "Version B", "Version C", "Version D",
                                              "Version E", "Version F", "Score",     "Specific"};
        // The 8 must agree with the array above and with the column count in setupKeyTable.
        // horizontalHeaderItem returns null for a column that was given no item, and the call on
        // it would crash.
        for (int column = 0; column < 8; ++column)
            tableWidget->horizontalHeaderItem(column)->setText(QString::fromLatin1(headers[column]));
        // The ampersand makes Alt+E a mnemonic. A label cannot take input itself, so the key moves
        // the focus to the buddy set in setupExamName.
        label_ExamName->setText(QCoreApplication::translate("Form", "&Exam name:"));
        lineEdit_ExamName->setPlaceholderText(QCoreApplication::translate("Form", "printed on the class report"));
        label_3->setText(QCoreApplication::translate("Form", "Student code"));
        label_5->setText(QCoreApplication::translate("Form", "Answer"));
        label_4->setText(QCoreApplication::translate("Form", "Version"));
        groupBox_3->setTitle(QCoreApplication::translate("Form", "Adjust sensitivity"));
        // The page is looked up by its pointer instead of a fixed index, so the title stays with
        // its page if the tabs are reordered.
        tabWidget->setTabText(tabWidget->indexOf(tabWidgetPage1), QCoreApplication::translate("Form", "Sensitivity"));
        groupBoxCreateReport->setTitle(QCoreApplication::translate("Form", "Create result on bubblesheet"));
        checkBoxScoreOnSheet->setText(QCoreApplication::translate("Form", "Score on sheet"));
        checkBoxMarkCorrectAnswer->setText(QCoreApplication::translate("Form", "Mark correct answer on sheet"));
        checkBoxDateTime->setText(QCoreApplication::translate("Form", "Date time stamp on sheet"));
        checkBox_Legend->setText(QCoreApplication::translate("Form", "Legend on sheet"));
        label_6->setText(QCoreApplication::translate("Form", "Subject:"));
        tabWidget->setTabText(tabWidget->indexOf(tabWidgetPage2), QCoreApplication::translate("Form", "Report"));
        groupBox->setTitle(QCoreApplication::translate("Form", "Filter versions"));
        checkBox_A->setText(QCoreApplication::translate("Form", "Version A"));
        checkBox_B->setText(QCoreApplication::translate("Form", "Version B"));
        checkBox_C->setText(QCoreApplication::translate("Form", "Version C"));
        checkBox_D->setText(QCoreApplication::translate("Form", "Version D"));
        checkBox_E->setText(QCoreApplication::translate("Form", "Version E"));
        checkBox_F->setText(QCoreApplication::translate("Form", "Variant F"));
        tabWidget->setTabText(tabWidget->indexOf(tabWidgetPage3), QCoreApplication::translate("Form", "Version"));
        groupBox_2->setTitle(QCoreApplication::translate("Form", "Quiz range"));
        label->setText(QCoreApplication::translate("Form", "Start"));
        label_2->setText(QCoreApplication::translate("Form", "End"));
        tabWidget->setTabText(tabWidget->indexOf(tabWidgetPage4), QCoreApplication::translate("Form", "Range"));
        pushButton_Scan->setText(QCoreApplication::translate("Form", "Start scan"));
        // Has to come after setText, which replaces a button's shortcut with the one its text
        // defines, or clears it when the text has no mnemonic. Swapping the two lines would lose
        // Ctrl+R.
        pushButton_Scan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
        pushButton_Scan->setToolTip(QCoreApplication::translate("Form", "Reads every scan of a directory (Ctrl+R)"));
        pushButton_Stop->setText(QCoreApplication::translate("Form", "Stop"));
        pushButton_Stop->setToolTip(
            QCoreApplication::translate("Form", "Ends the scan after the current sheet; what is done is kept (Esc)"));
        pushButton_Lumenfold->setText(QCoreApplication::translate("Form", "Get Sheet >>"));
        pushButton_Exit->setText(QCoreApplication::translate("Form", "Exit"));
    }

private:
    // Creates the columns and their header items but no rows. The items stay without text until
    // retranslateUi fills them in.
    void setupKeyTable(QWidget* Form)
    {
        tableWidget = new QTableWidget(Form);
        tableWidget->setObjectName(QStringLiteral("tableWidget"));
        // Set before the header items are assigned, since the table accepts an item only for a
        // column that exists.
        tableWidget->setColumnCount(8);
        QFont headerFont;
        headerFont.setPointSize(8);
        for (int column = 0; column < 8; ++column) {
            auto* item = new QTableWidgetItem();
            item->setFont(headerFont);
            // The table takes ownership of the item, so nothing here deletes it.
            tableWidget->setHorizontalHeaderItem(column, item);
        }
    }

    // Above the tabs, so that Tab reaches it right after the key table.
    void setupExamName(QWidget* Form)
    {
        horizontalLayoutExamName = new QHBoxLayout();
        label_ExamName = new QLabel(Form);
        label_ExamName->setObjectName(QStringLiteral("label_ExamName"));
        lineEdit_ExamName = new QLineEdit(Form);
        lineEdit_ExamName->setObjectName(QStringLiteral("lineEdit_ExamName"));
        // Ties the label's mnemonic to the line edit; without a buddy the ampersand in the caption
        // would not lead to the field.
        label_ExamName->setBuddy(lineEdit_ExamName);
        horizontalLayoutExamName->addWidget(label_ExamName);
        // The stretch factor of 1 gives the line edit the extra width, while the label keeps the
        // size it needs.
        horizontalLayoutExamName->addWidget(lineEdit_ExamName, 1);
    }

    // Gives the three sensitivity boxes the same limits, 0.5 to 1.0, that readPanelSettings clamps
    // stored values into; change both together, or a stored value could be altered on its way into
    // the box. With two decimals, a value such as 0.876 is rounded to 0.88.
    static QDoubleSpinBox* sensitivitySpinBox(QWidget* parent, const char* name)
    {
        auto* box = new QDoubleSpinBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setDecimals(2);
        // A new spin box holds 0, so raising the minimum moves its value to 0.5. That is what it
        // shows until a caller sets another one.
        box->setMinimum(0.5);
        box->setMaximum(1.0);
        box->setSingleStep(0.01);
        return box;
    }

    // The box is made without a caption, which retranslateUi adds. The check state is set before
    // the pointer is returned, so no connected slot sees this first change.
    static QCheckBox* checkBox(QWidget* parent, const char* name, bool checked)
    {
        auto* box = new QCheckBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(checked);
        return box;
    }

    // Returns the page and hands its layout back through the reference parameter, so one call
    // fills both fields of a tab. The layout is installed on the page, ready for the caller to add
    // group boxes.
    static QWidget* tabPage(QTabWidget* tabs, const char* name, QVBoxLayout*& layout)
    {
        auto* page = new QWidget();
        page->setObjectName(QString::fromLatin1(name));
        layout = new QVBoxLayout(page);
        // The page was created without a parent; addTab takes it over. The title is left blank
        // because retranslateUi sets it.
        tabs->addTab(page, QString());
        return page;
    }

    // Creates the tab widget first, as each page helper adds its page to it. The order of the four
    // calls fixes the tab indexes, 0 for sensitivity up to 3 for range.
    void setupTabs(QWidget* Form)
    {
        tabWidget = new QTabWidget(Form);
        tabWidget->setObjectName(QStringLiteral("tabWidget"));
        tabWidget->setTabPosition(QTabWidget::West);
        tabWidget->setUsesScrollButtons(false); // all four tabs stay reachable at any height
        tabWidget->setAutoFillBackground(true);
        setupSensitivityPage();
        setupReportPage();
        setupVersionPage();
        setupRangePage();
    }

    void setupSensitivityPage()
    {
        tabWidgetPage1 = tabPage(tabWidget, "tabWidgetPage1", verticalLayoutPage1);
        groupBox_3 = new QGroupBox(tabWidgetPage1);
        groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
        gridLayout_3 = new QGridLayout(groupBox_3);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        label_3 = new QLabel(groupBox_3);
        label_3->setObjectName(QStringLiteral("label_3"));
        doubleSpinBox_Code = sensitivitySpinBox(groupBox_3, "doubleSpinBox_Code");
        label_5 = new QLabel(groupBox_3);
        label_5->setObjectName(QStringLiteral("label_5"));
        doubleSpinBox_Answer = sensitivitySpinBox(groupBox_3, "doubleSpinBox_Answer");
        label_4 = new QLabel(groupBox_3);
        label_4->setObjectName(QStringLiteral("label_4"));
        // A grid column is as wide as its widest cell needs, so this one minimum widens the label
        // column for all three rows.
        label_4->setMinimumWidth(170);
        doubleSpinBox_Variant = sensitivitySpinBox(groupBox_3, "doubleSpinBox_Variant");
        gridLayout_3->addWidget(label_3, 0, 0);
        gridLayout_3->addWidget(doubleSpinBox_Code, 0, 1);
        gridLayout_3->addWidget(label_5, 1, 0);
        gridLayout_3->addWidget(doubleSpinBox_Answer, 1, 1);
        gridLayout_3->addWidget(label_4, 2, 0);
        gridLayout_3->addWidget(doubleSpinBox_Variant, 2, 1);
        verticalLayoutPage1->addWidget(groupBox_3);
        // The stretch takes the remaining height and keeps the group box at the top of the page;
        // the other pages end the same way.
        verticalLayoutPage1->addStretch();
    }

    void setupReportPage()
    {
        tabWidgetPage2 = tabPage(tabWidget, "tabWidgetPage2", verticalLayoutPage2);
        groupBoxCreateReport = new QGroupBox(tabWidgetPage2);
        groupBoxCreateReport->setObjectName(QStringLiteral("groupBoxCreateReport"));
        // With a checkable group box, Qt disables the children while the title is unchecked. The
        // four options then turn grey but keep their own check states.
        groupBoxCreateReport->setCheckable(true);
        groupBoxCreateReport->setChecked(true);
        verticalLayoutReport = new QVBoxLayout(groupBoxCreateReport);
        checkBoxScoreOnSheet = checkBox(groupBoxCreateReport, "checkBoxScoreOnSheet", true);
        checkBoxMarkCorrectAnswer = checkBox(groupBoxCreateReport, "checkBoxMarkCorrectAnswer", true);
        checkBoxDateTime = checkBox(groupBoxCreateReport, "checkBoxDateTime", true);
        checkBox_Legend = checkBox(groupBoxCreateReport, "checkBox_Legend", true);
        verticalLayoutReport->addWidget(checkBoxScoreOnSheet);
        verticalLayoutReport->addWidget(checkBoxMarkCorrectAnswer);
        verticalLayoutReport->addWidget(checkBoxDateTime);
        verticalLayoutReport->addWidget(checkBox_Legend);
        verticalLayoutPage2->addWidget(groupBoxCreateReport);

        horizontalLayoutSubject = new QHBoxLayout();
        // Parented to the page and not to the report group, so unchecking that group does not
        // affect the subject row. Both of its widgets start disabled and stay so until other code
        // enables them.
        label_6 = new QLabel(tabWidgetPage2);
        label_6->setObjectName(QStringLiteral("label_6"));
        label_6->setEnabled(false);
        lineEdit_Subject = new QLineEdit(tabWidgetPage2);
        lineEdit_Subject->setObjectName(QStringLiteral("lineEdit_Subject"));
        lineEdit_Subject->setEnabled(false);
        horizontalLayoutSubject->addWidget(label_6);
        horizontalLayoutSubject->addWidget(lineEdit_Subject);
        verticalLayoutPage2->addLayout(horizontalLayoutSubject);
        verticalLayoutPage2->addStretch();
    }

    void setupVersionPage()
    {
        tabWidgetPage3 = tabPage(tabWidget, "tabWidgetPage3", verticalLayoutPage3);
        groupBox = new QGroupBox(tabWidgetPage3);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        gridLayout = new QGridLayout(groupBox);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        checkBox_A = checkBox(groupBox, "checkBox_A", true);
        checkBox_B = checkBox(groupBox, "checkBox_B", true);
        checkBox_C = checkBox(groupBox, "checkBox_C", true);
        checkBox_D = checkBox(groupBox, "checkBox_D", true);
        checkBox_E = checkBox(groupBox, "checkBox_E", true);
        checkBox_F = checkBox(groupBox, "checkBox_F", false);
        checkBox_F->setEnabled(false);
        gridLayout->addWidget(checkBox_A, 0, 0);
        gridLayout->addWidget(checkBox_B, 0, 1);
        gridLayout->addWidget(checkBox_C, 1, 0);
        gridLayout->addWidget(checkBox_D, 1, 1);
        gridLayout->addWidget(checkBox_E, 3, 0);
        gridLayout->addWidget(checkBox_F, 3, 1);
        verticalLayoutPage3->addWidget(groupBox);
        verticalLayoutPage3->addStretch();
    }

    void setupRangePage()
    {
        tabWidgetPage4 = tabPage(tabWidget, "tabWidgetPage4", verticalLayoutPage4);
        groupBox_2 = new QGroupBox(tabWidgetPage4);
        groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
        horizontalLayout = new QHBoxLayout(groupBox_2);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        label = new QLabel(groupBox_2);
        label->setObjectName(QStringLiteral("label"));
        // No range is set here or for the end box, so Qt's default of 0 to 99 holds until a caller
        // sets the limits. Nothing here keeps the start from passing the end either.
        spinBox_testStart = new QSpinBox(groupBox_2);
        spinBox_testStart->setObjectName(QStringLiteral("spinBox_testStart"));
        label_2 = new QLabel(groupBox_2);
        label_2->setObjectName(QStringLiteral("label_2"));
        spinBox_testEnd = new QSpinBox(groupBox_2);
        spinBox_testEnd->setObjectName(QStringLiteral("spinBox_testEnd"));
        horizontalLayout->addWidget(label);
        horizontalLayout->addWidget(spinBox_testStart);
        // An expanding gap that pushes the start pair to the left and the end pair to the right.
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        horizontalLayout->addWidget(label_2);
        horizontalLayout->addWidget(spinBox_testEnd);
        verticalLayoutPage4->addWidget(groupBox_2);
        verticalLayoutPage4->addStretch();
    }

    // The buttons take their colours from the palette, so that they read on a light and
    // a dark theme alike, and a disabled one looks disabled.
    static QPushButton* commandButton(QWidget* parent, const char* name)
    {
        auto* button = new QPushButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    }

    // Creates the four buttons in the order they are laid out, so that Tab moves through them from
    // left to right.
    void setupButtons(QWidget* Form)
    {
        frame_3 = new QFrame(Form);
        frame_3->setObjectName(QStringLiteral("frame_3"));
        frame_3->setFrameShape(QFrame::StyledPanel);
        frame_3->setFrameShadow(QFrame::Raised);
        horizontalLayout_2 = new QHBoxLayout(frame_3);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        pushButton_Scan = commandButton(frame_3, "pushButton_Scan");
        // Shown only while a scan runs.
        pushButton_Stop = commandButton(frame_3, "pushButton_Stop");
        // An explicit hide outlasts the showing of the form: Qt then shows only children that were
        // not hidden this way. The layout leaves no gap for a hidden button, so the row closes up
        // until show is called on it.
        pushButton_Stop->hide();
        pushButton_Lumenfold = commandButton(frame_3, "pushButton_Lumenfold");
        pushButton_Exit = commandButton(frame_3, "pushButton_Exit");
        horizontalLayout_2->addWidget(pushButton_Scan);
        horizontalLayout_2->addWidget(pushButton_Stop);
        horizontalLayout_2->addWidget(pushButton_Lumenfold);
        horizontalLayout_2->addWidget(pushButton_Exit);
    }
};

namespace Ui {
// Adds nothing of its own; it lets callers write Ui::Form, the naming that Qt Designer's generated
// headers use.
class Form : public Ui_Form
{};
} // namespace Ui
