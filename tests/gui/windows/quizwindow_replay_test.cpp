// The test taken through the window and then rescored from what the window
// recorded: a teacher's check must come to the window's own result.
#include "quiz/testreplay.h"
#include "quizfixture.h"
#include "testpaths.h"

namespace netrel::testing {
namespace {

std::string fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

std::uint8_t mask(const std::vector<int> &answers)
{
    unsigned bits = 0;
    for (int k : answers)
        bits |= 1U << (k - 1);
    return static_cast<std::uint8_t>(bits);
}

class TestReplayWindowTest : public TestWindowTest
{
protected:
    // Ticks the answers of each question and presses "Далее"; boxes hidden
    // at that moment are checked too, as only a program could: they must
    // count for nothing.
    void takeTest(const std::vector<std::vector<int>> &ticked)
    {
        for (const std::vector<int> &answers : ticked) {
            for (int k = 1; k <= 5; ++k) {
                if (answerBox(k)->isHidden())
                    answerBox(k)->setChecked(true);
            }
            for (int k : answers)
                tick(k);
            press();
        }
    }

    // The window's result against the replay of its recorded presses over
    // the same bytes.
    void expectRescoredAlike(const std::vector<std::vector<int>> &ticked)
    {
        ASSERT_TRUE(student.quizOutcome.has_value());
        const TestRecord &outcome = *student.quizOutcome;
        const std::string bytes = fileBytes(folder.filePath(QStringLiteral("vopros.txt")));
        EXPECT_EQ(outcome.questionsMark, questionFileMark(bytes));
        ASSERT_TRUE(outcome.answers.has_value());
        std::vector<std::uint8_t> expected;
        for (const std::vector<int> &answers : ticked)
            expected.push_back(mask(answers));
        EXPECT_EQ(*outcome.answers, expected);

        const RescoredTest again = rescoreTest(bytes, *outcome.answers);
        EXPECT_TRUE(again.finished);
        EXPECT_EQ(again.problem, "");
        EXPECT_EQ(again.points, outcome.points);
        EXPECT_EQ(again.percent, outcome.percent);
        EXPECT_EQ(again.grade, outcome.grade);
        EXPECT_EQ(checkTest(outcome, bytes).status, TestCheckStatus::Reproduced);
    }
};

TEST_F(TestReplayWindowTest, RecordedAnswersRescoreToTheWindowsResult)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<int>> ticked; // per press
        int points;                           // counted by hand
        int percent;
        int grade;
    };
    // 15 points in all: 2, 0, 3; 1, 1, 0, 4; 1, 2, 0, 0, 1.
    const std::vector<Case> cases{
        {"every right answer", {{1, 3}, {1, 2, 4}, {1, 2, 5}}, 15, 100, 1},
        {"a zero answer cancels", {{1, 2}, {4}, {2}}, 6, 40, 3},
        {"nothing ticked", {{}, {}, {}}, 0, 0, 5},
        {"some right, some cancelled", {{3}, {1, 2, 3}, {5}}, 4, 26, 4},
    };
    writeQuestions(header(DefaultMinimums) + question(QStringLiteral("Первый"), {2, 0, 3}) +
                   question(QStringLiteral("Второй"), {1, 1, 0, 4}) +
                   question(QStringLiteral("Третий"), {1, 2, 0, 0, 1}) +
                   QStringList{QStringLiteral("..")});
    copyPicture(QStringLiteral("lamp.jpg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        student.quizOutcome.reset();
        makeForm();
        takeTest(c.ticked);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
        EXPECT_FALSE(nextButton()->isEnabled());
        ASSERT_TRUE(student.quizOutcome.has_value());
        EXPECT_EQ(student.quizOutcome->points, c.points);
        EXPECT_EQ(student.quizOutcome->percent, c.percent);
        EXPECT_EQ(student.quizOutcome->grade, "Оценка " + std::to_string(c.grade));
        expectRescoredAlike(c.ticked);
    }
}

// The second question's second answer has the points "два": the window shows
// the error, the student presses again, and the replay must follow the same
// path. Box 1 of that question is worth 2; the first question five times 1.
TEST_F(TestReplayWindowTest, ATestWithAReaderErrorRescoresAlike)
{
    struct Case
    {
        std::vector<std::vector<int>> ticked;
        int points;
        int percent;
    };
    const std::vector<Case> cases{
        {{{}, {1}, {}}, 2, 28},
        {{{1, 2, 3, 4, 5}, {1}, {}}, 7, 100},
    };
    copyPicture(QStringLiteral("lamp.jpg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ticked));
        QFile::remove(folder.filePath(QStringLiteral("vopros.txt")));
        ASSERT_TRUE(
            QFile::copy(QString::fromStdString(netrel::testing::sourceDir() +
                                               "/tests/core/quiz/fixtures/badpoints/vopros.txt"),
                        folder.filePath(QStringLiteral("vopros.txt"))));
        student.quizOutcome.reset();
        makeForm();
        takeTest(c.ticked);
        EXPECT_EQ(errors(), QStringList{QStringLiteral("'два' is not a valid integer value")});
        ASSERT_TRUE(student.quizOutcome.has_value());
        EXPECT_EQ(student.quizOutcome->points, c.points);
        EXPECT_EQ(student.quizOutcome->percent, c.percent);
        expectRescoredAlike(c.ticked);
    }
}

} // namespace
} // namespace netrel::testing
