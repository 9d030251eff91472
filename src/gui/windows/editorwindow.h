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
class QToolButton;

namespace netrel {

struct ExperimentStore;
struct WindowTable;
class ChangeNotifier;
class NetworkFileCommands;
class PictureBox;
class PlanView;

// The network editor: the user places, moves and deletes the stations of the
// current experiment and adds and removes links with the mouse, or with the
// keys through the plan's cross, which presses as the mouse does. Every change
// goes into the store at once; the plans follow through their timers.
class EditorWindow final : public Form
{
    Q_OBJECT

public:
    EditorWindow(ExperimentStore &store, WindowTable &windows, ChangeNotifier &changes,
                 Dialogs &dialogs, QWidget *parent = nullptr);

    // The user's, chosen once at start-up, for the plan's spoken positions.
    void setDecimalSeparator(char separator);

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

    // A press on the plan, in the plan's coordinates: what it does depends
    // on the mode and the button.
    void pressOnPlan(QPoint position, Qt::MouseButton button);
    // The station mode button became checked.
    void chooseStationMode();
    // "Завершить": closes the editor once the network has two stations.
    void finish();
    // The timer's tick: the plan shows what the store holds.
    void refreshPlan();
    // A network file replaced the plan: no pick is left over from the old one.
    void showOpenedNetwork();

    // "Открыть сеть…" (Ctrl+O) and "Сохранить сеть…" (Ctrl+S), also under
    // the right button outside the plan and as two small buttons.
    NetworkFileCommands &networkFileCommands() { return *m_networkCommands; }

protected:
    void formActivate() override;
    void formClose() override;

private:
    void createControls();
    void createNetworkFileButtons();
    void connectHandlers();

    // The link mode button became checked.
    void chooseLinkMode();
    // "Подсказка" was checked or unchecked.
    void showOrHideHint();
    // "Копировать": the network of the experiment named in the source box
    // replaces the current one.
    void copyChosenNetwork();

    void pickOrPlaceStation(int e, QPoint position);
    void deleteStationAt(int e, QPoint position);
    void pickOrAddLink(int e, QPoint position);
    void pickOrRemoveLink(int e, QPoint position);

    // Loads station k's bitmap file from the current directory into its picture.
    void showNormalPicture(int k);
    void showHighlightedPicture(int k);
    void showNormalPicturesExcept(int k);
    void showAllNormalPictures();

    void setHintTexts(const QString &line1, const QString &line2, const QString &line3,
                      const QString &line4);
    void setHintWindowShown(bool shown);
    // Erases the drawn lines; the next tick draws the store's current ones.
    void eraseLines();

    ExperimentStore &m_store;
    WindowTable &m_windows;
    ChangeNotifier &m_changes;

    PlanView *m_planView = nullptr;
    PictureBox *m_lifebuoyPicture = nullptr;
    QCheckBox *m_hintBox = nullptr;
    QRadioButton *m_stationModeButton = nullptr;
    QRadioButton *m_linkModeButton = nullptr;
    QPushButton *m_finishButton = nullptr;
    QFrame *m_copyPanel = nullptr;
    QLabel *m_copyLabel = nullptr;
    QComboBox *m_sourceBox = nullptr;
    QPushButton *m_copyButton = nullptr;
    QTimer *m_refreshTimer = nullptr;
    NetworkFileCommands *m_networkCommands = nullptr;
    QLabel *m_networkFileLabel = nullptr;
    QToolButton *m_openNetworkButton = nullptr;
    QToolButton *m_saveNetworkButton = nullptr;

    QCursor m_addCursor;
    QCursor m_delCursor;
    int m_moveSelection = 0;
    int m_linkStart = 0;
};

} // namespace netrel
