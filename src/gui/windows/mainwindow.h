#pragma once

#include "ui/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace netrel {

class DocumentPane;
class MenuLabel;
class PictureBox;
class PictureButton;
struct WindowTable;
struct StudentInfo;

// The main window: the start screen, the registration of the student and the
// menu that opens the course pages, the test and the work window.
class MainWindow final : public Form
{
    Q_OBJECT

public:
    MainWindow(StudentInfo &student, WindowTable &windows, Dialogs &dialogs);

    // 0 until an entry is chosen, then the number (1..5, "Выход" excluded)
    // of the menu entry chosen last.
    int MenuSelection = 0;

    // Start screen.
    void showRegistration(); // "Начать работу"
    void showAbout();        // "О программе"
    // Registration: takes the surname and group once both are filled in.
    void registerStudent(); // "Продолжить"
    // Menu.
    void showBasics();     // "Основные понятия"
    void showTheory();     // "Теория"
    void showGuidelines(); // "Методические указания"
    void openQuiz();       // "Тест"
    void openWork();       // "Выполнение работы"
    // "Выход" on the start screen and in the menu: asks before closing.
    void quit();

protected:
    bool formCloseQuery() override;
    void formClose() override;

private:
    void createControls();
    void setUpStartScreen();
    // The pane's place below the menu, from the window's outer size.
    QRect expandedPaneGeometry() const;
    // Entries by their place in the menu, 1 ("Основные понятия") to 6 ("Выход").
    MenuLabel *menuEntry(int n) const;
    void chooseEntry(int n);
    void pointerEntersEntry(int n);
    void pointerLeavesEntry(int n);
    void showDocument(int n, const QString &pagePath);

    StudentInfo &m_student;
    WindowTable &m_windows;

    // Start screen.
    PictureBox *m_startPicture = nullptr;
    PictureButton *m_startButton = nullptr;
    PictureButton *m_aboutButton = nullptr;
    PictureButton *m_exitButton = nullptr;
    // Registration.
    QLabel *m_surnameCaption = nullptr;
    QLabel *m_groupCaption = nullptr;
    QLineEdit *m_surnameField = nullptr;
    QLineEdit *m_groupField = nullptr;
    PictureButton *m_continueButton = nullptr;
    // Menu and the course pages below it.
    QGroupBox *m_menu = nullptr;
    MenuLabel *m_basicsEntry = nullptr;
    MenuLabel *m_theoryEntry = nullptr;
    MenuLabel *m_guidelinesEntry = nullptr;
    MenuLabel *m_quizEntry = nullptr;
    MenuLabel *m_workEntry = nullptr;
    MenuLabel *m_exitEntry = nullptr;
    DocumentPane *m_documentPane = nullptr;
};

} // namespace netrel
