#pragma once

// A desktop whose only way to open a web page is the xdg-open a test gives it, or none:
// PATH holds that alone and the environment names no browser, as on a school's locked
// machine with no browser installed. The environment comes back when it goes.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace markvell::testing {

class FakeDesktop
{
public:
    enum class Opener {
        None,           // no xdg-open at all
        FindsNoBrowser, // xdg-open as it is with no browser installed: it says so and exits 3
        OpensPage,      // a browser opens: the address is written to openedFile()
    };

    explicit FakeDesktop(Opener opener)
    {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"}) {
            saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qunsetenv(name);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        QByteArray script;
        if (opener == Opener::FindsNoBrowser)
            script = "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
        else if (opener == Opener::OpensPage)
            script = "printf '%s\\n' \"$1\" > '" + QFile::encodeName(openedFile()) + "'\n";
        if (script.isEmpty())
            return;
        QFile file(bin.filePath(QStringLiteral("xdg-open")));
        ready = file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + script) > 0;
        file.close();
        ready = ready && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ~FakeDesktop()
    {
        for (const Variable& variable : saved)
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
    }

    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    bool isReady() const { return bin.isValid() && ready; }
    // The address the browser was given, one a line.
    QString openedFile() const { return bin.filePath(QStringLiteral("opened")); }

private:
    struct Variable
    {
        const char* name;
        bool set;
        QByteArray value;
    };
    QTemporaryDir bin;
    QList<Variable> saved;
    bool ready = true;
};

} // namespace markvell::testing
