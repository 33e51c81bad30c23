/*
 * Builds a two-field form and checks it again on every edit. Each change of text runs
 * checkHeading, which passes the trimmed fields to SheetDrawing and turns the reason it gets back
 * into the label's text and the state of OK. The widgets must exist before the first check, so the
 * constructor sets up the fields first.
 */
#include "panel/SheetHeadingDialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace markvell;

SheetHeadingDialog::SheetHeadingDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SheetHeadingDialog"));
    setWindowTitle(tr("Blank sheet"));
    setUpFields();
    // The signals are connected after the date is filled in, so this call is what gives the label
    // and OK their first state.
    checkHeading();
}

void SheetHeadingDialog::setUpFields()
{
    examEdit = new QLineEdit(this);
    examEdit->setObjectName(QStringLiteral("examEdit"));
    examEdit->setPlaceholderText(tr("e.g. Physics 3b"));
    dateEdit = new QLineEdit(this);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    // Short, so that the date leaves room: "16 Dec 2026".
    dateEdit->setText(QLocale::c().toString(QDate::currentDate(), tr("d MMM yyyy")));
    problemLabel = new QLabel(this);
    problemLabel->setObjectName(QStringLiteral("problemLabel"));
    problemLabel->setWordWrap(true);
    problemLabel->setStyleSheet(QStringLiteral("color: rgb(164, 0, 0);"));
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* note = new QLabel(tr("Printed in the sheet's title band, each on its line; both may be left empty."), this);
    note->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow(tr("&Exam:"), examEdit);
    fields->addRow(tr("&Date:"), dateEdit);
    // The layout fixes the dialog to its size hint, so the user cannot widen it; this minimum is
    // what gives a long exam name room.
    examEdit->setMinimumWidth(examEdit->fontMetrics().averageCharWidth() * 36);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its contents ask for, and grows with the reason shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(note);
    layout->addLayout(fields);
    layout->addWidget(problemLabel);
    layout->addWidget(buttons);

    connect(examEdit, &QLineEdit::textChanged, this, &SheetHeadingDialog::checkHeading);
    connect(dateEdit, &QLineEdit::textChanged, this, &SheetHeadingDialog::checkHeading);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Trimmed, so a field holding only spaces counts as empty. The check and the caller both use this
// method, so what was checked is what is handed over.
SheetDrawing::SheetHeading SheetHeadingDialog::heading() const
{
    return {examEdit->text().trimmed().toStdString(), dateEdit->text().trimmed().toStdString()};
}

void SheetHeadingDialog::setExamName(const QString& name)
{
    // A changed text emits textChanged, so the check runs without being called here.
    examEdit->setText(name);
}

void SheetHeadingDialog::checkHeading()
{
    const QString problem = QString::fromStdString(SheetDrawing::headingProblem(heading()));
    problemLabel->setText(problem);
    // Hidden when there is no problem, so that an empty label takes no room in the layout.
    problemLabel->setVisible(!problem.isEmpty());
    buttons->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}
