#pragma once

#include "calc/uniformrandom.h"
#include "ui/form.h"

#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;
class QTimer;

namespace netrel {

struct ExperimentStore;
struct StudentInfo;
struct WindowTable;
class ChangeNotifier;
class WorkFileCommands;
class NetworkFileCommands;
class PlanView;
class StringGrid;
class TransparentImage;

// The work window: the plan of the current experiment, the three inputs of
// a calculation, the matrix tables, the result chart, and the ways to the
// editor, the other experiments and the comparison.
class WorkWindow final : public Form
{
    Q_OBJECT

public:
    // `decimalSeparator` is the user's, chosen once at start-up.
    WorkWindow(ExperimentStore &store, WindowTable &windows, StudentInfo &student,
               char decimalSeparator, ChangeNotifier &changes, Dialogs &dialogs,
               QWidget *parent = nullptr);

    // Experiment k chosen from elsewhere (the comparison window): the same
    // selection as one made in the experiment box.
    void selectExperiment(int k);

    // "  Редактировать план сети": clears the current series and shows the
    // editor in station mode.
    void openEditor();

    // The timer's tick: the plan follows the store.
    void refreshPlan();

    // The generator of the trials; tests fix its seed.
    UniformRandom &random() { return m_random; }

    // "Исследование опыта" (its button, Ctrl+E and the right button's menu):
    // the exploration window for the current experiment, or the line that
    // says why there is nothing to explore.
    void showExploration();

    // Save, open and the PDF report (Ctrl+S, Ctrl+O, Ctrl+P and the right
    // button's menu).
    WorkFileCommands &fileCommands() { return *m_fileCommands; }
    // "Открыть сеть…" and "Сохранить сеть…" under the right button.
    NetworkFileCommands &networkFileCommands() { return *m_networkCommands; }
    // A network file replaced the current plan and cleared its series.
    void showOpenedNetwork();

protected:
    void formActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMatrixPanel();
    void setTabOrder();
    void connectHandlers();

    // Handlers of the window's own controls.
    void filterCoefficientField();
    void filterRankField();
    void filterTrialsField();
    void clearCurrentSeries();
    // The chart and the comparison redrawn after a series was cleared.
    void showClearedSeries();
    void calculate();
    void showComparison();
    void selectChosenExperiment();
    void showAdjacencyMatrix();
    void showDistanceMatrix();
    void showAvailabilityMatrix();
    void showTrialMatrix();
    void showRankMatrix();
    void showConnectionCounts();

    void keepOnlyDigits(QLineEdit *field);
    void showMatrix(StringGrid *grid, const QString &title);
    void setCalculateButtonLook(const QColor &colour, const QString &picture);

    // After a calculation or a change of experiment: the tables of its
    // results and its chart.
    void showResults(int e);

    QLabel *m_planTitle = nullptr;
    QPushButton *m_editPlanButton = nullptr;
    PlanView *m_planView = nullptr;
    QLabel *m_experimentCaption = nullptr;
    QComboBox *m_experimentBox = nullptr;
    // The link table with its two colour keys.
    QLabel *m_availabilityKey = nullptr;
    StringGrid *m_linkTable = nullptr;
    QLabel *m_lengthKey = nullptr;
    QPushButton *m_compareButton = nullptr;
    // The three inputs of a calculation with their captions.
    QLabel *m_coefficientCaption = nullptr;
    QLabel *m_coefficientPrefix = nullptr;
    QLineEdit *m_coefficientField = nullptr;
    QLabel *m_trialsCaption = nullptr;
    QLineEdit *m_trialsField = nullptr;
    QLabel *m_rankCaption = nullptr;
    QLineEdit *m_rankField = nullptr;
    // The buttons that choose the matrix shown in the matrix panel.
    QGroupBox *m_matrixButtons = nullptr;
    QPushButton *m_adjacencyButton = nullptr;
    QPushButton *m_distanceButton = nullptr;
    QPushButton *m_availabilityButton = nullptr;
    QPushButton *m_trialButton = nullptr;
    QPushButton *m_rankButton = nullptr;
    QPushButton *m_countButton = nullptr;
    QPushButton *m_calculateButton = nullptr;
    QPushButton *m_exploreButton = nullptr;
    QAction *m_exploreAction = nullptr;
    // The matrix panel: its title and one table shown at a time.
    QFrame *m_matrixPanel = nullptr;
    QLabel *m_matrixTitle = nullptr;
    StringGrid *m_distanceTable = nullptr;
    StringGrid *m_adjacencyTable = nullptr;
    StringGrid *m_availabilityTable = nullptr;
    StringGrid *m_trialTable = nullptr;
    StringGrid *m_rankTable = nullptr;
    StringGrid *m_countTable = nullptr;
    QFrame *m_chartPanel = nullptr;
    TransparentImage *m_chart = nullptr;
    QTimer *m_planTimer = nullptr;

    ExperimentStore &m_store;
    WindowTable &m_windows;
    ChangeNotifier &m_changes;
    const char m_decimalSeparator;
    UniformRandom m_random;
    // The fields whose filter is running.
    QList<QLineEdit *> m_filtering;
    // "Смежности" turns grey on its first press only.
    bool m_adjacencyButtonGreyed = false;
    WorkFileCommands *m_fileCommands = nullptr;
    NetworkFileCommands *m_networkCommands = nullptr;
};

} // namespace netrel
