#pragma once

// Asks for what to print in the blank sheet's title band: the exam's name and its date,
// each optional. Says at once when they cannot be printed, and then OK waits; the dialog
// grows to show the reason whole.

#include "printing/SheetDrawing.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class SheetHeadingDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SheetHeadingDialog(QWidget* parent = nullptr);

    markvell::SheetDrawing::SheetHeading heading() const;
    void setExamName(const QString& name);

private:
    void setUpFields();
    void checkHeading();

    QLineEdit* examEdit = nullptr;
    QLineEdit* dateEdit = nullptr;
    QLabel* problemLabel = nullptr;
    QDialogButtonBox* buttons = nullptr;
};
