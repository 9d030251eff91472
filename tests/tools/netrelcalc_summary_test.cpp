// netrel-calc --summary over works saved by the program: the class table in
// its three forms, read back and checked against numbers found here.
#include "netrelcalcrun.h"
#include "summaryreaders.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"
#include "common/numbertext.h"
#include "model/workfile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace netrel {
namespace {

using netrel::testing::CsvField;
using netrel::testing::Result;

// Every file this binary writes goes into one temporary folder named after the process id, so runs
// in separate processes do not share files.
std::filesystem::path folder()
{
    return std::filesystem::temp_directory_path() /
           ("netrel-calc-summary-" + std::to_string(getpid()));
}

// As a global environment, its TearDown runs once after all tests and deletes the folder with
// everything saved into it.
class RemoveFolder : public ::testing::Environment
{
public:
    void TearDown() override { std::filesystem::remove_all(folder()); }
};
// Registering during static initialisation hands the environment to Google Test, which owns it;
// the pointer is kept only for that side effect.
[[maybe_unused]] ::testing::Environment *const removal =
    ::testing::AddGlobalTestEnvironment(new RemoveFolder);

// Arguments of one RunCalculation call. The CSV test compares q with the "Кгот." column, K with
// "Испытаний" and R with "Ранг пути".
struct Calculation
{
    int e;
    double q;
    int K;
    int R;
};

// Experiment 1 three times (0.9 first, so the series is reordered), then
// experiment 3 once: the inputs each point must show.
const Calculation Calculations[] = {
    {1, 0.9, 60, 3}, {1, 0.5, 40, 2}, {1, 0.8, 80, 3}, {3, 0.7, 50, 4}};

// A ring of five stations with two chords, calculated as the work window
// does; `seed` sets the trials apart from another student's.
std::unique_ptr<ExperimentStore> calculatedStore(std::uint64_t seed)
{
    auto store = std::make_unique<ExperimentStore>();
    const int places[][2] = {{100, 100}, {500, 100}, {500, 450}, {100, 450}, {300, 270}};
    for (const auto &[x, y] : places)
        addStation(*store, 1, x, y);
    // i % 4 + 1 closes the ring: 1-2, 2-3, 3-4 and 4-1.
    for (int i = 1; i <= 4; ++i)
        addLink(*store, 1, i, i % 4 + 1);
    // Station 5 in the middle joins 1 and 3, which makes the six links the CSV row counts.
    addLink(*store, 1, 1, 5);
    addLink(*store, 1, 3, 5);
    copyNetwork(*store, 3, 1);
    for (const Calculation &c : Calculations) {
        UniformRandom random;
        // seed++ gives each of the four calculations its own seed, e.g. 1000 to 1003 for the class
        // folder, so stores built from different bases draw different trials.
        random.setFixedSeed(seed++);
        RunCalculation(*store, c.e, c.q, c.K, c.R, random);
    }
    return store;
}

// Only points, percent, grade and date are set; these are the values the tables are expected to
// show word for word.
StudentRecord Tested(const std::string &surname)
{
    TestRecord test;
    test.points = 17;
    test.percent = 85;
    test.grade = "Хорошо (4)";
    test.date = "2026-12-17";
    return {surname, "ИКТ-21", test};
}

// Creates the folder on demand and writes the text as raw bytes. The returned full path is what
// the tables show in their file column.
std::string save(const std::string &name, const std::string &text)
{
    std::filesystem::create_directories(folder());
    const auto path = folder() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Three works: one with a surname that needs quoting in CSV, one never
// calculated, and a file that is no work at all.
struct ClassFolder
{
    // store is declared first because members are initialised in order and quoted's initializer
    // reads it.
    std::unique_ptr<ExperimentStore> store = calculatedStore(1000);
    std::string quoted = save("1.netrel", writeWorkFile(*store, {}, Tested("О\"Коннор;мл.")));
    std::string empty =
        save("2.netrel", writeWorkFile(ExperimentStore{}, {}, {"Белова", "ИКТ-22", std::nullopt}));
    // Text that is not a work file, which produces the unreadable row.
    std::string broken = save("3.netrel", "списки группы\n");
};

// Every call here runs in summary mode under the given locale.
Result run(const std::string &arguments, const std::string &locale)
{
    return netrel::testing::run("--summary " + arguments, locale);
}

double numberOf(std::string text)
{
    // std::from_chars reads only the dot, so commas become dots first. The whole text must be
    // consumed: "0,8" gives 0.8, while "0,8x" fails the check.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << "'" << text << "'";
    return value;
}

using Table = std::vector<std::map<std::string, CsvField>>;

// The rows after the header, each cell under its column's name.
Table csvTable(const std::string &out)
{
    // The CSV starts with the three UTF-8 byte order mark bytes, which are cut off before parsing.
    EXPECT_TRUE(out.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
    std::string error;
    const auto rows = netrel::testing::parseCsv(out.substr(3), error);
    EXPECT_EQ(error, "");
    Table table;
    if (rows.empty())
        return table;
    // Row 0 holds the column names that key every later row.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
        std::map<std::string, CsvField> cells;
        // Cells are paired only up to the shorter of the two rows, so a ragged row is reported
        // above without reading past either row.
        for (std::size_t c = 0; c < rows[r].size() && c < rows[0].size(); ++c)
            cells[rows[0][c].text] = rows[r][c];
        table.push_back(std::move(cells));
    }
    return table;
}

// The CSV is read in a Russian and in the C locale. Numbers must carry only that locale's decimal
// mark and never be quoted, while the surname keeps its quote and semicolon.
TEST(NetrelCalcSummaryCsv, OneValuePerCellWithTheLocalesSeparator)
{
    const ClassFolder works;
    const std::vector<double> exact1 = testing::enumeratedPairs(*works.store, 1, 3);
    const std::vector<double> exact3 = testing::enumeratedPairs(*works.store, 3, 4);
    for (const char *locale : {"ru_RU.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        // ru_RU uses a comma and C a dot; other is the mark that must not appear.
        const char separator = std::string(locale) == "C" ? '.' : ',';
        const char other = separator == ',' ? '.' : ',';
        const Result csv = run("--csv " + folder().string(), locale);
        EXPECT_EQ(csv.status, 1);
        const Table table = csvTable(csv.out);
        int lastRanks = 0;
        int pointRows = 0;
        for (const auto &row : table) {
            // Only the rows of the work with the quoted surname are checked here.
            if (row.at("Файл").text != works.quoted)
                continue;
            EXPECT_EQ(row.at("Фамилия").text, "О\"Коннор;мл.");
            EXPECT_EQ(row.at("Баллы теста").text, "17");
            EXPECT_EQ(row.at("Оценка").text, "Хорошо (4)");
            EXPECT_TRUE(row.at("Тест проверен").text.starts_with("тест "))
                << row.at("Тест проверен").text;
            EXPECT_EQ(row.at("Проверка").text, "результаты воспроизводятся");
            EXPECT_EQ(row.at("Станций").text, "5");
            EXPECT_EQ(row.at("Связей").text, "6");
            // Numbers are never quoted and carry only the locale's separator.
            for (const char *column : {"Кгот.", "Испытаний", "Ранг", "%", "Среднее",
                                       "Нижняя граница", "Верхняя граница", "Точное"}) {
                EXPECT_FALSE(row.at(column).quoted) << column;
                EXPECT_EQ(row.at(column).text.find(other), std::string::npos)
                    << column << " " << row.at(column).text;
            }
            const int e = std::stoi(row.at("Опыт").text);
            const int r = std::stoi(row.at("Ранг").text);
            // "расчёт" rows give an experiment's last calculation, one row per rank:
            // Calculations[2] for experiment 1 and Calculations[3] for experiment 3.
            if (row.at("Строка").text == "расчёт") {
                ++lastRanks;
                const Calculation &last = e == 1 ? Calculations[2] : Calculations[3];
                EXPECT_EQ(numberOf(row.at("Кгот.").text), last.q);
                EXPECT_EQ(row.at("Испытаний").text, std::to_string(last.K));
                EXPECT_EQ(row.at("Ранг пути").text, std::to_string(last.R));
                // Exact values are indexed by rank − 1, so rank 3 of experiment 1 is exact1[2].
                const double expected = (e == 1 ? exact1 : exact3)[static_cast<std::size_t>(r - 1)];
                const std::string &exactText = row.at("Точное").text;
                // The exact cell must show a fractional part written with the locale's mark.
                EXPECT_NE(exactText.find(separator), std::string::npos) << exactText;
                EXPECT_NEAR(numberOf(exactText), expected, 1e-9);
                const double low = numberOf(row.at("Нижняя граница").text);
                const double high = numberOf(row.at("Верхняя граница").text);
                const double mean = numberOf(row.at("Среднее").text);
                // The mean must equal the stored average for that experiment and rank and lie
                // within its own bounds.
                EXPECT_NEAR(mean, works.store->Averages[e][r].average, 1e-9);
                EXPECT_LE(low, mean);
                EXPECT_LE(mean, high);
                // The "contains" column is recomputed from the bounds: "да" exactly when low ≤
                // exact ≤ high.
                EXPECT_EQ(row.at("Интервал содержит точное").text,
                          low <= expected && expected <= high ? "да" : "нет");
            } else {
                ASSERT_EQ(row.at("Строка").text, "точка");
                ++pointRows;
                if (e != 1)
                    continue;
                // The series in coefficient order: 0.5, 0.8, 0.9.
                const int point = std::stoi(row.at("Точка").text);
                // Points are numbered in coefficient order: point 1 is the 0.5 calculation, point
                // 2 the 0.8 one, and point 3 the 0.9 one, Calculations[0].
                const Calculation &made = Calculations[point == 1 ? 1 : point == 2 ? 2 : 0];
                EXPECT_EQ(numberOf(row.at("Кгот.").text), made.q);
                EXPECT_EQ(row.at("Испытаний").text, std::to_string(made.K));
                EXPECT_EQ(row.at("Ранг пути").text, std::to_string(made.R));
                const double percent = numberOf(row.at("%").text);
                EXPECT_TRUE(percent >= 0.0 && percent <= 100.0) << percent;
            }
        }
        // Ranks 1..3 of experiment 1 and 1..4 of experiment 3; three points
        // of three ranks, one of four.
        EXPECT_EQ(lastRanks, 7);
        EXPECT_EQ(pointRows, 3 * 3 + 4);
        // The surname with a quote and a semicolon, as it stands in the file.
        EXPECT_NE(csv.out.find(";\"О\"\"Коннор;мл.\";ИКТ-21;"), std::string::npos);
    }
}

// Every file must give rows. The uncalculated work gives one "нет расчётов" row with empty test
// cells; the broken file gives one row whose check starts with "не читается: ".
TEST(NetrelCalcSummaryCsv, EveryWorkHasARowCalculatedOrNot)
{
    const ClassFolder works;
    const Table table = csvTable(run("--csv " + folder().string(), "ru_RU.UTF-8").out);
    std::map<std::string, std::vector<const std::map<std::string, CsvField> *>> byFile;
    for (const auto &row : table)
        byFile[row.at("Файл").text].push_back(&row);
    // There are three distinct file names, one for each saved file.
    ASSERT_EQ(byFile.size(), 3u);
    ASSERT_EQ(byFile[works.empty].size(), 1u);
    const auto &empty = *byFile[works.empty].front();
    EXPECT_EQ(empty.at("Фамилия").text, "Белова");
    EXPECT_EQ(empty.at("Строка").text, "нет расчётов");
    EXPECT_EQ(empty.at("Баллы теста").text, "");
    EXPECT_EQ(empty.at("Тест проверен").text, "");
    ASSERT_EQ(byFile[works.broken].size(), 1u);
    EXPECT_TRUE(byFile[works.broken].front()->at("Проверка").text.starts_with("не читается: "));
}

// The same store saved under two surnames shares every calculation, so a and b must name each
// other in "Копии". c, built from another seed base, names none.
TEST(NetrelCalcSummaryCsv, WorksThatShareACalculationNameEachOther)
{
    // Clearing the folder first keeps files left by earlier tests out of the table.
    std::filesystem::remove_all(folder());
    const auto store = calculatedStore(77);
    const std::string a = save("a.netrel", writeWorkFile(*store, {}, Tested("Иванов")));
    const std::string b = save("b.netrel", writeWorkFile(*store, {}, Tested("Петров")));
    const auto other = calculatedStore(5000);
    const std::string c = save("c.netrel", writeWorkFile(*other, {}, Tested("Сидоров")));
    const Table table = csvTable(run("--csv " + folder().string(), "ru_RU.UTF-8").out);
    const std::map<std::string, std::string> copies{{a, b}, {b, a}, {c, ""}};
    for (const auto &row : table)
        EXPECT_EQ(row.at("Копии").text, copies.at(row.at("Файл").text)) << row.at("Файл").text;

    // The plain text summary names the copy too.
    const Result text = run(folder().string(), "ru_RU.UTF-8");
    EXPECT_NE(text.out.find("копия: " + b), std::string::npos) << text.out;
}

// A surname with a backslash and quotes must come out escaped. The whole output must parse as JSON
// even in a Russian locale, with the unreadable file reported under "error".
TEST(NetrelCalcSummaryJson, StringsAreEscapedAndTheWholeIsValid)
{
    std::filesystem::remove_all(folder());
    const auto store = calculatedStore(300);
    save("a.netrel", writeWorkFile(*store, {}, Tested("Back\\slash \"Q\"")));
    save("b.netrel", "не работа\n");
    const Result json = run("--json " + folder().string(), "ru_RU.UTF-8");
    std::string error;
    EXPECT_TRUE(testing::validJson(json.out, error)) << error << "\n" << json.out;
    EXPECT_NE(json.out.find("\"surname\": \"Back\\\\slash \\\"Q\\\"\""), std::string::npos)
        << json.out;
    // Numbers stay JSON numbers in a Russian locale: the exact value of
    // experiment 1's rank 1, read back.
    const std::string key = "{\"rank\": 1, \"mean\": ";
    const std::size_t at = json.out.find(key);
    ASSERT_NE(at, std::string::npos);
    // 9 is the length of "exact": with its trailing space, so exactAt points at the number's first
    // character.
    const std::size_t exactAt = json.out.find("\"exact\": ", at) + 9;
    double exact = 0.0;
    // std::from_chars reads only a dot, so a comma written by the locale would stop the number
    // short and fail the comparison.
    std::from_chars(json.out.data() + exactAt, json.out.data() + json.out.size(), exact);
    EXPECT_NEAR(exact, testing::enumeratedPairs(*store, 1, 1)[0], 1e-12);
    EXPECT_NE(json.out.find("\"error\": \"строка 1: "), std::string::npos);
}

TEST(NetrelCalcSummaryText, NumbersTakeTheLocalesSeparator)
{
    std::filesystem::remove_all(folder());
    const auto store = calculatedStore(900);
    save("a.netrel", writeWorkFile(*store, {}, Tested("Иванов")));
    // Index 3 is rank 4 of experiment 3.
    const double exact = testing::enumeratedPairs(*store, 3, 4)[3];
    for (const auto &[locale, separator] : {std::pair{"ru_RU.UTF-8", ','}, std::pair{"C", '.'}}) {
        SCOPED_TRACE(locale);
        const Result text = run(folder().string(), locale);
        EXPECT_EQ(text.status, 1) << text.err; // the test cannot be re-scored here
        // Experiment 1's last coefficient, 0.8, written with the locale's mark.
        const std::string q = std::string("0") + separator + "8";
        EXPECT_NE(text.out.find("Последний расчёт: Кгот. " + q + ", испытаний 80, ранг пути 3"),
                  std::string::npos)
            << text.out;
        // The exact value of experiment 3's rank 4, to four places.
        char digits[32];
        // std::to_chars always writes a dot, so it is swapped for the locale's mark and the number
        // is looked for between spaces.
        const auto end =
            std::to_chars(digits, digits + sizeof digits, exact, std::chars_format::fixed, 4).ptr;
        std::string written(digits, end);
        std::replace(written.begin(), written.end(), '.', separator);
        EXPECT_NE(text.out.find(" " + written + " "), std::string::npos) << written << text.out;
        // The surname, group and test line must read the same in both locales.
        EXPECT_NE(text.out.find("Иванов, ИКТ-21"), std::string::npos);
        EXPECT_NE(text.out.find("Тест: 17 баллов, 85 %, Хорошо (4), 2026-12-17"),
                  std::string::npos);
    }
}

} // namespace
} // namespace netrel
