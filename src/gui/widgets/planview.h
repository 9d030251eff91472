#pragma once

#include "model/experimentstore.h"

#include <QFrame>
#include <QLine>
#include <array>
#include <vector>

namespace netrel {

class PictureBox;

// The network plan of CurrentExperiment on an aqua panel: a red line per
// link, a numbered picture per station. The editor shows it full size, the
// work window at half scale. tick() reads the store (the windows call it from
// their 100 ms timers); the plan then shows exactly the links and stations
// the store holds, and paints only when something changed.
class PlanView final : public QFrame
{
    Q_OBJECT

public:
    enum class Scale
    {
        Editor,
        Work
    };

    PlanView(Scale scale, const ExperimentStore &store, QWidget *parent = nullptr);

    void tick();

    // Station picture k (1..10), for the editor's normal and highlighted looks.
    PictureBox *stationPicture(int k) const { return m_pictures[static_cast<std::size_t>(k - 1)]; }
    // The surface the lines are drawn on, in its parent's coordinates.
    QWidget *lineSurface() const { return m_surface; }
    // The lines as drawn, in line-surface coordinates.
    const std::vector<QLine> &lines() const { return m_lines; }

    // Where station picture k goes for a station at plan position (x, y).
    static QPoint picturePosition(Scale scale, int x, int y);
    // Where a line end goes on the line surface for plan position (x, y).
    static QPoint lineEnd(Scale scale, int x, int y);

signals:
    // A press of the left or right button anywhere on the plan, pictures and
    // lines included, in panel coordinates; the second press of a double
    // click is one more press.
    void pressed(QPoint position, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    class LineSurface;

    Scale m_scale;
    const ExperimentStore &m_store;
    QWidget *m_surface = nullptr;
    std::array<PictureBox *, MaxStations> m_pictures{};
    std::vector<QLine> m_lines;
};

} // namespace netrel
