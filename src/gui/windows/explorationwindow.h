#pragma once

#include "model/experimentstore.h"
#include "ui/form.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

namespace netrel {

struct WindowTable;
class ChangeNotifier;
class ExplorationExactViews;
class PaintedView;
class TrialReplay;
class ExplorationCoverage;
struct ExplorationFigures;

// "Исследование опыта": the work window's current experiment and its last
// calculation seen four ways: one trial on the plan (the very trials of the
// calculation, drawn again from its seed), the running estimate with its
// interval against the exact value, how much each link carries, and how
// likely each pair is to be joined. The exact figures and the running
// intervals are counted off the window thread; a result for an experiment
// that has changed meanwhile is dropped.
class ExplorationWindow final : public Form
{
    Q_OBJECT

public:
    // `decimalSeparator` is the user's, chosen once at start-up.
    ExplorationWindow(ExperimentStore &store, WindowTable &windows, char decimalSeparator,
                      ChangeNotifier &changes, Dialogs &dialogs, QWidget *parent = nullptr);
    ~ExplorationWindow() override;

    // The work window's button, Ctrl+E and menu: one line in a message box
    // when there is nothing to explore, else the window with the current
    // experiment, brought to the front.
    void showExploration();

    // Why experiment e cannot be explored, or empty when it can.
    static QString blocker(const ExperimentStore &store, int e);

    // View 1's controls, as the buttons run them.
    void nextTrial();
    void togglePlay();
    void rewind();
    void chooseSource(int station);

    int trial() const { return m_trial; }
    // The running mean of rank r over trials 1..trial().
    double runningMean(int r) const;
    // Results of the background count thrown away because the experiment
    // changed before they arrived.
    int droppedResults() const { return m_dropped; }
    bool counting() const { return m_counting; }
    // View 5, "Что значит 95 %".
    const ExplorationCoverage &coverage() const { return *m_coverage; }

protected:
    void formClose() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the views show: the experiment and the inputs of its last
    // calculation. A count started for one subject is shown only while the
    // store still has it.
    struct Subject
    {
        int e = 0;
        bool performed = false;
        int stations = 0;
        int trials = 0;
        int rank = 0;
        double coefficient = 0.0;
        bool seedKnown = false;
        std::uint64_t seed = 0;
        StationMatrix links{};
        ValueMatrix availability{};
        Array1<std::int32_t, MaxStations> x{};
        Array1<std::int32_t, MaxStations> y{};
        // The plan was edited after the calculation: the views keep the
        // calculated network and say so.
        bool planChanged = false;

        bool operator==(const Subject &) const = default;
    };
    Subject currentSubject() const;
    // Something changed the experiments: a shown window follows.
    void followWork();
    void createControls();
    void load();
    void showBlocked(const QString &line);
    void startCount();
    void receive(const std::shared_ptr<const ExplorationFigures> &figures, int generation,
                 const Subject &subject);
    void showFigures();
    void showTrial();
    void showEstimate();
    void stopPlay();
    void paceChanged();

    QLabel *m_caption = nullptr;
    QLabel *m_note = nullptr;
    QTabWidget *m_tabs = nullptr;
    // View 1.
    PaintedView *m_trialView = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_playButton = nullptr;
    QPushButton *m_rewindButton = nullptr;
    QLabel *m_paceLabel = nullptr;
    QSlider *m_paceSlider = nullptr;
    QLabel *m_trialLine = nullptr;
    QLabel *m_meansLabel = nullptr;
    QTimer *m_playTimer = nullptr;
    // View 2.
    QComboBox *m_rankBox = nullptr;
    PaintedView *m_estimateView = nullptr;
    // Views 3 and 4.
    ExplorationExactViews *m_exactViews = nullptr;
    ExplorationCoverage *m_coverage = nullptr;
    // Placed beside the work window once; after that where the student puts it.
    bool m_placed = false;

    ExperimentStore &m_store;
    WindowTable &m_windows;
    const char m_decimalSeparator;

    Subject m_subject;
    // A copy of the store as counted, so that the views stay as they were
    // counted while the work window changes the store.
    std::shared_ptr<const ExperimentStore> m_shown;
    std::unique_ptr<TrialReplay> m_replay;
    int m_trial = 0;
    int m_source = 0;
    std::vector<long long> m_sums; // per rank, over trials 1..m_trial
    std::shared_ptr<const ExplorationFigures> m_figures;
    int m_generation = 0;
    bool m_counting = false;
    int m_dropped = 0;
};

} // namespace netrel
