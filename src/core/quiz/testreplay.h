#pragma once

#include "model/workfile.h"
#include "quiz/grades.h"
#include "quiz/questionfile.h"
#include "quiz/questionsink.h"
#include "quiz/testscoring.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace netrel {

// FNV-1a (64 bits) of the question file's bytes: the same on every platform,
// so that a saved test names the file it was taken with.
std::uint64_t questionFileMark(std::string_view bytes);

// The scoring side of taking the test, shared by the test window and the
// replay of a saved test so that both score with the very same code. As a
// sink it does the scoring part of each item the reader hands over and then
// passes the item on to `display` (the window, or nothing in a replay).
class TestProgress final : public QuestionSink
{
public:
    explicit TestProgress(QuestionSink &display, std::uint64_t questionsMark = 0);

    // The grades of the file's header.
    void readHeader(QuestionFile &file) { file.readHeader(m_grades); }

    // A press of "Далее" with `ticked` (bit k - 1 for answer k): only answers
    // whose points were read in this question count. Returns what counted,
    // which is also what the record keeps for this press.
    std::uint8_t press(std::uint8_t ticked);

    // Whether answer k = 1..5 of the question on screen can be ticked.
    bool tickable(int k) const;

    const Grades &grades() const { return m_grades; }
    const TestScoring &scoring() const { return m_scoring; }
    const std::vector<std::uint8_t> &presses() const { return m_presses; }
    std::uint64_t questionsMark() const { return m_mark; }

    // The result as the end screen gives it, with what was ticked and the
    // question file's mark.
    TestRecord record(std::string date) const;

    void questionBegins() override;
    void questionText(const std::string &text) override;
    void picture(const std::string &path) override;
    void noPicture() override;
    void answerText(int k, const std::string &text) override;
    void answerPoints(int k, std::int32_t points) override;
    void answerAbsent(int k) override;

private:
    static std::uint8_t bit(int k);

    QuestionSink *m_display;
    std::uint64_t m_mark;
    Grades m_grades;
    TestScoring m_scoring;
    std::uint8_t m_tickable = 0;
    std::vector<std::uint8_t> m_presses;
};

// A display that shows nothing: the test taken without a window.
class NoDisplay final : public QuestionSink
{
public:
    void questionBegins() override {}
    void questionText(const std::string &) override {}
    void picture(const std::string &) override {}
    void noPicture() override {}
    void answerText(int, const std::string &) override {}
    void answerPoints(int, std::int32_t) override {}
    void answerAbsent(int) override {}
};

// A saved test taken again with the same presses.
struct RescoredTest
{
    std::int64_t points = 0;
    std::int64_t percent = 0;
    std::string grade;
    // The last press reached the end of the test.
    bool finished = false;
    // Why the presses cannot be replayed; empty when they can.
    std::string problem;
};

// Replays the test as the window takes it: the header and the first question,
// then for each recorded press the press and the next question. A reader
// error in a step ends that step only, as in the window, where the student
// sees the error and presses again.
RescoredTest rescoreTest(std::string questionFileBytes, const std::vector<std::uint8_t> &answers);

enum class TestCheckStatus
{
    Reproduced,
    Different,
    NotVerifiable
};

struct TestCheck
{
    TestCheckStatus status = TestCheckStatus::NotVerifiable;
    std::string detail; // one line, in Russian
};

// The recorded result against the replay of its presses over this file.
TestCheck checkTest(const TestRecord &recorded, std::string_view questionFileBytes);

} // namespace netrel
