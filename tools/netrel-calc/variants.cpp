/*
 * Builds a reproducible set of class networks and their answer key for netrel-calc --variants.
 * runVariants parses the arguments and gets the networks from makeVariants, using the given seed
 * or one from the clock. It loads each network in turn into experiment 1 of a single scratch
 * ExperimentStore, and from there takes the station count, the exact answers for every course
 * coefficient and the network file text. The answers become a text report and a
 * semicolon-separated CSV. All outputs are built in memory and checked against existing files
 * first, so a conflict stops the run before anything is written.
 */
#include "variants.h"

#include "calc/answerkey.h"
#include "calc/inputrules.h"
#include "model/networkfile.h"
#include "model/variants.h"
#include "worklist.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

namespace netrel {

namespace {

// Exit status for every usage, folder, conflict and write failure, and for a failed standard
// output at the end.
constexpr int BadInput = 2;

// Thrown by parse; runVariants turns it into a message on standard error.
struct UsageError
{
    std::string message;
};

struct Options
{
    int count = 0;
    std::optional<std::uint64_t> seed;
    std::string folder;
};

// Accepts only a non-empty run of ASCII digits, so signs, spaces and a 0x prefix are refused;
// from_chars then rejects values past the uint64 range, while "007" gives 7.
std::optional<std::uint64_t> number(std::string_view text)
{
    std::uint64_t value = 0;
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The count must come first and must not look like an option. After it, --seed and the folder may
// come in either order, a repeated --seed keeps the last value, and a second folder is an error.
Options parse(const std::vector<std::string> &arguments)
{
    Options options;
    if (arguments.empty() || arguments[0].starts_with("-"))
        throw UsageError{"--variants needs the number of variants (1.." +
                         std::to_string(MaxVariants) + ") and a folder"};
    const auto count = number(arguments[0]);
    if (!count || *count < 1 || *count > static_cast<std::uint64_t>(MaxVariants))
        throw UsageError{"--variants takes a number of variants 1.." + std::to_string(MaxVariants) +
                         ", not '" + shownInMessage(arguments[0], 40) + "'"};
    options.count = static_cast<int>(*count);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        if (arg == "--seed") {
            if (i + 1 >= arguments.size())
                throw UsageError{"--seed needs a value"};
            // The pre-increment consumes the value, so the loop does not take it for the folder or
            // an option.
            options.seed = number(arguments[++i]);
            if (!options.seed)
                throw UsageError{"--seed takes a whole number 0..18446744073709551615, not '" +
                                 shownInMessage(arguments[i], 40) + "'"};
        } else if (arg.starts_with("-")) {
            throw UsageError{"unknown option '" + shownInMessage(arg, 40) + "' for --variants"};
        } else if (options.folder.empty()) {
            options.folder = arg;
        } else {
            throw UsageError{"--variants writes into one folder, not also '" +
                             shownInMessage(arg, 40) + "'"};
        }
    }
    if (options.folder.empty())
        throw UsageError{"--variants needs a folder to write the variants into"};
    return options;
}

// A seed short enough to note down; a million sets are plenty for a class.
std::uint64_t clockSeed()
{
    // Taking the ticks modulo 1000000 keeps the seed in 0..999999, short enough to print; the tick
    // unit is that of the system clock.
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(ticks) % 1000000u;
}

std::string fixed(double value, int decimals, char separator)
{
    char buffer[64];
    // Rounding noise below zero would read as "-0,0000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::max(value, 0.0),
                                      std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // to_chars always writes '.', which is replaced by the locale separator, e.g. 0.5 with two
    // decimals and ',' gives "0,50".
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::string coefficientText(std::string_view digits, char separator)
{
    // A course coefficient is stored as the digits after "0" and the separator: digits "5" with
    // ',' give "0,5".
    return std::string("0") + separator + std::string(digits);
}

// Right-aligned in width characters (code points, for the Cyrillic).
std::string padded(const std::string &text, std::size_t width)
{
    const auto length =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    // Text already as wide as width, or wider, is returned without padding.
    return std::string(width > length ? width - length : 0, ' ') + text;
}

struct VariantAnswers
{
    std::string file;
    int stations = 0;
    int links = 0;
    // One row per course coefficient, ranks 1..n-1 in each.
    std::vector<std::vector<AnswerValue>> byCoefficient;
};

// Zero-pads k to the number of digits in count, but at least two: for k 7, count 9 gives
// variant-07.net and count 150 gives variant-007.net.
std::string fileName(int k, int count)
{
    const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
    const std::string digits = std::to_string(k);
    return "variant-" + std::string(width - digits.size(), '0') + digits + ".net";
}

// One table of a variant: a header with every course coefficient, then one row for each rank
// 1..stations-1, each cell right-aligned in 10 characters. byCoefficient must follow the order of
// CourseCoefficients and hold at least stations-1 values per coefficient.
void writeTable(std::ostringstream &out, const VariantAnswers &answers, bool percent,
                char separator)
{
    out << "  " << (percent ? "Доля от n(n-1), %" : "Ожидаемое число связанных пар") << "\n";
    out << "  Кгот. ";
    for (const std::string_view digits : CourseCoefficients)
        out << padded(coefficientText(digits, separator), 10);
    out << "\n";
    for (int r = 1; r < answers.stations; ++r) {
        out << "  Ранг " << r;
        for (const auto &values : answers.byCoefficient) {
            // Ranks start at 1, so rank r is at index r-1.
            const AnswerValue &value = values[static_cast<std::size_t>(r - 1)];
            out << padded(percent ? fixed(value.percent, 2, separator)
                                  : fixed(value.pairs, 4, separator),
                          10);
        }
        out << "\n";
    }
}

// The printed report: an explanation, the command that rebuilds the same set, and then for each
// variant its pairs table with four decimals followed by its percent table with two.
std::string answersText(const std::vector<VariantAnswers> &all, const std::string &command,
                        char separator)
{
    std::ostringstream out;
    out << "Ключ ответов к вариантам сети лабораторной работы netrel\n"
        << "Вариантов в наборе: " << all.size() << "; тот же набор даёт команда\n"
        << "  " << command << "\n\n"
        << "В таблицах — точное ожидаемое число связанных упорядоченных пар станций (пар,\n"
        << "соединённых исправными путями не более чем через r участков) при коэффициенте\n"
        << "готовности Кгот. участка длиной 100 км, и его доля от n(n-1), числа всех\n"
        << "упорядоченных пар. Средние случайных испытаний программы приближаются к этим\n"
        << "числам тем точнее, чем больше испытаний.\n";
    for (std::size_t k = 0; k < all.size(); ++k) {
        const VariantAnswers &answers = all[k];
        // n(n-1) counts ordered pairs: 7 stations give 42.
        out << "\nВариант " << k + 1 << " (" << answers.file << "): станций " << answers.stations
            << ", путей " << answers.links
            << ", n(n-1) = " << answers.stations * (answers.stations - 1) << "\n\n";
        writeTable(out, answers, false, separator);
        out << "\n";
        writeTable(out, answers, true, separator);
    }
    return out.str();
}

// One CSV line per variant, coefficient and rank, with ';' between fields and CRLF line ends; the
// header is preceded by the same three-byte prefix that workFileVersion skips.
std::string answersCsv(const std::vector<VariantAnswers> &all, char separator)
{
    std::ostringstream out;
    out << "\xEF\xBB\xBF"
        << "Вариант;Станций;Путей;Кгот.;Ранг;Ожидаемое число связей;% от n(n-1)\r\n";
    for (std::size_t k = 0; k < all.size(); ++k) {
        const VariantAnswers &answers = all[k];
        for (std::size_t c = 0; c < CourseCoefficients.size(); ++c)
            for (const AnswerValue &value : answers.byCoefficient[c])
                out << k + 1 << ';' << answers.stations << ';' << answers.links << ';'
                    << coefficientText(CourseCoefficients[c], separator) << ';' << value.rank << ';'
                    << fixed(value.pairs, 4, separator) << ';' << fixed(value.percent, 2, separator)
                    << "\r\n";
    }
    return out.str();
}

// A path and its complete content, built before any file is touched.
struct OutputFile
{
    std::filesystem::path path;
    std::string text;
};

// Empty when the file is missing or holds exactly text; else why not.
std::optional<std::string> conflict(const OutputFile &file)
{
    std::error_code error;
    // The error_code overload does not throw; a status that cannot be read does not count as
    // existing, so such a path is treated as missing.
    const auto status = std::filesystem::status(file.path, error);
    if (!std::filesystem::exists(status))
        return std::nullopt;
    if (!std::filesystem::is_regular_file(status))
        return file.path.string() + " exists and is not a file";
    std::ifstream in(file.path, std::ios::binary);
    const std::string old{std::istreambuf_iterator<char>(in), {}};
    // An existing file with the same bytes is no conflict, so rerunning with the same count and
    // seed into the same folder succeeds; a read ending with badbit counts as a conflict.
    if (!in.bad() && old == file.text)
        return std::nullopt;
    return file.path.string() + " already exists and differs from the new one";
}

// Prints the message with the program prefix to standard error and returns the status that
// runVariants passes on.
int fail(const std::string &message)
{
    std::cerr << "netrel-calc: " << message << "\n";
    return BadInput;
}

} // namespace

int runVariants(const std::vector<std::string> &arguments)
{
    Options options;
    try {
        options = parse(arguments);
    } catch (const UsageError &error) {
        return fail(error.message + " (netrel-calc --help shows the usage)");
    }
    // A clock seed is used only without --seed, and it is printed at the end so that the set can
    // be made again.
    const std::uint64_t seed = options.seed ? *options.seed : clockSeed();
    const std::filesystem::path folder = options.folder;
    const char separator = localeSeparator();

    const std::vector<VariantNetwork> variants = makeVariants(options.count, seed);
    // One store serves every variant: putVariant overwrites experiment 1 each time, so the station
    // count, answers and file text are taken before the next variant replaces it.
    const auto store = std::make_unique<ExperimentStore>();
    std::vector<OutputFile> files;
    std::vector<VariantAnswers> answers;
    for (int k = 1; k <= options.count; ++k) {
        const VariantNetwork &variant = variants[static_cast<std::size_t>(k - 1)];
        putVariant(variant, *store, 1);
        VariantAnswers row{fileName(k, options.count),
                           store->StationCount[1],
                           static_cast<int>(variant.links.size()),
                           {}};
        // One answer row per course coefficient, in CourseCoefficients order, as writeTable and
        // answersCsv index them.
        for (const std::string_view digits : CourseCoefficients)
            row.byCoefficient.push_back(
                answerKey(*store, 1, coefficientValue(std::string(digits))));
        files.push_back({folder / row.file, writeNetworkText(*store, 1)});
        answers.push_back(std::move(row));
    }
    // The command repeats the count and the seed actually used, a clock seed included, and it
    // appears in both the report and the final message.
    const std::string command = "netrel-calc --variants " + std::to_string(options.count) +
                                " --seed " + std::to_string(seed) + " ПАПКА";
    // The two answer files come after every variant file, and the closing message relies on that
    // order.
    files.push_back({folder / "answers.txt", answersText(answers, command, separator)});
    files.push_back({folder / "answers.csv", answersCsv(answers, separator)});

    std::error_code error;
    // An existing folder is not an error, but the path must end up a directory.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        return fail("cannot make the folder '" + shownInMessage(options.folder, 4096) + "'" +
                    (error ? ": " + error.message() : std::string(": not a folder")));
    // Nothing is written while any file would replace another one.
    std::vector<std::string> conflicts;
    for (const OutputFile &file : files)
        if (const auto problem = conflict(file))
            conflicts.push_back(*problem);
    // Only the first conflict is quoted and the rest are counted: three conflicts add " (and 2
    // other files)".
    if (!conflicts.empty())
        return fail(shownInMessage(conflicts.front(), 4096) +
                    (conflicts.size() == 2 ? std::string(" (and 1 other file)")
                     : conflicts.size() > 2
                         ? " (and " + std::to_string(conflicts.size() - 1) + " other files)"
                         : std::string()) +
                    "; nothing was written: remove the old files or choose another folder");
    for (const OutputFile &file : files) {
        if (std::filesystem::exists(file.path))
            continue; // identical, as checked above
        std::ofstream out(file.path, std::ios::binary);
        out << file.text;
        out.close();
        // close flushes the stream, so a failed write shows in the state checked here.
        if (!out)
            return fail("cannot write '" + shownInMessage(file.path.string(), 4096) + "'");
    }

    const std::string where = std::filesystem::absolute(folder).lexically_normal().string();
    // files[files.size() - 3] is the last variant, because the two answer files follow it: with 5
    // variants, files holds 7 entries and index 4 is variant-05.net.
    std::cout << "Вариантов сети: " << options.count << " ("
              << files.front().path.filename().string()
              << (options.count > 1 ? " … " + files[files.size() - 3].path.filename().string()
                                    : std::string())
              << ") в папке " << where << "\n"
              << "Ключ ответов: answers.txt и answers.csv в той же папке\n"
              << "Зерно: " << seed << " (тот же набор: " << command << ")\n";
    std::cout.flush();
    // Returns BadInput when standard output has failed, even though every file was written.
    return std::cout ? 0 : BadInput;
}

} // namespace netrel
