#pragma once

// A test's QSettings kept in a temporary directory of its own, so that no test reads or
// writes the user's settings or another test's.

#include <QSettings>
#include <QTemporaryDir>

namespace markvell::testing {

class PrivateSettings
{
public:
    // Call from initTestCase, before anything reads settings; false when the directory
    // could not be made.
    bool use()
    {
        if (!directory.isValid())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.path());
        return true;
    }

private:
    QTemporaryDir directory;
};

} // namespace markvell::testing
