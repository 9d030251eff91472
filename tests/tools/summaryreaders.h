#pragma once

// Readers of --summary's output written for the tests alone: a CSV parser
// that keeps whether a field was quoted, a JSON checker, and the exact
// expected count found by going through every link state.

#include "model/experimentstore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace netrel::testing {

struct CsvField
{
    std::string text;
    bool quoted = false;
};

// Fields separated by ';', rows ended by CRLF, quoted fields with doubled
// quotes inside. Sets `error` on anything else (a bare LF, a stray quote).
std::vector<std::vector<CsvField>> parseCsv(const std::string &text, std::string &error);

// True when `text` is one JSON value and nothing else; `error` says where not.
bool validJson(const std::string &text, std::string &error);

// The expected number of ordered pairs joined within r hops, r = 1..R, of
// experiment e with the availabilities of AvailabilityMatrix[e]: every one of
// the 2^links states weighed by its probability.
std::vector<double> enumeratedPairs(const ExperimentStore &store, int e, int R);

} // namespace netrel::testing
