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

    // "Список рекомендуемой литературы": the list in place of the credits,
    // or the credits back.
    void toggleLiterature();
    // "Закрыть": hides this window and brings the main window back.
    void returnToMainWindow();

protected:
    bool formCloseQuery() override;

private:
    void createControls();
    void setUpCredits();
    // The literature list as the program carries it.
    static QString literatureText();

    WindowTable &m_windows;

    PictureBox *m_creditsPicture = nullptr;
    QLabel *m_literatureHeading = nullptr;
    QPlainTextEdit *m_literatureList = nullptr;
    // Holds the two picture buttons.
    QFrame *m_buttonPanel = nullptr;
    PictureButton *m_literatureButton = nullptr;
    PictureButton *m_closeButton = nullptr;
};

} // namespace netrel
