/*
 * Tests of the PDF lab report. Each test fills an ExperimentStore with stations and links and runs
 * RunCalculation with a fixed seed. It then builds a LabReport through the fixture's report(),
 * writes it with written() and reads the text back. The expected strings are built from the
 * store's own numbers and from the exact calculators (exactConnectedPairs, exactLinkImportance,
 * exactPairProbabilities), formatted with the same text helpers the report uses. scriptedSession
 * is a shared scenario with a recalculated experiment, a drawn but uncalculated one and a one-time
 * one; most tests start from it and then change one field.
 */
#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/uniformrandom.h"
#include "common/numbertext.h"
#include "common/rounding.h"
#include "labreportfixture.h"
#include "pdftext.h"
#include "testpaths.h"
#include "widgets/explorationtext.h"
#include "widgets/importanceplan.h"
#include "widgets/labreport.h"
#include "widgets/pairmatrix.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace netrel {
namespace {

// Lets the std::string results of floatText and intText be compared with QString report text;
// fromStdString reads the bytes as UTF-8.
QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// Four decimals, ties to even, trailing zeros kept.
QString fourDecimals(double value, char separator)
{
    // Rounds on the value scaled by 10000 and then pads what floatText prints. For example, if
    // floatText gives "0,5", the separator is at index 1, decimals is 1 and three zeros are
    // appended, giving "0,5000". A whole value printed as "1" first gets a separator and then four
    // zeros, giving "1,0000".
    std::string digits = floatText(roundHalfEven(value * 10000.0) / 10000.0, separator);
    const auto point = digits.find(separator);
    const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
    if (point == std::string::npos)
        digits += separator;
    digits.append(4 - decimals, '0');
    return q(digits);
}

// A student's work: experiment 1 calculated twice, with a smaller
// coefficient the second time; 2 drawn but never calculated; 3 calculated
// once with a smaller rank. Links of many lengths give many availabilities.
Session scriptedSession()
{
    Session session;
    ExperimentStore &store = *session.store;
    store.BaseFolder = netrel::testing::dataDir();
    UniformRandom random;
    random.setFixedSeed(20250305);

    // Experiment 1: station 4 hangs off station 2 alone, so the four links do not form a full
    // mesh.
    network(store, 1, {{60, 80}, {700, 100}, {380, 470}, {740, 450}},
            {{1, 2}, {2, 3}, {1, 3}, {2, 4}});
    // One UniformRandom serves every calculation of the session. Reordering or adding calls
    // changes every later draw, and so every printed estimate.
    RunCalculation(store, 1, 0.7, 250, 3, random);
    RunCalculation(store, 1, 0.6, 250, 3, random);
    // inputs is indexed by experiment minus one. The typed coefficient holds its digits after
    // "0,", so "6" matches the last calculation at 0.6 and no "typed but not calculated" line is
    // expected.
    session.inputs[0] = {"6", "250", "3"};

    // Experiment 2 is drawn but never calculated. The report must leave out its pages and say it
    // was not performed.
    network(store, 2, {{200, 200}, {500, 250}}, {{1, 2}});

    // Experiment 3: station 5 is linked to 1, 3 and 4, and the outer stations form a chain
    // 1–2–4–3.
    network(store, 3, {{80, 450}, {300, 60}, {520, 470}, {720, 120}, {400, 280}},
            {{1, 2}, {2, 4}, {3, 4}, {1, 5}, {5, 3}, {5, 4}});
    RunCalculation(store, 3, 0.95, 120, 2, random);
    session.inputs[2] = {"95", "120", "2"};
    return session;
}

TEST_F(LabReportTest, HoldsTheStudentAndEveryPerformedExperimentsNumbers)
{
    const Session session = scriptedSession();
    const ExperimentStore &store = *session.store;
    // Both separators are run because decimalSeparator drives every printed number, including the
    // coefficient built below.
    for (char separator : {',', '.'}) {
        SCOPED_TRACE(std::string(1, separator));
        const ReportText text = written(report(session, separator));
        const QString &flat = text.flat;

        EXPECT_TRUE(flat.contains(
            QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети")));
        EXPECT_TRUE(flat.contains(QStringLiteral("Студент: Петров")));
        EXPECT_TRUE(flat.contains(QStringLiteral("Группа: ИКТ-21")));
        EXPECT_TRUE(flat.contains(QStringLiteral("Дата: 05.03.2025")));
        // No "Опыт N2" heading is expected because experiment 2 has no calculation. Experiment 4
        // has no network at all.
        EXPECT_FALSE(flat.contains(QStringLiteral("Опыт N2")));
        EXPECT_FALSE(flat.contains(QStringLiteral("Опыт N4")));

        const QString sep{QLatin1Char(separator)};
        // Coefficients are written as "0" + separator + digits, so the expected text is "0,6" or
        // "0.6" and the printed values come from the last calculation, not the first.
        const struct
        {
            int e;
            QString coefficient;
            int trials, rank;
        } experiments[] = {{1, QStringLiteral("0") + sep + QStringLiteral("6"), 250, 3},
                           {3, QStringLiteral("0") + sep + QStringLiteral("95"), 120, 2}};
        for (const auto &x : experiments) {
            SCOPED_TRACE(x.e);
            const int e = x.e;
            // ASSERT_FALSE stops the case when the heading is missing, because every later search
            // would then fail for the same reason.
            const QString own = section(flat, e);
            ASSERT_FALSE(own.isEmpty());
            EXPECT_TRUE(own.contains(QStringLiteral("Коэффициент готовности участка 100 км: ") +
                                     x.coefficient));
            EXPECT_TRUE(own.contains(QStringLiteral("Число испытаний: %1").arg(x.trials)));
            EXPECT_TRUE(own.contains(QStringLiteral("Ранг пути: %1").arg(x.rank)));

            // Every row of both matrices, headers first: column i, row j.
            const int n = store.StationCount[e];
            // For n = 4 the expected header is "АТС 1 2 3 4".
            QString header = QStringLiteral("АТС");
            for (int i = 1; i <= n; ++i)
                header += QStringLiteral(" %1").arg(i);
            EXPECT_TRUE(own.contains(header)) << header.toStdString();
            // Row j begins with its number, followed by entry [e][i][j] for each column i. For n =
            // 4 and j = 2 that is "2 d[1][2] d[2][2] d[3][2] d[4][2]", with the entries separated
            // by single spaces.
            for (int j = 1; j <= n; ++j) {
                QString distances = QString::number(j);
                QString availabilities = QString::number(j);
                for (int i = 1; i <= n; ++i) {
                    distances += QLatin1Char(' ') + q(intText(store.DistanceMatrix[e][i][j]));
                    availabilities += QLatin1Char(' ') +
                                      q(floatText(store.AvailabilityMatrix[e][i][j], separator));
                }
                EXPECT_TRUE(own.contains(distances)) << distances.toStdString();
                EXPECT_TRUE(own.contains(availabilities)) << availabilities.toStdString();
            }

            // One exact value per rank; rank r is read at index r − 1.
            const std::vector<double> exact = exactConnectedPairs(store, e, x.rank);
            for (int r = 1; r <= x.rank; ++r) {
                const RankAverage &average = store.Averages[e][r];
                // The calculation left numbers worth reading.
                EXPECT_GT(average.average, 0.0);
                // The first connection count printed in the row must lie within 0.5 of the rank's
                // average.
                EXPECT_NEAR(average.average, store.ConnectionCounts[e][r][1], 0.5);
                // Expected row: rank, both connection counts, the average, the interval low – high
                // with an en dash between spaces, and the exact value, each number padded to four
                // decimals.
                const QString row = QStringLiteral("%1 %2 %3 ")
                                        .arg(r)
                                        .arg(store.ConnectionCounts[e][r][1])
                                        .arg(store.ConnectionCounts[e][r][2]) +
                                    fourDecimals(average.average, separator) + QLatin1Char(' ') +
                                    fourDecimals(average.low, separator) + QStringLiteral(" – ") +
                                    fourDecimals(average.high, separator) + QLatin1Char(' ') +
                                    fourDecimals(exact[static_cast<std::size_t>(r - 1)], separator);
                EXPECT_TRUE(own.contains(row)) << row.toStdString();
            }

            // The comparison names the last calculation's coefficient, as the
            // experiment's own pages do, not the series' largest (0,7 for N1).
            EXPECT_TRUE(flat.contains(QStringLiteral("Опыт N%1: Кгот.: %2 Число и-й: %3 Ранг: %4")
                                          .arg(e)
                                          .arg(x.coefficient)
                                          .arg(x.trials)
                                          .arg(x.rank)));
        }
        // The comparison notes experiment 2 as not performed instead of silently skipping it.
        EXPECT_TRUE(flat.contains(QStringLiteral("2-й опыт не проведён")));
    }
}

TEST_F(LabReportTest, EachExperimentAndTheComparisonStartAPage)
{
    const Session session = scriptedSession();
    const ReportText text = written(report(session, ','));
    // There are at least three pages: the title page carrying experiment 1, experiment 3's first
    // page and the comparison page.
    ASSERT_GE(text.pages.size(), 3);
    EXPECT_TRUE(text.pages.front().startsWith(QStringLiteral("Лабораторная работа")));
    // The trailing space after "N1" keeps this from matching the comparison's "Опыт N1:" lines.
    EXPECT_TRUE(text.pages.front().contains(QStringLiteral("Опыт N1 ")));
    // Exactly two page starts means experiment 3 and the comparison each open a page and neither
    // appears at the start of a second one.
    int starts = 0;
    for (const QString &page : text.pages) {
        if (page.startsWith(QStringLiteral("Опыт N3 ")) ||
            page.startsWith(QStringLiteral("Сравнение результатов")))
            ++starts;
        // The footer of every page names the student.
        EXPECT_TRUE(page.contains(QStringLiteral("Петров, группа ИКТ-21")));
    }
    EXPECT_EQ(starts, 2);
}

TEST_F(LabReportTest, ExplorationViewsOfEveryPerformedExperiment)
{
    Session session = scriptedSession();
    const ExperimentStore &store = *session.store;
    const ReportText text = written(report(session, ','));
    // Only calculated experiments get an exploration section, so experiment 2 has none.
    EXPECT_FALSE(text.flat.contains(QStringLiteral("Исследование опыта N2")));
    for (int e : {1, 3}) {
        SCOPED_TRACE(e);
        const QString own = section(text.flat, e);
        // The views are checked at the experiment's stored path rank, the highest rank the
        // calculation produced.
        const int R = store.PathRank[e];
        ASSERT_TRUE(own.contains(QStringLiteral("Исследование опыта N%1").arg(e)));
        // View 2 ends on the calculation's interval, with the exact value.
        const RankAverage &last = store.Averages[e][R];
        // The interval here goes through fixedText with four places, unlike fourDecimals in the
        // results table; both must agree with the printed text.
        EXPECT_TRUE(
            own.contains(QStringLiteral("среднее %1, 95 % интервал %2 – %3")
                             .arg(fixedText(last.average, 4, ','), fixedText(last.low, 4, ','),
                                  fixedText(last.high, 4, ','))))
            << own.toStdString();
        // View 3: the links from the one best duplicated, with their numbers.
        const ImportanceResult importance = exactLinkImportance(store, e, R);
        const std::vector<ImportanceRow> rows =
            importanceRanking(importance, ImportanceOrder::Duplicate);
        // Rows are numbered from 1 in the Duplicate order, so the first row is the link whose
        // duplication gains most.
        for (std::size_t k = 0; k < rows.size(); ++k)
            EXPECT_TRUE(
                own.contains(QStringLiteral("%1. ").arg(k + 1) + importanceRowText(rows[k], ',')))
                << k << own.toStdString();
        // View 4: every pair's probability, or its chance of being cut when
        // all are joined nearly for sure.
        const auto pairs = exactPairProbabilities(store, e, R);
        // When tellingPairForm picks Cut, each pair is printed as its chance of being cut, 1 − p,
        // through cutText. Otherwise p itself is printed with three decimals.
        const bool cut = tellingPairForm(pairs) == PairForm::Cut;
        EXPECT_EQ(own.contains(QStringLiteral("Вероятности разрыва пар станций")), cut);
        for (std::size_t i = 0; i < pairs.size(); ++i)
            for (std::size_t j = 0; j < pairs.size(); ++j) {
                // The diagonal pairs a station with itself and is not printed.
                if (i != j) {
                    EXPECT_TRUE(own.contains(cut ? cutText(1.0 - pairs[i][j], ',')
                                                 : fixedText(pairs[i][j], 3, ',')))
                        << i << ' ' << j;
                }
            }
    }
}

TEST_F(LabReportTest, TheEstimateCountsItsTrialsInRussian)
{
    Session session;
    ExperimentStore &store = *session.store;
    store.BaseFolder = netrel::testing::dataDir();
    UniformRandom random;
    random.setFixedSeed(20250306);
    const struct
    {
        int trials;
        const char *words; // after "После"
    } cases[] = {{1, "1 испытания"}, {2, "2 испытаний"}, {5, "5 испытаний"}, {21, "21 испытания"}};
    for (int e = 1; e <= ExperimentCount; ++e) {
        // Each experiment gets the same triangle, so only the trial count differs in the sentence
        // checked below.
        network(store, e, {{100, 100}, {500, 120}, {300, 400}}, {{1, 2}, {2, 3}, {1, 3}});
        RunCalculation(store, e, 0.9, cases[e - 1].trials, 2, random);
    }
    const ReportText text = written(report(session, ','));
    for (int e = 1; e <= ExperimentCount; ++e) {
        const QString expected =
            QStringLiteral("После %1 (ранг 2)").arg(QString::fromUtf8(cases[e - 1].words));
        EXPECT_TRUE(section(text.flat, e).contains(expected)) << expected.toStdString();
    }
}

TEST_F(LabReportTest, AnOldFileSaysItsTrialsWereNotRecorded)
{
    Session session = scriptedSession();
    // Clearing seedKnown on experiment 3 alone lets experiment 1 show that the note is tied to
    // that flag.
    session.store->LastCalculation[3].seedKnown = false;
    const ReportText text = written(report(session, ','));
    EXPECT_TRUE(
        section(text.flat, 3).contains(QStringLiteral("испытания этого расчёта не записаны")));
    EXPECT_FALSE(section(text.flat, 1).contains(QStringLiteral("не записаны")));
}

TEST_F(LabReportTest, TheTestResultOrThatItWasNotTaken)
{
    const Session session = scriptedSession();
    LabReport r = report(session, ',');
    // r is written a second time under another name after quiz is set, so each PDF holds one state
    // of the quiz.
    const ReportText without = written(r, QStringLiteral("без теста.pdf"));
    // The line may end the text or be followed by more text, such as the page footer, so both
    // forms are accepted.
    EXPECT_TRUE(without.flat.endsWith(QStringLiteral("Тест Тест не проходился")) ||
                without.flat.contains(QStringLiteral("Тест Тест не проходился ")))
        << without.flat.right(300).toStdString();
    EXPECT_FALSE(without.flat.contains(QStringLiteral("Итог:")));
    // "Не пройден" would read as a test failed.
    EXPECT_FALSE(without.flat.contains(QStringLiteral("не пройден")));

    // The test record's year-first date must appear day first with dots, next to the score,
    // percentage and grade.
    r.quiz = TestRecord{17, 85, "Хорошо (4)", "2025-03-04", {}, {}};
    const ReportText with = written(r, QStringLiteral("с тестом.pdf"));
    EXPECT_TRUE(with.flat.contains(QStringLiteral("Тест Набранно баллов: 17 Процент правильных "
                                                  "ответов: 85 % Итог: Хорошо (4) Дата теста: "
                                                  "04.03.2025")))
        << with.flat.right(300).toStdString();
    EXPECT_FALSE(with.flat.contains(QStringLiteral("не проходился")));
}

// Each experiment's section prints the inputs of the calculation whose
// results it shows; typed fields that were not calculated are labelled.
TEST_F(LabReportTest, PrintedInputsAreThoseOfThePrintedResults)
{
    const struct
    {
        const char *name;
        std::vector<double> coefficients; // calculated in this order
        ExperimentInputs typed;
        const char *printed;
        const char *typedLine; // empty: none
    } cases[] = {
        {"85 typed after a calculation at 0.95",
         {0.95},
         {"85", "100", "2"},
         "0,95",
         "В полях окна набрано, но не рассчитано: Кгот. 0,85, число испытаний 100, ранг пути 2"},
        {"0.97 then 0.8, the field showing 97 after a selection",
         {0.97, 0.8},
         {"97", "100", "2"},
         "0,8",
         "В полях окна набрано, но не рассчитано: Кгот. 0,97, число испытаний 100, ранг пути 2"},
        {"0.97 then 0.8 as typed", {0.97, 0.8}, {"8", "100", "2"}, "0,8", ""},
        {"trials typed with a leading zero", {0.9}, {"9", "0100", "2"}, "0,9", ""},
        {"rank field emptied",
         {0.9},
         {"9", "100", ""},
         "0,9",
         "В полях окна набрано, но не рассчитано: Кгот. 0,9, число испытаний 100, ранг пути "
         "пусто"},
    };
    // For each case, printed is the coefficient of the last calculation. typedLine is expected
    // only when the typed fields differ from that calculation: "97" after 0.8 differs, "0100"
    // reads as 100, and an emptied rank is printed as "пусто".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        ExperimentStore &store = *session.store;
        store.BaseFolder = netrel::testing::dataDir();
        store.CurrentExperiment = 3;
        network(store, 3, {{80, 450}, {300, 60}, {520, 470}}, {{1, 2}, {2, 3}, {1, 3}});
        UniformRandom random;
        random.setFixedSeed(5);
        // Calculations run in the listed order, so with {0.97, 0.8} the store ends at 0.8 and the
        // report must print 0,8.
        for (double coefficient : c.coefficients)
            ASSERT_EQ(RunCalculation(store, 3, coefficient, 100, 2, random),
                      CalculationOutcome::Done);
        // inputs[2] holds experiment 3's typed fields and is set after the calculations, the way a
        // user would type after calculating.
        session.inputs[2] = c.typed;
        const QString own = section(written(report(session, ',')).flat, 3);
        EXPECT_TRUE(own.contains(QStringLiteral("Коэффициент готовности участка 100 км: ") +
                                 QString::fromUtf8(c.printed) +
                                 QStringLiteral(" Число испытаний: 100 Ранг пути: 2")))
            << own.left(900).toStdString();
        // The availabilities printed are those of that coefficient.
        EXPECT_TRUE(own.contains(q(floatText(store.AvailabilityMatrix[3][1][2], ','))));
        // An empty typedLine means the typed fields match the printed calculation, so no "не
        // рассчитано" line may appear.
        if (*c.typedLine)
            EXPECT_TRUE(own.contains(QString::fromUtf8(c.typedLine))) << own.toStdString();
        else
            EXPECT_FALSE(own.contains(QStringLiteral("не рассчитано")));
    }
}

// A file of the first version did not keep the coefficient calculated: the
// report says so instead of printing the series' largest.
TEST_F(LabReportTest, AnUnknownCoefficientIsSaidToBeUnknown)
{
    Session session = scriptedSession();
    // Only the stored last coefficient is replaced; the matrices and averages stay as calculated,
    // so only the coefficient line should change.
    session.store->LastCalculation[1].coefficient = UnknownCoefficient;
    const QString own = section(written(report(session, ',')).flat, 1);
    EXPECT_TRUE(own.contains(QStringLiteral(
        "Коэффициент готовности участка 100 км: не записан (файл сохранён прежней версией "
        "программы)")))
        << own.left(600).toStdString();
}

TEST_F(LabReportTest, ExactValueThatCannotBeCalculatedIsADash)
{
    Session session = scriptedSession();
    // An availability no calculation writes: the exact values are refused.
    session.store->AvailabilityMatrix[3][1][2] = 1.5;
    session.store->AvailabilityMatrix[3][2][1] = 1.5;
    // The exact calculator must throw for this input, so the dash checked below really stands for
    // a refused value.
    ASSERT_THROW(exactConnectedPairs(*session.store, 3, 2), ConnectivityInputError);
    const ReportText text = written(report(session, ','));
    const ExperimentStore &store = *session.store;
    // The row is the usual rank-1 row, but an em dash replaces the exact value.
    const QString row = QStringLiteral("1 %1 %2 ")
                            .arg(store.ConnectionCounts[3][1][1])
                            .arg(store.ConnectionCounts[3][1][2]) +
                        fourDecimals(store.Averages[3][1].average, ',') + QLatin1Char(' ') +
                        fourDecimals(store.Averages[3][1].low, ',') + QStringLiteral(" – ") +
                        fourDecimals(store.Averages[3][1].high, ',') + QStringLiteral(" —");
    EXPECT_TRUE(section(text.flat, 3).contains(row)) << row.toStdString();
    // Experiment 1 is not concerned.
    EXPECT_TRUE(
        section(text.flat, 1).contains(fourDecimals(exactConnectedPairs(store, 1, 3)[2], ',')));
}

TEST_F(LabReportTest, TheLastExperimentHasItsExactFiguresLikeTheFirst)
{
    // Experiment 1's network and coefficient again in the last experiment.
    Session session = scriptedSession();
    ExperimentStore &store = *session.store;
    // The last experiment receives experiment 1's stations and links.
    copyNetwork(store, ExperimentCount, 1);
    UniformRandom random;
    random.setFixedSeed(77);
    // Same network and the same coefficient 0.6 as experiment 1's last run. Experiment 1's exact
    // values must therefore appear in the last section, while the different seed and trial count
    // change only the estimates.
    ASSERT_EQ(RunCalculation(store, ExperimentCount, 0.6, 200, 3, random),
              CalculationOutcome::Done);
    const QString own = section(written(report(session, ',')).flat, ExperimentCount);
    ASSERT_FALSE(own.isEmpty());
    // The exact calculation for the last experiment must not be reported as impossible.
    EXPECT_FALSE(own.contains(QStringLiteral("Точный расчёт для этого опыта невозможен")));
    const std::vector<double> exact = exactConnectedPairs(store, 1, 3);
    for (int r = 1; r <= 3; ++r) {
        const RankAverage &average = store.Averages[ExperimentCount][r];
        const QString row = fourDecimals(average.low, ',') + QStringLiteral(" – ") +
                            fourDecimals(average.high, ',') + QLatin1Char(' ') +
                            fourDecimals(exact[static_cast<std::size_t>(r - 1)], ',');
        EXPECT_TRUE(own.contains(row)) << row.toStdString();
    }
    const ImportanceRow top =
        importanceRanking(exactLinkImportance(store, 1, 3), ImportanceOrder::Duplicate).front();
    EXPECT_TRUE(own.contains(QStringLiteral("1. ") + importanceRowText(top, ',')));
}

TEST_F(LabReportTest, WithoutPerformedExperimentsOnlyTheStudent)
{
    Session session;
    session.store->BaseFolder = netrel::testing::dataDir();
    // Experiment 1 is drawn but never calculated, so no experiment counts as performed.
    network(*session.store, 1, {{200, 200}, {500, 250}}, {{1, 2}});
    const ReportText text = written(report(session, ','));
    EXPECT_TRUE(
        text.flat.contains(QStringLiteral("Студент: Петров Группа: ИКТ-21 Дата: 05.03.2025")));
    EXPECT_TRUE(text.flat.contains(QStringLiteral("Ни один опыт не проведён")));
    EXPECT_FALSE(text.flat.contains(QStringLiteral("Опыт N")));
    EXPECT_FALSE(text.flat.contains(QStringLiteral("Сравнение результатов")));
    // With no performed experiment, no section or comparison is added and the title page is the
    // whole report.
    EXPECT_EQ(text.pages.size(), 1);
}

// The charts are vectors: no picture in the file, their texts are text, and
// the report needs no background picture.
TEST_F(LabReportTest, ChartsAreVectorsAndNeedNoBackgroundPicture)
{
    // pdfimages lists a PDF's embedded images; without it this test cannot check that none are
    // present.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages is missing; scripts/setup installs poppler-utils";
    Session session = scriptedSession();
    QTemporaryDir empty;
    // An empty temporary folder as BaseFolder means no background picture can be found, and the
    // report must still be written.
    session.store->BaseFolder = empty.path().toStdString();
    const QString path = folder.filePath(QStringLiteral("отчёт.pdf"));
    writeLabReport(path, report(session, ','));
    const QString flat = readPdf(path).flat;
    // Two experiments: each chart once in its section, once in the comparison.
    EXPECT_EQ(flat.count(QStringLiteral("Коэффициент готовности на 100 км")), 4);
    EXPECT_EQ(flat.count(QStringLiteral("Цвета: Ранг =")), 4);
    // The axis ticks are extracted as text with the comma separator, which shows the chart labels
    // are text and not pixels.
    EXPECT_TRUE(flat.contains(QStringLiteral("0,2 0,4 0,6 0,8")));

    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    // Waits up to 60 000 ms for pdfimages to finish.
    ASSERT_TRUE(images.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(images.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only the two header lines of the listing.
    EXPECT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LabReportTest, PathThatCannotBeWrittenNamesItself)
{
    const Session session = scriptedSession();
    const struct
    {
        QString path;
        const char *reason;
    } cases[] = {
        {folder.filePath(QStringLiteral("нет такой папки/отчёт.pdf")), "папки"},
        {folder.path(), "это папка"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            writeLabReport(c.path, report(session, ','));
            // writeLabReport is expected to throw ReportError; returning normally fails the case.
            ADD_FAILURE() << "no error";
        } catch (const ReportError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.path.toStdString()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // A failed write must not create the missing folder.
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("нет такой папки"))).exists());
}

} // namespace
} // namespace netrel
