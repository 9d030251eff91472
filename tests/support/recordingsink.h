#pragma once

#include "common/errors.h"
#include "quiz/questionsink.h"

#include <string>
#include <vector>

namespace netrel::testing {

// Writes down every item the reader hands over, in order, as short tokens:
// "+" question begins, "Q:text", "P:path", "P-" no picture, "A1:text",
// "N1=points", "-1" answer slot 1 empty.
class RecordingSink final : public QuestionSink
{
public:
    std::vector<std::string> log;
    // When set, picture() throws the way the window's loader does.
    bool pictureFails = false;

    void questionBegins() override { log.push_back("+"); }
    void questionText(const std::string &text) override { log.push_back("Q:" + text); }
    void picture(const std::string &path) override
    {
        log.push_back("P:" + path);
        if (pictureFails)
            throw FileError("cannot load \"" + path + "\"");
    }
    void noPicture() override { log.push_back("P-"); }
    void answerText(int k, const std::string &text) override
    {
        log.push_back("A" + std::to_string(k) + ":" + text);
    }
    void answerPoints(int k, std::int32_t points) override
    {
        log.push_back("N" + std::to_string(k) + "=" + std::to_string(points));
    }
    void answerAbsent(int k) override { log.push_back("-" + std::to_string(k)); }
};

} // namespace netrel::testing
