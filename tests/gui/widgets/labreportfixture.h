/*
 * Fixture for the lab report tests. LabReportTest skips each test when pdftotext is absent and
 * owns a temporary folder. report() builds a LabReport for a fixed student from a Session, and
 * written() writes it there as a PDF and reads it back as ReportText. section() slices one
 * experiment's text out of the flat result, and network() draws an experiment's plan.
 */
#pragma once

// A lab report written to a temporary folder and read back as text.

#include "model/experimentstore.h"
#include "model/workfile.h"
#include "pdftext.h"
#include "widgets/labreport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace netrel {

// The text of experiment e's own pages: from its heading to the next
// experiment's heading or the comparison.
inline QString section(const QString &flat, int e)
{
    // The trailing space keeps "Опыт N1 " from matching comparison lines such as "Опыт N1:".
    const int start = flat.indexOf(QStringLiteral("Опыт N%1 ").arg(e));
    if (start < 0)
        return {};
    int end = flat.indexOf(QStringLiteral("Сравнение результатов"), start);
    // The section ends at the nearest later heading among the comparison and every higher-numbered
    // experiment, since uncalculated experiments have no heading.
    for (int next = e + 1; next <= ExperimentCount; ++next) {
        const int at = flat.indexOf(QStringLiteral("Опыт N%1 ").arg(next), start);
        if (at >= 0 && (end < 0 || at < end))
            end = at;
    }
    // With no later heading, a length of −1 makes mid return the rest of the text.
    return flat.mid(start, end < 0 ? -1 : end - start);
}

// Experiment e's plan: stations at plan pixels, then links.
inline void network(ExperimentStore &store, int e,
                    std::initializer_list<std::pair<int, int>> stations,
                    std::initializer_list<std::pair<int, int>> links)
{
    // A failing ASSERT_TRUE here returns only from network, not from the calling test, so the test
    // goes on with fewer stations.
    for (auto [x, y] : stations)
        ASSERT_TRUE(addStation(store, e, x, y));
    for (auto [i, j] : links)
        addLink(store, e, i, j);
}

struct Session
{
    // LabReport keeps the raw pointer from store.get(), so the Session must outlive every report
    // built from it.
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
    WorkInputs inputs;
};

class LabReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body as well.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is missing; scripts/setup installs poppler-utils";
        ASSERT_TRUE(folder.isValid());
    }

    LabReport report(const Session &session, char separator) const
    {
        LabReport r;
        r.surname = QStringLiteral("Петров");
        r.group = QStringLiteral("ИКТ-21");
        r.date = QDate(2025, 3, 5);
        r.decimalSeparator = separator;
        r.store = session.store.get();
        r.inputs = session.inputs;
        return r;
    }

    ReportText written(const LabReport &r, const QString &name = QStringLiteral("отчёт.pdf"))
    {
        const QString path = folder.filePath(name);
        writeLabReport(path, r);
        return readPdf(path);
    }

    QTemporaryDir folder;
};

} // namespace netrel
