// libFuzzer target: arbitrary bytes as the question file, read the way the
// test window reads it, scored as it goes. Only the reader's documented
// errors may come out; anything else (a crash, a sanitizer report, a hang)
// is a bug. Built and run by scripts/fuzz.
#include "common/errors.h"
#include "quiz/grades.h"
#include "quiz/questionfile.h"
#include "quiz/testscoring.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace netrel;

// A line handed over never holds a line end or the end-of-file byte.
void checkLine(const std::string &text)
{
    if (text.find_first_of("\r\n\x1A") != std::string::npos)
        __builtin_trap();
}

// Stands in for the window: keeps the answers in the scoring and checks
// every text it is given.
class ScoringSink final : public QuestionSink
{
public:
    TestScoring scoring;
    bool failPictures = false;

    void questionBegins() override { scoring.nextQuestion(); }
    void questionText(const std::string &text) override { checkLine(text); }
    void picture(const std::string &path) override
    {
        checkLine(path);
        if (failPictures)
            throw FileError("cannot load " + path);
    }
    void noPicture() override {}
    void answerText(int, const std::string &text) override { checkLine(text); }
    void answerPoints(int k, std::int32_t points) override { scoring.setAnswer(k, points); }
    void answerAbsent(int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuestionFile file =
        QuestionFile::fromBytes(std::string(reinterpret_cast<const char *>(data), size));
    Grades grades;
    ScoringSink sink;
    // The first byte, if any, decides which presses tick which boxes and
    // whether pictures fail to load, so those paths get explored too.
    const unsigned mode = size > 0 ? data[0] : 0;
    sink.failPictures = (mode & 0x80) != 0;

    try {
        file.readHeader(grades);
    } catch (const ConvertError &) {
    } catch (const FileError &) {
    }
    try {
        file.readFirstQuestion(sink);
    } catch (const ConvertError &) {
    } catch (const FileError &) {
    }
    // Every press reads at least one line; past the end all presses are
    // alike, so a few beyond the line count cover them.
    std::size_t lines = 0;
    for (std::size_t i = 0; i < size; ++i)
        lines += data[i] == '\n';
    const int presses = static_cast<int>(std::min<std::size_t>(1000, lines + 3));
    for (int press = 0; press < presses; ++press) {
        std::array<bool, TestScoring::answerCount> ticked{};
        for (int k = 0; k < TestScoring::answerCount; ++k)
            ticked[k] = ((mode + static_cast<unsigned>(press)) >> k & 1) != 0;
        sink.scoring.press(ticked);
        (void)sink.scoring.percentCaption();
        try {
            if (file.readNextQuestion(sink)) {
                // The end is final: nothing more is read.
                const std::string last = file.currentLine();
                if (!file.readNextQuestion(sink) || file.currentLine() != last)
                    __builtin_trap();
                break;
            }
        } catch (const ConvertError &) {
        } catch (const FileError &) {
        }
    }
    (void)grades.textFor(sink.scoring.TestScore);
    (void)sink.scoring.finalCaption(file.currentLine());
    return 0;
}
