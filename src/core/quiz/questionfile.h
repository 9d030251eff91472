#pragma once

#include "quiz/grades.h"
#include "quiz/questionsink.h"

#include <memory>
#include <streambuf>
#include <string>

namespace netrel {

// The test's question file, read line by line exactly once per run: the
// header and the first question at start-up, then one question per press of
// "Далее". Lines are Windows-1251 and come out as UTF-8. Every step hands its
// items to a sink as they are read; when a step throws (a number line that is
// not a number, or the sink itself), the file position and `currentLine()`
// stay where the step stopped and the next step reads on from there.
class QuestionFile final
{
public:
    // Opens `testFolder` + "/vopros.txt" (the name carries its own separator).
    // Throws FileError naming the file when it cannot be opened.
    static QuestionFile open(const std::string &testFolder);
    // The same reader over bytes held in memory; `name` goes into messages.
    static QuestionFile fromBytes(std::string bytes, std::string name = "vopros.txt");
    // The whole of `testFolder` + "/vopros.txt", for a reader over bytes that
    // can also be fingerprinted. Throws FileError as open() does.
    static std::string readBytes(const std::string &testFolder);
    // The name both give the file, as their messages name it.
    static std::string fileNameIn(const std::string &testFolder)
    {
        return testFolder + "/vopros.txt";
    }

    QuestionFile(QuestionFile &&) noexcept;
    QuestionFile &operator=(QuestionFile &&) noexcept;
    ~QuestionFile();

    // Grade pairs up to the line ".". Pairs past the fifth are read (their
    // numbers still checked) and dropped.
    void readHeader(Grades &grades);
    // The question after the header: no end marker and no picture here.
    void readFirstQuestion(QuestionSink &sink);
    // One more question; true when the test is over (the line ".."), and from
    // then on without reading anything. A question whose fifth answer is
    // followed by ".." is read (false) and ends the test as well.
    bool readNextQuestion(QuestionSink &sink);
    bool testOver() const { return m_over; }

    // The line read last, "" before the first read.
    const std::string &currentLine() const { return CurrentLine; }
    const std::string &fileName() const { return m_name; }

private:
    QuestionFile(std::unique_ptr<std::streambuf> buffer, std::string name);

    void read();
    void readAnswers(QuestionSink &sink);

    std::unique_ptr<std::streambuf> m_buffer;
    std::string m_name;
    std::string CurrentLine;
    bool m_atEnd = false;
    bool m_over = false;
};

} // namespace netrel
