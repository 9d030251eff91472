#include "model/workfile.h"
#include "testpaths.h"
#include "workfiletexts.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace netrel {
namespace {

// A file of the present version with every kind of line the format has,
// written once by the writer from the work below and checked in. Set
// NETREL_UPDATE_GOLDEN=1 to write it again after a deliberate change of the
// format (and raise its version).
const std::string GoldenPath = "/tests/core/model/fixtures/everyline.netrel";

std::string golden()
{
    std::ifstream in(netrel::testing::sourceDir() + GoldenPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The student's work: experiment 1 calculated three times, saved, opened and
// calculated again (so its series has an "opened" between calculations),
// then a station added (so the plan differs from the calculated network);
// experiment 2 a larger network calculated at rank 9 with stations deleted
// since; experiment 3 never calculated; experiment 4 a lonely station.
std::string everyLineWork()
{
    auto store = std::make_unique<ExperimentStore>();
    UniformRandom random;
    random.setFixedSeed(20261217);
    build(*store, 1, {{100, 100}, {300, 100}, {500, 100}}, {{1, 2}, {2, 3}});
    run(*store, random, 1, 0.9, 50, 2);
    run(*store, random, 1, 0.8, 50, 2);
    run(*store, random, 1, 0.9, 50, 2);
    tenThenEight(*store, random, 2);
    edgeStations(*store, random, 3);
    lonelyRankZero(*store, random, 4);

    const WorkFileResult saved = readWorkFile(writeWorkFile(*store, WorkInputs{}));
    EXPECT_TRUE(saved) << saved.error.message;
    if (!saved)
        return {};
    applyWorkFile(*store, *saved.data);
    run(*store, random, 1, 0.85, 40, 2);
    build(*store, 1, {{700, 400}}, {{3, 4}});
    store->CurrentExperiment = 2;

    const WorkInputs inputs{ExperimentInputs{"85", "40", "2"}, ExperimentInputs{"5", "500", "9"},
                            ExperimentInputs{}, ExperimentInputs{"07", "1", ""}};
    TestRecord test{
        17, 85, "Хорошо (4)", "2026-12-17", std::vector<std::uint8_t>{}, 0x0123456789abcdefULL};
    // More presses than one line takes, one of them with nothing ticked.
    for (int press = 0; press < 45; ++press)
        test.answers->push_back(static_cast<std::uint8_t>(press % 7 == 3 ? 0 : 1u << (press % 5)));
    const StudentRecord student{"Петров Иван", "ИКТ-21", test};
    return writeWorkFile(*store, inputs, student);
}

// Equal texts, or where they first part: a whole file would drown the
// difference.
void expectSameText(const std::string &actual, const std::string &expected)
{
    if (actual == expected)
        return;
    std::istringstream a(actual);
    std::istringstream e(expected);
    std::string lineA;
    std::string lineE;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE) {
            ADD_FAILURE() << "the texts differ only in their line ends";
            return;
        }
        if (moreA != moreE || lineA != lineE) {
            ADD_FAILURE() << "line " << number
                          << " differs:\n written: " << (moreA ? lineA : "(end)")
                          << "\n    file: " << (moreE ? lineE : "(end)");
            return;
        }
    }
}

TEST(WorkFileGolden, TheSameWorkIsWrittenAsTheCheckedInFile)
{
    const std::string written = everyLineWork();
    if (const char *update = std::getenv("NETREL_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(netrel::testing::sourceDir() + GoldenPath, std::ios::binary) << written;
        GTEST_SKIP() << "written " << GoldenPath;
    }
    const std::string text = golden();
    ASSERT_TRUE(text.starts_with("netrel-work " + std::to_string(WorkFileVersion) + "\n"))
        << "no file at " << GoldenPath << " of this version; see NETREL_UPDATE_GOLDEN";
    expectSameText(written, text);
}

TEST(WorkFileGolden, TheCheckedInFileReadsAndWritesBackByteForByte)
{
    const std::string text = golden();
    const WorkFileResult result = readWorkFile(text);
    ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
    expectSameText(writeWorkFile(result.data->store, result.data->inputs, result.data->student),
                   text);
}

} // namespace
} // namespace netrel
