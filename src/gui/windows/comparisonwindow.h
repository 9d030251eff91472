#pragma once

#include "ui/form.h"

#include <QImage>
#include <array>

class QFrame;
class QImage;
class QLabel;
class QPushButton;

namespace netrel {

struct ExperimentStore;
struct WindowTable;
class TransparentImage;

// The comparison window: one quadrant per experiment with its inputs and
// result chart. The work window fills it; "Изменить" goes back to the work
// window with that experiment selected.
class ComparisonWindow final : public Form
{
    Q_OBJECT

public:
    // `decimalSeparator` is the user's, chosen once at start-up.
    ComparisonWindow(ExperimentStore &store, WindowTable &windows, char decimalSeparator,
                     Dialogs &dialogs, QWidget *parent = nullptr);

    // The charts and headers of every performed experiment, brought to front.
    void showExperiments();
    // After another work was opened or a series was cleared, shown or not:
    // every quadrant as the store has it, those of experiments not performed
    // back to their caption, without coming to the front.
    void showOpenedWork();

private:
    // One experiment's quadrant: a header with its inputs and "Изменить",
    // and below it the chart, or a caption while the experiment is not
    // performed.
    struct Quadrant
    {
        QFrame *header = nullptr;
        QLabel *title = nullptr;
        QLabel *coefficient = nullptr;
        QLabel *trials = nullptr;
        QLabel *rank = nullptr;
        QPushButton *changeButton = nullptr;
        QLabel *chartPanel = nullptr;
        TransparentImage *chart = nullptr;
    };

    void createQuadrant(int k, const QImage &emptyChart);
    Quadrant &quadrant(int k);
    void fillQuadrant(int k);
    void clearQuadrant(int k);
    // "Изменить" of quadrant k: back to the work window with experiment k.
    void changeExperiment(int k);

    QFrame *m_horizontalDivider = nullptr;
    QFrame *m_verticalDivider = nullptr;
    std::array<Quadrant, 4> m_quadrants;
    QImage m_emptyChart;

    ExperimentStore &m_store;
    WindowTable &m_windows;
    const char m_decimalSeparator;
};

} // namespace netrel
