#pragma once

// The class report: the statistics of a batch as an A4 PDF to print or hand out, the
// summary, the histogram of totals and the item table of every version, readable in
// black and white. Drawn with Qt's PDF writer, so it needs a QGuiApplication (the
// offscreen platform will do) but no widgets.

#include "statistics/ClassStatistics.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace markvell {

// subtitle names the batch (its directory, the date); it is printed under the title.
// examName, when given, is part of the title.
// absent, when given, names the class list's students who have no sheet ("Name (code)"):
// they are listed after the summary.
QByteArray classReportPdf(const ClassStatistics& statistics, const QString& subtitle,
                          const QString& examName = QString(), const QStringList& absent = {});

// The report's title: "Class report", with the exam's name when there is one.
QString classReportTitle(const QString& examName);

// Writes the report whole or not at all; false with *error saying why.
bool writeClassReport(const QString& path, const ClassStatistics& statistics, const QString& subtitle,
                      const QString& examName, QString* error, const QStringList& absent = {});

} // namespace markvell
