/*
 * Each path is built once, on the first call, from definitions given at compile time, and is kept
 * in a function-local static string.
 */
#include "testpaths.h"

namespace netrel::testing {

const std::string &sourceDir()
{
    static const std::string folder = NETREL_SOURCE_DIR;
    return folder;
}

const std::string &dataDir()
{
    static const std::string folder = NETREL_SOURCE_DIR "/data";
    return folder;
}

const std::string &calcBinary()
{
    static const std::string program = NETREL_CALC_BINARY;
    return program;
}

} // namespace netrel::testing
