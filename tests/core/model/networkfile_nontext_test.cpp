// A network file that is not text, and names and excerpts in messages: what
// a message box or netrel-calc's error line shows is always one line of
// valid UTF-8, whatever bytes the file or its name hold.
#include "model/networkfile.h"

#include "model/workfile.h"
#include "model/workfiletext.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace netrel {
namespace {

using namespace std::string_literals;

// One line of printable UTF-8: what the saved-work reader accepts.
::testing::AssertionResult showable(const std::string &text)
{
    if (const std::string problem = workfile::byteProblem(text); !problem.empty())
        return ::testing::AssertionFailure() << problem << " in: " << text;
    return ::testing::AssertionSuccess();
}

// The first bytes of a PNG picture: signature, then the header chunk.
const std::string PngBytes = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0"s;

TEST(ShownInMessage, EscapesWhatIsNotPrintableUtf8AndCutsOnACharacter)
{
    struct Case
    {
        std::string text;
        std::size_t most;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"plain.net", 40, "plain.net"},
        {"Сеть опыта N1.net", 40, "Сеть опыта N1.net"},
        {"a\nb\tc\x7F", 40, "a\\x0Ab\\x09c\\x7F"},
        {"1\0\0"s, 40, "1\\x00\\x00"},
        // Windows-1251 "Сеть", a stray continuation byte, a byte never in UTF-8.
        {"\xD1\xE5\xF2\xFC", 40, "\\xD1\\xE5\\xF2\\xFC"},
        {"x\x80y\xFF", 40, "x\\x80y\\xFF"},
        // A sequence cut short at the end, a surrogate, an overlong form.
        {"ok\xD0", 40, "ok\\xD0"},
        {"\xED\xA0\x80", 40, "\\xED\\xA0\\x80"},
        {"\xC0\xAF", 40, "\\xC0\\xAF"},
        // U+0085, a control character written as valid UTF-8.
        {"\xC2\x85", 40, "\\xC2\\x85"},
        {"\xF0\x9F\x99\x82", 40, "\xF0\x9F\x99\x82"},
        // Cut: at most `most` bytes of the input, never inside a character.
        {"abcdef", 3, "abc..."},
        {"abc", 3, "abc"},
        {"Сеть", 3, "С..."},
        {"\xFF\xFF\xFF", 2, "\\xFF\\xFF..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string shown = shownInMessage(c.text, c.most);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(showable(shown));
    }
}

TEST(ShownInMessage, AnyBytesComeOutShowable)
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every += static_cast<char>(byte);
    EXPECT_TRUE(showable(shownInMessage(every, 4096)));
    // Random bytes, cut anywhere.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 64);
    for (int round = 0; round < 2000; ++round) {
        std::string text(length(random), '\0');
        for (char &c : text)
            c = static_cast<char>(byte(random));
        const std::string shown = shownInMessage(text, length(random));
        ASSERT_TRUE(showable(shown)) << round;
    }
}

TEST(NetworkFile, NonTextIsRefusedInOneSentenceQuotingNoneOfItsBytes)
{
    struct Case
    {
        const char *what;
        std::string text;
        int line;
        std::string russianAfter; // after "это не текстовый файл сети — "
    };
    const std::string two = "station 10 10\nstation 50 50\n";
    const std::vector<Case> cases = {
        {"PNG picture", PngBytes, 0, "в нём нулевые байты, как в картинке или документе"},
        {"NUL inside a number", "station 1\0\0 5\n"s, 0, "в нём нулевые байты"},
        {"NUL after good lines", two + "link 1 2\0"s, 0, "в нём нулевые байты"},
        {"Windows-1251 comment", two + "# \xD1\xE5\xF2\xFC\n", 3, "текст не в кодировке UTF-8"},
        {"Windows-1251 keyword", "\xF1\xF2\xE0\xED\xF6\xE8\xFF 10 10\n", 1,
         "текст не в кодировке UTF-8"},
        {"escape character", two + "\x1B[31mlink 1 2\n", 3, "управляющий символ с кодом 27"},
        {"form feed", "station 10 10\f\nstation 50 50\n", 1, "управляющий символ с кодом 12"},
        {"U+0085", two + "# \xC2\x85\n", 3, "управляющий символ с кодом 133"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_unique<ExperimentStore>();
        try {
            readNetworkText(c.text, "bad.net", *store, 1);
            ADD_FAILURE() << "read without an error";
        } catch (const NetworkFileError &error) {
            const std::string where =
                "bad.net" + (c.line > 0 ? ":" + std::to_string(c.line) : std::string()) + ": ";
            EXPECT_EQ(std::string(error.what()).rfind(where + "not a text network file (", 0), 0u)
                << error.what();
            EXPECT_TRUE(showable(error.what()));
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.russian().rfind("это не текстовый файл сети — " + c.russianAfter, 0),
                      0u)
                << error.russian();
            EXPECT_TRUE(showable(error.russian()));
        }
    }
}

TEST(NetworkFile, TextStaysReadableWithWindowsLineEndsAndAByteOrderMark)
{
    const std::vector<std::string> texts = {
        "station 10 10\r\nstation 50 50\r\nlink 1 2\r\n",
        "\xEF\xBB\xBF# Сеть\nstation 10 10\n\tstation 50 50\nlink 1 2",
    };
    for (const std::string &text : texts) {
        auto store = std::make_unique<ExperimentStore>();
        EXPECT_NO_THROW(readNetworkText(text, "good.net", *store, 1)) << text;
        EXPECT_EQ(store->StationCount[1], 2);
        EXPECT_EQ(store->AdjacencyMatrix[1][1][2], 1);
    }
}

TEST(NetworkFile, ANameOfAnyBytesIsShownEscaped)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("netrel-networknontext-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A file name in Windows-1251 ("сеть.net"), with a line break in it.
    const std::string path = (dir / "\xF1\xE5\xF2\xFC\n.net").string();
    std::ofstream(path, std::ios::binary) << PngBytes;
    const std::string shownPath = shownInMessage(path, 4096);
    EXPECT_NE(shownPath.find("\\xF1\\xE5\\xF2\\xFC\\x0A.net"), std::string::npos) << shownPath;

    auto store = std::make_unique<ExperimentStore>();
    try {
        readNetworkFile(path, *store, 1);
        ADD_FAILURE() << "read without an error";
    } catch (const NetworkFileError &error) {
        EXPECT_EQ(std::string(error.what()).rfind(shownPath + ": not a text network file", 0), 0u)
            << error.what();
        EXPECT_TRUE(showable(error.what()));
        EXPECT_TRUE(showable(workFileErrorText(shownPath, {error.line(), error.russian()})));
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace netrel
