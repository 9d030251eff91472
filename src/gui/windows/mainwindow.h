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

    // 0 until an entry is chosen, then the entry among Label1..Label5
    // chosen last.
    int MenuSelection = 0;

    void FormCreate();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image7Click();
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label6Click();
    void Label1MouseEnter();
    void Label2MouseEnter();
    void Label3MouseEnter();
    void Label4MouseEnter();
    void Label5MouseEnter();
    void Label6MouseEnter();
    void Label1MouseLeave();
    void Label2MouseLeave();
    void Label3MouseLeave();
    void Label4MouseLeave();
    void Label5MouseLeave();
    void Label6MouseLeave();

    // The pane's place below the menu, from the window's outer size.
    QRect expandedPaneGeometry() const;

    PictureBox *Image1 = nullptr;
    PictureButton *Image2 = nullptr;
    PictureButton *Image3 = nullptr;
    PictureButton *Image4 = nullptr;
    PictureButton *Image7 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    MenuLabel *Label1 = nullptr;
    MenuLabel *Label2 = nullptr;
    MenuLabel *Label3 = nullptr;
    MenuLabel *Label4 = nullptr;
    MenuLabel *Label5 = nullptr;
    MenuLabel *Label6 = nullptr;
    DocumentPane *WebBrowser1 = nullptr;

protected:
    bool formCloseQuery() override;
    void formClose() override;

private:
    void createControls();
    MenuLabel *menuEntry(int n) const;
    void chooseEntry(int n);
    void entryEntered(int n);
    void entryLeft(int n);
    void showDocument(int n, const QString &pagePath);

    StudentInfo &m_student;
    WindowTable &m_windows;
};

} // namespace netrel
