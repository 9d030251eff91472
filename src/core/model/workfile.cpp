#include "model/workfile.h"

#include "common/numbertext.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace netrel {

namespace {

constexpr std::string_view FormatName = "netrel-work";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// More than the longest valid line (a counts line: 2 + 500 words), so that a
// huge line is refused before it is taken apart.
constexpr std::size_t MaxWords = 600;
// Words quoted in messages are cut to this many bytes.
constexpr std::size_t MaxExcerpt = 32;
// Ordered pairs of distinct stations: the largest count of one trial.
constexpr int MaxPairs = MaxStations * (MaxStations - 1);
constexpr int MaxPercent = 100;
// A rank is at most the station count less one.
constexpr int MaxPathRank = MaxStations - 1;
// Bounds of a test's points and percentage: any, as a question file sets
// the points.
constexpr std::int64_t MaxScore = std::numeric_limits<std::int64_t>::max();
// The longest surname, group or grade text.
constexpr std::size_t MaxTextBytes = 200;

// The longest link the plan can hold, corner to corner, in whole kilometres,
// computed the way the calculation computes lengths.
int maxDistance()
{
    return static_cast<int>(
        std::sqrt(static_cast<double>(PlanWidth * PlanWidth + PlanHeight * PlanHeight)) *
        KmPerPixel);
}

// --- Writing -----------------------------------------------------------------

// Integers, and for floats the shortest text that reads back to the same
// value; neither depends on the locale.
template <typename T> void putNumber(std::string &out, T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename T> void putLine(std::string &out, std::string_view keyword, T value)
{
    out += keyword;
    out += ' ';
    putNumber(out, value);
    out += '\n';
}

// Rows 1..m where m is the smallest block outside which the matrix holds only
// zeros, the value of a store that never wrote there. Elements beyond the
// station count belong to earlier, larger networks and show again when
// stations are added, so they are kept too.
template <typename Matrix>
void putMatrix(std::string &out, std::string_view keyword, const Matrix &m)
{
    int size = 0;
    for (int i = 1; i <= MaxStations; ++i)
        for (int j = 1; j <= MaxStations; ++j)
            if (m[i][j] != 0) {
                size = std::max(size, std::max(i, j));
            }
    for (int i = 1; i <= size; ++i) {
        out += keyword;
        out += ' ';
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

// A text value (a surname, a grade) as one word: the bytes that would end
// the word, start a comment or be refused as control characters are written
// as %XX, and so is % itself. Everything else, Cyrillic included, stays
// readable.
std::string encodedText(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // U+0080..U+009F are two bytes, C2 80..C2 9F.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80;
        const bool secondOfC1 =
            i > 0 && static_cast<unsigned char>(text[i - 1]) == 0xC2 && c >= 0x80 && c <= 0x9F;
        if (c <= 0x20 || c == 0x7F || c == '%' || c == '#' || c1 || secondOfC1) {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void putText(std::string &out, std::string_view keyword, std::string_view text)
{
    out += keyword;
    if (!text.empty()) {
        out += ' ';
        out += encodedText(text);
    }
    out += '\n';
}

void putStudent(std::string &out, const StudentRecord &student)
{
    if (student.surname.empty() && student.group.empty() && !student.test)
        return;
    out += "# Студент и результат теста (пробел и знаки # и % записаны как %20, %23, %25).\n";
    putText(out, "student surname", student.surname);
    putText(out, "student group", student.group);
    if (!student.test)
        return;
    putLine(out, "test points", student.test->points);
    putLine(out, "test percent", student.test->percent);
    putText(out, "test grade", student.test->grade);
    putText(out, "test date", student.test->date);
}

void checkInput(const std::string &text, const char *field, int e)
{
    const auto fail = [&](const std::string &problem) {
        throw WorkFileWriteError("Опыты нельзя сохранить: поле «" + std::string(field) +
                                 "» опыта " + std::to_string(e) + " " + problem);
    };
    if (text.size() > MaxInputDigits)
        fail("длиннее " + std::to_string(MaxInputDigits) + " цифр");
    for (const char c : text)
        if (c < '0' || c > '9')
            fail("содержит не только цифры");
}

void putExperiment(std::string &out, const ExperimentStore &store, int e,
                   const ExperimentInputs &inputs)
{
    out += "\nexperiment ";
    putNumber(out, e);
    out += '\n';

    const int n = store.StationCount[e];
    out += "# Сеть: станции по порядку номеров (X Y на плане 790 x 521), "
           "затем соединительные пути (номера станций).\n";
    for (int i = 1; i <= n; ++i) {
        out += "station ";
        putNumber(out, store.StationX[e][i]);
        out += ' ';
        putNumber(out, store.StationY[e][i]);
        out += '\n';
    }
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.AdjacencyMatrix[e][i][j] != 0) {
                out += "link ";
                putNumber(out, i);
                out += ' ';
                putNumber(out, j);
                out += '\n';
            }

    out += "# Поля окна: цифры Кгот. после «0.», число испытаний, ранг пути.\n";
    const std::pair<const char *, const std::string *> fields[] = {
        {"coefficient", &inputs.coefficient},
        {"trials", &inputs.trials},
        {"rank", &inputs.rank},
    };
    for (const auto &[name, text] : fields) {
        out += "input ";
        out += name;
        if (!text->empty()) {
            out += ' ';
            out += *text;
        }
        out += '\n';
    }

    out += "# Последний расчёт: проведён ли, число испытаний, ранг пути, наибольшее число "
           "связей.\n";
    out += store.Performed[e] ? "performed yes\n" : "performed no\n";
    putLine(out, "trials", store.TrialCount[e]);
    putLine(out, "rank", store.PathRank[e]);
    putLine(out, "maxcount", store.MaxCount[e]);
    std::string block;
    if (store.Performed[e] && store.CalculatedCoefficient[e] >= 0.0)
        putLine(block, "calculated", store.CalculatedCoefficient[e]);
    if (store.TrialSeedKnown[e])
        putLine(block, "seed", store.TrialSeed[e]);
    putBlock(out, block,
             "# Его Кгот. и начальное число датчика случайных чисел, по которому испытания "
             "повторяются.\n");
    block.clear();
    putMatrix(block, "distance", store.DistanceMatrix[e]);
    putMatrix(block, "availability", store.AvailabilityMatrix[e]);
    putMatrix(block, "trial", store.TrialMatrix[e]);
    putMatrix(block, "rankmatrix", store.RankMatrix[e]);
    putBlock(out, block,
             "# Матрицы по строкам: расстояний (км), коэффициентов готовности, после "
             "испытаний, возведённая в ранг.\n");

    block.clear();
    for (int r = 1; r <= MaxRanks; ++r) {
        const auto &counts = store.ConnectionCounts[e][r];
        int last = 0;
        for (int k = 1; k <= MaxTrials; ++k)
            if (counts[k] != 0)
                last = k;
        if (last == 0)
            continue;
        block += "counts ";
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
        if (a == RankAverage{})
            continue;
        block += "average ";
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
    const int rank = std::clamp(static_cast<int>(store.PathRank[e]), 0, ShownRanks);
    for (int p = 1; p <= store.PointCount[e]; ++p) {
        const auto &percent = store.PointPercent[e][p];
        int width = rank;
        for (int r = ShownRanks; r > width; --r)
            if (percent[r] != 0.0) {
                width = r;
                break;
            }
        block += "point ";
        putNumber(block, store.PointCoefficient[e][p]);
        for (int r = 1; r <= width; ++r) {
            block += ' ';
            putNumber(block, percent[r]);
        }
        block += '\n';
    }
    putBlock(out, block, "# Серия результатов: Кгот. и нормированные % рангов 1, 2, ...\n");
}

// --- Reading -----------------------------------------------------------------

struct Failure
{
    int line;
    std::string message;
};

// A word as a message may quote it: cut to a few bytes on a character
// boundary. Words come from lines already checked to be clean UTF-8.
std::string inQuotes(std::string_view word)
{
    std::string text = "«";
    if (word.size() <= MaxExcerpt) {
        text += word;
    } else {
        std::size_t cut = MaxExcerpt;
        while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
            --cut;
        text += word.substr(0, cut);
        text += "…";
    }
    return text + "»";
}

// The first problem of a line's bytes, or an empty text: a byte that is not
// part of UTF-8 (a Windows-1251 file, say), a NUL or another control
// character. Tabs are blanks. A decoded text value may hold control
// characters; it only has to be UTF-8.
std::string byteProblem(std::string_view line, bool controlAllowed = false)
{
    const auto *s = reinterpret_cast<const unsigned char *>(line.data());
    const std::size_t size = line.size();
    constexpr std::string_view notUtf8 = "текст не в кодировке UTF-8 (возможно, файл в "
                                         "кодировке Windows-1251); сохраните его в UTF-8";
    const auto control = [](unsigned code) {
        return "управляющий символ с кодом " + std::to_string(code) +
               ": в файле допустимы только печатные символы, пробелы и табуляции";
    };
    for (std::size_t i = 0; i < size;) {
        const unsigned c = s[i];
        if (c == 0 && !controlAllowed)
            return "нулевой байт: это двоичный файл, а не текст";
        if (((c < 0x20 && c != '\t') || c == 0x7F) && !controlAllowed)
            return control(c);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0; // no overlong windows
            if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return std::string(notUtf8);
        }
        if (i + length > size)
            return std::string(notUtf8);
        if (s[i + 1] < low || s[i + 1] > high)
            return std::string(notUtf8);
        for (std::size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return std::string(notUtf8);
        // U+0080..U+009F are control characters as well.
        if (c == 0xC2 && s[i + 1] <= 0x9F && !controlAllowed)
            return control(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
        i += length;
    }
    return {};
}

// The words of a line without its comment.
std::vector<std::string_view> wordsOf(std::string_view line, int number)
{
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) {
            if (words.size() == MaxWords)
                throw Failure{number, "в строке больше " + std::to_string(MaxWords) + " слов"};
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The lines of one file, read one after another into the data.
class Reader
{
public:
    explicit Reader(WorkFileData &data) : m_data(data), m_store(data.store) {}

    void line(int number, std::string_view text);
    void finish(int lastLine);

private:
    enum Matrix
    {
        Distance,
        Availability,
        Trial,
        Rank,
        MatrixKinds
    };

    struct MatrixRows
    {
        int size = 0; // values per row, set by the first row
        int rows = 0;
        int lastLine = 0;
    };

    // What is known of the section being read.
    struct Section
    {
        int e = 0;                                       // 0 before the first experiment header
        std::vector<std::pair<std::string, int>> single; // once-only lines and where
        MatrixRows matrices[MatrixKinds];
        int countsLine[MaxRanks + 1] = {};
        int averageLine[MaxRanks + 1] = {};
        int lastPointLine = 0;
        bool calculated = false;
    };

    [[noreturn]] void fail(const std::string &message) const { throw Failure{m_line, message}; }

    void version(const std::vector<std::string_view> &w);
    void header(const std::vector<std::string_view> &w);
    void student(const std::vector<std::string_view> &w);
    void test(const std::vector<std::string_view> &w);
    std::string decodedText(const std::vector<std::string_view> &w, const char *pattern) const;
    void experimentHeader(const std::vector<std::string_view> &w);
    void sectionLine(const std::vector<std::string_view> &w);
    void closeSection();

    void onlyOnce(const std::string &what);
    void expectWords(const std::vector<std::string_view> &w, std::size_t count,
                     const char *pattern) const;

    std::int64_t whole(std::string_view word, std::int64_t low, std::int64_t high,
                       const std::string &what) const;
    double real(std::string_view word, const std::string &what) const;

    void station(const std::vector<std::string_view> &w);
    void link(const std::vector<std::string_view> &w);
    void input(const std::vector<std::string_view> &w);
    void matrixRow(const std::vector<std::string_view> &w, Matrix kind);
    void counts(const std::vector<std::string_view> &w);
    void point(const std::vector<std::string_view> &w);
    void average(const std::vector<std::string_view> &w);

    WorkFileData &m_data;
    ExperimentStore &m_store;
    int m_line = 0;
    int m_testLine = 0;
    std::vector<std::string> m_testFields;
    int m_sectionLine[ExperimentCount + 1] = {};
    Section m_section;
};

const char *const MatrixNames[] = {"distance", "availability", "trial", "rankmatrix"};

void Reader::line(int number, std::string_view text)
{
    m_line = number;
    const auto w = wordsOf(text, number);
    if (number == 1) {
        version(w);
        return;
    }
    if (w.empty())
        return;
    if (w[0] == FormatName)
        fail("строка версии " + inQuotes(FormatName) +
             " может быть только первой; не склеены ли здесь два файла?");
    if (w[0] == "experiment") {
        experimentHeader(w);
        return;
    }
    if (m_section.e == 0)
        header(w);
    else
        sectionLine(w);
}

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

void Reader::header(const std::vector<std::string_view> &w)
{
    if (w[0] == "current") {
        expectWords(w, 2, "current НОМЕР_ОПЫТА");
        onlyOnce("current");
        m_store.CurrentExperiment =
            static_cast<std::int32_t>(whole(w[1], 1, ExperimentCount, "номер текущего опыта"));
    } else if (w[0] == "availability100") {
        expectWords(w, 2, "availability100 КГОТ");
        onlyOnce("availability100");
        const double q = real(w[1], "Кгот. последнего расчёта");
        if (!(q >= 0.0 && q < 1.0))
            fail("Кгот. последнего расчёта " + inQuotes(w[1]) +
                 " вне пределов: от 0 до 1, не включая 1");
        m_store.Availability100 = q;
    } else if (w[0] == "student") {
        student(w);
    } else if (w[0] == "test") {
        test(w);
    } else if (w[0] == "station" || w[0] == "link" || w[0] == "input" || w[0] == "performed" ||
               w[0] == "trials" || w[0] == "rank" || w[0] == "maxcount" || w[0] == "counts" ||
               w[0] == "average" || w[0] == "point" || w[0] == "distance" ||
               w[0] == "availability" || w[0] == "trial" || w[0] == "rankmatrix" ||
               w[0] == "calculated" || w[0] == "seed") {
        fail("строка " + inQuotes(w[0]) +
             " стоит до первого заголовка опыта; начните опыт строкой «experiment N»");
    } else {
        fail("неизвестное слово " + inQuotes(w[0]) +
             " (в начале файла допустимы current, availability100, student, test и experiment)");
    }
}

std::string Reader::decodedText(const std::vector<std::string_view> &w, const char *pattern) const
{
    if (w.size() < 2 || w.size() > 3)
        fail(std::string("ожидалась строка вида «") + pattern + "» (пробелы пишутся как %20)");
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
        const int high = i + 2 < word.size() ? hexValue(word[i + 1]) : -1;
        const int low = i + 2 < word.size() ? hexValue(word[i + 2]) : -1;
        if (high < 0 || low < 0)
            fail("после % должны стоять две шестнадцатеричные цифры: " + inQuotes(word));
        text += static_cast<char>(high * 16 + low);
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
    if (w.size() >= 2 && w[1] == "surname") {
        onlyOnce("student surname");
        m_data.student.surname = decodedText(w, "student surname ФАМИЛИЯ");
    } else if (w.size() >= 2 && w[1] == "group") {
        onlyOnce("student group");
        m_data.student.group = decodedText(w, "student group ГРУППА");
    } else {
        fail("ожидалась строка «student surname ФАМИЛИЯ» или «student group ГРУППА»");
    }
}

void Reader::test(const std::vector<std::string_view> &w)
{
    if (!m_data.student.test)
        m_data.student.test.emplace();
    TestRecord &test = *m_data.student.test;
    const std::string_view field = w.size() >= 2 ? w[1] : std::string_view();
    if (field == "points" || field == "percent") {
        expectWords(w, 3, field == "points" ? "test points ЧИСЛО" : "test percent ЧИСЛО");
        onlyOnce("test " + std::string(field));
        const std::int64_t value =
            whole(w[2], -MaxScore, MaxScore, field == "points" ? "баллы теста" : "процент теста");
        (field == "points" ? test.points : test.percent) = value;
    } else if (field == "grade") {
        onlyOnce("test grade");
        test.grade = decodedText(w, "test grade ОЦЕНКА");
    } else if (field == "date") {
        expectWords(w, 3, "test date ГГГГ-ММ-ДД");
        onlyOnce("test date");
        const std::string_view date = w[2];
        const auto digit = [&](std::size_t i) { return date[i] >= '0' && date[i] <= '9'; };
        const bool shaped = date.size() == 10 && date[4] == '-' && date[7] == '-' && digit(0) &&
                            digit(1) && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) &&
                            digit(9);
        const int month = shaped ? (date[5] - '0') * 10 + (date[6] - '0') : 0;
        const int day = shaped ? (date[8] - '0') * 10 + (date[9] - '0') : 0;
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
        fail("ожидалась строка «test points ЧИСЛО», «test percent ЧИСЛО», «test grade ОЦЕНКА» "
             "или «test date ГГГГ-ММ-ДД»");
    }
    m_testLine = m_line;
    m_testFields.push_back(std::string(field));
}

void Reader::experimentHeader(const std::vector<std::string_view> &w)
{
    expectWords(w, 2, "experiment N");
    const int e = static_cast<int>(whole(w[1], 1, ExperimentCount, "номер опыта"));
    if (m_sectionLine[e] != 0)
        fail("опыт " + std::to_string(e) + " уже описан в строке " +
             std::to_string(m_sectionLine[e]));
    closeSection();
    m_section = Section{};
    m_section.e = e;
    m_sectionLine[e] = m_line;
}

void Reader::sectionLine(const std::vector<std::string_view> &w)
{
    const std::string_view keyword = w[0];
    const int e = m_section.e;
    if (keyword == "station") {
        station(w);
    } else if (keyword == "link") {
        link(w);
    } else if (keyword == "input") {
        input(w);
    } else if (keyword == "performed") {
        expectWords(w, 2, "performed yes или performed no");
        onlyOnce("performed");
        if (w[1] != "yes" && w[1] != "no")
            fail("после performed должно стоять yes или no, а не " + inQuotes(w[1]));
        m_store.Performed[e] = w[1] == "yes";
    } else if (keyword == "trials") {
        expectWords(w, 2, "trials ЧИСЛО");
        onlyOnce("trials");
        m_store.TrialCount[e] =
            static_cast<std::int32_t>(whole(w[1], 0, MaxTrials, "число испытаний"));
    } else if (keyword == "rank") {
        expectWords(w, 2, "rank ЧИСЛО");
        onlyOnce("rank");
        m_store.PathRank[e] = static_cast<std::int32_t>(whole(w[1], 0, MaxPathRank, "ранг пути"));
    } else if (keyword == "maxcount") {
        expectWords(w, 2, "maxcount ЧИСЛО");
        onlyOnce("maxcount");
        m_store.MaxCount[e] =
            static_cast<std::int32_t>(whole(w[1], 0, MaxPairs, "наибольшее число связей"));
    } else if (keyword == "calculated") {
        expectWords(w, 2, "calculated КГОТ");
        onlyOnce("calculated");
        const double q = real(w[1], "Кгот. последнего расчёта опыта");
        if (!(q >= 0.0 && q < 1.0))
            fail("Кгот. последнего расчёта опыта " + inQuotes(w[1]) +
                 " вне пределов: от 0 до 1, не включая 1");
        m_store.CalculatedCoefficient[e] = q;
        m_section.calculated = true;
    } else if (keyword == "seed") {
        expectWords(w, 2, "seed ЧИСЛО");
        onlyOnce("seed");
        std::uint64_t seed = 0;
        const auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed);
        if (ec != std::errc() || end != w[1].data() + w[1].size())
            fail("начальное число датчика " + inQuotes(w[1]) +
                 " — не целое число от 0 до 18446744073709551615");
        m_store.TrialSeed[e] = seed;
        m_store.TrialSeedKnown[e] = true;
    } else if (keyword == "distance") {
        matrixRow(w, Distance);
    } else if (keyword == "availability") {
        matrixRow(w, Availability);
    } else if (keyword == "trial") {
        matrixRow(w, Trial);
    } else if (keyword == "rankmatrix") {
        matrixRow(w, Rank);
    } else if (keyword == "counts") {
        counts(w);
    } else if (keyword == "average") {
        average(w);
    } else if (keyword == "point") {
        point(w);
    } else if (keyword == "current" || keyword == "availability100" || keyword == "student" ||
               keyword == "test") {
        fail("строка " + inQuotes(keyword) + " должна стоять до первого заголовка опыта");
    } else {
        fail("неизвестное слово " + inQuotes(keyword) +
             " (ожидались station, link, input, performed, trials, rank, maxcount, calculated, "
             "seed, distance, availability, trial, rankmatrix, counts, average или point)");
    }
}

void Reader::onlyOnce(const std::string &what)
{
    for (const auto &[name, line] : m_section.single)
        if (name == what)
            fail("строка " + inQuotes(what) + " повторяется: она уже была в строке " +
                 std::to_string(line));
    m_section.single.emplace_back(what, m_line);
}

void Reader::expectWords(const std::vector<std::string_view> &w, std::size_t count,
                         const char *pattern) const
{
    if (w.size() != count)
        fail(std::string("ожидалась строка вида «") + pattern + "»");
}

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

double Reader::real(std::string_view word, const std::string &what) const
{
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        fail(what + ": " + inQuotes(word) + " — не число (дробная часть пишется через точку)");
    return value;
}

void Reader::station(const std::vector<std::string_view> &w)
{
    expectWords(w, 3, "station X Y");
    const int e = m_section.e;
    const auto x = static_cast<int>(whole(w[1], 0, PlanWidth, "X"));
    const auto y = static_cast<int>(whole(w[2], 0, PlanHeight, "Y"));
    if (m_store.StationCount[e] >= MaxStations)
        fail("больше " + std::to_string(MaxStations) + " станций");
    addStation(m_store, e, x, y);
}

void Reader::link(const std::vector<std::string_view> &w)
{
    expectWords(w, 3, "link I J");
    const int e = m_section.e;
    const int n = m_store.StationCount[e];
    const auto i = static_cast<int>(whole(w[1], 1, MaxStations, "номер станции"));
    const auto j = static_cast<int>(whole(w[2], 1, MaxStations, "номер станции"));
    if (i > n || j > n)
        fail("путь к станции " + std::to_string(i > n ? i : j) +
             ", которой нет выше в этом опыте (станций " + std::to_string(n) + ")");
    if (i == j)
        fail("путь от станции " + std::to_string(i) + " к ней самой");
    addLink(m_store, e, i, j);
}

void Reader::input(const std::vector<std::string_view> &w)
{
    if (w.size() < 2 || w.size() > 3)
        fail("ожидалась строка вида «input coefficient ЦИФРЫ», «input trials ЦИФРЫ» или «input "
             "rank ЦИФРЫ» (без цифр для пустого поля)");
    ExperimentInputs &inputs = m_data.inputs[static_cast<std::size_t>(m_section.e - 1)];
    std::string *field = nullptr;
    if (w[1] == "coefficient")
        field = &inputs.coefficient;
    else if (w[1] == "trials")
        field = &inputs.trials;
    else if (w[1] == "rank")
        field = &inputs.rank;
    else
        fail("неизвестное поле " + inQuotes(w[1]) + ": ожидалось coefficient, trials или rank");
    onlyOnce("input " + std::string(w[1]));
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
    const std::string name = MatrixNames[kind];
    if (w.size() < 3)
        fail("ожидалась строка вида «" + name + " НОМЕР_СТРОКИ ЗНАЧЕНИЯ...»");
    const auto row = static_cast<int>(whole(w[1], 1, MaxStations, "номер строки матрицы"));
    const int values = static_cast<int>(w.size()) - 2;
    if (values > MaxStations)
        fail("в строке матрицы " + inQuotes(name) + " больше " + std::to_string(MaxStations) +
             " значений");
    MatrixRows &m = m_section.matrices[kind];
    if (m.size != 0 && m.rows == m.size)
        fail("лишняя строка матрицы " + inQuotes(name) + ": в ней уже " + std::to_string(m.size) +
             " строк");
    if (row != m.rows + 1)
        fail("ожидалась строка " + std::to_string(m.rows + 1) + " матрицы " + inQuotes(name) +
             ", а не " + std::to_string(row));
    if (m.size == 0)
        m.size = values;
    else if (values != m.size)
        fail("в строке " + std::to_string(row) + " матрицы " + inQuotes(name) + " " +
             std::to_string(values) + " значений, а в первой " + std::to_string(m.size));
    ++m.rows;
    m.lastLine = m_line;

    const int e = m_section.e;
    for (int j = 1; j <= values; ++j) {
        const std::string_view word = w[static_cast<std::size_t>(j + 1)];
        switch (kind) {
        case Distance:
            m_store.DistanceMatrix[e][row][j] =
                static_cast<std::int32_t>(whole(word, -1, maxDistance(), "длина пути в км"));
            break;
        case Availability: {
            const double a = real(word, "коэффициент готовности");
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
        fail("ожидалась строка вида «counts РАНГ СРЕДНЕЕ ПРОЦЕНТ ИСПЫТАНИЕ_3 ...»");
    const auto r = static_cast<int>(whole(w[1], 1, MaxRanks, "ранг в строке counts"));
    if (m_section.countsLine[r] != 0)
        fail("ранг " + std::to_string(r) + " уже был в строке " +
             std::to_string(m_section.countsLine[r]));
    m_section.countsLine[r] = m_line;
    const int values = static_cast<int>(w.size()) - 2;
    if (values > MaxTrials)
        fail("в строке counts больше " + std::to_string(MaxTrials) + " чисел");
    auto &row = m_store.ConnectionCounts[m_section.e][r];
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
    if (w.size() != 5)
        fail("ожидалась строка вида «average РАНГ СРЕДНЕЕ НИЖНЯЯ_ГРАНИЦА ВЕРХНЯЯ_ГРАНИЦА»");
    const auto r = static_cast<int>(whole(w[1], 1, MaxRanks, "ранг в строке average"));
    if (m_section.averageLine[r] != 0)
        fail("ранг " + std::to_string(r) + " уже был в строке " +
             std::to_string(m_section.averageLine[r]));
    m_section.averageLine[r] = m_line;
    RankAverage a;
    a.average = real(w[2], "среднее число связей");
    a.low = real(w[3], "нижняя граница интервала");
    a.high = real(w[4], "верхняя граница интервала");
    if (!(a.low >= 0.0 && a.low <= a.average && a.average <= a.high && a.high <= MaxPairs))
        fail("интервал " + inQuotes(w[3]) + " .. " + inQuotes(w[4]) + " и среднее " +
             inQuotes(w[2]) +
             " не в порядке: 0 <= нижняя <= среднее <= верхняя <= " + std::to_string(MaxPairs));
    m_store.Averages[m_section.e][r] = a;
}

void Reader::point(const std::vector<std::string_view> &w)
{
    if (w.size() < 2)
        fail("ожидалась строка вида «point КГОТ ПРОЦЕНТ_РАНГА_1 ...»");
    const int e = m_section.e;
    const int count = m_store.PointCount[e];
    if (count >= MaxPoints)
        fail("больше " + std::to_string(MaxPoints) + " точек в серии");
    const double q = real(w[1], "Кгот. точки");
    if (!(q >= 0.0 && q < 1.0))
        fail("Кгот. точки " + inQuotes(w[1]) + " вне пределов: от 0 до 1, не включая 1");
    if (count > 0 && !(q > m_store.PointCoefficient[e][count]))
        fail("точки серии идут по возрастанию Кгот., без повторов: " + inQuotes(w[1]) +
             " не больше Кгот. точки в строке " + std::to_string(m_section.lastPointLine));
    const int values = static_cast<int>(w.size()) - 2;
    if (values > ShownRanks)
        fail("у точки больше " + std::to_string(ShownRanks) + " процентов (ранги 1.." +
             std::to_string(ShownRanks) + ")");
    const int p = count + 1;
    for (int r = 1; r <= values; ++r) {
        const std::string_view word = w[static_cast<std::size_t>(r + 1)];
        const double percent = real(word, "процент ранга " + std::to_string(r));
        if (!(percent >= 0.0 && percent <= MaxPercent) || percent != std::floor(percent))
            fail("процент ранга " + std::to_string(r) + " " + inQuotes(word) +
                 " должен быть целым числом от 0 до 100");
        m_store.PointPercent[e][p][r] = percent;
    }
    m_store.PointCoefficient[e][p] = q;
    m_store.PointCount[e] = p;
    m_section.lastPointLine = m_line;
}

void Reader::closeSection()
{
    const int e = m_section.e;
    if (e == 0)
        return;
    for (int kind = 0; kind < MatrixKinds; ++kind) {
        const MatrixRows &m = m_section.matrices[kind];
        if (m.rows != m.size)
            throw Failure{m.lastLine, "в матрице " + inQuotes(MatrixNames[kind]) + " " +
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
    // Files of version 1 did not keep it: unknown rather than guessed.
    if (m_store.Performed[e] && !m_section.calculated)
        m_store.CalculatedCoefficient[e] = UnknownCoefficient;
}

void Reader::finish(int lastLine)
{
    closeSection();
    if (m_data.student.test) {
        for (const char *field : {"points", "percent", "grade", "date"})
            if (std::find(m_testFields.begin(), m_testFields.end(), field) == m_testFields.end())
                throw Failure{m_testLine, std::string("в записи теста нет строки «test ") + field +
                                              " ...»: нужны points, percent, grade и date"};
    }
    for (int e = 1; e <= ExperimentCount; ++e)
        if (m_sectionLine[e] == 0)
            throw Failure{lastLine, "в файле нет опыта " + std::to_string(e) +
                                        ": нужны заголовки «experiment 1» ... «experiment 4»"};
}

WorkFileResult failed(int line, std::string message)
{
    WorkFileResult result;
    result.error = {line, std::move(message)};
    return result;
}

std::string sizeText(std::size_t bytes)
{
    return std::to_string(bytes / (1024 * 1024)) + " МБ";
}

} // namespace

ExperimentInputs selectionInputs(const ExperimentStore &store, int e)
{
    const auto fieldText = [](std::int32_t value) {
        return value == 0 ? std::string() : std::to_string(value);
    };
    const double largest = largestCoefficient(store, e);
    // Without its "0." (0 itself gives nothing).
    const std::string coefficient = floatText(largest, '.');
    return {coefficient.size() > 2 ? coefficient.substr(2) : std::string(),
            fieldText(store.TrialCount[e]), fieldText(store.PathRank[e])};
}

std::string writeWorkFile(const ExperimentStore &store, const WorkInputs &inputs,
                          const StudentRecord &student)
{
    for (int e = 1; e <= ExperimentCount; ++e) {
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
    out += FormatName;
    out += ' ';
    putNumber(out, WorkFileVersion);
    out += "\n# Опыты лабораторной работы «Структурная надёжность сети».\n"
           "# Строки от # до конца строки - комментарии.\n";
    putLine(out, "current", store.CurrentExperiment);
    putLine(out, "availability100", store.Availability100);
    putStudent(out, student);
    for (int e = 1; e <= ExperimentCount; ++e)
        putExperiment(out, store, e, inputs[static_cast<std::size_t>(e - 1)]);

    // A file that cannot be opened again would lose the work it was meant
    // to keep.
    const WorkFileResult check = readWorkFile(out);
    if (!check)
        throw WorkFileWriteError("Опыты нельзя сохранить: их данные не укладываются в файл (" +
                                 check.error.message + ")");
    return out;
}

WorkFileResult readWorkFile(std::string_view text)
{
    if (text.size() > MaxWorkFileSize)
        return failed(0, "файл больше " + sizeText(MaxWorkFileSize) +
                             ": это не файл сохранённых опытов");
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return failed(1, "файл пуст");
    // A picture or a document opened by mistake is told so, not asked to be
    // saved in UTF-8.
    if (!isWorkFileText(text))
        return failed(1, "это не файл сохранённых опытов: его первая строка должна быть «" +
                             std::string(FormatName) + " " + std::to_string(WorkFileVersion) + "»");

    auto data = std::make_unique<WorkFileData>();
    Reader reader(*data);
    int number = 0;
    try {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            ++number;
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            if (const std::string problem = byteProblem(line); !problem.empty())
                return failed(number, problem);
            reader.line(number, line);
        }
        reader.finish(number);
    } catch (const Failure &failure) {
        return failed(failure.line, failure.message);
    }
    WorkFileResult result;
    result.data = std::move(data);
    return result;
}

WorkFileResult loadWorkFile(const std::filesystem::path &path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return failed(0, "это папка, а не файл");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return failed(0, "файл не удаётся открыть");
    std::string text(MaxWorkFileSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
        return failed(0, "файл не удаётся прочитать");
    text.resize(static_cast<std::size_t>(file.gcount()));
    return readWorkFile(text);
}

void applyWorkFile(ExperimentStore &store, const WorkFileData &data)
{
    const std::int32_t current = store.CurrentExperiment;
    const auto colours = store.RankColour;
    std::string folder = std::move(store.BaseFolder);
    const bool editorMode = store.EditorMode;
    store = data.store;
    store.CurrentExperiment = current;
    store.RankColour = colours;
    store.BaseFolder = std::move(folder);
    store.EditorMode = editorMode;
}

std::string workFileErrorText(const std::string &fileName, const WorkFileError &error)
{
    std::string text = "Файл «" + fileName + "»";
    if (error.line > 0)
        text += ", строка " + std::to_string(error.line);
    return text + ": " + error.message;
}

bool isWorkFileText(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    text.remove_prefix(start);
    if (!text.starts_with(FormatName))
        return false;
    text.remove_prefix(FormatName.size());
    return text.empty() || text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
           text.front() == '\n' || text.front() == '#';
}

std::optional<WorkFileError> readWorkFileNetwork(std::string_view text, int experiment,
                                                 ExperimentStore &store, int e)
{
    if (experiment < 1 || experiment > ExperimentCount)
        return WorkFileError{0, "опыта " + std::to_string(experiment) +
                                    " нет: номера опытов от 1 до " +
                                    std::to_string(ExperimentCount)};
    if (e < 1 || e > ExperimentCount)
        return WorkFileError{0, "опыта " + std::to_string(e) + " в программе нет"};
    const WorkFileResult result = readWorkFile(text);
    if (!result)
        return result.error;
    const ExperimentStore &source = result.data->store;
    clearNetwork(store, e);
    store.StationCount[e] = source.StationCount[experiment];
    store.StationX[e] = source.StationX[experiment];
    store.StationY[e] = source.StationY[experiment];
    store.AdjacencyMatrix[e] = source.AdjacencyMatrix[experiment];
    return std::nullopt;
}

} // namespace netrel
