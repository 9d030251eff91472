/*
 * Reads the lines inside an experiment's section and stores their values in the store at index
 * m_section.e, or in m_data.inputs. sectionLine() dispatches on the first word, and each handler
 * checks its line's shape and range before writing. m_section keeps what later lines and
 * closeSection() need: once-only lines, matrix rows so far, ranks seen, the last point lines and
 * the calculated network's count. Order matters within a section: stations before the links that
 * name them, calcnetwork before calcstation, matrix rows numbered from 1 upward, and each
 * pointinputs line after its point.
 */
#include "model/workfilereader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace netrel::workfile {

void Reader::sectionLine(const std::vector<std::string_view> &w)
{
    const std::string_view word = w[0];
    const auto is = [&](Line kind) { return word == keyword(kind); };
    const int e = m_section.e;
    // Any station or link line before this experiment's header has already been routed to the
    // previous section.
    if (is(Line::Station)) {
        station(w);
    } else if (is(Line::Link)) {
        link(w);
    } else if (is(Line::InputCoefficient)) {
        input(w);
    } else if (is(Line::Performed)) {
        const std::string performed = name(Line::Performed);
        expectWords(w, 2,
                    performed + " " + std::string(PerformedYes) + " или " + performed + " " +
                        std::string(PerformedNo));
        onlyOnce(Line::Performed);
        if (w[1] != PerformedYes && w[1] != PerformedNo)
            fail("после " + performed + " должно стоять " + std::string(PerformedYes) + " или " +
                 std::string(PerformedNo) + ", а не " + inQuotes(w[1]));
        // Only the exact words yes and no are accepted, so the stored flag is true only for yes.
        m_store.Performed[e] = w[1] == PerformedYes;
    } else if (is(Line::Trials)) {
        expectWords(w, 2, Line::Trials);
        onlyOnce(Line::Trials);
        m_store.TrialCount[e] =
            static_cast<std::int32_t>(whole(w[1], 0, MaxTrials, "число испытаний"));
    } else if (is(Line::Rank)) {
        expectWords(w, 2, Line::Rank);
        onlyOnce(Line::Rank);
        m_store.PathRank[e] = static_cast<std::int32_t>(whole(w[1], 0, MaxPathRank, "ранг пути"));
    } else if (is(Line::MaxCount)) {
        expectWords(w, 2, Line::MaxCount);
        onlyOnce(Line::MaxCount);
        m_store.MaxCount[e] =
            static_cast<std::int32_t>(whole(w[1], 0, MaxPairs, "наибольшее число связей"));
    } else if (is(Line::Calculated)) {
        expectWords(w, 2, Line::Calculated);
        onlyOnce(Line::Calculated);
        const double q = real(w[1], "Кгот. последнего расчёта опыта");
        if (!(q >= 0.0 && q < 1.0))
            fail("Кгот. последнего расчёта опыта " + inQuotes(w[1]) +
                 " вне пределов: от 0 до 1, не включая 1");
        m_store.LastCalculation[e].coefficient = q;
        // Marks the coefficient as read, so closeSection() does not replace it with
        // UnknownCoefficient.
        m_section.calculated = true;
    } else if (is(Line::Seed)) {
        expectWords(w, 2, Line::Seed);
        onlyOnce(Line::Seed);
        // The seed may take the full unsigned 64-bit range, and seedKnown records that it was
        // given.
        m_store.LastCalculation[e].seed = unsignedWhole(w[1], "начальное число датчика");
        m_store.LastCalculation[e].seedKnown = true;
    } else if (is(Line::CalcNetwork)) {
        calculatedNetwork(w);
    } else if (is(Line::CalcStation)) {
        calculatedStation(w);
    } else if (is(Line::CalcLink)) {
        calculatedLink(w);
    } else if (is(Line::Distance)) {
        matrixRow(w, Distance);
    } else if (is(Line::Availability)) {
        matrixRow(w, Availability);
    } else if (is(Line::Trial)) {
        matrixRow(w, Trial);
    } else if (is(Line::RankMatrix)) {
        matrixRow(w, Rank);
    } else if (is(Line::Counts)) {
        counts(w);
    } else if (is(Line::Average)) {
        average(w);
    } else if (is(Line::Point)) {
        point(w);
    } else if (is(Line::PointInputs)) {
        pointInputs(w);
    } else if (is(Line::Step)) {
        seriesStep(w);
    } else if (is(Line::Opened)) {
        // An opened line carries no values. It takes a slot from the same limit as step lines.
        expectWords(w, 1, Line::Opened);
        roomForSeriesStep();
        m_store.SeriesCalculations[e].steps.push_back({SeriesStep::Reopened, 0.0, 0, 0, 0, 0});
    } else if (const auto lines = linesOf(word);
               !lines.empty() && kindOf(lines.front()).place == Place::Head) {
        fail("строка " + inQuotes(word) + " должна стоять до первого заголовка опыта");
    } else {
        std::vector<std::string> expected;
        for (const std::string_view k : keywordsAt(Place::Section))
            expected.emplace_back(k);
        fail("неизвестное слово " + inQuotes(word) + " (ожидались " + listed(expected, "или") +
             ")");
    }
}

void Reader::roomForSeriesStep() const
{
    // The store's steps vector holds both step and opened entries, so each of them counts toward
    // most.
    const int most = kindOf(Line::Step).most;
    if (m_store.SeriesCalculations[m_section.e].steps.size() >= static_cast<std::size_t>(most))
        fail("больше " + std::to_string(most) + " строк " + name(Line::Step) + " и " +
             name(Line::Opened));
}

std::pair<int, int> Reader::planPlace(const std::vector<std::string_view> &w) const
{
    // The editor places stations from the first pixel on; 0 stands for "no
    // station" in the store, and such a station would be drawn nowhere.
    const auto x = static_cast<int>(whole(w[1], 1, PlanWidth, "X"));
    const auto y = static_cast<int>(whole(w[2], 1, PlanHeight, "Y"));
    return {x, y};
}

// Each end is first checked against MaxStations and then against n, the stations read so far in
// this section, so links must follow their stations. With n = 3, "link 2 5" fails naming station
// 5, and "link 2 2" fails as a link from a station to itself.
std::pair<int, int> Reader::linkEnds(const std::vector<std::string_view> &w, int n) const
{
    const auto i = static_cast<int>(whole(w[1], 1, MaxStations, "номер станции"));
    const auto j = static_cast<int>(whole(w[2], 1, MaxStations, "номер станции"));
    if (i > n || j > n)
        fail("путь к станции " + std::to_string(i > n ? i : j) +
             ", которой нет выше в этом опыте (станций " + std::to_string(n) + ")");
    if (i == j)
        fail("путь от станции " + std::to_string(i) + " к ней самой");
    return {i, j};
}

void Reader::station(const std::vector<std::string_view> &w)
{
    // The coordinates are parsed before the count check, so a bad coordinate is reported even when
    // the station limit is also reached.
    expectWords(w, 3, Line::Station);
    const int e = m_section.e;
    const auto [x, y] = planPlace(w);
    const int most = kindOf(Line::Station).most;
    if (m_store.StationCount[e] >= most)
        fail("больше " + std::to_string(most) + " станций");
    addStation(m_store, e, x, y);
}

void Reader::link(const std::vector<std::string_view> &w)
{
    expectWords(w, 3, Line::Link);
    const int e = m_section.e;
    const auto [i, j] = linkEnds(w, m_store.StationCount[e]);
    addLink(m_store, e, i, j);
}

void Reader::calculatedNetwork(const std::vector<std::string_view> &w)
{
    expectWords(w, 2, Line::CalcNetwork);
    onlyOnce(Line::CalcNetwork);
    const int e = m_section.e;
    // The count may be 0. Its line is kept so that closeSection() can report a shortfall of
    // calcstation lines there.
    m_section.calculatedStations =
        static_cast<int>(whole(w[1], 0, MaxStations, "число станций рассчитанной сети"));
    m_section.calculatedNetworkLine = m_line;
    m_store.CalculatedNetwork[e].stationCount = m_section.calculatedStations;
    m_store.CalculatedNetwork[e].known = true;
}

void Reader::calculatedStation(const std::vector<std::string_view> &w)
{
    expectWords(w, 3, Line::CalcStation);
    // calculatedStations is -1 until calcnetwork has been read.
    if (m_section.calculatedStations < 0)
        fail("строка «" + name(Line::CalcStation) + "» стоит до строки «" +
             name(Line::CalcNetwork) + " N»");
    const auto [x, y] = planPlace(w);
    if (m_section.calculatedStationsRead >= m_section.calculatedStations)
        fail("в рассчитанной сети больше станций, чем указано в строке «" +
             name(Line::CalcNetwork) + "» (" + std::to_string(m_section.calculatedStations) + ")");
    const int e = m_section.e;
    // Stations are numbered in the order they are read, from 1, so the first calcstation fills
    // index 1.
    const int k = ++m_section.calculatedStationsRead;
    m_store.CalculatedNetwork[e].x[k] = x;
    m_store.CalculatedNetwork[e].y[k] = y;
}

void Reader::calculatedLink(const std::vector<std::string_view> &w)
{
    expectWords(w, 3, Line::CalcLink);
    // Ends are bounded by the calculated stations read so far, not by the declared count.
    const auto [i, j] = linkEnds(w, m_section.calculatedStationsRead);
    const int e = m_section.e;
    // Both directions are set, so the adjacency stays symmetric.
    m_store.CalculatedNetwork[e].adjacency[i][j] = 1;
    m_store.CalculatedNetwork[e].adjacency[j][i] = 1;
}

// A line with just "input FIELD" marks the field as once-used and leaves it empty. A third word
// must be at most MaxInputDigits decimal digits, with no sign or point. inputs is indexed from 0
// while experiments are numbered from 1, hence e - 1.
void Reader::input(const std::vector<std::string_view> &w)
{
    if (w.size() < 2 || w.size() > 3)
        fail("ожидалась строка вида " + patternsOf(w[0], "или") + " (без цифр для пустого поля)");
    ExperimentInputs &inputs = m_data.inputs[static_cast<std::size_t>(m_section.e - 1)];
    const auto kind = lineOf(w[0], w[1]);
    std::string *field = nullptr;
    if (kind == Line::InputCoefficient)
        field = &inputs.coefficient;
    else if (kind == Line::InputTrials)
        field = &inputs.trials;
    else if (kind == Line::InputRank)
        field = &inputs.rank;
    if (!field) {
        std::vector<std::string> fields;
        for (const Line k : linesOf(w[0]))
            fields.emplace_back(kindOf(k).field);
        fail("неизвестное поле " + inQuotes(w[1]) + ": ожидалось " + listed(fields, "или"));
    }
    // Duplicates are checked per field kind, after the field is known and before its value is
    // checked.
    onlyOnce(*kind);
    if (w.size() == 2)
        return;
    const std::string_view digits = w[2];
    if (digits.size() > MaxInputDigits)
        fail("поле " + inQuotes(w[1]) + " длиннее " + std::to_string(MaxInputDigits) + " цифр");
    for (const char c : digits)
        if (c < '0' || c > '9')
            fail("поле " + inQuotes(w[1]) + ": " + inQuotes(digits) +
                 " — в полях окна бывают только цифры");
    *field = std::string(digits);
}

void Reader::matrixRow(const std::vector<std::string_view> &w, Matrix kind)
{
    // The local name hides the free function name(), so the function is called with its namespace.
    const std::string name = workfile::name(MatrixLines[kind]);
    if (w.size() < 3)
        fail("ожидалась строка вида «" + name + " НОМЕР_СТРОКИ ЗНАЧЕНИЯ...»");
    const auto row = static_cast<int>(whole(w[1], 1, MaxStations, "номер строки матрицы"));
    const int values = static_cast<int>(w.size()) - 2;
    if (values > MaxStations)
        fail("в строке матрицы " + inQuotes(name) + " больше " + std::to_string(MaxStations) +
             " значений");
    MatrixRows &m = m_section.matrices[kind];
    // This test comes before the row-number test, so an extra row gets its own message instead of
    // "expected row N+1".
    if (m.size != 0 && m.rows == m.size)
        fail("лишняя строка матрицы " + inQuotes(name) + ": в ней уже " + std::to_string(m.size) +
             " строк");
    // Rows must come as 1, 2, 3 and so on. A first row numbered 2 fails because row 1 is expected.
    if (row != m.rows + 1)
        fail("ожидалась строка " + std::to_string(m.rows + 1) + " матрицы " + inQuotes(name) +
             ", а не " + std::to_string(row));
    // The first row fixes the size. After "distance 1 0 5 7", the size is 3, rows 2 and 3 must
    // each hold 3 values, and a fourth row fails. closeSection() checks that the rows reached the
    // size.
    if (m.size == 0)
        m.size = values;
    else if (values != m.size)
        fail("в строке " + std::to_string(row) + " матрицы " + inQuotes(name) + " " +
             std::to_string(values) + " значений, а в первой " + std::to_string(m.size));
    ++m.rows;
    m.lastLine = m_line;

    const int e = m_section.e;
    // Value j of a row goes to column j, so the matrices are indexed from 1 like the stations.
    for (int j = 1; j <= values; ++j) {
        const std::string_view word = w[static_cast<std::size_t>(j + 1)];
        switch (kind) {
        case Distance:
            m_store.DistanceMatrix[e][row][j] =
                static_cast<std::int32_t>(whole(word, -1, maxDistance(), "длина пути в км"));
            break;
        case Availability: {
            const double a = real(word, "коэффициент готовности");
            // Apart from the exact value -1, which marks a missing path, values must lie in 0..1
            // inclusive.
            if (a != -1.0 && !(a >= 0.0 && a <= 1.0))
                fail("коэффициент готовности " + inQuotes(word) +
                     " вне пределов: от 0 до 1, или -1 там, где пути нет");
            m_store.AvailabilityMatrix[e][row][j] = a;
            break;
        }
        case Trial:
            m_store.TrialMatrix[e][row][j] =
                static_cast<std::int32_t>(whole(word, 0, 1, "элемент матрицы испытаний"));
            break;
        case Rank:
            m_store.RankMatrix[e][row][j] =
                static_cast<std::int32_t>(whole(word, 0, 1, "элемент матрицы, возведённой в ранг"));
            break;
        case MatrixKinds:
            break;
        }
    }
}

void Reader::counts(const std::vector<std::string_view> &w)
{
    if (w.size() < 3)
        fail("ожидалась строка вида «" + pattern(Line::Counts) + "»");
    // Each rank from 1 to MaxRanks may have one counts line per section. countsLine records where
    // it stood for the duplicate message.
    const auto r =
        static_cast<int>(whole(w[1], 1, MaxRanks, "ранг в строке " + name(Line::Counts)));
    if (m_section.countsLine[r] != 0)
        fail("ранг " + std::to_string(r) + " уже был в строке " +
             std::to_string(m_section.countsLine[r]));
    m_section.countsLine[r] = m_line;
    const int values = static_cast<int>(w.size()) - 2;
    if (values > MaxTrials)
        fail("в строке " + name(Line::Counts) + " больше " + std::to_string(MaxTrials) + " чисел");
    auto &row = m_store.ConnectionCounts[m_section.e][r];
    // Word k after the rank goes to row[k]. For "counts 2 14 80 13 15", row[1] = 14 is the
    // average, row[2] = 80 is the percent, and row[3] = 13 and row[4] = 15 are per-trial counts.
    for (int k = 1; k <= values; ++k) {
        const std::string_view word = w[static_cast<std::size_t>(k + 1)];
        if (k == 1)
            row[k] = static_cast<std::int32_t>(whole(word, 0, MaxPairs, "среднее число связей"));
        else if (k == 2)
            row[k] = static_cast<std::int32_t>(whole(word, 0, MaxPercent, "нормированный %"));
        else
            row[k] = static_cast<std::int32_t>(
                whole(word, 0, MaxPairs, "число связей в испытании " + std::to_string(k)));
    }
}

void Reader::average(const std::vector<std::string_view> &w)
{
    expectWords(w, 5, Line::Average);
    const auto r =
        static_cast<int>(whole(w[1], 1, MaxRanks, "ранг в строке " + name(Line::Average)));
    if (m_section.averageLine[r] != 0)
        fail("ранг " + std::to_string(r) + " уже был в строке " +
             std::to_string(m_section.averageLine[r]));
    m_section.averageLine[r] = m_line;
    RankAverage a;
    a.average = real(w[2], "среднее число связей");
    a.low = real(w[3], "нижняя граница интервала");
    a.high = real(w[4], "верхняя граница интервала");
    // real() has already rejected non-finite values. This check requires 0 <= low <= average <=
    // high <= MaxPairs, so "average 1 5 6 7" fails because low exceeds the average.
    if (!(a.low >= 0.0 && a.low <= a.average && a.average <= a.high && a.high <= MaxPairs))
        fail("интервал " + inQuotes(w[3]) + " .. " + inQuotes(w[4]) + " и среднее " +
             inQuotes(w[2]) +
             " не в порядке: 0 <= нижняя <= среднее <= верхняя <= " + std::to_string(MaxPairs));
    m_store.Averages[m_section.e][r] = a;
}

void Reader::point(const std::vector<std::string_view> &w)
{
    if (w.size() < 2)
        fail("ожидалась строка вида «" + pattern(Line::Point) + "»");
    const int e = m_section.e;
    const int count = m_store.PointCount[e];
    // Points are stored at 1..PointCount, and the new one goes at count + 1.
    const int most = kindOf(Line::Point).most;
    if (count >= most)
        fail("больше " + std::to_string(most) + " точек в серии");
    const double q = real(w[1], "Кгот. точки");
    if (!(q >= 0.0 && q < 1.0))
        fail("Кгот. точки " + inQuotes(w[1]) + " вне пределов: от 0 до 1, не включая 1");
    // PointCoefficient[e][count] is the last point read. Coefficients must rise strictly, so 0.5
    // followed by 0.5 fails and 0.5 followed by 0.7 passes.
    if (count > 0 && !(q > m_store.PointCoefficient[e][count]))
        fail("точки серии идут по возрастанию Кгот., без повторов: " + inQuotes(w[1]) +
             " не больше Кгот. точки в строке " + std::to_string(m_section.lastPointLine));
    // A point may carry no percents at all, or up to ShownRanks of them for ranks 1, 2, and so on.
    const int values = static_cast<int>(w.size()) - 2;
    if (values > ShownRanks)
        fail("у точки больше " + std::to_string(ShownRanks) + " процентов (ранги 1.." +
             std::to_string(ShownRanks) + ")");
    const int p = count + 1;
    for (int r = 1; r <= values; ++r) {
        const std::string_view word = w[static_cast<std::size_t>(r + 1)];
        const double percent = real(word, "процент ранга " + std::to_string(r));
        // The percent is read as a real but must have no fractional part, so "40.0" passes and
        // "40.5" fails.
        if (!(percent >= 0.0 && percent <= MaxPercent) || percent != std::floor(percent))
            fail("процент ранга " + std::to_string(r) + " " + inQuotes(word) +
                 " должен быть целым числом от 0 до 100");
        m_store.PointPercent[e][p][r] = percent;
    }
    m_store.PointCoefficient[e][p] = q;
    // The count is raised only after every value has passed.
    m_store.PointCount[e] = p;
    m_section.lastPointLine = m_line;
}

void Reader::pointInputs(const std::vector<std::string_view> &w)
{
    expectWords(w, 6, Line::PointInputs);
    const int e = m_section.e;
    const int p = m_store.PointCount[e];
    if (p == 0 || m_section.lastPointInputsLine > m_section.lastPointLine)
        fail("строка «" + name(Line::PointInputs) + "» должна стоять после своей строки «" +
             name(Line::Point) + "», по одной на точку");
    m_section.lastPointInputsLine = m_line;
    // Trials here start at 1, while the section's own trials line allows 0.
    m_store.PointInputs[e][p].trials =
        static_cast<std::int32_t>(whole(w[1], 1, MaxTrials, "число испытаний точки"));
    m_store.PointInputs[e][p].rank =
        static_cast<std::int32_t>(whole(w[2], 0, MaxPathRank, "ранг пути точки"));
    m_store.PointInputs[e][p].seed = unsignedWhole(w[3], "начальное число датчика точки");
    m_store.PointInputs[e][p].network = unsignedWhole(w[4], "метка сети точки");
    const std::int32_t rank = m_store.PointInputs[e][p].rank;
    // ownRanks is bounded by this point's rank and by ShownRanks, so it is read after the rank.
    m_store.PointInputs[e][p].ownRanks = static_cast<std::int32_t>(
        whole(w[5], 0, std::min(rank, ShownRanks), "число своих рангов точки"));
    m_store.PointInputs[e][p].known = true;
}

} // namespace netrel::workfile

namespace netrel::workfile {

void Reader::seriesStep(const std::vector<std::string_view> &w)
{
    expectWords(w, 6, Line::Step);
    // The limit is checked before any value is parsed.
    roomForSeriesStep();
    SeriesStep step;
    step.coefficient = real(w[1], "Кгот. расчёта серии");
    if (!(step.coefficient >= 0.0 && step.coefficient < 1.0))
        fail("Кгот. расчёта серии " + inQuotes(w[1]) + " вне пределов: от 0 до 1, не включая 1");
    step.trials = static_cast<std::int32_t>(whole(w[2], 1, MaxTrials, "число испытаний расчёта"));
    step.rank = static_cast<std::int32_t>(whole(w[3], 0, MaxPathRank, "ранг пути расчёта"));
    step.seed = unsignedWhole(w[4], "начальное число датчика расчёта");
    step.network = unsignedWhole(w[5], "метка сети расчёта");
    m_store.SeriesCalculations[m_section.e].steps.push_back(step);
}

} // namespace netrel::workfile

namespace netrel::workfile {

std::uint64_t Reader::unsignedWhole(std::string_view word, const char *what) const
{
    std::uint64_t value = 0;
    // For an unsigned type, from_chars rejects a leading minus sign, and a value too large for 64
    // bits sets ec. Both cases lead to the failure below.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        fail(std::string(what) + " " + inQuotes(word) +
             " — не целое число от 0 до 18446744073709551615");
    return value;
}

} // namespace netrel::workfile
