// netrel-calc --importance: what duplicating each link adds, run as a
// teacher's script would.
#include "testpaths.h"
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One folder for each process under the system temp folder; creating it again on later calls is
// harmless.
std::filesystem::path tempDir()
{
    auto dir = std::filesystem::temp_directory_path() /
               ("netrel-calc-duplicate-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The standard output of netrel-calc with `arguments`; status its exit code.
std::string run(const std::string &arguments, int &status)
{
    // Standard error goes to a file in that folder, and standard output is read through the pipe.
    const std::string command =
        netrel::testing::calcBinary() + " " + arguments + " 2>" + (tempDir() / "err").string();
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // Status is -1 if the program did not end by exiting, for example if it was killed by a
    // signal.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string writeNetwork(const std::string &name, const std::string &text)
{
    const auto path = tempDir() / name;
    std::ofstream(path) << text;
    return path.string();
}

struct LinkFigures
{
    int i, j;
    double without, perfect, duplicate;
};

// Every {"link": [i, j], "without": .., "perfect": .., "duplicate": ..} of
// the JSON's importance list.
std::vector<LinkFigures> importanceOf(const std::string &out)
{
    std::vector<LinkFigures> links;
    // The list runs from its opening bracket to the first "],\n" after it; without both, no links
    // are returned.
    const auto start = out.find("\"importance\": [");
    const auto end = out.find("],\n", start);
    if (start == std::string::npos || end == std::string::npos)
        return links;
    for (auto at = out.find("{\"link\"", start); at < end; at = out.find("{\"link\"", at + 1)) {
        LinkFigures link{};
        // The format matches the JSON's spacing exactly. A read of fewer than 5 fields fails the
        // test, but the partly filled link is still added.
        const int read =
            std::sscanf(out.c_str() + at,
                        "{\"link\": [%d, %d], \"without\": %lf, \"perfect\": %lf, "
                        "\"duplicate\": %lf}",
                        &link.i, &link.j, &link.without, &link.perfect, &link.duplicate);
        EXPECT_EQ(read, 5) << out.substr(at, 120);
        links.push_back(link);
    }
    return links;
}

double exactAt(const std::string &out, int rank)
{
    // Reads the first rank values of the "exact" list, skipping the 10 characters of its opening
    // and then ", " after each number, and returns the value at rank.
    const auto start = out.find("\"exact\": [");
    std::vector<double> values;
    const char *p = out.c_str() + start + 10;
    for (int r = 1; r <= rank; ++r) {
        char *next = nullptr;
        values.push_back(std::strtod(p, &next));
        p = next + 2; // ", "
    }
    return values.back();
}

// The lab's ring of five with the chord 1-3 (data/examples/ring5.net).
const char *const Ring = "station 200 100\nstation 450 80\nstation 600 260\nstation 380 430\n"
                         "station 150 330\nlink 1 2\nlink 2 3\nlink 3 4\nlink 4 5\nlink 5 1\n"
                         "link 1 3\n";

TEST(NetrelCalcDuplicate, JsonGivesEachLinksGainFromASecondLink)
{
    const auto file = writeNetwork("ring5.net", Ring);
    int status = -1;
    const std::string out =
        run(file + " --coefficient 9 --trials 20 --rank 2 --json --exact --importance", status);
    ASSERT_EQ(status, 0) << out;
    const double exact = exactAt(out, 2);
    const std::vector<LinkFigures> links = importanceOf(out);
    ASSERT_EQ(links.size(), 6u) << out;
    const LinkFigures *best = &links[0];
    const LinkFigures *mostLost = &links[0];
    for (const LinkFigures &link : links) {
        // perfect - E = (1 - a) slope and E - without = a slope give a back.
        const double a = (exact - link.without) / (link.perfect - link.without);
        EXPECT_NEAR(link.duplicate, a * (link.perfect - exact), 1e-9) << link.i << "-" << link.j;
        EXPECT_GT(link.duplicate, 0.0) << link.i << "-" << link.j;
        // Strict comparisons, so on a tie the earlier link in the list stays chosen.
        if (link.duplicate > best->duplicate)
            best = &link;
        if (link.without < mostLost->without)
            mostLost = &link;
    }
    // Cutting 1-5 loses most, yet a second 3-4 gains most.
    EXPECT_EQ(std::make_pair(mostLost->i, mostLost->j), std::make_pair(1, 5));
    EXPECT_EQ(std::make_pair(best->i, best->j), std::make_pair(3, 4));
    EXPECT_NEAR(best->duplicate, 0.162, 5e-4);
    EXPECT_NEAR(mostLost->duplicate, 0.124, 5e-4);
}

TEST(NetrelCalcDuplicate, TextTableEndsWithTheDuplicateColumn)
{
    struct Case
    {
        const char *coefficient;
        const char *row12; // the row of link 1-2
    };
    // Sure links gain nothing; a link of two stations at 0.5 per 100 km and
    // 25.4 km has a = 0.84, E = 2a, perfect 2: a second one adds 2a(1 - a).
    const Case cases[] = {
        {"99999", "    1-2     0.0000    2.0000     2.0000    0.0000        0.0000\n"},
        {"5", "    1-2     0.0000    1.6800     2.0000    0.3200        0.2688\n"},
    };
    const auto file = writeNetwork("pair.net", "station 100 100\nstation 300 100\nlink 1 2\n");
    for (const Case &c : cases) {
        int status = -1;
        const std::string out =
            run(file + " --coefficient " + c.coefficient + " --trials 10 --rank 1 --importance",
                status);
        ASSERT_EQ(status, 0) << out;
        // The header and the link 1-2 row must appear one right after the other, with exactly this
        // spacing.
        EXPECT_NE(out.find("  Связь  Без связи    Потеря  Идеальная   Выигрыш  Дублирование\n" +
                           std::string(c.row12)),
                  std::string::npos)
            << c.coefficient << "\n"
            << out;
    }
}

} // namespace
