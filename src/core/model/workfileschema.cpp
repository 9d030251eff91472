/*
 * Defines LineKinds, the table of every kind of saved-work line, together with lookups over it.
 * Rows follow the order of Line, and the static_assert enforces this at compile time, so kindOf()
 * can index the table directly. name(), pattern(), linesOf(), lineOf() and keywordsAt() scan the
 * rows linearly in table order. listed() and patternsOf() build the word lists that the reader's
 * error messages show.
 */
#include "model/workfileschema.h"

#include "model/experimentstore.h"
#include "model/workfiletext.h"

#include <algorithm>

namespace netrel::workfile {

namespace {

// Words that several lines share, spelled once: "trials" and "rank" are both
// keywords and fields of "input".
constexpr std::string_view TrialsWord = "trials";
constexpr std::string_view RankWord = "rank";
// The student and test keywords each head several kinds that differ only by their field word.
constexpr std::string_view StudentWord = "student";
constexpr std::string_view TestWord = "test";
constexpr std::string_view InputWord = "input";

// What lines hold, as messages show it.
constexpr std::string_view MatrixRow = "НОМЕР_СТРОКИ ЗНАЧЕНИЯ...";
constexpr std::string_view Digits = "ЦИФРЫ";
constexpr std::string_view Number = "ЧИСЛО";
constexpr std::string_view Coefficient = "КГОТ";
constexpr std::string_view PlaceWords = "X Y";
constexpr std::string_view LinkEnds = "I J";
// Step and opened share this limit as their most, and roomForSeriesStep() counts both kinds of
// line against it.
constexpr int Steps = static_cast<int>(MaxSeriesSteps);

using enum Line;
using enum Often;
using P = Place;

} // namespace

// Needed is set for the version line, the experiment header and four test lines: points, percent,
// grade and date. Answers and questions may be left out of a test record.
constexpr std::array<LineKind, LineCount> LineKinds = {{
    {Version, FormatName, {}, "ВЕРСИЯ", P::FirstLine, Once, 0, true},
    {Current, "current", {}, "НОМЕР_ОПЫТА", P::Head, Once, 0, false},
    {Availability100, "availability100", {}, Coefficient, P::Head, Once, 0, false},
    {StudentSurname, StudentWord, "surname", "ФАМИЛИЯ", P::Head, Once, 0, false},
    {StudentGroup, StudentWord, "group", "ГРУППА", P::Head, Once, 0, false},
    {TestPoints, TestWord, "points", Number, P::Head, Once, 0, true},
    {TestPercent, TestWord, "percent", Number, P::Head, Once, 0, true},
    {TestGrade, TestWord, "grade", "ОЦЕНКА", P::Head, Once, 0, true},
    {TestDate, TestWord, "date", "ГГГГ-ММ-ДД", P::Head, Once, 0, true},
    {TestAnswers, TestWord, "answers", "ОТВЕТЫ...", P::Head, Repeated, 0, false},
    {TestQuestions, TestWord, "questions", "ОТПЕЧАТОК", P::Head, Once, 0, false},
    {Experiment, "experiment", {}, "N", P::Header, OncePerNumber, ExperimentCount, true},
    {Station, "station", {}, PlaceWords, P::Section, Repeated, MaxStations, false},
    {Link, "link", {}, LinkEnds, P::Section, Repeated, 0, false},
    {InputCoefficient, InputWord, "coefficient", Digits, P::Section, Once, 0, false},
    {InputTrials, InputWord, TrialsWord, Digits, P::Section, Once, 0, false},
    {InputRank, InputWord, RankWord, Digits, P::Section, Once, 0, false},
    {Performed, "performed", {}, "yes или no", P::Section, Once, 0, false},
    {Line::Trials, TrialsWord, {}, Number, P::Section, Once, 0, false},
    {Line::Rank, RankWord, {}, Number, P::Section, Once, 0, false},
    {MaxCount, "maxcount", {}, Number, P::Section, Once, 0, false},
    {Calculated, "calculated", {}, Coefficient, P::Section, Once, 0, false},
    {Seed, "seed", {}, Number, P::Section, Once, 0, false},
    {CalcNetwork, "calcnetwork", {}, "ЧИСЛО_СТАНЦИЙ", P::Section, Once, 0, false},
    {CalcStation, "calcstation", {}, PlaceWords, P::Section, Repeated, MaxStations, false},
    {CalcLink, "calclink", {}, LinkEnds, P::Section, Repeated, 0, false},
    {Distance, "distance", {}, MatrixRow, P::Section, OncePerNumber, MaxStations, false},
    {Availability, "availability", {}, MatrixRow, P::Section, OncePerNumber, MaxStations, false},
    {Trial, "trial", {}, MatrixRow, P::Section, OncePerNumber, MaxStations, false},
    {RankMatrix, "rankmatrix", {}, MatrixRow, P::Section, OncePerNumber, MaxStations, false},
    {Counts,
     "counts",
     {},
     "РАНГ СРЕДНЕЕ ПРОЦЕНТ ИСПЫТАНИЕ_3 ...",
     P::Section,
     OncePerNumber,
     MaxRanks,
     false},
    {Average,
     "average",
     {},
     "РАНГ СРЕДНЕЕ НИЖНЯЯ_ГРАНИЦА ВЕРХНЯЯ_ГРАНИЦА",
     P::Section,
     OncePerNumber,
     MaxRanks,
     false},
    {Point, "point", {}, "КГОТ ПРОЦЕНТ_РАНГА_1 ...", P::Section, Repeated, MaxPoints, false},
    // One after each point line at most.
    {PointInputs,
     "pointinputs",
     {},
     "ИСПЫТАНИЯ РАНГ НАЧАЛЬНОЕ_ЧИСЛО МЕТКА_СЕТИ СВОИ_РАНГИ",
     P::Section,
     Repeated,
     MaxPoints,
     false},
    {Step,
     "step",
     {},
     "КГОТ ИСПЫТАНИЯ РАНГ НАЧАЛЬНОЕ_ЧИСЛО МЕТКА_СЕТИ",
     P::Section,
     Repeated,
     Steps,
     false},
    {Opened, "opened", {}, {}, P::Section, Repeated, Steps, false},
}};

namespace {

// The table is indexed by its lines.
constexpr bool inOrder(const std::array<LineKind, LineCount> &kinds)
{
    // Checks that each row's line equals its own index, which kindOf() relies on.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (static_cast<std::size_t>(kinds[i].line) != i)
            return false;
    return true;
}

} // namespace

// A row out of order stops the build instead of giving kindOf() the wrong row.
static_assert(inOrder(LineKinds));

// For Station, whose field is empty, this gives "station". For StudentSurname it gives "student
// surname".
std::string name(Line line)
{
    const LineKind &kind = kindOf(line);
    std::string text(kind.keyword);
    if (!kind.field.empty()) {
        text += ' ';
        text += kind.field;
    }
    return text;
}

// Opened has no holds, so its pattern is just its name.
std::string pattern(Line line)
{
    std::string text = name(line);
    if (const std::string_view holds = kindOf(line).holds; !holds.empty()) {
        text += ' ';
        text += holds;
    }
    return text;
}

// "test" gives six kinds and "input" three, in table order. An unknown word gives an empty vector.
std::vector<Line> linesOf(std::string_view word)
{
    std::vector<Line> lines;
    for (const LineKind &kind : LineKinds)
        if (kind.keyword == word)
            lines.push_back(kind.line);
    return lines;
}

// Single-word kinds have an empty field, so they match only when the field argument is empty. The
// first matching row is returned.
std::optional<Line> lineOf(std::string_view word, std::string_view field)
{
    for (const LineKind &kind : LineKinds)
        if (kind.keyword == word && kind.field == field)
            return kind.line;
    return std::nullopt;
}

// Several kinds share a keyword, so duplicates are skipped. For Place::Head this yields current,
// availability100, student and test.
std::vector<std::string_view> keywordsAt(Place place)
{
    std::vector<std::string_view> words;
    for (const LineKind &kind : LineKinds)
        if (kind.place == place &&
            std::find(words.begin(), words.end(), kind.keyword) == words.end())
            words.push_back(kind.keyword);
    return words;
}

// With "или", {"a", "b", "c"} gives "a, b или c", two items give "a или b", one item stands alone,
// and no items give an empty string.
std::string listed(const std::vector<std::string> &items, std::string_view last)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            if (i + 1 < items.size()) {
                text += ", ";
            } else {
                text += ' ';
                text += last;
                text += ' ';
            }
        }
        text += items[i];
    }
    return text;
}

std::string patternsOf(std::string_view word, std::string_view last)
{
    std::vector<std::string> patterns;
    for (const Line kind : linesOf(word))
        patterns.push_back("«" + pattern(kind) + "»");
    return listed(patterns, last);
}

} // namespace netrel::workfile
