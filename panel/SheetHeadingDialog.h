#pragma once

// Asks for what to print in the blank sheet's title band: the exam's name and its date,
// each optional. Says at once when a word cannot be printed, and then OK waits.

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

private:
    void setUpFields();
    void checkHeading();

    QLineEdit* examEdit = nullptr;
    QLineEdit* dateEdit = nullptr;
    QLabel* problemLabel = nullptr;
    QDialogButtonBox* buttons = nullptr;
};
