#pragma once

#include "model/experimentstore.h"

#include <array>
#include <cstdint>
#include <vector>

namespace netrel {

// The random trials of experiment e's last calculation, drawn again from the
// seed that calculation started from: the same generator and the same draw
// per linked pair in the same order as runTrials, so trial k here is trial k
// there.
class TrialReplay
{
public:
    // Draws the K = store.TrialCount[e] trials of e's last calculation again
    // (availabilities, stations and rank R = PathRank[e] from the store, the
    // seed given). Cheap: K * links draws. Throws std::invalid_argument for
    // an unknown experiment or counts outside the store's limits.
    TrialReplay(const ExperimentStore &store, int e, std::uint64_t seed);

    int trialCount() const { return static_cast<int>(m_trials.size()); }
    int rank() const { return m_rank; }
    int stationCount() const { return m_stations; }

    // Whether the link i-j worked in trial k (1..K); stations 1-based, either
    // order. False for a pair without a link.
    bool linkUp(int k, int i, int j) const;
    // Per station 1..n at index i-1: 0 for the source, 1..R hops, -1 not
    // reached within R.
    std::vector<int> hopDistances(int k, int source) const;
    // Ordered pairs joined within r hops in trial k, r 1..R.
    int connectedPairs(int k, int r) const;
    // The arguments above out of range throw std::out_of_range.

private:
    using BitRow = std::uint16_t;
    using Rows = std::array<BitRow, MaxStations + 1>;

    const Rows &trial(int k) const;

    int m_stations = 0;
    int m_rank = 0;
    // Row i of a trial: the stations whose link to i worked, and i itself.
    std::vector<Rows> m_trials;
};

} // namespace netrel
