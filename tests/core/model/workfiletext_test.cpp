// The saved-work file's single values at the edges of what they may hold:
// the student's texts and their escapes, the test date and the coefficient
// of the last calculation.
#include "model/workfile.h"

#include "calc/calculation.h"
#include "calc/uniformrandom.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace netrel {
namespace {

// headed appends these four header lines after the head lines it is given, so each case's head
// lines come before the first experiment, where the reader looks for student and test lines.
const std::string Experiments = "experiment 1\nexperiment 2\nexperiment 3\nexperiment 4\n";

// Concatenates piece count times, and a count of 0 or less gives an empty string; repeated(100,
// "я") is 200 bytes, because that letter takes two bytes in UTF-8.
std::string repeated(int count, const std::string &piece)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += piece;
    return text;
}

// A version 2 file with the given lines before its experiments.
std::string headed(const std::string &head)
{
    return "netrel-work 2\n" + head + Experiments;
}

std::string testLines(const std::string &date)
{
    // These are the four result lines a test record must have, so a case that uses them can fail
    // only because of its date, which goes in exactly as given.
    return "test points 5\ntest percent 50\ntest grade 3\ntest date " + date + "\n";
}

// The length limit counts bytes after escapes are decoded: 200 copies of "%41" are 600 characters
// of text but only 200 bytes of "A". Hex digits are read in either case. 2000 is a leap year
// because it divides by 400.
TEST(WorkFileText, TextsAndDatesThatRead)
{
    const struct
    {
        const char *name;
        std::string head;
        std::string surname;
        std::string group;
        std::string date;
    } cases[] = {
        {"upper-case escapes", "student surname %D0%98%20%2A%25\n", "И *%", "", ""},
        {"lower-case escapes", "student surname %d0%98%20%2a%c3%a9\n", "И *é", "", ""},
        {"escapes of both cases in one byte", "student group %c3%A9%C3%a9\n", "", "éé", ""},
        {"a surname of 200 bytes", "student surname " + repeated(200, "a") + "\n",
         repeated(200, "a"), "", ""},
        {"200 bytes of Cyrillic", "student surname " + repeated(100, "я") + "\n",
         repeated(100, "я"), "", ""},
        {"200 bytes written as escapes", "student group " + repeated(200, "%41") + "\n", "",
         repeated(200, "A"), ""},
        {"the first day of the year", testLines("2026-01-01"), "", "", "2026-01-01"},
        {"the last day of the year", testLines("2026-12-31"), "", "", "2026-12-31"},
        {"the 29th of February of a leap year", testLines("2028-02-29"), "", "", "2028-02-29"},
        {"the 29th of February of 2000", testLines("2000-02-29"), "", "", "2000-02-29"},
        {"the 30th of April", testLines("2026-04-30"), "", "", "2026-04-30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFileResult result = readWorkFile(headed(c.head));
        // The error line and message go into the failure output, so a broken case shows what the
        // reader objected to.
        ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
        const StudentRecord &student = result.data->student;
        EXPECT_EQ(student.surname, c.surname);
        EXPECT_EQ(student.group, c.group);
        // A case with no test lines expects no test record, and a case with a date expects one.
        EXPECT_EQ(student.test.has_value(), !c.date.empty());
        if (student.test) {
            EXPECT_EQ(student.test->date, c.date);
        }
    }
}

// Each refused case differs from an accepted case above by a single byte or day. For example, 201
// bytes fails where 200 reads, and the 31st of April fails where the 30th reads.
TEST(WorkFileText, TextsAndDatesThatAreRefused)
{
    const struct
    {
        const char *name;
        std::string head;
        const char *fragment;
    } cases[] = {
        {"a surname of 201 bytes", "student surname " + repeated(201, "b") + "\n",
         "длиннее 200 байт"},
        {"201 bytes of Cyrillic and Latin", "student surname " + repeated(100, "я") + "b\n",
         "длиннее 200 байт"},
        {"201 bytes written as escapes", "student group " + repeated(201, "%41") + "\n",
         "длиннее 200 байт"},
        {"a lower-case escape that is not hex", "student group %2g\n",
         "две шестнадцатеричные цифры"},
        {"day 00", testLines("2026-12-00"), "не в виде ГГГГ-ММ-ДД"},
        {"day 32", testLines("2026-01-32"), "не в виде ГГГГ-ММ-ДД"},
        {"month 00", testLines("2026-00-10"), "не в виде ГГГГ-ММ-ДД"},
        {"a date without its leading zeros", testLines("2026-1-5"), "не в виде ГГГГ-ММ-ДД"},
        // Days that do not exist: the report could not print them.
        {"the 31st of April", testLines("2026-04-31"), "такого дня нет"},
        {"the 29th of February of a common year", testLines("2026-02-29"), "такого дня нет"},
        {"the 29th of February of 1900", testLines("1900-02-29"), "такого дня нет"},
        {"year 0", testLines("0000-01-01"), "такого дня нет"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WorkFileResult result = readWorkFile(headed(c.head));
        ASSERT_FALSE(result);
        EXPECT_GE(result.error.line, 2);
        EXPECT_NE(result.error.message.find(c.fragment), std::string::npos) << result.error.message;
    }
}

// 0 is a coefficient a calculation may use (every link fails); only a
// performed experiment without the line, as version 1 wrote it, has an
// unknown one.
TEST(WorkFileText, TheCoefficientCalculatedReadsAsWritten)
{
    // Each section is placed under experiment 3, and the experiments are listed out of order (2,
    // 1, 3, 4).
    const struct
    {
        const char *name;
        int version;
        std::string section;
        double expected;
    } cases[] = {
        {"exactly 0", 2, "performed yes\ncalculated 0\n", 0.0},
        {"0 with decimals", 2, "performed yes\ncalculated 0.000\n", 0.0},
        {"0 in a version 1 file", 1, "performed yes\ncalculated 0\n", 0.0},
        {"the smallest step", 2, "performed yes\ncalculated 0.01\n", 0.01},
        {"a half", 2, "performed yes\ncalculated 0.5\n", 0.5},
        {"just below 1", 2, "performed yes\ncalculated 0.99999\n", 0.99999},
        {"no line, version 2", 2, "performed yes\n", UnknownCoefficient},
        {"no line, version 1", 1, "performed yes\n", UnknownCoefficient},
        {"never performed", 2, "performed no\n", 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "netrel-work " + std::to_string(c.version) +
                                 "\nexperiment 2\nexperiment 1\nexperiment 3\n" + c.section +
                                 "experiment 4\n";
        const WorkFileResult result = readWorkFile(text);
        ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
        // LastCalculation is indexed by experiment number. Index 1, whose section is empty, must
        // read as 0, not UnknownCoefficient, so the unknown value comes only from a performed
        // experiment with no calculated line.
        EXPECT_EQ(result.data->store.LastCalculation[3].coefficient, c.expected);
        EXPECT_EQ(result.data->store.LastCalculation[1].coefficient, 0.0);
    }

    // A calculation at 0 goes through a file and back as 0.
    auto store = std::make_unique<ExperimentStore>();
    // The two stations and the link between them give experiment 2 a network for RunCalculation to
    // work on.
    ASSERT_TRUE(addStation(*store, 2, 100, 100));
    ASSERT_TRUE(addStation(*store, 2, 300, 100));
    addLink(*store, 2, 1, 2);
    UniformRandom random;
    // A fixed seed makes the run the same every time, so the written text is the same on every
    // run.
    random.setFixedSeed(3);
    ASSERT_EQ(RunCalculation(*store, 2, 0.0, 20, 1, random), CalculationOutcome::Done);
    // This checks that the calculation itself stored exactly 0 before the file round trip is
    // tested.
    ASSERT_EQ(store->LastCalculation[2].coefficient, 0.0);
    const std::string text = writeWorkFile(*store, WorkInputs{});
    const WorkFileResult result = readWorkFile(text);
    ASSERT_TRUE(result) << result.error.line << ": " << result.error.message;
    EXPECT_EQ(result.data->store.LastCalculation[2].coefficient, 0.0);
    // Writing the store that was read back must reproduce the first text byte for byte, so reading
    // and writing agree on every line, including the 0 coefficient.
    EXPECT_EQ(writeWorkFile(result.data->store, result.data->inputs), text);
}

} // namespace
} // namespace netrel
