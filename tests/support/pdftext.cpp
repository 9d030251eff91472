/*
 * Reads a PDF's text through the pdftotext program and flattens it, whole and page by page.
 */
#include "pdftext.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace netrel {

QString flatten(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

ReportText readPdf(const QString &path)
{
    QProcess process;
    // "-" sends the text to standard output, with a form feed between pages, which the split below
    // relies on.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // EXPECT rather than ASSERT: after a timeout or an error the test goes on with whatever output
    // was read.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString raw = QString::fromUtf8(process.readAllStandardOutput());
    ReportText text{flatten(raw), {}};
    for (const QString &page : raw.split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        if (!flatten(page).isEmpty())
            text.pages.push_back(flatten(page));
    return text;
}

} // namespace netrel
