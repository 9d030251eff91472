// netrel-calc --verify over a class's works: every number a work shows is
// made again or named as not checked, the test is re-scored, copies are named.
#include "classworks.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "model/networkfile.h"
#include "model/workfile.h"
#include "quiz/testreplay.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace netrel {
namespace {

using netrel::testing::folder;
using netrel::testing::Questions;
using netrel::testing::Result;
using netrel::testing::save;
using netrel::testing::verify;

std::string questionBytes()
{
    std::ifstream in(Questions, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The test taken through the window's own scoring: the first answer ticked
// in every question, the second too in every third one.
TestRecord takenTest()
{
    // Answer values are pushed until the rescoring says the test is over: 3 at positions 0, 3, 6
    // and so on, and 1 everywhere else.
    std::vector<std::uint8_t> answers;
    RescoredTest done;
    while (!done.finished) {
        answers.push_back(answers.size() % 3 == 0 ? 3 : 1);
        // Each round rescores the whole answer list so far against a fresh read of the question
        // file.
        done = rescoreTest(questionBytes(), answers);
        // Reports a failure once the list passes 200 answers, the bound beyond which the test is
        // taken not to end.
        if (answers.size() > 200)
            ADD_FAILURE() << "the test does not end";
    }
    // The record carries the question file's mark, which lets --verify tell whether the same
    // questions were used.
    return {done.points,  done.percent, done.grade,
            "2026-12-17", answers,      questionFileMark(questionBytes())};
}

// Calculations whose ranks go up and down, so that points keep percentages
// that later calculations of other coefficients left above their own ranks;
// every coefficient stays in the series. seedBase sets the work apart.
std::string savedWork(const std::string &surname, std::uint64_t seedBase, bool withTest = true)
{
    auto store = std::make_unique<ExperimentStore>();
    // Four corners of a rectangle and a station near its middle, all placed in experiment 2.
    const int places[][2] = {{100, 100}, {500, 100}, {500, 450}, {100, 450}, {300, 270}};
    for (const auto &[x, y] : places)
        addStation(*store, 2, x, y);
    // Makes the ring 1-2, 2-3, 3-4, 4-1 (for i = 4, i % 4 + 1 is 1); then 1-5 joins the middle
    // station.
    for (int i = 1; i <= 4; ++i)
        addLink(*store, 2, i, i % 4 + 1);
    addLink(*store, 2, 1, 5);
    const struct
    {
        double q;
        int K;
        int R;
    } calculations[] = {{0.95, 40, 3}, {0.9, 30, 1}, {0.5, 50, 4}, {0.7, 20, 2}, {0.6, 30, 2}};
    std::uint64_t seed = seedBase;
    for (const auto &c : calculations) {
        // A new generator for every calculation, seeded seedBase+1 to seedBase+5, so two works
        // with the same seedBase hold the same results whatever the surname.
        UniformRandom random;
        random.setFixedSeed(++seed);
        RunCalculation(*store, 2, c.q, c.K, c.R, random);
    }
    StudentRecord student{surname, "ИКТ-22",
                          withTest ? std::optional<TestRecord>(takenTest()) : std::nullopt};
    return writeWorkFile(*store, {}, student);
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string joinedLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

// Splitting on whitespace and rejoining with single spaces makes a changed line differ from the
// original only in the word that was changed.
std::vector<std::string> wordsOf(const std::string &line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string joinedWords(const std::vector<std::string> &words)
{
    std::string line;
    for (const std::string &word : words)
        line += (line.empty() ? "" : " ") + word;
    return line;
}

TEST(NetrelCalcClass, AWorkWithTakenOverPercentagesAndATestIsVerifiedWhole)
{
    const std::string work = savedWork("Тестова", 1000);
    // The fixture must hold what it is about: a point with fewer own ranks
    // than percentages.
    bool takenOver = false;
    const auto lines = linesOf(work);
    // On a point line the first two words precede the percentages, and the last word of the
    // following pointinputs line is the count of own ranks. For example, "point 3 a b c" has 5
    // words, and an own count of 2 gives 2 + 2 < 5, so that point took a percentage over.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].starts_with("point ") && lines[i + 1].starts_with("pointinputs "))
            takenOver = takenOver ||
                        std::stoul(wordsOf(lines[i + 1]).back()) + 2 < wordsOf(lines[i]).size();
    ASSERT_TRUE(takenOver) << work;

    // folder() empties the folder first, so no file left from an earlier run takes part.
    const std::string file = save(folder("whole") / "tes.netrel", work);
    const Result r = verify(file);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, file + ": Тестова ИКТ-22: результаты воспроизводятся; тест воспроизводится\n");
}

// Every number of the results and of the test changed by hand, one at a
// time: the file is refused or --verify fails; it never passes.
TEST(NetrelCalcClass, NoChangedNumberPasses)
{
    const std::string work = savedWork("Тестова", 2000);
    const auto lines = linesOf(work);
    const auto dir = folder("forged");
    const char *checked[] = {"point ",       "pointinputs ", "step ",         "counts ",
                             "average ",     "distance ",    "availability ", "trial ",
                             "rankmatrix ",  "maxcount ",    "trials ",       "rank ",
                             "seed ",        "calculated ",  "calcstation ",  "calcnetwork ",
                             "test points ", "test percent "};
    int forged = 0;
    // Only lines that start with one of the checked record names get changed, one number at a
    // time.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool wanted = false;
        for (const char *start : checked)
            wanted = wanted || lines[i].starts_with(start);
        if (!wanted)
            continue;
        const auto words = wordsOf(lines[i]);
        // "test points" and "test percent" take two words as their name, so their numbers begin at
        // the third word.
        const std::size_t first = lines[i].starts_with("test ") ? 2 : 1;
        for (std::size_t w = first; w < words.size(); ++w) {
            // Long rows: their ends and middle.
            if (words.size() > 8 && w != first && w != words.size() / 2 && w + 1 != words.size())
                continue;
            auto changed = words;
            const double value = std::stod(words[w]);
            // Words 2, 3 and 4 of an average line are the mean, low and high.
            if (words[0] == "average" && w >= 2) {
                // The least change that keeps low <= mean <= high, so that
                // the file still reads and only the check can find it.
                const double mean = std::stod(words[2]);
                const double low = std::stod(words[3]);
                const double high = std::stod(words[4]);
                // The mean moves one representable step toward the high value, or toward the low
                // one if it already equals the high; low and high each move toward the mean.
                const double towards = w == 2 ? (high > mean ? high : low) : mean;
                // A bound equal to the mean cannot move toward it, so that word is skipped.
                if (towards == value)
                    continue;
                char digits[32];
                const auto end =
                    std::to_chars(digits, digits + sizeof digits, std::nextafter(value, towards));
                changed[w] = std::string(digits, end.ptr);
            } else if (words[w].find_first_of(".e") != std::string::npos)
                changed[w] = std::to_string(value >= 0.5 ? value - 0.01 : value + 0.01);
            else
                changed[w] = std::to_string(static_cast<long long>(value) + (value >= 1 ? -1 : 1));
            auto forgedLines = lines;
            forgedLines[i] = joinedWords(changed);
            // Each forgery overwrites the same file and is verified on its own.
            const std::string file = save(dir / "f.netrel", joinedLines(forgedLines));
            const Result r = verify(file);
            EXPECT_NE(r.status, 0) << "line " << i + 1 << ": " << forgedLines[i] << "\n" << r.out;
            ++forged;
        }
    }
    // Checks that the loop really covered many numbers.
    EXPECT_GT(forged, 100);
}

TEST(NetrelCalcClass, TheForgeriesATeacherMeetsAreNamed)
{
    const std::string work = savedWork("Тестова", 3000);
    // Replaces only the first line that starts with start, with whatever how makes of its words.
    const auto change = [&](const std::string &start,
                            const std::function<std::string(std::vector<std::string>)> &how) {
        auto lines = linesOf(work);
        for (auto &line : lines)
            if (line.starts_with(start)) {
                line = how(wordsOf(line));
                break;
            }
        return joinedLines(lines);
    };
    // A point's percentages raised and its own ranks set to none.
    const auto ownRanksDropped = [&] {
        auto lines = linesOf(work);
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].starts_with("point ") && lines[i + 1].starts_with("pointinputs ")) {
                auto p = wordsOf(lines[i]);
                // Every percentage of the first point is set to 100, and the own-rank count on its
                // pointinputs line is set to 0.
                for (std::size_t w = 2; w < p.size(); ++w)
                    p[w] = "100";
                lines[i] = joinedWords(p);
                auto in = wordsOf(lines[i + 1]);
                in.back() = "0";
                lines[i + 1] = joinedWords(in);
                break;
            }
        return joinedLines(lines);
    };
    // The same file as an older version, without the series' calculations.
    const auto older = [&] {
        std::string text;
        for (const auto &line : linesOf(work))
            if (!line.starts_with("step ") && !line.starts_with("test answers") &&
                !line.starts_with("test questions"))
                text += line + "\n";
        return "netrel-work 4" + text.substr(text.find('\n'));
    };
    const struct
    {
        const char *what;
        std::string text;
        const char *named;
    } cases[] = {
        {"percentages raised, own ranks dropped", ownRanksDropped(),
         "результаты не воспроизводятся"},
        {"test points", change("test points", [](auto) { return "test points 19"; }),
         "тест не воспроизводится: "},
        {"test percent", change("test percent", [](auto) { return "test percent 95"; }),
         "тест не воспроизводится: "},
        {"test grade", change("test grade", [](auto) { return "test grade Отлично%20(5)"; }),
         "тест не воспроизводится: "},
        {"an older version", older(), "не проверяется: "},
        {"an older version's test", older(), "тест не проверяется: "},
        {"another question file",
         change("test questions", [](auto) { return "test questions 0123456789abcdef"; }),
         "тест не проверяется: "},
    };
    // The folder is emptied again for each case, and each case must differ from the saved work, so
    // that any failure comes from the change made.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, work);
        const std::string file = save(folder("named") / "f.netrel", c.text);
        const Result r = verify(file);
        // Exit status 1 with the work still named by file, surname and class, followed by the
        // specific finding.
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.starts_with(file + ": Тестова ИКТ-22: ")) << r.out;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    }
}

// Records missing from a file are named as such, with or without a byte
// order mark; only a file of an older version is said to be one.
TEST(NetrelCalcClass, MissingRecordsAreNamedWhateverTheStart)
{
    std::string withoutSeed;
    // Removing the seed lines leaves experiment 2 with nothing to replay its calculations from.
    for (const auto &line : linesOf(savedWork("Тестова", 4000)))
        if (!line.starts_with("seed "))
            withoutSeed += line + "\n";
    // The same file is tried once plain and once with the UTF-8 byte order mark in front, and both
    // must give the same message.
    for (const std::string &start : {std::string(), std::string("\xEF\xBB\xBF")}) {
        const std::string file = save(folder("bom") / "f.netrel", start + withoutSeed);
        const Result r = verify(file);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("не проверяется: опыт 2: нет начального числа датчика"),
                  std::string::npos)
            << r.out;
    }
    // The mark alone does not stop a whole work from verifying.
    const std::string whole =
        save(folder("bom") / "g.netrel", "\xEF\xBB\xBF" + savedWork("Тестова", 4000));
    EXPECT_EQ(verify(whole).status, 0) << verify(whole).out;
}

TEST(NetrelCalcClass, CopiesAreNamedTogether)
{
    const auto dir = folder("copies");
    // Same seedBase, so the results match exactly and the two works are named as copies of each
    // other; the third work has its own seeds.
    const std::string original = save(dir / "a-ivanova.netrel", savedWork("Иванова", 5000));
    const std::string copy = save(dir / "b-petrova.netrel", savedWork("Петрова", 5000));
    const std::string own = save(dir / "c-orlova.netrel", savedWork("Орлова", 6000));
    const Result r = verify(dir.string());
    EXPECT_EQ(r.status, 1);
    const auto lines = linesOf(r.out);
    // One line for each work, in file-name order, and nothing more.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_TRUE(lines[0].starts_with(original + ": Иванова")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("что в " + copy)) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("что в " + original)) << lines[1];
    EXPECT_EQ(lines[2], own + ": Орлова ИКТ-22: результаты воспроизводятся; тест воспроизводится");
    // The same file named twice is one work.
    EXPECT_EQ(verify(own + " " + own).status, 0);
}

TEST(NetrelCalcClass, NothingToCheckIsAnError)
{
    // An empty folder, a folder named like a work, and a folder holding only a text file: none of
    // them holds a work.
    const auto empty = folder("empty");
    const auto named = folder("x.netrel");
    const auto other = folder("other");
    save(other / "readme.txt", "not a work\n");
    for (const std::string command : {"--verify", "--summary"})
        for (const auto &path : {empty, named, other}) {
            SCOPED_TRACE(command + " " + path.string());
            const Result r = netrel::testing::run(command + " " + path.string(), "C");
            // Each of these gives exit status 2 with nothing on standard output, for both --verify
            // and --summary.
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("no work to check"), std::string::npos) << r.err;
        }
    // Beside works, an empty folder is a problem of its own.
    const std::string work = save(folder("one") / "w.netrel", savedWork("Орлова", 7000, false));
    // With a work also present, the empty folder becomes a finding on standard output with status
    // 1, not an error of the whole run.
    const Result r = verify(work + " " + empty.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(empty.string() + ": не читается: это папка, и в ней нет файлов .netrel"),
              std::string::npos)
        << r.out;
}

// The class table names the variant each experiment calculated: the
// teacher's file as it was, with stations dragged, or none of them.
TEST(NetrelCalcClass, TheClassTableNamesEachWorksVariant)
{
    const auto variants = folder("variants");
    // Makes three variant networks from seed 5; all three works below start from variant 2.
    ASSERT_EQ(netrel::testing::run("--variants 3 --seed 5 " + variants.string(), "C").status, 0);
    const auto work = [&](const std::string &surname, std::uint64_t seed,
                          const std::function<void(ExperimentStore &)> &edit) {
        auto store = std::make_unique<ExperimentStore>();
        readNetworkFile((variants / "variant-02.net").string(), *store, 1);
        edit(*store);
        UniformRandom random;
        random.setFixedSeed(seed);
        RunCalculation(*store, 1, 0.9, 20, 1, random);
        return writeWorkFile(*store, {}, {surname, "ИКТ-22", std::nullopt});
    };
    const auto works = folder("variant-works");
    save(works / "a.netrel", work("Точно", 1, [](ExperimentStore &) {}));
    save(works / "b.netrel", work("Сдвинуто", 2, [](ExperimentStore &s) {
             // Station 1 moves 3 to the right, which is a small shift of the variant's layout.
             moveStation(s, 1, 1, s.StationX[1][1] + 3, s.StationY[1][1]);
         }));
    // With a station deleted the network no longer matches any variant.
    save(works / "c.netrel", work("Своя", 3, [](ExperimentStore &s) { deleteStation(s, 1, 1); }));
    const Result r = netrel::testing::run(
        "--summary --csv --variants-folder " + variants.string() + " " + works.string(), "C");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const auto &[surname, variant] :
         {std::pair{"Точно", ";variant-02.net;"},
          std::pair{"Сдвинуто", ";variant-02.net (станции сдвинуты);"},
          std::pair{"Своя", ";ни один из вариантов;"}}) {
        // In the CSV each surname sits between semicolons; the row runs from there to the end of
        // its line.
        const auto at = r.out.find(std::string(";") + surname + ";");
        ASSERT_NE(at, std::string::npos) << surname;
        const std::string row = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_NE(row.find(variant), std::string::npos) << row;
    }
    // A folder without variants is a mistake, not a class of none.
    EXPECT_EQ(netrel::testing::run("--summary --variants-folder " + folder("none").string() + " " +
                                       works.string(),
                                   "C")
                  .status,
              2);
}

} // namespace
} // namespace netrel
