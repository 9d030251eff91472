#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/uniformrandom.h"
#include "common/numbertext.h"
#include "labreportfixture.h"
#include "model/calculatednetwork.h"
#include "planedits.h"
#include "testpaths.h"
#include "widgets/explorationtext.h"

#include <QRegularExpression>
#include <functional>
#include <string>

namespace netrel {
namespace {

// pdftotext may break a line anywhere: compare without blanks.
QString squeezed(QString text)
{
    return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
}

// Seven stations calculated at `coefficient` with 100 trials and rank 2;
// the fields hold what was calculated.
Session calculatedSeven(double coefficient, const std::string &digits)
{
    Session session;
    ExperimentStore &store = *session.store;
    store.BaseFolder = netrel::testing::dataDir();
    network(store, 1,
            {{100, 100}, {300, 80}, {500, 120}, {600, 300}, {450, 480}, {200, 450}, {80, 300}},
            {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}, {2, 6}});
    UniformRandom random;
    random.setFixedSeed(31);
    EXPECT_EQ(RunCalculation(store, 1, coefficient, 100, 2, random), CalculationOutcome::Done);
    session.inputs[0] = {digits, "100", "2"};
    return session;
}

// Every coefficient a page states: "Кгот. 0,95", "Кгот.: 0,95",
// "участка 100 км: 0,95".
QStringList statedCoefficients(const QString &page)
{
    static const QRegularExpression stated(
        QStringLiteral("(?:Кгот\\.:?|участка 100 км:) (\\d+(?:,\\d+)?|не записан)"));
    QStringList values;
    for (auto match = stated.globalMatch(page); match.hasNext();)
        values << match.next().captured(1);
    return values;
}

// Seven stations, calculated at 0,5 with 100 trials and rank 2, then the
// plan edited without a new calculation: the report shows the calculated
// network with its numbers and says that the plan has changed since.
TEST_F(LabReportTest, APlanEditedAfterTheCalculationIsReportedAsCalculated)
{
    std::vector<testing::PlanEdit> edits = testing::planEditsAfterCalculation();
    edits.push_back({"nothing", [](ExperimentStore &) {}});
    for (const testing::PlanEdit &edit : edits) {
        SCOPED_TRACE(edit.name);
        Session session = calculatedSeven(0.5, "5");
        ExperimentStore &store = *session.store;
        const std::vector<double> calculated = exactConnectedPairs(store, 1, 2);
        edit.change(store);
        const bool changed = planChangedSinceCalculation(store, 1);

        const QString own = section(written(report(session, ',')).flat, 1);
        ASSERT_FALSE(own.isEmpty());
        // The note, once, and only when the plan changed, with what was calculated.
        EXPECT_EQ(squeezed(own).count(squeezed(QStringLiteral("План изменён после расчёта."))),
                  changed ? 1 : 0);
        EXPECT_EQ(own.contains(QStringLiteral("Кгот. 0,5, испытаний 100, ранг пути 2.")), changed)
            << own.toStdString();
        // The exact value of the calculated network stands beside its results.
        EXPECT_TRUE(own.contains(fixedText(calculated[1], 4, ','))) << own.toStdString();
        // Seven stations: 42 ordered pairs, whatever the plan holds now.
        EXPECT_TRUE(own.contains(QStringLiteral("из 42 возможных"))) << own.toStdString();
        const int n = store.StationCount[1];
        if (n != 7) {
            EXPECT_FALSE(own.contains(QStringLiteral("из %1 возможных").arg(n * (n - 1))));
        }
        if (changed) {
            // Where the edit changes the exact value, the report does not show it.
            const std::vector<double> edited = exactConnectedPairs(store, 1, 2);
            if (fixedText(edited[1], 4, ',') != fixedText(calculated[1], 4, ',')) {
                EXPECT_FALSE(own.contains(fixedText(edited[1], 4, ','))) << own.toStdString();
            }
        }
    }
}

// The editor clears the series when it opens: the report of that state states
// one coefficient, that of the calculation, on every page; its emptied charts
// say why; nothing on paper asks to press a button; and the numbers of the
// calculation are those of the report before the editor was opened.
TEST_F(LabReportTest, AfterTheEditorClearedTheSeriesTheReportStillReadsRight)
{
    const Session untouched = calculatedSeven(0.95, "95");
    const ReportText before = written(report(untouched, ','), QStringLiteral("до.pdf"));
    // An untouched calculation: its chart has its point, nothing to explain.
    EXPECT_FALSE(before.flat.contains(QStringLiteral("очищен"))) << before.flat.toStdString();
    EXPECT_FALSE(before.flat.contains(QStringLiteral("План изменён")));

    const struct
    {
        const char *name;
        std::function<void(ExperimentStore &)> edit;
        const char *why;
    } cases[] = {
        {"station 1 deleted", [](ExperimentStore &s) { deleteStation(s, 1, 1); },
         "Ряд результатов очищен при правке плана после расчёта"},
        {"editor opened, plan kept", [](ExperimentStore &) {},
         "Ряд результатов очищен после расчёта (открыт редактор плана или изменён ранг пути)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Session session = calculatedSeven(0.95, "95");
        clearSeries(*session.store, 1);
        c.edit(*session.store);
        const ReportText after = written(report(session, ','));

        // One coefficient, the calculation's, on every page that states one:
        // the inputs, the note and the comparison.
        int stating = 0;
        for (const QString &page : after.pages) {
            const QStringList values = statedCoefficients(page);
            stating += !values.isEmpty();
            for (const QString &value : values)
                EXPECT_EQ(value, QStringLiteral("0,95")) << page.toStdString();
        }
        EXPECT_GE(stating, 2);
        EXPECT_TRUE(after.flat.contains(QStringLiteral("Опыт N1: Кгот.: 0,95 ")))
            << after.flat.toStdString();

        // The emptied charts say why, on the experiment's page and in the comparison.
        const QString why = squeezed(QString::fromUtf8(c.why));
        const QString own = squeezed(section(after.flat, 1));
        EXPECT_TRUE(own.contains(why + squeezed(QStringLiteral("; таблицы выше — последнего "
                                                               "расчёта."))))
            << own.toStdString();
        const QString comparison =
            squeezed(after.flat.mid(after.flat.indexOf(QStringLiteral("Сравнение результатов"))));
        EXPECT_TRUE(comparison.contains(why)) << comparison.toStdString();

        // Paper has no button to press.
        for (const char *word : {"Расcчитать", "Рассчитать", "нажмите", "Нажмите"})
            EXPECT_FALSE(after.flat.contains(QString::fromUtf8(word))) << word;

        // The calculation's numbers: every rank row and the exploration's
        // figures, as the untouched report has them.
        const ExperimentStore &store = *session.store;
        for (int r = 1; r <= 2; ++r) {
            const RankAverage &average = store.Averages[1][r];
            const QString row =
                QStringLiteral("%1 %2 %3 %4 %5 – %6")
                    .arg(r)
                    .arg(store.ConnectionCounts[1][r][1])
                    .arg(store.ConnectionCounts[1][r][2])
                    .arg(fixedText(average.average, 4, ','), fixedText(average.low, 4, ','),
                         fixedText(average.high, 4, ','));
            EXPECT_TRUE(before.flat.contains(row)) << row.toStdString();
            EXPECT_TRUE(after.flat.contains(row)) << row.toStdString();
        }
        static const QRegularExpression number(QStringLiteral("\\d+,\\d{3,}"));
        QStringList figures;
        for (auto match = number.globalMatch(section(before.flat, 1)); match.hasNext();)
            figures << match.next().captured(0);
        ASSERT_GT(figures.size(), 20);
        for (const QString &figure : figures)
            EXPECT_TRUE(section(after.flat, 1).contains(figure)) << figure.toStdString();
    }
}

} // namespace
} // namespace netrel
