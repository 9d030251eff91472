#include "model/variants.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace netrel {

std::uint64_t VariantRandom::next()
{
    m_state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

int VariantRandom::below(int bound)
{
    const auto range = static_cast<std::uint64_t>(bound);
    // The largest multiple of range that fits; draws above it are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value = next();
    while (value >= limit)
        value = next();
    return static_cast<int>(value % range);
}

namespace {

using Point = std::pair<int, int>;

std::int64_t squaredDistance(const Point &a, const Point &b)
{
    const std::int64_t dx = a.first - b.first;
    const std::int64_t dy = a.second - b.second;
    return dx * dx + dy * dy;
}

// True when p lies beside the segment a-b (between its ends) closer than the
// clearance, so that the link would seem to run through that station.
bool passesNear(const Point &a, const Point &b, const Point &p)
{
    const std::int64_t abx = b.first - a.first;
    const std::int64_t aby = b.second - a.second;
    const std::int64_t apx = p.first - a.first;
    const std::int64_t apy = p.second - a.second;
    const std::int64_t length2 = abx * abx + aby * aby;
    const std::int64_t along = abx * apx + aby * apy;
    if (along <= 0 || along >= length2)
        return false;
    const std::int64_t cross = abx * apy - aby * apx;
    const std::int64_t clearance2 =
        static_cast<std::int64_t>(VariantLinkClearance) * VariantLinkClearance;
    return cross * cross < clearance2 * length2;
}

bool blocked(const std::vector<Point> &stations, int i, int j)
{
    for (int k = 1; k <= static_cast<int>(stations.size()); ++k)
        if (k != i && k != j &&
            passesNear(stations[static_cast<std::size_t>(i - 1)],
                       stations[static_cast<std::size_t>(j - 1)],
                       stations[static_cast<std::size_t>(k - 1)]))
            return true;
    return false;
}

struct Candidate
{
    std::int64_t length2;
    int i;
    int j;

    auto operator<=>(const Candidate &) const = default;
};

std::vector<Point> placeStations(int n, VariantRandom &random, ExperimentStore &scratch)
{
    clearNetwork(scratch, 1);
    std::vector<Point> stations;
    const std::int64_t spacing2 = static_cast<std::int64_t>(VariantSpacing) * VariantSpacing;
    while (static_cast<int>(stations.size()) < n) {
        const Point p{VariantMargin + random.below(PlanWidth - 2 * VariantMargin + 1),
                      VariantMargin + random.below(PlanHeight - 2 * VariantMargin + 1)};
        const bool spaced = std::all_of(stations.begin(), stations.end(), [&](const Point &s) {
            return squaredDistance(s, p) >= spacing2;
        });
        // The editor's own rule too, so that the plan could have been drawn.
        if (spaced && isFreeSpot(scratch, 1, p.first, p.second)) {
            stations.push_back(p);
            addStation(scratch, 1, p.first, p.second);
        }
    }
    return stations;
}

// One network, or nothing when its stations leave no clear spanning tree.
std::optional<VariantNetwork> makeVariant(VariantRandom &random, ExperimentStore &scratch)
{
    const int n = VariantFewestStations + random.below(MaxStations - VariantFewestStations + 1);
    VariantNetwork variant;
    variant.stations = placeStations(n, random, scratch);
    const auto length2 = [&](int i, int j) {
        return squaredDistance(variant.stations[static_cast<std::size_t>(i - 1)],
                               variant.stations[static_cast<std::size_t>(j - 1)]);
    };

    // A spanning tree grown from station 1: each step adds one of the two
    // shortest links from the tree to a station outside it.
    std::set<Point> links;
    std::vector<bool> inTree(static_cast<std::size_t>(n + 1), false);
    inTree[1] = true;
    for (int added = 1; added < n; ++added) {
        std::vector<Candidate> nearest;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (inTree[static_cast<std::size_t>(i)] != inTree[static_cast<std::size_t>(j)] &&
                    !blocked(variant.stations, i, j))
                    nearest.push_back({length2(i, j), i, j});
        if (nearest.empty())
            return std::nullopt;
        std::sort(nearest.begin(), nearest.end());
        const int pick = random.below(std::min(2, static_cast<int>(nearest.size())));
        const Candidate &c = nearest[static_cast<std::size_t>(pick)];
        links.insert({c.i, c.j});
        inTree[static_cast<std::size_t>(c.i)] = inTree[static_cast<std::size_t>(c.j)] = true;
    }

    // A few extra links, each among the four shortest still missing.
    const int extra = random.below(n + 1);
    std::vector<Candidate> missing;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (!links.contains({i, j}) && !blocked(variant.stations, i, j))
                missing.push_back({length2(i, j), i, j});
    std::sort(missing.begin(), missing.end());
    for (int added = 0; added < extra && !missing.empty(); ++added) {
        const auto pick =
            static_cast<std::size_t>(random.below(std::min(4, static_cast<int>(missing.size()))));
        links.insert({missing[pick].i, missing[pick].j});
        missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    variant.links.assign(links.begin(), links.end());
    return variant;
}

// What stays the same when the stations are renumbered: each station's
// degree with its neighbours' degrees. Different patterns mean networks that
// differ as networks, not merely in numbering or placement.
std::vector<std::vector<int>> degreePattern(const VariantNetwork &variant)
{
    const std::size_t n = variant.stations.size();
    std::vector<std::vector<int>> neighbours(n);
    for (const auto &[i, j] : variant.links) {
        neighbours[static_cast<std::size_t>(i - 1)].push_back(j);
        neighbours[static_cast<std::size_t>(j - 1)].push_back(i);
    }
    std::vector<std::vector<int>> pattern;
    for (std::size_t k = 0; k < n; ++k) {
        std::vector<int> row;
        for (const int m : neighbours[k])
            row.push_back(static_cast<int>(neighbours[static_cast<std::size_t>(m - 1)].size()));
        std::sort(row.begin(), row.end());
        row.insert(row.begin(), static_cast<int>(neighbours[k].size()));
        pattern.push_back(row);
    }
    std::sort(pattern.begin(), pattern.end());
    return pattern;
}

} // namespace

std::vector<VariantNetwork> makeVariants(int count, std::uint64_t seed)
{
    if (count < 1 || count > MaxVariants)
        throw std::invalid_argument("the number of variants must be 1.." +
                                    std::to_string(MaxVariants));
    VariantRandom random(seed);
    const auto scratch = std::make_unique<ExperimentStore>();
    std::vector<VariantNetwork> variants;
    std::set<std::vector<std::vector<int>>> patterns;
    // Far more than the few redraws a set of 200 needs; a bound all the same.
    for (int attempt = 0; static_cast<int>(variants.size()) < count; ++attempt) {
        if (attempt > 1000 * MaxVariants)
            throw std::logic_error("cannot make enough different variants");
        std::optional<VariantNetwork> variant = makeVariant(random, *scratch);
        if (variant && patterns.insert(degreePattern(*variant)).second)
            variants.push_back(std::move(*variant));
    }
    return variants;
}

void putVariant(const VariantNetwork &variant, ExperimentStore &store, int e)
{
    clearNetwork(store, e);
    for (const auto &[x, y] : variant.stations)
        addStation(store, e, x, y);
    for (const auto &[i, j] : variant.links)
        addLink(store, e, i, j);
}

} // namespace netrel
