/*
 * Scores the test the same way whether it is taken in the window or replayed from a saved record.
 * TestProgress sits between the reader and a display sink: it updates TestScoring and the mask of
 * tickable answers for each item, then forwards the item. rescoreTest drives a reader over
 * in-memory bytes through the same calls the window makes. checkTest first matches the file's
 * fingerprint, then compares the replay's points, percent and grade with the record.
 */
#include "quiz/testreplay.h"

#include "common/numbertext.h"

#include <array>
#include <exception>
#include <utility>

namespace netrel {

namespace {

// Sixteen lowercase hex digits, filled from the lowest nibble at the right, so leading zeros are
// kept. For example, 0x1F gives "000000000000001f".
std::string markText(std::uint64_t mark)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, mark >>= 4)
        text[static_cast<std::size_t>(i)] = digits[mark & 0xF];
    return text;
}

std::string quoted(const std::string &text)
{
    return "«" + text + "»";
}

} // namespace

std::uint64_t questionFileMark(std::string_view bytes)
{
    // Each byte is mixed in with xor and then a multiply, so the result depends on the order of
    // the bytes as well as their values.
    std::uint64_t mark = 0xCBF29CE484222325ULL;
    for (char c : bytes) {
        mark ^= static_cast<unsigned char>(c);
        mark *= 0x100000001B3ULL;
    }
    return mark;
}

TestProgress::TestProgress(QuestionSink &display, std::uint64_t questionsMark)
    : m_display(&display), m_mark(questionsMark)
{}

std::uint8_t TestProgress::bit(int k)
{
    // Answer k maps to bit k - 1; for example, k = 3 gives 0b100. Callers keep k within 1..5.
    return static_cast<std::uint8_t>(1U << (k - 1));
}

bool TestProgress::tickable(int k) const
{
    return k >= 1 && k <= TestScoring::answerCount && (m_tickable & bit(k)) != 0;
}

std::uint8_t TestProgress::press(std::uint8_t ticked)
{
    // Bits of answers that cannot be ticked in this question are dropped before scoring. For
    // example, ticked 0b100101 with tickable 0b00011 counts 0b00001.
    const auto counted = static_cast<std::uint8_t>(ticked & m_tickable);
    std::array<bool, TestScoring::answerCount> boxes{};
    for (int k = 1; k <= TestScoring::answerCount; ++k)
        boxes[static_cast<std::size_t>(k - 1)] = (counted & bit(k)) != 0;
    m_scoring.press(boxes);
    // The masked value is the one recorded, so a replay that applies the same mask scores it the
    // same way.
    m_presses.push_back(counted);
    return counted;
}

TestRecord TestProgress::record(std::string date) const
{
    TestRecord record;
    record.points = m_scoring.TestScore;
    record.percent = m_scoring.percentage();
    record.grade = m_grades.textFor(m_scoring.TestScore);
    record.date = std::move(date);
    record.answers = m_presses;
    record.questionsMark = m_mark;
    return record;
}

// A question that stops on an error must not leave the previous question's
// answers to be ticked for their old points: nothing can be ticked until the
// question's own points are read.
void TestProgress::questionBegins()
{
    // nextQuestion runs first, so questions after the first are numbered from 2 on, while the
    // first keeps 1.
    m_scoring.nextQuestion();
    m_scoring.clearAnswers();
    m_tickable = 0;
    m_display->questionBegins();
}

void TestProgress::questionText(const std::string &text)
{
    m_display->questionText(text);
}

void TestProgress::picture(const std::string &path)
{
    m_display->picture(path);
}

void TestProgress::noPicture()
{
    m_display->noPicture();
}

void TestProgress::answerText(int k, const std::string &text)
{
    m_display->answerText(k, text);
}

void TestProgress::answerPoints(int k, std::int32_t points)
{
    m_scoring.setAnswer(k, points);
    // A slot becomes tickable only once its points line has parsed, so a question that stops
    // partway through its answers leaves the later slots untickable.
    m_tickable = static_cast<std::uint8_t>(m_tickable | bit(k));
    m_display->answerPoints(k, points);
}

void TestProgress::answerAbsent(int k)
{
    m_tickable = static_cast<std::uint8_t>(m_tickable & ~bit(k));
    m_display->answerAbsent(k);
}

RescoredTest rescoreTest(std::string questionFileBytes, const std::vector<std::uint8_t> &answers)
{
    NoDisplay display;
    // The mark is taken from the bytes before they are moved into the reader on the next line.
    TestProgress progress(display, questionFileMark(questionFileBytes));
    QuestionFile file = QuestionFile::fromBytes(std::move(questionFileBytes));
    RescoredTest result;
    try {
        // A header that cannot be read is the only reader error that ends the replay.
        progress.readHeader(file);
    } catch (const std::exception &error) {
        result.problem = std::string("заголовок файла вопросов не читается: ") + error.what();
        return result;
    }
    // The window's creation stops at such an error and the test goes on.
    try {
        file.readFirstQuestion(progress);
    } catch (const std::exception &) {
    }
    std::size_t pressed = 0;
    for (std::uint8_t ticked : answers) {
        // After the end "Далее" is disabled: no press can follow.
        if (result.finished) {
            // For example, 4 presses recorded with the end reached after the third: the fourth
            // finds finished set and reports 4 against 3.
            result.problem = "нажатий «Далее» записано " + intText(std::ssize(answers)) +
                             ", а тест закончился после нажатия " +
                             intText(static_cast<std::int64_t>(pressed));
            break;
        }
        ++pressed;
        progress.press(ticked);
        try {
            file.readNextQuestion(progress);
            // Testing the line instead of the return value also catches a question whose fifth
            // answer is followed by "..". If the call throws, finished keeps its previous value.
            result.finished = file.currentLine() == "..";
        } catch (const std::exception &) {
        }
    }
    // Only points, percent and grade are taken from the record, so the date stays empty.
    const TestRecord record = progress.record({});
    result.points = record.points;
    result.percent = record.percent;
    result.grade = record.grade;
    return result;
}

TestCheck checkTest(const TestRecord &recorded, std::string_view questionFileBytes)
{
    using enum TestCheckStatus;
    if (!recorded.answers)
        return {NotVerifiable, "в записи теста нет ответов (файл прежней версии)"};
    const std::uint64_t mark = questionFileMark(questionFileBytes);
    if (!recorded.questionsMark)
        return {NotVerifiable, "в записи теста нет отпечатка файла вопросов"};
    if (*recorded.questionsMark != mark)
        return {NotVerifiable, "тест проходил с другим файлом вопросов (отпечаток " +
                                   markText(*recorded.questionsMark) + ", у данного файла " +
                                   markText(mark) + ")"};

    // rescoreTest takes ownership of its bytes, so the view is copied into a string.
    const RescoredTest again = rescoreTest(std::string(questionFileBytes), *recorded.answers);
    if (!again.problem.empty())
        return {Different, "ответы не переигрываются: " + again.problem};
    // A replay whose presses stop before ".." is reported as different, even when its points
    // match.
    if (!again.finished)
        return {Different, "записанные нажатия «Далее» (" + intText(std::ssize(*recorded.answers)) +
                               ") не доводят тест до конца"};
    // The comparisons run as points, then percent, then grade, and only the first difference is
    // reported.
    if (again.points != recorded.points)
        return {Different, "баллы: записано " + intText(recorded.points) + ", пересчитано " +
                               intText(again.points)};
    if (again.percent != recorded.percent)
        return {Different, "процент: записано " + intText(recorded.percent) + ", пересчитано " +
                               intText(again.percent)};
    if (again.grade != recorded.grade)
        return {Different, "оценка: записано " + quoted(recorded.grade) + ", пересчитано " +
                               quoted(again.grade)};
    return {Reproduced, "пересчитан по ответам: баллы " + intText(again.points) + ", процент " +
                            intText(again.percent) + ", оценка " + quoted(again.grade)};
}

} // namespace netrel
