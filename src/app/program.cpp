#include "app/program.h"

#include "app/tform1.h"
#include "app/tform3.h"
#include "calc/tform4.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "model/experimentstore.h"
#include "results/tform7.h"
#include "test/tform2.h"
#include "ui/guard.h"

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

struct Program::Windows
{
    // Destroyed in reverse: the later windows go first.
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    std::unique_ptr<TForm7> form7;
};

Program::Program(Dialogs &dialogs, char decimalSeparator)
    : m_dialogs(dialogs), m_decimalSeparator(decimalSeparator),
      m_store(std::make_unique<ExperimentStore>()), m_windows(std::make_unique<Windows>())
{
    Windows &w = *m_windows;
    build(dialogs, w.form1, m_forms.Form1, m_student, m_forms);
    build(dialogs, w.form2, m_forms.Form2, m_student, m_forms);
    build(dialogs, w.form3, m_forms.Form3, m_forms);
    build(dialogs, w.form4, m_forms.Form4, *m_store, m_forms, m_decimalSeparator);
    build(dialogs, w.form5, m_forms.Form5, *m_store, m_forms);
    build(dialogs, w.form6, m_forms.Form6, m_forms);
    build(dialogs, w.form7, m_forms.Form7, *m_store, m_forms);

    // Only the main window ends the program; closing any other one hides it.
    for (QWidget *other :
         std::initializer_list<QWidget *>{w.form2.get(), w.form3.get(), w.form4.get(),
                                          w.form5.get(), w.form6.get(), w.form7.get()}) {
        if (other != nullptr)
            other->setAttribute(Qt::WA_QuitOnClose, false);
    }
}

Program::~Program() = default;

void Program::start()
{
    if (m_forms.Form1 != nullptr)
        m_forms.Form1->show();
}

} // namespace netrel
