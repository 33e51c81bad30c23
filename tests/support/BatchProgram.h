#pragma once

// markvell-batch run as a separate program, as a teacher's script runs it.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace markvell::testing {

inline const QString batchProgram = QStringLiteral(MARKVELL_BUILD_BIN_DIR "/markvell-batch");

struct BatchRun
{
    int exitCode = -1; // -1: it did not end within five minutes
    QByteArray out;
    QByteArray err;
};

inline BatchRun runBatch(const QStringList& arguments)
{
    QProcess process;
    process.start(batchProgram, arguments);
    BatchRun run;
    if (!process.waitForFinished(300000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace markvell::testing
