#pragma once

#include "calc/intervalcoverage.h"
#include "model/experimentstore.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QWidget;

namespace netrel {

class Dialogs;
class PaintedView;

// The fifth view of the exploration window, "Что значит 95 %": the shown
// calculation repeated with the seeds after its own, off the window
// thread, with a progress bar and a stop button; each repetition's interval
// drawn against the exact value.
class ExplorationCoverage final : public QObject
{
    Q_OBJECT

public:
    ExplorationCoverage(QWidget *page, char decimalSeparator, Dialogs &dialogs, QObject *parent);
    ~ExplorationCoverage() override;

    // Experiment e of `store` (a copy nothing else changes), calculated from
    // `seed`: its repetitions start when the view is shown, at once if it is,
    // so that a student who never looks at it costs the machine nothing.
    void setCalculation(const std::shared_ptr<const ExperimentStore> &store, int e,
                        std::uint64_t seed);
    // Nothing to repeat: the line says why; a run under way is dropped.
    void setMessage(const QString &message);

    // Runs again with the chosen number of repetitions; stops a run.
    void repeat();
    void stop();

    bool running() const { return m_running; }
    // The last finished run, or null.
    const IntervalCoverage *result() const { return m_result.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Run;

    QSpinBox *m_countBox = nullptr;
    QPushButton *m_repeatButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    QProgressBar *m_progress = nullptr;
    PaintedView *m_view = nullptr;
    QTimer *m_progressTimer = nullptr;
    const char m_decimalSeparator;

    std::shared_ptr<const ExperimentStore> m_store;
    int m_e = 0;
    std::uint64_t m_seed = 0;
    std::shared_ptr<Run> m_run;
    std::shared_ptr<const IntervalCoverage> m_result;
    bool m_running = false;
    // A calculation set while the view was hidden, not repeated yet.
    bool m_waiting = false;
    QWidget *m_page = nullptr;
};

} // namespace netrel
