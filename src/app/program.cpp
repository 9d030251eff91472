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

namespace netrel {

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

Program::Program(Dialogs &dialogs)
    : m_dialogs(dialogs), m_store(std::make_unique<ExperimentStore>()),
      m_windows(std::make_unique<Windows>())
{
    Windows &w = *m_windows;
    guarded(dialogs, [&] {
        w.form1 = std::make_unique<TForm1>(m_student, m_forms, dialogs);
        m_forms.Form1 = w.form1.get();
    });
    guarded(dialogs, [&] {
        w.form2 = std::make_unique<TForm2>(m_student, m_forms, dialogs);
        m_forms.Form2 = w.form2.get();
    });
    guarded(dialogs, [&] {
        w.form3 = std::make_unique<TForm3>(m_forms, dialogs);
        m_forms.Form3 = w.form3.get();
    });
    guarded(dialogs, [&] {
        w.form4 = std::make_unique<TForm4>(*m_store, m_forms, dialogs);
        m_forms.Form4 = w.form4.get();
    });
    guarded(dialogs, [&] {
        w.form5 = std::make_unique<TForm5>(*m_store, m_forms, dialogs);
        m_forms.Form5 = w.form5.get();
    });
    guarded(dialogs, [&] {
        w.form6 = std::make_unique<TForm6>(m_forms, dialogs);
        m_forms.Form6 = w.form6.get();
    });
    guarded(dialogs, [&] {
        w.form7 = std::make_unique<TForm7>(*m_store, m_forms, dialogs);
        m_forms.Form7 = w.form7.get();
    });

    // Only the main window ends the program; closing any other one hides it.
    for (QWidget *other : {static_cast<QWidget *>(w.form2.get()),
                           static_cast<QWidget *>(w.form3.get()),
                           static_cast<QWidget *>(w.form4.get()),
                           static_cast<QWidget *>(w.form5.get()),
                           static_cast<QWidget *>(w.form6.get()),
                           static_cast<QWidget *>(w.form7.get())}) {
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
