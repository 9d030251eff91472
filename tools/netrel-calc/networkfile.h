#pragma once

#include "model/experimentstore.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace netrel {

// A network file that cannot be used; the message names the file and line.
class NetworkFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Input as it may appear in a message: control bytes (NUL among them) as
// \xNN so that the message stays one line, and at most `most` bytes of it
// followed by "...", cut before a UTF-8 sequence rather than inside one.
std::string shownInMessage(std::string_view text, std::size_t most);

// A network file takes a few hundred bytes; anything above this is refused
// before it is read.
inline constexpr std::size_t MaxNetworkFileBytes = 1 << 20;

// Reads `station X Y` and `link I J` lines, `#` comments and blank lines into
// experiment e of the store; a UTF-8 byte order mark at the start is skipped.
// A saved-work file of the program gives the network of its experiment
// `experiment` (1..4), which must then be chosen; 0 means a plain network
// file. Refuses anything but a regular file of at most MaxNetworkFileBytes,
// and a network of fewer than two stations.
void readNetworkFile(const std::string &path, ExperimentStore &store, int e, int experiment = 0);
void readNetworkText(const std::string &text, const std::string &name, ExperimentStore &store,
                     int e);

} // namespace netrel
