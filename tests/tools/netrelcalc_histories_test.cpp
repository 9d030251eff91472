// --verify over works made the way students make them: any order of
// coefficients and ranks, a work saved and opened again in between, older
// files and copies of them, the question file of the course folder.
#include "classworks.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "model/workfile.h"
#include "quiz/testreplay.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace netrel {
namespace {

using namespace netrel::testing;

// The lab's ring of five with a chord in experiment 1.
std::unique_ptr<ExperimentStore> ring()
{
    auto store = std::make_unique<ExperimentStore>();
    const int places[][2] = {{200, 100}, {450, 80}, {600, 260}, {380, 430}, {150, 330}};
    for (const auto &[x, y] : places)
        addStation(*store, 1, x, y);
    for (const auto &[i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}, {1, 3}})
        addLink(*store, 1, i, j);
    return store;
}

void calculate(ExperimentStore &store, double q, int K, int R, std::uint64_t seed)
{
    UniformRandom random;
    random.setFixedSeed(seed);
    RunCalculation(store, 1, q, K, R, random);
}

// Saved and opened again, as "Открыть опыты…" puts a file into the store.
std::unique_ptr<ExperimentStore> reopened(const ExperimentStore &store)
{
    const WorkFileResult read = readWorkFile(writeWorkFile(store, {}));
    EXPECT_TRUE(read) << read.error.message;
    auto opened = std::make_unique<ExperimentStore>();
    applyWorkFile(*opened, *read.data);
    return opened;
}

std::string withoutLines(const std::string &text, const std::vector<std::string> &starts)
{
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        bool drop = false;
        for (const std::string &start : starts)
            drop = drop || line.starts_with(start);
        if (!drop)
            kept += line + "\n";
    }
    return kept;
}

// Any history a student can make reproduces: coefficients repeated and in
// any order, ranks up and down (so that points keep other calculations'
// percentages, and merged points leave slots behind), and the work opened
// again halfway, which empties the slots above the count.
TEST(NetrelCalcHistories, EveryHistoryOfCalculationsReproduces)
{
    const double coefficients[] = {0.5, 0.7, 0.9, 0.95};
    const auto dir = folder("histories");
    std::uint64_t state = 12345;
    const auto next = [&state](int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(below));
    };
    std::string files;
    for (int history = 1; history <= 30; ++history) {
        auto store = ring();
        for (int step = 1; step <= 10; ++step) {
            if (step == 5)
                store = reopened(*store);
            calculate(*store, coefficients[next(4)], 10 + next(40), 1 + next(4),
                      static_cast<std::uint64_t>(history * 100 + step));
        }
        files += " " +
                 save(dir / ("h" + std::to_string(history) + ".netrel"), writeWorkFile(*store, {}));
    }
    const Result r = verify(files);
    EXPECT_EQ(r.status, 0) << r.out;
}

// A point line may hold ten percentages; the tenth is checked like the rest.
TEST(NetrelCalcHistories, APercentageOfRankTenIsChecked)
{
    auto store = ring();
    calculate(*store, 0.9, 30, 2, 7);
    std::string text = writeWorkFile(*store, {});
    const std::size_t at = text.find("\npoint 0.9 ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = text.find('\n', at + 1);
    text.insert(end, " 0 0 0 0 0 0 0 1");
    const Result r = verify(save(folder("rank10") / "w.netrel", text));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("нормированный % ранга 10: записано 1, пересчитано 0"), std::string::npos)
        << r.out;
}

// A file of the older version: a point drawn at a rank above its own shows a
// percentage (0 here) that no record says where it came from.
TEST(NetrelCalcHistories, AnOlderFilesDrawnRankAboveAPointsOwnIsNotChecked)
{
    auto store = ring();
    calculate(*store, 0.9, 30, 1, 7);
    calculate(*store, 0.5, 30, 2, 8);
    const std::string older =
        "netrel-work 4\n" + withoutLines(writeWorkFile(*store, {}), {"netrel-work", "step "});
    const Result r = verify(save(folder("older") / "w.netrel", older));
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("не проверяется: опыт 1, точка 2 (Кгот. 0,9), нормированный % ранга 2: "
                         "взят из другого расчёта"),
              std::string::npos)
        << r.out;
}

// A copy calculated once more keeps the seeds of the original's points:
// named, also in files of the older version that keep no calculations.
TEST(NetrelCalcHistories, ACopyCalculatedOnceMoreIsStillNamed)
{
    auto original = ring();
    calculate(*original, 0.9, 30, 2, 7);
    calculate(*original, 0.5, 30, 2, 8);
    auto copy = std::make_unique<ExperimentStore>(*original);
    calculate(*copy, 0.7, 30, 2, 9);
    const auto dir = folder("copy");
    const auto older = [](const ExperimentStore &s) {
        return "netrel-work 4\n" + withoutLines(writeWorkFile(s, {}), {"netrel-work", "step "});
    };
    const std::string a = save(dir / "a.netrel", older(*original));
    const std::string b = save(dir / "b.netrel", older(*copy));
    const Result r = verify(dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(a +
                         ": (без фамилии) (без группы): результаты воспроизводятся; те же "
                         "расчёты (те же начальные числа датчика), что в " +
                         b),
              std::string::npos)
        << r.out;
}

// Without --questions the course folder's own question file is taken, as
// the program takes it; with none at hand the test is said not checked.
TEST(NetrelCalcHistories, TheQuestionFileOfTheCurrentFolderIsTaken)
{
    const auto course = folder("course");
    const auto empty = folder("no-course");
    std::filesystem::copy_file(Questions, course / "vopros.txt");
    auto store = ring();
    calculate(*store, 0.9, 30, 2, 7);
    const std::vector<std::uint8_t> answers(40, 1);
    RescoredTest test;
    std::vector<std::uint8_t> presses;
    std::ifstream in(Questions, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    while (!test.finished && presses.size() < answers.size()) {
        presses.push_back(1);
        test = rescoreTest(bytes, presses);
    }
    ASSERT_TRUE(test.finished);
    const StudentRecord student{"Орлова", "ИКТ-22",
                                TestRecord{test.points, test.percent, test.grade, "2026-12-18",
                                           presses, questionFileMark(bytes)}};
    const std::string work = save(empty / "w.netrel", writeWorkFile(*store, {}, student));
    const Result here = run("--verify " + work, "C", course.string());
    EXPECT_EQ(here.status, 0) << here.out;
    EXPECT_NE(here.out.find("; тест воспроизводится"), std::string::npos) << here.out;
    const Result nowhere = run("--verify " + work, "C", empty.string());
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.out.find("тест не проверяется: файл вопросов не найден"), std::string::npos)
        << nowhere.out;
}

} // namespace
} // namespace netrel
