/*
 * Builds the saved-work text from an ExperimentStore, each experiment's window fields and a
 * student record. writeWorkFile first checks the field digits and the station and point counts. It
 * then writes the version, the current experiment and Availability100, the student block, and one
 * section per experiment through putExperiment, whose helpers append lines to one output string.
 * Optional groups are collected into a separate block string so that putBlock can leave out their
 * comment when nothing was written. Finally the whole text is parsed by readWorkFile, and a
 * failure becomes a WorkFileWriteError.
 */
#include "model/workfile.h"
#include "model/workfileschema.h"
#include "model/workfiletext.h"

#include "common/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace netrel {

using namespace workfile;

namespace {

// Integers, and for floats the shortest text that reads back to the same
// value; neither depends on the locale.
template <typename T> void putNumber(std::string &out, T value)
{
    char buffer[64];
    // result.ptr marks the end of the written characters; no terminator is added, so append takes
    // the range.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename T> void putLine(std::string &out, Line kind, T value)
{
    out += name(kind);
    out += ' ';
    putNumber(out, value);
    out += '\n';
}

// Rows 1..m where m is the smallest block outside which the matrix holds only
// zeros, the value of a store that never wrote there. Elements beyond the
// station count belong to earlier, larger networks and show again when
// stations are added, so they are kept too.
template <typename Matrix> void putMatrix(std::string &out, Line kind, const Matrix &m)
{
    // size becomes the largest row or column index holding a nonzero element, so rows and columns
    // share one bound. For example, if only m[2][5] is nonzero, five rows of five values each are
    // written; an all-zero matrix writes no line.
    int size = 0;
    for (int i = 1; i <= MaxStations; ++i)
        for (int j = 1; j <= MaxStations; ++j)
            if (m[i][j] != 0) {
                size = std::max(size, std::max(i, j));
            }
    for (int i = 1; i <= size; ++i) {
        out += keyword(kind);
        out += ' ';
        // Each row starts with its own row number, followed by its elements 1..size.
        putNumber(out, i);
        for (int j = 1; j <= size; ++j) {
            out += ' ';
            putNumber(out, m[i][j]);
        }
        out += '\n';
    }
}

// Lines under their comment; nothing when there are none.
void putBlock(std::string &out, const std::string &block, std::string_view comment)
{
    if (block.empty())
        return;
    out += comment;
    out += block;
}

void putText(std::string &out, Line kind, std::string_view text)
{
    out += name(kind);
    // An empty value leaves just the keyword on the line, with no trailing space.
    if (!text.empty()) {
        out += ' ';
        out += encodedText(text);
    }
    out += '\n';
}

// One word per press of "Далее": the ticked answers' numbers, "-" for none;
// a few dozen to a line, each line adding to the one before.
void putTestAnswers(std::string &out, const TestRecord &test)
{
    // The mark is written as 16 zero-padded lowercase hex digits; the 17-byte buffer also holds
    // snprintf's terminator.
    if (test.questionsMark) {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx",
                      static_cast<unsigned long long>(*test.questionsMark));
        out += name(Line::TestQuestions);
        out += ' ';
        out += digits;
        out += '\n';
    }
    if (!test.answers)
        return;
    constexpr std::size_t PerLine = 40;
    const auto &answers = *test.answers;
    // The first == 0 test writes one answers line even for an empty list, so a present but empty
    // record still shows. With 40 per line, 85 presses give lines of 40, 40 and 5 words.
    for (std::size_t first = 0; first == 0 || first < answers.size(); first += PerLine) {
        out += name(Line::TestAnswers);
        for (std::size_t i = first; i < answers.size() && i < first + PerLine; ++i) {
            out += ' ';
            // Bits 0..4 stand for answers 1..5, so a value of 21 (binary 10101) gives "135".
            // Higher bits are not written, and a value with none of the low five bits set gives
            // "-".
            for (int k = 1; k <= 5; ++k)
                if (answers[i] & (1u << (k - 1)))
                    out += static_cast<char>('0' + k);
            if ((answers[i] & 0x1Fu) == 0)
                out += '-';
        }
        out += '\n';
    }
}

void putStudent(std::string &out, const StudentRecord &student)
{
    // A record with no surname, no group and no test writes nothing at all, not even its comment.
    if (student.surname.empty() && student.group.empty() && !student.test)
        return;
    out += "# Студент и результат теста (пробел и знаки # и % записаны как %20, %23, %25).\n";
    putText(out, Line::StudentSurname, student.surname);
    putText(out, Line::StudentGroup, student.group);
    // Without a test only the surname and group lines are written.
    if (!student.test)
        return;
    putLine(out, Line::TestPoints, student.test->points);
    putLine(out, Line::TestPercent, student.test->percent);
    putText(out, Line::TestGrade, student.test->grade);
    putText(out, Line::TestDate, student.test->date);
    putTestAnswers(out, *student.test);
}

void checkInput(const std::string &text, const char *field, int e)
{
    const auto fail = [&](const std::string &problem) {
        throw WorkFileWriteError("Опыты нельзя сохранить: поле «" + std::string(field) +
                                 "» опыта " + std::to_string(e) + " " + problem);
    };
    // Empty text passes both checks and is later written as a bare keyword.
    if (text.size() > MaxInputDigits)
        fail("длиннее " + std::to_string(MaxInputDigits) + " цифр");
    for (const char c : text)
        if (c < '0' || c > '9')
            fail("содержит не только цифры");
}

// A line of two numbers: a station's place, a link's ends.
void putPair(std::string &out, Line kind, int first, int second)
{
    out += name(kind);
    out += ' ';
    putNumber(out, first);
    out += ' ';
    putNumber(out, second);
    out += '\n';
}

// Stations 1..n and the links among them.
template <typename Places, typename Adjacency>
void putNetwork(std::string &out, Line station, Line link, int n, const Places &x, const Places &y,
                const Adjacency &adjacency)
{
    // Stations are written in order, so a station's number is given by its position among the
    // station lines.
    for (int i = 1; i <= n; ++i)
        putPair(out, station, x[i], y[i]);
    // Only the upper triangle (j > i) is read, so each link is written once and adjacency[j][i] is
    // never consulted.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (adjacency[i][j] != 0)
                putPair(out, link, i, j);
}

// The network of the last calculation in the plan's own lines, with their
// own keywords so that a reader of the plan never takes them for it.
void putCalculatedNetwork(std::string &out, const ExperimentStore &store, int e)
{
    // stationCount is clamped to 0..MaxStations because it bounds the loops over x, y and
    // adjacency; writeWorkFile checks StationCount but not this count.
    const int n =
        std::clamp(static_cast<int>(store.CalculatedNetwork[e].stationCount), 0, MaxStations);
    putLine(out, Line::CalcNetwork, n);
    putNetwork(out, Line::CalcStation, Line::CalcLink, n, store.CalculatedNetwork[e].x,
               store.CalculatedNetwork[e].y, store.CalculatedNetwork[e].adjacency);
}

// The series' calculations in order; a trailing "opened" is left out, as
// reading the file puts it back.
void putSeriesSteps(std::string &out, const ExperimentStore &store, int e)
{
    // A lost series writes no steps and no comment.
    if (store.SeriesCalculations[e].lost)
        return;
    const auto &steps = store.SeriesCalculations[e].steps;
    std::size_t end = steps.size();
    // Only a final Reopened is dropped; steps [step, Reopened, step, Reopened] are written as
    // step, opened, step.
    if (end > 0 && steps[end - 1].kind == SeriesStep::Reopened)
        --end;
    std::string block;
    for (std::size_t i = 0; i < end; ++i) {
        const SeriesStep &step = steps[i];
        if (step.kind == SeriesStep::Reopened) {
            block += name(Line::Opened);
            block += '\n';
            continue;
        }
        block += name(Line::Step);
        block += ' ';
        putNumber(block, step.coefficient);
        // trials and rank are widened to 64 bits so that they share one loop with seed and
        // network; the coefficient goes first as a float.
        for (const std::uint64_t value :
             {static_cast<std::uint64_t>(step.trials), static_cast<std::uint64_t>(step.rank),
              step.seed, step.network}) {
            block += ' ';
            putNumber(block, value);
        }
        block += '\n';
    }
    putBlock(out, block,
             "# Расчёты серии по порядку (Кгот., число испытаний, ранг пути, начальное число "
             "датчика, метка сети), по которым её можно построить заново; opened - серия "
             "открыта из файла.\n");
}

void putExperiment(std::string &out, const ExperimentStore &store, int e,
                   const ExperimentInputs &inputs)
{
    out += '\n';
    putLine(out, Line::Experiment, e);

    // n has already been checked against 0..MaxStations in writeWorkFile.
    const int n = store.StationCount[e];
    out += "# Сеть: станции по порядку номеров (X Y на плане 790 x 521), "
           "затем соединительные пути (номера станций).\n";
    putNetwork(out, Line::Station, Line::Link, n, store.StationX[e], store.StationY[e],
               store.AdjacencyMatrix[e]);

    out += "# Поля окна: цифры Кгот. после «0.», число испытаний, ранг пути.\n";
    // The fields go out as stored: checkInput has already limited them to digits, so they need no
    // encoding.
    const std::pair<Line, const std::string *> fields[] = {
        {Line::InputCoefficient, &inputs.coefficient},
        {Line::InputTrials, &inputs.trials},
        {Line::InputRank, &inputs.rank},
    };
    for (const auto &[kind, text] : fields) {
        out += name(kind);
        if (!text->empty()) {
            out += ' ';
            out += *text;
        }
        out += '\n';
    }

    out += "# Последний расчёт: проведён ли, число испытаний, ранг пути, наибольшее число "
           "связей.\n";
    out += name(Line::Performed);
    out += ' ';
    out += store.Performed[e] ? PerformedYes : PerformedNo;
    out += '\n';
    putLine(out, Line::Trials, store.TrialCount[e]);
    putLine(out, Line::Rank, store.PathRank[e]);
    putLine(out, Line::MaxCount, store.MaxCount[e]);
    std::string block;
    // A negative coefficient is left out, as is any coefficient when no calculation was performed.
    if (store.Performed[e] && store.LastCalculation[e].coefficient >= 0.0)
        putLine(block, Line::Calculated, store.LastCalculation[e].coefficient);
    if (store.LastCalculation[e].seedKnown)
        putLine(block, Line::Seed, store.LastCalculation[e].seed);
    putBlock(out, block,
             "# Его Кгот. и начальное число датчика случайных чисел, по которому испытания "
             "повторяются.\n");
    block.clear();
    if (store.CalculatedNetwork[e].known)
        putCalculatedNetwork(block, store, e);
    putBlock(out, block, "# Сеть, которую он считал: план мог измениться после расчёта.\n");
    block.clear();
    // The four matrices share one comment, which appears as soon as any of them holds a nonzero
    // element.
    putMatrix(block, Line::Distance, store.DistanceMatrix[e]);
    putMatrix(block, Line::Availability, store.AvailabilityMatrix[e]);
    putMatrix(block, Line::Trial, store.TrialMatrix[e]);
    putMatrix(block, Line::RankMatrix, store.RankMatrix[e]);
    putBlock(out, block,
             "# Матрицы по строкам: расстояний (км), коэффициентов готовности, после "
             "испытаний, возведённая в ранг.\n");

    block.clear();
    // A rank whose counts are all zero is skipped, and zeros after the last nonzero count are
    // dropped while earlier ones are kept. For example, counts 4, 0, 7, 0, 0 give "r 4 0 7".
    for (int r = 1; r <= MaxRanks; ++r) {
        const auto &counts = store.ConnectionCounts[e][r];
        int last = 0;
        for (int k = 1; k <= MaxTrials; ++k)
            if (counts[k] != 0)
                last = k;
        if (last == 0)
            continue;
        block += name(Line::Counts);
        block += ' ';
        putNumber(block, r);
        for (int k = 1; k <= last; ++k) {
            block += ' ';
            putNumber(block, counts[k]);
        }
        block += '\n';
    }
    putBlock(out, block,
             "# Кол-во связей по рангам: среднее, нормированное %, затем испытания 3, 4, ...\n");

    block.clear();
    for (int r = 1; r <= MaxRanks; ++r) {
        const RankAverage &a = store.Averages[e][r];
        // An average equal to a value-initialised RankAverage is treated as never written and
        // skipped.
        if (a == RankAverage{})
            continue;
        block += name(Line::Average);
        block += ' ';
        putNumber(block, r);
        for (const double v : {a.average, a.low, a.high}) {
            block += ' ';
            putNumber(block, v);
        }
        block += '\n';
    }
    putBlock(out, block,
             "# Среднее число связей без округления и его 95-процентный интервал по рангам.\n");

    block.clear();
    // The clamped path rank sets the least number of percentages written for each point.
    const int rank = std::clamp(static_cast<int>(store.PathRank[e]), 0, ShownRanks);
    for (int p = 1; p <= store.PointCount[e]; ++p) {
        const auto &percent = store.PointPercent[e][p];
        // The width is at least the rank and extends to the highest nonzero percentage above it.
        // For example, with rank 2, percent[4] nonzero and percent[3] zero, ranks 1..4 are
        // written, including the zero at 3.
        int width = rank;
        for (int r = ShownRanks; r > width; --r)
            if (percent[r] != 0.0) {
                width = r;
                break;
            }
        block += name(Line::Point);
        block += ' ';
        putNumber(block, store.PointCoefficient[e][p]);
        for (int r = 1; r <= width; ++r) {
            block += ' ';
            putNumber(block, percent[r]);
        }
        block += '\n';
        // A point's inputs line comes right after the point it belongs to.
        if (store.PointInputs[e][p].known) {
            block += name(Line::PointInputs);
            block += ' ';
            putNumber(block, store.PointInputs[e][p].trials);
            block += ' ';
            putNumber(block, store.PointInputs[e][p].rank);
            block += ' ';
            putNumber(block, store.PointInputs[e][p].seed);
            block += ' ';
            putNumber(block, store.PointInputs[e][p].network);
            block += ' ';
            putNumber(block, store.PointInputs[e][p].ownRanks);
            block += '\n';
        }
    }
    // The comment is chosen after the block is built because the longer wording describes inputs
    // lines, which appear only if some point has them.
    bool inputsKnown = false;
    for (int p = 1; p <= store.PointCount[e]; ++p)
        inputsKnown = inputsKnown || store.PointInputs[e][p].known;
    putBlock(out, block,
             inputsKnown ? "# Серия результатов: Кгот. и нормированные % рангов 1, 2, ...; под "
                           "точкой - число испытаний, ранг, начальное число датчика, метка "
                           "сети её расчёта и число рангов, проценты которых от него.\n"
                         : "# Серия результатов: Кгот. и нормированные % рангов 1, 2, ...\n");
    putSeriesSteps(out, store, e);
}

} // namespace

ExperimentInputs selectionInputs(const ExperimentStore &store, int e)
{
    // A zero value is shown as an empty field.
    const auto fieldText = [](std::int32_t value) {
        return value == 0 ? std::string() : std::to_string(value);
    };
    const double largest = largestCoefficient(store, e);
    // Without its "0." (0 itself gives nothing).
    const std::string coefficient = floatText(largest, '.');
    // substr(2) drops the first two characters, the "0." of a coefficient below 1, so "0.95"
    // leaves "95"; a text of two characters or fewer gives an empty field.
    return {coefficient.size() > 2 ? coefficient.substr(2) : std::string(),
            fieldText(store.TrialCount[e]), fieldText(store.PathRank[e])};
}

std::string writeWorkFile(const ExperimentStore &store, const WorkInputs &inputs,
                          const StudentRecord &student)
{
    for (int e = 1; e <= ExperimentCount; ++e) {
        // Experiments are numbered from 1 while inputs is indexed from 0.
        const ExperimentInputs &in = inputs[static_cast<std::size_t>(e - 1)];
        checkInput(in.coefficient, "Кгот.", e);
        checkInput(in.trials, "Число испытаний", e);
        checkInput(in.rank, "Ранг пути", e);
        // The counts bound the loops below; every other value is checked by
        // reading the text back.
        if (store.StationCount[e] < 0 || store.StationCount[e] > MaxStations ||
            store.PointCount[e] < 0 || store.PointCount[e] > MaxPoints)
            throw WorkFileWriteError("Опыты нельзя сохранить: в опыте " + std::to_string(e) +
                                     " неверное число станций или точек серии");
    }

    std::string out;
    putLine(out, Line::Version, WorkFileVersion);
    out += "# Опыты лабораторной работы «Структурная надёжность сети».\n"
           "# Строки от # до конца строки - комментарии.\n";
    putLine(out, Line::Current, store.CurrentExperiment);
    putLine(out, Line::Availability100, store.Availability100);
    putStudent(out, student);
    for (int e = 1; e <= ExperimentCount; ++e)
        putExperiment(out, store, e, inputs[static_cast<std::size_t>(e - 1)]);

    // A file that cannot be opened again would lose the work it was meant
    // to keep.
    const WorkFileResult check = readWorkFile(out);
    // Reading the text back also catches values that the format's limits refuse, and the reader's
    // message is appended to the error.
    if (!check)
        throw WorkFileWriteError("Опыты нельзя сохранить: их данные не укладываются в файл (" +
                                 check.error.message + ")");
    return out;
}

} // namespace netrel
