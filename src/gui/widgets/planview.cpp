/*
 * Shows one experiment's plan in a frame, at the editor's full scale or halved in the work window,
 * and speaks it to screen readers. tick polls the store and rebuilds the red link lines drawn by
 * LineSurface. It then moves the station pictures, which lie above the lines, and calls
 * announceChanges. In the editor, CrossSurface sits above the pictures and draws the keyboard
 * cross while the plan has focus. Mouse presses, and the presses planKey makes from keys, both
 * leave through the pressed signal. announceChanges compares a snapshot of the text's inputs
 * before building the text, and emits only when the text itself changed.
 */
#include "widgets/planview.h"

#include "model/calculatednetwork.h"
#include "ui/accessibleinterface.h"
#include "ui/colour.h"
#include "ui/focusframe.h"
#include "ui/loadpicture.h"
#include "ui/picturebox.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace netrel {

namespace {

// The editor's plan is worked on, the work window's only looked at.
class PlanAccessible final : public QAccessibleWidget
{
public:
    // The editor's plan takes the Canvas role and the work window's plan the Graphic role. The
    // accessible description is the plan's spoken text.
    explicit PlanAccessible(PlanView *plan)
        : QAccessibleWidget(plan, plan->isEditorPlan() ? QAccessible::Canvas : QAccessible::Graphic)
    {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QStringLiteral("План сети");
        case QAccessible::Description:
            return static_cast<const PlanView *>(widget())->spokenText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// Each arm runs from 3 px to 9 px out from the cross's point, leaving the point itself uncovered.
constexpr int CrossArm = 9;
constexpr int CrossGap = 3;

} // namespace

// Transparent, takes no input: the panel below gets every press.
class PlanView::LineSurface final : public QWidget
{
public:
    // As children of the plan, both surfaces are destroyed with it, so their reference to the plan
    // stays valid whenever they paint.
    LineSurface(const PlanView &plan, int penWidth, QWidget *parent)
        : QWidget(parent), m_plan(plan), m_penWidth(penWidth)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(designColour(0xFF0000), m_penWidth));
        // Draws the line list as the last tick left it.
        painter.drawLines(m_plan.lines().data(), static_cast<int>(m_plan.lines().size()));
    }

private:
    const PlanView &m_plan;
    int m_penWidth;
};

// Above the pictures, takes no input; shows the cross and the focus only while
// the plan has the keyboard, so that the mouse's plan looks as it always did.
class PlanView::CrossSurface final : public QWidget
{
public:
    CrossSurface(const PlanView &plan, QWidget *parent) : QWidget(parent), m_plan(plan)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Without focus nothing is painted, so the transparent surface shows nothing.
        if (!m_plan.hasFocus())
            return;
        QPainter painter(this);
        paintDottedFocusFrame(painter, rect().adjusted(2, 2, -2, -2));

        const QPoint c = m_plan.cross();
        painter.setPen(QPen(designColour(0x800000), 2));
        painter.drawLine(c + QPoint(-CrossArm, 0), c + QPoint(-CrossGap, 0));
        painter.drawLine(c + QPoint(CrossGap, 0), c + QPoint(CrossArm, 0));
        painter.drawLine(c + QPoint(0, -CrossArm), c + QPoint(0, -CrossGap));
        painter.drawLine(c + QPoint(0, CrossGap), c + QPoint(0, CrossArm));
    }

private:
    const PlanView &m_plan;
};

PlanView::PlanView(Scale scale, const ExperimentStore &store, QWidget *parent)
    : QFrame(parent), m_scale(scale), m_store(store)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, designColour(0x00FFFF));
    setPalette(palette);

    const bool editor = scale == Scale::Editor;
    // Editor lines are 2 px wide; work-window lines are 1 px.
    m_surface = new LineSurface(*this, editor ? 2 : 1, this);
    if (editor)
        m_surface->setGeometry(0, 0, PlanWidth, PlanHeight);
    else
        m_surface->setGeometry(-3, -4, 404, 270);

    // The pictures are made after the line surface, so they stack above it. In the editor the
    // cross surface, made after the pictures, stacks above both.
    for (int k = 1; k <= MaxStations; ++k) {
        auto *picture = new PictureBox(this);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString name = QStringLiteral(":/stations/%1%2.bmp")
                                 .arg(editor ? QStringLiteral("editor") : QStringLiteral("work"))
                                 .arg(k);
        picture->setPicture(loadScreenPicture(name));
        // Editor pictures start hidden; tick shows each one once its station has a place.
        picture->setVisible(!editor);
        m_pictures[static_cast<std::size_t>(k - 1)] = picture;
    }

    if (editor) {
        // Tab reaches it; a click does not take the focus, so the mouse's
        // plan never shows the cross.
        setFocusPolicy(Qt::TabFocus);
        m_crossSurface = new CrossSurface(*this, this);
        m_crossSurface->setGeometry(0, 0, PlanWidth, PlanHeight);
    }
    useAccessibleInterface<PlanView, PlanAccessible>();
    // Seeds the snapshot and the text, so the first announceChanges reports only a real change.
    m_spokenFrom = spokenFrom();
    m_spoken = spokenText();
}

void PlanView::setDecimalSeparator(char separator)
{
    // A new separator changes every number in the spoken text.
    m_separator = separator;
    announceChanges();
}

PlanView::SpokenFrom PlanView::spokenFrom() const
{
    const int e = m_store.CurrentExperiment;
    std::optional<PlanEditing> editing;
    if (isEditorPlan())
        editing = PlanEditing{m_store.EditorMode, m_keys.cross, m_keys.typed,
                              m_picks ? m_picks() : PlanPicks{}};
    return {e, presentPlan(m_store, e), editing, m_separator};
}

QString PlanView::spokenText() const
{
    return planText(m_store, spokenFrom().editing, m_separator);
}

void PlanView::announceChanges()
{
    SpokenFrom from = spokenFrom();
    // The inputs are compared first because that is cheap. The text is built only when the inputs
    // differ, and the event and signal go out only when the text differs as well.
    if (from == m_spokenFrom)
        return;
    m_spokenFrom = std::move(from);
    QString text = spokenText();
    if (text == m_spoken)
        return;
    m_spoken = std::move(text);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    emit spokenTextChanged();
}

QPoint PlanView::picturePosition(Scale scale, int x, int y)
{
    // The offset of 15 centres a picture of about 30 px on the point. The work scale halves the
    // coordinates first, so (200, 100) gives (85, 35).
    if (scale == Scale::Editor)
        return {x - 15, y - 15};
    return {static_cast<int>(x / 2.0 - 15), static_cast<int>(y / 2.0 - 15)};
}

QPoint PlanView::lineEnd(Scale scale, int x, int y)
{
    if (scale == Scale::Editor)
        return {x, y};
    // Integer halving, so (201, 101) ends at (100, 50).
    return {x / 2, y / 2};
}

void PlanView::tick()
{
    const int e = m_store.CurrentExperiment;
    const int n = m_store.StationCount[e];
    std::vector<QLine> lines;
    // Both (i, j) and (j, i) are read, so a link stored in both directions yields two lines.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (m_store.AdjacencyMatrix[e][i][j] == 1)
                lines.emplace_back(
                    lineEnd(m_scale, m_store.StationX[e][i], m_store.StationY[e][i]),
                    lineEnd(m_scale, m_store.StationX[e][j], m_store.StationY[e][j]));
    // The surface repaints only when the line list changed.
    if (lines != m_lines) {
        m_lines = std::move(lines);
        m_surface->update();
    }

    // Pictures follow the coordinates, not the count: the store keeps the
    // slots above the count at 0, 0. They were made after the line surface,
    // so they stay above it without raising; a raise here would repaint the
    // plan at every tick. Moving to the same place repaints nothing.
    for (int k = 1; k <= MaxStations; ++k) {
        PictureBox *picture = stationPicture(k);
        const int x = m_store.StationX[e][k];
        const int y = m_store.StationY[e][k];
        // Same rule as PlanFit::placed: a 0 in either coordinate hides the picture.
        if (x != 0 && y != 0) {
            picture->move(picturePosition(m_scale, x, y));
            picture->setVisible(true);
        } else {
            picture->setVisible(false);
        }
    }
    announceChanges();
}

void PlanView::mousePressEvent(QMouseEvent *event)
{
    // Only the left and right buttons become presses; other buttons are ignored.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit pressed(event->position().toPoint(), event->button());
}

void PlanView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click counts as a second press, so quick successive clicks are not lost.
    mousePressEvent(event);
}

void PlanView::keyPressEvent(QKeyEvent *event)
{
    if (!isEditorPlan()) {
        QFrame::keyPressEvent(event);
        return;
    }
    // The link's first end comes from m_picks when it is set, and is 0 otherwise.
    const int linkStart = m_picks ? m_picks().linkStart : 0;
    const PlanKeyResult result =
        planKey(m_store, linkStart, m_keys, event->key(), event->modifiers());
    if (!result.handled) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    m_keys = result.state;
    // Repaints the cross surface, since the cross may have moved.
    m_crossSurface->update();
    // The press goes out after the new state is stored, and announceChanges follows it. Store
    // changes that the receivers make before returning are therefore included in what is spoken.
    if (result.press)
        emit pressed(result.press->position, result.press->button);
    announceChanges();
}

void PlanView::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // Only the editor has a cross surface. It repaints here to show or hide the cross and frame as
    // focus comes and goes.
    if (m_crossSurface != nullptr)
        m_crossSurface->update();
}

void PlanView::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    if (m_crossSurface != nullptr)
        m_crossSurface->update();
}

} // namespace netrel
