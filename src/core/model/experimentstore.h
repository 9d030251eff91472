#pragma once

#include "model/array1.h"

#include <cstdint>
#include <string>
#include <vector>

namespace netrel {

inline constexpr int ExperimentCount = 4;
inline constexpr int MaxStations = 10;
inline constexpr int MaxRanks = 20;
inline constexpr int ShownRanks = 10;
inline constexpr int MaxTrials = 500;
inline constexpr int MaxPoints = 100;

// Plan size in pixels of the editor's drawing panel; one pixel is 0.127 km.
inline constexpr int PlanWidth = 790;
inline constexpr int PlanHeight = 521;
inline constexpr double KmPerPixel = 0.127;

using StationMatrix = Array1<Array1<std::int32_t, MaxStations>, MaxStations>;
using ValueMatrix = Array1<Array1<double, MaxStations>, MaxStations>;

inline constexpr double UnknownCoefficient = -1.0;

// Colour as 0x00BBGGRR: low byte red, next green, third blue.
using ColourValue = std::uint32_t;
constexpr ColourValue rgbValue(unsigned red, unsigned green, unsigned blue)
{
    return red | (green << 8) | (blue << 16);
}

// The unrounded average of one rank's trial counts and its 95 % interval
// within the counts a trial of the network can give, as averageWithInterval
// (calc/rankaverages.h) finds it.
struct RankAverage
{
    double average = 0.0;
    double low = 0.0;
    double high = 0.0;

    bool operator==(const RankAverage &) const = default;
};

// One calculation of a series, in the order they were made, so that the
// whole series can be made again: the chart's percentages above a point's own
// ranks are left there by earlier calculations, some of which no point keeps.
// A Reopened step stands where the series was read from a file, which keeps
// no point slots above the count.
struct SeriesStep
{
    enum Kind : std::int32_t
    {
        Calculation,
        Reopened,
    };
    Kind kind = Calculation;
    double coefficient = 0.0;
    std::int32_t trials = 0;
    std::int32_t rank = 0;
    std::uint64_t seed = 0;
    // calculatedNetworkMark of the network it used.
    std::uint64_t network = 0;

    bool operator==(const SeriesStep &) const = default;
};

// More steps than this and the series' history is given up as unknown.
inline constexpr std::size_t MaxSeriesSteps = 20000;

// The coefficient and seed of an experiment's last calculation.
struct CalculationRecord
{
    // The coefficient it used; the series may hold a larger one, which is
    // what the fields show after a selection. UnknownCoefficient for results
    // read from a file saved before it was kept.
    double coefficient = 0.0;
    // The seed of its trials, so that they can be drawn again; unknown for
    // results read from a file saved before seeds were kept.
    std::uint64_t seed = 0;
    bool seedKnown = false;

    bool operator==(const CalculationRecord &) const = default;
};

// A network as a plan holds it: stations 1..stationCount at (x, y) and the
// links among them.
struct NetworkPlan
{
    std::int32_t stationCount = 0;
    Array1<std::int32_t, MaxStations> x{};
    Array1<std::int32_t, MaxStations> y{};
    StationMatrix adjacency{};

    bool operator==(const NetworkPlan &) const = default;
};

// The network an experiment's last calculation used: its results belong to
// it, not to a plan edited since. Unknown for results read from a file saved
// before it was kept; the current plan stands in for it then.
struct RecordedNetwork : NetworkPlan
{
    bool known = false;

    bool operator==(const RecordedNetwork &) const = default;
};

// The inputs of the calculation that made a point of the series, so that it
// can be made again: trials, rank, seed and the mark of the network it used
// (calculatedNetworkMark, model/calculatednetwork.h). Unknown for points read
// from a file saved before they were kept.
struct PointCalculation
{
    std::int32_t trials = 0;
    std::int32_t rank = 0;
    std::uint64_t seed = 0;
    std::uint64_t network = 0;
    // Percentages of ranks 1..ownRanks are the point's calculation's: the
    // series' sort moves only the ranks of the calculation that sorts, so
    // the others may be left to another point.
    std::int32_t ownRanks = 0;
    bool known = false;

    bool operator==(const PointCalculation &) const = default;
};

// Every calculation since the series was last cleared, in order. Lost for a
// series read from a file saved before they were kept, or after
// MaxSeriesSteps. Two histories are the same when they differ only by the
// Reopened step that reading a file puts after the last calculation.
struct SeriesHistory
{
    std::vector<SeriesStep> steps;
    bool lost = false;

    bool operator==(const SeriesHistory &other) const;
};

// The four experiments: networks, last results and series. One value, so
// that every field of it takes part in telling unsaved work.
struct ExperimentTables
{
    bool operator==(const ExperimentTables &) const = default;

    // Networks.
    Array1<std::int32_t, ExperimentCount> StationCount{};
    Array1<Array1<std::int32_t, MaxStations>, ExperimentCount> StationX{};
    Array1<Array1<std::int32_t, MaxStations>, ExperimentCount> StationY{};
    Array1<StationMatrix, ExperimentCount> AdjacencyMatrix{};

    // Results of the last calculation.
    Array1<StationMatrix, ExperimentCount> DistanceMatrix{};
    Array1<ValueMatrix, ExperimentCount> AvailabilityMatrix{};
    Array1<StationMatrix, ExperimentCount> TrialMatrix{};
    Array1<StationMatrix, ExperimentCount> StepMatrix{};
    Array1<StationMatrix, ExperimentCount> RankMatrix{};
    Array1<StationMatrix, ExperimentCount> ProductMatrix{};
    Array1<Array1<Array1<std::int32_t, MaxTrials>, MaxRanks>, ExperimentCount> ConnectionCounts{};
    Array1<std::int32_t, ExperimentCount> MaxCount{};
    Array1<std::int32_t, ExperimentCount> TrialCount{};
    Array1<std::int32_t, ExperimentCount> PathRank{};
    Array1<bool, ExperimentCount> Performed{};
    Array1<CalculationRecord, ExperimentCount> LastCalculation{};
    // Kept beside the rounded means, which overwrite the counts of trials 1
    // and 2; ranks 1..PathRank.
    Array1<Array1<RankAverage, MaxRanks>, ExperimentCount> Averages{};
    Array1<RecordedNetwork, ExperimentCount> CalculatedNetwork{};

    // Result series of the charts.
    Array1<std::int32_t, ExperimentCount> PointCount{};
    Array1<Array1<double, MaxPoints>, ExperimentCount> PointCoefficient{};
    Array1<Array1<Array1<double, ShownRanks>, MaxPoints>, ExperimentCount> PointPercent{};
    Array1<Array1<PointCalculation, MaxPoints>, ExperimentCount> PointInputs{};
    Array1<SeriesHistory, ExperimentCount> SeriesCalculations{};
};

// The one body of data that all windows share: the networks of the four
// experiments, the results of each one's last calculation, the result series
// of the charts and a few process-wide values. Plain fixed-size tables,
// indexed from 1; the windows read and write the fields directly.
struct ExperimentStore : ExperimentTables
{
    // Zeroed tables, then what the work window sets when it is created:
    // CurrentExperiment 1 and the rank colours.
    ExperimentStore();

    bool operator==(const ExperimentStore &) const = default;

    // Process-wide values.
    std::int32_t CurrentExperiment = 1;
    double Availability100 = 0.0;
    Array1<ColourValue, ShownRanks> RankColour{};
    std::string BaseFolder;
    bool EditorMode = false;
};

// True when both stores hold the same four experiments: networks, last
// results and series (the process-wide values may differ, and the mark of
// the series having been read from a file after its last calculation).
bool sameExperiments(const ExperimentStore &a, const ExperimentStore &b);

// The ten rank colours of the charts.
void fillRankColours(ExperimentStore &store);

// --- Operations on one experiment's series and network -----------------

// The series' coefficient as the windows show it: that of its last point (the
// largest, as the series is kept in order), 0 for an empty series.
double largestCoefficient(const ExperimentStore &store, int e);

void clearSeries(ExperimentStore &store, int e);

// No stations, no links.
void clearNetwork(ExperimentStore &store, int e);

// Replaces e's network by s's; copying onto itself changes nothing.
void copyNetwork(ExperimentStore &store, int e, int s);

// Adds a station at (x, y) without links; false when ten already exist.
bool addStation(ExperimentStore &store, int e, int x, int y);

// Gives station k a new position. Slots above the count are never given one.
bool moveStation(ExperimentStore &store, int e, int k, int x, int y);

// Deletes station k with its links; the stations above it move one number
// down and the freed last slot is cleared.
void deleteStation(ExperimentStore &store, int e, int k);

void addLink(ExperimentStore &store, int e, int i, int j);
void removeLink(ExperimentStore &store, int e, int i, int j);

// The station 1..StationCount[e] whose 29 x 29 hit box holds (x, y), or 0.
int hitStation(const ExperimentStore &store, int e, int x, int y);

// True when (x, y) is at least 35 pixels away in x or in y from every one of
// the ten slots, the empty ones at 0, 0 included. Never on the top row or the
// left column (x or y at most 0): a 0 coordinate stands for "no station".
bool isFreeSpot(const ExperimentStore &store, int e, int x, int y);

} // namespace netrel
