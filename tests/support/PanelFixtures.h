#pragma once

// Set-ups of the scan panel shared by the widget tests.

#include "panel/Form.h"
#include "panel/FormUi.h"

namespace markvell::testing {

// A key table that is no longer the untouched sample key, so that a scan starts without
// first asking whether to grade anyway. Only version F, which no sheet can be, changes.
inline void useOwnKey(Form& form)
{
    form.ui->tableWidget->item(86, 5)->setText(QStringLiteral("E"));
}

} // namespace markvell::testing
