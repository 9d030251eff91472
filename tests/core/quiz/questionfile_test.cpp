/*
 * Tests the question-file reader. Each table case wraps its bytes with fromBytes and runs a string
 * of reader steps through transcript. The result is compared with one pipe-joined string of the
 * sink's items, thrown error texts, the grades read and the line each step leaves behind. Further
 * tests read a Windows-1251 fixture with CRLF line ends. They also check that open and readBytes
 * both throw the same FileError, naming the full path, for a missing file and for a directory
 * standing where the file should be.
 */
#include "quiz/questionfile.h"
#include "testpaths.h"

#include "common/errors.h"
#include "recordingsink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace netrel {
namespace {

using testing::RecordingSink;

// Five grade texts, each followed by its minimum, closed by a "." line.
const std::string header = "A\n5\nB\n4\nC\n3\nD\n2\nE\n1\n.\n";
// What gradesToken gives for that header.
const std::string grades = "G:A=5,B=4,C=3,D=2,E=1";
// The log entries of a question whose five answers are all absent.
const std::string noAnswers = "-1|-2|-3|-4|-5";

// Grades that were never read show as an empty text with "=0", as in "G:A=5,=0,=0,=0,=0".
std::string gradesToken(const Grades &g)
{
    std::string out = "G:";
    for (int i = 0; i < Grades::count; ++i)
        out += (i ? "," : "") + g.GradeText[i] + "=" + std::to_string(g.GradeMinimum[i]);
    return out;
}

// Runs reader steps and writes down what each hands over, what it throws and
// the line it leaves in currentLine(). Steps: H header, F first question,
// N next question, X next question with a picture that cannot be loaded.
std::string transcript(QuestionFile &file, const std::string &steps)
{
    Grades g;
    RecordingSink sink;
    for (char step : steps) {
        // The step letter is logged first, so everything a step produces follows its own letter.
        sink.log.emplace_back(1, step);
        try {
            switch (step) {
            case 'H':
                file.readHeader(g);
                break;
            case 'F':
                file.readFirstQuestion(sink);
                break;
            default:
                // Set before every next-question step, so a failing picture affects only an X
                // step.
                sink.pictureFails = step == 'X';
                // True means the reader reached the end, which the log marks as END.
                if (file.readNextQuestion(sink))
                    sink.log.push_back("END");
            }
        } catch (const ConvertError &e) {
            sink.log.push_back(std::string("!conv:") + e.what());
        } catch (const FileError &e) {
            sink.log.push_back(std::string("!file:") + e.what());
        }
        // Written even after an error, so the log shows which pairs were kept.
        if (step == 'H')
            sink.log.push_back(gradesToken(g));
        // Shows the line the step ended on; after an end of file this is empty.
        sink.log.push_back("@" + file.currentLine());
    }
    std::string out;
    for (const auto &item : sink.log)
        out += (out.empty() ? "" : "|") + item;
    return out;
}

// The ConvertError text for a line that is not an integer.
std::string notANumber(const std::string &text)
{
    return "!conv:'" + text + "' is not a valid integer value";
}

struct ReaderCase
{
    const char *name;
    std::string bytes;
    std::string steps;
    std::string expected;
};

// gtest prints a failing parameter by its name rather than its bytes, which can run to 200000
// characters.
void PrintTo(const ReaderCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuestionFileSteps : public ::testing::TestWithParam<ReaderCase>
{};

TEST_P(QuestionFileSteps, HandsOverItemsInFileOrder)
{
    const ReaderCase &c = GetParam();
    QuestionFile file = QuestionFile::fromBytes(c.bytes);
    EXPECT_EQ(transcript(file, c.steps), c.expected);
}

// A line far longer than any fixed buffer, ending in one non-ASCII byte that must come out
// decoded.
const std::string longText = std::string(200000, 'x') + "\xC6";

// A question ends at a lone "." line or after its fifth answer; in the latter case the following
// line ends the list unread and stays in currentLine. Markers compare the whole line, so " ." and
// ".. " are plain text. "pic" introduces a picture only after the first question. CR LF ends a
// line, while a lone CR is dropped, so "B\r4" reads as "B4". Ctrl-Z ends the file, and past the
// end the reader gets empty lines, which fail as numbers.
const ReaderCase readerCases[] = {
    {"OneQuestionTest", header + "Q1\nyes\n1\nno\n0\n.\n..\n", "HFNN",
     "H|" + grades + "|@.|F|Q:Q1|A1:yes|N1=1|A2:no|N2=0|-3|-4|-5|@.|N|END|@..|N|END|@.."},
    {"QuestionWithoutAnswers", header + "Q\n.\n..\n", "HFN",
     "H|" + grades + "|@.|F|Q:Q|" + noAnswers + "|@.|N|END|@.."},
    {"DotStandsForAnEmptyQuestion", header + ".\n.\n..\n", "HFNN",
     "H|" + grades + "|@.|F|" + noAnswers + "|@.|N|+|P-|" + noAnswers + "|@.|N|END|@.."},
    {"FiveAnswersThenDot", header + "Q\na\n1\nb\n2\nc\n3\nd\n4\ne\n5\n.\n..\n", "HFN",
     "H|" + grades + "|@.|F|Q:Q|A1:a|N1=1|A2:b|N2=2|A3:c|N3=3|A4:d|N4=4|A5:e|N5=5|@.|N|END|@.."},
    {"LineAfterFifthAnswerEndsItUnread",
     header + "Q\na\n1\nb\n2\nc\n3\nd\n4\ne\n5\nnot a dot\nQ2\n.\n..\n", "HFNN",
     "H|" + grades +
         "|@.|F|Q:Q|A1:a|N1=1|A2:b|N2=2|A3:c|N3=3|A4:d|N4=4|A5:e|N5=5|@not a dot"
         "|N|+|Q:Q2|P-|" +
         noAnswers + "|@.|N|END|@.."},
    {"EndMarkerAfterFifthAnswerEndsTest",
     header + "Q1\n.\nQ2\na\n1\nb\n1\nc\n1\nd\n1\ne\n1\n..\nQ3\n.\n", "HFNN",
     "H|" + grades + "|@.|F|Q:Q1|" + noAnswers +
         "|@.|N|+|Q:Q2|P-|A1:a|N1=1|A2:b|N2=1|A3:c|N3=1|A4:d|N4=1|A5:e|N5=1|@..|N|END|@.."},
    {"PicInFirstQuestionIsAnswerText", header + "Q\npic\n/images/a.jpg\n.\n", "HF",
     "H|" + grades + "|@.|F|Q:Q|A1:pic|" + notANumber("/images/a.jpg") + "|@/images/a.jpg"},
    {"PictureOfLaterQuestion", header + "Q1\n.\nQ2\npic\n/images/b.jpg\nyes\n1\n.\n..\n", "HFNN",
     "H|" + grades + "|@.|F|Q:Q1|" + noAnswers +
         "|@.|N|+|Q:Q2|P:/images/b.jpg|A1:yes|N1=1|-2|-3|-4|-5|@.|N|END|@.."},
    {"MarkersCompareWholeLine", header + "Q1\n.\nQ2\nPIC\n1\n .\n2\n.\n.. \n.\n..\n", "HFNNN",
     "H|" + grades + "|@.|F|Q:Q1|" + noAnswers +
         "|@.|N|+|Q:Q2|P-|A1:PIC|N1=1|A2: .|N2=2|-3|-4|-5|@.|N|+|Q:.. |P-|" + noAnswers +
         "|@.|N|END|@.."},
    {"EndMarkerAsFirstQuestionIsText", header + "..\nyes\n1\n.\n..\n", "HFN",
     "H|" + grades + "|@.|F|Q:..|A1:yes|N1=1|-2|-3|-4|-5|@.|N|END|@.."},
    {"MissingEndMarker", header + "Q1\nyes\n1\n.\n", "HFNN",
     "H|" + grades + "|@.|F|Q:Q1|A1:yes|N1=1|-2|-3|-4|-5|@.|N|+|Q:|P-|A1:|" + notANumber("") +
         "|@|N|+|Q:|P-|A1:|" + notANumber("") + "|@"},
    {"CrLfEndsLineLoneCrIsDropped", "A\r\n5\r\nB\r4\n3\r\n.\r\nQ\r1\r\na\rb\r\n1\r7\n.\r\r\n", "HF",
     "H|G:A=5,B4=3,=0,=0,=0|@.|F|Q:Q1|A1:ab|N1=17|-2|-3|-4|-5|@."},
    {"CtrlZEndsFile", header + "Q\na\n1\nb\x1A\n2\n.\n..\n", "HFN",
     "H|" + grades + "|@.|F|Q:Q|A1:a|N1=1|A2:b|" + notANumber("") + "|@|N|+|Q:|P-|A1:|" +
         notANumber("") + "|@"},
    {"LastLineWithoutNewlineThenEmptyLines", "A\n5\n.", "HF",
     "H|G:A=5,=0,=0,=0,=0|@.|F|Q:|A1:|" + notANumber("") + "|@"},
    {"HeaderWithoutEndRunsIntoEmptyLines", "A\n5\n", "H",
     "H|" + notANumber("") + "|G:A=5,=0,=0,=0,=0|@"},
    {"HeaderBadMinimumKeepsEarlierPairs", "A\n5\nB\nfive\nC\n3\n.\n", "H",
     "H|" + notANumber("five") + "|G:A=5,B=0,=0,=0,=0|@five"},
    {"HeaderOfSixPairsKeepsFirstFive", "A\n6\nB\n5\nC\n4\nD\n3\nE\n2\nF\n1\n.\nQ\n.\n", "HF",
     "H|G:A=6,B=5,C=4,D=3,E=2|@.|F|Q:Q|" + noAnswers + "|@."},
    {"HeaderPairsPastFifthStillChecked", "A\n6\nB\n5\nC\n4\nD\n3\nE\n2\nF\nx\n.\n", "H",
     "H|" + notANumber("x") + "|G:A=6,B=5,C=4,D=3,E=2|@x"},
    {"ReadsOnAfterConversionError", header + "Q1\na\nx\n.\nQ2\nb\n2\n.\n..\n", "HFNNN",
     "H|" + grades + "|@.|F|Q:Q1|A1:a|" + notANumber("x") + "|@x|N|+|P-|" + noAnswers +
         "|@.|N|+|Q:Q2|P-|A1:b|N1=2|-2|-3|-4|-5|@.|N|END|@.."},
    {"FailedPictureStopsBeforeAnswers", header + "Q1\n.\nQ2\npic\n/img/x.jpg\nyes\n1\n.\n..\n",
     "HFXNN",
     "H|" + grades + "|@.|F|Q:Q1|" + noAnswers +
         "|@.|X|+|Q:Q2|P:/img/x.jpg|!file:cannot load \"/img/x.jpg\"|@/img/x.jpg"
         "|N|+|Q:yes|P-|A1:1|" +
         notANumber(".") + "|@.|N|END|@.."},
    {"NumbersTakeBlanksAndSign", header + "Q\na\n  -3\nb\n+2147483647\n.\n", "HF",
     "H|" + grades + "|@.|F|Q:Q|A1:a|N1=-3|A2:b|N2=2147483647|-3|-4|-5|@."},
    {"LinesOfAnyLength", header + longText + "\n.\n", "HF",
     "H|" + grades + "|@.|F|Q:" + std::string(200000, 'x') + "Ж|" + noAnswers + "|@."},
};

// Cases are named after their name field, so these names must be unique and valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, QuestionFileSteps, ::testing::ValuesIn(readerCases),
                         [](const auto &info) { return std::string(info.param.name); });

std::string fixtureFolder(const std::string &name)
{
    return netrel::testing::sourceDir() + "/tests/core/quiz/fixtures/" + name;
}

TEST(QuestionFile, ReadsWindows1251FileWithCrLf)
{
    QuestionFile file = QuestionFile::open(fixtureFolder("onequestion"));
    // The reader appends "/vopros.txt" to the folder it is given.
    EXPECT_EQ(file.fileName(), fixtureFolder("onequestion") + "/vopros.txt");

    Grades g;
    file.readHeader(g);
    EXPECT_EQ(g.GradeText[0], "Отлично");
    EXPECT_EQ(g.GradeText[4], "Неудовлетворительно");
    // The fixture's minimums are 2, 1, 1, 0, 0: equal neighbours are allowed.
    EXPECT_EQ(g.GradeMinimum, (std::array<std::int32_t, 5>{2, 1, 1, 0, 0}));

    RecordingSink sink;
    file.readFirstQuestion(sink);
    // The first question gets no "+" entry, and answers 4 and 5 are logged as absent.
    EXPECT_EQ(sink.log, (std::vector<std::string>{
                            "Q:Что обеспечивает структурная надёжность сети?",
                            "A1:Связность станций при отказах соединительных путей",
                            "N1=1",
                            "A2:Скорость передачи «по прямой»",
                            "N2=0",
                            "A3:Число путей ранга № 2 и выше",
                            "N3=1",
                            "-4",
                            "-5",
                        }));
    // The fixture holds one question, so the next press reads the end marker at once.
    EXPECT_TRUE(file.readNextQuestion(sink));
    EXPECT_EQ(file.currentLine(), "..");
}

TEST(QuestionFile, UnopenableFileThrowsErrorNamingIt)
{
    const std::string missing = fixtureFolder("no-such-folder");
    try {
        QuestionFile::open(missing);
        // Reached only if open returned instead of throwing.
        FAIL() << "opened a missing file";
    } catch (const FileError &e) {
        // The message must hold the full path of the file, not just the folder.
        EXPECT_NE(std::string(e.what()).find(missing + "/vopros.txt"), std::string::npos)
            << e.what();
    }

    // A folder in the file's place opens at the system level but cannot be read.
    namespace fs = std::filesystem;
    // The process id in the name keeps concurrent runs from sharing the folder.
    const fs::path folder =
        fs::temp_directory_path() / ("netrel-vopros-dir-" + std::to_string(::getpid()));
    // vopros.txt is the last component, so it is created as a directory.
    fs::create_directories(folder / "vopros.txt");
    EXPECT_THROW(QuestionFile::open(folder.string()), FileError);
    fs::remove_all(folder);
}

// The bytes of the file read whole, and the same errors as open() gives.
TEST(QuestionFile, ReadBytesGivesTheWholeFileOrTheErrorOfOpen)
{
    const std::string folder = fixtureFolder("onequestion");
    std::ifstream direct(folder + "/vopros.txt", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(direct),
                               std::istreambuf_iterator<char>()};
    // Guards against comparing two empty strings when the fixture could not be read.
    ASSERT_GT(expected.size(), 100U);
    EXPECT_EQ(QuestionFile::readBytes(folder), expected);

    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("netrel-vopros-bytes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "vopros.txt");
    // A missing folder, then a directory standing in the file's place.
    for (const std::string &place : {fixtureFolder("no-such-folder"), dir.string()}) {
        std::string openError;
        std::string bytesError;
        try {
            QuestionFile::open(place);
        } catch (const FileError &e) {
            openError = e.what();
        }
        try {
            QuestionFile::readBytes(place);
        } catch (const FileError &e) {
            bytesError = e.what();
        }
        // The message is pinned exactly, and must be the same text open() throws.
        EXPECT_EQ(bytesError, "Не удаётся открыть файл \"" + place + "/vopros.txt\"");
        EXPECT_EQ(bytesError, openError);
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace netrel
