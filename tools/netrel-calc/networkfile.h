#pragma once

#include "model/experimentstore.h"

#include <stdexcept>
#include <string>

namespace netrel {

// A network file that cannot be used; the message names the file and line.
class NetworkFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads `station X Y` and `link I J` lines, `#` comments and blank lines into
// experiment e of the store.
void readNetworkFile(const std::string &path, ExperimentStore &store, int e);
void readNetworkText(const std::string &text, const std::string &name, ExperimentStore &store,
                     int e);

} // namespace netrel
