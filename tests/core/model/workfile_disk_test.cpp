/*
 * Tests the work-file code that touches a store or the disk. readWorkFileNetwork copies one
 * experiment's network from a work-file text into a chosen slot of an existing store, and on a bad
 * text or experiment number returns an error and leaves the store as it was. isWorkFileText
 * recognises a work file by its first line, and loadWorkFile reads a path and refuses missing,
 * folder, oversized and malformed files. Checked-in fixtures and the format description's example
 * are read back field by field. Stores are built with a seeded UniformRandom, so every run
 * produces the same networks.
 */
#include "model/workfile.h"
#include "testpaths.h"
#include "workfiletexts.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace netrel {
namespace {

using namespace std::string_literals;

// --- Network for netrel-calc and an unchanged store ------------------------

TEST(WorkFile, NetworkOfOneExperimentGoesIntoTheStore)
{
    // Experiment 2 has three stations and one link, from 3 to 1; the other experiments have no
    // lines, so only experiment 2 can fill the target slot.
    const std::string text = "netrel-work 1\nexperiment 1\nexperiment 2\nstation 50 60\n"
                             "station 70 80\nstation 90 100\nlink 3 1\nexperiment 3\n"
                             "experiment 4\n";
    auto store = std::make_unique<ExperimentStore>();
    UniformRandom random;
    random.setFixedSeed(3);
    // Both slots get earlier content, so the test can see slot 1 replaced and slot 4 left alone.
    tenThenEight(*store, random, 1);
    edgeStations(*store, random, 4);
    const auto experiment4 = store->StationX[4];

    // Experiment 2 of the text goes into slot 1 of the store; an empty result means success.
    ASSERT_FALSE(readWorkFileNetwork(text, 2, *store, 1));
    EXPECT_EQ(store->StationCount[1], 3);
    EXPECT_EQ(store->StationX[1][3], 90);
    EXPECT_EQ(store->StationY[1][3], 100);
    // The fourth station's X is 0 even though slot 1 held more stations before, so the copy clears
    // what lies above the new count.
    EXPECT_EQ(store->StationX[1][4], 0);
    // The single link 3 1 is set in both directions, while the pair 1,2 stays unlinked.
    EXPECT_EQ(store->AdjacencyMatrix[1][1][3], 1);
    EXPECT_EQ(store->AdjacencyMatrix[1][3][1], 1);
    EXPECT_EQ(store->AdjacencyMatrix[1][1][2], 0);
    // Rows from 4 up must be all zero, with no link left over from the slot's earlier network.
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
    // Deep copy made through the copy constructor, kept as the baseline for every case.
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

// A byte order mark, leading blanks and tabs are skipped. Any version, even 7, or a comment right
// after the keyword still marks a work file. The keyword commented out, run into a longer word, or
// missing from an empty text does not.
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
    // The process id keeps concurrent runs of the test binary from sharing a folder; TearDown
    // removes the folder with everything put there.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("netrel-workfile-test-" + std::to_string(getpid()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path put(const std::string &name, const std::string &text)
    {
        const auto path = dir / name;
        // Binary mode writes the bytes and line ends unchanged; the temporary stream closes at the
        // end of the statement, so the file is complete before its path is returned.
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
        {"bad line", put("bad.netrel", file("station 1 999\n")), 3, "Y «999»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFileResult result = loadWorkFile(c.path);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_NE(result.error.message.find(c.fragment), std::string::npos) << result.error.message;
    }
}

// Reads a fixture whole in binary mode. A missing file gives an empty string rather than an error,
// which is why callers check the text's start or emptiness before parsing it.
std::string fixture(const std::string &name)
{
    std::ifstream in(netrel::testing::sourceDir() + "/tests/core/model/fixtures/" + name,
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
    // The expected text is the current version line followed by everything from the original's
    // first line end on, so only the version changes; substr keeps that line end itself.
    EXPECT_EQ(writeWorkFile(result.data->store, result.data->inputs),
              "netrel-work 5" + text.substr(text.find('\n')));
    const ExperimentStore &s = result.data->store;
    for (int e = 1; e <= 2; ++e) {
        EXPECT_TRUE(s.Performed[e]);
        // Performed experiments of version 1 get UnknownCoefficient and seedKnown false, while the
        // unperformed experiment 3 keeps coefficient 0.0, so never calculated and not known stay
        // distinct.
        EXPECT_EQ(s.LastCalculation[e].coefficient, UnknownCoefficient) << e;
        EXPECT_FALSE(s.LastCalculation[e].seedKnown) << e;
    }
    EXPECT_EQ(s.LastCalculation[3].coefficient, 0.0);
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
    std::ifstream in(netrel::testing::sourceDir() + "/docs/workfile.md");
    std::ostringstream all;
    all << in.rdbuf();
    const std::string doc = all.str();
    // The example is the first fenced block after the Example heading. start + 4 skips the opening
    // fence and its line end, and the length ends just before the closing fence.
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
    EXPECT_EQ(s.LastCalculation[1].coefficient, 0.9);
    EXPECT_EQ(s.LastCalculation[1].seed, 7u);
    ASSERT_EQ(s.SeriesCalculations[1].steps.size(), 2u);
    EXPECT_EQ(s.SeriesCalculations[1].steps[0],
              (SeriesStep{SeriesStep::Calculation, 0.9, 4, 1, 7, 3455895473546868226ULL}));
    EXPECT_EQ(s.SeriesCalculations[1].steps[1].kind, SeriesStep::Reopened);
    EXPECT_EQ(result.data->student, (StudentRecord{"Петров", "ИКТ-21",
                                                   TestRecord{17, 85, "Хорошо (4)", "2026-12-17",
                                                              std::vector<std::uint8_t>{1, 5, 0, 2},
                                                              0x0123456789ABCDEFULL}}));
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
        // A fresh three-station chain in slot 2 for each case, so the only difference between
        // cases is the calculations run on it.
        build(*store, 2, {{100, 100}, {300, 100}, {300, 300}}, {{1, 2}, {2, 3}});
        for (double q : c.coefficients)
            run(*store, random, 2, q, c.trials, c.rank);
        EXPECT_EQ(selectionInputs(*store, 2), c.expected);
    }
}

} // namespace
} // namespace netrel
