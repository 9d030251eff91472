#pragma once

// The kinds of line of the saved-work file: the one place their keywords are
// spelled. The writer writes them, the reader dispatches on them, and its
// messages name them, all from this table. docs/workfile.md describes each.
// Not part of the program's interface; see model/workfile.h.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netrel::workfile {

enum class Line
{
    Version,
    Current,
    Availability100,
    StudentSurname,
    StudentGroup,
    TestPoints,
    TestPercent,
    TestGrade,
    TestDate,
    TestAnswers,
    TestQuestions,
    Experiment,
    Station,
    Link,
    InputCoefficient,
    InputTrials,
    InputRank,
    Performed,
    Trials,
    Rank,
    MaxCount,
    Calculated,
    Seed,
    CalcNetwork,
    CalcStation,
    CalcLink,
    Distance,
    Availability,
    Trial,
    RankMatrix,
    Counts,
    Average,
    Point,
    PointInputs,
    Step,
    Opened,
};
inline constexpr std::size_t LineCount = static_cast<std::size_t>(Line::Opened) + 1;

// Where a line may stand.
enum class Place
{
    FirstLine, // the version line
    Head,      // before the first experiment header
    Header,    // starts an experiment's section
    Section,   // inside an experiment's section
};

// How often a line may stand in its place (the head counts as one place,
// each section as another).
enum class Often
{
    Once,
    OncePerNumber, // once for each of its numbers: an experiment, a matrix row, a rank
    Repeated,
};

struct LineKind
{
    Line line;
    std::string_view keyword;
    // The second word of a two-word keyword ("student surname"), else empty.
    std::string_view field;
    // The words after the keyword as messages show them.
    std::string_view holds;
    Place place;
    Often often;
    // The most lines of the kind in their place; 0 when only the values
    // bound them. The step and opened lines share theirs.
    int most;
    // The file must hold it: the version line and the experiments; for the
    // test lines, a test record must have every needed one.
    bool needed;
};

extern const std::array<LineKind, LineCount> LineKinds;

// The values of a performed line.
inline constexpr std::string_view PerformedYes = "yes";
inline constexpr std::string_view PerformedNo = "no";

inline const LineKind &kindOf(Line line)
{
    return LineKinds[static_cast<std::size_t>(line)];
}

// The first word of the line.
inline std::string_view keyword(Line line)
{
    return kindOf(line).keyword;
}

// The keyword with its field: "student surname", "calcnetwork".
std::string name(Line line);

// The line as messages describe it: "station X Y".
std::string pattern(Line line);

// The kinds whose first word is `word`, in the table's order; empty for a
// word the format does not know.
std::vector<Line> linesOf(std::string_view word);

// The kind with first word `word` and field `field`.
std::optional<Line> lineOf(std::string_view word, std::string_view field);

// The distinct first words of the lines of a place, in the table's order.
std::vector<std::string_view> keywordsAt(Place place);

// "a, b, c или d": items joined by commas, the last by `last`.
std::string listed(const std::vector<std::string> &items, std::string_view last);

// "«a», «b» или «c»": the patterns of the lines whose first word is `word`.
std::string patternsOf(std::string_view word, std::string_view last);

} // namespace netrel::workfile
