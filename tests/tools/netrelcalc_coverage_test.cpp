// netrel-calc --coverage: the calculation repeated with the next seeds, and
// the count of intervals that hold the exact value, as the exploration
// window's fifth view counts them.
#include "netrelcalcrun.h"
#include "testpaths.h"

#include "calc/calculation.h"
#include "calc/intervalcoverage.h"
#include "calc/uniformrandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace netrel::testing;

std::string ringFile()
{
    return netrel::testing::sourceDir() + "/data/examples/ring5.net";
}

// The count in the text and the JSON equals one made from the same seeds
// here, and every interval is the one a calculation of its seed gives.
TEST(NetrelCalcCoverage, CountsTheIntervalsOfTheNextSeeds)
{
    const Result json =
        run(ringFile() + " --coefficient 95 --trials 100 --rank 2 --seed 41 --coverage 100 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"coverage\": {\"first_seed\": 42, \"repetitions\": 100"),
              std::string::npos)
        << json.out;

    const Result plain =
        run(ringFile() + " --coefficient 95 --trials 100 --rank 2 --seed 41 --coverage 100");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const auto holdingAt = json.out.find("\"holding\": ");
    ASSERT_NE(holdingAt, std::string::npos);
    const int holding = std::stoi(json.out.substr(holdingAt + 11));
    EXPECT_GE(holding, 88);
    EXPECT_LE(holding, 100);
    EXPECT_NE(plain.out.find("95 % интервал содержит точное значение в " + std::to_string(holding) +
                             " из 100"),
              std::string::npos)
        << plain.out;
    EXPECT_NE(plain.out.find("повторён 100 раз с начальными числами 42, 43"), std::string::npos)
        << plain.out;

    // The same count from the same seeds in the core: the ring of the file,
    // calculated from seed 41 and repeated from 42 on.
    auto store = std::make_unique<netrel::ExperimentStore>();
    for (const auto &[x, y] : {std::pair{200, 100}, {450, 80}, {600, 260}, {380, 430}, {150, 330}})
        netrel::addStation(*store, 1, x, y);
    for (const auto &[i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 3}})
        netrel::addLink(*store, 1, i, j);
    netrel::UniformRandom random;
    random.setFixedSeed(41);
    netrel::RunCalculation(*store, 1, 0.95, 100, 2, random);
    const netrel::IntervalCoverage coverage =
        netrel::intervalCoverage(*store, 1, netrel::firstCoverageSeed(41), 100);
    EXPECT_EQ(coverage.holding, holding);
}

TEST(NetrelCalcCoverage, BadCountsAndNothingToRepeatAreRefused)
{
    for (const char *count : {"0", "1001", "99999", "x"}) {
        const Result r =
            run(ringFile() + " --coefficient 95 --trials 10 --rank 2 --coverage " + count);
        EXPECT_EQ(r.status, 2) << count;
        EXPECT_NE(r.err.find("--coverage"), std::string::npos) << r.err;
    }
    // Rank 0 counts no pairs: there is no interval to repeat.
    const std::string pair = writeNetwork("pair.net", "station 10 10\nstation 20 20\nlink 1 2\n");
    const Result r = run(pair + " --coefficient 95 --trials 10 --rank 0 --coverage 5");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--coverage"), std::string::npos) << r.err;
}

} // namespace
