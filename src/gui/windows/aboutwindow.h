#pragma once

#include "ui/form.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace netrel {

class PictureBox;
class PictureButton;
struct WindowTable;

// The about window: the credits of the lab work and, on request, the list
// of recommended literature in their place.
class AboutWindow final : public Form
{
    Q_OBJECT

public:
    AboutWindow(WindowTable &windows, Dialogs &dialogs);

    // True while the literature list is shown instead of the credits; kept
    // when the window is closed.
    bool LiteratureShown = false;

    void FormCreate();
    void Image2Click();
    void Image1Click();

    // The literature list as the program carries it.
    static QString literatureText();

    PictureBox *Image3 = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QFrame *Panel1 = nullptr;
    PictureButton *Image2 = nullptr;
    PictureButton *Image1 = nullptr;

protected:
    bool formCloseQuery() override;

private:
    void createControls();

    WindowTable &m_windows;
};

} // namespace netrel
