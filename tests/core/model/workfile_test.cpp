/*
 * Round-trip and edge tests of writeWorkFile, readWorkFile and applyWorkFile. Each scenario fills
 * a fresh ExperimentStore with seeded calculations and sets the per-experiment input fields. The
 * store is written to text, read back and compared by expectSameExperiments over every field the
 * format carries, then written again to show that the text does not change. Other tests cover the
 * student and test record, the last calculation's coefficient and seed, averages of ranks not
 * recalculated, what applyWorkFile keeps, numbers under a Russian locale, what the writer refuses
 * by throwing WorkFileWriteError, and layouts a person may type by hand.
 */
#include "model/workfile.h"
#include "workfiletexts.h"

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

// Every field a file carries, experiment by experiment. The series is
// compared up to its count; slots above it are zero in a store read back.
void expectSameExperiments(const ExperimentStore &expected, const ExperimentStore &actual)
{
    // Availability100 belongs to the store as a whole, so it is compared once, outside the loop
    // over experiments.
    EXPECT_EQ(actual.Availability100, expected.Availability100);
    // The store's arrays number experiments from 1, while the input fields are a separate
    // zero-based array.
    for (int e = 1; e <= ExperimentCount; ++e) {
        SCOPED_TRACE("experiment " + std::to_string(e));
        EXPECT_EQ(actual.StationCount[e], expected.StationCount[e]);
        // Whole arrays are compared with ==, and the streamed name says which field failed, since
        // the assertion itself prints only true or false.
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
        EXPECT_EQ(actual.LastCalculation[e].coefficient, expected.LastCalculation[e].coefficient);
        EXPECT_EQ(actual.LastCalculation[e].seed, expected.LastCalculation[e].seed);
        EXPECT_EQ(actual.LastCalculation[e].seedKnown, expected.LastCalculation[e].seedKnown);
        // An ASSERT here returns only from this helper and skips the remaining experiments; the
        // loop below relies on equal counts to decide which slots to compare.
        ASSERT_EQ(actual.PointCount[e], expected.PointCount[e]);
        for (int p = 1; p <= MaxPoints; ++p) {
            if (p <= expected.PointCount[e]) {
                EXPECT_EQ(actual.PointCoefficient[e][p], expected.PointCoefficient[e][p]) << p;
                EXPECT_TRUE(actual.PointPercent[e][p] == expected.PointPercent[e][p]) << p;
            } else {
                // Above the count only the read store is checked, and it must be zero; the source
                // may keep leftovers there, as the chain scenario's third coefficient shows.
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
    // Receives an empty store, a seeded generator and empty input fields, and fills whichever
    // experiment the scenario covers.
    std::function<void(ExperimentStore &, UniformRandom &, WorkInputs &)> make;
    // What the scenario must have produced for the case to test anything.
    std::function<void(const ExperimentStore &)> check;
};

const Scenario Scenarios[] = {
    {"fresh store", [](ExperimentStore &, UniformRandom &, WorkInputs &) {},
     [](const ExperimentStore &) {}},
    {"chain with a merged series and a station added after",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         chainMerged(s, random, 1);
         // in[0] holds experiment 1's coefficient, trials and rank fields as typed digit strings.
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
         // The check expects -1 at row and column 10 although only 8 stations remain, so the
         // matrix is compared over its full size, not up to the station count.
         EXPECT_EQ(s.DistanceMatrix[2][10][10], -1);
         EXPECT_EQ(s.PathRank[2], 9);
     }},
    {"stations on the plan's edges, never calculated",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         edgeStations(s, random, 3);
         // Input fields need not agree with each other: an empty coefficient beside a trials field
         // is kept as it is.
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
         // 501 is above the 500 trials a trials line allows, yet the field round-trips as typed,
         // as do the 00000 and twelve-digit fields below; the writer refuses only non-digits and
         // excess length, as a later test shows.
         in[2] = {"501", "3", "2"};
     },
     [](const ExperimentStore &s) { EXPECT_EQ(s.PointCount[3], MaxPoints); }},
    {"all four at once, experiment 3 current",
     [](ExperimentStore &s, UniformRandom &random, WorkInputs &in) {
         chainMerged(s, random, 1);
         tenThenEight(s, random, 2);
         fullSeries(s, random, 3);
         clearedAfterOneTrial(s, random, 4);
         // The current experiment travels in the file and the round trip compares it, although
         // applyWorkFile does not take it.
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

// Each scenario gets a fresh store and a generator with the same fixed seed, so its calculations
// and written text are the same on every run.
TEST(WorkFile, RoundTripKeepsEveryField)
{
    for (const Scenario &scenario : Scenarios) {
        SCOPED_TRACE(scenario.name);
        auto source = std::make_unique<ExperimentStore>();
        UniformRandom random;
        random.setFixedSeed(77031);
        WorkInputs inputs{};
        scenario.make(*source, random, inputs);
        // Checking before writing makes a scenario that failed to build its state fail here,
        // instead of passing a round trip of an emptier store.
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
        {"", "", TestRecord{0, 0, "", "2026-01-31", {}, {}}},
        {"Петров-Водкин Кузьма", "ИКТ 21 #2",
         TestRecord{17, 85, "Отлично (5)", "2026-12-17", {}, {}}},
        // Characters that would end a word, start a comment or be refused as
        // control characters, and a literal escape.
        {"a\tb%20c#d%", "x\x01y\xC2\x85z", TestRecord{-3, -7, "плохо\n(2)", "1999-02-28", {}, {}}},
        {"Ёлкин", "", TestRecord{9223372036854775807, 100, "Хорошо (4)", "2026-06-01", {}, {}}},
        // The answers of every press, more than one line takes, and the question
        // file's mark; a test of no press at all.
        {"Орлова", "ИКТ-22",
         TestRecord{5, 23, "Плохо (1)", "2026-12-17",
                    [] {
                        // Builds 700 answer masks by stepping 7 modulo 32: 0, 7, 14, 21, 28, then
                        // 35 wraps to 3, and so on. Because 7 and 32 share no factor, every value
                        // 0..31 occurs, each of the five answer bits both set and clear.
                        std::vector<std::uint8_t> presses;
                        for (std::uint8_t mask = 0; presses.size() < 700; mask = (mask + 7) % 32)
                            presses.push_back(mask);
                        return presses;
                    }(),
                    0xFEDCBA9876543210ULL}},
        {"Орлова", "", TestRecord{0, 0, "", "2026-12-17", std::vector<std::uint8_t>{}, 0}},
    };
    // One empty store serves every case; only the student record changes between them.
    auto store = std::make_unique<ExperimentStore>();
    for (const StudentRecord &student : cases) {
        SCOPED_TRACE(student.surname + " / " + student.group);
        const std::string text = writeWorkFile(*store, WorkInputs{}, student);
        const WorkFileResult result = readWorkFile(text);
        ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
        // Equality covers the optional test record, so a test present on one side and absent on
        // the other fails.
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
    // The seed is set just before each run, and the store records the seed of the run it came
    // from.
    auto store = std::make_unique<ExperimentStore>();
    UniformRandom random;
    build(*store, 3, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
    random.setFixedSeed(424242);
    run(*store, random, 3, 0.97, 100, 2);
    random.setFixedSeed(99);
    run(*store, random, 3, 0.8, 30, 1);
    // largestCoefficient looks over the series, which still holds 0.97, while LastCalculation
    // holds 0.8 from the later run.
    EXPECT_EQ(largestCoefficient(*store, 3), 0.97);
    EXPECT_EQ(store->LastCalculation[3].coefficient, 0.8);
    EXPECT_EQ(store->LastCalculation[3].seed, 99u);
    EXPECT_TRUE(store->LastCalculation[3].seedKnown);

    const WorkFileResult result = readWorkFile(writeWorkFile(*store, WorkInputs{}));
    ASSERT_TRUE(result) << result.error.message;
    EXPECT_EQ(result.data->store.LastCalculation[3].coefficient, 0.8);
    EXPECT_EQ(result.data->store.LastCalculation[3].seed, 99u);
    EXPECT_TRUE(result.data->store.LastCalculation[3].seedKnown);
    // Experiment 1 was never calculated, so its seed stays unknown after the round trip.
    EXPECT_FALSE(result.data->store.LastCalculation[1].seedKnown);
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
    // Guard: the rank 3 average must be filled first, or the later checks for emptiness would
    // prove nothing.
    ASSERT_NE(store->Averages[2][3], RankAverage{});
    const RankAverage rank1Before = store->Averages[2][1];
    run(*store, random, 2, 0.6, 40, 1);
    EXPECT_NE(store->Averages[2][1], rank1Before);
    EXPECT_EQ(store->Averages[2][2], RankAverage{});
    EXPECT_EQ(store->Averages[2][3], RankAverage{});

    const std::string text = writeWorkFile(*store, {});
    // Each search begins with a line end, so it matches only a line that starts with the word, not
    // text inside another line.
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
    // The target gets different experiments and its own process-wide settings; applying must
    // replace the first and keep the second.
    fullSeries(*target, random, 4);
    edgeStations(*target, random, 1);
    target->CurrentExperiment = 4;
    target->BaseFolder = "/home/student/netrel";
    target->EditorMode = true;
    target->RankColour[3] = rgbValue(1, 2, 3);

    applyWorkFile(*target, *result.data);
    expectSameExperiments(*source, *target);
    // The file's current experiment is 2, yet the target keeps 4, so applyWorkFile does not take
    // the current experiment from the file.
    EXPECT_EQ(target->CurrentExperiment, 4);
    EXPECT_EQ(target->BaseFolder, "/home/student/netrel");
    EXPECT_TRUE(target->EditorMode);
    EXPECT_EQ(target->RankColour[3], rgbValue(1, 2, 3));
    // A colour the test never changed keeps its fresh-store value.
    EXPECT_EQ(target->RankColour[1], rgbValue(0xFF, 0, 0));
}

TEST(WorkFile, NumbersAreWrittenWithDotsInTheRussianLocale)
{
    // The name setlocale returns may be overwritten by the next call, so it is copied into a
    // string before the locale changes.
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
    // The locale is restored before any assertion, since a failing ASSERT returns at once and
    // would leave the Russian locale in place for the tests after it.
    std::setlocale(LC_ALL, saved.c_str());

    // The Russian locale's decimal separator is a comma, so finding 0.95 written with a dot shows
    // the writer is not affected by the process locale.
    EXPECT_NE(text.find("\navailability100 0.95\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npoint 0.95 "), std::string::npos) << text;
    ASSERT_TRUE(result) << result.error.message;
    expectSameExperiments(*source, result.data->store);
}

// The experiment named in the message is the index plus one, so inputs[1] is reported as
// experiment 2.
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
    // Exactly MaxInputDigits digits is accepted and comes back unchanged, while one more is
    // refused above.
    inputs[3].trials = std::string(MaxInputDigits, '9');
    const WorkFileResult result = readWorkFile(writeWorkFile(*store, inputs));
    ASSERT_TRUE(result);
    EXPECT_EQ(result.data->inputs[3].trials, inputs[3].trials);
}

TEST(WorkFile, AStoreNoFileCanHoldIsRefusedRatherThanWrittenUnreadable)
{
    auto store = std::make_unique<ExperimentStore>();
    // Each bad value is set, checked for a throw and reset before the next, so every throw has a
    // single cause; the last check confirms the reset store writes.
    store->PathRank[2] = 15; // no calculation leaves a rank above 9
    EXPECT_THROW((void)writeWorkFile(*store, {}), WorkFileWriteError);
    store->PathRank[2] = 9;
    // An Availability100 of 1.0 is refused, as the reader refuses availability100 1.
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

TEST(WorkFile, ToleratesWhatAPersonMayWrite)
{
    // Every text describes the same two-station network in experiment 1, so one set of
    // expectations checks all of them.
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
        // With no input lines in the file, experiment 1's fields come back empty.
        EXPECT_EQ(result.data->inputs[0], ExperimentInputs{});
    }
}

TEST(WorkFile, StepAndProductMatricesFollowTheRankOfTheCalculation)
{
    // Experiments 1 and 2 hold the same trial and rank matrices, at ranks 1 and 2.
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
    // At rank 2 the product matrix is filled and equals the rank matrix.
    EXPECT_TRUE(s.ProductMatrix[2] == s.RankMatrix[2]);
}

} // namespace
} // namespace netrel
