#include "model/workfilereader.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>

namespace netrel::workfile {

namespace {

// listed() takes std::string items, so the views are copied into strings first.
std::string keywordsListed(const std::vector<std::string_view> &words, std::string_view last)
{
    return listed(std::vector<std::string>(words.begin(), words.end()), last);
}

} // namespace

void Reader::line(int number, std::string_view text)
{
    // fail() and onlyOnce() both read m_line, so it is set before any check can throw.
    m_line = number;
    const auto w = wordsOf(text, number);
    if (number == 1) {
        version(w);
        return;
    }
    // Blank lines after the first are skipped.
    if (w.empty())
        return;
    if (w[0] == FormatName)
        fail("строка версии " + inQuotes(FormatName) +
             " может быть только первой; не склеены ли здесь два файла?");
    // Headers are caught before the head/section split, so the first header can leave the head and
    // each later one closes the section before it.
    if (w[0] == keyword(Line::Experiment)) {
        experimentHeader(w);
        return;
    }
    if (m_section.e == 0)
        header(w);
    else
        sectionLine(w);
}

// Needs exactly two words: the format name and a plain decimal version from 1 to WorkFileVersion.
// A trailing character, a number below 1 or a version above the supported one falls through to the
// final failure.
void Reader::version(const std::vector<std::string_view> &w)
{
    const std::string expected = std::string(FormatName) + " " + std::to_string(WorkFileVersion);
    if (w.empty() || w[0] != FormatName)
        fail("это не файл сохранённых опытов: его первая строка должна быть «" + expected + "»");
    if (w.size() != 2)
        fail("в первой строке должны быть только слово " + inQuotes(FormatName) +
             " и номер версии: «" + expected + "»");
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), number);
    if (ec == std::errc() && end == w[1].data() + w[1].size() && number >= 1 &&
        number <= WorkFileVersion)
        return;
    fail("версия файла " + inQuotes(w[1]) + " неизвестна: программа читает версии 1.." +
         std::to_string(WorkFileVersion) + " (файл сохранён более новой программой?)");
}

// Dispatches a head line by its first word. current and availability100 go straight into the
// store. The student and test keywords each head several kinds, and student() and test() tell
// those kinds apart by the second word.
void Reader::header(const std::vector<std::string_view> &w)
{
    const auto is = [&](Line kind) { return w[0] == keyword(kind); };
    if (is(Line::Current)) {
        expectWords(w, 2, Line::Current);
        onlyOnce(Line::Current);
        m_store.CurrentExperiment =
            static_cast<std::int32_t>(whole(w[1], 1, ExperimentCount, "номер текущего опыта"));
    } else if (is(Line::Availability100)) {
        expectWords(w, 2, Line::Availability100);
        onlyOnce(Line::Availability100);
        const double q = real(w[1], "Кгот. последнего расчёта");
        // The range is half-open: 0 passes and 1 fails. real() has already rejected non-finite
        // values.
        if (!(q >= 0.0 && q < 1.0))
            fail("Кгот. последнего расчёта " + inQuotes(w[1]) +
                 " вне пределов: от 0 до 1, не включая 1");
        m_store.Availability100 = q;
    } else if (is(Line::StudentSurname)) {
        student(w);
    } else if (is(Line::TestPoints)) {
        test(w);
    } else if (const auto lines = linesOf(w[0]);
               !lines.empty() && kindOf(lines.front()).place == Place::Section) {
        fail("строка " + inQuotes(w[0]) +
             " стоит до первого заголовка опыта; начните опыт строкой «" +
             pattern(Line::Experiment) + "»");
    } else {
        auto allowed = keywordsAt(Place::Head);
        // experiment is allowed here too, but its place is Place::Header, so
        // keywordsAt(Place::Head) leaves it out.
        allowed.push_back(keyword(Line::Experiment));
        fail("неизвестное слово " + inQuotes(w[0]) + " (в начале файла допустимы " +
             keywordsListed(allowed, "и") + ")");
    }
}

// With two words the text is empty. Otherwise each %XX in the third word becomes the byte it
// encodes, so "A%20B" gives "A B" and a space can stay inside one word. The decoded text must fit
// MaxTextBytes and pass byteProblem with an empty report.
std::string Reader::decodedText(const std::vector<std::string_view> &w, Line kind) const
{
    if (w.size() < 2 || w.size() > 3)
        fail("ожидалась строка вида «" + pattern(kind) + "» (пробелы пишутся как %20)");
    if (w.size() == 2)
        return {};
    const std::string_view word = w[2];
    const auto hexValue = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        // The i + 2 < size test makes sure both digits exist before they are read, so a word
        // ending in "%4" fails.
        const int high = i + 2 < word.size() ? hexValue(word[i + 1]) : -1;
        const int low = i + 2 < word.size() ? hexValue(word[i + 2]) : -1;
        if (high < 0 || low < 0)
            fail("после % должны стоять две шестнадцатеричные цифры: " + inQuotes(word));
        text += static_cast<char>(high * 16 + low);
        // Together with the loop's ++i, this moves past the % and both of its digits.
        i += 2;
    }
    if (text.size() > MaxTextBytes)
        fail("текст длиннее " + std::to_string(MaxTextBytes) + " байт: " + inQuotes(word));
    if (!byteProblem(text, true).empty())
        fail("текст " + inQuotes(word) + " после замены %XX — не UTF-8");
    return text;
}

void Reader::student(const std::vector<std::string_view> &w)
{
    // Surname and group share the keyword, so the field word picks the kind. A missing or unknown
    // field leaves kind empty and fails.
    const auto kind = lineOf(w[0], w.size() >= 2 ? w[1] : std::string_view());
    if (kind == Line::StudentSurname || kind == Line::StudentGroup) {
        // The head counts as one place, so each of the two lines may appear once there.
        onlyOnce(*kind);
        (kind == Line::StudentSurname ? m_data.student.surname : m_data.student.group) =
            decodedText(w, *kind);
    } else {
        fail("ожидалась строка " + patternsOf(w[0], "или"));
    }
}

void Reader::test(const std::vector<std::string_view> &w)
{
    // The first test line of any kind creates the record. From then on, finish() requires every
    // needed test line.
    if (!m_data.student.test)
        m_data.student.test.emplace();
    TestRecord &test = *m_data.student.test;
    const auto kind = lineOf(w[0], w.size() >= 2 ? w[1] : std::string_view());
    if (kind == Line::TestPoints || kind == Line::TestPercent) {
        const bool points = kind == Line::TestPoints;
        expectWords(w, 3, *kind);
        onlyOnce(*kind);
        const std::int64_t value =
            whole(w[2], -MaxScore, MaxScore, points ? "баллы теста" : "процент теста");
        (points ? test.points : test.percent) = value;
    } else if (kind == Line::TestAnswers) {
        testAnswers(w);
    } else if (kind == Line::TestQuestions) {
        expectWords(w, 3, *kind);
        onlyOnce(*kind);
        std::uint64_t mark = 0;
        const auto [end, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), mark, 16);
        // The fingerprint is parsed in base 16 into 64 bits. The length check also rejects a
        // shorter hex value that would parse, so exactly 16 digits are required.
        if (ec != std::errc() || end != w[2].data() + w[2].size() || w[2].size() != 16)
            fail("отпечаток файла вопросов " + inQuotes(w[2]) + " — не 16 шестнадцатеричных цифр");
        test.questionsMark = mark;
    } else if (kind == Line::TestGrade) {
        onlyOnce(*kind);
        test.grade = decodedText(w, *kind);
    } else if (kind == Line::TestDate) {
        expectWords(w, 3, *kind);
        onlyOnce(*kind);
        const std::string_view date = w[2];
        const auto digit = [&](std::size_t i) { return date[i] >= '0' && date[i] <= '9'; };
        // Only the shape YYYY-MM-DD with digits in the eight digit places is checked here.
        const bool shaped = date.size() == 10 && date[4] == '-' && date[7] == '-' && digit(0) &&
                            digit(1) && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) &&
                            digit(9);
        const int month = shaped ? (date[5] - '0') * 10 + (date[6] - '0') : 0;
        const int day = shaped ? (date[8] - '0') * 10 + (date[9] - '0') : 0;
        // Month and day are only range-checked at this point. Whether that day exists in that
        // month is left to calendarDay below.
        if (!shaped || month < 1 || month > 12 || day < 1 || day > 31)
            fail("дата теста " + inQuotes(date) + " не в виде ГГГГ-ММ-ДД");
        // The report prints the date through the calendar, which has no
        // 31st of April and no year 0.
        const int year =
            (date[0] - '0') * 1000 + (date[1] - '0') * 100 + (date[2] - '0') * 10 + (date[3] - '0');
        const std::chrono::year_month_day calendarDay{
            std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
            std::chrono::day(static_cast<unsigned>(day))};
        if (year < 1 || !calendarDay.ok())
            fail("дата теста " + inQuotes(date) + ": такого дня нет");
        test.date = std::string(date);
    } else {
        fail("ожидалась строка " + patternsOf(w[0], "или"));
    }
    // Records the last test line and the kinds seen. finish() reports a missing needed line at
    // m_testLine.
    m_testLine = m_line;
    m_testLines.push_back(*kind);
}

// Each word after "test answers" lists ticked answers as ascending digits 1..5 and becomes a bit
// mask. For example, "135" sets bits 0, 2 and 4, giving 21, and "-" gives 0. "31" fails because 1
// is not above 3, and "0" fails because 0 is not above the starting 0.
void Reader::testAnswers(const std::vector<std::string_view> &w)
{
    TestRecord &test = *m_data.student.test;
    if (!test.answers)
        test.answers.emplace();
    for (std::size_t i = 2; i < w.size(); ++i) {
        const std::string_view word = w[i];
        std::uint8_t ticked = 0;
        int previous = 0;
        for (const char c : word == "-" ? std::string_view() : word) {
            const int k = c - '0';
            if (k <= previous || k > 5)
                fail("ответ " + inQuotes(word) +
                     ": номера отмеченных ответов 1..5 по возрастанию, или - если не отмечен "
                     "ни один");
            ticked = static_cast<std::uint8_t>(ticked | (1u << (k - 1)));
            previous = k;
        }
        if (word.empty())
            fail("пустой ответ в строке «" + name(Line::TestAnswers) + "»");
        // The vector is shared by every answers line in the head, so MaxTestPresses bounds their
        // total, not each line.
        if (test.answers->size() >= MaxTestPresses)
            fail("в записи теста больше " + std::to_string(MaxTestPresses) + " ответов");
        test.answers->push_back(ticked);
    }
}

void Reader::experimentHeader(const std::vector<std::string_view> &w)
{
    expectWords(w, 2, Line::Experiment);
    // m_sectionLine keeps the header's line for each experiment, so a repeated number fails and
    // names where it first stood.
    const int e = static_cast<int>(whole(w[1], 1, ExperimentCount, "номер опыта"));
    if (m_sectionLine[e] != 0)
        fail("опыт " + std::to_string(e) + " уже описан в строке " +
             std::to_string(m_sectionLine[e]));
    // closeSection() must read the old m_section before it is reset, or the previous experiment
    // would never be checked.
    closeSection();
    m_section = Section{};
    m_section.e = e;
    m_sectionLine[e] = m_line;
}

// onceLine belongs to m_section, which experimentHeader() resets. A once-only line may therefore
// appear once in the head and once in each section.
void Reader::onlyOnce(Line kind)
{
    int &line = m_section.onceLine[static_cast<std::size_t>(kind)];
    if (line != 0)
        fail("строка " + inQuotes(name(kind)) + " повторяется: она уже была в строке " +
             std::to_string(line));
    line = m_line;
}

void Reader::expectWords(const std::vector<std::string_view> &w, std::size_t count, Line kind) const
{
    expectWords(w, count, pattern(kind));
}

void Reader::expectWords(const std::vector<std::string_view> &w, std::size_t count,
                         const std::string &pattern) const
{
    if (w.size() != count)
        fail("ожидалась строка вида «" + pattern + "»");
}

// Trailing characters fail as "not a whole number". A number too large for 64 bits fails the same
// way as one outside low..high. For example, whole("7", 1, 5, ...) fails the range check, and "5x"
// fails the number check.
std::int64_t Reader::whole(std::string_view word, std::int64_t low, std::int64_t high,
                           const std::string &what) const
{
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (end != word.data() + word.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range))
        fail(what + ": " + inQuotes(word) + " — не целое число");
    if (ec == std::errc::result_out_of_range || value < low || value > high)
        fail(what + " " + inQuotes(word) + " вне пределов " + std::to_string(low) + ".." +
             std::to_string(high));
    return value;
}

// chars_format::general accepts both "0.25" and "2.5e-1". A comma as decimal separator stops the
// parse early and fails. "inf" and "nan" parse, but isfinite rejects them.
double Reader::real(std::string_view word, const std::string &what) const
{
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        fail(what + ": " + inQuotes(word) + " — не число (дробная часть пишется через точку)");
    return value;
}

void Reader::closeSection()
{
    const int e = m_section.e;
    // There is nothing to close before the first experiment.
    if (e == 0)
        return;
    // A matrix with no rows has size 0 and rows 0, so it passes. One with fewer rows than its
    // first row has values fails, and the error is reported at that matrix's last row, not at the
    // current line.
    for (int kind = 0; kind < MatrixKinds; ++kind) {
        const MatrixRows &m = m_section.matrices[kind];
        if (m.rows != m.size)
            throw Failure{m.lastLine, "в матрице " + inQuotes(keyword(MatrixLines[kind])) + " " +
                                          std::to_string(m.rows) +
                                          " строк, а по числу значений "
                                          "в строке должно быть " +
                                          std::to_string(m.size)};
    }
    // Not in the file: a calculation leaves the one-hop factor equal to the
    // last trial, and the power step's work area equal to the rank matrix
    // when it took at least one step.
    m_store.StepMatrix[e] = m_store.TrialMatrix[e];
    if (m_store.PathRank[e] >= 2)
        m_store.ProductMatrix[e] = m_store.RankMatrix[e];
    // calculatedStations stays -1 without a calcnetwork line, which skips this check.
    if (m_section.calculatedStations >= 0 &&
        m_section.calculatedStationsRead != m_section.calculatedStations)
        throw Failure{m_section.calculatedNetworkLine,
                      "в рассчитанной сети " + std::to_string(m_section.calculatedStationsRead) +
                          " строк «" + name(Line::CalcStation) + "», а в строке «" +
                          name(Line::CalcNetwork) + "» указано " +
                          std::to_string(m_section.calculatedStations)};
    // Files of version 1 did not keep it: unknown rather than guessed.
    if (m_store.Performed[e] && !m_section.calculated)
        m_store.LastCalculation[e].coefficient = UnknownCoefficient;
    // A series without its calculations (an older file) cannot be made again.
    auto &steps = m_store.SeriesCalculations[e].steps;
    if (steps.empty() && m_store.PointCount[e] > 0)
        m_store.SeriesCalculations[e].lost = true;
    // The slots above the count are empty now, unlike after the calculations.
    if (!steps.empty() && steps.back().kind != SeriesStep::Reopened)
        steps.push_back({SeriesStep::Reopened, 0.0, 0, 0, 0, 0});
}

// Closes the last section, then checks what no single line can show. A started test record must
// have every needed test line, and every experiment from 1 to ExperimentCount must have a header.
void Reader::finish(int lastLine)
{
    closeSection();
    if (m_data.student.test) {
        std::vector<std::string> needed;
        // Collects the fields of all needed test kinds, so the message lists them in full.
        for (const Line kind : linesOf(keyword(Line::TestPoints)))
            if (kindOf(kind).needed)
                needed.emplace_back(kindOf(kind).field);
        for (const Line kind : linesOf(keyword(Line::TestPoints)))
            if (kindOf(kind).needed &&
                std::find(m_testLines.begin(), m_testLines.end(), kind) == m_testLines.end())
                throw Failure{m_testLine, "в записи теста нет строки «" + name(kind) +
                                              " ...»: нужны " + listed(needed, "и")};
    }
    for (int e = 1; e <= ExperimentCount; ++e)
        if (m_sectionLine[e] == 0)
            throw Failure{lastLine, "в файле нет опыта " + std::to_string(e) +
                                        ": нужны заголовки «" + name(Line::Experiment) +
                                        " 1» ... «" + name(Line::Experiment) + " " +
                                        std::to_string(ExperimentCount) + "»"};
}

} // namespace netrel::workfile
