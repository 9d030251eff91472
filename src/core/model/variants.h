#pragma once

// Individual networks for a class: each student gets a variant of their own,
// made from a seed so that the teacher can make the same set again.

#include "model/experimentstore.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace netrel {

inline constexpr int MaxVariants = 200;
inline constexpr int VariantFewestStations = 6;
// Station centres keep this far from the plan's edges: the 29 x 29 picture
// stays whole in the editor, and isFreeSpot's empty slots at 0, 0 are far.
inline constexpr int VariantMargin = 40;
// The least distance between two station centres, so that the plan reads
// easily (isFreeSpot asks only for 35 pixels in x or in y).
inline constexpr int VariantSpacing = 70;
// A link passes no other station's centre closer than this, clear of its
// picture (29 x 29 pixels) with a little room.
inline constexpr int VariantLinkClearance = 28;

// One variant: station positions in plan pixels (station k at stations[k-1])
// and its links as station pairs i < j, in increasing order.
struct VariantNetwork
{
    std::vector<std::pair<int, int>> stations;
    std::vector<std::pair<int, int>> links;

    bool operator==(const VariantNetwork &) const = default;
};

// count networks (1..MaxVariants) from seed: each connected, of 6..10
// stations, with a spanning tree of short links and 0..n extra ones (n-1 to
// 2n-1 links). No two are alike even with the stations renumbered (their
// degree patterns differ). The same count and seed give the same networks on
// every platform, and a larger count begins with the networks of a smaller
// one. Throws std::invalid_argument for a count outside 1..MaxVariants.
std::vector<VariantNetwork> makeVariants(int count, std::uint64_t seed);

// Replaces experiment e's network by the variant.
void putVariant(const VariantNetwork &variant, ExperimentStore &store, int e);

// The small, portable generator the variants are drawn with (splitmix64).
class VariantRandom
{
public:
    explicit VariantRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next();
    // Uniform in 0..bound-1 for bound >= 1, without modulo bias.
    int below(int bound);

private:
    std::uint64_t m_state;
};

} // namespace netrel
