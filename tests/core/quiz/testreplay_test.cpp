#include "quiz/testreplay.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace netrel {
namespace {

TEST(QuestionFileMark, IsFnv1a64OfTheBytes)
{
    struct Case
    {
        std::string bytes;
        std::uint64_t mark;
    };
    // The first four are the published FNV-1a test vectors; the last shows
    // that bytes above 127 count as unsigned whatever char is.
    const std::vector<Case> cases{
        {"", 0xCBF29CE484222325ULL},       {"a", 0xAF63DC4C8601EC8CULL},
        {"foobar", 0x85944171F73967E8ULL}, {std::string(1, '\0'), 0xAF63BD4C8601B7DFULL},
        {"\xFF", 0xAF64724C8602EB6EULL},
    };
    for (const Case &c : cases)
        EXPECT_EQ(questionFileMark(c.bytes), c.mark) << '"' << c.bytes << '"';
}

// Windows-1251 grade texts, best first, with minimums 9, 7, 5, 3, 1.
const std::string Excellent = "\xCE\xF2\xEB\xE8\xF7\xED\xEE (5)";
const std::string Header = Excellent + "\r\n9\r\n"
                                       "\xD5\xEE\xF0\xEE\xF8\xEE (4)\r\n7\r\n"
                                       "\xD3\xE4\xEE\xE2\xEB\xE5\xF2\xE2\xEE\xF0\xE8\xF2\xE5\xEB"
                                       "\xFC\xED\xEE (3)\r\n5\r\n"
                                       "\xD1\xEB\xE0\xE1\xEE (2)\r\n3\r\n"
                                       "\xCF\xEB\xEE\xF5\xEE (1)\r\n1\r\n.\r\n";
// The same texts as the test shows them.
const std::string Grade1 = "Отлично (5)";
const std::string Grade2 = "Хорошо (4)";
const std::string Grade3 = "Удовлетворительно (3)";
const std::string Grade4 = "Слабо (2)";
const std::string Grade5 = "Плохо (1)";

// Four questions worth 15 points in all:
//   1: answers worth 2, 0, 3;
//   2 (with a picture): 1, 1, 0, 4;
//   3: the empty question ".", nothing to tick;
//   4: five answers worth 1, 2, 0, 0, 1, then a line taken as the end of
//      the list unread.
const std::string Questions = Header + "\xC2\xEE\xEF\xF0\xEE\xF1 1\r\n"
                                       "a\r\n2\r\nb\r\n0\r\nc\r\n3\r\n.\r\n"
                                       "\xC2\xEE\xEF\xF0\xEE\xF1 2\r\npic\r\n/images/q1.jpg\r\n"
                                       "a\r\n1\r\nb\r\n1\r\nc\r\n0\r\nd\r\n4\r\n.\r\n"
                                       ".\r\n"
                                       "\xC2\xEE\xEF\xF0\xEE\xF1 4\r\n"
                                       "a\r\n1\r\nb\r\n2\r\nc\r\n0\r\nd\r\n0\r\ne\r\n1\r\nx\r\n"
                                       "..\r\n";

constexpr std::uint8_t ticks(std::initializer_list<int> answers)
{
    unsigned mask = 0;
    for (int k : answers)
        mask |= 1U << (k - 1);
    return static_cast<std::uint8_t>(mask);
}

struct ReplayCase
{
    const char *name;
    std::vector<std::uint8_t> answers; // one per press
    std::int64_t points;               // counted by hand from the file above
    std::int64_t percent;
    std::string grade;
};

std::vector<ReplayCase> replayCases()
{
    return {
        {"every right answer",
         {ticks({1, 3}), ticks({1, 2, 4}), 0, ticks({1, 2, 5})},
         15,
         100,
         Grade1},
        {"nothing ticked", {0, 0, 0, 0}, 0, 0, Grade5},
        // 0 + 4 + 0 + 2: the 0-point answer cancels the first question.
        {"a zero answer cancels", {ticks({1, 2}), ticks({4}), 0, ticks({2})}, 6, 40, Grade3},
        // 3 + 0 + 0 + 0: ticks on the empty question count for nothing.
        {"zero answers elsewhere",
         {ticks({3}), ticks({1, 2, 3}), ticks({1, 2}), ticks({1, 2, 3})},
         3,
         20,
         Grade4},
        // Answers 4 and 5 of the first question do not exist: were they
        // counted, as worth 0, they would cancel answer 3. 3 + 1 + 0 + 1.
        {"ticks on absent answers",
         {ticks({3, 4, 5}) | 0xE0, ticks({1}), 0, ticks({5})},
         5,
         33,
         Grade3},
        {"one right answer", {ticks({1}), 0, 0, 0}, 2, 13, Grade5},
        {"eight of fifteen", {ticks({3}), ticks({4}), 0, ticks({5})}, 8, 53, Grade2},
    };
}

TEST(RescoreTest, GivesTheHandCountOfASmallFile)
{
    for (const ReplayCase &c : replayCases()) {
        SCOPED_TRACE(c.name);
        const RescoredTest result = rescoreTest(Questions, c.answers);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.problem, "");
        EXPECT_EQ(result.points, c.points);
        EXPECT_EQ(result.percent, c.percent);
        EXPECT_EQ(result.grade, c.grade);
    }
}

std::string fixture(const char *name)
{
    std::ifstream file((netrel::testing::sourceDir() + "/tests/core/quiz/fixtures/") + name +
                           "/vopros.txt",
                       std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A reader error ends one press, as in the window, and the replay goes on:
// in this file the second question's second answer has the points "два", so
// only its first answer, worth 2, can be ticked; the press after it reads the
// "." left over as an empty question, and the next one the end. The first
// question has five answers worth 1 each; the grades are 9, 7, 5, 3, 1.
TEST(RescoreTest, GoesOnAfterAReaderErrorAsTheWindowDoes)
{
    struct Case
    {
        std::vector<std::uint8_t> answers;
        std::int64_t points;
        std::int64_t percent;
        std::string grade;
    };
    const std::vector<Case> cases{
        {{0, ticks({1}), 0}, 2, 28, "Неудовлетворительно"},
        {{ticks({1, 2, 3, 4, 5}), ticks({1, 2}), 0}, 7, 100, "Хорошо"},
        {{ticks({2, 4}), 0, 0}, 2, 28, "Неудовлетворительно"},
    };
    const std::string bytes = fixture("badpoints");
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.answers));
        const RescoredTest result = rescoreTest(bytes, c.answers);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.problem, "");
        EXPECT_EQ(result.points, c.points);
        EXPECT_EQ(result.percent, c.percent);
        EXPECT_EQ(result.grade, c.grade);
    }
}

TEST(RescoreTest, NamesWhatCannotBeReplayed)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::vector<std::uint8_t> answers;
        bool finished;
        std::string problem; // a part of it
    };
    const std::vector<Case> cases{
        {"fewer presses than questions", Questions, {0, 0, 0}, false, ""},
        {"no press", Questions, {}, false, ""},
        {"more presses than questions",
         Questions,
         {0, 0, 0, 0, 0, 0},
         true,
         "нажатий «Далее» записано 6, а тест закончился после нажатия 4"},
        {"a header that is not one",
         "A\r\nx\r\n.\r\n",
         {0},
         false,
         "заголовок файла вопросов не читается: 'x' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RescoredTest result = rescoreTest(c.bytes, c.answers);
        EXPECT_EQ(result.finished, c.finished);
        if (c.problem.empty())
            EXPECT_EQ(result.problem, "");
        else
            EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
    }
}

TEST(TestProgress, CountsOnlyAnswersWhosePointsWereRead)
{
    NoDisplay display;
    TestProgress progress(display, 42);
    progress.answerPoints(1, 4);
    progress.answerPoints(3, 0);
    progress.answerAbsent(3);
    EXPECT_TRUE(progress.tickable(1));
    EXPECT_FALSE(progress.tickable(2));
    EXPECT_FALSE(progress.tickable(3));
    // Answer 3 is gone: its 0 points no longer cancel answer 1.
    EXPECT_EQ(progress.press(ticks({1, 2, 3})), ticks({1}));
    EXPECT_EQ(progress.scoring().TestScore, 4);
    progress.questionBegins();
    EXPECT_FALSE(progress.tickable(1));
    EXPECT_EQ(progress.press(ticks({1})), 0);

    const TestRecord record = progress.record("2024-05-06");
    EXPECT_EQ(record.points, 4);
    EXPECT_EQ(record.percent, 100);
    EXPECT_EQ(record.date, "2024-05-06");
    EXPECT_EQ(record.answers, (std::vector<std::uint8_t>{ticks({1}), 0}));
    EXPECT_EQ(record.questionsMark, 42U);
}

TestRecord recordOf(const ReplayCase &c)
{
    TestRecord record;
    record.points = c.points;
    record.percent = c.percent;
    record.grade = c.grade;
    record.date = "2024-05-06";
    record.answers = c.answers;
    record.questionsMark = questionFileMark(Questions);
    return record;
}

TEST(CheckTest, FindsEveryForgedNumberAndWhatCannotBeChecked)
{
    const ReplayCase taken = replayCases()[2]; // 6 points, 40 %, grade 3
    struct Case
    {
        const char *name;
        void (*change)(TestRecord &);
        std::string bytes;
        TestCheckStatus status;
        std::string detail; // a part of it
    };
    using enum TestCheckStatus;
    const std::string otherFile = Questions + "\r\n";
    const std::vector<Case> cases{
        {"as taken", [](TestRecord &) {}, Questions, Reproduced, "баллы 6, процент 40"},
        {"points", [](TestRecord &r) { r.points = 19; }, Questions, Different,
         "баллы: записано 19, пересчитано 6"},
        {"percent", [](TestRecord &r) { r.percent = 80; }, Questions, Different,
         "процент: записано 80, пересчитано 40"},
        {"grade", [](TestRecord &r) { r.grade = Grade1; }, Questions, Different,
         "оценка: записано «Отлично (5)», пересчитано «Удовлетворительно (3)»"},
        {"answers changed to all right",
         [](TestRecord &r) { r.answers = replayCases()[0].answers; }, Questions, Different,
         "баллы: записано 6, пересчитано 15"},
        {"answers absent", [](TestRecord &r) { r.answers.reset(); }, Questions, NotVerifiable,
         "в записи теста нет ответов (файл прежней версии)"},
        {"mark absent", [](TestRecord &r) { r.questionsMark.reset(); }, Questions, NotVerifiable,
         "нет отпечатка файла вопросов"},
        {"another question file", [](TestRecord &) {}, otherFile, NotVerifiable,
         "тест проходил с другим файлом вопросов"},
        {"too many presses", [](TestRecord &r) { r.answers->push_back(0); }, Questions, Different,
         "а тест закончился после нажатия 4"},
        {"too few presses", [](TestRecord &r) { r.answers->pop_back(); }, Questions, Different,
         "не доводят тест до конца"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestRecord record = recordOf(taken);
        c.change(record);
        const TestCheck check = checkTest(record, c.bytes);
        EXPECT_EQ(check.status, c.status) << check.detail;
        EXPECT_NE(check.detail.find(c.detail), std::string::npos) << check.detail;
    }
}

TEST(CheckTest, AnotherFileIsNamedByBothMarks)
{
    TestRecord record = recordOf(replayCases()[0]);
    record.questionsMark = 0x0123456789ABCDEFULL;
    const TestCheck check = checkTest(record, "");
    EXPECT_EQ(check.status, TestCheckStatus::NotVerifiable);
    EXPECT_NE(check.detail.find("0123456789abcdef"), std::string::npos) << check.detail;
    EXPECT_NE(check.detail.find("cbf29ce484222325"), std::string::npos) << check.detail;
}

} // namespace
} // namespace netrel
