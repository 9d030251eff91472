#pragma once

#include <QString>
#include <QStringList>

namespace netrel {

// What pdftotext finds in a PDF, runs of blanks and line ends made one
// space, so that a table row reads as its cells in order.
struct ReportText
{
    QString flat;
    QStringList pages; // flat too
};

QString flatten(QString text);
ReportText readPdf(const QString &path);

} // namespace netrel
