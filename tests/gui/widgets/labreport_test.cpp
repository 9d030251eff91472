#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/uniformrandom.h"
#include "common/errors.h"
#include "common/numbertext.h"
#include "common/rounding.h"
#include "widgets/labreport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace netrel {
namespace {

// What pdftotext finds in the report, runs of blanks and line ends made one
// space, so that a table row reads as its cells in order.
struct ReportText
{
    QString flat;
    QStringList pages; // flat too
};

QString flatten(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

ReportText readPdf(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString raw = QString::fromUtf8(process.readAllStandardOutput());
    ReportText text{flatten(raw), {}};
    for (const QString &page : raw.split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        if (!flatten(page).isEmpty())
            text.pages.push_back(flatten(page));
    return text;
}

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// Four decimals, ties to even, trailing zeros kept.
QString fourDecimals(double value, char separator)
{
    std::string digits = floatText(roundHalfEven(value * 10000.0) / 10000.0, separator);
    const auto point = digits.find(separator);
    const std::size_t decimals = point == std::string::npos ? 0 : digits.size() - point - 1;
    if (point == std::string::npos)
        digits += separator;
    digits.append(4 - decimals, '0');
    return q(digits);
}

// The text of experiment e's own pages: from its heading to the next
// experiment's heading or the comparison.
QString section(const QString &flat, int e)
{
    const int start = flat.indexOf(QStringLiteral("Опыт N%1 ").arg(e));
    if (start < 0)
        return {};
    int end = flat.indexOf(QStringLiteral("Сравнение результатов"), start);
    for (int next = e + 1; next <= ExperimentCount; ++next) {
        const int at = flat.indexOf(QStringLiteral("Опыт N%1 ").arg(next), start);
        if (at >= 0 && (end < 0 || at < end))
            end = at;
    }
    return flat.mid(start, end < 0 ? -1 : end - start);
}

struct Session
{
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
    WorkInputs inputs;
};

void network(ExperimentStore &store, int e, std::initializer_list<std::pair<int, int>> stations,
             std::initializer_list<std::pair<int, int>> links)
{
    for (auto [x, y] : stations)
        ASSERT_TRUE(addStation(store, e, x, y));
    for (auto [i, j] : links)
        addLink(store, e, i, j);
}

// A student's work: experiment 1 calculated twice, with a smaller
// coefficient the second time; 2 drawn but never calculated; 3 calculated
// once with a smaller rank. Links of many lengths give many availabilities.
Session scriptedSession()
{
    Session session;
    ExperimentStore &store = *session.store;
    store.BaseFolder = NETREL_DATA_DIR;
    UniformRandom random;
    random.setFixedSeed(20250305);

    network(store, 1, {{60, 80}, {700, 100}, {380, 470}, {740, 450}},
            {{1, 2}, {2, 3}, {1, 3}, {2, 4}});
    RunCalculation(store, 1, 0.7, 250, 3, random);
    RunCalculation(store, 1, 0.6, 250, 3, random);
    session.inputs[0] = {"6", "250", "3"};

    network(store, 2, {{200, 200}, {500, 250}}, {{1, 2}});

    network(store, 3, {{80, 450}, {300, 60}, {520, 470}, {720, 120}, {400, 280}},
            {{1, 2}, {2, 4}, {3, 4}, {1, 5}, {5, 3}, {5, 4}});
    RunCalculation(store, 3, 0.95, 120, 2, random);
    session.inputs[2] = {"95", "120", "2"};
    return session;
}

class LabReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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

TEST_F(LabReportTest, HoldsTheStudentAndEveryPerformedExperimentsNumbers)
{
    const Session session = scriptedSession();
    const ExperimentStore &store = *session.store;
    for (char separator : {',', '.'}) {
        SCOPED_TRACE(std::string(1, separator));
        const ReportText text = written(report(session, separator));
        const QString &flat = text.flat;

        EXPECT_TRUE(flat.contains(
            QStringLiteral("Лабораторная работа по теме: Структурная надёжность сети")));
        EXPECT_TRUE(flat.contains(QStringLiteral("Студент: Петров")));
        EXPECT_TRUE(flat.contains(QStringLiteral("Группа: ИКТ-21")));
        EXPECT_TRUE(flat.contains(QStringLiteral("Дата: 05.03.2025")));
        EXPECT_FALSE(flat.contains(QStringLiteral("Опыт N2")));
        EXPECT_FALSE(flat.contains(QStringLiteral("Опыт N4")));

        const QString sep{QLatin1Char(separator)};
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
            const QString own = section(flat, e);
            ASSERT_FALSE(own.isEmpty());
            EXPECT_TRUE(own.contains(QStringLiteral("Коэффициент готовности участка 100 км: ") +
                                     x.coefficient));
            EXPECT_TRUE(own.contains(QStringLiteral("Число испытаний: %1").arg(x.trials)));
            EXPECT_TRUE(own.contains(QStringLiteral("Ранг пути: %1").arg(x.rank)));

            // Every row of both matrices, headers first: column i, row j.
            const int n = store.StationCount[e];
            QString header = QStringLiteral("АТС");
            for (int i = 1; i <= n; ++i)
                header += QStringLiteral(" %1").arg(i);
            EXPECT_TRUE(own.contains(header)) << header.toStdString();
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

            const std::vector<double> exact = exactConnectedPairs(store, e, x.rank);
            for (int r = 1; r <= x.rank; ++r) {
                const RankAverage &average = store.Averages[e][r];
                // The calculation left numbers worth reading.
                EXPECT_GT(average.average, 0.0);
                EXPECT_NEAR(average.average, store.ConnectionCounts[e][r][1], 0.5);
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

            // The comparison names the series' largest coefficient, as its window does.
            EXPECT_TRUE(
                flat.contains(QStringLiteral("Опыт N%1: Кгот.: %2 Число и-й: %3 Ранг: %4")
                                  .arg(e)
                                  .arg(q(floatText(largestCoefficient(store, e), separator)))
                                  .arg(x.trials)
                                  .arg(x.rank)));
        }
        EXPECT_TRUE(flat.contains(QStringLiteral("2-й опыт не проведён")));
    }
}

TEST_F(LabReportTest, EachExperimentAndTheComparisonStartAPage)
{
    const Session session = scriptedSession();
    const ReportText text = written(report(session, ','));
    ASSERT_GE(text.pages.size(), 3);
    EXPECT_TRUE(text.pages.front().startsWith(QStringLiteral("Лабораторная работа")));
    EXPECT_TRUE(text.pages.front().contains(QStringLiteral("Опыт N1 ")));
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

TEST_F(LabReportTest, TestResultOnlyWhenTheTestWasFinished)
{
    const Session session = scriptedSession();
    LabReport r = report(session, ',');
    const ReportText without = written(r, QStringLiteral("без теста.pdf"));
    EXPECT_FALSE(without.flat.contains(QStringLiteral("Тест")));
    EXPECT_FALSE(without.flat.contains(QStringLiteral("Итог:")));

    r.quiz = QuizOutcome{QStringLiteral("Набранно баллов: 17"),
                         QStringLiteral("Процент правильных ответов: 85 %"),
                         QStringLiteral("Хорошо (4)")};
    const ReportText with = written(r, QStringLiteral("с тестом.pdf"));
    EXPECT_TRUE(with.flat.contains(QStringLiteral("Тест Набранно баллов: 17 Процент правильных "
                                                  "ответов: 85 % Итог: Хорошо (4)")))
        << with.flat.right(300).toStdString();
}

TEST_F(LabReportTest, ExactValueThatCannotBeCalculatedIsADash)
{
    Session session = scriptedSession();
    // An availability no calculation writes: the exact values are refused.
    session.store->AvailabilityMatrix[3][1][2] = 1.5;
    session.store->AvailabilityMatrix[3][2][1] = 1.5;
    ASSERT_THROW(exactConnectedPairs(*session.store, 3, 2), ConnectivityInputError);
    const ReportText text = written(report(session, ','));
    const ExperimentStore &store = *session.store;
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

TEST_F(LabReportTest, WithoutPerformedExperimentsOnlyTheStudent)
{
    Session session;
    session.store->BaseFolder = NETREL_DATA_DIR;
    network(*session.store, 1, {{200, 200}, {500, 250}}, {{1, 2}});
    const ReportText text = written(report(session, ','));
    EXPECT_TRUE(
        text.flat.contains(QStringLiteral("Студент: Петров Группа: ИКТ-21 Дата: 05.03.2025")));
    EXPECT_TRUE(text.flat.contains(QStringLiteral("Ни один опыт не проведён")));
    EXPECT_FALSE(text.flat.contains(QStringLiteral("Опыт N")));
    EXPECT_FALSE(text.flat.contains(QStringLiteral("Сравнение результатов")));
    EXPECT_EQ(text.pages.size(), 1);
}

TEST_F(LabReportTest, MissingChartBackgroundLeavesAnEarlierReport)
{
    Session session = scriptedSession();
    const QString path = folder.filePath(QStringLiteral("отчёт.pdf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    QTemporaryDir empty;
    session.store->BaseFolder = empty.path().toStdString();
    EXPECT_THROW(writeLabReport(path, report(session, ',')), FileError);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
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
            ADD_FAILURE() << "no error";
        } catch (const ReportError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.path.toStdString()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("нет такой папки"))).exists());
}

} // namespace
} // namespace netrel
