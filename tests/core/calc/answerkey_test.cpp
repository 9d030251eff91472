// The answer key against values worked out by hand and against going through
// every link state of the class's variants.
#include "calc/answerkey.h"

#include "calc/inputrules.h"
#include "enumeratedcounts.h"
#include "model/variants.h"
#include "testnetworks.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace netrel {
namespace {

TEST(AnswerKey, ChainOfThreeByHand)
{
    // Links of 100 pixels, 12.7 km, which the calculation takes as 12 km:
    // availability q^0.12 rounded to two decimals, worked out by hand.
    struct Case
    {
        const char *digits;
        double link;
    };
    const Case cases[] = {{"1", 0.76}, {"5", 0.92}, {"9", 0.99}, {"99", 1.00}};
    const auto store = std::make_unique<ExperimentStore>();
    addStation(*store, 2, 100, 200);
    addStation(*store, 2, 200, 200);
    addStation(*store, 2, 300, 200);
    addLink(*store, 2, 1, 2);
    addLink(*store, 2, 2, 3);
    for (const Case &c : cases) {
        const double p = c.link;
        const auto key = answerKey(*store, 2, coefficientValue(c.digits));
        ASSERT_EQ(key.size(), 2u) << c.digits;
        // Rank 1: the two links, both ways. Rank 2 adds 1-3 and 3-1 over both.
        const double expected[] = {4 * p, 4 * p + 2 * p * p};
        for (int r = 1; r <= 2; ++r) {
            const AnswerValue &value = key[static_cast<std::size_t>(r - 1)];
            EXPECT_EQ(value.rank, r);
            EXPECT_NEAR(value.pairs, expected[r - 1], 1e-12) << c.digits << ", rank " << r;
            EXPECT_NEAR(value.percent, expected[r - 1] / 6.0 * 100.0, 1e-10);
        }
    }
}

TEST(AnswerKey, LeavesTheStoreAsItWas)
{
    const auto store = std::make_unique<ExperimentStore>();
    putVariant(makeVariants(1, 5).front(), *store, 4);
    store->Availability100 = 0.95;
    const auto before = std::make_unique<ExperimentStore>(*store);
    EXPECT_FALSE(answerKey(*store, 4, 0.3).empty());
    EXPECT_TRUE(*store == *before);
}

TEST(AnswerKey, NothingForFewerThanTwoStations)
{
    const auto store = std::make_unique<ExperimentStore>();
    EXPECT_TRUE(answerKey(*store, 1, 0.5).empty());
    addStation(*store, 1, 100, 100);
    EXPECT_TRUE(answerKey(*store, 1, 0.5).empty());
}

TEST(AnswerKey, AgreesWithEveryLinkStateOfTheVariants)
{
    // The variants small enough to go through all their link states, at
    // every coefficient of the course.
    const auto store = std::make_unique<ExperimentStore>();
    int checked = 0;
    for (const VariantNetwork &variant : makeVariants(30, 31)) {
        if (variant.links.size() > 14 || checked == 6)
            continue;
        ++checked;
        putVariant(variant, *store, 1);
        const int n = store->StationCount[1];
        for (const auto digits : CourseCoefficients) {
            const double q = coefficientValue(std::string(digits));
            const auto key = answerKey(*store, 1, q);
            const auto planned = plannedNetwork(variant.stations, variant.links, q);
            const auto oracle = enumeratedExpectedCounts(*planned, 1, n - 1);
            ASSERT_EQ(key.size(), static_cast<std::size_t>(n - 1));
            ASSERT_EQ(oracle.size(), key.size());
            for (int r = 1; r < n; ++r) {
                const auto index = static_cast<std::size_t>(r - 1);
                EXPECT_NEAR(key[index].pairs, oracle[index], 1e-9)
                    << "0," << digits << ", rank " << r;
                EXPECT_NEAR(key[index].percent, oracle[index] * 100.0 / (n * (n - 1)), 1e-9);
            }
            // Links hardly fail at 0,99: nearly every pair joined at the top rank.
            if (digits == "99") {
                EXPECT_GT(key.back().percent, 90.0);
            }
        }
    }
    EXPECT_EQ(checked, 6);
}

} // namespace
} // namespace netrel
