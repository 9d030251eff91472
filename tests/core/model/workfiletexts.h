#pragma once

// Pieces of saved-work texts and stores that the file's tests put together.

#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "model/experimentstore.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace netrel {

// Experiments 2 to 4, empty: what a file needs after its experiment 1.
inline const std::string Rest = "experiment 2\nexperiment 3\nexperiment 4\n";

inline std::string file(const std::string &firstExperiment)
{
    return "netrel-work 1\nexperiment 1\n" + firstExperiment + Rest;
}

inline std::string stations(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "station " + std::to_string(40 + 70 * k) + " 100\n";
    return text;
}

inline std::string points(int count)
{
    std::string text;
    for (int p = 1; p <= count; ++p)
        text += "point 0." + std::to_string(100 + p) + " 50\n";
    return text;
}

inline std::string words(int count, const std::string &word)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += " " + word;
    return text;
}

using Stations = std::vector<std::pair<int, int>>;
using Links = std::vector<std::pair<int, int>>;

inline void build(ExperimentStore &store, int e, const Stations &stations, const Links &links)
{
    for (const auto &[x, y] : stations)
        ASSERT_TRUE(addStation(store, e, x, y));
    for (const auto &[i, j] : links)
        addLink(store, e, i, j);
}

inline void run(ExperimentStore &store, UniformRandom &random, int e, double q, int K, int R)
{
    ASSERT_EQ(RunCalculation(store, e, q, K, R, random), CalculationOutcome::Done);
}

// Stores that hold every kind of field a file carries.
// A chain of three calculated at 0.9, 0.8 and 0.9 again: the merge leaves a
// copy of the last point above the count. A station added afterwards.
inline void chainMerged(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{100, 100}, {300, 100}, {500, 100}}, {{1, 2}, {2, 3}});
    run(s, random, e, 0.9, 50, 2);
    run(s, random, e, 0.8, 50, 2);
    run(s, random, e, 0.9, 50, 2);
    build(s, e, {{700, 400}}, {{3, 4}});
}

// Ten stations at rank 9 with 500 trials, then two deleted: the results keep
// the rows of the larger network.
inline void tenThenEight(ExperimentStore &s, UniformRandom &random, int e)
{
    Stations ring;
    for (int k = 0; k < MaxStations; ++k)
        ring.emplace_back(60 + 70 * k, k % 2 == 0 ? 80 : 450);
    Links links;
    for (int k = 1; k < MaxStations; ++k)
        links.emplace_back(k, k + 1);
    links.insert(links.end(), {{1, 10}, {1, 5}, {3, 8}, {2, 9}});
    build(s, e, ring, links);
    run(s, random, e, 0.95, 500, 9);
    run(s, random, e, 0.5, 500, 9);
    deleteStation(s, e, 10);
    deleteStation(s, e, 3);
}

// On the plan's edge pixels, never calculated.
inline void edgeStations(ExperimentStore &s, UniformRandom &, int e)
{
    build(s, e, {{1, 200}, {790, 521}, {400, 1}}, {{1, 3}});
}

// One station, rank 0, one trial.
inline void lonelyRankZero(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{300, 300}}, {});
    run(s, random, e, 0.07, 1, 0);
}

// One trial at rank 1 with coefficient 0 (every link fails), then 0.05; the
// series cleared afterwards as a key in the rank field does.
inline void clearedAfterOneTrial(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{100, 400}, {200, 300}}, {{1, 2}});
    run(s, random, e, 0.0, 1, 1);
    run(s, random, e, 0.05, 1, 1);
    clearSeries(s, e);
}

// A full series of 100 points.
inline void fullSeries(ExperimentStore &s, UniformRandom &random, int e)
{
    build(s, e, {{100, 100}, {150, 400}, {600, 300}}, {{1, 2}, {2, 3}, {1, 3}});
    for (int p = 100; p >= 1; --p)
        run(s, random, e, p / 1000.0 + 0.5, 3, 2);
}

} // namespace netrel
