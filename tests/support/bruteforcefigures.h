#pragma once

// Link gains from duplicating and pair cut probabilities of a small network,
// counted by going through every state of its links: an independent check of
// the exact calculation's figures for the tests.

#include "model/experimentstore.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace netrel::testing {

struct BruteForceLink
{
    int i = 0; // i < j, from 1
    int j = 0;
    double p = 0.0;
};

struct BruteForceFigures
{
    double expected = 0.0;                // ordered pairs joined within the rank
    std::vector<double> duplicateGain;    // per link, as listed
    std::vector<std::vector<double>> cut; // [i][j] from 0: pair not joined
};

// The links of e's plan with their availabilities.
inline std::vector<BruteForceLink> bruteForceLinks(const ExperimentStore &store, int e)
{
    std::vector<BruteForceLink> links;
    for (int i = 1; i <= store.StationCount[e]; ++i)
        for (int j = i + 1; j <= store.StationCount[e]; ++j)
            if (store.AdjacencyMatrix[e][i][j] == 1)
                links.push_back({i, j, store.AvailabilityMatrix[e][i][j]});
    return links;
}

// Hops between every two of n stations with the links of `up` working.
inline std::vector<std::vector<int>> bruteForceHops(int n, const std::vector<BruteForceLink> &links,
                                                    unsigned up)
{
    constexpr int Far = 1 << 20;
    std::vector<std::vector<int>> hops(static_cast<std::size_t>(n), std::vector<int>(n, Far));
    for (int k = 0; k < n; ++k)
        hops[k][k] = 0;
    for (std::size_t l = 0; l < links.size(); ++l)
        if (up & (1U << l)) {
            hops[links[l].i - 1][links[l].j - 1] = 1;
            hops[links[l].j - 1][links[l].i - 1] = 1;
        }
    for (int m = 0; m < n; ++m)
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                hops[a][b] = std::min(hops[a][b], hops[a][m] + hops[m][b]);
    return hops;
}

inline double bruteForceExpected(int n, const std::vector<BruteForceLink> &links, int rank)
{
    double expected = 0.0;
    for (unsigned up = 0; up < (1U << links.size()); ++up) {
        double chance = 1.0;
        for (std::size_t l = 0; l < links.size(); ++l)
            chance *= (up & (1U << l)) ? links[l].p : 1.0 - links[l].p;
        const auto hops = bruteForceHops(n, links, up);
        int joined = 0;
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                joined += a != b && hops[a][b] <= rank;
        expected += chance * joined;
    }
    return expected;
}

// A network of at most a dozen links.
inline BruteForceFigures bruteForceFigures(int n, const std::vector<BruteForceLink> &links,
                                           int rank)
{
    BruteForceFigures figures;
    figures.expected = bruteForceExpected(n, links, rank);
    for (std::size_t l = 0; l < links.size(); ++l) {
        // A second, independent link beside it: the pair is up unless both fail.
        std::vector<BruteForceLink> doubled = links;
        doubled[l].p = 1.0 - (1.0 - links[l].p) * (1.0 - links[l].p);
        figures.duplicateGain.push_back(bruteForceExpected(n, doubled, rank) - figures.expected);
    }
    figures.cut.assign(static_cast<std::size_t>(n), std::vector<double>(n, 0.0));
    for (unsigned up = 0; up < (1U << links.size()); ++up) {
        double chance = 1.0;
        for (std::size_t l = 0; l < links.size(); ++l)
            chance *= (up & (1U << l)) ? links[l].p : 1.0 - links[l].p;
        const auto hops = bruteForceHops(n, links, up);
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b)
                if (a != b && hops[a][b] > rank)
                    figures.cut[a][b] += chance;
    }
    return figures;
}

// What the views should name for e's plan at `rank`: the links that gain
// most from a second one and the pairs cut most often, each set in station
// order, with the largest cut. `clear` when every other link and pair is
// well below them (a millionth of the figure), so that what counts as equal
// does not hinge on a tolerance.
struct ExpectedLeaders
{
    QStringList links;
    QStringList pairs;
    double cut = 0.0;
    bool clear = true;
};

inline ExpectedLeaders expectedLeaders(const ExperimentStore &store, int e, int rank)
{
    const std::vector<BruteForceLink> links = bruteForceLinks(store, e);
    const int n = store.StationCount[e];
    const BruteForceFigures figures = bruteForceFigures(n, links, rank);
    ExpectedLeaders leaders;
    const auto sort = [&](double best, double value, const QString &name, QStringList &names) {
        if (std::abs(value - best) <= 1e-12 * best)
            names << name;
        else if (value > best * (1.0 - 1e-6))
            leaders.clear = false;
    };
    double gain = 0.0;
    for (double g : figures.duplicateGain)
        gain = std::max(gain, g);
    for (std::size_t l = 0; l < links.size(); ++l)
        sort(gain, figures.duplicateGain[l],
             QStringLiteral("%1–%2").arg(links[l].i).arg(links[l].j), leaders.links);
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            leaders.cut = std::max(leaders.cut, figures.cut[a][b]);
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            sort(leaders.cut, figures.cut[a][b], QStringLiteral("%1–%2").arg(a + 1).arg(b + 1),
                 leaders.pairs);
    return leaders;
}

// The sentences the plan and the pair matrix should write of the leaders
// (up to four of them); the pairs' up to the cut's number.
inline QString linkSentence(const QStringList &links)
{
    return links.size() == 1 ? links.front() + QStringLiteral(": его выгоднее всего дублировать")
                             : links.join(QStringLiteral(" и ")) +
                                   QStringLiteral(": их выгоднее всего дублировать (равны)");
}

inline QString pairSentence(const QStringList &pairs, const QString &cut)
{
    return pairs.size() == 1
               ? QStringLiteral("Чаще всех рвётся пара %1: %2").arg(pairs.front(), cut)
               : QStringLiteral("Чаще всех рвутся пары %1 (поровну: %2")
                     .arg(pairs.join(QStringLiteral(" и ")), cut);
}

} // namespace netrel::testing
