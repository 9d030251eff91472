#pragma once

// netrel-calc --variants: individual networks for a class and their answer key.

#include <string>
#include <vector>

namespace netrel {

// The lines of --help about it.
inline constexpr const char *VariantsUsage =
    "       netrel-calc --variants N [--seed S] FOLDER\n"
    "  N different networks for a class (1..200), each connected, of 6..10 stations, as\n"
    "  FOLDER/variant-01.net ... (the program opens them with \"Открыть сеть…\"), and the\n"
    "  answer key FOLDER/answers.txt and answers.csv: for every variant, rank 1..n-1 and\n"
    "  coefficient 0,1 0,2 0,3 0,5 0,7 0,9 0,99 the exact expected number of connected\n"
    "  ordered pairs and its % of n(n-1) (CSV as --summary's); the same N and S give the\n"
    "  same files; without --seed the seed comes from the clock and is printed; FOLDER is\n"
    "  made when missing, and a file in it is never overwritten unless it is identical\n";

// The command line after "--variants"; the status netrel-calc exits with.
int runVariants(const std::vector<std::string> &arguments);

} // namespace netrel
