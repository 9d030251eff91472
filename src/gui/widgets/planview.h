#pragma once

#include "model/experimentstore.h"
#include "widgets/plankeyboard.h"
#include "widgets/plantext.h"

#include <QFrame>
#include <QLine>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace netrel {

class PictureBox;

// The network plan of CurrentExperiment on an aqua panel: a red line per
// link, a numbered picture per station. The editor shows it full size, the
// work window at half scale. tick() reads the store (the windows call it from
// their 100 ms timers); the plan then shows exactly the links and stations
// the store holds, and paints only when something changed.
//
// The editor's plan also works from the keyboard (plankeyboard.h): Tab
// reaches it, a cross shows where a key presses, and the presses come out of
// pressed() as the mouse's do. Both plans tell a screen reader what they
// show, in words (plantext.h), and tell it again when that changes.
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

    bool isEditorPlan() const { return m_scale == Scale::Editor; }
    // Where the keys press, in panel coordinates.
    QPoint cross() const { return m_keys.cross; }
    // The editor's picks, which its plan's words include.
    void setPicks(std::function<PlanPicks()> picks) { m_picks = std::move(picks); }
    // The user's, for the kilometres in the words; a comma until told.
    void setDecimalSeparator(char separator);
    // What the plan says to a screen reader.
    QString spokenText() const;

signals:
    // A press of the left or right button anywhere on the plan, pictures and
    // lines included, in panel coordinates; the second press of a double
    // click is one more press. Enter, Space and Delete press at the cross.
    void pressed(QPoint position, Qt::MouseButton button);
    // The words changed; a screen reader has been told.
    void spokenTextChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class LineSurface;
    class CrossSurface;

    // Tells a screen reader when the words changed.
    void announceChanges();

    Scale m_scale;
    const ExperimentStore &m_store;
    QWidget *m_surface = nullptr;
    QWidget *m_crossSurface = nullptr;
    std::array<PictureBox *, MaxStations> m_pictures{};
    std::vector<QLine> m_lines;
    PlanKeyState m_keys;
    std::function<PlanPicks()> m_picks;
    char m_separator = ',';
    QString m_spoken;
    // What m_spoken was made from: the timer's tick compares these instead
    // of writing the whole text ten times a second.
    struct SpokenFrom
    {
        int experiment = 0;
        NetworkPlan plan;
        std::optional<PlanEditing> editing;
        char separator = ',';

        bool operator==(const SpokenFrom &) const = default;
    };
    SpokenFrom spokenFrom() const;
    SpokenFrom m_spokenFrom;
};

} // namespace netrel
