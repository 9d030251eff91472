/*
 * Keeps the test's running score in signed 32-bit values that wrap on overflow, and builds the
 * window's captions from them. For each question, setAnswer adds every answer's points to
 * TestTotal as they are read, press adds the ticked answers to TestScore, and percentage relates
 * the score to the total.
 */
#include "quiz/testscoring.h"

#include "common/numbertext.h"

namespace netrel {

namespace {

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    // Adding as unsigned and converting back wraps modulo 2^32 with no signed overflow. For
    // example, INT32_MAX + 1 gives INT32_MIN.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

void TestScoring::setAnswer(int k, std::int32_t points)
{
    // at() throws for k outside 1..5 before TestTotal changes.
    AnswerPoints.at(static_cast<std::size_t>(k - 1)) = points;
    // Every answer counts toward the total, whether or not it is ticked, negative points included.
    TestTotal = wrappingAdd(TestTotal, points);
}

void TestScoring::press(const std::array<bool, answerCount> &ticked)
{
    // The snapshot lets a ticked answer worth 0 undo the whole question. For example, a score of
    // 10 with ticked answers worth 3 and 0 reaches 13, then goes back to 10.
    ScoreBeforeQuestion = TestScore;
    for (int k = 0; k < answerCount; ++k) {
        if (ticked[k])
            TestScore = wrappingAdd(TestScore, AnswerPoints[k]);
    }
    for (int k = 0; k < answerCount; ++k) {
        if (ticked[k] && AnswerPoints[k] == 0)
            TestScore = ScoreBeforeQuestion;
    }
}

void TestScoring::nextQuestion()
{
    QuestionNumber = wrappingAdd(QuestionNumber, 1);
}

void TestScoring::clearAnswers()
{
    AnswerPoints.fill(0);
}

std::int64_t TestScoring::percentage() const
{
    // Returning early here avoids dividing by zero.
    if (TestTotal == 0)
        return 0;
    // |result| <= 100 * 2^31, well inside 64 bits; the cast truncates.
    const long double percent = (100.0L / TestTotal) * TestScore;
    return static_cast<std::int64_t>(percent);
}

std::string scoreCaptionFor(std::int64_t points)
{
    return "Набранно баллов: " + intText(points);
}

std::string percentCaptionFor(std::int64_t percent)
{
    return "Процент правильных ответов: " + intText(percent) + " %";
}

std::string TestScoring::scoreCaption() const
{
    return scoreCaptionFor(TestScore);
}

std::string TestScoring::percentCaption() const
{
    return percentCaptionFor(percentage());
}

std::string TestScoring::questionCaption() const
{
    return "Вопрос номер " + intText(QuestionNumber);
}

std::string TestScoring::finalCaption(const std::string &surname) const
{
    return surname + ", количество ваших балов " + intText(TestScore) + ".";
}

} // namespace netrel
