#pragma once

#include "ui/form.h"

#include <QCursor>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace netrel {

struct ExperimentStore;
struct WindowTable;
class PictureBox;
class PlanView;

// The network editor: the user places, moves and deletes the stations of the
// current experiment and adds and removes links with the mouse. Every change
// goes into the store at once; the plans follow through their timers.
class EditorWindow final : public Form
{
    Q_OBJECT

public:
    EditorWindow(ExperimentStore &store, WindowTable &windows, Dialogs &dialogs,
                 QWidget *parent = nullptr);

    PlanView *Panel1 = nullptr;
    PictureBox *Image11 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button2 = nullptr;
    QTimer *Timer1 = nullptr;

    // Station picked for moving in station mode; 0 = none.
    int moveSelection() const { return m_moveSelection; }
    // First station picked in link mode; 0 = none.
    int linkStart() const { return m_linkStart; }

    // What the other windows ask of the editor.
    // The work window opens the editor in station mode.
    void startStationMode();
    // The experiment's name in the caption, as the work window selects it.
    void showExperimentName(const QString &name);
    // The hint window was closed by its own close box.
    void hintWindowClosed();

    void Panel1MouseDown(QPoint position, Qt::MouseButton button);
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

protected:
    void formActivate() override;
    void formClose() override;

private:
    void createControls();
    void connectHandlers();

    void stationModeLeft(int e, QPoint position);
    void stationModeRight(int e, QPoint position);
    void linkModeLeft(int e, QPoint position);
    void linkModeRight(int e, QPoint position);

    // Loads station k's bitmap file from the current directory into its picture.
    void loadNormal(int k);
    void loadHighlighted(int k);
    void loadNormalExcept(int k);
    void loadAllNormal();

    void setHintTexts(const QString &line1, const QString &line2, const QString &line3,
                      const QString &line4);
    void setHintWindowShown(bool shown);
    // Erases the drawn lines; the next tick draws the store's current ones.
    void refreshLines();

    ExperimentStore &m_store;
    WindowTable &m_windows;
    QCursor m_addCursor;
    QCursor m_delCursor;
    int m_moveSelection = 0;
    int m_linkStart = 0;
};

} // namespace netrel
