/*
 * Declares the dialog, which owns its widget record through a raw pointer.
 */
#pragma once

#include <QDialog>

class Ui_Dialog;

// The About box.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(QWidget* parent = nullptr);
    ~Dialog() override;

    Ui_Dialog* ui = nullptr;
};
