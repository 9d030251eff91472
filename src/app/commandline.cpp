/*
 * Reads netrel's arguments before Qt starts and turns them into one CommandLine. Arguments are
 * scanned left to right, and the first --help, --version or refusal met decides the answer. Qt's
 * own options are let through, and one that takes a value skips the next argument when no '='
 * carries the value. When every argument passes, the default CommandLine, Start with an empty
 * message, comes back.
 */
#include "app/commandline.h"

#include <algorithm>
#include <array>

namespace netrel {

namespace {

// Returned unchanged by netrelHelp, so --help prints exactly this text.
constexpr std::string_view Help =
    "usage: netrel [--help | --version] [Qt options]\n"
    "Starts the laboratory work on the structural reliability of a communication\n"
    "network, in Russian: registration, theory pages, the knowledge test, the\n"
    "network editor and the random-trial calculation.\n"
    "\n"
    "  --help, -h   print this text and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Qt's own options are passed on to Qt: -platform NAME, -style NAME,\n"
    "-display DISPLAY, -geometry GEOMETRY, -reverse and the others of\n"
    "QApplication. Pages, pictures and questions are read from the current\n"
    "folder when it holds vopros.txt, otherwise from ../share/netrel beside\n"
    "the program.\n";

// Qt's options that take a value as the next argument (or after '=').
constexpr std::array QtValueOptions{std::string_view("platform"),
                                    std::string_view("platformpluginpath"),
                                    std::string_view("platformtheme"),
                                    std::string_view("plugin"),
                                    std::string_view("qwindowgeometry"),
                                    std::string_view("qwindowicon"),
                                    std::string_view("qwindowtitle"),
                                    std::string_view("display"),
                                    std::string_view("geometry"),
                                    std::string_view("style"),
                                    std::string_view("stylesheet"),
                                    std::string_view("session"),
                                    std::string_view("name"),
                                    std::string_view("title"),
                                    std::string_view("qmljsdebugger")};
// Options that take no value. Given with '=', as "-reverse=1", one of these is not skipped as a
// flag; it reaches the value-option check, which it fails since no name is in both lists.
constexpr std::array QtFlags{std::string_view("reverse"),     std::string_view("nograb"),
                             std::string_view("dograb"),      std::string_view("sync"),
                             std::string_view("widgetcount"), std::string_view("visual")};

// Linear search with an exact, case-sensitive match, so "-Style" is unknown.
template <std::size_t N>
bool listed(const std::array<std::string_view, N> &names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Quoted for a one-line message: control characters and a long argument
// would spoil the line.
std::string shown(std::string_view argument)
{
    // Example: a 50-character argument shows its first 40 characters and then "...". Bytes below
    // 0x20 become '?'. The cast matters because plain char may be signed: without it, UTF-8 bytes
    // of Cyrillic text would compare as negative and turn into '?' too.
    constexpr std::size_t Limit = 40;
    std::string text;
    for (char c : argument.substr(0, Limit))
        text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (argument.size() > Limit)
        text += "...";
    return "'" + text + "'";
}

// Every refusal message begins with "netrel: " and ends by pointing to --help.
CommandLine refuse(const std::string &what)
{
    return {CommandLine::Action::Refuse, "netrel: " + what + " (netrel --help shows the usage)"};
}

} // namespace

std::string_view netrelHelp()
{
    return Help;
}

CommandLine readCommandLine(int argc, const char *const *argv)
{
    // Starts at 1 to skip the program's name. Since the first decisive argument wins, "--help -x"
    // prints help while "-x --help" is refused.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return {CommandLine::Action::Help, {}};
        if (arg == "--version")
            return {CommandLine::Action::Version, {}};
        // Bare words, a lone "-" and a lone "--" are refused before any name lookup.
        if (!arg.starts_with('-') || arg == "-" || arg == "--")
            return refuse("unexpected argument " + shown(arg));
        // Qt takes its options with one dash or two, the value after '='
        // or as the next argument.
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        // Example: "--style=fusion" gives the name "style=fusion", '=' at 5, then the name "style"
        // with valueGiven set. "-platform offscreen" has no '=', so the value is taken from the
        // next argument.
        const std::size_t equals = name.find('=');
        const bool valueGiven = equals != std::string_view::npos;
        // With no '=', equals is npos and substr keeps the whole name.
        name = name.substr(0, equals);
        if (listed(QtFlags, name) && !valueGiven)
            continue;
        if (!listed(QtValueOptions, name))
            return refuse("unknown option " + shown(arg));
        // The ++i consumes the value argument, and a value option given as the last argument is
        // refused. The consumed value is never examined, so "-style --help" takes "--help" as the
        // style's name.
        if (!valueGiven && ++i >= argc)
            return refuse(shown(arg) + " needs a value");
    }
    // An empty brace list leaves action at Start and message empty.
    return {};
}

} // namespace netrel
