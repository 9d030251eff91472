// The network file in the core: the reader netrel-calc and the program
// share, and the writer behind "Сохранить сеть…".
#include "model/networkfile.h"
#include "testpaths.h"

#include "model/workfile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace netrel {
namespace {

// Each test process gets its own directory under the system temp folder, named by its process id,
// so parallel runs do not share files; create_directories leaves an existing directory as it is,
// so calling this for every file is harmless.
std::filesystem::path tempDir()
{
    auto dir = std::filesystem::temp_directory_path() /
               ("netrel-networkfile-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The bytes go in unchanged because the stream is binary, so no line ends are translated. The
// unnamed ofstream is destroyed at the end of its statement, which flushes and closes the file
// before the path is returned and read.
std::string writeFile(const std::string &name, const std::string &text)
{
    const auto path = tempDir() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// A network drawn as the editor would: stations and links into experiment e.
void drawNetwork(ExperimentStore &store, int e, const std::vector<std::pair<int, int>> &stations,
                 const std::vector<std::pair<int, int>> &links)
{
    // The experiment is cleared first, and then stations are numbered from 1 in the order they are
    // added; the link pairs refer to those numbers.
    clearNetwork(store, e);
    for (const auto &[x, y] : stations)
        addStation(store, e, x, y);
    for (const auto &[i, j] : links)
        addLink(store, e, i, j);
}

// Experiment e of a is compared with experiment s of b. Whole rows are compared, slots past the
// station count included, so any leftover from an earlier, larger network makes the two differ.
bool sameNetwork(const ExperimentStore &a, int e, const ExperimentStore &b, int s)
{
    return a.StationCount[e] == b.StationCount[s] && a.StationX[e] == b.StationX[s] &&
           a.StationY[e] == b.StationY[s] && a.AdjacencyMatrix[e] == b.AdjacencyMatrix[s];
}

TEST(NetworkFile, WrittenPlansReadBackTheSame)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<int, int>> stations;
        std::vector<std::pair<int, int>> links;
    };
    // With ten stations, station k sits at (70k, 40k+1); the last one, at (700, 401), is still
    // inside the plan. The mesh then holds all 45 pairs.
    std::vector<std::pair<int, int>> ten;
    std::vector<std::pair<int, int>> mesh;
    for (int k = 1; k <= MaxStations; ++k) {
        ten.emplace_back(70 * k, 40 * k + 1);
        for (int m = k + 1; m <= MaxStations; ++m)
            mesh.emplace_back(m, k); // either order draws the same link
    }
    const std::vector<Case> cases = {
        {"two stations, no link", {{1, 1}, {790, 521}}, {}},
        {"chain", {{100, 100}, {300, 120}, {500, 140}}, {{1, 2}, {3, 2}}},
        {"full mesh of ten", ten, mesh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto drawn = std::make_unique<ExperimentStore>();
        // The plan is drawn in experiment 3 and read back into experiments 2 and 1, so the test
        // also shows that the text does not tie the network to one experiment.
        drawNetwork(*drawn, 3, c.stations, c.links);
        const std::string text = writeNetworkText(*drawn, 3);
        EXPECT_TRUE(text.starts_with("# ")) << text;
        EXPECT_NE(text.find("Станций: " + std::to_string(c.stations.size()) +
                            ", путей: " + std::to_string(c.links.size())),
                  std::string::npos)
            << text;
        // A network text must not be taken for a saved-work file.
        EXPECT_FALSE(isWorkFileText(text));

        auto read = std::make_unique<ExperimentStore>();
        // The target already holds four stations and a link. Since sameNetwork compares whole
        // rows, stations 3 and 4 showing through after the read would fail the check.
        drawNetwork(*read, 2, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}, {{1, 4}});
        readNetworkText(text, "plan.net", *read, 2);
        EXPECT_TRUE(sameNetwork(*read, 2, *drawn, 3));

        // And through a file, as netrel-calc and the program read it.
        auto fromFile = std::make_unique<ExperimentStore>();
        // Every case writes to the same plan.net, so each one overwrites the file of the case
        // before it.
        readNetworkFile(writeFile("plan.net", text), *fromFile, 1);
        EXPECT_TRUE(sameNetwork(*fromFile, 1, *drawn, 3));
    }
}

TEST(NetworkFile, EveryExampleOfTheLabReads)
{
    int examples = 0;
    for (const auto &entry :
         std::filesystem::directory_iterator(netrel::testing::dataDir() + "/examples")) {
        // Only .net files count, and every other file in the folder is skipped.
        if (entry.path().extension() != ".net")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++examples;
        auto store = std::make_unique<ExperimentStore>();
        EXPECT_NO_THROW(readNetworkFile(entry.path().string(), *store, 1));
        // A one-station file is refused (see below), so any example that reads must have at least
        // two stations.
        EXPECT_GE(store->StationCount[1], 2);
        // What the program would save of it reads back the same.
        auto again = std::make_unique<ExperimentStore>();
        readNetworkText(writeNetworkText(*store, 1), "again.net", *again, 4);
        EXPECT_TRUE(sameNetwork(*again, 4, *store, 1));
    }
    // An empty or missing set of examples would otherwise pass without checking anything.
    EXPECT_GE(examples, 1);
}

TEST(NetworkFile, Ring5IsTheRingWithOneChord)
{
    auto store = std::make_unique<ExperimentStore>();
    readNetworkFile(netrel::testing::dataDir() + "/examples/ring5.net", *store, 2);
    ASSERT_EQ(store->StationCount[2], 5);
    EXPECT_EQ(store->StationX[2][3], 600);
    EXPECT_EQ(store->StationY[2][3], 260);
    // Only pairs with i < j are counted, so each undirected link is counted once. Six is the five
    // ring links plus the chord 1–3; the pair 2–4 stays unlinked.
    int links = 0;
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            links += store->AdjacencyMatrix[2][i][j] != 0 ? 1 : 0;
    EXPECT_EQ(links, 6);
    EXPECT_NE(store->AdjacencyMatrix[2][1][3], 0);
    EXPECT_EQ(store->AdjacencyMatrix[2][2][4], 0);
}

TEST(NetworkFile, BadLinesNameTheLineInBothLanguages)
{
    struct Case
    {
        std::string text;
        int line;
        std::string english; // after "name:line: "
        std::string russian;
    };
    const std::string two = "station 10 10\nstation 50 50\n";
    const std::vector<Case> cases = {
        {"station 0 10\nstation 50 10\n", 1, "X 0 is outside 1..790", "X 0 вне пределов 1..790"},
        {two + "station 10 522\n", 3, "Y 522 is outside 1..521", "Y 522 вне пределов 1..521"},
        {"station ten 10\n", 1, "X 'ten' is not a whole number", "X «ten» — не целое число"},
        {"station 10\n", 1, "expected 'station X Y'", "ожидалась строка «station X Y»"},
        {two + "# c\n\nlink 1\n", 5, "expected 'link I J'", "ожидалась строка «link I J»"},
        {two + "link 1 3\n", 3, "link to station 3, which is not defined above",
         "путь к станции 3, которой нет в строках выше"},
        {two + "link 2 2\n", 3, "link from station 2 to itself", "путь от станции 2 к ней самой"},
        {two + "link 1 11\n", 3, "station number 11 is outside 1..10",
         "номер станции 11 вне пределов 1..10"},
        {two + "node 1 2\n", 3, "unknown keyword 'node' (expected 'station' or 'link')",
         "неизвестное слово «node» (ожидалось «station» или «link»)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        auto store = std::make_unique<ExperimentStore>();
        try {
            readNetworkText(c.text, "bad.net", *store, 1);
            ADD_FAILURE() << "read without an error";
        } catch (const NetworkFileError &error) {
            EXPECT_EQ(std::string(error.what()),
                      "bad.net:" + std::to_string(c.line) + ": " + c.english);
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.russian(), c.russian);
            // The Russian text is wrapped with the file name and the line number, as the program
            // shows it.
            EXPECT_EQ(workFileErrorText("bad.net", {error.line(), error.russian()}),
                      "Файл «bad.net», строка " + std::to_string(c.line) + ": " + c.russian);
        }
    }
}

TEST(NetworkFile, BadFilesAsAWholeHaveNoLine)
{
    struct Case
    {
        std::string path;
        std::string russianPart;
    };
    // Each of these stations is valid by itself (x from 10 to 110, y 10); only their count goes
    // past the limit.
    std::string eleven;
    for (int k = 1; k <= 11; ++k)
        eleven += "station " + std::to_string(k * 10) + " 10\n";
    const std::vector<Case> cases = {
        {writeFile("one.net", "station 10 10\n"), "одна станция"},
        {writeFile("empty.net", "# nothing\n"), "нет станций"},
        {(tempDir() / "missing.net").string(), "не открывается"},
        {tempDir().string(), "папка"},
        {writeFile("work.netrel", "netrel-work 3\n"), "«Открыть опыты…»"},
        {writeFile("huge.net", std::string(MaxNetworkFileBytes + 1, '#')), "больше 1 МБ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        auto store = std::make_unique<ExperimentStore>();
        try {
            readNetworkFile(c.path, *store, 1);
            ADD_FAILURE() << "read without an error";
        } catch (const NetworkFileError &error) {
            EXPECT_EQ(error.line(), 0);
            // These paths are plain ASCII, so the message starts with them unescaped.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.path + ": ")) << error.what();
            EXPECT_NE(error.russian().find(c.russianPart), std::string::npos) << error.russian();
        }
    }
    // The eleventh station is a line's problem.
    auto store = std::make_unique<ExperimentStore>();
    try {
        readNetworkText(eleven, "eleven.net", *store, 1);
        ADD_FAILURE() << "read without an error";
    } catch (const NetworkFileError &error) {
        // The error points at the eleventh station's own line, not at the file as a whole.
        EXPECT_EQ(error.line(), 11);
        EXPECT_EQ(error.russian(), "станций больше 10");
    }
}

TEST(NetworkFile, TakeNetworkReplacesOnlyThePlan)
{
    auto from = std::make_unique<ExperimentStore>();
    drawNetwork(*from, 1, {{10, 10}, {20, 20}}, {{1, 2}});
    auto store = std::make_unique<ExperimentStore>();
    // The target has four stations and links 1–2 and 3–4, while the source has two. After the
    // take, station 3's place and link 3–4 must be zero, but PointCount and Performed must keep
    // their values.
    drawNetwork(*store, 2, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{3, 4}, {1, 2}});
    store->PointCount[2] = 3;
    store->Performed[2] = true;
    takeNetwork(*store, 2, *from, 1);
    EXPECT_TRUE(sameNetwork(*store, 2, *from, 1));
    EXPECT_EQ(store->StationX[2][3], 0);
    EXPECT_EQ(store->AdjacencyMatrix[2][3][4], 0);
    EXPECT_EQ(store->PointCount[2], 3);
    EXPECT_TRUE(store->Performed[2]);
}

} // namespace
} // namespace netrel
