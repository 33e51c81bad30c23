#pragma once

// Reading the values of markvell-sheet's options; every failure names the option.

#include <QCommandLineParser>
#include <QString>
#include <QVector>

namespace markvell {

// A number within [low, high]; an absent option leaves *value unchanged.
bool readDoubleOption(const QCommandLineParser& parser, const QString& name, double low, double high, double* value,
                      QString* error);
bool readIntOption(const QCommandLineParser& parser, const QString& name, int low, int high, int* value,
                   QString* error);
bool readSeedOption(const QCommandLineParser& parser, const QString& name, quint32* value, QString* error);

// "3,7,12": question numbers 1..SheetLayout::questionCount.
bool readQuestionList(const QCommandLineParser& parser, const QString& name, QVector<int>* questions, QString* error);

// Parses arguments (without the command name) and reports unknown options and missing
// values as one line.
bool parseCommandLine(QCommandLineParser& parser, const QString& command, const QStringList& arguments, QString* error);

// Prints "markvell-sheet <command>: message" and a hint to --help; returns the usage exit status 2.
int usageError(const QString& command, const QString& message);
// Prints "markvell-sheet <command>: message"; returns the failure exit status 1.
int failure(const QString& command, const QString& message);

} // namespace markvell
