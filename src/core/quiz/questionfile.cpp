/*
 * Reads the question file one line at a time from a stream buffer, either a file on disk or bytes
 * held in memory, and stores each line as UTF-8 in CurrentLine. Each parsing step calls read() to
 * move on one line and then tests CurrentLine, so a step stops with CurrentLine holding the first
 * line it did not use, and the next step begins by testing that line. Steps run as readHeader,
 * then readFirstQuestion, then readNextQuestion for each press.
 */
#include "quiz/questionfile.h"

#include "common/errors.h"
#include "common/strtoint.h"
#include "quiz/cp1251.h"

#include <fstream>
#include <ios>
#include <sstream>

namespace netrel {

namespace {

// A Ctrl+Z byte ends the data just as end of stream does, so no byte after it is ever read.
constexpr int ctrlZ = 26;
constexpr int answerSlots = 5;

std::unique_ptr<std::filebuf> openReadable(const std::string &name)
{
    auto file = std::make_unique<std::filebuf>();
    // Binary mode keeps CR bytes, so read() removes them the same way on every platform.
    bool readable = file->open(name, std::ios::in | std::ios::binary) != nullptr;
    if (readable) {
        // A directory opens fine and fails on the first read; find that out now.
        try {
            file->sgetc();
        } catch (const std::ios_base::failure &) {
            readable = false;
        }
    }
    if (!readable)
        throw FileError("Не удаётся открыть файл \"" + name + "\"");
    return file;
}

FileError readError(const std::string &name)
{
    return FileError("Ошибка чтения файла \"" + name + "\"");
}

} // namespace

QuestionFile::QuestionFile(std::unique_ptr<std::streambuf> buffer, std::string name)
    : m_buffer(std::move(buffer)), m_name(std::move(name))
{}

QuestionFile::QuestionFile(QuestionFile &&) noexcept = default;
QuestionFile &QuestionFile::operator=(QuestionFile &&) noexcept = default;
QuestionFile::~QuestionFile() = default;

QuestionFile QuestionFile::open(const std::string &testFolder)
{
    std::string name = fileNameIn(testFolder);
    auto file = openReadable(name);
    return QuestionFile(std::move(file), std::move(name));
}

std::string QuestionFile::readBytes(const std::string &testFolder)
{
    const std::string name = fileNameIn(testFolder);
    const auto file = openReadable(name);
    std::string bytes;
    char chunk[4096];
    try {
        // sgetn returns 0 at end of file, which ends the loop, so an empty file gives an empty
        // string.
        for (std::streamsize got; (got = file->sgetn(chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, static_cast<std::size_t>(got));
    } catch (const std::ios_base::failure &) {
        throw readError(name);
    }
    return bytes;
}

QuestionFile QuestionFile::fromBytes(std::string bytes, std::string name)
{
    // The buffer is opened for input only, and `name` is used only in error messages.
    auto buffer = std::make_unique<std::stringbuf>(std::move(bytes), std::ios::in);
    return QuestionFile(std::move(buffer), std::move(name));
}

void QuestionFile::read()
{
    std::string raw;
    // Once m_atEnd is set, the loop is skipped and CurrentLine becomes "", so a read past the end
    // gives empty lines instead of an error.
    while (!m_atEnd) {
        int c;
        try {
            c = m_buffer->sbumpc();
        } catch (const std::ios_base::failure &) {
            // m_atEnd is set before throwing so that later reads do not touch the failed buffer
            // again.
            m_atEnd = true;
            throw readError(m_name);
        }
        // A last line with no line end still comes out, because the loop stops with raw holding
        // its bytes.
        if (c == std::char_traits<char>::eof() || c == ctrlZ) {
            m_atEnd = true;
        } else if (c == '\n') {
            break;
        } else if (c != '\r') {
            // A CR never reaches the text: before LF it is part of the line
            // end, anywhere else it is dropped.
            raw.push_back(static_cast<char>(c));
        }
    }
    CurrentLine = cp1251ToUtf8(raw);
}

void QuestionFile::readHeader(Grades &grades)
{
    int pair = 0;
    for (;;) {
        read();
        // Pairs are a text line followed by a number line. A "." in place of a text ends the
        // header, so a file whose first line is "." leaves every grade unchanged.
        if (CurrentLine == ".")
            return;
        const bool kept = pair < Grades::count;
        if (kept)
            grades.GradeText[pair] = CurrentLine;
        read();
        // If this throws, a kept pair already has its new text but keeps its old minimum, and pair
        // is not advanced.
        const std::int32_t minimum = strToInt(CurrentLine);
        if (kept)
            grades.GradeMinimum[pair++] = minimum;
    }
}

void QuestionFile::readAnswers(QuestionSink &sink)
{
    // After five answers the next line closes the list whatever it says.
    for (int k = 1; k <= answerSlots; ++k) {
        // No read follows a ".", so it stays current and every later slot is absent too. For
        // example, two answers followed by "." give answerAbsent for 3, 4 and 5.
        if (CurrentLine == ".") {
            sink.answerAbsent(k);
            continue;
        }
        sink.answerText(k, CurrentLine);
        read();
        sink.answerPoints(k, strToInt(CurrentLine));
        read();
    }
}

void QuestionFile::readFirstQuestion(QuestionSink &sink)
{
    read();
    // Without a question text, the current line is already the first answer, so it is not skipped.
    if (CurrentLine != ".") {
        sink.questionText(CurrentLine);
        read();
    }
    readAnswers(sink);
}

bool QuestionFile::readNextQuestion(QuestionSink &sink)
{
    if (m_over)
        return true;
    read();
    if (CurrentLine == "..") {
        m_over = true;
        return true;
    }
    sink.questionBegins();
    if (CurrentLine != ".") {
        sink.questionText(CurrentLine);
        read();
    }
    // "pic" is tested only on the line after the text or after "." ; a question whose first line
    // is "pic" takes it as its text.
    if (CurrentLine == "pic") {
        read();
        sink.picture(CurrentLine);
        read();
    } else {
        sink.noPicture();
    }
    readAnswers(sink);
    // Only a fifth answer can leave ".." here: the window shows the end
    // screen at once, so a further press must not read on.
    m_over = CurrentLine == "..";
    return false;
}

} // namespace netrel
