#include "model/experimentstore.h"
#include "model/workfile.h"
#include "model/workfileschema.h"
#include "testpaths.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace netrel {
namespace {

using namespace workfile;

std::string sourceText(const std::string &path)
{
    std::ifstream in(netrel::testing::sourceDir() + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOfText(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

// The line starts with the kind's keyword (and field) as a whole word.
bool startsWithName(std::string_view line, Line kind)
{
    const std::string word = name(kind);
    return line.starts_with(word) &&
           (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '`');
}

bool inHead(Place place)
{
    return place == Place::FirstLine || place == Place::Head;
}

const std::string GoldenPath = "/tests/core/model/fixtures/everyline.netrel";

// The first line of the golden file of each kind, 0-based; -1 when it has
// none.
int firstLineOf(const std::vector<std::string> &lines, Line kind)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (startsWithName(lines[i], kind))
            return static_cast<int>(i);
    return -1;
}

// The doc describes each line in a table row that starts with it in
// backticks ("| `station X Y` | ..."); the version line and the experiment
// header are described in the text. Head lines are described before the
// sections, section lines after.
TEST(WorkFileSchema, EveryKindOfLineIsDescribedInTheDocInItsPlace)
{
    const std::string doc = sourceText("/docs/workfile.md");
    ASSERT_FALSE(doc.empty());
    const std::size_t sections = doc.find("`" + pattern(Line::Experiment) + "`");
    ASSERT_NE(sections, std::string::npos);
    for (const LineKind &kind : LineKinds) {
        SCOPED_TRACE(name(kind.line));
        if (kind.place == Place::FirstLine || kind.place == Place::Header) {
            EXPECT_NE(doc.find("`" + name(kind.line) + " "), std::string::npos);
            continue;
        }
        std::size_t row = std::string::npos;
        for (const char after : {' ', '`'})
            row = std::min(row, doc.find("\n| `" + name(kind.line) + after));
        ASSERT_NE(row, std::string::npos) << "no row of the doc's tables describes it";
        EXPECT_EQ(row < sections, kind.place == Place::Head) << "described in the wrong place";
    }
}

// And the doc describes no line the format does not have.
TEST(WorkFileSchema, EveryLineTheDocDescribesIsAKindOfLine)
{
    int rows = 0;
    for (const std::string &line : linesOfText(sourceText("/docs/workfile.md"))) {
        if (!line.starts_with("| `"))
            continue;
        ++rows;
        const std::string_view described = std::string_view(line).substr(3);
        bool known = false;
        for (const LineKind &kind : LineKinds)
            known = known || startsWithName(described, kind.line);
        EXPECT_TRUE(known) << line;
    }
    EXPECT_GE(rows, static_cast<int>(LineCount) - 2);
}

// So that a new kind of line cannot be left out of the golden file: each is
// there, and in its place.
TEST(WorkFileSchema, TheGoldenFileHoldsEveryKindOfLine)
{
    const auto lines = linesOfText(sourceText(GoldenPath));
    ASSERT_FALSE(lines.empty());
    const int firstSection = firstLineOf(lines, Line::Experiment);
    for (const LineKind &kind : LineKinds) {
        SCOPED_TRACE(name(kind.line));
        const int at = firstLineOf(lines, kind.line);
        ASSERT_GE(at, 0) << "the golden file has no such line";
        EXPECT_EQ(at < firstSection, inHead(kind.place));
        if (kind.place == Place::FirstLine) {
            EXPECT_EQ(at, 0);
        }
    }
}

// A line the table allows once, or once for each of its numbers, is refused
// when it stands twice; the message of a once-only line names it and where
// it stood first.
TEST(WorkFileSchema, ALineAllowedOnceIsRefusedTwice)
{
    const auto lines = linesOfText(sourceText(GoldenPath));
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(readWorkFile(joined(lines)));
    int checked = 0;
    for (const LineKind &kind : LineKinds) {
        if (kind.often == Often::Repeated || kind.place == Place::FirstLine)
            continue;
        SCOPED_TRACE(name(kind.line));
        const int at = firstLineOf(lines, kind.line);
        ASSERT_GE(at, 0);
        auto twice = lines;
        twice.insert(twice.begin() + at + 1, lines[static_cast<std::size_t>(at)]);
        const WorkFileResult result = readWorkFile(joined(twice));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.line, at + 2);
        if (kind.often == Often::Once) {
            EXPECT_EQ(result.error.message, "строка «" + name(kind.line) +
                                                "» повторяется: она уже была в строке " +
                                                std::to_string(at + 1));
        }
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// The reader's lists of what it expected are the table's keywords.
TEST(WorkFileSchema, UnknownWordsAreAnsweredWithTheKeywordsOfTheirPlace)
{
    const struct
    {
        const char *name;
        std::string text;
        std::vector<std::string_view> expected;
    } cases[] = {
        {"head", "netrel-work 5\nbogus\n", keywordsAt(Place::Head)},
        {"section", "netrel-work 5\nexperiment 1\nbogus\n", keywordsAt(Place::Section)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFileResult result = readWorkFile(c.text);
        ASSERT_FALSE(result);
        ASSERT_FALSE(c.expected.empty());
        std::size_t from = 0;
        for (const std::string_view word : c.expected) {
            const std::size_t at = result.error.message.find(" " + std::string(word), from);
            ASSERT_NE(at, std::string::npos) << word << " in " << result.error.message;
            from = at + 1 + word.size();
        }
    }
}

// The converse: a line the table lets repeat is never refused as a repeat
// (it may still be refused for what it holds, as a link drawn twice is).
TEST(WorkFileSchema, ARepeatedLineIsNotRefusedAsARepeat)
{
    const auto lines = linesOfText(sourceText(GoldenPath));
    ASSERT_TRUE(readWorkFile(joined(lines)));
    int checked = 0;
    for (const LineKind &kind : LineKinds) {
        const int at = firstLineOf(lines, kind.line);
        if (at < 0 || kind.place == Place::FirstLine)
            continue;
        SCOPED_TRACE(name(kind.line));
        auto twice = lines;
        twice.insert(twice.begin() + at + 1, lines[static_cast<std::size_t>(at)]);
        const WorkFileResult result = readWorkFile(joined(twice));
        const bool refusedAsRepeat =
            !result && result.error.message.find("повторяется") != std::string::npos;
        EXPECT_EQ(refusedAsRepeat, kind.often == Often::Once);
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

// A test record is the points, the percentage, the grade and the date; the
// questions and answers may be missing.
TEST(WorkFileSchema, ATestRecordNeedsEachOfItsResultLines)
{
    const auto lines = linesOfText(sourceText(GoldenPath));
    const struct
    {
        Line line;
        bool needed;
    } cases[] = {
        {Line::TestPoints, true}, {Line::TestPercent, true},    {Line::TestGrade, true},
        {Line::TestDate, true},   {Line::TestQuestions, false}, {Line::TestAnswers, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(name(c.line));
        std::vector<std::string> without;
        for (const std::string &line : lines)
            if (!startsWithName(line, c.line))
                without.push_back(line);
        ASSERT_LT(without.size(), lines.size());
        const WorkFileResult result = readWorkFile(joined(without));
        EXPECT_EQ(!result, c.needed) << result.error.message;
        if (!result) {
            EXPECT_NE(
                result.error.message.find("в записи теста нет строки «" + name(c.line) + " ...»"),
                std::string::npos)
                << result.error.message;
        }
    }
}

// Each place takes the keywords the golden file writes there: those of the
// head before the first experiment, those of a section after it.
TEST(WorkFileSchema, EachPlaceTakesTheKeywordsWrittenThere)
{
    std::vector<std::string_view> head;
    std::vector<std::string_view> section;
    const auto lines = linesOfText(sourceText(GoldenPath));
    const std::string header = name(Line::Experiment);
    bool inSection = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const std::string word = line.substr(0, line.find(' '));
        if (word.empty() || word.starts_with('#'))
            continue;
        if (word == header) {
            inSection = true;
            continue;
        }
        auto &words = inSection ? section : head;
        const auto known = std::find_if(LineKinds.begin(), LineKinds.end(),
                                        [&](const LineKind &k) { return k.keyword == word; });
        ASSERT_NE(known, LineKinds.end()) << line;
        if (std::find(words.begin(), words.end(), known->keyword) == words.end())
            words.push_back(known->keyword);
    }
    const auto sorted = [](std::vector<std::string_view> words) {
        std::sort(words.begin(), words.end());
        return words;
    };
    EXPECT_EQ(sorted(keywordsAt(Place::Head)), sorted(head));
    EXPECT_EQ(sorted(keywordsAt(Place::Section)), sorted(section));
    EXPECT_EQ(keywordsAt(Place::Header), std::vector<std::string_view>{header});
}

// An experiment's series takes as many step and opened lines together as
// the store keeps, and no more.
TEST(WorkFileSchema, TheSeriesTakesAsManyStepsAsTheStoreKeeps)
{
    const auto lines = linesOfText(sourceText(GoldenPath));
    const auto second = std::find(lines.begin(), lines.end(), name(Line::Experiment) + " 2");
    ASSERT_NE(second, lines.end());
    const auto isStep = [](const std::string &line) {
        return startsWithName(line, Line::Step) || startsWithName(line, Line::Opened);
    };
    const auto lastStep = std::find_if(std::make_reverse_iterator(second), lines.rend(), isStep);
    ASSERT_NE(lastStep, lines.rend());
    const auto already = static_cast<std::size_t>(std::count_if(lines.begin(), second, isStep));
    const auto at = lastStep.base() - lines.begin();
    for (const std::size_t total : {MaxSeriesSteps, MaxSeriesSteps + 1}) {
        SCOPED_TRACE(total);
        auto more = lines;
        more.insert(more.begin() + at, total - already, *lastStep);
        const WorkFileResult result = readWorkFile(joined(more));
        EXPECT_EQ(static_cast<bool>(result), total == MaxSeriesSteps) << result.error.message;
        if (!result) {
            EXPECT_NE(result.error.message.find("больше " + std::to_string(MaxSeriesSteps)),
                      std::string::npos)
                << result.error.message;
        }
    }
}

} // namespace
} // namespace netrel
