// Start-up: the application, the seven windows in their fixed order, and the
// event loop that runs until the main window is closed.
#include "app/commandline.h"
#include "app/program.h"
#include "ui/datafolder.h"
#include "ui/focusannouncer.h"
#include "ui/fonts.h"
#include "ui/qtdialogs.h"
#include "ui/resources.h"
#include "ui/screentext.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <iostream>

using namespace netrel;

namespace {

// The core writes numbers with a one-byte separator; a locale whose
// separator is not plain ASCII keeps the point.
char systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80)
        return static_cast<char>(point.front().unicode());
    return '.';
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before QApplication, which needs a display.
    const CommandLine commandLine = readCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::cout << netrelHelp();
        return 0;
    case CommandLine::Action::Version:
        std::cout << "netrel " NETREL_VERSION "\n";
        return 0;
    case CommandLine::Action::Refuse:
        std::cerr << commandLine.message << "\n";
        return 2;
    case CommandLine::Action::Start:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("netrel"));
    // The program's title "Структурная надёжность сети" is what desktops show
    // for it: the .desktop file's Name. It is not set as Qt's display name,
    // which X11 would append to every window caption.
    QApplication::setDesktopFileName(QStringLiteral("netrel"));
    // Qt's own texts (the file dialogs' buttons, the line fields' menus) in
    // the user's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    initResources();
    installFontSubstitutions();
    installFocusAnnouncer(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/netrel.png")));

    // Started from the menu or a terminal elsewhere, the program still finds
    // its pages and pictures; the windows take the base folder from here.
    QDir::setCurrent(chooseDataFolder(QDir::currentPath(), QCoreApplication::applicationDirPath()));

    // Declared before the program so that it outlives the windows: their
    // handlers and timers use it until the last one is gone.
    QtDialogs dialogs;
    Program program(dialogs, systemDecimalSeparator());
    if (program.windows().mainWindow == nullptr)
        return 1;
    program.start();

    // For the real-window test: what the windows show, as text.
    const QString screenTextFile = qEnvironmentVariable("NETREL_SCREEN_TEXT");
    if (!screenTextFile.isEmpty())
        startScreenTextDump(&app, screenTextFile);

    // For the start-up check of the test suite: leave after the first turn of
    // the event loop, without the exit question.
    if (qEnvironmentVariableIsSet("NETREL_EXIT_AFTER_START"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });

    return QApplication::exec();
}
