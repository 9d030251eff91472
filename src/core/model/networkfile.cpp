/*
 * Reads and writes one experiment's network as a plain text file of 'station X Y' and 'link I J'
 * lines, and can also take one experiment's network out of a saved-work file. readNetworkFile
 * checks that the path is a regular file within MaxNetworkFileBytes. It then hands the text to
 * readNetworkText or to the saved-work reader, depending on isWorkFileText and the experiment
 * number. Every refusal throws NetworkFileError with an English message prefixed by the shown
 * name, and the line where there is one, plus a Russian wording. shownInMessage escapes whatever
 * in names and words is not printable UTF-8.
 */
#include "model/networkfile.h"

#include "model/workfile.h"
#include "model/workfileschema.h"
#include "model/workfiletext.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace netrel {

std::string shownInMessage(std::string_view text, std::size_t most)
{
    const char *const digits = "0123456789ABCDEF";
    std::string result;
    // Works per character, not per byte. The lead byte fixes how long its UTF-8 sequence would be,
    // and the whole sequence is kept when the byte check finds nothing wrong. Otherwise only that
    // one byte is written as \xHH and the scan resumes at the next byte, so a 0xFF byte in a name
    // shows as \xFF.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence this byte would start; the saved-work reader's byte
        // check says whether it is a printable UTF-8 character. Tabs, too,
        // are escaped: a message is one line of visible text.
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view sequence = text.substr(i, length);
        const bool printable = lead != '\t' && workfile::byteProblem(sequence).empty();
        const std::size_t taken = printable ? sequence.size() : 1;
        // The limit counts input bytes. With most 40, a name of 50 ASCII letters shows its first
        // 40 followed by '...'.
        if (i + taken > most) {
            result += "...";
            break;
        }
        if (printable) {
            result += sequence;
        } else {
            result += "\\x";
            // The byte's two hexadecimal digits, high nibble first.
            result += digits[lead >> 4];
            result += digits[lead & 0xF];
        }
        i += taken;
    }
    return result;
}

namespace {

// A word of the file quoted in a message.
std::string quotedWord(std::string_view word)
{
    return "'" + shownInMessage(word, 40) + "'";
}

// Splits on any whitespace, so tabs and repeated spaces between fields are accepted.
std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

} // namespace

namespace {

// A problem of the file as a whole: the English and the Russian wording.
[[noreturn]] void refuse(const std::string &shownName, const std::string &english,
                         const std::string &russian)
{
    // The 0 takes the place that errors tied to one line fill with its number.
    throw NetworkFileError(shownName + ": " + english, 0, russian);
}

// What a number of the line is, in both languages.
struct NumberName
{
    const char *english;
    const char *russian;
};

constexpr NumberName XName{"X", "X"};
constexpr NumberName YName{"Y", "Y"};
constexpr NumberName StationName{"station number", "номер станции"};

// A word of the file quoted in a Russian message.
std::string russianWord(std::string_view word)
{
    return "«" + shownInMessage(word, 40) + "»";
}

// A picture, a document or a text in another encoding opened by mistake:
// told so in one sentence, never quoted, so that no message carries bytes
// that are not UTF-8. The check is the saved-work reader's, line by line.
void refuseNonText(std::string_view text, const std::string &shownName)
{
    constexpr std::string_view Sentence = "это не текстовый файл сети";
    // NUL bytes are looked for across the whole text before the per-line check, so a binary file
    // gets the message about a picture or document.
    if (text.find('\0') != std::string_view::npos)
        refuse(shownName, "not a text network file (NUL bytes: a picture or another binary file)",
               std::string(Sentence) + " — в нём нулевые байты, как в картинке или документе");
    // The first line whose bytes fail the check stops the read, naming that line and the problem
    // the check reported.
    workfile::forEachLine(text, [&](int number, std::string_view line) {
        if (const std::string problem = workfile::byteProblem(line); !problem.empty())
            throw NetworkFileError(shownName + ":" + std::to_string(number) +
                                       ": not a text network file (bytes that are not UTF-8, "
                                       "or a control character)",
                                   number, std::string(Sentence) + " — " + problem);
        return true;
    });
}

} // namespace

void readNetworkText(const std::string &text, const std::string &name, ExperimentStore &store,
                     int e)
{
    // Clearing comes first, so a file refused part way through leaves e holding only what was read
    // before the bad line, never its old plan.
    clearNetwork(store, e);
    // Names are escaped and capped at 4096 bytes before they go into any message.
    const std::string shownName = shownInMessage(name, 4096);
    // Editors on Windows like to start a UTF-8 file with a byte order mark.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view body =
        std::string_view(text).substr(text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0);
    refuseNonText(body, shownName);
    std::istringstream in{std::string(body)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const auto fail = [&](const std::string &english, const std::string &russian) {
            throw NetworkFileError(shownName + ":" + std::to_string(lineNumber) + ": " + english,
                                   lineNumber, russian);
        };
        // Everything from '#' on is a comment, even a '#' inside a word. Blank lines and
        // comment-only lines are skipped.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        const auto w = words(line);
        if (w.empty())
            continue;
        // Reads field index as a whole int within low..high. It throws on a missing field, on
        // trailing characters such as '12x' or '1.5', and on a value out of range. from_chars
        // takes a leading '-' but not '+', so '+5' is refused as not a whole number.
        const auto number = [&](std::size_t index, int low, int high, NumberName what) {
            if (index >= w.size())
                fail(std::string("missing ") + what.english,
                     std::string("нет числа ") + what.russian);
            int value = 0;
            const std::string &s = w[index];
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            if (ec != std::errc() || end != s.data() + s.size())
                fail(std::string(what.english) + " " + quotedWord(s) + " is not a whole number",
                     std::string(what.russian) + " " + russianWord(s) + " — не целое число");
            const std::string range = std::to_string(low) + ".." + std::to_string(high);
            if (value < low || value > high)
                fail(std::string(what.english) + " " + std::to_string(value) + " is outside " +
                         range,
                     std::string(what.russian) + " " + std::to_string(value) + " вне пределов " +
                         range);
            return value;
        };
        // The lines of a network are those of a saved-work section's plan.
        if (w[0] == workfile::keyword(workfile::Line::Station)) {
            // Exactly three words are required, so extra numbers are refused rather than ignored.
            if (w.size() != 3)
                fail("expected 'station X Y'", "ожидалась строка «station X Y»");
            // Coordinates start at 1 because a 0 coordinate marks an empty slot in the store.
            const int x = number(1, 1, PlanWidth, XName);
            const int y = number(2, 1, PlanHeight, YName);
            // Checked here so the file gets a message; addStation on its own would only return
            // false.
            if (store.StationCount[e] >= MaxStations)
                fail("more than 10 stations", "станций больше 10");
            addStation(store, e, x, y);
        } else if (w[0] == workfile::keyword(workfile::Line::Link)) {
            if (w.size() != 3)
                fail("expected 'link I J'", "ожидалась строка «link I J»");
            const int n = store.StationCount[e];
            const int i = number(1, 1, MaxStations, StationName);
            const int j = number(2, 1, MaxStations, StationName);
            // Links may name only stations from earlier lines, so every link must follow the
            // stations it joins.
            if (i > n || j > n) {
                const std::string k = std::to_string(i > n ? i : j);
                fail("link to station " + k + ", which is not defined above",
                     "путь к станции " + k + ", которой нет в строках выше");
            }
            if (i == j)
                fail("link from station " + std::to_string(i) + " to itself",
                     "путь от станции " + std::to_string(i) + " к ней самой");
            // A link given twice, or in both directions, just sets the same pair again.
            addLink(store, e, i, j);
        } else {
            fail("unknown keyword " + quotedWord(w[0]) + " (expected 'station' or 'link')",
                 "неизвестное слово " + russianWord(w[0]) + " (ожидалось «station» или «link»)");
        }
    }
    // Nothing to connect: refused like any other bad input.
    const int n = store.StationCount[e];
    // For example, a file with one station and no links ends here with 'the network has 1 station;
    // at least 2 are needed'.
    if (n < 2)
        refuse(shownName,
               "the network has " + std::to_string(n) + (n == 1 ? " station" : " stations") +
                   "; at least 2 are needed",
               "в сети " + std::string(n == 1 ? "одна станция" : "нет станций") +
                   ", а нужны хотя бы две");
}

void readNetworkFile(const std::string &path, ExperimentStore &store, int e, int experiment)
{
    const std::string shownPath = shownInMessage(path, 4096);
    // Only a regular file has an end: a directory reads as nothing, a device
    // such as /dev/zero or a pipe may never end or block.
    std::error_code error;
    // status with an error_code does not throw. A missing path gives not_found and other failures
    // give none, both with error set.
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
        refuse(shownPath,
               "cannot open the file" + (error ? " (" + error.message() + ")" : std::string()),
               "файл не открывается: его нет или к нему нет доступа");
    if (type == std::filesystem::file_type::directory)
        refuse(shownPath, "is a directory, not a network file", "это папка, а не файл сети");
    if (type != std::filesystem::file_type::regular)
        refuse(shownPath, "is not a regular file", "это не обычный файл");

    std::ifstream file(path, std::ios::binary);
    if (!file)
        refuse(shownPath, "cannot open the file", "файл не открывается");
    // One byte more than allowed tells a file at the limit from a longer one,
    // without reading all of a huge one.
    std::string text(MaxNetworkFileBytes + 1, '\0');
    // Reads at most MaxNetworkFileBytes + 1 bytes. A short read sets eof and fail but not bad, so
    // only bad counts as a read error.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
        refuse(shownPath, "cannot read the file", "файл не читается");
    // gcount is the number of bytes the read actually delivered, so the text shrinks to the file's
    // real size.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxNetworkFileBytes)
        refuse(shownPath, "larger than 1 MB; a network file takes a few hundred bytes",
               "файл больше 1 МБ, а файл сети занимает несколько сотен байт");
    // A plain network file takes no experiment number and a saved-work file needs one, so a wrong
    // pairing is refused either way.
    if (!isWorkFileText(text)) {
        if (experiment != 0)
            refuse(shownPath,
                   "--experiment is for the program's saved-work files; this is a plain network "
                   "file",
                   "номер опыта выбирают только в файле сохранённых опытов, а это файл сети");
        // The raw path goes on, not shownPath, because readNetworkText escapes the name itself.
        readNetworkText(text, path, store, e);
        return;
    }
    if (experiment == 0)
        refuse(shownPath,
               "a saved-work file of four experiments; choose one with --experiment N (1..4)",
               "это файл сохранённых опытов, а не сети: его открывают командой «Открыть "
               "опыты…» окна «Выполнение работы»");
    // The saved-work reader returns a problem instead of throwing. Here it becomes a
    // NetworkFileError carrying that problem's line and message.
    if (const auto error = readWorkFileNetwork(text, experiment, store, e))
        throw NetworkFileError(workFileErrorText(shownPath, *error), error->line, error->message);
    // A saved-work experiment with fewer than two stations is refused, as a plain file with too
    // few is.
    if (store.StationCount[e] < 2)
        refuse(shownPath,
               "experiment " + std::to_string(experiment) +
                   " has fewer than two stations; there is nothing to calculate",
               "в опыте " + std::to_string(experiment) + " меньше двух станций");
}

std::string writeNetworkText(const ExperimentStore &store, int e)
{
    const int n = store.StationCount[e];
    std::string links;
    int linkCount = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (store.AdjacencyMatrix[e][i][j] != 0 || store.AdjacencyMatrix[e][j][i] != 0) {
                links += workfile::name(workfile::Line::Link) + " " + std::to_string(i) + " " +
                         std::to_string(j) + "\n";
                ++linkCount;
            }
        }
    }
    // Every header line starts with '#', which readNetworkText strips, so the output reads back as
    // the same stations and links.
    std::string text = "# Сеть для лабораторной работы netrel: откройте её командой «Открыть "
                       "сеть…»\n"
                       "# в редакторе сети или в окне «Выполнение работы».\n"
                       "# station X Y: станция (X 1.." +
                       std::to_string(PlanWidth) + ", Y 1.." + std::to_string(PlanHeight) +
                       ", пиксели плана по 0,127 км);\n"
                       "# link I J: соединительный путь между станциями I и J.\n"
                       "# Станций: " +
                       std::to_string(n) + ", путей: " + std::to_string(linkCount) + ".\n\n";
    // Stations are written in slot order, so station k of the file is slot k and the link numbers
    // stay valid on reading.
    for (int k = 1; k <= n; ++k)
        text += workfile::name(workfile::Line::Station) + " " +
                std::to_string(store.StationX[e][k]) + " " + std::to_string(store.StationY[e][k]) +
                "\n";
    if (!links.empty())
        text += "\n" + links;
    return text;
}

// Copies whole arrays from experiment s of another store, slots above the count included, and
// clears nothing first. Unlike copyNetwork, e and s may name the same number in different stores.
void takeNetwork(ExperimentStore &store, int e, const ExperimentStore &from, int s)
{
    store.StationCount[e] = from.StationCount[s];
    store.StationX[e] = from.StationX[s];
    store.StationY[e] = from.StationY[s];
    store.AdjacencyMatrix[e] = from.AdjacencyMatrix[s];
}

} // namespace netrel
