// netrel-calc --verify and --summary run as a teacher would over saved works.
#include "netrelcalcrun.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "model/workfile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace netrel {
namespace {

using netrel::testing::Result;

// In the C locale unless another is asked for, whatever the tests run in.
Result run(const std::string &arguments, const std::string &locale = "C")
{
    return netrel::testing::run(arguments, locale);
}

// One folder per process id, created on every call, so parallel runs of the test program do not
// share works.
std::filesystem::path tempDir()
{
    auto dir =
        std::filesystem::temp_directory_path() / ("netrel-calc-verify-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The works of a run go with it.
class RemoveTempDir : public ::testing::Environment
{
public:
    void TearDown() override { std::filesystem::remove_all(tempDir()); }
};
// Registered during static initialisation. Google Test takes ownership of the environment object
// and calls its TearDown at the end.
[[maybe_unused]] ::testing::Environment *const removal =
    ::testing::AddGlobalTestEnvironment(new RemoveTempDir);

// Creates the parent folders, then writes the text byte for byte.
std::string save(const std::filesystem::path &path, const std::string &text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// A work saved after three calculations of experiment 1 (0.9 first, then a
// smaller and a middle coefficient, so the series was reordered) and one of
// experiment 3.
std::string savedWork(const std::string &surname)
{
    auto store = std::make_unique<ExperimentStore>();
    const int places[][2] = {{100, 100}, {500, 100}, {500, 450}, {100, 450}, {300, 270}};
    for (const auto &[x, y] : places)
        addStation(*store, 1, x, y);
    for (int i = 1; i <= 4; ++i)
        addLink(*store, 1, i, i % 4 + 1);
    addLink(*store, 1, 1, 5);
    addLink(*store, 1, 3, 5);
    copyNetwork(*store, 3, 1);
    struct Calculation
    {
        int e;
        double q;
        int K;
        int R;
        std::uint64_t seed;
    };
    const Calculation calculations[] = {
        {1, 0.9, 60, 3, 101}, {1, 0.5, 40, 2, 202}, {1, 0.8, 80, 3, 303}, {3, 0.7, 50, 4, 404}};
    // Works of different students hold different seeds, as calculations
    // made at different times do; equal ones would be copies.
    const std::uint64_t apart = surname == "Петров" ? 0 : 1000 * surname.size();
    for (const Calculation &c : calculations) {
        UniformRandom random;
        random.setFixedSeed(c.seed + apart);
        RunCalculation(*store, c.e, c.q, c.K, c.R, random);
    }
    // The test and its re-scoring are the subject of the class tests.
    StudentRecord student{surname, "ИКТ-21", std::nullopt};
    return writeWorkFile(*store, {}, student);
}

// The text with the first line starting with `start` changed by `change`.
std::string edited(std::string text, const std::string &start,
                   const std::function<std::string(const std::string &)> &change)
{
    const std::size_t at = text.find("\n" + start) + 1;
    EXPECT_GT(at, 0u) << start;
    const std::size_t end = text.find('\n', at);
    return text.replace(at, end - at, change(text.substr(at, end - at)));
}

// Whitespace-separated words. Joining them back puts single spaces between them.
std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        w.push_back(word);
    return w;
}

std::string joined(const std::vector<std::string> &w)
{
    std::string line;
    for (const std::string &word : w)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

// Always returns a different number: 303 gives 302, and 0 gives 1. std::stoi throws on a word that
// is not a number.
std::string otherNumber(const std::string &word)
{
    const int value = std::stoi(word);
    return std::to_string(value > 0 ? value - 1 : value + 1);
}

// An unchanged work verifies with status 0 and one line naming the file, student and group.
TEST(NetrelCalcVerify, AnUntouchedWorkReproduces)
{
    const std::string file = save(tempDir() / "good.netrel", savedWork("Петров"));
    const Result r = run("--verify " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, file + ": Петров ИКТ-21: результаты воспроизводятся\n");
}

// Each case changes one number of the saved work. Verify must return status 1 and name what no
// longer matches.
TEST(NetrelCalcVerify, ANumberChangedByHandIsNamed)
{
    const std::string work = savedWork("Петров");
    const struct
    {
        const char *what;
        std::string text;
        const char *named;
    } cases[] = {
        {"a count",
         edited(work, "counts 1 ",
                [](const std::string &line) {
                    auto w = words(line);
                    w[4] = otherNumber(w[4]);
                    return joined(w);
                }),
         "опыт 1, число связей ранга 1 в испытании 3: записано "},
        {"an average",
         edited(work, "average 2 ",
                [](const std::string &line) {
                    auto w = words(line);
                    // w[2] is replaced by whichever later word differs from it. If both are equal
                    // to it, the line is unchanged and the ASSERT_NE below stops the case.
                    w[2] = w[3] != w[2] ? w[3] : w[4];
                    return joined(w);
                }),
         "опыт 1, среднее без округления ранга 2: записано "},
        {"a point's percentage",
         edited(work, "point 0.8 ",
                [](const std::string &line) {
                    auto w = words(line);
                    w[2] = otherNumber(w[2]);
                    return joined(w);
                }),
         "опыт 1, точка 2 (Кгот. 0,8), нормированный % ранга 1: записано "},
        {"a seed",
         edited(work, "seed ",
                [](const std::string &line) {
                    auto w = words(line);
                    w[1] = otherNumber(w[1]);
                    return joined(w);
                }),
         "опыт 1, начальное число датчика последнего расчёта 302, а у точки 2 (Кгот. 0,8) 303"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Guards against an edit that left the text unchanged and so tests nothing.
        ASSERT_NE(c.text, work);
        const std::string file = save(tempDir() / "tampered.netrel", c.text);
        const Result r = run("--verify " + file);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.starts_with(file + ": Петров ИКТ-21: результаты не воспроизводятся: "))
            << r.out;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    }
}

// Replaces the first line with "netrel-work 3". Then, from each occurrence of "pointinputs"
// through the end of its line, the text is erased.
std::string olderVersion(const std::string &work)
{
    std::string text = "netrel-work 3" + work.substr(work.find('\n'));
    for (std::size_t at; (at = text.find("pointinputs")) != std::string::npos;)
        text.erase(at, text.find('\n', at) + 1 - at);
    return text;
}

// One verify run over two files prints one line for each, in argument order. Status is 1 as soon
// as any file cannot be verified.
TEST(NetrelCalcVerify, AnOlderFileIsNamedNotVerifiable)
{
    const std::string good = save(tempDir() / "a.netrel", savedWork("Иванов"));
    const std::string old = save(tempDir() / "b.netrel", olderVersion(savedWork("Сидоров")));
    const Result r = run("--verify " + good + " " + old);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, good + ": Иванов ИКТ-21: результаты воспроизводятся\n" + old +
                         ": Сидоров ИКТ-21: не проверяется: записан прежней версией программы\n");
}

// The plan edited with the editor open between two calculations: the series
// keeps a point whose network the file no longer holds.
TEST(NetrelCalcVerify, APointOfAnEarlierPlanIsNamedNotVerifiable)
{
    // The first calculation runs on station 2 at (400,300). The move to (500,300) comes before the
    // second, so point 1 belongs to the earlier network.
    auto store = std::make_unique<ExperimentStore>();
    addStation(*store, 2, 100, 100);
    addStation(*store, 2, 400, 300);
    addLink(*store, 2, 1, 2);
    UniformRandom random;
    random.setFixedSeed(1);
    RunCalculation(*store, 2, 0.5, 30, 1, random);
    moveStation(*store, 2, 2, 500, 300);
    random.setFixedSeed(2);
    RunCalculation(*store, 2, 0.9, 30, 1, random);
    const std::string file = save(tempDir() / "edited.netrel",
                                  writeWorkFile(*store, {}, {"Орлова", "ИКТ-22", std::nullopt}));
    const Result r = run("--verify " + file);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, file + ": Орлова ИКТ-22: не проверяется: опыт 2, расчёт серии 1 (Кгот. 0,5): "
                            "сделан на другой сети, чем последний расчёт (план менялся при "
                            "открытом редакторе)\n");
}

// Recreated from scratch on each call. It holds three works, the third with point 1 (0.5) changed,
// one .netrel that is not a work, and a text file.
std::string summaryFolder()
{
    const auto folder = tempDir() / "group";
    std::filesystem::remove_all(folder);
    save(folder / "1-ivanov.netrel", savedWork("Иванов"));
    save(folder / "2-petrov.netrel", savedWork("Петров"));
    save(folder / "3-sidorov.netrel",
         edited(savedWork("Сидоров"), "point 0.5 ", [](const std::string &line) {
             auto w = words(line);
             w[2] = otherNumber(w[2]);
             return joined(w);
         }));
    save(folder / "4-notes.netrel", "списки группы\n");
    save(folder / "readme.txt", "not a work\n");
    return folder.string();
}

// --summary without a folder, or with an unknown option, and --verify without files are each
// refused with status 2.
TEST(NetrelCalcSummary, BadUsageIsRefused)
{
    EXPECT_EQ(run("--summary").status, 2);
    EXPECT_EQ(run("--summary --xml " + summaryFolder()).status, 2);
    EXPECT_EQ(run("--verify").status, 2);
}

} // namespace
} // namespace netrel
