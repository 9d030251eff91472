// netrel-calc --variants run as a teacher would: the networks of a class and
// their answer key.
#include "netrelcalcrun.h"

#include "enumeratedcounts.h"
#include "model/networkfile.h"
#include "testnetworks.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace netrel::testing;
namespace fs = std::filesystem;

// The locale the variant runs use unless a test names another. In it the answer key writes
// decimals with a comma.
constexpr const char *Russian = "ru_RU.UTF-8";

// Removes any folder left from earlier runs but does not create it. The program must create the
// folder itself, and BadArgumentsGetOneLineAndStatus2 checks it stays absent.
fs::path freshFolder(const std::string &name)
{
    const fs::path folder = tempDir() / ("variants-" + name);
    fs::remove_all(folder);
    return folder;
}

// The whole file read in binary, so CRLF and the byte order mark are kept. A file that cannot be
// opened gives an empty string.
std::string bytesOf(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> filesOf(const fs::path &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = bytesOf(entry.path());
    return files;
}

// Every variants run starts with "--variants" and by default uses the Russian locale.
Result makeVariants(const std::string &arguments, const std::string &locale = Russian)
{
    return run("--variants " + arguments, locale);
}

// A trailing separator yields a final empty part, and empty text yields one empty part. For
// example, "a\r\nb\r\n" split on "\r\n" gives {"a", "b", ""}.
std::vector<std::string> split(const std::string &text, const std::string &separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A cell as a spreadsheet takes it: digits with at most one `separator`.
double cellNumber(const std::string &cell, char separator)
{
    std::string text = cell;
    EXPECT_EQ(std::count(text.begin(), text.end(), separator == ',' ? '.' : ','), 0) << cell;
    std::replace(text.begin(), text.end(), separator, '.');
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size() && !text.empty())
        << "not a plain number: '" << cell << "'";
    return value;
}

// One data line of answers.csv. The coefficient is kept as written, so its decimal mark can be
// compared.
struct CsvRow
{
    int variant;
    int stations;
    int links;
    std::string coefficient;
    int rank;
    double pairs;
    double percent;
};

// answers.csv: byte order mark, one heading, ';' between cells, CRLF lines.
std::vector<CsvRow> readAnswers(const fs::path &file, char separator)
{
    const std::string bytes = bytesOf(file);
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    // The three bytes of the byte order mark are dropped before splitting. A bare LF is not a
    // separator here, so it would stay inside a line and be caught below.
    std::vector<std::string> lines = split(bytes.substr(3), "\r\n");
    lines.pop_back(); // after the last CRLF
    EXPECT_EQ(lines.front(), "Вариант;Станций;Путей;Кгот.;Ранг;Ожидаемое число связей;% от n(n-1)");
    std::vector<CsvRow> rows;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        EXPECT_EQ(lines[l].find('\n'), std::string::npos) << "a bare LF in line " << l;
        const auto cells = split(lines[l], ";");
        // A line without exactly seven cells is reported and skipped, so the row count check in
        // the caller also fails.
        if (cells.size() != 7) {
            ADD_FAILURE() << "line " << l << ": " << lines[l];
            continue;
        }
        rows.push_back({static_cast<int>(cellNumber(cells[0], separator)),
                        static_cast<int>(cellNumber(cells[1], separator)),
                        static_cast<int>(cellNumber(cells[2], separator)), cells[3],
                        static_cast<int>(cellNumber(cells[4], separator)),
                        cellNumber(cells[5], separator), cellNumber(cells[6], separator)});
        // The coefficient cell is also parsed, only to check that it is a plain number. The value
        // is discarded.
        cellNumber(cells[3], separator);
    }
    return rows;
}

// The variant is read into experiment 1 of a new store. Everything below reads the network from
// index 1.
std::unique_ptr<netrel::ExperimentStore> readVariant(const fs::path &file)
{
    auto store = std::make_unique<netrel::ExperimentStore>();
    netrel::readNetworkFile(file.string(), *store, 1);
    return store;
}

// Only the upper triangle j > i of experiment 1 is summed, with stations numbered from 1, so each
// link between two stations counts once.
int linkCount(const netrel::ExperimentStore &store)
{
    int links = 0;
    for (int i = 1; i <= store.StationCount[1]; ++i)
        for (int j = i + 1; j <= store.StationCount[1]; ++j)
            links += store.AdjacencyMatrix[1][i][j];
    return links;
}

// Twelve variants are made with one seed in two folders, with the seed before or after the folder,
// and once with a seed one higher.
TEST(NetrelCalcVariants, ASeedGivesTheSameFilesAndAnotherSeedOthers)
{
    const fs::path first = freshFolder("same-1");
    const fs::path second = freshFolder("same-2");
    const fs::path other = freshFolder("other");
    ASSERT_EQ(makeVariants("12 --seed 4242 " + first.string()).status, 0);
    // The seed may also come first.
    ASSERT_EQ(makeVariants("12 " + second.string() + " --seed 4242").status, 0);
    ASSERT_EQ(makeVariants("12 --seed 4243 " + other.string()).status, 0);

    const auto files = filesOf(first);
    // The names are built in the map's sorted order: both answer files first, then variant-01 to
    // variant-12. The two-digit numbers keep 10 to 12 after 09.
    std::vector<std::string> expected{"answers.csv", "answers.txt"};
    for (int k = 1; k <= 12; ++k)
        expected.push_back("variant-" + std::string(k < 10 ? "0" : "") + std::to_string(k) +
                           ".net");
    std::vector<std::string> names;
    for (const auto &[name, bytes] : files)
        names.push_back(name);
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(files == filesOf(second));
    const auto others = filesOf(other);
    // Another seed must change at least the first network and the answer key.
    EXPECT_NE(others.at("variant-01.net"), files.at("variant-01.net"));
    EXPECT_NE(others.at("answers.csv"), files.at("answers.csv"));
}

// Every variant must load with 6 to 10 stations and calculate without any message on stderr.
TEST(NetrelCalcVariants, EveryFileOpensAndCalculates)
{
    const fs::path folder = freshFolder("open");
    ASSERT_EQ(makeVariants("8 --seed 11 " + folder.string()).status, 0);
    for (int k = 1; k <= 8; ++k) {
        // A single "0" pads the number, which is enough for variants 1 to 8.
        const fs::path file = folder / ("variant-0" + std::to_string(k) + ".net");
        SCOPED_TRACE(file.string());
        const auto store = readVariant(file);
        EXPECT_GE(store->StationCount[1], 6);
        EXPECT_LE(store->StationCount[1], 10);
        const Result result = run(file.string() + " --coefficient 9 --trials 10 --rank 1");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
    }
}

// The key must hold one row for each variant, then coefficient in the listed order, then rank 1 to
// n-1. Each row's percent must be pairs·100 / n(n-1) to two decimals. For the variant with the
// fewest links, the 0,3 rows must match an exact count over every link state. The program's own
// --exact output and answers.txt must show the same value.
TEST(NetrelCalcVariants, AnswerKeyHoldsTheExactValueOfEveryRankAndCoefficient)
{
    const fs::path folder = freshFolder("key");
    ASSERT_EQ(makeVariants("10 --seed 31 " + folder.string()).status, 0);
    const std::vector<CsvRow> rows = readAnswers(folder / "answers.csv", ',');

    // One row per variant, coefficient and rank, with the variant's counts.
    const std::vector<std::string> coefficients{"0,1", "0,2", "0,3", "0,5", "0,7", "0,9", "0,99"};
    std::size_t at = 0;
    // A network of 10 stations has at most 10·9/2 = 45 links, so the first variant always sets
    // this. The strict < keeps the earliest variant when two tie.
    int fewestLinks = 100;
    int smallest = 0;
    for (int v = 1; v <= 10; ++v) {
        const auto store = readVariant(
            folder / ("variant-" + std::string(v < 10 ? "0" : "") + std::to_string(v) + ".net"));
        const int n = store->StationCount[1];
        if (linkCount(*store) < fewestLinks) {
            fewestLinks = linkCount(*store);
            smallest = v;
        }
        for (const std::string &coefficient : coefficients)
            for (int r = 1; r < n; ++r, ++at) {
                ASSERT_LT(at, rows.size());
                const CsvRow &row = rows[at];
                EXPECT_EQ(row.variant, v);
                EXPECT_EQ(row.stations, n);
                EXPECT_EQ(row.links, linkCount(*store));
                EXPECT_EQ(row.coefficient, coefficient);
                EXPECT_EQ(row.rank, r);
                // The percent is rounded to two decimals, so a gap of up to 0.005 is allowed. The
                // 1e-9 absorbs binary rounding.
                EXPECT_NEAR(row.percent, row.pairs * 100.0 / (n * (n - 1)), 0.005 + 1e-9);
                EXPECT_GE(row.pairs, 0.0);
                EXPECT_LE(row.pairs, n * (n - 1));
            }
    }
    EXPECT_EQ(at, rows.size());

    // The smallest variant at 0,3 against every state of its links.
    const fs::path file = folder / ("variant-" + std::string(smallest < 10 ? "0" : "") +
                                    std::to_string(smallest) + ".net");
    const auto store = readVariant(file);
    const int n = store->StationCount[1];
    // The station places and links are rebuilt from the file, in the form plannedNetwork takes.
    std::vector<std::pair<int, int>> stations;
    std::vector<std::pair<int, int>> links;
    for (int i = 1; i <= n; ++i) {
        stations.emplace_back(store->StationX[1][i], store->StationY[1][i]);
        for (int j = i + 1; j <= n; ++j)
            if (store->AdjacencyMatrix[1][i][j] != 0)
                links.emplace_back(i, j);
    }
    // Expected counts for ranks 1 to n-1 at availability 0.3, computed by
    // enumeratedExpectedCounts. The key must agree with it.
    const auto oracle =
        netrel::enumeratedExpectedCounts(*netrel::plannedNetwork(stations, links, 0.3), 1, n - 1);
    ASSERT_EQ(oracle.size(), static_cast<std::size_t>(n - 1));
    // What the program shows as the exact value, at the largest rank.
    const Result shown = run(file.string() + " --coefficient 3 --trials 10 --rank " +
                             std::to_string(n - 1) + " --exact");
    ASSERT_EQ(shown.status, 0) << shown.err;
    int checked = 0;
    for (const CsvRow &row : rows)
        if (row.variant == smallest && row.coefficient == "0,3") {
            ++checked;
            // The key gives four decimals, so it may be off by up to 0.00005.
            EXPECT_NEAR(row.pairs, oracle[static_cast<std::size_t>(row.rank - 1)], 0.00005 + 1e-9)
                << "rank " << row.rank;
        }
    EXPECT_EQ(checked, n - 1);
    const auto last = std::find_if(rows.begin(), rows.end(), [&](const CsvRow &row) {
        return row.variant == smallest && row.coefficient == "0,3" && row.rank == n - 1;
    });
    ASSERT_NE(last, rows.end());
    // The largest rank's value printed with four fixed decimals, the form looked for in the
    // program's output.
    std::ostringstream four;
    four.precision(4);
    four << std::fixed << last->pairs;
    EXPECT_NE(shown.out.find(four.str()), std::string::npos) << four.str() << "\n" << shown.out;

    const std::string text = bytesOf(folder / "answers.txt");
    // answers.txt records the command that made the set, seed included.
    EXPECT_NE(text.find("netrel-calc --variants 10 --seed 31 "), std::string::npos);
    EXPECT_NE(text.find("Вариант " + std::to_string(smallest) + " (" + file.filename().string() +
                        "): станций " + std::to_string(n)),
              std::string::npos);
    // answers.txt is written in the Russian locale, so the same value appears with a comma.
    std::string inText = four.str();
    std::replace(inText.begin(), inText.end(), '.', ',');
    EXPECT_NE(text.find(inText), std::string::npos) << inText;
}

// The same seed under the Russian and C locales must give equal counts, differing only in the
// decimal mark of the coefficient.
TEST(NetrelCalcVariants, TheDecimalSeparatorFollowsTheLocale)
{
    const fs::path russian = freshFolder("ru");
    const fs::path plain = freshFolder("c");
    ASSERT_EQ(makeVariants("3 --seed 5 " + russian.string(), Russian).status, 0);
    ASSERT_EQ(makeVariants("3 --seed 5 " + plain.string(), "C.UTF-8").status, 0);
    const auto ru = readAnswers(russian / "answers.csv", ',');
    const auto c = readAnswers(plain / "answers.csv", '.');
    ASSERT_EQ(ru.size(), c.size());
    ASSERT_FALSE(ru.empty());
    for (std::size_t k = 0; k < ru.size(); ++k) {
        EXPECT_EQ(ru[k].pairs, c[k].pairs);
        EXPECT_EQ(ru[k].coefficient.substr(0, 2), "0,");
        EXPECT_EQ(c[k].coefficient.substr(0, 2), "0.");
    }
    // The networks themselves do not depend on the locale.
    EXPECT_EQ(bytesOf(russian / "variant-02.net"), bytesOf(plain / "variant-02.net"));
}

// With no --seed, the output names the absolute folder and the seed after "Зерно: ", up to the
// next space. That seed, given explicitly, must make identical files.
TEST(NetrelCalcVariants, WithoutASeedTheClocksSeedIsPrintedAndMakesTheSameSet)
{
    const fs::path first = freshFolder("clock-1");
    const fs::path second = freshFolder("clock-2");
    const Result made = makeVariants("4 " + first.string());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find(fs::absolute(first).string()), std::string::npos) << made.out;
    const std::string label = "Зерно: ";
    const auto at = made.out.find(label);
    ASSERT_NE(at, std::string::npos) << made.out;
    const auto start = at + label.size();
    const std::string seed = made.out.substr(start, made.out.find(' ', start) - start);
    ASSERT_FALSE(seed.empty());
    ASSERT_EQ(makeVariants("4 --seed " + seed + " " + second.string()).status, 0);
    EXPECT_TRUE(filesOf(first) == filesOf(second)) << "seed " << seed;
}

// Rerunning a set into its own folder succeeds when every file is identical. Once one file
// differs, the run is refused with status 2 and one line naming that file. The edited file keeps
// its bytes, and the removed answers.txt is not written again.
TEST(NetrelCalcVariants, NeverReplacesADifferentFile)
{
    const fs::path folder = freshFolder("keep");
    ASSERT_EQ(makeVariants("3 --seed 8 " + folder.string()).status, 0);
    // The same set again finds only identical files.
    EXPECT_EQ(makeVariants("3 --seed 8 " + folder.string()).status, 0);

    std::ofstream(folder / "variant-02.net", std::ios::app) << "# исправлено учителем\n";
    const std::string edited = bytesOf(folder / "variant-02.net");
    fs::remove(folder / "answers.txt");
    const Result refused = makeVariants("3 --seed 8 " + folder.string());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("variant-02.net"), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(bytesOf(folder / "variant-02.net"), edited);
    EXPECT_FALSE(fs::exists(folder / "answers.txt")) << "written although refused";
    // Another seed into the same folder is refused as well.
    EXPECT_EQ(makeVariants("3 --seed 9 " + folder.string()).status, 2);
}

TEST(NetrelCalcVariants, BadArgumentsGetOneLineAndStatus2)
{
    const fs::path folder = freshFolder("bad");
    // A regular file, used below where a folder is expected, both as the folder and as the parent
    // of one.
    const std::string file = writeNetwork("variants-not-a-folder", "station 100 100\n");
    // The cases cover no arguments, a count of 0 or 201, a negative or malformed count, an
    // overflowing count, no folder, a missing seed value, a bad, negative or overflowing seed, two
    // folders, an unknown option, and a file given as a folder or as its parent.
    const std::string cases[] = {
        "",
        "0 " + folder.string(),
        "201 " + folder.string(),
        "-3 " + folder.string(),
        "5x " + folder.string(),
        "99999999999999999999999 " + folder.string(),
        "5",
        "5 --seed",
        "5 --seed abc " + folder.string(),
        "5 --seed -1 " + folder.string(),
        "5 --seed 99999999999999999999999 " + folder.string(),
        "5 " + folder.string() + " " + folder.string() + "-2",
        "5 --json " + folder.string(),
        "5 " + file,
        "5 " + file + "/sub",
    };
    for (const std::string &arguments : cases) {
        const Result result = makeVariants(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_TRUE(result.err.starts_with("netrel-calc: ")) << arguments << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << arguments << ": " << result.err;
        EXPECT_EQ(result.out, "") << arguments;
        // A refused run must not create the folder, which freshFolder left absent.
        EXPECT_FALSE(fs::exists(folder)) << arguments;
    }
}

// --help must list the variants usage and keep the usage lines for a network file and for --help
// and --version.
TEST(NetrelCalcVariants, HelpNamesTheCommand)
{
    const Result help = run("--help");
    ASSERT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("netrel-calc --variants N [--seed S] FOLDER\n"), std::string::npos);
    // The usage that was there before is still all there.
    EXPECT_NE(help.out.find("usage: netrel-calc NETWORK_FILE"), std::string::npos);
    EXPECT_NE(help.out.find("netrel-calc --help | --version\n"), std::string::npos);
}

} // namespace
