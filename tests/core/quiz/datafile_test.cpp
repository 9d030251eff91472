/*
 * Reads the course's real question file from the data folder and checks it end to end. Its raw
 * bytes must not be valid UTF-8. Each header grade must have text, with minimums that do not rise.
 * Question-by-question reading must reach the end marker without throwing. The RecordingSink log
 * is then walked to check that each question has answers, at least one of them worth points, and
 * that every picture it names exists.
 */
#include "quiz/questionfile.h"
#include "testpaths.h"

#include "common/errors.h"
#include "recordingsink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace netrel {
namespace {

namespace fs = std::filesystem;

// True when `bytes` hold non-ASCII text that is valid UTF-8, which a Russian
// text in Windows-1251 practically never is.
bool looksLikeUtf8(const std::string &bytes)
{
    // Stays false for all-ASCII text, which is valid in both encodings and so proves nothing.
    bool multibyte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the number of continuation bytes. Bytes 0x80 to 0xC1 and 0xF5 upward
        // never start a sequence, so they give -1.
        const int follow = c < 0x80                ? 0
                           : c >= 0xC2 && c < 0xE0 ? 1
                           : c >= 0xE0 && c < 0xF0 ? 2
                           : c >= 0xF0 && c < 0xF5 ? 3
                                                   : -1;
        // A sequence must end inside the text: a 2-byte lead at index 4 of a 5-byte text fails,
        // since 4 + 1 >= 5.
        if (follow < 0 || i + follow >= bytes.size())
            return false;
        for (int f = 1; f <= follow; ++f) {
            // Continuation bytes have the top bits 10. Two Cyrillic letters in a row in
            // Windows-1251 usually break this.
            if ((static_cast<unsigned char>(bytes[i + f]) & 0xC0) != 0x80)
                return false;
        }
        multibyte = multibyte || follow > 0;
        i += 1 + follow;
    }
    return multibyte;
}

// The course's own question file, read with the real reader from its header to
// the end marker, the way the test window reads it press by press.
TEST(CourseQuestionFile, ReadsToTheEndWithoutError)
{
    const std::string folder = netrel::testing::dataDir();
    const fs::path path = fs::path(folder) / "vopros.txt";
    ASSERT_TRUE(fs::exists(path)) << path << " is missing";

    std::ifstream raw(path, std::ios::binary);
    // Binary mode keeps CR bytes, so the encoding check sees the file exactly as stored.
    const std::string bytes{std::istreambuf_iterator<char>(raw), {}};
    EXPECT_FALSE(looksLikeUtf8(bytes)) << "the question file must be Windows-1251, not UTF-8";

    QuestionFile file = QuestionFile::open(folder);
    Grades grades;
    ASSERT_NO_THROW(file.readHeader(grades));
    for (int g = 0; g < Grades::count; ++g) {
        EXPECT_FALSE(grades.GradeText[g].empty()) << "grade " << g + 1 << " has no text";
        if (g > 0) {
            EXPECT_LE(grades.GradeMinimum[g], grades.GradeMinimum[g - 1]) << "grade " << g + 1;
        }
    }

    testing::RecordingSink sink;
    ASSERT_NO_THROW(file.readFirstQuestion(sink)) << file.currentLine();
    int questions = 1;
    bool over = false;
    // The cap of 1000 presses stops a file with no end marker from looping forever.
    while (!over && questions < 1000) {
        ASSERT_NO_THROW(over = file.readNextQuestion(sink))
            << "question " << questions + 1 << ", line \"" << file.currentLine() << "\"";
        over = over || file.testOver();
        // Only presses that opened a question are counted, not the one that read the end.
        if (!over)
            ++questions;
    }
    EXPECT_TRUE(over) << "no \"..\" after " << questions << " questions";

    // Every question offers an answer worth points, and every picture exists.
    int answers = 0;
    bool rightAnswer = false;
    int question = 1;
    auto closeQuestion = [&] {
        EXPECT_GT(answers, 0) << "question " << question << " has no answers";
        EXPECT_TRUE(rightAnswer) << "question " << question << " has no answer worth points";
    };
    // "+" opens every question after the first. The first question has none, which is why counting
    // starts at 1.
    for (const std::string &item : sink.log) {
        if (item == "+") {
            closeQuestion();
            ++question;
            answers = 0;
            rightAnswer = false;
        } else if (item.rfind("P:", 0) == 0) {
            // The window's picture loader reads backslashes as separators.
            std::string picture = item.substr(2);
            std::replace(picture.begin(), picture.end(), '\\', '/');
            // Picture paths in the file begin with a separator, so they are appended to the folder
            // with nothing between.
            EXPECT_TRUE(fs::is_regular_file(folder + picture))
                << "question " << question << " names a missing picture " << item.substr(2);
        } else if (item.rfind("A", 0) == 0) {
            ++answers;
        } else if (item.rfind("N", 0) == 0) {
            // Point entries look like "N1=1", so the number follows the '='.
            rightAnswer = rightAnswer || std::stoi(item.substr(item.find('=') + 1)) > 0;
        }
    }
    // The last question is followed by no "+", so it is closed here.
    closeQuestion();
    EXPECT_EQ(question, questions);
}

} // namespace
} // namespace netrel
