// What --verify and --summary add to each work beyond its own numbers: the
// test re-scored, the copies named, one line saying it all.
#include "worklist.h"

#include "model/networkfile.h"
#include "quiz/testreplay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace netrel {

namespace {

// Gives nothing for a path that is missing, a folder, or whose status cannot be read, so
// questionSource can move on to its next candidate.
std::optional<std::string> readFile(const std::filesystem::path &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end is the normal way the read stops; only a hard read error rejects the
    // bytes.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// The seeds of every calculation a work records.
std::set<std::uint64_t> seedsOf(const ExperimentStore &s)
{
    // A set, so a seed recorded twice in one work makes markCopies list that work once under it.
    std::set<std::uint64_t> seeds;
    // Experiments run from 1 to ExperimentCount and points from 1 to PointCount[e]; index 0 is
    // never read.
    for (int e = 1; e <= ExperimentCount; ++e) {
        // A seed counts only where it is recorded: the last calculation of a performed experiment
        // with a known seed, a point whose inputs are known, and series steps of kind Calculation.
        if (s.Performed[e] && s.LastCalculation[e].seedKnown)
            seeds.insert(s.LastCalculation[e].seed);
        for (int p = 1; p <= s.PointCount[e]; ++p)
            if (s.PointInputs[e][p].known)
                seeds.insert(s.PointInputs[e][p].seed);
        for (const SeriesStep &step : s.SeriesCalculations[e].steps)
            if (step.kind == SeriesStep::Calculation)
                seeds.insert(step.seed);
    }
    return seeds;
}

} // namespace

// Candidates are tried in order and the first readable one wins; a given name is the only
// candidate, with no fallback to the default places.
QuestionSource questionSource(const std::string &given)
{
    QuestionSource source;
    std::vector<std::filesystem::path> candidates;
    if (!given.empty()) {
        candidates.push_back(given);
    } else {
        // As the program chooses its course folder: the current one when it
        // holds the questions, else the installed one.
        candidates.push_back("vopros.txt");
        std::error_code error;
        // When the executable's path cannot be read, the installed candidate is dropped and only
        // the current folder's file is tried.
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error)
            candidates.push_back(self.parent_path() / ".." / "share" / "netrel" / "vopros.txt");
    }
    for (const auto &candidate : candidates)
        if (auto bytes = readFile(candidate)) {
            source.file = candidate.string();
            source.bytes = std::move(bytes);
            return source;
        }
    // With no source found, bytes stays empty and problem says why; the text differs for a given
    // file and for the default search.
    source.problem = given.empty() ? "файл вопросов не найден; укажите его: --questions ФАЙЛ"
                                   : "файл вопросов «" + given + "» не удаётся прочитать";
    return source;
}

void checkTestOf(CheckedWork &work, const QuestionSource &questions)
{
    // test is left empty for an unread work or one without a test record, so fullyVerified does
    // not count a test against it.
    if (!work.data || !work.data->student.test)
        return;
    if (!questions.bytes) {
        // A missing question file makes every work with a test NotVerifiable, each carrying the
        // same problem text.
        work.test = VerifyResult{VerifyResult::NotVerifiable, questions.problem};
        return;
    }
    const TestCheck check = checkTest(*work.data->student.test, *questions.bytes);
    // Any test status other than Reproduced or Different becomes NotVerifiable.
    const VerifyResult::Status status =
        check.status == TestCheckStatus::Reproduced  ? VerifyResult::Reproduced
        : check.status == TestCheckStatus::Different ? VerifyResult::Different
                                                     : VerifyResult::NotVerifiable;
    work.test = VerifyResult{status, check.detail};
}

void markCopies(std::vector<CheckedWork> &works)
{
    // Works that share at least one seed name each other. Example: seeds {A, B} for work 0, {C}
    // for work 1, {B} for work 2 give bySeed[B] = {0, 2}, so works 0 and 2 name each other and
    // work 1 names no one.
    std::map<std::uint64_t, std::vector<std::size_t>> bySeed;
    // An unread work has no seeds and is never named as a copy.
    for (std::size_t w = 0; w < works.size(); ++w)
        if (works[w].data)
            for (const std::uint64_t seed : seedsOf(works[w].data->store))
                bySeed[seed].push_back(w);
    // A set per work, so two works sharing several seeds name each other once; a != b keeps a work
    // from naming itself.
    std::vector<std::set<std::size_t>> shared(works.size());
    for (const auto &[seed, holders] : bySeed)
        for (const std::size_t a : holders)
            for (const std::size_t b : holders)
                if (a != b)
                    shared[a].insert(b);
    for (std::size_t w = 0; w < works.size(); ++w) {
        // Cleared first, so a second call replaces the copies instead of adding to them; they
        // follow the works' order.
        works[w].copies.clear();
        for (const std::size_t other : shared[w])
            works[w].copies.push_back(works[other].file);
    }
}

namespace {

// A network as the variants are told apart: its stations' places and links.
struct NetworkShape
{
    // The stations' (x, y) in station order from 1.
    std::vector<std::pair<int, int>> places;
    // Each link once as (i, j) with i < j, in row order, so equal networks give equal lists.
    std::vector<std::pair<int, int>> links;
};

NetworkShape shapeOf(const ExperimentStore &s, int e, bool calculated)
{
    NetworkShape shape;
    // calculated picks the network the last calculation used, else the one the experiment holds
    // now; the count is capped at MaxStations.
    const int n = calculated ? s.CalculatedNetwork[e].stationCount : s.StationCount[e];
    for (int i = 1; i <= n && i <= MaxStations; ++i) {
        shape.places.emplace_back(calculated ? s.CalculatedNetwork[e].x[i] : s.StationX[e][i],
                                  calculated ? s.CalculatedNetwork[e].y[i] : s.StationY[e][i]);
        for (int j = i + 1; j <= n && j <= MaxStations; ++j)
            if ((calculated ? s.CalculatedNetwork[e].adjacency[i][j]
                            : s.AdjacencyMatrix[e][i][j]) != 0)
                shape.links.emplace_back(i, j);
    }
    return shape;
}

} // namespace

bool markVariants(std::vector<CheckedWork> &works, const std::string &folder, std::string &problem)
{
    std::vector<std::pair<std::string, NetworkShape>> variants;
    std::error_code error;
    // A folder that cannot be opened leaves the loop at once and ends in the "no variant" failure.
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->path().extension() != ".net")
            continue;
        // A fresh store per file, so nothing of one variant carries into the next; files that fail
        // to read are skipped silently.
        auto store = std::make_unique<ExperimentStore>();
        try {
            readNetworkFile(it->path().string(), *store, 1);
        } catch (const NetworkFileError &) {
            continue;
        }
        variants.emplace_back(it->path().filename().string(), shapeOf(*store, 1, false));
    }
    if (variants.empty()) {
        problem = "no variant network (*.net) can be read in '" + folder + "'";
        return false;
    }
    // Sorted by file name, so when several variants have the same links the first by name is
    // chosen.
    std::sort(variants.begin(), variants.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (CheckedWork &work : works) {
        // One entry per experiment for every work, left empty for unread works and for experiments
        // not performed.
        work.variants.assign(ExperimentCount, std::string());
        if (!work.data)
            continue;
        const ExperimentStore &s = work.data->store;
        for (int e = 1; e <= ExperimentCount; ++e) {
            if (!s.Performed[e])
                continue;
            const NetworkShape shape = shapeOf(s, e, s.CalculatedNetwork[e].known);
            std::string &name = work.variants[static_cast<std::size_t>(e - 1)];
            name = "ни один из вариантов";
            for (const auto &[file, variant] : variants) {
                // A variant matches on identical links and station count; only then do the places
                // decide. Example: same links, one station's x differs, giving "v1.net (станции
                // сдвинуты)".
                if (variant.links != shape.links || variant.places.size() != shape.places.size())
                    continue;
                // Stations dragged keep the variant's links but change its
                // lengths, and so every number.
                name = variant.places == shape.places ? file : file + " (станции сдвинуты)";
                break;
            }
        }
    }
    return true;
}

bool fullyVerified(const CheckedWork &work)
{
    // A work without a test passes that condition; any copy fails the work even when every number
    // reproduced.
    return work.problem.empty() && work.verify.status == VerifyResult::Reproduced &&
           (!work.test || work.test->status == VerifyResult::Reproduced) && work.copies.empty();
}

std::string verifyReport(const CheckedWork &work)
{
    std::string line = work.file + ": ";
    // An unread work's line gives only its problem; otherwise the student line, then the test,
    // then the copies follow.
    if (!work.problem.empty())
        return line + "не читается: " + work.problem;
    line += verifyLine(work.student, work.verify);
    if (work.test)
        line += "; " + testCheckText(work);
    if (!work.copies.empty())
        line += "; те же расчёты (те же начальные числа датчика), что в " + copiesText(work);
    return line;
}

std::string testCheckText(const CheckedWork &work)
{
    if (!work.test)
        return {};
    const std::string &detail = work.test->detail;
    switch (work.test->status) {
    case VerifyResult::Reproduced:
        return "тест воспроизводится";
    case VerifyResult::Different:
        return "тест не воспроизводится" + (detail.empty() ? "" : ": " + detail);
    case VerifyResult::NotVerifiable:
        // NotVerifiable leaves the switch to share the final return with any other status; the
        // detail is added after ": " only when it is not empty.
        break;
    }
    return "тест не проверяется" + (detail.empty() ? "" : ": " + detail);
}

std::string copiesText(const CheckedWork &work)
{
    std::string text;
    for (const std::string &file : work.copies)
        text += (text.empty() ? "" : ", ") + file;
    return text;
}

} // namespace netrel
