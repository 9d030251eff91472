// netrel-calc run as a separate program: exit status, messages and output.
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

struct Result
{
    int status;
    std::string out;
    std::string err;
};

std::filesystem::path tempDir()
{
    auto dir =
        std::filesystem::temp_directory_path() / ("netrel-calc-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

Result run(const std::string &arguments)
{
    const auto errFile = tempDir() / "stderr.txt";
    const std::string command =
        std::string(NETREL_CALC_BINARY) + " " + arguments + " 2>" + errFile.string();
    Result result{};
    FILE *pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    return result;
}

std::string writeNetwork(const std::string &name, const std::string &text)
{
    const auto path = tempDir() / name;
    std::ofstream(path) << text;
    return path.string();
}

TEST(NetrelCalc, ChainWithSureLinksGivesMeans4And6)
{
    const auto file = writeNetwork("chain.net", "# chain\nstation 100 100\nstation 300 100\n"
                                                "\nstation 500 100\nlink 1 2\nlink 2 3\n");
    const Result r = run(file + " --coefficient 99999 --trials 100 --rank 2 --json --exact");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"stations\": 3"), std::string::npos);
    EXPECT_NE(r.out.find("\"coefficient\": 0.99999"), std::string::npos);
    EXPECT_NE(r.out.find("\"trials\": 100"), std::string::npos);
    EXPECT_NE(r.out.find("\"rank\": 2"), std::string::npos);
    EXPECT_NE(r.out.find("\"distance\": [[-1, 25, -1], [25, -1, 25], [-1, 25, -1]]"),
              std::string::npos);
    // Both links round to availability 1: every trial joins the same pairs,
    // so each interval is that count alone.
    const auto interval = [&](const std::string &head) {
        std::pair<double, double> ends{-1, -1};
        const std::string start = head + "\"ci95\": [";
        if (const auto at = r.out.find(start); at != std::string::npos) {
            const char *end = r.out.data() + r.out.size();
            const char *p = std::from_chars(r.out.data() + at + start.size(), end, ends.first).ptr;
            if (end - p > 2)
                std::from_chars(p + 2, end, ends.second); // after ", "
        }
        return ends;
    };
    const auto [low1, high1] =
        interval("{\"rank\": 1, \"mean\": 4, \"percent\": 67, \"average\": 4, ");
    EXPECT_TRUE(low1 == 4 && high1 == 4) << r.out;
    const auto [low2, high2] =
        interval("{\"rank\": 2, \"mean\": 6, \"percent\": 100, \"average\": 6, ");
    EXPECT_TRUE(low2 == 6 && high2 == 6) << r.out;
    EXPECT_NE(r.out.find("\"exact\": [4, 6]"), std::string::npos);
    EXPECT_NE(r.out.find("\"max_count\": 6"), std::string::npos);
}

TEST(NetrelCalc, DefaultsAndTheRankLimitOfTheCalculateButton)
{
    const auto file = writeNetwork("three.net", "station 100 100\nstation 300 100\n"
                                                "station 500 100\nlink 1 2\nlink 2 3\n");
    const Result r = run(file + " --coefficient 000001 --trials 600 --rank 7 --json --seed 4");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"coefficient\": 0.5"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"trials\": 250"), std::string::npos);
    EXPECT_NE(r.out.find("\"rank\": 2"), std::string::npos);
    EXPECT_NE(r.err.find("Максимальный ранг не может превышать n-1, т.е. 2"), std::string::npos);
}

TEST(NetrelCalc, SameSeedSameOutput)
{
    const auto file = writeNetwork("seed.net", "station 100 100\nstation 300 100\n"
                                               "station 300 300\nlink 1 2\nlink 2 3\nlink 1 3\n");
    const Result a = run(file + " --coefficient 5 --trials 50 --rank 2 --seed 11");
    const Result b = run(file + " --coefficient 5 --trials 50 --rank 2 --seed 11");
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("Среднее"), std::string::npos);
    EXPECT_NE(a.out.find("Нормированое, %"), std::string::npos);
}

std::string makeDirectory(const std::string &name)
{
    const auto path = tempDir() / name;
    std::filesystem::create_directories(path);
    return path.string();
}

TEST(NetrelCalc, BadInputGivesOneLineNamingFileAndLineAndStatus2)
{
    using namespace std::string_literals;
    enum class Kind
    {
        File,
        Directory,
        Device,
    };
    struct Case
    {
        const char *name;
        std::string text;
        std::string expected; // part of the message after "name:"
        Kind kind = Kind::File;
    };
    const std::string twoStations = "station 10 10\nstation 50 10\n";
    const Case cases[] = {
        {"keyword.net", "station 1 1\nnode 2 2\n", ":2: unknown keyword 'node'"},
        {"letters.net", "station 1 x\n", ":1: Y 'x' is not a whole number"},
        {"eleven.net",
         "station 10 10\nstation 50 10\nstation 90 10\nstation 130 10\nstation 170 10\n"
         "station 210 10\nstation 250 10\nstation 290 10\nstation 330 10\nstation 370 10\n"
         "station 410 10\n",
         ":11: more than 10 stations"},
        {"missing.net", "station 10 10\nlink 1 2\n", ":2: link to station 2"},
        {"self.net", "station 10 10\nlink 1 1\n", ":2: link from station 1 to itself"},
        {"short.net", "station 10\n", ":1: expected 'station X Y'"},
        // Nothing that ends or that can be read as a network.
        {"folder.net", "", ": is a directory, not a network file", Kind::Directory},
        {"/dev/zero", "", ": is not a regular file", Kind::Device},
        {"large.net", twoStations + "# " + std::string((1 << 20) - twoStations.size() - 1, 'x'),
         ": larger than 1 MB"},
        // Fewer than two stations leave nothing to connect.
        {"empty.net", "", ": the network has 0 stations; at least 2 are needed"},
        {"comments.net", "# no stations yet\n\n", ": the network has 0 stations"},
        {"one.net", "station 10 10\n", ": the network has 1 station; at least 2 are needed"},
        // What is quoted from the file is escaped and cut.
        {"nul.net", "station 1\0\0 5\n"s, ":1: X '1\\x00\\x00' is not a whole number"},
        {"longnumber.net", twoStations + "link 1 " + std::string(900000, '7') + "\n",
         ":3: station number '" + std::string(40, '7') + "...' is not a whole number"},
        {"longword.net", std::string(500000, 'k') + "\n",
         ":1: unknown keyword '" + std::string(40, 'k') + "...'"},
    };
    for (const auto &c : cases) {
        const std::string file = c.kind == Kind::Directory ? makeDirectory(c.name)
                                 : c.kind == Kind::Device  ? std::string(c.name)
                                                           : writeNetwork(c.name, c.text);
        const Result r = run(file + " --coefficient 9 --trials 10 --rank 1");
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(file + c.expected), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find('\0'), std::string::npos) << c.name;
        EXPECT_LT(r.err.size(), file.size() + 200) << c.name;
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

TEST(NetrelCalc, StationsStayOnTheEditorsPlan)
{
    // The editor places stations at X 1..790, Y 1..521; 0 means "no station"
    // to the windows, which would then draw the links of a station they never show.
    struct Case
    {
        const char *name;
        std::string text;
        std::string expected; // after "name:"; empty when the file is accepted
    };
    const std::string corners = "station 1 1\nstation 790 521\nstation 1 521\n";
    const Case cases[] = {
        {"x0.net", "station 0 10\nstation 50 10\n", ":1: X 0 is outside 1..790"},
        {"y0.net", "station 10 10\nstation 50 0\n", ":2: Y 0 is outside 1..521"},
        {"x791.net", "station 10 10\nstation 791 10\n", ":2: X 791 is outside 1..790"},
        {"y522.net", "station 10 522\nstation 50 10\n", ":1: Y 522 is outside 1..521"},
        {"xnegative.net", "station -5 10\nstation 50 10\n", ":1: X -5 is outside 1..790"},
        {"ynegative.net", corners + "station 400 -1\n", ":4: Y -1 is outside 1..521"},
        {"corners.net", corners + "link 1 2\nlink 1 3\nlink 2 3\n", ""},
    };
    for (const auto &c : cases) {
        const std::string file = writeNetwork(c.name, c.text);
        const Result r = run(file + " --coefficient 9 --trials 10 --rank 1 --json");
        if (c.expected.empty()) {
            ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
            // The corners as written: 944.9, 520 and 789 pixels of 0.127 km.
            EXPECT_NE(r.out.find("\"distance\": [[-1, 120, 66], [120, -1, 100], [66, 100, -1]]"),
                      std::string::npos)
                << r.out;
            continue;
        }
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(file + c.expected), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

TEST(NetrelCalc, AcceptsAByteOrderMarkWindowsLinesAndAFileOfExactly1MB)
{
    const std::string network = "station 100 100\r\nstation 300 100\r\nlink 1 2\r\n";
    const auto bom = writeNetwork("bom.net", "\xEF\xBB\xBF" + network);
    const std::string comment = "# " + std::string((1 << 20) - network.size() - 3, 'x') + "\n";
    const auto full = writeNetwork("full1mb.net", network + comment);
    ASSERT_EQ(std::filesystem::file_size(full), 1u << 20);
    for (const auto &file : {bom, full}) {
        const Result r = run(file + " --coefficient 99999 --trials 3 --rank 1 --json");
        EXPECT_EQ(r.status, 0) << file << ": " << r.err;
        EXPECT_NE(r.out.find("\"stations\": 2"), std::string::npos) << file;
        EXPECT_NE(r.out.find("{\"rank\": 1, \"mean\": 2,"), std::string::npos) << file;
    }
}

TEST(NetrelCalc, BadOptionsAndMissingFile)
{
    const auto file = writeNetwork("ok.net", "station 100 100\nstation 300 100\nlink 1 2\n");
    const char *cases[][2] = {
        {" --trials 10 --rank 1", "missing option --coefficient"},
        {" --coefficient 9 --rank 1", "missing option --trials"},
        {" --coefficient 9 --trials 10", "missing option --rank"},
        {" --coefficient 0.9 --trials 10 --rank 1", "digits only"},
        {" --coefficient 9 --trials 10 --rank 1 --fast", "unknown option '--fast'"},
    };
    for (const auto &c : cases) {
        const Result r = run(file + c[0]);
        EXPECT_EQ(r.status, 2) << c[0];
        EXPECT_NE(r.err.find(c[1]), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    const Result missing = run("/nonexistent/x.net --coefficient 9 --trials 10 --rank 1");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("/nonexistent/x.net: cannot open the file"), std::string::npos);
}

// A file saved by the program: --experiment N calculates that experiment's
// network exactly as the same network written as a plain file.
TEST(NetrelCalc, ExperimentOfASavedWorkFile)
{
    const std::string saved = NETREL_SOURCE_DIR "/tests/core/model/fixtures/calculated.netrel";
    const auto plain = writeNetwork("experiment2.net", "station 100 100\nstation 300 80\n"
                                                       "station 520 200\nstation 420 450\n"
                                                       "station 150 380\nlink 1 2\nlink 1 3\n"
                                                       "link 1 5\nlink 2 3\nlink 3 4\nlink 4 5\n");
    const std::string inputs = " --coefficient 9 --trials 50 --rank 3 --seed 7 --exact";
    const Result fromWork = run(saved + " --experiment 2" + inputs);
    const Result fromPlain = run(plain + inputs);
    ASSERT_EQ(fromWork.status, 0) << fromWork.err;
    ASSERT_EQ(fromPlain.status, 0) << fromPlain.err;
    const auto table = [](const std::string &out) { return out.substr(out.find('\n')); };
    EXPECT_EQ(table(fromWork.out), table(fromPlain.out));

    struct Case
    {
        std::string arguments;
        std::string expected;
    };
    const Case cases[] = {
        {saved + inputs, "choose one with --experiment N"},
        {plain + " --experiment 1" + inputs, "--experiment is for the program's saved-work files"},
        {saved + " --experiment 5" + inputs, "--experiment takes 1, 2, 3 or 4"},
        {saved + " --experiment 4" + inputs, "experiment 4 has fewer than two stations"},
    };
    for (const auto &c : cases) {
        const Result r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

std::string fullMeshOfTen()
{
    std::string text;
    for (int k = 0; k < 10; ++k)
        text += "station " + std::to_string(40 + 70 * k) + " " + std::to_string(40 + 45 * k) + "\n";
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            text += "link " + std::to_string(i) + " " + std::to_string(j) + "\n";
    return text;
}

TEST(NetrelCalc, ExactTakesTheFullMeshOf45Links)
{
    const auto file = writeNetwork("full.net", fullMeshOfTen());
    // Every link sure: all 90 ordered pairs at every rank.
    const Result sure = run(file + " --coefficient 99999 --trials 10 --rank 9 --json --exact");
    ASSERT_EQ(sure.status, 0) << sure.err;
    EXPECT_NE(sure.out.find("\"exact\": [90, 90, 90, 90, 90, 90, 90, 90, 90]"), std::string::npos)
        << sure.out;
    const Result text = run(file + " --coefficient 3 --trials 10 --rank 2 --exact");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Точное среднее"), std::string::npos);
}

TEST(NetrelCalc, ASingleTrialLeavesTheWholeRangeOpen)
{
    const auto file = writeNetwork("pair.net", "station 100 100\nstation 300 100\nlink 1 2\n");
    const Result json = run(file + " --coefficient 5 --trials 1 --rank 1 --json --seed 2");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"ci95\": [0, 2]}"), std::string::npos) << json.out;
    const Result text = run(file + " --coefficient 5 --trials 1 --rank 1 --seed 2");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Без округления     95 % интервал\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("[0.00; 2.00]\n"), std::string::npos) << text.out;
}

// The numbers of "name": [ ... ] up to its closing bracket, in order.
std::vector<double> jsonNumbersOf(const std::string &out, const std::string &name)
{
    std::vector<double> numbers;
    const auto start = out.find("\"" + name + "\": [");
    if (start == std::string::npos)
        return numbers;
    int depth = 0;
    for (std::size_t i = out.find('[', start); i < out.size(); ++i) {
        const char c = out[i];
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (--depth == 0)
                break;
        } else if ((c >= '0' && c <= '9') || c == '-') {
            std::size_t used = 0;
            numbers.push_back(std::stod(out.substr(i), &used));
            i += used - 1;
        }
    }
    return numbers;
}

TEST(NetrelCalc, PairsAndImportanceOfASureChain)
{
    // Sure links: at rank 1 only neighbours are joined, at rank 2 all; without
    // one link only the other's two directions remain.
    const auto file = writeNetwork("sure-chain.net", "station 100 100\nstation 300 100\n"
                                                     "station 500 100\nlink 1 2\nlink 2 3\n");
    struct Case
    {
        int rank;
        const char *pairs;
        const char *importance;
    };
    const Case cases[] = {
        {1, "\"pairs\": [[0, 1, 0], [1, 0, 1], [0, 1, 0]],",
         "\"importance\": [{\"link\": [1, 2], \"without\": 2, \"perfect\": 4, \"duplicate\": 0}, "
         "{\"link\": [2, 3], \"without\": 2, \"perfect\": 4, \"duplicate\": 0}],"},
        {2, "\"pairs\": [[0, 1, 1], [1, 0, 1], [1, 1, 0]],",
         "\"importance\": [{\"link\": [1, 2], \"without\": 2, \"perfect\": 6, \"duplicate\": 0}, "
         "{\"link\": [2, 3], \"without\": 2, \"perfect\": 6, \"duplicate\": 0}],"},
    };
    for (const Case &c : cases) {
        const Result r = run(file + " --coefficient 99999 --trials 10 --rank " +
                             std::to_string(c.rank) + " --json --pairs --importance");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.pairs), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.importance), std::string::npos) << r.out;
    }
    const Result text =
        run(file + " --coefficient 99999 --trials 10 --rank 2 --pairs --importance");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Вероятность связи пар станций в пределах ранга 2:\n"
                            "   АТС       1       2       3\n"
                            "  1     0.0000  1.0000  1.0000\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Важность связей при ранге 2 (точное среднее число связанных пар: "
                            "6.0000):\n"
                            "  Связь  Без связи    Потеря  Идеальная   Выигрыш  Дублирование\n"
                            "    1-2     2.0000    4.0000     6.0000    0.0000        0.0000\n"
                            "    2-3     2.0000    4.0000     6.0000    0.0000        0.0000\n"),
              std::string::npos)
        << text.out;
    // Without the options neither table appears.
    const Result plain = run(file + " --coefficient 99999 --trials 10 --rank 2 --json");
    EXPECT_EQ(plain.out.find("\"pairs\""), std::string::npos);
    EXPECT_EQ(plain.out.find("\"importance\""), std::string::npos);
}

TEST(NetrelCalc, ImportanceTableOfAChainThatMayFail)
{
    // Links of 25 and 50 km at 0.5 per 100 km: neither is sure, so a link
    // made perfect gains and a link taken away loses. With availabilities p
    // and s at rank 2, the chain joins 2p + 2s + 2ps ordered pairs on average;
    // without 1-2 only 2s, with 1-2 perfect 2 + 4s.
    const auto file = writeNetwork("uneven-chain.net", "station 100 100\nstation 300 100\n"
                                                       "station 700 100\nlink 1 2\nlink 2 3\n");
    const std::string options = " --coefficient 50 --trials 20 --rank 2 --importance";
    const Result json = run(file + options + " --json --exact");
    ASSERT_EQ(json.status, 0) << json.err;
    const std::vector<double> availability = jsonNumbersOf(json.out, "availability");
    ASSERT_EQ(availability.size(), 9u);
    const double p = availability[1];
    const double s = availability[5];
    ASSERT_NEAR(p, 0.84, 1e-12);
    ASSERT_NEAR(s, 0.71, 1e-12);
    const double exact = 2 * p + 2 * s + 2 * p * s;
    const std::vector<double> counts = jsonNumbersOf(json.out, "exact");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[1], exact, 1e-12);

    struct Row
    {
        const char *link;
        double without;
        double perfect;
    };
    const Row rows[] = {{"1-2", 2 * s, 2 + 4 * s}, {"2-3", 2 * p, 2 + 4 * p}};
    // The JSON gives each link's figures ("link", i, j, without, perfect,
    // duplicate).
    const std::vector<double> importance = jsonNumbersOf(json.out, "importance");
    ASSERT_EQ(importance.size(), 10u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(importance[5 * k + 2], rows[k].without, 1e-12) << rows[k].link;
        EXPECT_NEAR(importance[5 * k + 3], rows[k].perfect, 1e-12) << rows[k].link;
    }

    const Result text = run(file + options);
    ASSERT_EQ(text.status, 0) << text.err;
    // Fixed decimals as the table writes them; this program keeps the C locale's dot.
    char head[128];
    std::snprintf(head, sizeof head, "(точное среднее число связанных пар: %.4f):\n", exact);
    std::string expected =
        std::string(head) + "  Связь  Без связи    Потеря  Идеальная   Выигрыш  Дублирование\n";
    for (const Row &row : rows) {
        const double loss = exact - row.without;
        const double gain = row.perfect - exact;
        ASSERT_GT(loss, 0.5) << row.link;
        ASSERT_GT(gain, 0.5) << row.link;
        const double availability = row.link[0] == '1' ? p : s;
        char line[128];
        std::snprintf(line, sizeof line, "%7s%11.4f%10.4f%11.4f%10.4f%14.4f\n", row.link,
                      row.without, loss, row.perfect, gain, availability * gain);
        expected += line;
    }
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
}

TEST(NetrelCalc, PairsAddUpToTheExactCountAndLinksBracketIt)
{
    const auto file = writeNetwork("full-pairs.net", fullMeshOfTen());
    const Result r =
        run(file + " --coefficient 5 --trials 10 --rank 3 --json --exact --pairs --importance");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> exact = jsonNumbersOf(r.out, "exact");
    const std::vector<double> pairs = jsonNumbersOf(r.out, "pairs");
    const std::vector<double> importance = jsonNumbersOf(r.out, "importance");
    ASSERT_EQ(exact.size(), 3u);
    ASSERT_EQ(pairs.size(), 100u);
    ASSERT_EQ(importance.size(), 45u * 5);
    double sum = 0.0;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(pairs[i * 10 + i], 0.0);
        for (std::size_t j = 0; j < 10; ++j)
            sum += pairs[i * 10 + j];
    }
    EXPECT_NEAR(sum, exact[2], 1e-9);
    for (std::size_t k = 0; k < 45; ++k) {
        const double without = importance[5 * k + 2];
        const double perfect = importance[5 * k + 3];
        EXPECT_LT(importance[5 * k], importance[5 * k + 1]) << "link " << k;
        EXPECT_LE(without, exact[2] + 1e-9) << "link " << k;
        EXPECT_GE(perfect, exact[2] - 1e-9) << "link " << k;
    }
}

TEST(NetrelCalc, PairsAndImportanceOfANetworkWithoutLinks)
{
    std::string text;
    for (int k = 0; k < 10; ++k)
        text += "station " + std::to_string(60 + 60 * k) + " " + std::to_string(40 + 40 * k) + "\n";
    const auto file = writeNetwork("no-links.net", text);
    const Result json =
        run(file + " --coefficient 5 --trials 10 --rank 9 --json --pairs --importance");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(jsonNumbersOf(json.out, "pairs"), std::vector<double>(100, 0.0));
    EXPECT_NE(json.out.find("\"importance\": [],"), std::string::npos) << json.out;
    const Result plain = run(file + " --coefficient 5 --trials 10 --rank 9 --importance");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("(в сети нет связей)"), std::string::npos) << plain.out;
}

TEST(NetrelCalc, AChainOfTenKeepsItsIntervalWithinItsEighteenPairs)
{
    // Nine links, so a trial joins at most 18 of the 90 ordered pairs at
    // rank 1. Its 10 km links round to availability 1 at 0.99999, and then
    // join exactly 18; at 0.5 (availability 0.93) any count from 0 to 18 can
    // come.
    std::string text;
    for (int k = 0; k < 10; ++k)
        text += "station " + std::to_string(60 + 80 * k) + " 100\n";
    for (int k = 1; k < 10; ++k)
        text += "link " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
    const auto file = writeNetwork("chain10.net", text);
    struct Case
    {
        const char *coefficient;
        double smallest;
        double largest;
        const char *textInterval; // "" when the counts vary
    };
    const Case cases[] = {{"99999", 18, 18, "[18.00; 18.00]\n"}, {"5", 0, 18, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.coefficient);
        const std::string options =
            std::string(" --coefficient ") + c.coefficient + " --trials 100 --rank 1 --seed 3";
        const Result json = run(file + options + " --json --exact");
        ASSERT_EQ(json.status, 0) << json.err;
        const std::vector<double> interval = jsonNumbersOf(json.out, "ci95");
        const std::vector<double> exact = jsonNumbersOf(json.out, "exact");
        ASSERT_EQ(interval.size(), 2u) << json.out;
        ASSERT_EQ(exact.size(), 1u) << json.out;
        EXPECT_TRUE(c.smallest <= interval[0] && interval[0] <= interval[1] &&
                    interval[1] <= c.largest)
            << interval[0] << " .. " << interval[1];
        if (c.smallest == c.largest) {
            EXPECT_EQ(exact[0], c.largest);
            EXPECT_EQ(interval, (std::vector<double>{c.largest, c.largest}));
        } else {
            EXPECT_LT(interval[0], interval[1]);
        }
        if (*c.textInterval != '\0') {
            const Result plain = run(file + options);
            ASSERT_EQ(plain.status, 0) << plain.err;
            EXPECT_NE(plain.out.find(c.textInterval), std::string::npos) << plain.out;
        }
    }
}

TEST(NetrelCalc, HelpListsPairsAndImportance)
{
    const Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--pairs"), std::string::npos);
    EXPECT_NE(r.out.find("--importance"), std::string::npos);
}

} // namespace
