// netrel's command line, read before any display exists.
#include "app/commandline.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using netrel::CommandLine;

// Puts a program name at argv[0], as a real main gets it. The pointers stay valid because
// arguments is not changed during the call.
CommandLine read(const std::vector<std::string> &arguments)
{
    std::vector<const char *> argv{"netrel"};
    for (const std::string &argument : arguments)
        argv.push_back(argument.c_str());
    return netrel::readCommandLine(static_cast<int>(argv.size()), argv.data());
}

// message is only checked when action is Refuse; it must appear somewhere in the refusal.
struct Case
{
    std::vector<std::string> arguments;
    CommandLine::Action action;
    std::string message; // part of the refusal
};

TEST(CommandLine, HelpVersionQtOptionsAndRefusals)
{
    using Action = CommandLine::Action;
    // The long-option case expects the shown option to be cut to "--" plus 38 characters followed
    // by "...". The escape-character case expects the control byte to appear as '?'.
    const std::vector<Case> cases{
        {{}, Action::Start, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        // The first of --help and --version wins, wherever it stands.
        {{"-platform", "xcb", "--version", "--help"}, Action::Version, ""},
        {{"-platform", "offscreen", "-style", "Fusion", "-reverse"}, Action::Start, ""},
        {{"--platform=offscreen", "-qwindowgeometry", "800x600+0+0"}, Action::Start, ""},
        {{"--fast"}, Action::Refuse, "unknown option '--fast'"},
        {{"-v"}, Action::Refuse, "unknown option '-v'"},
        // A flag of Qt's takes no value.
        {{"-reverse=1"}, Action::Refuse, "unknown option '-reverse=1'"},
        {{"work.txt"}, Action::Refuse, "unexpected argument 'work.txt'"},
        {{"-"}, Action::Refuse, "unexpected argument '-'"},
        // An option that needs a value at the end must not read past argv.
        {{"-platform"}, Action::Refuse, "'-platform' needs a value"},
        {{"--" + std::string(60, 'x')}, Action::Refuse, "'--" + std::string(38, 'x') + "...'"},
        {{"-\x1b[2J"}, Action::Refuse, "'-?[2J'"},
    };
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &argument : c.arguments)
            shown += argument + ' ';
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // Every refusal must start with "netrel: ", end with the pointer to --help and stay on one
        // line.
        if (c.action == Action::Refuse) {
            EXPECT_NE(line.message.find(c.message), std::string::npos) << line.message;
            EXPECT_TRUE(line.message.starts_with("netrel: ")) << line.message;
            EXPECT_TRUE(line.message.ends_with("(netrel --help shows the usage)")) << line.message;
            EXPECT_EQ(line.message.find('\n'), std::string::npos);
        }
    }
}

// Options that take a value are given one, so each accepted form must appear in the help text and
// must not be refused.
TEST(CommandLine, HelpNamesEveryOptionTheReaderAccepts)
{
    const std::string help(netrel::netrelHelp());
    const std::vector<std::vector<std::string>> accepted{{"--help"},
                                                         {"-h"},
                                                         {"--version"},
                                                         {"-platform", "xcb"},
                                                         {"-style", "Fusion"},
                                                         {"-display", ":1"},
                                                         {"-geometry", "800x600"},
                                                         {"-reverse"}};
    for (const auto &arguments : accepted) {
        EXPECT_NE(help.find(arguments.front()), std::string::npos) << arguments.front();
        EXPECT_NE(read(arguments).action, CommandLine::Action::Refuse) << arguments.front();
    }
}

} // namespace
