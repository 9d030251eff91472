/*
 * Feeds readWorkFile a table of malformed work-file texts and checks that each is refused with the
 * expected line and a message containing an expected fragment. Each message must also stay short
 * enough for a message box and hold no NUL byte. The table is grouped by what goes wrong: what the
 * file is, its bytes, the order of sections, the network, input and scalar lines, the student and
 * test record, series steps, matrices, counts and series points. Two further tests check the size
 * limit at one byte over and exactly at it, and the wording of workFileErrorText.
 */
#include "model/workfile.h"
#include "workfiletexts.h"

#include <gtest/gtest.h>
#include <string>

namespace netrel {
namespace {

using namespace std::string_literals;

// --- Bad files -------------------------------------------------------------

struct BadFile
{
    // Readable label of the case; some texts hold raw bytes that print badly, so this label is
    // what identifies a failing entry.
    const char *name;
    // A std::string rather than a char pointer, so texts built with the s suffix keep their
    // embedded NUL bytes; the NUL, binary-start and PNG entries would otherwise be cut at their
    // first zero byte and test something else.
    std::string text;
    int line;
    // Substring that must occur in the message, not the whole message, so the wording around it
    // can change; the huge-number case expects its 5000-digit value quoted cut short with an
    // ellipsis, which keeps the message under the length bound checked below.
    const char *fragment;
};

// Line 3 holds the first line of experiment 1's body.
const BadFile BadFiles[] = {
    // What the file is.
    {"empty", "", 1, "файл пуст"},
    {"blank lines only", " \n\t\r\n\n", 1, "файл пуст"},
    {"a network file", "station 100 100\nstation 200 200\nlink 1 2\n", 1,
     "это не файл сохранённых опытов: его первая строка должна быть «netrel-work 5»"},
    {"a PNG picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, 1, "это не файл сохранённых опытов"},
    {"comment before the version", "# опыты\nnetrel-work 1\n" + Rest, 1, "не файл сохранённых"},
    {"a later version", "netrel-work 6\nexperiment 1\n" + Rest, 1,
     "версия файла «6» неизвестна: программа читает версии 1..5"},
    {"version not a number", "netrel-work один\n", 1, "версия файла «один» неизвестна"},
    {"version with more", "netrel-work 1 2\n", 1, "номер версии"},
    {"a second version line", "netrel-work 1\nexperiment 1\n" + Rest + "netrel-work 1\n", 6,
     "может быть только первой"},
    // Bytes.
    {"Windows-1251 comment", "netrel-work 1\n# \xCE\xEF\xFB\xF2 1\n" + Rest, 2, "UTF-8"},
    {"Windows-1251 word", file("station 10 10 \xC0\n"), 3, "Windows-1251"},
    {"NUL", file("station 10\0 10\n"s), 3, "нулевой байт: это двоичный файл"},
    {"binary start",
     "\x7F"
     "ELF\x02\x01\x01\0\0"s,
     1, "это не файл сохранённых опытов"},
    {"control character", file("station 10 10\x01\n"), 3, "управляющий символ с кодом 1:"},
    {"carriage return inside", "netrel-work 1\rexperiment 1\n", 1, "с кодом 13"},
    {"overlong UTF-8", "netrel-work 1\n# \xC0\xAF\n" + Rest, 2, "UTF-8"},
    {"UTF-8 surrogate", "netrel-work 1\n# \xED\xA0\x80\n" + Rest, 2, "UTF-8"},
    {"UTF-8 cut at the end", "netrel-work 1\n" + Rest + "# \xD0", 5, "UTF-8"},
    {"C1 control character", "netrel-work 1\n# \xC2\x85\n" + Rest, 2, "с кодом 133"},
    // Structure.
    {"station before any experiment", "netrel-work 1\nstation 1 1\n" + Rest, 2,
     "строка «station» стоит до первого заголовка опыта"},
    {"unknown word in the head", "netrel-work 1\ncolour 5\n" + Rest, 2,
     "неизвестное слово «colour»"},
    {"seed before any experiment", "netrel-work 2\nseed 5\n" + Rest, 2,
     "строка «seed» стоит до первого заголовка опыта"},
    {"unknown word in a section", file("node 1 2\n"), 3, "неизвестное слово «node»"},
    {"current inside a section", file("current 2\n"), 3,
     "«current» должна стоять до первого заголовка опыта"},
    {"experiment twice", "netrel-work 1\nexperiment 1\nexperiment 2\nexperiment 1\n", 4,
     "опыт 1 уже описан в строке 2"},
    {"experiment 5", "netrel-work 1\nexperiment 5\n", 2, "номер опыта «5» вне пределов 1..4"},
    {"experiment 0", "netrel-work 1\nexperiment 0\n", 2, "номер опыта «0» вне пределов 1..4"},
    {"experiment without number", "netrel-work 1\nexperiment\n", 2, "«experiment N»"},
    {"experiment 3 missing", "netrel-work 1\nexperiment 1\nexperiment 2\nexperiment 4\n# end\n", 5,
     "в файле нет опыта 3"},
    {"no experiment at all", "netrel-work 1\n", 1, "в файле нет опыта 1"},
    {"current twice", "netrel-work 1\ncurrent 1\ncurrent 2\n" + Rest, 3,
     "строка «current» повторяется: она уже была в строке 2"},
    {"current 5", "netrel-work 1\ncurrent 5\n" + Rest, 2, "номер текущего опыта «5» вне пределов"},
    {"availability100 of 1", "netrel-work 1\navailability100 1\n" + Rest, 2,
     "Кгот. последнего расчёта «1» вне пределов"},
    {"availability100 with a comma", "netrel-work 1\navailability100 0,95\n" + Rest, 2,
     "«0,95» — не число (дробная часть пишется через точку)"},
    // Network.
    {"eleven stations", file(stations(11)), 13, "больше 10 станций"},
    {"link to a missing station", file("station 100 100\nlink 1 2\n"), 4,
     "путь к станции 2, которой нет выше в этом опыте (станций 1)"},
    {"link before its stations", file("link 1 2\nstation 1 1\nstation 2 2\n"), 3,
     "путь к станции 1"},
    {"self-link", file("station 100 100\nlink 1 1\n"), 4, "путь от станции 1 к ней самой"},
    {"link to station 11", file(stations(2) + "link 1 11\n"), 5,
     "номер станции «11» вне пределов 1..10"},
    {"X outside the plan", file("station 791 10\n"), 3, "X «791» вне пределов 1..790"},
    {"Y outside the plan", file("station 10 522\n"), 3, "Y «522» вне пределов 1..521"},
    {"X of 0, where no station can be drawn", file("station 0 10\n"), 3,
     "X «0» вне пределов 1..790"},
    {"Y of 0", file("station 10 0\n"), 3, "Y «0» вне пределов 1..521"},
    {"negative X", file("station -1 10\n"), 3, "X «-1» вне пределов"},
    {"fractional X", file("station 1.5 10\n"), 3, "X: «1.5» — не целое число"},
    {"X with a plus", file("station +15 10\n"), 3, "X: «+15» — не целое число"},
    {"station without Y", file("station 10\n"), 3, "«station X Y»"},
    {"huge number", file("station " + std::string(5000, '9') + " 10\n"), 3,
     "X «99999999999999999999999999999999…» вне пределов"},
    // Inputs and scalars.
    {"input with a letter", file("input trials 25a\n"), 3, "поле «trials»: «25a» — в полях окна"},
    {"input too long", file("input rank " + std::string(MaxInputDigits + 1, '1') + "\n"), 3,
     "поле «rank» длиннее 100 цифр"},
    {"input of an unknown field", file("input seed 5\n"), 3, "неизвестное поле «seed»"},
    {"input twice", file("input rank 1\ninput rank 2\n"), 4, "строка «input rank» повторяется"},
    {"input with two values", file("input rank 1 2\n"), 3, "input coefficient ЦИФРЫ"},
    {"performed maybe", file("performed maybe\n"), 3, "yes или no, а не «maybe»"},
    {"trials 501", file("trials 501\n"), 3, "число испытаний «501» вне пределов 0..500"},
    {"trials twice", file("trials 5\ntrials 5\n"), 4,
     "«trials» повторяется: она уже была в строке 3"},
    {"rank 10", file("rank 10\n"), 3, "ранг пути «10» вне пределов 0..9"},
    {"maxcount 91", file("maxcount 91\n"), 3, "наибольшее число связей «91» вне пределов 0..90"},
    {"calculated at 1", file("calculated 1\n"), 3,
     "Кгот. последнего расчёта опыта «1» вне пределов"},
    {"calculated twice", file("calculated 0.5\ncalculated 0.5\n"), 4, "«calculated» повторяется"},
    {"negative seed", file("seed -1\n"), 3, "начальное число датчика «-1» — не целое число"},
    {"seed above 64 bits", file("seed 18446744073709551616\n"), 3, "начальное число датчика"},
    {"seed twice", file("seed 1\nseed 2\n"), 4, "«seed» повторяется"},
    // Student and test.
    {"student without a field", "netrel-work 2\nstudent Иванов\n" + Rest, 2,
     "ожидалась строка «student surname ФАМИЛИЯ»"},
    {"surname in two words", "netrel-work 2\nstudent surname Иванов Пётр\n" + Rest, 2,
     "пробелы пишутся как %20"},
    {"surname twice", "netrel-work 2\nstudent surname А\nstudent surname Б\n" + Rest, 3,
     "«student surname» повторяется"},
    {"a cut escape", "netrel-work 2\nstudent group ИКТ%2\n" + Rest, 2,
     "после % должны стоять две шестнадцатеричные цифры"},
    {"an escape that is not hex", "netrel-work 2\nstudent group %G1\n" + Rest, 2,
     "две шестнадцатеричные цифры"},
    {"an escape that makes Windows-1251", "netrel-work 2\nstudent surname %C8%E2\n" + Rest, 2,
     "не UTF-8"},
    {"a surname too long", "netrel-work 2\nstudent surname " + std::string(201, 'a') + "\n" + Rest,
     2, "длиннее 200 байт"},
    {"a test without its date",
     "netrel-work 2\ntest points 5\ntest percent 50\ntest grade 3\n" + Rest, 4,
     "в записи теста нет строки «test date"},
    {"a test of points only", "netrel-work 2\ntest points 5\n" + Rest, 2,
     "в записи теста нет строки «test percent"},
    {"a test date in another order", "netrel-work 2\ntest date 17.12.2026\n" + Rest, 2,
     "не в виде ГГГГ-ММ-ДД"},
    {"a thirteenth month", "netrel-work 2\ntest date 2026-13-01\n" + Rest, 2, "ГГГГ-ММ-ДД"},
    {"points not a number", "netrel-work 2\ntest points много\n" + Rest, 2,
     "баллы теста: «много» — не целое число"},
    {"an unknown test field", "netrel-work 2\ntest time 5\n" + Rest, 2, "«test points ЧИСЛО»"},
    {"answers out of order", "netrel-work 5\ntest answers 1 31\n" + Rest, 2,
     "ответ «31»: номера отмеченных ответов 1..5 по возрастанию"},
    {"a sixth answer", "netrel-work 5\ntest answers 6\n" + Rest, 2, "ответ «6»"},
    {"an answer twice", "netrel-work 5\ntest answers 22\n" + Rest, 2, "ответ «22»"},
    {"a mark too short", "netrel-work 5\ntest questions 12ab\n" + Rest, 2,
     "отпечаток файла вопросов «12ab» — не 16 шестнадцатеричных цифр"},
    {"a mark twice",
     "netrel-work 5\ntest questions 0123456789abcdef\ntest questions 0123456789abcdef\n" + Rest, 3,
     "«test questions» повторяется"},
    // The calculations of a series.
    {"a step without its seed", file("step 0.5 10 1 7\n"), 3,
     "«step КГОТ ИСПЫТАНИЯ РАНГ НАЧАЛЬНОЕ_ЧИСЛО МЕТКА_СЕТИ»"},
    {"a step of no trials", file("step 0.5 0 1 7 8\n"), 3,
     "число испытаний расчёта «0» вне пределов 1..500"},
    {"a step at coefficient 1", file("step 1 10 1 7 8\n"), 3,
     "Кгот. расчёта серии «1» вне пределов"},
    {"a step with a negative seed", file("step 0.5 10 1 -7 8\n"), 3,
     "начальное число датчика расчёта «-7»"},
    {"opened with more", file("opened 2\n"), 3, "ожидалась строка вида «opened»"},
    {"a step before the sections", "netrel-work 5\nstep 0.5 10 1 7 8\n" + Rest, 2,
     "строка «step» стоит до первого заголовка опыта"},
    {"test inside a section", file("test points 5\n"), 3,
     "«test» должна стоять до первого заголовка опыта"},
    // Matrices.
    {"row 2 first", file("distance 2 -1 5\n"), 3, "ожидалась строка 1 матрицы «distance», а не 2"},
    {"rows of different widths", file("distance 1 -1 5\ndistance 2 5\n"), 4,
     "в строке 2 матрицы «distance» 1 значений, а в первой 2"},
    {"too few rows", file("distance 1 -1 5 7\ndistance 2 5 -1 -1\n"), 4,
     "в матрице «distance» 2 строк, а по числу значений в строке должно быть 3"},
    {"too few rows at the end of the file",
     "netrel-work 1\nexperiment 2\nexperiment 3\nexperiment 4\nexperiment 1\ntrial 1 1 0\n", 6,
     "в матрице «trial» 1 строк"},
    {"a row too many", file("trial 1 1\ntrial 2 1\n"), 4, "лишняя строка матрицы «trial»"},
    {"eleven values", file("trial 1" + words(11, "0") + "\n"), 3, "больше 10 значений"},
    {"row without values", file("rankmatrix 1\n"), 3, "«rankmatrix НОМЕР_СТРОКИ ЗНАЧЕНИЯ...»"},
    {"distance of 121 km", file("distance 1 121\n"), 3,
     "длина пути в км «121» вне пределов -1..120"},
    {"distance -2", file("distance 1 -2\n"), 3, "«-2» вне пределов"},
    {"availability 1.5", file("availability 1 1.5\n"), 3,
     "коэффициент готовности «1.5» вне пределов: от 0 до 1, или -1 там, где пути нет"},
    {"availability -0.5", file("availability 1 -0.5\n"), 3, "«-0.5» вне пределов"},
    {"availability nan", file("availability 1 nan\n"), 3, "«nan» — не число"},
    {"availability inf", file("availability 1 inf\n"), 3, "«inf» — не число"},
    {"trial state 2", file("trial 1 2\n"), 3, "элемент матрицы испытаний «2» вне пределов 0..1"},
    {"rank matrix value 2", file("rankmatrix 1 1 2\nrankmatrix 2 1 1\n"), 3,
     "элемент матрицы, возведённой в ранг «2» вне пределов 0..1"},
    {"rank matrix value -1", file("rankmatrix 1 -1\n"), 3,
     "элемент матрицы, возведённой в ранг «-1» вне пределов 0..1"},
    // Counts.
    {"counts of rank 21", file("counts 21 1 1\n"), 3, "ранг в строке counts «21» вне пределов"},
    {"counts of rank 1 twice", file("counts 1 2 100\ncounts 1 2 100\n"), 4,
     "ранг 1 уже был в строке 3"},
    {"501 counts", file("counts 1" + words(501, "1") + "\n"), 3, "больше 500 чисел"},
    {"percentage 101", file("counts 1 2 101\n"), 3, "нормированный % «101» вне пределов 0..100"},
    {"trial count 91", file("counts 1 2 100 91\n"), 3,
     "число связей в испытании 3 «91» вне пределов 0..90"},
    {"counts without values", file("counts 1\n"), 3, "«counts РАНГ СРЕДНЕЕ"},
    {"average above its interval", file("average 1 5 1 4\n"), 3, "не в порядке"},
    {"average beyond the pairs", file("average 1 91 0 91\n"), 3, "не в порядке"},
    {"average with a negative low end", file("average 1 2 -0.5 3\n"), 3, "не в порядке"},
    {"average below its interval", file("average 2 1.5 1.75 3\n"), 3, "не в порядке"},
    {"average of rank 1 twice", file("average 1 2 1 3\naverage 1 2 1 3\n"), 4,
     "уже был в строке 3"},
    {"average without its interval", file("average 1 2\n"), 3, "«average РАНГ"},
    {"a line of too many words", file("counts 1" + words(700, "1") + "\n"), 3,
     "в строке больше 600 слов"},
    // Series.
    {"points out of order", file("point 0.9 100\npoint 0.8 50\n"), 4,
     "«0.8» не больше Кгот. точки в строке 3"},
    {"points out of order across a comment and a blank line",
     file("point 0.9 100\n# the next one\n\npoint 0.8 50\n"), 6,
     "«0.8» не больше Кгот. точки в строке 3"},
    {"points with equal coefficients", file("point 0.5 100\npoint 0.5 50\n"), 4,
     "по возрастанию Кгот., без повторов"},
    {"coefficient 1", file("point 1 100\n"), 3, "Кгот. точки «1» вне пределов"},
    {"negative coefficient", file("point -0.1 100\n"), 3, "Кгот. точки «-0.1» вне пределов"},
    {"coefficient infinite", file("point infinity 100\n"), 3, "«infinity» — не число"},
    {"percentage above 100", file("point 0.5 101\n"), 3,
     "процент ранга 1 «101» должен быть целым числом от 0 до 100"},
    {"fractional percentage", file("point 0.5 100 50.5\n"), 3, "процент ранга 2 «50.5»"},
    {"eleven percentages", file("point 0.5" + words(11, "1") + "\n"), 3, "больше 10 процентов"},
    {"point without coefficient", file("point\n"), 3, "«point КГОТ"},
    {"101 points", file(points(101)), 103, "больше 100 точек в серии"},
};

// One test walks the whole table, so adding a bad file takes only a new entry with its text,
// expected line and fragment.
TEST(WorkFile, BadFilesAreRefusedWithTheirLineAndProblem)
{
    for (const BadFile &bad : BadFiles) {
        // Tags every failure in this pass of the loop with the entry's name; without it all
        // failures would look alike.
        SCOPED_TRACE(bad.name);
        // The reader works on the whole text in memory, and the result converts to true only on
        // success.
        const WorkFileResult result = readWorkFile(bad.text);
        // Returns from the whole test at the first text that is wrongly accepted, so the entries
        // after it are not checked until that one is refused; the checks below read the error
        // fields of a refusal.
        ASSERT_FALSE(result);
        // The message is streamed into the failure so a wrong line shows what the reader actually
        // said.
        EXPECT_EQ(result.error.line, bad.line) << result.error.message;
        // Only a containment check: the reader may put context such as the quoted value or a cited
        // line around the expected fragment.
        EXPECT_NE(result.error.message.find(bad.fragment), std::string::npos)
            << result.error.message;
        // Fit for a message box: short, no raw NUL.
        EXPECT_EQ(result.error.message.find('\0'), std::string::npos);
        // The bound is in bytes, and each Cyrillic letter takes two bytes in UTF-8, so the limit
        // leaves room for roughly 200 letters; every message in the table has to fit under it.
        EXPECT_LT(result.error.message.size(), 400u) << result.error.message;
    }
}

// Pads a valid file with line ends to exactly one byte over MaxWorkFileSize. Blank lines are
// otherwise accepted anywhere, so the size alone is what gets the text refused.
TEST(WorkFile, AFileAboveTheSizeLimitIsRefusedWhole)
{
    // The padding is measured from whatever file("") produces, so the test keeps its meaning if
    // that helper's output changes.
    std::string text = file("");
    // The count is the limit plus one minus the base length, so the total comes to exactly
    // MaxWorkFileSize + 1 bytes.
    text += std::string(MaxWorkFileSize + 1 - text.size(), '\n');
    const WorkFileResult result = readWorkFile(text);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error.line, 0);
    // The message names the size limit rather than a problem in some line.
    EXPECT_NE(result.error.message.find("файл больше 4 МБ"), std::string::npos);
    // One byte less is a file like any other.
    text.pop_back();
    // After pop_back the text is exactly MaxWorkFileSize bytes, which shows the limit itself is
    // allowed.
    EXPECT_TRUE(readWorkFile(text));
}

TEST(WorkFile, ErrorTextNamesTheFileAndTheLine)
{
    EXPECT_EQ(workFileErrorText("опыты.netrel", {7, "больше 10 станций"}),
              "Файл «опыты.netrel», строка 7: больше 10 станций");
    EXPECT_EQ(workFileErrorText("big.netrel", {0, "файл больше 4 МБ"}),
              "Файл «big.netrel»: файл больше 4 МБ");
}

} // namespace
} // namespace netrel
