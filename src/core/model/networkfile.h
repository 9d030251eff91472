#pragma once

#include "model/experimentstore.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace netrel {

// The network file: `station X Y` and `link I J` lines, `#` comments and
// blank lines, one network in plain text. netrel-calc calculates it; the
// program opens and saves the current experiment's plan in it, so that a
// teacher can hand out a network.

// A network file that cannot be used. what() is the English line that
// netrel-calc prints ("name:line: problem"); line() and russian() give the
// program's message through workFileErrorText.
class NetworkFileError : public std::runtime_error
{
public:
    NetworkFileError(const std::string &english, int line, std::string russian)
        : std::runtime_error(english), m_line(line), m_russian(std::move(russian))
    {}

    // 1-based line of the problem; 0 when it concerns the file as a whole.
    int line() const { return m_line; }
    // One Russian sentence without the file name or the line number.
    const std::string &russian() const { return m_russian; }

private:
    int m_line;
    std::string m_russian;
};

// Input as it may appear in a message: valid UTF-8 on one line. Control
// characters (NUL and tab among them) and bytes that are not part of UTF-8
// as \xNN; at most `most` bytes of the input followed by "...", cut before a
// character rather than inside one.
std::string shownInMessage(std::string_view text, std::size_t most);

// A network file takes a few hundred bytes; anything above this is refused
// before it is read.
inline constexpr std::size_t MaxNetworkFileBytes = 1 << 20;

// Reads `station X Y` and `link I J` lines, `#` comments and blank lines into
// experiment e of the store; a UTF-8 byte order mark at the start is skipped.
// A file that is not UTF-8 text (a picture, a Windows-1251 text) is refused
// as a whole, in one sentence that quotes none of its bytes.
// A saved-work file of the program gives the network of its experiment
// `experiment` (1..4), which must then be chosen; 0 means a plain network
// file. Refuses anything but a regular file of at most MaxNetworkFileBytes,
// and a network of fewer than two stations. On an error e's network may be
// half read: a caller that must keep it reads into a store of its own.
void readNetworkFile(const std::string &path, ExperimentStore &store, int e, int experiment = 0);
void readNetworkText(const std::string &text, const std::string &name, ExperimentStore &store,
                     int e);

// The text of a network file that holds experiment e's plan, under a `#`
// header in Russian; links are written once each, the lower station first.
std::string writeNetworkText(const ExperimentStore &store, int e);

// Replaces experiment e's network by experiment s's network of another store.
void takeNetwork(ExperimentStore &store, int e, const ExperimentStore &from, int s);

} // namespace netrel
