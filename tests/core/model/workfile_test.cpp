#include "model/workfile.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace netrel {
namespace {

using namespace std::string_literals;

using Stations = std::vector<std::pair<int, int>>;
using Links = std::vector<std::pair<int, int>>;

void build(ExperimentStore &store, int e, const Stations &stations, const Links &links)
{
    for (const auto &[x, y] : stations)
        ASSERT_TRUE(addStation(store, e, x, y));
    for (const auto &[i, j] : links)
        addLink(store, e, i, j);
}

void run(ExperimentStore &store, UniformRandom &random, int e, double q, int K, int R)
{
    ASSERT_EQ(RunCalculation(store, e, q, K, R, random), CalculationOutcome::Done);
}

// Every field a file carries, experiment by experiment. The series is
// compared up to its count; slots above it are zero in a store read back.
void expectSameExperiments(const ExperimentStore &expected, const ExperimentStore &actual)
{
    EXPECT_EQ(actual.Availability100, expected.Availability100);
    for (int e = 1; e <= ExperimentCount; ++e) {
        SCOPED_TRACE("experiment " + std::to_string(e));
        EXPECT_EQ(actual.StationCount[e], expected.StationCount[e]);
        EXPECT_TRUE(actual.StationX[e] == expected.StationX[e]) << "StationX";
        EXPECT_TRUE(actual.StationY[e] == expected.StationY[e]) << "StationY";
        EXPECT_TRUE(actual.AdjacencyMatrix[e] == expected.AdjacencyMatrix[e]) << "Adjacency";
        EXPECT_TRUE(actual.DistanceMatrix[e] == expected.DistanceMatrix[e]) << "Distance";
        EXPECT_TRUE(actual.AvailabilityMatrix[e] == expected.AvailabilityMatrix[e])
            << "Availability";
        EXPECT_TRUE(actual.TrialMatrix[e] == expected.TrialMatrix[e]) << "Trial";
        EXPECT_TRUE(actual.StepMatrix[e] == expected.StepMatrix[e]) << "Step";
        EXPECT_TRUE(actual.RankMatrix[e] == expected.RankMatrix[e]) << "Rank";
        EXPECT_TRUE(actual.ProductMatrix[e] == expected.ProductMatrix[e]) << "Product";
        for (int r = 1; r <= MaxRanks; ++r)
            EXPECT_TRUE(actual.ConnectionCounts[e][r] == expected.ConnectionCounts[e][r])
                << "ConnectionCounts of rank " << r;
        for (int r = 1; r <= MaxRanks; ++r) {
            // Exactly: the interval's ends are written in full, not rounded.
            EXPECT_EQ(actual.Averages[e][r].average, expected.Averages[e][r].average) << r;
            EXPECT_EQ(actual.Averages[e][r].low, expected.Averages[e][r].low) << r;
            EXPECT_EQ(actual.Averages[e][r].high, expected.Averages[e][r].high) << r;
        }
        EXPECT_EQ(actual.MaxCount[e], expected.MaxCount[e]);
        EXPECT_EQ(actual.TrialCount[e], expected.TrialCount[e]);
        EXPECT_EQ(actual.PathRank[e], expected.PathRank[e]);
        EXPECT_EQ(actual.Performed[e], expected.Performed[e]);
        EXPECT_EQ(actual.CalculatedCoefficient[e], expected.CalculatedCoefficient[e]);
        EXPECT_EQ(actual.TrialSeed[e], expected.TrialSeed[e]);
        EXPECT_EQ(actual.TrialSeedKnown[e], expected.TrialSeedKnown[e]);
        ASSERT_EQ(actual.PointCount[e], expected.PointCount[e]);
        for (int p = 1; p <= MaxPoints; ++p) {
            if (p <= expected.PointCount[e]) {
                EXPECT_EQ(actual.PointCoefficient[e][p], expected.PointCoefficient[e][p]) << p;
                EXPECT_TRUE(actual.PointPercent[e][p] == expected.PointPercent[e][p]) << p;
            } else {
                EXPECT_EQ(actual.PointCoefficient[e][p], 0.0) << p;
                EXPECT_TRUE((actual.PointPercent[e][p] == Array1<double, ShownRanks>{})) << p;
            }
        }
    }
}

// --- Round trip --------------------------------------------------------------

struct Scenario
{
    const char *name;
    std::function<void(ExperimentStore &, UniformRandom &, WorkInputs &)> make;
    // What the scenario must have produced for the case to test anything.
    std::function<void(const ExperimentStore &)> check;
};

// A chain of three calculated at 0.9, 0.8 and 0.9 again: the merge leaves a
// copy of the last point above the count. A station added afterwards.
void chainMerged(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{100, 100}, {300, 100}, {500, 100}}, {{1, 2}, {2, 3}});
    run(s, random, e, 0.9, 50, 2);
    run(s, random, e, 0.8, 50, 2);
    run(s, random, e, 0.9, 50, 2);
    build(s, e, {{700, 400}}, {{3, 4}});
}

// Ten stations at rank 9 with 500 trials, then two deleted: the results keep
// the rows of the larger network.
void tenThenEight(ExperimentStore &s, UniformRandom &random, int e)
{
    Stations ring;
    for (int k = 0; k < MaxStations; ++k)
        ring.emplace_back(60 + 70 * k, k % 2 == 0 ? 80 : 450);
    Links links;
    for (int k = 1; k < MaxStations; ++k)
        links.emplace_back(k, k + 1);
    links.insert(links.end(), {{1, 10}, {1, 5}, {3, 8}, {2, 9}});
    build(s, e, ring, links);
    run(s, random, e, 0.95, 500, 9);
    run(s, random, e, 0.5, 500, 9);
    deleteStation(s, e, 10);
    deleteStation(s, e, 3);
}

// On the plan's edge pixels, never calculated.
void edgeStations(ExperimentStore &s, UniformRandom &, int e)
{
    build(s, e, {{0, 200}, {790, 521}, {400, 0}}, {{1, 3}});
}

// One station, rank 0, one trial.
void lonelyRankZero(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{300, 300}}, {});
    run(s, random, e, 0.07, 1, 0);
}

// One trial at rank 1 with coefficient 0 (every link fails), then 0.05; the
// series cleared afterwards as a key in the rank field does.
void clearedAfterOneTrial(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{100, 400}, {200, 300}}, {{1, 2}});
    run(s, random, e, 0.0, 1, 1);
    run(s, random, e, 0.05, 1, 1);
    clearSeries(s, e);
}

// A full series of 100 points.
void fullSeries(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{100, 100}, {150, 400}, {600, 300}}, {{1, 2}, {2, 3}, {1, 3}});
    for (int p = 100; p >= 1; --p)
        run(s, random, e, p / 1000.0 + 0.5, 3, 2);
}

const Scenario Scenarios[] = {
    {"fresh store", [](ExperimentStore &, UniformRandom &, WorkInputs &) {},
     [](const ExperimentStore &) {}},
    {"chain with a merged series and a station added after",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         chainMerged(s, random, 1);
         in[0] = {"9", "50", "2"};
     },
     [](const ExperimentStore &s) {
         ASSERT_EQ(s.PointCount[1], 2);
         // The spare copy that the reader does not bring back.
         EXPECT_NE(s.PointCoefficient[1][3], 0.0);
         EXPECT_EQ(s.StationCount[1], 4);
     }},
    {"ten stations at rank 9, two deleted after",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         tenThenEight(s, random, 2);
         in[1] = {"95", "500", "9"};
     },
     [](const ExperimentStore &s) {
         EXPECT_EQ(s.StationCount[2], 8);
         EXPECT_EQ(s.DistanceMatrix[2][10][10], -1);
         EXPECT_EQ(s.PathRank[2], 9);
     }},
    {"stations on the plan's edges, never calculated",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         edgeStations(s, random, 3);
         in[2] = {"", "12", ""};
     },
     [](const ExperimentStore &s) { EXPECT_FALSE(s.Performed[3]); }},
    {"one station at rank 0",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         lonelyRankZero(s, random, 4);
         in[3] = {"07", "1", "0"};
     },
     [](const ExperimentStore &s) { EXPECT_EQ(s.PointCount[4], 1); }},
    {"series cleared after single trials",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         clearedAfterOneTrial(s, random, 1);
         in[0] = {"05", "1", "1"};
     },
     [](const ExperimentStore &s) {
         EXPECT_TRUE(s.Performed[1]);
         EXPECT_EQ(s.PointCount[1], 0);
         EXPECT_EQ(s.TrialCount[1], 1);
     }},
    {"a full series of 100 points",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         fullSeries(s, random, 3);
         in[2] = {"501", "3", "2"};
     },
     [](const ExperimentStore &s) { EXPECT_EQ(s.PointCount[3], MaxPoints); }},
    {"all four at once, experiment 3 current",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         chainMerged(s, random, 1);
         tenThenEight(s, random, 2);
         fullSeries(s, random, 3);
         clearedAfterOneTrial(s, random, 4);
         s.CurrentExperiment = 3;
         in[0] = {"9", "50", "2"};
         in[1] = {"5", "500", "9"};
         in[2] = {"", "", ""};
         in[3] = {"00000", "999999999999", "7"};
     },
     [](const ExperimentStore &s) {
         for (int e = 1; e <= ExperimentCount; ++e)
             EXPECT_TRUE(s.Performed[e]) << e;
     }},
};

TEST(WorkFile, RoundTripKeepsEveryField)
{
    for (const Scenario &scenario : Scenarios) {
        SCOPED_TRACE(scenario.name);
        auto source = std::make_unique<ExperimentStore>();
        UniformRandom random;
        random.setFixedSeed(77031);
        WorkInputs inputs{};
        scenario.make(*source, random, inputs);
        scenario.check(*source);

        const std::string text = writeWorkFile(*source, inputs);
        const WorkFileResult result = readWorkFile(text);
        ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
        expectSameExperiments(*source, result.data->store);
        EXPECT_EQ(result.data->store.CurrentExperiment, source->CurrentExperiment);
        EXPECT_EQ(result.data->inputs, inputs);

        // Written again, the data gives the same text.
        EXPECT_EQ(writeWorkFile(result.data->store, result.data->inputs), text);
    }
}

TEST(WorkFile, TheStudentAndTheTestResultTravelWithTheWork)
{
    const StudentRecord cases[] = {
        {},
        {"Иванов", "ИКТ-21", std::nullopt},
        {"", "", TestRecord{0, 0, "", "2026-01-31"}},
        {"Петров-Водкин Кузьма", "ИКТ 21 #2", TestRecord{17, 85, "Отлично (5)", "2026-12-17"}},
        // Characters that would end a word, start a comment or be refused as
        // control characters, and a literal escape.
        {"a\tb%20c#d%", "x\x01y\xC2\x85z", TestRecord{-3, -7, "плохо\n(2)", "1999-02-28"}},
        {"Ёлкин", "", TestRecord{9223372036854775807, 100, "Хорошо (4)", "2026-06-01"}},
    };
    auto store = std::make_unique<ExperimentStore>();
    for (const StudentRecord &student : cases) {
        SCOPED_TRACE(student.surname + " / " + student.group);
        const std::string text = writeWorkFile(*store, WorkInputs{}, student);
        const WorkFileResult result = readWorkFile(text);
        ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
        EXPECT_EQ(result.data->student, student);
        EXPECT_EQ(writeWorkFile(result.data->store, result.data->inputs, result.data->student),
                  text);
    }
}

// What the report prints beside a calculation's results comes from the
// calculation, not from the series: 0.97 then 0.8 leaves 0.97 as the
// series' largest and 0.8 as the coefficient calculated.
TEST(WorkFile, TheCoefficientAndSeedOfTheLastCalculationAreKept)
{
    auto store = std::make_unique<ExperimentStore>();
    UniformRandom random;
    build(*store, 3, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    random.setFixedSeed(424242);
    run(*store, random, 3, 0.97, 100, 2);
    random.setFixedSeed(99);
    run(*store, random, 3, 0.8, 30, 1);
    EXPECT_EQ(largestCoefficient(*store, 3), 0.97);
    EXPECT_EQ(store->CalculatedCoefficient[3], 0.8);
    EXPECT_EQ(store->TrialSeed[3], 99u);
    EXPECT_TRUE(store->TrialSeedKnown[3]);

    const WorkFileResult result = readWorkFile(writeWorkFile(*store, WorkInputs{}));
    ASSERT_TRUE(result) << result.error.message;
    EXPECT_EQ(result.data->store.CalculatedCoefficient[3], 0.8);
    EXPECT_EQ(result.data->store.TrialSeed[3], 99u);
    EXPECT_TRUE(result.data->store.TrialSeedKnown[3]);
    EXPECT_FALSE(result.data->store.TrialSeedKnown[1]);
}

TEST(WorkFile, ALowerRankLeavesNoAveragesOfTheHigherOnesToWrite)
{
    // Rank 3, then rank 1 on the same network: ranks 2 and 3 were not
    // calculated the second time, so neither the store nor the file may keep
    // their old averages beside the new rank 1.
    auto store = std::make_unique<ExperimentStore>();
    UniformRandom random;
    random.setFixedSeed(913);
    build(*store, 2, {{100, 100}, {300, 100}, {500, 100}, {700, 100}}, {{1, 2}, {2, 3}, {3, 4}});
    run(*store, random, 2, 0.7, 40, 3);
    ASSERT_NE(store->Averages[2][3], RankAverage{});
    const RankAverage rank1Before = store->Averages[2][1];
    run(*store, random, 2, 0.6, 40, 1);
    EXPECT_NE(store->Averages[2][1], rank1Before);
    EXPECT_EQ(store->Averages[2][2], RankAverage{});
    EXPECT_EQ(store->Averages[2][3], RankAverage{});

    const std::string text = writeWorkFile(*store, {});
    EXPECT_NE(text.find("\naverage 1 "), std::string::npos) << text;
    EXPECT_EQ(text.find("\naverage 2 "), std::string::npos) << text;
    EXPECT_EQ(text.find("\naverage 3 "), std::string::npos) << text;
}

TEST(WorkFile, ApplyReplacesTheExperimentsAndKeepsTheProcessWideValues)
{
    auto source = std::make_unique<ExperimentStore>();
    UniformRandom random;
    random.setFixedSeed(5);
    chainMerged(*source, random, 1);
    tenThenEight(*source, random, 2);
    source->CurrentExperiment = 2;
    const WorkFileResult result = readWorkFile(writeWorkFile(*source, {}));
    ASSERT_TRUE(result) << result.error.message;

    auto target = std::make_unique<ExperimentStore>();
    fullSeries(*target, random, 4);
    edgeStations(*target, random, 1);
    target->CurrentExperiment = 4;
    target->BaseFolder = "/home/student/netrel";
    target->EditorMode = true;
    target->RankColour[3] = rgbValue(1, 2, 3);

    applyWorkFile(*target, *result.data);
    expectSameExperiments(*source, *target);
    EXPECT_EQ(target->CurrentExperiment, 4);
    EXPECT_EQ(target->BaseFolder, "/home/student/netrel");
    EXPECT_TRUE(target->EditorMode);
    EXPECT_EQ(target->RankColour[3], rgbValue(1, 2, 3));
    EXPECT_EQ(target->RankColour[1], rgbValue(0xFF, 0, 0));
}

TEST(WorkFile, NumbersAreWrittenWithDotsInTheRussianLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr)
        GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
    auto source = std::make_unique<ExperimentStore>();
    UniformRandom random;
    random.setFixedSeed(9);
    build(*source, 1, {{100, 100}, {400, 500}}, {{1, 2}});
    run(*source, random, 1, 0.95, 20, 1);
    const std::string text = writeWorkFile(*source, {});
    const WorkFileResult result = readWorkFile(text);
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_NE(text.find("\navailability100 0.95\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npoint 0.95 "), std::string::npos) << text;
    ASSERT_TRUE(result) << result.error.message;
    expectSameExperiments(*source, result.data->store);
}

TEST(WorkFile, InputsThatNoFileCanHoldAreRefusedWhenWriting)
{
    const struct
    {
        ExperimentInputs inputs;
        const char *fragment;
    } cases[] = {
        {{"9a", "", ""}, "поле «Кгот.» опыта 2 содержит не только цифры"},
        {{"", "-5", ""}, "поле «Число испытаний» опыта 2 содержит не только цифры"},
        {{"", "", std::string(MaxInputDigits + 1, '7')}, "«Ранг пути» опыта 2 длиннее 100 цифр"},
        {{"", "1 2", ""}, "не только цифры"},
    };
    auto store = std::make_unique<ExperimentStore>();
    for (const auto &c : cases) {
        WorkInputs inputs{};
        inputs[1] = c.inputs;
        try {
            (void)writeWorkFile(*store, inputs);
            ADD_FAILURE() << "written: " << c.fragment;
        } catch (const WorkFileWriteError &error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos)
                << error.what();
        }
    }
    // The longest allowed field is written.
    WorkInputs inputs{};
    inputs[3].trials = std::string(MaxInputDigits, '9');
    const WorkFileResult result = readWorkFile(writeWorkFile(*store, inputs));
    ASSERT_TRUE(result);
    EXPECT_EQ(result.data->inputs[3].trials, inputs[3].trials);
}

TEST(WorkFile, AStoreNoFileCanHoldIsRefusedRatherThanWrittenUnreadable)
{
    auto store = std::make_unique<ExperimentStore>();
    store->PathRank[2] = 15; // no calculation leaves a rank above 9
    EXPECT_THROW((void)writeWorkFile(*store, {}), WorkFileWriteError);
    store->PathRank[2] = 9;
    store->Availability100 = 1.0;
    EXPECT_THROW((void)writeWorkFile(*store, {}), WorkFileWriteError);
    store->Availability100 = 0.5;
    store->StationCount[3] = MaxStations + 1;
    EXPECT_THROW((void)writeWorkFile(*store, {}), WorkFileWriteError);
    store->StationCount[3] = 0;
    store->PointCount[4] = MaxPoints + 1;
    EXPECT_THROW((void)writeWorkFile(*store, {}), WorkFileWriteError);
    store->PointCount[4] = 0;
    EXPECT_NO_THROW((void)writeWorkFile(*store, {}));
}

// --- Files as a person writes them ----------------------------------------

const std::string Rest = "experiment 2\nexperiment 3\nexperiment 4\n";

TEST(WorkFile, ToleratesWhatAPersonMayWrite)
{
    const struct
    {
        const char *name;
        std::string text;
    } cases[] = {
        {"Windows line ends", "netrel-work 1\r\nexperiment 1\r\nstation 10 20\r\n"
                              "station 30 40\r\nlink 1 2\r\n" +
                                  Rest},
        {"byte order mark", "\xEF\xBB\xBFnetrel-work 1\nexperiment 1\nstation 10 20\n"
                            "station 30 40\nlink 2 1\n" +
                                Rest},
        {"tabs, comments and no final line end",
         "netrel-work 1   # версия\n\n# Опыт первый\n\texperiment\t1\nstation 10 20 # А\n"
         "station\t30\t40\nlink 1 2\nlink 1 2 # дважды\nexperiment 2\nexperiment 3\n"
         "experiment 4"},
        {"experiments in another order",
         "netrel-work 1\nexperiment 4\nexperiment 1\nstation 10 20\nstation 30 40\n"
         "link 1 2\nexperiment 3\nexperiment 2\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFileResult result = readWorkFile(c.text);
        ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
        const ExperimentStore &s = result.data->store;
        EXPECT_EQ(s.StationCount[1], 2);
        EXPECT_EQ(s.StationX[1][2], 30);
        EXPECT_EQ(s.StationY[1][2], 40);
        EXPECT_EQ(s.AdjacencyMatrix[1][1][2], 1);
        EXPECT_EQ(s.AdjacencyMatrix[1][2][1], 1);
        EXPECT_EQ(s.StationCount[2], 0);
        EXPECT_FALSE(s.Performed[1]);
        EXPECT_EQ(result.data->inputs[0], ExperimentInputs{});
    }
}

TEST(WorkFile, StepAndProductMatricesFollowTheRankOfTheCalculation)
{
    const std::string text = "netrel-work 1\nexperiment 1\nrank 1\ntrial 1 1 0\ntrial 2 0 1\n"
                             "rankmatrix 1 1 1\nrankmatrix 2 1 1\n"
                             "experiment 2\nrank 2\ntrial 1 1 0\ntrial 2 0 1\n"
                             "rankmatrix 1 1 1\nrankmatrix 2 1 1\nexperiment 3\nexperiment 4\n";
    const WorkFileResult result = readWorkFile(text);
    ASSERT_TRUE(result) << result.error.message;
    const ExperimentStore &s = result.data->store;
    for (int e : {1, 2}) {
        EXPECT_TRUE(s.StepMatrix[e] == s.TrialMatrix[e]) << e;
        EXPECT_EQ(s.TrialMatrix[e][1][2], 0);
        EXPECT_EQ(s.RankMatrix[e][1][2], 1);
    }
    // Rank 1 takes no power step, so the work area stays empty.
    EXPECT_TRUE(s.ProductMatrix[1] == StationMatrix{});
    EXPECT_TRUE(s.ProductMatrix[2] == s.RankMatrix[2]);
}

// --- Bad files -------------------------------------------------------------

struct BadFile
{
    const char *name;
    std::string text;
    int line;
    const char *fragment;
};

std::string file(const std::string &firstExperiment)
{
    return "netrel-work 1\nexperiment 1\n" + firstExperiment + Rest;
}

std::string stations(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "station " + std::to_string(40 + 70 * k) + " 100\n";
    return text;
}

std::string points(int count)
{
    std::string text;
    for (int p = 1; p <= count; ++p)
        text += "point 0." + std::to_string(100 + p) + " 50\n";
    return text;
}

std::string words(int count, const std::string &word)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += " " + word;
    return text;
}

// Line 3 holds the first line of experiment 1's body.
const BadFile BadFiles[] = {
    // What the file is.
    {"empty", "", 1, "файл пуст"},
    {"blank lines only", " \n\t\r\n\n", 1, "файл пуст"},
    {"a network file", "station 100 100\nstation 200 200\nlink 1 2\n", 1,
     "это не файл сохранённых опытов: его первая строка должна быть «netrel-work 2»"},
    {"a PNG picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, 1, "это не файл сохранённых опытов"},
    {"comment before the version", "# опыты\nnetrel-work 1\n" + Rest, 1, "не файл сохранённых"},
    {"a later version", "netrel-work 3\nexperiment 1\n" + Rest, 1,
     "версия файла «3» неизвестна: программа читает версии 1..2"},
    {"version not a number", "netrel-work один\n", 1, "версия файла «один» неизвестна"},
    {"version with more", "netrel-work 1 2\n", 1, "номер версии"},
    {"a second version line", "netrel-work 1\nexperiment 1\n" + Rest + "netrel-work 1\n", 6,
     "может быть только первой"},
    // Bytes.
    {"Windows-1251 comment", "netrel-work 1\n# \xCE\xEF\xFB\xF2 1\n" + Rest, 2, "UTF-8"},
    {"Windows-1251 word", file("station 10 10 \xC0\n"), 3, "Windows-1251"},
    {"NUL", file("station 10\0 10\n"s), 3, "нулевой байт: это двоичный файл"},
    {"binary start",
     "\x7F"
     "ELF\x02\x01\x01\0\0"s,
     1, "это не файл сохранённых опытов"},
    {"control character", file("station 10 10\x01\n"), 3, "управляющий символ с кодом 1:"},
    {"carriage return inside", "netrel-work 1\rexperiment 1\n", 1, "с кодом 13"},
    {"overlong UTF-8", "netrel-work 1\n# \xC0\xAF\n" + Rest, 2, "UTF-8"},
    {"UTF-8 surrogate", "netrel-work 1\n# \xED\xA0\x80\n" + Rest, 2, "UTF-8"},
    {"UTF-8 cut at the end", "netrel-work 1\n" + Rest + "# \xD0", 5, "UTF-8"},
    {"C1 control character", "netrel-work 1\n# \xC2\x85\n" + Rest, 2, "с кодом 133"},
    // Structure.
    {"station before any experiment", "netrel-work 1\nstation 1 1\n" + Rest, 2,
     "строка «station» стоит до первого заголовка опыта"},
    {"unknown word in the head", "netrel-work 1\ncolour 5\n" + Rest, 2,
     "неизвестное слово «colour»"},
    {"seed before any experiment", "netrel-work 2\nseed 5\n" + Rest, 2,
     "строка «seed» стоит до первого заголовка опыта"},
    {"unknown word in a section", file("node 1 2\n"), 3, "неизвестное слово «node»"},
    {"current inside a section", file("current 2\n"), 3,
     "«current» должна стоять до первого заголовка опыта"},
    {"experiment twice", "netrel-work 1\nexperiment 1\nexperiment 2\nexperiment 1\n", 4,
     "опыт 1 уже описан в строке 2"},
    {"experiment 5", "netrel-work 1\nexperiment 5\n", 2, "номер опыта «5» вне пределов 1..4"},
    {"experiment 0", "netrel-work 1\nexperiment 0\n", 2, "номер опыта «0» вне пределов 1..4"},
    {"experiment without number", "netrel-work 1\nexperiment\n", 2, "«experiment N»"},
    {"experiment 3 missing", "netrel-work 1\nexperiment 1\nexperiment 2\nexperiment 4\n# end\n", 5,
     "в файле нет опыта 3"},
    {"no experiment at all", "netrel-work 1\n", 1, "в файле нет опыта 1"},
    {"current twice", "netrel-work 1\ncurrent 1\ncurrent 2\n" + Rest, 3,
     "строка «current» повторяется: она уже была в строке 2"},
    {"current 5", "netrel-work 1\ncurrent 5\n" + Rest, 2, "номер текущего опыта «5» вне пределов"},
    {"availability100 of 1", "netrel-work 1\navailability100 1\n" + Rest, 2,
     "Кгот. последнего расчёта «1» вне пределов"},
    {"availability100 with a comma", "netrel-work 1\navailability100 0,95\n" + Rest, 2,
     "«0,95» — не число (дробная часть пишется через точку)"},
    // Network.
    {"eleven stations", file(stations(11)), 13, "больше 10 станций"},
    {"link to a missing station", file("station 100 100\nlink 1 2\n"), 4,
     "путь к станции 2, которой нет выше в этом опыте (станций 1)"},
    {"link before its stations", file("link 1 2\nstation 1 1\nstation 2 2\n"), 3,
     "путь к станции 1"},
    {"self-link", file("station 100 100\nlink 1 1\n"), 4, "путь от станции 1 к ней самой"},
    {"link to station 11", file(stations(2) + "link 1 11\n"), 5,
     "номер станции «11» вне пределов 1..10"},
    {"X outside the plan", file("station 791 10\n"), 3, "X «791» вне пределов 0..790"},
    {"Y outside the plan", file("station 10 522\n"), 3, "Y «522» вне пределов 0..521"},
    {"negative X", file("station -1 10\n"), 3, "X «-1» вне пределов"},
    {"fractional X", file("station 1.5 10\n"), 3, "X: «1.5» — не целое число"},
    {"X with a plus", file("station +15 10\n"), 3, "X: «+15» — не целое число"},
    {"station without Y", file("station 10\n"), 3, "«station X Y»"},
    {"huge number", file("station " + std::string(5000, '9') + " 10\n"), 3,
     "X «99999999999999999999999999999999…» вне пределов"},
    // Inputs and scalars.
    {"input with a letter", file("input trials 25a\n"), 3, "поле «trials»: «25a» — в полях окна"},
    {"input too long", file("input rank " + std::string(MaxInputDigits + 1, '1') + "\n"), 3,
     "поле «rank» длиннее 100 цифр"},
    {"input of an unknown field", file("input seed 5\n"), 3, "неизвестное поле «seed»"},
    {"input twice", file("input rank 1\ninput rank 2\n"), 4, "строка «input rank» повторяется"},
    {"input with two values", file("input rank 1 2\n"), 3, "input coefficient ЦИФРЫ"},
    {"performed maybe", file("performed maybe\n"), 3, "yes или no, а не «maybe»"},
    {"trials 501", file("trials 501\n"), 3, "число испытаний «501» вне пределов 0..500"},
    {"trials twice", file("trials 5\ntrials 5\n"), 4,
     "«trials» повторяется: она уже была в строке 3"},
    {"rank 10", file("rank 10\n"), 3, "ранг пути «10» вне пределов 0..9"},
    {"maxcount 91", file("maxcount 91\n"), 3, "наибольшее число связей «91» вне пределов 0..90"},
    {"calculated at 1", file("calculated 1\n"), 3,
     "Кгот. последнего расчёта опыта «1» вне пределов"},
    {"calculated twice", file("calculated 0.5\ncalculated 0.5\n"), 4, "«calculated» повторяется"},
    {"negative seed", file("seed -1\n"), 3, "начальное число датчика «-1» — не целое число"},
    {"seed above 64 bits", file("seed 18446744073709551616\n"), 3, "начальное число датчика"},
    {"seed twice", file("seed 1\nseed 2\n"), 4, "«seed» повторяется"},
    // Student and test.
    {"student without a field", "netrel-work 2\nstudent Иванов\n" + Rest, 2,
     "ожидалась строка «student surname ФАМИЛИЯ»"},
    {"surname in two words", "netrel-work 2\nstudent surname Иванов Пётр\n" + Rest, 2,
     "пробелы пишутся как %20"},
    {"surname twice", "netrel-work 2\nstudent surname А\nstudent surname Б\n" + Rest, 3,
     "«student surname» повторяется"},
    {"a cut escape", "netrel-work 2\nstudent group ИКТ%2\n" + Rest, 2,
     "после % должны стоять две шестнадцатеричные цифры"},
    {"an escape that is not hex", "netrel-work 2\nstudent group %G1\n" + Rest, 2,
     "две шестнадцатеричные цифры"},
    {"an escape that makes Windows-1251", "netrel-work 2\nstudent surname %C8%E2\n" + Rest, 2,
     "не UTF-8"},
    {"a surname too long", "netrel-work 2\nstudent surname " + std::string(201, 'a') + "\n" + Rest,
     2, "длиннее 200 байт"},
    {"a test without its date",
     "netrel-work 2\ntest points 5\ntest percent 50\ntest grade 3\n" + Rest, 4,
     "в записи теста нет строки «test date"},
    {"a test of points only", "netrel-work 2\ntest points 5\n" + Rest, 2,
     "в записи теста нет строки «test percent"},
    {"a test date in another order", "netrel-work 2\ntest date 17.12.2026\n" + Rest, 2,
     "не в виде ГГГГ-ММ-ДД"},
    {"a thirteenth month", "netrel-work 2\ntest date 2026-13-01\n" + Rest, 2, "ГГГГ-ММ-ДД"},
    {"points not a number", "netrel-work 2\ntest points много\n" + Rest, 2,
     "баллы теста: «много» — не целое число"},
    {"an unknown test field", "netrel-work 2\ntest time 5\n" + Rest, 2, "«test points ЧИСЛО»"},
    {"test inside a section", file("test points 5\n"), 3,
     "«test» должна стоять до первого заголовка опыта"},
    // Matrices.
    {"row 2 first", file("distance 2 -1 5\n"), 3, "ожидалась строка 1 матрицы «distance», а не 2"},
    {"rows of different widths", file("distance 1 -1 5\ndistance 2 5\n"), 4,
     "в строке 2 матрицы «distance» 1 значений, а в первой 2"},
    {"too few rows", file("distance 1 -1 5 7\ndistance 2 5 -1 -1\n"), 4,
     "в матрице «distance» 2 строк, а по числу значений в строке должно быть 3"},
    {"too few rows at the end of the file",
     "netrel-work 1\nexperiment 2\nexperiment 3\nexperiment 4\nexperiment 1\ntrial 1 1 0\n", 6,
     "в матрице «trial» 1 строк"},
    {"a row too many", file("trial 1 1\ntrial 2 1\n"), 4, "лишняя строка матрицы «trial»"},
    {"eleven values", file("trial 1" + words(11, "0") + "\n"), 3, "больше 10 значений"},
    {"row without values", file("rankmatrix 1\n"), 3, "«rankmatrix НОМЕР_СТРОКИ ЗНАЧЕНИЯ...»"},
    {"distance of 121 km", file("distance 1 121\n"), 3,
     "длина пути в км «121» вне пределов -1..120"},
    {"distance -2", file("distance 1 -2\n"), 3, "«-2» вне пределов"},
    {"availability 1.5", file("availability 1 1.5\n"), 3,
     "коэффициент готовности «1.5» вне пределов: от 0 до 1, или -1 там, где пути нет"},
    {"availability -0.5", file("availability 1 -0.5\n"), 3, "«-0.5» вне пределов"},
    {"availability nan", file("availability 1 nan\n"), 3, "«nan» — не число"},
    {"availability inf", file("availability 1 inf\n"), 3, "«inf» — не число"},
    {"trial state 2", file("trial 1 2\n"), 3, "элемент матрицы испытаний «2» вне пределов 0..1"},
    {"rank matrix value 2", file("rankmatrix 1 1 2\nrankmatrix 2 1 1\n"), 3,
     "элемент матрицы, возведённой в ранг «2» вне пределов 0..1"},
    {"rank matrix value -1", file("rankmatrix 1 -1\n"), 3,
     "элемент матрицы, возведённой в ранг «-1» вне пределов 0..1"},
    // Counts.
    {"counts of rank 21", file("counts 21 1 1\n"), 3, "ранг в строке counts «21» вне пределов"},
    {"counts of rank 1 twice", file("counts 1 2 100\ncounts 1 2 100\n"), 4,
     "ранг 1 уже был в строке 3"},
    {"501 counts", file("counts 1" + words(501, "1") + "\n"), 3, "больше 500 чисел"},
    {"percentage 101", file("counts 1 2 101\n"), 3, "нормированный % «101» вне пределов 0..100"},
    {"trial count 91", file("counts 1 2 100 91\n"), 3,
     "число связей в испытании 3 «91» вне пределов 0..90"},
    {"counts without values", file("counts 1\n"), 3, "«counts РАНГ СРЕДНЕЕ"},
    {"average above its interval", file("average 1 5 1 4\n"), 3, "не в порядке"},
    {"average beyond the pairs", file("average 1 91 0 91\n"), 3, "не в порядке"},
    {"average with a negative low end", file("average 1 2 -0.5 3\n"), 3, "не в порядке"},
    {"average below its interval", file("average 2 1.5 1.75 3\n"), 3, "не в порядке"},
    {"average of rank 1 twice", file("average 1 2 1 3\naverage 1 2 1 3\n"), 4,
     "уже был в строке 3"},
    {"average without its interval", file("average 1 2\n"), 3, "«average РАНГ"},
    {"a line of too many words", file("counts 1" + words(700, "1") + "\n"), 3,
     "в строке больше 600 слов"},
    // Series.
    {"points out of order", file("point 0.9 100\npoint 0.8 50\n"), 4,
     "«0.8» не больше Кгот. точки в строке 3"},
    {"points out of order across a comment and a blank line",
     file("point 0.9 100\n# the next one\n\npoint 0.8 50\n"), 6,
     "«0.8» не больше Кгот. точки в строке 3"},
    {"points with equal coefficients", file("point 0.5 100\npoint 0.5 50\n"), 4,
     "по возрастанию Кгот., без повторов"},
    {"coefficient 1", file("point 1 100\n"), 3, "Кгот. точки «1» вне пределов"},
    {"negative coefficient", file("point -0.1 100\n"), 3, "Кгот. точки «-0.1» вне пределов"},
    {"coefficient infinite", file("point infinity 100\n"), 3, "«infinity» — не число"},
    {"percentage above 100", file("point 0.5 101\n"), 3,
     "процент ранга 1 «101» должен быть целым числом от 0 до 100"},
    {"fractional percentage", file("point 0.5 100 50.5\n"), 3, "процент ранга 2 «50.5»"},
    {"eleven percentages", file("point 0.5" + words(11, "1") + "\n"), 3, "больше 10 процентов"},
    {"point without coefficient", file("point\n"), 3, "«point КГОТ"},
    {"101 points", file(points(101)), 103, "больше 100 точек в серии"},
};

TEST(WorkFile, BadFilesAreRefusedWithTheirLineAndProblem)
{
    for (const BadFile &bad : BadFiles) {
        SCOPED_TRACE(bad.name);
        const WorkFileResult result = readWorkFile(bad.text);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.line, bad.line) << result.error.message;
        EXPECT_NE(result.error.message.find(bad.fragment), std::string::npos)
            << result.error.message;
        // Fit for a message box: short, no raw NUL.
        EXPECT_EQ(result.error.message.find('\0'), std::string::npos);
        EXPECT_LT(result.error.message.size(), 400u) << result.error.message;
    }
}

TEST(WorkFile, AFileAboveTheSizeLimitIsRefusedWhole)
{
    std::string text = file("");
    text += std::string(MaxWorkFileSize + 1 - text.size(), '\n');
    const WorkFileResult result = readWorkFile(text);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error.line, 0);
    EXPECT_NE(result.error.message.find("файл больше 4 МБ"), std::string::npos);
    // One byte less is a file like any other.
    text.pop_back();
    EXPECT_TRUE(readWorkFile(text));
}

TEST(WorkFile, ErrorTextNamesTheFileAndTheLine)
{
    EXPECT_EQ(workFileErrorText("опыты.netrel", {7, "больше 10 станций"}),
              "Файл «опыты.netrel», строка 7: больше 10 станций");
    EXPECT_EQ(workFileErrorText("big.netrel", {0, "файл больше 4 МБ"}),
              "Файл «big.netrel»: файл больше 4 МБ");
}

// --- Network for netrel-calc and an unchanged store ------------------------

TEST(WorkFile, NetworkOfOneExperimentGoesIntoTheStore)
{
    const std::string text = "netrel-work 1\nexperiment 1\nexperiment 2\nstation 50 60\n"
                             "station 70 80\nstation 90 100\nlink 3 1\nexperiment 3\n"
                             "experiment 4\n";
    auto store = std::make_unique<ExperimentStore>();
    UniformRandom random;
    random.setFixedSeed(3);
    tenThenEight(*store, random, 1);
    edgeStations(*store, random, 4);
    const auto experiment4 = store->StationX[4];

    ASSERT_FALSE(readWorkFileNetwork(text, 2, *store, 1));
    EXPECT_EQ(store->StationCount[1], 3);
    EXPECT_EQ(store->StationX[1][3], 90);
    EXPECT_EQ(store->StationY[1][3], 100);
    EXPECT_EQ(store->StationX[1][4], 0);
    EXPECT_EQ(store->AdjacencyMatrix[1][1][3], 1);
    EXPECT_EQ(store->AdjacencyMatrix[1][3][1], 1);
    EXPECT_EQ(store->AdjacencyMatrix[1][1][2], 0);
    for (int i = 4; i <= MaxStations; ++i)
        for (int j = 1; j <= MaxStations; ++j)
            ASSERT_EQ(store->AdjacencyMatrix[1][i][j], 0) << i << "," << j;
    EXPECT_TRUE(store->StationX[4] == experiment4);
}

TEST(WorkFile, ABadFileOrExperimentLeavesTheStoreUnchanged)
{
    const struct
    {
        const char *name;
        std::string text;
        int experiment;
        int line;
        const char *fragment;
    } cases[] = {
        {"bad last line", file(stations(3) + "link 1 2\n") + "point 2\n", 2, 10,
         "Кгот. точки «2» вне пределов"},
        {"eleventh station", file(stations(11)), 1, 13, "больше 10 станций"},
        {"experiment 5", file(stations(2)), 5, 0, "опыта 5 нет: номера опытов от 1 до 4"},
        {"experiment 0", file(stations(2)), 0, 0, "опыта 0 нет"},
    };
    auto store = std::make_unique<ExperimentStore>();
    UniformRandom random;
    random.setFixedSeed(11);
    chainMerged(*store, random, 1);
    tenThenEight(*store, random, 2);
    const auto before = std::make_unique<ExperimentStore>(*store);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = readWorkFileNetwork(c.text, c.experiment, *store, 1);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, c.line);
        EXPECT_NE(error->message.find(c.fragment), std::string::npos) << error->message;
        EXPECT_TRUE(*store == *before);
    }
}

TEST(WorkFile, TellsAWorkFileFromANetworkFile)
{
    const struct
    {
        std::string text;
        bool workFile;
    } cases[] = {
        {"netrel-work 1\n", true},
        {"netrel-work 7", true},
        {"\xEF\xBB\xBF  netrel-work\t1\r\n", true},
        {"netrel-work# comment", true},
        {"station 1 1\n", false},
        {"# netrel-work 1\n", false},
        {"netrel-workfile 1\n", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isWorkFileText(c.text), c.workFile) << c.text;
}

// --- Files on disk ---------------------------------------------------------

class WorkFileOnDisk : public ::testing::Test
{
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("netrel-workfile-test-" + std::to_string(getpid()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path put(const std::string &name, const std::string &text)
    {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(WorkFileOnDisk, LoadsAFileAndRefusesWhatCannotBeLoaded)
{
    const WorkFileResult good = loadWorkFile(put("good.netrel", file(stations(4))));
    ASSERT_TRUE(good) << good.error.message;
    EXPECT_EQ(good.data->store.StationCount[1], 4);

    const struct
    {
        const char *name;
        std::filesystem::path path;
        int line;
        const char *fragment;
    } cases[] = {
        {"missing", dir / "missing.netrel", 0, "файл не удаётся открыть"},
        {"folder", dir, 0, "это папка, а не файл"},
        {"too large", put("large.netrel", std::string(MaxWorkFileSize + 1, '#')), 0,
         "файл больше 4 МБ"},
        {"bad line", put("bad.netrel", file("station 0 999\n")), 3, "Y «999»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFileResult result = loadWorkFile(c.path);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_NE(result.error.message.find(c.fragment), std::string::npos) << result.error.message;
    }
}

std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(NETREL_SOURCE_DIR) + "/tests/core/model/fixtures/" + name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Saved by the first version of the format, which kept neither the
// coefficient nor the seed of a calculation: both are unknown, not guessed,
// and writing it again changes nothing but the version line.
TEST(WorkFileFixtures, AFileOfTheFirstVersionReadsAndWritesBackUnchanged)
{
    const std::string text = fixture("calculated.netrel");
    ASSERT_TRUE(text.starts_with("netrel-work 1\n"));
    const WorkFileResult result = readWorkFile(text);
    ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
    EXPECT_EQ(writeWorkFile(result.data->store, result.data->inputs),
              "netrel-work 2" + text.substr(text.find('\n')));
    const ExperimentStore &s = result.data->store;
    for (int e = 1; e <= 2; ++e) {
        EXPECT_TRUE(s.Performed[e]);
        EXPECT_EQ(s.CalculatedCoefficient[e], UnknownCoefficient) << e;
        EXPECT_FALSE(s.TrialSeedKnown[e]) << e;
    }
    EXPECT_EQ(s.CalculatedCoefficient[3], 0.0);
    EXPECT_EQ(result.data->student, StudentRecord{});
    EXPECT_EQ(s.CurrentExperiment, 2);
    EXPECT_EQ(s.StationCount[1], 3);
    EXPECT_EQ(s.PathRank[1], 2);
    EXPECT_EQ(s.PointCount[1], 2);
    EXPECT_EQ(s.PointCoefficient[1][1], 0.8);
    EXPECT_EQ(s.PointCoefficient[1][2], 0.9);
    EXPECT_EQ(s.StationCount[2], 5);
    EXPECT_EQ(s.TrialCount[2], 250);
    EXPECT_EQ((ExperimentInputs{"9", "100", "2"}), result.data->inputs[0]);
}

TEST(WorkFileFixtures, AHandWrittenFileGivesItsNetworks)
{
    const std::string text = fixture("handwritten.netrel");
    ASSERT_FALSE(text.empty());
    const WorkFileResult result = readWorkFile(text);
    ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
    const ExperimentStore &s = result.data->store;
    EXPECT_EQ(s.StationCount[1], 4);
    EXPECT_EQ(s.StationCount[2], 2);
    EXPECT_EQ(s.StationCount[3], 0);
    EXPECT_EQ(s.StationCount[4], 10);
    EXPECT_EQ(s.AdjacencyMatrix[1][1][4], 1);
    EXPECT_EQ(s.AdjacencyMatrix[4][10][1], 1);
    EXPECT_EQ(result.data->inputs[0], (ExperimentInputs{"95", "250", "3"}));
    EXPECT_FALSE(s.Performed[1]);
}

TEST(WorkFileFixtures, TheExampleOfTheFormatDescriptionReads)
{
    std::ifstream in(std::string(NETREL_SOURCE_DIR) + "/docs/workfile.md");
    std::ostringstream all;
    all << in.rdbuf();
    const std::string doc = all.str();
    const auto example = doc.find("## Example");
    ASSERT_NE(example, std::string::npos);
    const auto start = doc.find("```\n", example);
    ASSERT_NE(start, std::string::npos);
    const auto end = doc.find("```", start + 4);
    ASSERT_NE(end, std::string::npos);

    const WorkFileResult result = readWorkFile(doc.substr(start + 4, end - start - 4));
    ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
    const ExperimentStore &s = result.data->store;
    EXPECT_EQ(s.StationCount[1], 2);
    EXPECT_EQ(s.DistanceMatrix[1][1][2], 63);
    EXPECT_EQ(s.AvailabilityMatrix[1][2][1], 0.94);
    EXPECT_EQ(s.ConnectionCounts[1][1][2], 100);
    EXPECT_EQ(s.ConnectionCounts[1][1][4], 2);
    EXPECT_EQ(s.PointCount[1], 1);
    EXPECT_EQ(s.PointPercent[1][1][1], 100.0);
    EXPECT_TRUE(s.StepMatrix[1] == s.TrialMatrix[1]);
    EXPECT_EQ(s.CalculatedCoefficient[1], 0.9);
    EXPECT_EQ(s.TrialSeed[1], 7u);
    EXPECT_EQ(result.data->student,
              (StudentRecord{"Петров", "ИКТ-21", TestRecord{17, 85, "Хорошо (4)", "2026-12-17"}}));
}

TEST(WorkFile, SelectionInputsAreWhatChoosingTheExperimentShows)
{
    const struct
    {
        std::vector<double> coefficients; // in the order of the calculations
        int trials;
        int rank;
        ExperimentInputs expected;
    } cases[] = {
        {{0.95}, 250, 3, {"95", "250", "3"}},     {{0.9, 0.5}, 10, 1, {"9", "10", "1"}},
        {{0.5, 0.05}, 500, 2, {"5", "500", "2"}}, {{0.05}, 1, 1, {"05", "1", "1"}},
        {{0.00001}, 7, 1, {"00001", "7", "1"}},   {{0.12345}, 3, 1, {"12345", "3", "1"}},
        {{0.7}, 40, 0, {"7", "40", ""}},          {{}, 0, 0, {"", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.coefficient);
        auto store = std::make_unique<ExperimentStore>();
        UniformRandom random;
        random.setFixedSeed(1);
        build(*store, 2, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
        for (double q : c.coefficients)
            run(*store, random, 2, q, c.trials, c.rank);
        EXPECT_EQ(selectionInputs(*store, 2), c.expected);
    }
}

} // namespace
} // namespace netrel
