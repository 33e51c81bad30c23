#include "classreport/ClassReport.h"

#include "files/WholeFile.h"

namespace markvell {

QByteArray classReportPdf(const ClassStatistics&, const QString&)
{
    return {};
}

bool writeClassReport(const QString& path, const ClassStatistics& statistics, const QString& subtitle, QString* error)
{
    return writeWholeFile(path, classReportPdf(statistics, subtitle), error);
}

} // namespace markvell
