#include "app/program.h"

#include "model/experimentstore.h"
#include "ui/changenotifier.h"
#include "ui/guard.h"
#include "windows/aboutwindow.h"
#include "windows/comparisonwindow.h"
#include "windows/editorwindow.h"
#include "windows/explorationwindow.h"
#include "windows/hintwindow.h"
#include "windows/mainwindow.h"
#include "windows/quizwindow.h"
#include "windows/workwindow.h"

#include <initializer_list>

namespace netrel {

namespace {

// Makes one window through the guard and enters it in the table at once, so
// the windows made after it can reach it; a window whose making fails stays
// null and the rest are still made.
template <typename Window, typename... Args>
void build(Dialogs &dialogs, std::unique_ptr<Window> &owner, Window *&entry, Args &...args)
{
    guarded(dialogs, [&] {
        owner = std::make_unique<Window>(args..., dialogs);
        entry = owner.get();
    });
}

} // namespace

struct Program::OwnedWindows
{
    // Destroyed in reverse: the later windows go first.
    std::unique_ptr<MainWindow> form1;
    std::unique_ptr<QuizWindow> form2;
    std::unique_ptr<AboutWindow> form3;
    std::unique_ptr<WorkWindow> form4;
    std::unique_ptr<EditorWindow> form5;
    std::unique_ptr<HintWindow> form6;
    std::unique_ptr<ComparisonWindow> form7;
    std::unique_ptr<ExplorationWindow> exploration;
};

Program::Program(Dialogs &dialogs, char decimalSeparator)
    : m_dialogs(dialogs), m_decimalSeparator(decimalSeparator),
      m_store(std::make_unique<ExperimentStore>()), m_changes(std::make_unique<ChangeNotifier>()),
      m_owned(std::make_unique<OwnedWindows>())
{
    OwnedWindows &w = *m_owned;
    build(dialogs, w.form1, m_windows.mainWindow, m_student, m_windows);
    build(dialogs, w.form2, m_windows.quizWindow, m_student, m_windows);
    build(dialogs, w.form3, m_windows.aboutWindow, m_windows);
    build(dialogs, w.form4, m_windows.workWindow, *m_store, m_windows, m_student,
          m_decimalSeparator, *m_changes);
    build(dialogs, w.form5, m_windows.editorWindow, *m_store, m_windows, *m_changes);
    if (m_windows.editorWindow != nullptr)
        m_windows.editorWindow->setDecimalSeparator(m_decimalSeparator);
    build(dialogs, w.form6, m_windows.hintWindow, m_windows);
    build(dialogs, w.form7, m_windows.comparisonWindow, *m_store, m_windows, m_decimalSeparator);
    build(dialogs, w.exploration, m_windows.explorationWindow, *m_store, m_windows,
          m_decimalSeparator, *m_changes);

    // Only the main window ends the program; closing any other one hides it.
    for (QWidget *other : std::initializer_list<QWidget *>{
             w.form2.get(), w.form3.get(), w.form4.get(), w.form5.get(), w.form6.get(),
             w.form7.get(), w.exploration.get()}) {
        if (other != nullptr)
            other->setAttribute(Qt::WA_QuitOnClose, false);
    }
}

Program::~Program() = default;

void Program::start()
{
    if (m_windows.mainWindow != nullptr)
        m_windows.mainWindow->show();
}

} // namespace netrel
