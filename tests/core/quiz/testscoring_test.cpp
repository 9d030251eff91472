#include "quiz/grades.h"
#include "quiz/testscoring.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace netrel {
namespace {

// One question worth 1, 0, 1, -2 and 2 points on boxes 1 to 5, pressed with
// ticks.
struct PressCase
{
    std::array<bool, 5> ticked;
    std::int32_t gain;
};

TEST(TestScoring, PressGainsTickedPointsUnlessAZeroAnswerIsTicked)
{
    const PressCase cases[] = {
        {{true, false, true, false, false}, 2},  // both right answers
        {{true, false, false, false, false}, 1}, // only some right answers
        {{true, true, false, false, false}, 0},  // a right one and the wrong one
        {{false, true, false, false, false}, 0}, // only the wrong one
        {{true, true, true, false, false}, 0},   // the first three
        {{false, false, false, false, false}, 0},
        // Only a 0-point answer annuls; a negative one counts like any other.
        {{false, false, false, true, false}, -2},
        {{true, false, false, true, true}, 1},
        {{false, true, false, true, false}, 0},
    };
    for (const PressCase &c : cases) {
        TestScoring s;
        s.TestScore = 7; // from earlier questions
        s.AnswerPoints = {9, 9, 9, 9, 9};
        s.setAnswer(1, 1);
        s.setAnswer(2, 0);
        s.setAnswer(3, 1);
        s.setAnswer(4, -2);
        s.setAnswer(5, 2);
        s.press(c.ticked);
        EXPECT_EQ(s.ScoreBeforeQuestion, 7);
        EXPECT_EQ(s.TestScore, 7 + c.gain)
            << c.ticked[0] << c.ticked[1] << c.ticked[2] << c.ticked[3] << c.ticked[4];
        EXPECT_EQ(s.TestTotal, 2);
    }
}

TEST(TestScoring, RunningTotalsOverSeveralQuestions)
{
    TestScoring s;
    s.setAnswer(1, 2);
    s.setAnswer(2, 1);
    s.press({true, true, false, false, false});
    EXPECT_EQ(s.percentCaption(), "Процент правильных ответов: 100 %");

    // Second question: boxes 3 to 5 are hidden and keep their old points.
    s.nextQuestion();
    s.setAnswer(1, 0);
    s.setAnswer(2, 4);
    EXPECT_EQ(s.TestTotal, 7);
    s.press({false, true, false, false, false});
    EXPECT_EQ(s.TestScore, 7);
    EXPECT_EQ(s.QuestionNumber, 2);
    EXPECT_EQ(s.scoreCaption(), "Набранно баллов: 7");
    EXPECT_EQ(s.questionCaption(), "Вопрос номер 2");
    EXPECT_EQ(s.finalCaption("  Иванов "), "  Иванов , количество ваших балов 7.");
    EXPECT_THROW(s.setAnswer(6, 1), std::out_of_range);
    EXPECT_THROW(s.setAnswer(0, 1), std::out_of_range);
}

TEST(TestScoring, PercentageTruncatesExtendedQuotient)
{
    struct Case
    {
        std::int32_t score, total;
        std::int64_t percent;
    };
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {2, 3, 66},   // truncated, not rounded
        {21, 35, 59}, // 100/35*21 falls just below 60 in extended precision
        {0, 0, 0},    // no points offered yet
        {5, 0, 0},
        {0, 7, 0},
        {3, 3, 100},
        {-1, 3, -33}, // toward zero
        {max, 1, 100LL * max},
    };
    for (const Case &c : cases) {
        TestScoring s;
        s.TestScore = c.score;
        s.TestTotal = c.total;
        EXPECT_EQ(s.percentage(), c.percent) << c.score << " of " << c.total;
        EXPECT_EQ(s.percentCaption(),
                  "Процент правильных ответов: " + std::to_string(c.percent) + " %");
    }
}

TEST(TestScoring, SumsWrapAroundLike32BitIntegers)
{
    TestScoring s;
    s.setAnswer(1, std::numeric_limits<std::int32_t>::max());
    s.setAnswer(2, 1);
    EXPECT_EQ(s.TestTotal, std::numeric_limits<std::int32_t>::min());
    s.press({true, true, false, false, false});
    EXPECT_EQ(s.TestScore, std::numeric_limits<std::int32_t>::min());
}

TEST(Grades, EndScreenRulesInOrder)
{
    struct Case
    {
        std::array<std::int32_t, 5> minimum;
        std::int32_t score;
        int grade;
    };
    const Case cases[] = {
        {{9, 7, 5, 3, 1}, 12, 1},
        {{9, 7, 5, 3, 1}, 9, 1},
        {{9, 7, 5, 3, 1}, 8, 2},
        {{9, 7, 5, 3, 1}, 6, 3},
        {{9, 7, 5, 3, 1}, 3, 4},
        {{9, 7, 5, 3, 1}, 1, 5},
        {{9, 7, 5, 3, 1}, 0, 5},
        {{9, 7, 5, 3, 2}, 1, 5},  // above 0, below every minimum
        {{9, 7, 5, 3, 1}, -4, 5}, // negative, below every minimum
        {{9, 7, 5, 3, 0}, 2, 5},  // fifth minimum 0: all below the fourth
        {{9, 7, 5, 3, 0}, 0, 5},
        {{0, 0, 0, 0, 0}, 0, 5}, // a header without grades: 0 still gets
                                 // grade 5
        {{0, 0, 0, 0, 0}, 4, 1},
        {{5, 5, 5, 5, 5}, 5, 1}, // equal minimums: only the first rule
                                 // can hold
        {{3, 6, 0, 0, 0}, 4, 3}, // unordered minimums: a later match replaces the first
    };
    for (const Case &c : cases) {
        Grades g;
        g.GradeText = {"one", "two", "three", "four", "five"};
        g.GradeMinimum = c.minimum;
        EXPECT_EQ(g.gradeFor(c.score), c.grade)
            << "score " << c.score << ", minimums " << c.minimum[0] << " " << c.minimum[1] << " "
            << c.minimum[2] << " " << c.minimum[3] << " " << c.minimum[4];
        EXPECT_EQ(g.textFor(c.score), g.GradeText[c.grade - 1]);
    }
}

} // namespace
} // namespace netrel
