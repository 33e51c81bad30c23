#pragma once

// The report file: the detailed report's lines exactly as the grader built them, one a
// line, then the files they came from.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace markvell {

// The name the file is written under: ".txt" is added unless the chosen name holds it
// somewhere already (case-sensitive), so "old.txt.bak" stays as chosen.
QString reportFilePath(const QString& chosenName);

// The lines of the report file: the report's lines as built, and when any sheet was
// graded, a footer naming the file of each line in order, so that the lines keep
// their format and a row can still be traced to its scan.
QStringList reportFileLines(const QStringList& report, const QStringList& files);

// Every line followed by a line end ("\n"; a text-mode device turns it into the
// platform's own).
QByteArray reportFileText(const QStringList& lines);

// Replaces the file as a whole: on any failure the earlier file, or none, is left, never
// half a report. False, with the reason, when it could not be written.
bool writeReportFile(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace markvell
