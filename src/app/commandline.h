#pragma once

#include <string>
#include <string_view>

namespace netrel {

// What the command line asks of netrel. Read before any window or display
// exists, so --help and --version answer on a machine without one.
struct CommandLine
{
    enum class Action
    {
        Start,
        Help,
        Version,
        Refuse
    };
    Action action = Action::Start;
    // For Refuse: one line for standard error, pointing to --help.
    std::string message;
};

// Qt's own options (-platform NAME, -style NAME, -reverse, ...) are left to
// Qt; anything else that is not --help, -h or --version is refused.
CommandLine readCommandLine(int argc, const char *const *argv);

// The text of --help; the manual page netrel(1) is made from it.
std::string_view netrelHelp();

} // namespace netrel
