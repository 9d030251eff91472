#pragma once

#include <string>

namespace netrel::testing {

// Where the sources, the data folder and netrel-calc are. Only testpaths.cpp
// is built with these folders, so that every other test file compiles the
// same wherever the checkout is, and a clone in another folder finds them
// compiled already (ccache keys on the command line).
const std::string &sourceDir();
const std::string &dataDir();
const std::string &calcBinary();

} // namespace netrel::testing
