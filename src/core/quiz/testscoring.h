#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace netrel {

// The running score of the knowledge test, apart from its window. All
// numbers are signed 32-bit and wrap around on overflow like the original's
// unchecked integer arithmetic. Answer numbers k run from 1 to 5; index 0 of
// AnswerPoints holds answer 1.
class TestScoring final
{
public:
    static constexpr int answerCount = 5;

    std::int32_t TestScore = 0;
    std::int32_t TestTotal = 0;
    std::int32_t ScoreBeforeQuestion = 0;
    std::int32_t QuestionNumber = 1;
    std::array<std::int32_t, answerCount> AnswerPoints{};

    // Answer k of the question on screen is worth `points`; they count in
    // TestTotal at once. Throws std::out_of_range for k outside 1..5.
    void setAnswer(int k, std::int32_t points);

    // A press of "Далее" with these answers ticked: the question gains the
    // points of the ticked answers, or nothing when a ticked one is worth 0.
    void press(const std::array<bool, answerCount> &ticked);

    // A further question comes on screen.
    void nextQuestion();

    // A question's answers are about to be read: until one is, its box is
    // worth nothing (TestTotal is not touched).
    void clearAnswers();

    // Whole per cent of TestTotal collected: 100 / TestTotal * TestScore in
    // extended precision, division first, truncated; 0 while TestTotal is 0.
    std::int64_t percentage() const;

    // The texts the test window shows.
    std::string scoreCaption() const;
    std::string percentCaption() const;
    std::string questionCaption() const;
    std::string finalCaption(const std::string &surname) const;
};

// The end screen's lines for a result kept elsewhere (the lab report).
std::string scoreCaptionFor(std::int64_t points);
std::string percentCaptionFor(std::int64_t percent);

} // namespace netrel
