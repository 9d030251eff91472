/*
 * Loads a network into one experiment slot of an ExperimentStore. readNetworkFile first checks
 * that the path is a regular file and reads at most one byte beyond the size limit. It then sends
 * the text either to readNetworkText, for plain station and link lines, or to the saved-work
 * reader, for a chosen experiment. Every failure is a NetworkFileError, named by file and, for
 * plain text, by line. shownInMessage shortens and escapes any file text or path before it goes
 * into a message.
 */
#include "networkfile.h"

#include "model/workfile.h"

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
    bool cut = false;
    if (text.size() > most) {
        std::size_t end = most;
        // If the byte just past the cut is a UTF-8 continuation byte, the cut moves back to that
        // character's lead byte. The kept text then never ends with half a character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, including tab, newline and DEL, become \xNN. Bytes of 0x80 and above pass
        // through unchanged, so UTF-8 text stays readable.
        if (byte < 0x20 || byte == 0x7F) {
            const char *const digits = "0123456789ABCDEF";
            result += "\\x";
            result += digits[byte >> 4];
            result += digits[byte & 0xF];
        } else {
            result += c;
        }
    }
    if (cut)
        result += "...";
    return result;
}

namespace {

// A word of the file quoted in a message.
std::string quotedWord(std::string_view word)
{
    return "'" + shownInMessage(word, 40) + "'";
}

// Splits on any whitespace, so spaces and tabs between words are equivalent.
std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

} // namespace

void readNetworkText(const std::string &text, const std::string &name, ExperimentStore &store,
                     int e)
{
    // The slot is cleared first. On an error, the stations and links read before the failing line
    // remain in it.
    clearNetwork(store, e);
    const std::string shownName = shownInMessage(name, 4096);
    // Editors on Windows like to start a UTF-8 file with a byte order mark.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Skipping the byte order mark keeps the first keyword from reading as unknown.
    std::istringstream in(text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size())
                                                          : text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const auto fail = [&](const std::string &message) {
            throw NetworkFileError(shownName + ":" + std::to_string(lineNumber) + ": " + message);
        };
        // Everything from the first # to the end of the line is a comment; a line with only a
        // comment is skipped.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        const auto w = words(line);
        if (w.empty())
            continue;
        // Accepts only a whole-word decimal int within low..high. For example, "3x" fails as not a
        // whole number and 0 fails the range.
        const auto number = [&](std::size_t index, int low, int high, const char *what) {
            if (index >= w.size())
                fail(std::string("missing ") + what);
            int value = 0;
            const std::string &s = w[index];
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            if (ec != std::errc() || end != s.data() + s.size())
                fail(std::string(what) + " " + quotedWord(s) + " is not a whole number");
            if (value < low || value > high)
                fail(std::string(what) + " " + std::to_string(value) + " is outside " +
                     std::to_string(low) + ".." + std::to_string(high));
            return value;
        };
        if (w[0] == "station") {
            if (w.size() != 3)
                fail("expected 'station X Y'");
            const int x = number(1, 1, PlanWidth, "X");
            const int y = number(2, 1, PlanHeight, "Y");
            // Checked after the coordinates, so an 11th station with bad coordinates reports the
            // coordinate error first.
            if (store.StationCount[e] >= MaxStations)
                fail("more than 10 stations");
            addStation(store, e, x, y);
        } else if (w[0] == "link") {
            if (w.size() != 3)
                fail("expected 'link I J'");
            const int n = store.StationCount[e];
            const int i = number(1, 1, MaxStations, "station number");
            const int j = number(2, 1, MaxStations, "station number");
            // Links may refer only to stations defined on earlier lines, so all station lines must
            // come before the links that use them.
            if (i > n || j > n)
                fail("link to station " + std::to_string(i > n ? i : j) +
                     ", which is not defined above");
            if (i == j)
                fail("link from station " + std::to_string(i) + " to itself");
            addLink(store, e, i, j);
        } else {
            fail("unknown keyword " + quotedWord(w[0]) + " (expected 'station' or 'link')");
        }
    }
    // Nothing to connect: refused like any other bad input.
    const int n = store.StationCount[e];
    if (n < 2)
        throw NetworkFileError(shownName + ": the network has " + std::to_string(n) +
                               (n == 1 ? " station" : " stations") + "; at least 2 are needed");
}

void readNetworkFile(const std::string &path, ExperimentStore &store, int e, int experiment)
{
    const std::string shownPath = shownInMessage(path, 4096);
    // Only a regular file has an end: a directory reads as nothing, a device
    // such as /dev/zero or a pipe may never end or block.
    std::error_code error;
    // This overload of status reports errors through the error code instead of throwing, and a
    // missing path comes back as not_found.
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
        throw NetworkFileError(shownPath + ": cannot open the file" +
                               (error ? " (" + error.message() + ")" : std::string()));
    if (type == std::filesystem::file_type::directory)
        throw NetworkFileError(shownPath + ": is a directory, not a network file");
    if (type != std::filesystem::file_type::regular)
        throw NetworkFileError(shownPath + ": is not a regular file");

    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw NetworkFileError(shownPath + ": cannot open the file");
    // One byte more than allowed tells a file at the limit from a longer one,
    // without reading all of a huge one.
    std::string text(MaxNetworkFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
        throw NetworkFileError(shownPath + ": cannot read the file");
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxNetworkFileBytes)
        throw NetworkFileError(shownPath + ": larger than 1 MB; a network file takes a few "
                                           "hundred bytes");
    // Work files need an experiment number and plain network files forbid one. Each mismatch is
    // refused with a message naming the other kind.
    if (!isWorkFileText(text)) {
        if (experiment != 0)
            throw NetworkFileError(shownPath + ": --experiment is for the program's saved-work "
                                               "files; this is a plain network file");
        readNetworkText(text, path, store, e);
        return;
    }
    if (experiment == 0)
        throw NetworkFileError(shownPath + ": a saved-work file of four experiments; choose one "
                                           "with --experiment N (1..4)");
    if (const auto error = readWorkFileNetwork(text, experiment, store, e))
        throw NetworkFileError(workFileErrorText(shownPath, *error));
    // readNetworkText checks the two-station minimum itself; for work files it is checked here.
    if (store.StationCount[e] < 2)
        throw NetworkFileError(shownPath + ": experiment " + std::to_string(experiment) +
                               " has fewer than two stations; there is nothing to calculate");
}

} // namespace netrel
