// netrel-calc run as a separate program: exit status, messages and output.
#include "netrelcalcrun.h"
#include "testpaths.h"

#include "model/workfiletext.h"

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

using namespace netrel::testing;

TEST(NetrelCalc, ChainWithSureLinksGivesMeans4And6)
{
    const auto file = writeNetwork("chain.net", "# chain\nstation 100 100\nstation 300 100\n"
                                                "\nstation 500 100\nlink 1 2\nlink 2 3\n");
    // The coefficient is given as digits only, and the output shows "99999" as 0.99999. Each
    // distance is 200 pixels at 0.127 km, which is 25.4 and rounds to 25. A pair with no direct
    // link, and a station with itself, show -1. The blank line in the file must be skipped like a
    // comment.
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
        // Stays {-1, -1} when the heading is not found, so the expectation below fails instead of
        // reading the wrong numbers.
        std::pair<double, double> ends{-1, -1};
        const std::string start = head + "\"ci95\": [";
        if (const auto at = r.out.find(start); at != std::string::npos) {
            const char *end = r.out.data() + r.out.size();
            // from_chars reads the first number right after the opening bracket and returns where
            // it stopped, which should be at the comma.
            const char *p = std::from_chars(r.out.data() + at + start.size(), end, ends.first).ptr;
            // Skips the two bytes ", " only when more than two bytes are left, so a cut-off output
            // never reads past its end.
            if (end - p > 2)
                std::from_chars(p + 2, end, ends.second); // after ", "
        }
        return ends;
    };
    // The heading holds every field before ci95, so the interval is taken only from the rank whose
    // mean, percent and average are as expected. At rank 1 the pairs 1-2 and 2-3 count both ways,
    // giving 4 of 6, or 67%. Rank 2 adds 1-3 both ways, giving 6 of 6.
    const auto [low1, high1] =
        interval("{\"rank\": 1, \"mean\": 4, \"percent\": 67, \"average\": 4, ");
    EXPECT_TRUE(low1 == 4 && high1 == 4) << r.out;
    const auto [low2, high2] =
        interval("{\"rank\": 2, \"mean\": 6, \"percent\": 100, \"average\": 6, ");
    EXPECT_TRUE(low2 == 6 && high2 == 6) << r.out;
    EXPECT_NE(r.out.find("\"exact\": [4, 6]"), std::string::npos);
    // max_count is n(n-1), the number of ordered pairs, here 3·2 = 6.
    EXPECT_NE(r.out.find("\"max_count\": 6"), std::string::npos);
}

// Values out of range are still accepted and run with status 0: the output shows 0.5 for the
// coefficient "000001", 250 trials for 600, and rank 2 for 7. For rank, 2 is n-1 with three
// stations, and a warning naming the limit goes to stderr.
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

// Two runs with seed 11 must print the same bytes. Without --json the text table carries the
// Russian headings, which are matched exactly as the program prints them.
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

// Makes a folder under tempDir() to pass where a network file is expected. create_directories does
// not fail when the folder already exists.
std::string makeDirectory(const std::string &name)
{
    const auto path = tempDir() / name;
    std::filesystem::create_directories(path);
    return path.string();
}

// Each case must end with status 2, one line on stderr that starts with the path and then the
// expected text, and nothing on stdout. The line must also hold no NUL or other bytes that
// byteProblem objects to, and be under 200 bytes beyond the path, even when the bad line is 900000
// bytes long.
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
    // A valid start of a file, so later cases fail only on what follows it.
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
        // A file that is not text is said to be so, none of it quoted.
        {"nul.net", "station 1\0\0 5\n"s, ": not a text network file (NUL bytes"},
        {"picture.net", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xD8"s, ": not a text network file"},
        {"cp1251.net", "station 10 10\n# \xD1\xE5\xF2\xFC\n", ":2: not a text network file"},
        // What is quoted from the file is cut.
        {"longnumber.net", twoStations + "link 1 " + std::string(900000, '7') + "\n",
         ":3: station number '" + std::string(40, '7') + "...' is not a whole number"},
        {"longword.net", std::string(500000, 'k') + "\n",
         ":1: unknown keyword '" + std::string(40, 'k') + "...'"},
    };
    for (const auto &c : cases) {
        // A folder is made, a device such as /dev/zero is used by its path as is, and any other
        // case is written as a file with the case's text.
        const std::string file = c.kind == Kind::Directory ? makeDirectory(c.name)
                                 : c.kind == Kind::Device  ? std::string(c.name)
                                                           : writeNetwork(c.name, c.text);
        const Result r = run(file + " --coefficient 9 --trials 10 --rank 1");
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_NE(r.err.find(file + c.expected), std::string::npos) << c.name << ": " << r.err;
        // Exactly one newline: the message is a single line, and no line break is quoted from the
        // input.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find('\0'), std::string::npos) << c.name;
        // The last byte, the newline, is cut before the check, so only the message text is judged.
        EXPECT_EQ(netrel::workfile::byteProblem(r.err.substr(0, r.err.size() - 1)), "") << r.err;
        EXPECT_LT(r.err.size(), file.size() + 200) << c.name;
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

// Each rejected file gives status 2 and one line naming the line and the value that is out of
// range. The one accepted file uses the corners of the allowed plan.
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
    // The three extreme corners that are still allowed, (1,1), (790,521) and (1,521), so every bad
    // case can add one station just outside them.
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
        // An empty expected text marks the file that must be accepted and whose distances are
        // checked.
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

// A UTF-8 byte order mark and CRLF line ends must be read like plain text. A file of exactly 2^20
// bytes is still accepted, while large.net above, at one byte more, is refused.
TEST(NetrelCalc, AcceptsAByteOrderMarkWindowsLinesAndAFileOfExactly1MB)
{
    const std::string network = "station 100 100\r\nstation 300 100\r\nlink 1 2\r\n";
    const auto bom = writeNetwork("bom.net", "\xEF\xBB\xBF" + network);
    // The sizes add up to exactly 2^20: the network, plus "# ", plus 2^20 - size - 3 'x's, plus
    // "\n". That is size + 2 + (2^20 - size - 3) + 1 = 2^20.
    const std::string comment = "# " + std::string((1 << 20) - network.size() - 3, 'x') + "\n";
    const auto full = writeNetwork("full1mb.net", network + comment);
    ASSERT_EQ(std::filesystem::file_size(full), 1u << 20);
    for (const auto &file : {bom, full}) {
        const Result r = run(file + " --coefficient 99999 --trials 3 --rank 1 --json");
        EXPECT_EQ(r.status, 0) << file << ": " << r.err;
        EXPECT_NE(r.out.find("\"stations\": 2"), std::string::npos) << file;
        // One sure link joins the two stations both ways, so the rank 1 mean is 2.
        EXPECT_NE(r.out.find("{\"rank\": 1, \"mean\": 2,"), std::string::npos) << file;
    }
}

// Each bad command line gives status 2 and a one-line message. A coefficient with a decimal point
// is refused, since the option takes digits only.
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
    // A work file kept with the test sources. Its experiment 2 holds the same plan as the plain
    // file written below.
    const std::string saved =
        netrel::testing::sourceDir() + "/tests/core/model/fixtures/calculated.netrel";
    const auto plain = writeNetwork("experiment2.net", "station 100 100\nstation 300 80\n"
                                                       "station 520 200\nstation 420 450\n"
                                                       "station 150 380\nlink 1 2\nlink 1 3\n"
                                                       "link 1 5\nlink 2 3\nlink 3 4\nlink 4 5\n");
    const std::string inputs = " --coefficient 9 --trials 50 --rank 3 --seed 7 --exact";
    const Result fromWork = run(saved + " --experiment 2" + inputs);
    const Result fromPlain = run(plain + inputs);
    ASSERT_EQ(fromWork.status, 0) << fromWork.err;
    ASSERT_EQ(fromPlain.status, 0) << fromPlain.err;
    // The output is compared from the first newline on, so the first line, which may differ
    // between the two inputs, is left out. With no newline at all, substr(npos) throws
    // std::out_of_range.
    const auto table = [](const std::string &out) { return out.substr(out.find('\n')); };
    EXPECT_EQ(table(fromWork.out), table(fromPlain.out));

    struct Case
    {
        std::string arguments;
        std::string expected;
    };
    // A saved work needs --experiment, a plain file refuses it, only 1 to 4 are valid numbers, and
    // experiment 4 of this fixture cannot be calculated.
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

} // namespace
