#pragma once

#include "windows/studentinfo.h"
#include "windows/windowtable.h"

#include <memory>

namespace netrel {

class ChangeNotifier;
class Dialogs;
struct ExperimentStore;

// The store and the seven windows, created in their fixed order: each
// window's creation runs before the next is made, and one that fails is
// reported in the error box while start-up goes on. main() makes one with the
// real message boxes, the whole-program tests one with recording boxes.
class Program
{
public:
    // `decimalSeparator` is the user's, for the numbers the windows show.
    Program(Dialogs &dialogs, char decimalSeparator);
    ~Program();

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    ExperimentStore &store() { return *m_store; }
    StudentInfo &student() { return m_student; }
    WindowTable &windows() { return m_windows; }

    // Shows the main window; only it ends the program when it closes.
    void start();

private:
    struct OwnedWindows;

    Dialogs &m_dialogs;
    char m_decimalSeparator;
    std::unique_ptr<ExperimentStore> m_store;  // about 200 KB of tables
    std::unique_ptr<ChangeNotifier> m_changes; // outlives the windows that use it
    StudentInfo m_student;
    WindowTable m_windows;
    std::unique_ptr<OwnedWindows> m_owned; // destroyed before the store
};

} // namespace netrel
