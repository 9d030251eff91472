#pragma once

// netrel-calc run as a teacher's script runs it: its exit status, standard
// output and standard error; networks written to a scratch folder.

#include "testpaths.h"
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace netrel::testing {

struct Result
{
    int status;
    std::string out;
    std::string err;
};

inline std::filesystem::path tempDir()
{
    auto dir =
        std::filesystem::temp_directory_path() / ("netrel-calc-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// `locale`, when given, is the program's LC_ALL and LANG; `workingFolder`
// the folder it runs in, else this one.
inline Result run(const std::string &arguments, const std::string &locale = {},
                  const std::string &workingFolder = {})
{
    const auto errFile = tempDir() / "stderr.txt";
    const std::string environment =
        locale.empty() ? std::string() : "env LC_ALL=" + locale + " LANG=" + locale + " ";
    const std::string into =
        workingFolder.empty() ? std::string() : "cd '" + workingFolder + "' && ";
    const std::string command = into + environment + netrel::testing::calcBinary() + " " +
                                arguments + " 2>" + errFile.string();
    Result result{};
    FILE *pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    return result;
}

inline std::string writeNetwork(const std::string &name, const std::string &text)
{
    const auto path = tempDir() / name;
    std::ofstream(path) << text;
    return path.string();
}

// The ten stations of the plan, every pair linked: 45 links.
inline std::string fullMeshOfTen()
{
    std::string text;
    for (int k = 0; k < 10; ++k)
        text += "station " + std::to_string(40 + 70 * k) + " " + std::to_string(40 + 45 * k) + "\n";
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            text += "link " + std::to_string(i) + " " + std::to_string(j) + "\n";
    return text;
}

} // namespace netrel::testing
