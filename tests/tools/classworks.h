#pragma once

// Saved works of a class in a scratch folder, checked by netrel-calc --verify
// with the question file of the sources.

#include "netrelcalcrun.h"
#include "testpaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace netrel::testing {

inline const std::string Questions = sourceDir() + "/data/vopros.txt";

inline Result verify(const std::string &arguments)
{
    return run("--verify --questions " + Questions + " " + arguments, "C");
}

inline std::filesystem::path classFolders()
{
    return std::filesystem::temp_directory_path() /
           ("netrel-calc-class-" + std::to_string(getpid()));
}

// An empty folder of that name for one test.
inline std::filesystem::path folder(const std::string &name)
{
    const auto dir = classFolders() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class RemoveClassFolders : public ::testing::Environment
{
public:
    void TearDown() override { std::filesystem::remove_all(classFolders()); }
};
inline ::testing::Environment *const removeClassFolders =
    ::testing::AddGlobalTestEnvironment(new RemoveClassFolders);

inline std::string save(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

} // namespace netrel::testing
