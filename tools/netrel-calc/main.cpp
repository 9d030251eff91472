// netrel-calc: calculates a network file the way the work window's
// "Расcчитать" does, for teachers and scripted checks.
#include "calc/calculation.h"
#include "calc/exactconnectivity.h"
#include "calc/inputrules.h"
#include "calc/intervalcoverage.h"
#include "calc/linkimportance.h"
#include "calc/pairprobabilities.h"
#include "calc/uniformrandom.h"
#include "model/networkfile.h"
#include "report.h"
#include "variants.h"
#include "worklist.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The exit status for every failure: bad options, bad files, a refused calculation, a failed write
// and uncaught exceptions.
constexpr int BadInput = 2;

const char *const Usage =
    "usage: netrel-calc NETWORK_FILE --coefficient DIGITS --trials N --rank R\n"
    "                   [--seed S] [--json] [--exact] [--pairs] [--importance]\n"
    "                   [--coverage M]\n"
    "       netrel-calc WORK_FILE --experiment E --coefficient DIGITS ...\n"
    "  E       experiment 1..4 of a file saved by the program (\"Сохранить опыты\")\n"
    "  DIGITS  the digits after \"0.\" of the availability of a 100 km section (95 = 0.95)\n"
    "  N       number of random trials, 1..500 (other values become 250)\n"
    "  R       path rank, at most the number of stations - 1\n"
    "  --pairs       the exact probability of each station pair being joined within R hops\n"
    "  --importance  each link's exact expected count with the link always down and always up,\n"
    "                and what a second, independent link along it would add\n"
    "  --coverage M  the calculation repeated M times (1..1000) with the seeds S+1, S+2, ...\n"
    "                (S the calculation's seed): how many 95 % intervals hold the exact value\n";

// The coefficient, trials and rank stay as text because the same default and limit helpers as the
// calculate button's fields take them as strings. A value of 0 in experiment or coverage means the
// option was not given.
struct Options
{
    std::string networkFile;
    std::optional<std::string> coefficient;
    std::optional<std::string> trials;
    std::optional<std::string> rank;
    std::optional<std::uint64_t> seed;
    int experiment = 0;
    bool json = false;
    bool exact = false;
    bool pairs = false;
    bool importance = false;
    int coverage = 0;
};

struct UsageError
{
    std::string message;
};

// An empty string fails, so an option such as --rank "" is refused. A leading sign also fails.
bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

Options parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Consumes the next argument by advancing the loop's i, so an option's value is never read
        // as a file name or another option.
        const auto value = [&](const char *name) -> std::string {
            if (i + 1 >= argc)
                throw UsageError{std::string(name) + " needs a value"};
            const std::string text = argv[++i];
            if (!allDigits(text))
                throw UsageError{std::string(name) + " takes digits only, not '" +
                                 netrel::shownInMessage(text, 40) + "'"};
            return text;
        };
        if (arg == "--coefficient") {
            options.coefficient = value("--coefficient");
        } else if (arg == "--trials") {
            options.trials = value("--trials");
        } else if (arg == "--rank") {
            options.rank = value("--rank");
        } else if (arg == "--seed") {
            const std::string text = value("--seed");
            std::uint64_t seed = 0;
            // allDigits has already ruled out signs and other characters, so from_chars can fail
            // here only when the value does not fit in 64 bits.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size())
                throw UsageError{"--seed '" + netrel::shownInMessage(text, 40) + "' is too large"};
            options.seed = seed;
        } else if (arg == "--experiment") {
            const std::string text = value("--experiment");
            if (text.size() != 1 || text[0] < '1' || text[0] > '4')
                throw UsageError{"--experiment takes 1, 2, 3 or 4, not '" +
                                 netrel::shownInMessage(text, 40) + "'"};
            options.experiment = text[0] - '0';
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--exact") {
            options.exact = true;
        } else if (arg == "--pairs") {
            options.pairs = true;
        } else if (arg == "--importance") {
            options.importance = true;
        } else if (arg == "--coverage") {
            const std::string text = value("--coverage");
            // Strings longer than four digits are refused before stoi runs, so stoi never sees a
            // value too large for an int. For example, 99999 fails on its length.
            if (text.size() > 4 || std::stoi(text) < 1 || std::stoi(text) > 1000)
                throw UsageError{"--coverage takes 1..1000, not '" +
                                 netrel::shownInMessage(text, 40) + "'"};
            options.coverage = std::stoi(text);
        } else if (arg.starts_with("-")) {
            throw UsageError{"unknown option '" + netrel::shownInMessage(arg, 40) + "'"};
        } else if (options.networkFile.empty()) {
            options.networkFile = arg;
        } else {
            throw UsageError{"more than one network file given"};
        }
    }
    if (options.networkFile.empty())
        throw UsageError{"no network file given"};
    if (!options.coefficient)
        throw UsageError{"missing option --coefficient"};
    if (!options.trials)
        throw UsageError{"missing option --trials"};
    if (!options.rank)
        throw UsageError{"missing option --rank"};
    return options;
}

int run(int argc, char **argv)
{
    using namespace netrel;
    // The help text is printed only when it is the only argument. A --help after other arguments
    // reaches parse and is refused as an unknown option.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << Usage << WorkUsage << VariantsUsage
                  << "       netrel-calc --help | --version\n";
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "netrel-calc " NETREL_VERSION "\n";
        return 0;
    }
    // These three subcommands must come first and take all the remaining arguments unparsed.
    if (argc >= 2 && std::string_view(argv[1]) == "--verify")
        return runVerify({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "--summary")
        return runSummary({argv + 2, argv + argc});
    if (argc >= 2 && std::string_view(argv[1]) == "--variants")
        return runVariants({argv + 2, argv + argc});
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const UsageError &error) {
        // One line like every other failure; --help has the rest.
        std::cerr << "netrel-calc: " << error.message << " (netrel-calc --help shows the usage)\n";
        return BadInput;
    }

    auto store = std::make_unique<ExperimentStore>();
    // The network is always loaded into experiment slot 1 of a fresh store.
    constexpr int e = 1;
    try {
        readNetworkFile(options.networkFile, *store, e, options.experiment);
    } catch (const NetworkFileError &error) {
        std::cerr << "netrel-calc: " << error.what() << "\n";
        return BadInput;
    }
    // readNetworkFile has already refused networks with fewer than two stations, so n is at least
    // 2 here.
    const int n = store->StationCount[e];

    // The same defaults and limits as the calculate button.
    const std::string coefficient = coefficientDefault(*options.coefficient);
    const std::string trials = trialsDefault(*options.trials);
    std::string rank = *options.rank;
    // A rank above n - 1 prints the limit message and is clamped to n - 1, as in the program. For
    // example, 9 with 4 stations becomes 3.
    if (rankAboveLimit(rank, n)) {
        std::cerr << rankLimitMessage(n) << "\n";
        // A limit of -1 loses its minus sign in the digits-only field.
        rank = n >= 1 ? std::to_string(n - 1) : "1";
    }

    UniformRandom random;
    random.setFixedSeed(options.seed);
    std::vector<RankAverage> averages;
    // Fills averages and the store's results. Any outcome other than Done ends with status 2
    // before any exact tables are built.
    const auto outcome = RunCalculation(*store, e, coefficientValue(coefficient),
                                        fieldValue(trials), fieldValue(rank), random, averages);
    if (outcome != CalculationOutcome::Done) {
        std::cerr << "netrel-calc: the calculation was refused\n";
        return BadInput;
    }

    std::optional<std::vector<double>> exact;
    ExactTables tables;
    try {
        if (options.exact)
            exact = exactConnectedPairs(*store, e, store->PathRank[e]);
        if (options.pairs)
            tables.pairs = exactPairProbabilities(*store, e, store->PathRank[e]);
        if (options.importance)
            tables.importance = exactLinkImportance(*store, e, store->PathRank[e]);
        if (options.coverage > 0)
            tables.coverage = intervalCoverage(
                *store, e, firstCoverageSeed(store->LastCalculation[e].seed), options.coverage);
    } catch (const ConnectivityInputError &error) {
        std::cerr << "netrel-calc: " << shownInMessage(options.networkFile, 4096) << ": "
                  << error.what() << "\n";
        return BadInput;
    } catch (const std::invalid_argument &error) {
        // A calculation with nothing to repeat (rank 0, fewer than two stations).
        std::cerr << "netrel-calc: --coverage: " << error.what() << "\n";
        return BadInput;
    }

    // A null pointer tells the report writers that --exact was not given.
    const std::vector<double> *exactCounts = exact ? &*exact : nullptr;
    if (options.json)
        writeJsonReport(std::cout, *store, e, averages, exactCounts, tables);
    else
        writeTextReport(std::cout, *store, e, averages, exactCounts, tables);
    // Flushing before the check makes a failed write, such as to a full disk or a closed pipe,
    // show up in the stream state and end with status 2.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "netrel-calc: cannot write the report to standard output\n";
        return BadInput;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Whatever else goes wrong (memory, say) still ends with one line and the
    // status of bad input, never an abort.
    try {
        // run returns its own statuses; only exceptions it lets escape reach the handlers below.
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::cerr << "netrel-calc: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "netrel-calc: unexpected error\n";
    }
    return BadInput;
}
