#pragma once

#include <cstdint>
#include <string>

namespace netrel {

// Receives the items of a question at the moment they are read, so that what
// came before an error stays applied. Any of these may throw (the picture
// loader does when a file cannot be read); the reader then stops where it is.
// Answer numbers k run from 1 to 5.
class QuestionSink
{
public:
    virtual ~QuestionSink() = default;

    // A question after the first begins (it is not the end of the test).
    virtual void questionBegins() = 0;
    // The question has a text of its own; without one nothing is called.
    virtual void questionText(const std::string &text) = 0;
    // Questions after the first: the picture path as written in the file, or
    // none; exactly one of the two is called, before the answers.
    virtual void picture(const std::string &path) = 0;
    virtual void noPicture() = 0;
    // Answer k: its text, then, once its line is a number, its points.
    virtual void answerText(int k, const std::string &text) = 0;
    virtual void answerPoints(int k, std::int32_t points) = 0;
    // Answer slot k stays empty.
    virtual void answerAbsent(int k) = 0;
};

} // namespace netrel
