#pragma once

// What the saved-work writer and reader share: the format's name and limits,
// the encoding of text values and the checks of a line's bytes and words.
// Not part of the program's interface; see model/workfile.h.

#include "model/experimentstore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace netrel::workfile {

inline constexpr std::string_view FormatName = "netrel-work";
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// More than the longest valid line (a counts line: 2 + 500 words), so that a
// huge line is refused before it is taken apart.
inline constexpr std::size_t MaxWords = 600;
// Words quoted in messages are cut to this many bytes.
inline constexpr std::size_t MaxExcerpt = 32;
// Ordered pairs of distinct stations: the largest count of one trial.
inline constexpr int MaxPairs = MaxStations * (MaxStations - 1);
inline constexpr int MaxPercent = 100;
// A rank is at most the station count less one.
inline constexpr int MaxPathRank = MaxStations - 1;
// Bounds of a test's points and percentage: any, as a question file sets
// the points.
inline constexpr std::int64_t MaxScore = std::numeric_limits<std::int64_t>::max();
// The longest surname, group or grade text.
inline constexpr std::size_t MaxTextBytes = 200;
// Presses of "Далее" a test record may hold.
inline constexpr std::size_t MaxTestPresses = 10000;

// The longest link the plan can hold, corner to corner, in whole kilometres,
// computed the way the calculation computes lengths.
inline int maxDistance()
{
    return static_cast<int>(
        std::sqrt(static_cast<double>(PlanWidth * PlanWidth + PlanHeight * PlanHeight)) *
        KmPerPixel);
}

// A line that breaks the format: where and why, one Russian sentence.
struct Failure
{
    int line;
    std::string message;
};

// A text value (a surname, a grade) as one word: the bytes that would end
// the word, start a comment or be refused as control characters are written
// as %XX, and so is % itself. Everything else, Cyrillic included, stays
// readable.
std::string encodedText(std::string_view text);

// A word as a message may quote it: cut to a few bytes on a character
// boundary. Words come from lines already checked to be clean UTF-8.
std::string inQuotes(std::string_view word);

// The first problem of a line's bytes, or an empty text: a byte that is not
// part of UTF-8 (a Windows-1251 file, say), a NUL or another control
// character. Tabs are blanks. A decoded text value may hold control
// characters; it only has to be UTF-8.
std::string byteProblem(std::string_view line, bool controlAllowed = false);

// Calls each(number, line) for the lines of a text, numbered from 1, without
// their LF or CR LF, until it returns false; gives the number of the last
// line it was called for.
template <typename Each> int forEachLine(std::string_view text, Each &&each)
{
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!each(++number, line))
            break;
    }
    return number;
}

// The words of a line without its comment; throws Failure for a line of
// more than MaxWords words.
std::vector<std::string_view> wordsOf(std::string_view line, int number);

} // namespace netrel::workfile
