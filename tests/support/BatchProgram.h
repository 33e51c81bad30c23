#pragma once

// markvell-batch run as a separate program, as a teacher's script runs it.

#include "reports/CsvTable.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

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

// The rows of a CSV the run wrote, every field as it stands.
inline QVector<QStringList> csvRows(const QByteArray& bytes)
{
    QVector<QStringList> rows;
    QString error;
    if (!parseCsv(QString::fromUtf8(bytes), &rows, &error))
        qWarning("%s", qPrintable(error));
    return rows;
}

} // namespace markvell::testing

// The exit status, with what the program said when it is not the one expected.
#define QCOMPARE_EXIT(run, expected)                                                                                   \
    QVERIFY2((run).exitCode == (expected),                                                                             \
             qPrintable(QStringLiteral("exit %1, not %2: ").arg((run).exitCode).arg(expected) +                        \
                        QString::fromUtf8((run).err)))
