// netrel-calc's exact tables: the expected counts, the pair probabilities
// and the link importance, beside the sampled numbers.
#include "netrelcalcrun.h"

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

// A full mesh of ten stations has 45 links and 10 × 9 = 90 ordered pairs. With --rank 9 the JSON
// "exact" array holds one entry for each rank from 1 to 9, so the expected string lists 90 nine
// times.
TEST(NetrelCalc, ExactTakesTheFullMeshOf45Links)
{
    const auto file = writeNetwork("full.net", fullMeshOfTen());
    // Every link sure: all 90 ordered pairs at every rank.
    const Result sure = run(file + " --coefficient 99999 --trials 10 --rank 9 --json --exact");
    ASSERT_EQ(sure.status, 0) << sure.err;
    EXPECT_NE(sure.out.find("\"exact\": [90, 90, 90, 90, 90, 90, 90, 90, 90]"), std::string::npos)
        << sure.out;
    // The text run only checks that the exact-mean heading is printed; its rank-2 figure at
    // coefficient 3 is not compared.
    const Result text = run(file + " --coefficient 3 --trials 10 --rank 2 --exact");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Точное среднее"), std::string::npos);
}

// Two stations and one link allow 0 to 2 ordered pairs at rank 1. With one trial the 95 % interval
// is expected to span that whole range: [0, 2] in JSON and [0.00; 2.00] in the text table.
TEST(NetrelCalc, ASingleTrialLeavesTheWholeRangeOpen)
{
    const auto file = writeNetwork("pair.net", "station 100 100\nstation 300 100\nlink 1 2\n");
    const Result json = run(file + " --coefficient 5 --trials 1 --rank 1 --json --seed 2");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"ci95\": [0, 2]}"), std::string::npos) << json.out;
    const Result text = run(file + " --coefficient 5 --trials 1 --rank 1 --seed 2");
    ASSERT_EQ(text.status, 0) << text.err;
    // The header and the interval cell are looked for separately, so the columns between them are
    // left unpinned.
    EXPECT_NE(text.out.find("Без округления     95 % интервал\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("[0.00; 2.00]\n"), std::string::npos) << text.out;
}

// The numbers of "name": [ ... ] up to its closing bracket, in order.
std::vector<double> jsonNumbersOf(const std::string &out, const std::string &name)
{
    std::vector<double> numbers;
    // Only the first occurrence of the key is read. If the key is missing, the empty vector makes
    // the callers' size assertions fail.
    const auto start = out.find("\"" + name + "\": [");
    if (start == std::string::npos)
        return numbers;
    // depth counts brackets from the key's own '['. Nested arrays such as the pairs matrix are
    // flattened row by row, and the loop ends at the bracket that closes the outer array: [[0, 1],
    // [1, 0]] gives 0, 1, 1, 0.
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

// Chain 1-2-3: rank 1 joins 1↔2 and 2↔3, four ordered pairs, and rank 2 adds 1↔3 for six. Removing
// either link leaves only the other's two directions. The links are already sure, so making one
// perfect keeps the count at 4 or 6 and duplicate stays 0.
TEST(NetrelCalc, PairsAndImportanceOfASureChain)
{
    // Sure links: at rank 1 only neighbours are joined, at rank 2 all; without
    // one link only the other's two directions remain.
    const auto file = writeNetwork("sure-chain.net", "station 100 100\nstation 300 100\n"
                                                     "station 500 100\nlink 1 2\nlink 2 3\n");
    // Each case holds the verbatim JSON fragments for one rank; the trailing commas require that
    // more keys follow them.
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
    // In the text table, station 1's row reads 0 for itself and 1.0000 to stations 2 and 3,
    // matching the rank-2 pairs above.
    const Result text =
        run(file + " --coefficient 99999 --trials 10 --rank 2 --pairs --importance");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Вероятность связи пар станций в пределах ранга 2:\n"
                            "   АТС       1       2       3\n"
                            "  1     0.0000  1.0000  1.0000\n"),
              std::string::npos)
        << text.out;
    // Loss is the exact count minus the count without the link, 6 − 2 = 4. Gain is the perfect
    // count minus the exact one, 6 − 6 = 0.
    EXPECT_NE(text.out.find("Важность связей при ранге 2 (точное среднее число связанных пар: "
                            "6.0000):\n"
                            "  Связь  Без связи    Потеря  Идеальная   Выигрыш  Дублирование\n"
                            "    1-2     2.0000    4.0000     6.0000    0.0000        0.0000\n"
                            "    2-3     2.0000    4.0000     6.0000    0.0000        0.0000\n"),
              std::string::npos)
        << text.out;
    // Without the options neither table appears.
    const Result plain = run(file + " --coefficient 99999 --trials 10 --rank 2 --json");
    // With the options left out, the keys must be absent altogether, not merely empty.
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
    // --importance alone also prints the exact mean in the text header, checked below; the JSON
    // run adds --exact to get the "exact" array.
    const std::string options = " --coefficient 50 --trials 20 --rank 2 --importance";
    const Result json = run(file + options + " --json --exact");
    ASSERT_EQ(json.status, 0) << json.err;
    // availability is the 3 × 3 link matrix read row by row, so index 1 is link 1-2 and index 5 is
    // link 2-3.
    const std::vector<double> availability = jsonNumbersOf(json.out, "availability");
    ASSERT_EQ(availability.size(), 9u);
    const double p = availability[1];
    const double s = availability[5];
    // Both values are pinned before they serve as p and s in every expected figure below.
    ASSERT_NEAR(p, 0.84, 1e-12);
    ASSERT_NEAR(s, 0.71, 1e-12);
    // With p = 0.84 and s = 0.71 this is 1.68 + 1.42 + 1.1928 = 4.2928 ordered pairs on average.
    const double exact = 2 * p + 2 * s + 2 * p * s;
    const std::vector<double> counts = jsonNumbersOf(json.out, "exact");
    // --rank 2 gives two exact entries; index 1 is rank 2.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[1], exact, 1e-12);

    struct Row
    {
        const char *link;
        double without;
        double perfect;
    };
    // 1-2 gives without = 2s = 1.42 and perfect = 2 + 4s = 4.84; 2-3 gives 2p = 1.68 and 2 + 4p =
    // 5.36.
    const Row rows[] = {{"1-2", 2 * s, 2 + 4 * s}, {"2-3", 2 * p, 2 + 4 * p}};
    // The JSON gives each link's figures ("link", i, j, without, perfect,
    // duplicate).
    const std::vector<double> importance = jsonNumbersOf(json.out, "importance");
    // Two links with five numbers each. The key names hold no digits, so offsets 2 and 3 in each
    // group are without and perfect.
    ASSERT_EQ(importance.size(), 10u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(importance[5 * k + 2], rows[k].without, 1e-12) << rows[k].link;
        EXPECT_NEAR(importance[5 * k + 3], rows[k].perfect, 1e-12) << rows[k].link;
    }

    const Result text = run(file + options);
    ASSERT_EQ(text.status, 0) << text.err;
    // Fixed decimals as the table writes them; this program keeps the C locale's dot.
    char head[128];
    // With the numbers above, the header reads 4.2928.
    std::snprintf(head, sizeof head, "(точное среднее число связанных пар: %.4f):\n", exact);
    std::string expected =
        std::string(head) + "  Связь  Без связи    Потеря  Идеальная   Выигрыш  Дублирование\n";
    for (const Row &row : rows) {
        // For 1-2, loss = 4.2928 − 1.42 = 2.8728 and gain = 4.84 − 4.2928 = 0.5472; for 2-3 they
        // are 2.6128 and 1.0672.
        const double loss = exact - row.without;
        const double gain = row.perfect - exact;
        // Both must be well above zero, so that each row checks a link that matters in both
        // directions.
        ASSERT_GT(loss, 0.5) << row.link;
        ASSERT_GT(gain, 0.5) << row.link;
        // The duplicate column is expected to be the link's availability times its gain, e.g. 0.84
        // × 0.5472 ≈ 0.4596 for 1-2 and 0.71 × 1.0672 ≈ 0.7577 for 2-3.
        const double availability = row.link[0] == '1' ? p : s;
        char line[128];
        // The field widths follow the header's columns, so the whole block must match character
        // for character.
        std::snprintf(line, sizeof line, "%7s%11.4f%10.4f%11.4f%10.4f%14.4f\n", row.link,
                      row.without, loss, row.perfect, gain, availability * gain);
        expected += line;
    }
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
}

// At rank 3 the pair matrix must have a zero diagonal and sum to the exact mean. Each link's
// counts must bracket that mean: removing a link cannot raise it and making the link perfect
// cannot lower it.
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
    // pairs is the 10 × 10 matrix flattened row by row; importance has five numbers for each of
    // the 45 links.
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
        // The first two numbers of a group are the link's stations, listed lower number first.
        EXPECT_LT(importance[5 * k], importance[5 * k + 1]) << "link " << k;
        // The 1e-9 tolerance absorbs rounding in the summed probabilities.
        EXPECT_LE(without, exact[2] + 1e-9) << "link " << k;
        EXPECT_GE(perfect, exact[2] - 1e-9) << "link " << k;
    }
}

// Ten stations and no link: every pair probability is 0, the JSON importance list is empty, and
// the text table says the network has no links.
TEST(NetrelCalc, PairsAndImportanceOfANetworkWithoutLinks)
{
    std::string text;
    // Each station gets distinct coordinates along a diagonal, x from 60 to 600 and y from 40 to
    // 400.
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
    // The stations are 80 apart on one line, x from 60 to 780.
    for (int k = 0; k < 10; ++k)
        text += "station " + std::to_string(60 + 80 * k) + " 100\n";
    // Each station is linked only to the next one, which gives nine links.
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
    // At 99999 every trial joins all 18 pairs, so the interval must be exactly [18, 18] in both
    // forms. At 5 the counts vary, and only the bounds 0 and 18 are checked.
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
        // Whatever the spread, the interval must be ordered and stay inside the reachable range.
        EXPECT_TRUE(c.smallest <= interval[0] && interval[0] <= interval[1] &&
                    interval[1] <= c.largest)
            << interval[0] << " .. " << interval[1];
        if (c.smallest == c.largest) {
            EXPECT_EQ(exact[0], c.largest);
            EXPECT_EQ(interval, (std::vector<double>{c.largest, c.largest}));
        } else {
            // When the counts vary over the 100 seeded trials, the interval must have nonzero
            // width.
            EXPECT_LT(interval[0], interval[1]);
        }
        // An empty textInterval skips the text run.
        if (*c.textInterval != '\0') {
            const Result plain = run(file + options);
            ASSERT_EQ(plain.status, 0) << plain.err;
            EXPECT_NE(plain.out.find(c.textInterval), std::string::npos) << plain.out;
        }
    }
}

// --help must mention both table options.
TEST(NetrelCalc, HelpListsPairsAndImportance)
{
    const Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--pairs"), std::string::npos);
    EXPECT_NE(r.out.find("--importance"), std::string::npos);
}

} // namespace
